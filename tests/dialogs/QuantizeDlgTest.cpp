#include "dialogs/QuantizeDlg.h"
#include "DialogTestSupport.h"
#include "app/OutputWnd.h"
#include "editing/Quantize.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/ListCtrl.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"
#include "ui/controls/WindowHelpers.h"

namespace {

class QuantizeDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_savedUser = GetUserQuantize();
        AddNote(10, 60, 100, 100);
        AddNote(250, 62, 100, 100);
        Select(0, 960);
    }
    void TearDown() override {
        SetUserQuantize(&m_savedUser);
        DialogTest::TearDown();
    }
    CListCtrl* Grid(CDialog& dialog) {
        return dynamic_cast<CListCtrl*>(dialog.GetDlgItem(IDC_QUANTIZE_GRID));
    }
    int SelectedRow(CDialog& dialog) {
        return static_cast<int>(GetSelectedListCtrlItemData(Grid(dialog), static_cast<DWORD>(-1)));
    }
    // Selects the row; a user dialog it opens gets userAction (or is cancelled).
    void ChooseRow(CDialog& dialog, int row, std::function<int(CDialog&)> userAction = nullptr) {
        bool opened = false;
        RunLater(0, [&] {
            auto* user = dynamic_cast<CDialog*>(GetActiveModalWindow());
            if (!user || user == &dialog)
                return;
            opened = true;
            EXPECT_EQ(user->GetTemplateId(), IDD_QUANTIZE_CUSTOMIZE);
            Click(*user, userAction ? userAction(*user) : IDCANCEL);
        });
        SelectListCtrlItemByData(Grid(dialog), static_cast<DWORD>(row), false);
        ProcessEvents(5);
        m_userOpened = opened;
    }

    UserQuantize m_savedUser;
    bool m_userOpened = false;
};

} // namespace

TEST_F(QuantizeDlgTest, OpensOnTheDefaultsAndOkAfterTwoAuditionsLeavesOneUndoStep) {
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.GetTemplateId(), IDD_QUANTIZE);
        EXPECT_EQ(Grid(dialog)->GetItemCount(), kQuantizeRowCount);
        EXPECT_EQ(SelectedRow(dialog), 11);
        EXPECT_EQ(Text(dialog, IDC_QUANTIZE_TICK), "100");
        EXPECT_EQ(Text(dialog, IDC_QUANTIZE_GATE), "0");
        EXPECT_EQ(Text(dialog, IDC_QUANTIZE_SWING), "50");
        EXPECT_TRUE(Enabled(dialog, IDC_QUANTIZE_SWING));
        SaveWindowSnapshot(&dialog, "QuantizeDialog");

        Click(dialog, IDC_PREVIEW_AUDITION);
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(History().GetUndoCount(), 0);
        EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 60, 100, 100}, {240, 62, 100, 100}}));
        return IDOK;
    });
    EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 60, 100, 100}, {240, 62, 100, 100}}));
    ASSERT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), "クォンタイズ");
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_NE(title.Find(" *]"), -1) << "the command took the view's edit road";
    EXPECT_EQ(Stored("Dialog\\Quantize.ini", "Default", "Quantize"), "11");
    EXPECT_EQ(Stored("Dialog\\Quantize.ini", "Default", "Swing"), "50");
    ASSERT_TRUE(History().Undo(nullptr));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{10, 60, 100, 100}, {250, 62, 100, 100}}));
}

