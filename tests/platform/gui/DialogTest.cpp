#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Resource.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/VirtualKeys.h"

namespace {

constexpr UINT kDialogId = 9001;
constexpr int kName = 1001;
constexpr int kCount = 1002;
constexpr int kCheck = 1003;
constexpr int kRadioFirst = 1004;
constexpr int kRadioSecond = 1005;
constexpr int kCombo = 1006;
constexpr int kList = 1007;
constexpr int kTree = 1008;
constexpr int kApply = 1009;

const SDialogItemTemplate kItems[] = {
    LText("名前(&N):", -1, 7, 9, 40, 8),
    EditText(kName, 50, 7, 120, 14),
    EditText(kCount, 50, 25, 40, 14),
    AutoCheckBox("Loop", kCheck, 100, 25, 60, 10),
    AutoRadioButton("One", kRadioFirst, 7, 45, 40, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Two", kRadioSecond, 50, 45, 40, 10),
    ComboBox(kCombo, 7, 60, 100, 80),
    Control("", kList, "SysListView32", LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 7, 78, 120, 50),
    Control("", kTree, "SysTreeView32", TVS_HASBUTTONS | WS_BORDER | WS_TABSTOP, 130, 78, 100, 50),
    PushButton("Apply", kApply, 7, 135, 50, 14),
    DefPushButton("OK", IDOK, 130, 135, 50, 14),
    PushButton("Cancel", IDCANCEL, 183, 135, 50, 14),
};
const SDialogTemplate kTemplate =
    DialogResource(kDialogId, "Test", 0, 0, 240, 155, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                   kItems, CountOf(kItems));
const SDialogTemplate kLargeTemplate =
    DialogResource(kDialogId + 1, "Large", 0, 0, 240, 155, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems),
                   "MS UI Gothic", 18);
const SDialogTemplate* const kDialogs[] = {&kTemplate, &kLargeTemplate};
const SResourceTable kTable{kDialogs, 2, nullptr, 0, nullptr, 0};

// A dialog with members bound to its controls, which records what its controls tell it.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(UINT id = kDialogId) : CDialog(id) {}

    CString m_name = "first";
    int m_count = 3;
    int m_check = BST_CHECKED;
    int m_radio = 1;
    int m_comboIndex = 1;
    std::vector<std::pair<int, UINT>> m_notes;
    std::function<void()> m_onInit;

    int Count(int id, UINT code) const {
        int count = 0;
        for (const auto& note : m_notes)
            count += note.first == id && note.second == code;
        return count;
    }

protected:
    BOOL OnInitDialog() override {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(kCombo));
        combo->AddString("zero");
        combo->AddString("one");
        combo->AddString("two");
        auto* list = static_cast<CListCtrl*>(GetDlgItem(kList));
        list->InsertColumn(0, "Item", LVCFMT_LEFT, 100);
        list->InsertItem(0, "a");
        list->InsertItem(1, "b");
        auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
        tree->InsertItem("root");
        tree->InsertItem("second");
        const BOOL result = CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit();
        return result;
    }
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, kName, m_name);
        DDX_Text(exchange, kCount, m_count);
        DDV_MinMaxInt(exchange, m_count, 1, 99);
        DDX_Check(exchange, kCheck, m_check);
        DDX_Radio(exchange, kRadioFirst, m_radio);
        DDX_CBIndex(exchange, kCombo, m_comboIndex);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        m_notes.emplace_back(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam)->code);
        return CDialog::OnNotify(wParam, lParam, result);
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        RegisterResources(&kTable);
    }
    void TearDown() override {
        UnregisterResources(&kTable);
        ResetSimulatedInput();
    }

    static void ClickAt(CWnd* control, CPoint point) {
        SimulateMouse(control, WM_LBUTTONDOWN, point);
        SimulateMouse(control, WM_LBUTTONUP, point);
    }
    static void Click(CWnd* control) {
        CRect client;
        control->GetClientRect(&client);
        ClickAt(control, CPoint(std::min(6, client.Width() / 2), client.Height() / 2));
    }
    static void Type(CWnd* control, const char* text) {
        for (const char* at = text; *at; ++at) {
            const char typed[2] = {*at, 0};
            const UINT key = static_cast<UINT>(*at >= 'a' && *at <= 'z' ? *at - 'a' + 'A' : *at);
            SimulateKey(control, key, true, false, false, false, typed);
            SimulateKey(control, key, false);
        }
    }

    CMessageRecorder m_messages;
};

