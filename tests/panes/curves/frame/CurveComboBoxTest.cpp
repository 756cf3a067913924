#include "panes/curves/CurveComboBox.h"
#include "panes/curves/CurveComboBoxCustomizeDlg.h"
#include "platform/gui/ListCtrl.h"
#include "resources/CommandIds.h"
#include "resources/CurveDialogIds.h"
#include "tests/panes/curves/CurveTestSupport.h"
#include "ui/frame/CustomToolBar.h"

namespace {

class CurveComboBoxTest : public CurveDialogTest {
protected:
    void SetUp() override {
        CurveDialogTest::SetUp();
        GetCurveComboSettings() = SCurveComboSettings();
        // Both controls on the first user toolbar.
        CCustomToolBar* bar = m_frame->GetToolBar(5);
        ASSERT_NE(bar, nullptr);
        CUIntArray commands;
        commands.Add(1019);
        commands.Add(1020);
        ASSERT_TRUE(bar->SaveLayout(commands, "User"));
        ASSERT_TRUE(m_frame->GetToolBarManager()->RebuildToolBar(bar, FALSE));
        RefreshCurveComboBoxes();
    }
    void TearDown() override {
        GetCurveComboSettings() = SCurveComboSettings();
        CurveDialogTest::TearDown();
    }
    CToolBarChildArray& Children(UINT id) { return m_frame->GetToolBarManager()->GetChildren(id); }
    CCurveComboBox* Combo() {
        CToolBarChildArray& combos = Children(1020);
        return combos.GetSize() > 0 ? dynamic_cast<CCurveComboBox*>(combos[0]) : nullptr;
    }
    CCurveIntervalEdit* IntervalEdit() {
        CToolBarChildArray& edits = Children(1019);
        return edits.GetSize() > 0 ? dynamic_cast<CCurveIntervalEdit*>(edits[0]) : nullptr;
    }
    std::vector<std::pair<CString, DWORD>> Items() {
        std::vector<std::pair<CString, DWORD>> items;
        CCurveComboBox* combo = Combo();
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            items.emplace_back(text, static_cast<DWORD>(combo->GetItemData(i)));
        }
        return items;
    }
    void Choose(int index) {
        CCurveComboBox* combo = Combo();
        combo->SetCurSel(index);
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(1020, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    }
    static CListCtrl& ListOf(CDialog& dialog, int id) {
        return *static_cast<CListCtrl*>(dialog.GetDlgItem(id));
    }
};

} // namespace

TEST_F(CurveComboBoxTest, TheStandardListHasThePresetsTheRegisteredCustomShapesAndTheCustomizeItem) {
    ASSERT_NE(Combo(), nullptr);
    CCurveFormulaManager::GetInstance().SetCurve(32865, "mine", "y1");
    RefreshCurveComboBoxes();
    const std::vector<std::pair<CString, DWORD>> expected = {
        {"フリーハンド", 32857}, {"直線", 32858},     {"ゆるやかな曲線", 32859}, {"はやい曲線", 32861},
        {"Ｓ字曲線", 33337},     {"ランダム", 32862}, {"mine", 32865},           {"カスタマイズ...", 0}};
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(Combo()->GetItemImage(7), CCurveComboBox::kCustomizeImage);
    EXPECT_EQ(Combo()->GetItemData(Combo()->GetCurSel()), 32857u);
}

TEST_F(CurveComboBoxTest, AChosenShapeBecomesThePensShapeAndTheCustomizedListShowsUnregisteredSlots) {
    ASSERT_NE(Combo(), nullptr);
    Sheet().SetTool(32851);
    Choose(1);
    EXPECT_EQ(CEventGraphToolPen::s_settings.curveId, 32858);
    EXPECT_NE(Pen(), nullptr);

    // The customise item opens the list's dialog; Cancel selects the pen's shape again.
    RunModal([&] { Choose(Combo()->GetCount() - 1); },
             [&](CDialog& dialog) {
                 EXPECT_EQ(dialog.GetTemplateId(), IDD_CURVE_COMBO_CUSTOMIZE);
                 return IDCANCEL;
             });
    EXPECT_EQ(Combo()->GetItemData(Combo()->GetCurSel()), 32858u);

    // A customised list: a registered preset and an unregistered custom slot, in that order.
    RunModal([&] { Choose(Combo()->GetCount() - 1); },
             [&](CDialog& dialog) {
                 auto& customize = dynamic_cast<CCurveComboBoxCustomizeDlg&>(dialog);
                 EXPECT_TRUE(IsDlgChecked(dialog, IDC_CURVE_COMBO_DEFAULT));
                 EXPECT_FALSE(Enabled(dialog, IDC_CURVE_COMBO_AVAILABLE));
                 static_cast<CButton*>(dialog.GetDlgItem(IDC_CURVE_COMBO_DEFAULT))->Click();
                 EXPECT_TRUE(Enabled(dialog, IDC_CURVE_COMBO_AVAILABLE));
                 CListCtrl& available = ListOf(dialog, IDC_CURVE_COMBO_AVAILABLE);
                 EXPECT_EQ(available.GetItemCount(), 26);
                 EXPECT_EQ(available.GetItemText(12, 0), "(Custom6)");
                 available.SetItemState(12, LVIS_SELECTED, LVIS_SELECTED); // 32870
                 customize.InsertSelectedAvailable(0);
                 available.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // 32858
                 customize.InsertSelectedAvailable(0);
                 CListCtrl& inUse = ListOf(dialog, IDC_CURVE_COMBO_IN_USE);
                 EXPECT_EQ(inUse.GetItemCount(), 2);
                 EXPECT_EQ(available.GetItemCount(), 24);
                 // Moving the selected first row behind the second.
                 customize.MoveSelectedInUse(2);
                 EXPECT_EQ(inUse.GetItemData(1), 32858u);
                 customize.MoveSelectedInUse(0);
                 SaveWindowSnapshot(&dialog, "CurveComboCustomizeDialog");
                 return IDOK;
             });
    const std::vector<std::pair<CString, DWORD>> expected = {
        {"直線", 32858}, {"(Custom6)", 32870}, {"カスタマイズ...", 0}};
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(Stored("Curve.ini", "ComboBox", "Data"), "32858,32870");
    EXPECT_EQ(Stored("Curve.ini", "ComboBox", "Default"), "0");

    // Read back: the list and the flag as stored, empty parts and ids of no shape dropped.
    WriteFile("Curve.ini", "[ComboBox]\r\nDefault=0\r\nData=32862,,33337,5,x,99999999,\r\n");
    ExchangeCurveComboSettings(FALSE);
    EXPECT_FALSE(GetCurveComboSettings().isDefault);
    ASSERT_EQ(GetCurveComboSettings().items.GetSize(), 2);
    EXPECT_EQ(GetCurveComboSettings().items[1], 33337);
}