TEST_F(QuantizeDlgTest, CancelAfterAnAuditionRestoresTheSongAndStoresNothing) {
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_QUANTIZE_TICK, "50");
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(Notes()[0].tick, 5);
        return IDCANCEL;
    });
    EXPECT_EQ(Notes(), (std::vector<SNote>{{10, 60, 100, 100}, {250, 62, 100, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Stored("Dialog\\Quantize.ini", "Default", "Tick"), "<none>");
}

TEST_F(QuantizeDlgTest, SwingIsOfferedOnlyForStraightRowsAndWithoutARowNothingHappens) {
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& dialog) {
        for (int row = 0; row < kQuantizeRowCount; ++row) {
            if (row == kQuantizeUserRow)
                continue;
            ChooseRow(dialog, row);
            EXPECT_EQ(Enabled(dialog, IDC_QUANTIZE_SWING), IsSwingRow(row)) << row;
            EXPECT_EQ(Enabled(dialog, IDC_QUANTIZE_SWING_LABEL), IsSwingRow(row)) << row;
        }
        Grid(dialog)->SetItemState(Grid(dialog)->GetNextItem(-1, LVNI_SELECTED), 0, LVIS_SELECTED);
        ProcessEvents(5);
        EXPECT_EQ(SelectedRow(dialog), -1);
        EXPECT_FALSE(Enabled(dialog, IDC_QUANTIZE_SWING));
        Click(dialog, IDC_PREVIEW_AUDITION);
        Click(dialog, IDOK);
        EXPECT_EQ(ActiveTemplate(), IDD_QUANTIZE) << "OK without a row leaves the dialog open";
        EXPECT_TRUE(m_messages->m_boxes.empty());
        return IDCANCEL;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Notes()[0].tick, 10);
}

TEST_F(QuantizeDlgTest, TheUserRowOpensTheUserDialogWhoseOkDefinesTheRow) {
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& dialog) {
        ChooseRow(dialog, kQuantizeUserRow, [&](CDialog& user) {
            auto* kind = static_cast<CComboBox*>(user.GetDlgItem(IDC_QUANTIZE_CUSTOMIZE_KIND));
            EXPECT_EQ(kind->GetCount(), 4);
            CString text;
            kind->GetLBText(2, text);
            EXPECT_EQ(text, "付点");
            EXPECT_EQ(kind->GetCurSel(), GetUserQuantize().type);
            EXPECT_EQ(Enabled(user, IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER), GetUserQuantize().type == 1);
            kind->SetCurSel(1);
            user.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUANTIZE_CUSTOMIZE_KIND, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(kind->GetSafeHwnd()));
            EXPECT_TRUE(Enabled(user, IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER));
            user.SetDlgItemText(IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER, "5");
            user.SetDlgItemText(IDC_QUANTIZE_CUSTOMIZE_BASE, "16");
            user.SetDlgItemText(IDC_QUANTIZE_CUSTOMIZE_COUNT, "1");
            return IDOK;
        });
        EXPECT_TRUE(m_userOpened);
        EXPECT_EQ(GetUserQuantize().type, 1);
        EXPECT_EQ(GetUserQuantize().tupletCount, 5);
        EXPECT_EQ(GetUserQuantize().base, 16);
        EXPECT_EQ(GetUserQuantize().split, 1);
        EXPECT_FALSE(Enabled(dialog, IDC_QUANTIZE_SWING));

        // Choosing the selected row again opens nothing; a double click on it does.
        ChooseRow(dialog, kQuantizeUserRow);
        EXPECT_FALSE(m_userOpened);
        CListCtrl* grid = Grid(dialog);
        CRect item;
        grid->GetItemRect(FindListCtrlItemByData(grid, kQuantizeUserRow), &item, LVIR_BOUNDS);
        bool reopened = false;
        RunLater(0, [&] {
            reopened = ActiveTemplate() == IDD_QUANTIZE_CUSTOMIZE;
            // Cancel stores nothing.
            if (auto* user = dynamic_cast<CDialog*>(GetActiveModalWindow()); reopened) {
                user->SetDlgItemText(IDC_QUANTIZE_CUSTOMIZE_BASE, "32");
                Click(*user, IDCANCEL);
            }
        });
        SimulateMouse(grid, WM_LBUTTONDBLCLK, item.CenterPoint());
        SimulateMouse(grid, WM_LBUTTONUP, item.CenterPoint());
        ProcessEvents(5);
        EXPECT_TRUE(reopened);
        EXPECT_EQ(GetUserQuantize().base, 16);
        return IDCANCEL;
    });
}

TEST_F(QuantizeDlgTest, AStoredUserRowOpensTheUserDialogWhileTheDialogOpens) {
    WriteFile("Dialog/Quantize.ini", "[Default]\r\nQuantize=16\r\nTick=70\r\nGate=200\r\nSwing=60\r\n");
    UINT first = 0;
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& user) {
        first = ActiveTemplate();
        // The user dialog first, then the quantize dialog that opened it.
        Click(user, IDCANCEL);
        RunLater(0, [] {
            if (auto* quantize = dynamic_cast<CDialog*>(GetActiveModalWindow()))
                Click(*quantize, IDCANCEL);
        });
        return 0;
    });
    EXPECT_EQ(first, IDD_QUANTIZE_CUSTOMIZE);

    // Stored values are held to their fields' ranges (the gate to 0..100).
    WriteFile("Dialog/Quantize.ini", "[Default]\r\nQuantize=8\r\nTick=70\r\nGate=200\r\nSwing=60\r\n");
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& dialog) {
        EXPECT_EQ(SelectedRow(dialog), 8);
        EXPECT_EQ(Text(dialog, IDC_QUANTIZE_TICK), "70");
        EXPECT_EQ(Text(dialog, IDC_QUANTIZE_GATE), "100");
        EXPECT_EQ(Text(dialog, IDC_QUANTIZE_SWING), "60");
        return IDCANCEL;
    });
}

TEST_F(QuantizeDlgTest, TheMenuItemNeedsASelection) {
    EXPECT_TRUE(IsCommandEnabled(&View(), ID_EVENTS_QUANTIZE, TRUE));
    View().ClearSelection(FALSE);
    EXPECT_FALSE(IsCommandEnabled(&View(), ID_EVENTS_QUANTIZE, TRUE));
    EXPECT_TRUE(IsCommandEnabled(&View(), ID_EVENTS_TRANSPOSE, TRUE));
}

TEST_F(QuantizeDlgTest, QuarterNotesMergeTheNotesThatMeetTheirTwinsAndTheOutputPaneSaysSo) {
    // Hi-hats on the eighths: the one at 470 moves onto the one at 480.
    AddNote(0, 42, 60, 100);
    AddNote(470, 42, 60, 90);
    AddNote(480, 42, 60, 100);
    Select(0, 960);
    RunCommand(ID_EVENTS_QUANTIZE, [&](CDialog& dialog) {
        ChooseRow(dialog, 5); // quarter notes
        return IDOK;
    });
    ASSERT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), "クォンタイズ");
    // The copies go in from the earliest: the one from 470 takes the place at 480 first.
    EXPECT_EQ(Notes(), (std::vector<SNote>{
                           {0, 42, 60, 100}, {0, 60, 100, 100}, {480, 62, 100, 100}, {480, 42, 60, 90}}));
    COutputWnd* output = View().GetOutputWnd();
    ASSERT_GT(output->GetLineCount(), 0);
    EXPECT_NE(output->GetLineText(output->GetLineCount() - 1).Find("1 個のノートをそのノートにまとめました"),
              -1);
}