TEST_F(DialogTest, AModalDialogFillsItsControlsAndTakesTheirValuesOnOk) {
    CTestDialog dialog;
    RunLater(0, [&] {
        CString name;
        dialog.GetDlgItemText(kName, name);
        EXPECT_EQ(name, "first");
        EXPECT_EQ(dialog.GetDlgItemInt(kCount), 3u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioFirst, kRadioSecond), kRadioSecond);
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(kCombo))->GetCurSel(), 1);
        dialog.SetDlgItemText(kName, "changed");
        dialog.SetDlgItemInt(kCount, 42);
        Click(dialog.GetDlgItem(kCheck));
        Click(dialog.GetDlgItem(kRadioFirst));
        Click(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, "changed");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_check, BST_UNCHECKED);
    EXPECT_EQ(dialog.m_radio, 0);
    EXPECT_FALSE(dialog.GetSafeHwnd());
}

TEST_F(DialogTest, AListIndexOutsideItsListShowsTheFirstItemAndOkNeverHandsBackMinusOne) {
    for (const int stored : {-1, 3, 255, INT_MIN}) {
        CTestDialog dialog;
        dialog.m_comboIndex = stored;
        RunLater(0, [&] {
            EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(kCombo))->GetCurSel(), 0) << stored;
            Click(dialog.GetDlgItem(IDOK));
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_comboIndex, 0) << stored;
    }
}

TEST_F(DialogTest, ControlsReachedByIdTellTheDialogWhatTheUserDid) {
    CTestDialog dialog;
    RunLater(0, [&] {
        CWnd* name = dialog.GetDlgItem(kName);
        name->SetFocus();
        Type(name, "x");
        Click(dialog.GetDlgItem(kApply));
        CWnd* combo = dialog.GetDlgItem(kCombo);
        combo->SetFocus();
        SimulateKey(combo, VK_DOWN, true);
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(kList));
        CRect row;
        list->GetItemRect(1, &row, LVIR_BOUNDS);
        ClickAt(list, CPoint(row.left + 20, row.CenterPoint().y));
        auto* tree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(kTree));
        CRect label;
        tree->GetItemRect(tree->GetNextSiblingItem(tree->GetRootItem()), &label, TRUE);
        ClickAt(tree, label.CenterPoint());
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GE(dialog.Count(kName, EN_CHANGE), 1);
    EXPECT_EQ(dialog.Count(kApply, BN_CLICKED), 1);
    EXPECT_EQ(dialog.Count(kCombo, CBN_SELCHANGE), 1);
    EXPECT_GE(dialog.Count(kList, LVN_ITEMCHANGED), 1);
    EXPECT_EQ(dialog.Count(kList, NM_CLICK), 1);
    EXPECT_EQ(dialog.Count(kTree, TVN_SELCHANGED), 1);
    EXPECT_EQ(dialog.Count(kTree, NM_CLICK), 1);
}