TEST_F(CurveComboBoxTest, TheIntervalEditAndDialogSetTheSongsPointInterval) {
    ASSERT_NE(IntervalEdit(), nullptr);
    EXPECT_EQ(IntervalEdit()->GetValue(), 48);
    EXPECT_EQ(IntervalEdit()->GetMax(), 99999);
    RunCommand(kCommandCurveInterval, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_CURVE_INTERVAL), "48");
        dialog.SetDlgItemText(IDC_CURVE_INTERVAL, "120");
        return IDOK;
    });
    EXPECT_EQ(View().GetData()->GetPointInterval(), 120);
    EXPECT_EQ(IntervalEdit()->GetValue(), 120);
    EXPECT_EQ(View().GetSettings().egStep, 120);
    // A value typed into the toolbar edit.
    IntervalEdit()->SetWindowText("240");
    EXPECT_EQ(View().GetData()->GetPointInterval(), 240);
    RunCommand(kCommandCurveInterval, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_CURVE_INTERVAL, "7");
        return IDCANCEL;
    });
    EXPECT_EQ(View().GetData()->GetPointInterval(), 240);
}

TEST_F(CurveComboBoxTest, ANewPointIntervalMarksTheSongModifiedSoThatClosingAsks) {
    ASSERT_FALSE(View().IsModified());
    // The interval the song already has changes nothing.
    IntervalEdit()->SetWindowText("48");
    RunCommand(kCommandCurveInterval, [](CDialog&) { return IDOK; });
    EXPECT_FALSE(View().IsModified());
    IntervalEdit()->SetWindowText("96");
    EXPECT_TRUE(View().IsModified());
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_NE(title.Find(" *"), -1) << title.GetString();
    // Closing the song asks to save it; "No" discards it.
    m_messages->Clear();
    m_messages->QueueReply(IDNO);
    View().SendMessage(WM_COMMAND, ID_FILE_NEW);
    ProcessEvents(10);
    ASSERT_FALSE(m_messages->m_boxes.empty());
    EXPECT_NE(m_messages->m_boxes[0].type & MB_YESNOCANCEL, 0u);
    EXPECT_FALSE(View().IsModified());
    // The dialog's OK marks it too.
    RunCommand(kCommandCurveInterval, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_CURVE_INTERVAL, "24");
        return IDOK;
    });
    EXPECT_TRUE(View().IsModified());
}

TEST_F(CurveComboBoxTest, DeleteMovesTheSelectedShapesInUseBackToTheEndOfTheAvailableList) {
    GetCurveComboSettings().isDefault = false;
    GetCurveComboSettings().items.Add(32858);
    GetCurveComboSettings().items.Add(32861);
    RefreshCurveComboBoxes();
    RunModal([&] { Choose(Combo()->GetCount() - 1); },
             [&](CDialog& dialog) {
                 CListCtrl& inUse = ListOf(dialog, IDC_CURVE_COMBO_IN_USE);
                 CListCtrl& available = ListOf(dialog, IDC_CURVE_COMBO_AVAILABLE);
                 EXPECT_EQ(inUse.GetItemCount(), 2);
                 EXPECT_EQ(available.GetItemCount(), 24);
                 inUse.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                 Click(dialog, IDC_CURVE_COMBO_DELETE);
                 EXPECT_EQ(inUse.GetItemCount(), 1);
                 EXPECT_EQ(available.GetItemData(available.GetItemCount() - 1), 32858u);
                 return IDOK;
             });
    const std::vector<std::pair<CString, DWORD>> expected = {{"はやい曲線", 32861}, {"カスタマイズ...", 0}};
    EXPECT_EQ(Items(), expected);
}

TEST_F(CurveComboBoxTest, TheEventGraphToolBarsCarryTheShapesAndRouteThemThroughTheFrame) {
    CCustomToolBar* bar = Sheet().GetGraphToolBar(0);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(Sheet().GetGraphToolBar(1), nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_FALSE(Sheet().GetGraphToolBar(1)->IsWindowVisible()) << "pane 2 is hidden";
    EXPECT_GE(bar->CommandToIndex(kCurveIdSShape), 0);
    EXPECT_GE(bar->CommandToIndex(kCommandCurveInput), 0);
    Sheet().SetTool(32851);
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(kCurveIdSShape, BN_CLICKED),
                     reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(CEventGraphToolPen::s_settings.curveId, kCurveIdSShape);
    EXPECT_NE(Pen(), nullptr);
}