TEST_F(DialogTest, ARefusedValueKeepsTheDialogOpenWithTheFieldFocused) {
    CTestDialog dialog;
    RunLater(0, [&] {
        dialog.SetDlgItemText(kCount, "12a");
        Click(dialog.GetDlgItem(IDOK));
        EXPECT_TRUE(dialog.GetSafeHwnd());
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kCount));
        dialog.SetDlgItemText(kCount, "500");
        Click(dialog.GetDlgItem(IDOK));
        EXPECT_TRUE(dialog.GetSafeHwnd());
        dialog.SetDlgItemText(kCount, " 7 ");
        Click(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 7);
    ASSERT_EQ(m_messages.m_boxes.size(), 2u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "整数を入力してください。");
    EXPECT_EQ(m_messages.m_boxes[1].text, "1 から 99 までの整数を入力してください。");
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    CTestDialog dialog;
    RunLater(0, [&] {
        CWnd* name = dialog.GetDlgItem(kName);
        name->SetFocus();
        SimulateKey(name, VK_RETURN, true, false, false, false, "\r");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CTestDialog second;
    RunLater(0, [&] {
        CWnd* count = second.GetDlgItem(kCount);
        count->SetFocus();
        SimulateKey(count, VK_ESCAPE, true, false, false, false, "\x1b");
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, AModelessDialogRunsBesideItsOwner) {
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId, &owner));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(GetModalDepth(), 0);
    CString name;
    dialog.GetDlgItemText(kName, name);
    EXPECT_EQ(name, "first");
    Click(dialog.GetDlgItem(kApply));
    EXPECT_EQ(dialog.Count(kApply, BN_CLICKED), 1);
    // OK of a modeless dialog takes the values and hides it; the window stays.
    dialog.SetDlgItemText(kName, "later");
    Click(dialog.GetDlgItem(IDOK));
    EXPECT_EQ(dialog.m_name, "later");
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.GetSafeHwnd());
    dialog.DestroyWindow();
}

TEST_F(DialogTest, AWindowMovedOffEveryScreenIsBroughtBackAndOnePartlyShownStays) {
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId));
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    const CRect screen(work);
    CRect rect;
    for (const CPoint place :
         {CPoint(-30000, -30000), CPoint(INT_MAX - 5, INT_MIN + 5), CPoint(30000, 100)}) {
        dialog.SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        dialog.GetWindowRect(&rect);
        EXPECT_GE(rect.left, screen.left) << place.x;
        EXPECT_GE(rect.top, screen.top) << place.y;
        EXPECT_LT(rect.left, screen.right) << place.x;
        EXPECT_LT(rect.top, screen.bottom) << place.y;
    }
    // Most of it beyond the right edge, its caption's left end still on the screen: left there.
    const CPoint partly(screen.right - 41, screen.top + 10);
    dialog.SetWindowPos(nullptr, partly.x, partly.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), partly);
    dialog.DestroyWindow();
}

TEST_F(DialogTest, PositionsInDialogUnitsFollowTheDialogFont) {
    CTestDialog small;
    CTestDialog large(kDialogId + 1);
    ASSERT_TRUE(small.Create(kDialogId));
    ASSERT_TRUE(large.Create(kDialogId + 1));
    CRect smallRect(50, 7, 170, 21), largeRect(50, 7, 170, 21);
    small.MapDialogRect(&smallRect);
    large.MapDialogRect(&largeRect);
    EXPECT_GT(largeRect.Width(), smallRect.Width());
    CRect placed;
    small.GetDlgItem(kName)->GetWindowRect(&placed);
    small.ScreenToClient(&placed);
    EXPECT_EQ(placed, smallRect);
    CRect client;
    small.GetClientRect(&client);
    CRect whole(0, 0, 240, 155);
    small.MapDialogRect(&whole);
    EXPECT_EQ(client.Width(), whole.Width());
    EXPECT_EQ(client.Height(), whole.Height());
}

// An edit that takes digits only, bound to a template's control by data exchange.
class CDigitsOnly : public CEdit {
protected:
    void OnChar(UINT character, UINT repeat, UINT flags) override {
        if (character >= '0' && character <= '9')
            CEdit::OnChar(character, repeat, flags);
    }
};

class CSubclassingDialog : public CTestDialog {
public:
    CDigitsOnly m_digits;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, kCount, m_digits);
        CTestDialog::DoDataExchange(exchange);
    }
};

TEST_F(DialogTest, AControlBoundByDataExchangeTakesOverTheTemplatesControl) {
    CSubclassingDialog dialog;
    RunLater(0, [&] {
        EXPECT_EQ(dialog.GetDlgItem(kCount), &dialog.m_digits);
        CString text;
        dialog.m_digits.GetWindowText(text);
        EXPECT_EQ(text, "3");
        dialog.m_digits.SetFocus();
        dialog.m_digits.SetSel(0, -1);
        Type(&dialog.m_digits, "4x2");
        Click(dialog.GetDlgItem(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 42);
}

TEST_F(DialogTest, TheProgramsOneTextDialogTemplateHasItsControls) {
    const SDialogTemplate* found = FindDialogTemplate(240);
    ASSERT_NE(found, nullptr);
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(found));
    for (int id : {1226, 1227, 1157, IDOK, IDCANCEL, 1120})
        EXPECT_NE(dialog.GetDlgItem(id), nullptr) << id;
    EXPECT_FALSE(dialog.GetDlgItem(1120)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(1120)->GetStyle() & WS_VISIBLE);
}

} // namespace
