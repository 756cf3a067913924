#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <functional>

#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DC.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/ProgressCtrl.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/Static.h"
#include "platform/gui/TabCtrl.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/VirtualKeys.h"

namespace {

// A parent that writes down the notifications of its controls.
class CNotifiedWnd : public CWnd {
public:
    struct SNote {
        UINT message;
        int id;
        UINT code;
        int item = -1;
        UINT oldState = 0;
        UINT newState = 0;
    };
    std::vector<SNote> m_notes;
    // Answers notifications (WM_NOTIFY) when set.
    std::function<LRESULT(NMHDR*)> m_answer;
    std::vector<int> m_scrollPositions;

    int Count(int id, UINT code) const {
        int count = 0;
        for (const SNote& note : m_notes)
            count += note.id == id && note.code == code;
        return count;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_notes.push_back({WM_COMMAND, LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        SNote note{WM_NOTIFY, static_cast<int>(wParam), header->code};
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            note.item = change->iItem;
            note.oldState = change->uOldState;
            note.newState = change->uNewState;
        }
        m_notes.push_back(note);
        if (m_answer) {
            *result = m_answer(header);
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
    void OnVScroll(UINT code, UINT position, CWnd*) override {
        if (code == SB_THUMBPOSITION)
            m_scrollPositions.push_back(static_cast<short>(position));
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "parent", WS_POPUP | WS_VISIBLE,
                                      CRect(0, 0, 400, 300), nullptr, 0));
        ShowAndActivate(&m_parent);
    }
    void TearDown() override { ResetSimulatedInput(); }

    // Clicks near the left end, where check boxes and radio buttons have their box.
    void Click(CWnd* control) {
        CRect client;
        control->GetClientRect(&client);
        const CPoint point(std::min(6, client.Width() / 2), client.Height() / 2);
        SimulateMouse(control, WM_LBUTTONDOWN, point);
        SimulateMouse(control, WM_LBUTTONUP, point);
    }

    CNotifiedWnd m_parent;
};

// An edit whose handler keeps digits only, as the number fields of the dialogs do.
class CDigitEdit : public CEdit {
protected:
    void OnChar(UINT character, UINT repeat, UINT flags) override {
        if (character >= '0' && character <= '9')
            CEdit::OnChar(character, repeat, flags);
    }
};

TEST_F(ControlsTest, TypingIntoAnEditChangesItsTextAndTellsTheParent) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 34), &m_parent, 101));
    edit.SetFocus();
    SimulateKey(&edit, 'A', true, true, false, false, "A");
    SimulateKey(&edit, 'A', false, true);
    SimulateKey(&edit, 'B', true, false, false, false, "b");
    SimulateKey(&edit, 'B', false);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Ab");
    EXPECT_EQ(m_parent.Count(101, EN_CHANGE), 2);
}

TEST_F(ControlsTest, AHandlerThatSwallowsCharactersKeepsThemOutOfTheEdit) {
    CDigitEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 34), &m_parent, 102));
    edit.SetFocus();
    for (const char* typed : {"1", "x", "2"}) {
        SimulateKey(&edit, static_cast<UINT>(typed[0] == 'x' ? 'X' : typed[0]), true, false, false, false,
                    typed);
        SimulateKey(&edit, static_cast<UINT>(typed[0] == 'x' ? 'X' : typed[0]), false);
    }
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "12");
}

TEST_F(ControlsTest, SettingTheTextOfAOneLineEditNotifiesAndSelectionCountsBytes) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &m_parent, 103));
    EXPECT_EQ(m_parent.Count(103, EN_CHANGE), 0);
    edit.SetWindowText("あい12");
    EXPECT_EQ(m_parent.Count(103, EN_CHANGE), 1);
    edit.SetWindowText("あい12");
    EXPECT_EQ(m_parent.Count(103, EN_CHANGE), 2);
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6); // two double-byte characters and two digits
    edit.SetSel(4, 4);
    edit.ReplaceSel("x");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "あいx12");
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5);
}

TEST_F(ControlsTest, ScrollingTheCaretIntoViewKeepsTheSelection) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(10, 10, 60, 34), &m_parent, 104));
    edit.SetWindowText("a rather long text for a narrow field");
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 37);
}

TEST_F(ControlsTest, MultiLineEditsJoinTheirLinesWithCrLf) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 100), &m_parent, 104));
    edit.SetWindowText("one\r\ntwo");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "one\r\ntwo");
    EXPECT_EQ(edit.GetLineCount(), 2);
    EXPECT_EQ(edit.LineIndex(1), 5);
    // Setting the text of a multi-line edit does not notify, as on the other platform.
    EXPECT_EQ(m_parent.Count(104, EN_CHANGE), 0);
}

TEST_F(ControlsTest, ClickingAPushButtonSendsBnClicked) {
    CButton button;
    ASSERT_TRUE(button.Create("&Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 100, 40), &m_parent, 201));
    Click(&button);
    EXPECT_EQ(m_parent.Count(201, BN_CLICKED), 1);
    CString text;
    button.GetWindowText(text);
    EXPECT_EQ(text, "&Go");
}

TEST_F(ControlsTest, CheckBoxesChangeByThemselvesOnlyWhenAutomatic) {
    CButton automatic, manual;
    ASSERT_TRUE(automatic.Create("a", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 100, 30), &m_parent, 202));
    ASSERT_TRUE(manual.Create("m", WS_VISIBLE | BS_CHECKBOX, CRect(10, 40, 100, 60), &m_parent, 203));
    Click(&automatic);
    Click(&manual);
    EXPECT_EQ(automatic.GetCheck(), BST_CHECKED);
    EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(m_parent.Count(202, BN_CLICKED), 1);
    EXPECT_EQ(m_parent.Count(203, BN_CLICKED), 1);
    manual.SetCheck(BST_CHECKED);
    EXPECT_EQ(manual.GetCheck(), BST_CHECKED);
}

TEST_F(ControlsTest, AutomaticRadioButtonsFormGroupsByWsGroup) {
    CButton first, second, third, other;
    ASSERT_TRUE(first.Create("1", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 10, 100, 30),
                             &m_parent, 301));
    ASSERT_TRUE(second.Create("2", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 40, 100, 60), &m_parent, 302));
    ASSERT_TRUE(third.Create("3", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 70, 100, 90), &m_parent, 303));
    ASSERT_TRUE(other.Create("x", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 100, 100, 120),
                             &m_parent, 304));
    other.SetCheck(BST_CHECKED);
    Click(&first);
    Click(&third);
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(third.GetCheck(), BST_CHECKED);
    EXPECT_EQ(other.GetCheck(), BST_CHECKED);
    // A click on the checked button keeps it checked.
    Click(&third);
    EXPECT_EQ(third.GetCheck(), BST_CHECKED);
}

// A combo box that draws its items itself and remembers what it was asked.
class COwnerDrawnCombo : public CComboBox {
public:
    std::vector<int> m_drawnItems;
    std::vector<UINT> m_drawnStates;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override {
        m_drawnItems.push_back(static_cast<int>(drawItem->itemID));
        m_drawnStates.push_back(drawItem->itemState);
        CDC::FromHandle(drawItem->hDC)->FillSolidRect(&drawItem->rcItem, RGB(255, 0, 0));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override { measureItem->itemHeight = 18; }
};

TEST_F(ControlsTest, ComboBoxesSortWithoutCaseAndSendSelchangeOnlyForTheUser) {
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 200, 200), &m_parent, 401));
    combo.AddString("beta");
    combo.AddString("Alpha");
    combo.AddString("gamma");
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    CString text;
    combo.GetLBText(0, text);
    EXPECT_EQ(text, "Alpha");
    EXPECT_EQ(combo.FindStringExact(-1, "GAMMA"), 2);
    EXPECT_EQ(combo.FindString(0, "b"), 1);
    combo.SetItemData(1, 77);
    combo.SetCurSel(1);
    EXPECT_EQ(m_parent.Count(401, CBN_SELCHANGE), 0);
    combo.GetWindowText(text);
    EXPECT_EQ(text, "beta");
    // The closed box's height follows its font, not the list's.
    CRect window;
    combo.GetWindowRect(&window);
    EXPECT_LT(window.Height(), 60);

    combo.SetFocus();
    SimulateKey(&combo, VK_DOWN, true);
    SimulateKey(&combo, VK_DOWN, false);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(m_parent.Count(401, CBN_SELCHANGE), 1);
    EXPECT_EQ(combo.DeleteString(2), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetItemData(1), 77u);
}

TEST_F(ControlsTest, EditableComboBoxesReportTypingAsEditChange) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), &m_parent, 402));
    combo.AddString("one");
    combo.SetWindowText("x");
    EXPECT_EQ(m_parent.Count(402, CBN_EDITCHANGE), 0);
    combo.SetFocus();
    SimulateKey(&combo, 'Y', true, false, false, false, "y");
    SimulateKey(&combo, 'Y', false);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "xy");
    EXPECT_EQ(m_parent.Count(402, CBN_EDITCHANGE), 1);
    EXPECT_EQ(combo.GetCount(), 1); // typing adds no item
}

TEST_F(ControlsTest, OwnerDrawnComboBoxesDrawTheSelectionFieldThroughDrawItem) {
    COwnerDrawnCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 200, 200), &m_parent, 403));
    combo.AddString("first");
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    FlushWindow(&m_parent);
    ASSERT_FALSE(combo.m_drawnItems.empty());
    EXPECT_EQ(combo.m_drawnItems.back(), -1);
    EXPECT_TRUE(combo.m_drawnStates.back() & ODS_COMBOBOXEDIT);
    combo.SetCurSel(0);
    combo.m_drawnItems.clear();
    FlushWindow(&m_parent);
    ASSERT_FALSE(combo.m_drawnItems.empty());
    EXPECT_EQ(combo.m_drawnItems.back(), 0);
}

TEST_F(ControlsTest, ListBoxesNotifyUserSelectionsOnlyWithLbsNotify) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL, CRect(10, 10, 200, 200), &m_parent, 501));
    for (const char* name : {"a", "b", "c"})
        list.AddString(name);
    list.SetCurSel(0);
    EXPECT_EQ(m_parent.Count(501, LBN_SELCHANGE), 0);
    CRect item;
    ASSERT_EQ(list.GetItemRect(2, &item), LB_OKAY);
    SimulateMouse(&list, WM_LBUTTONDOWN, item.CenterPoint());
    SimulateMouse(&list, WM_LBUTTONUP, item.CenterPoint());
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(m_parent.Count(501, LBN_SELCHANGE), 1);
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(item.CenterPoint(), outside), 2u);
    EXPECT_FALSE(outside);
}

TEST_F(ControlsTest, CheckListBoxesTellTheParentWhenTheUserChecks) {
    CCheckListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(10, 10, 200, 200), &m_parent, 502));
    list.AddString("x");
    list.AddString("y");
    list.SetCheck(0, BST_CHECKED);
    EXPECT_EQ(m_parent.Count(502, CLBN_CHKCHANGE), 0);
    list.SetCurSel(1);
    list.SetFocus();
    SimulateKey(&list, VK_SPACE, true, false, false, false, " ");
    SimulateKey(&list, VK_SPACE, false);
    EXPECT_EQ(list.GetCheck(1), BST_CHECKED);
    EXPECT_EQ(list.GetCheck(0), BST_CHECKED);
    EXPECT_EQ(m_parent.Count(502, CLBN_CHKCHANGE), 1);
}

TEST_F(ControlsTest, DragListsMoveTheDraggedItem) {
    CDragListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 200, 200), &m_parent, 503));
    for (const char* name : {"a", "b", "c", "d"})
        list.AddString(name);
    list.SetItemData(0, 10);
    CRect first, third;
    list.GetItemRect(0, &first);
    list.GetItemRect(3, &third);
    SimulateMouse(&list, WM_LBUTTONDOWN, first.CenterPoint());
    SimulateMouse(&list, WM_MOUSEMOVE, first.CenterPoint() + CPoint(0, 8), MK_LBUTTON);
    EXPECT_TRUE(list.IsDragging());
    SimulateMouse(&list, WM_MOUSEMOVE, third.CenterPoint(), MK_LBUTTON);
    SimulateMouse(&list, WM_LBUTTONUP, third.CenterPoint());
    EXPECT_FALSE(list.IsDragging());
    CString text;
    list.GetText(2, text);
    EXPECT_EQ(text, "a"); // dropped before "d"
    EXPECT_EQ(list.GetItemData(2), 10u);
    EXPECT_EQ(list.GetCurSel(), 2);
}

TEST_F(ControlsTest, ListViewsReportEveryStateChangeWithOldAndNewStates) {
    CListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(10, 10, 300, 250), &m_parent, 601));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Value", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, FormatText("item %d", i));
        list.SetItemText(i, 1, FormatText("%d", i * 10));
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    EXPECT_EQ(list.GetItemText(2, 1), "20");
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_FALSE(m_parent.m_notes.empty());
    const auto& set = m_parent.m_notes.back();
    EXPECT_EQ(set.code, LVN_ITEMCHANGED);
    EXPECT_EQ(set.item, 1);
    EXPECT_TRUE(set.newState & LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);

    m_parent.m_notes.clear();
    CRect row;
    ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
    const CPoint point(row.left + 30, row.CenterPoint().y);
    EXPECT_EQ(list.HitTest(point), 2);
    SimulateMouse(&list, WM_LBUTTONDOWN, point);
    SimulateMouse(&list, WM_LBUTTONUP, point);
    std::vector<std::pair<int, bool>> changes;
    int clicks = 0;
    for (const auto& note : m_parent.m_notes) {
        if (note.code == LVN_ITEMCHANGED && ((note.oldState ^ note.newState) & LVIS_SELECTED))
            changes.emplace_back(note.item, (note.newState & LVIS_SELECTED) != 0);
        clicks += note.code == NM_CLICK;
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(1, false)); // the old item loses the selection first
    EXPECT_EQ(changes[1], std::make_pair(2, true));
    EXPECT_EQ(clicks, 1);
    POSITION position = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(list.GetNextSelectedItem(position), 2);
    EXPECT_EQ(position, nullptr);
}

TEST_F(ControlsTest, ListViewCheckBoxesAreStateImagesOneAndTwo) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 10, 300, 250), &m_parent, 602));
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, "a");
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    m_parent.m_notes.clear();
    list.SetCheck(0, TRUE);
    EXPECT_TRUE(list.GetCheck(0));
    ASSERT_EQ(m_parent.Count(602, LVN_ITEMCHANGED), 1);
    EXPECT_EQ(m_parent.m_notes.back().newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(m_parent.m_notes.back().oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
}

TEST_F(ControlsTest, DraggingAListItemStartsLvnBeginDrag) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 10, 300, 250), &m_parent, 603));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    const CPoint point(row.left + 20, row.CenterPoint().y);
    SimulateMouse(&list, WM_LBUTTONDOWN, point);
    SimulateMouse(&list, WM_MOUSEMOVE, point + CPoint(0, 15), MK_LBUTTON);
    SimulateMouse(&list, WM_LBUTTONUP, point + CPoint(0, 15));
    EXPECT_EQ(m_parent.Count(603, LVN_BEGINDRAG), 1);
    EXPECT_EQ(m_parent.Count(603, NM_CLICK), 0);
}

TEST_F(ControlsTest, TreeViewsFillLazyChildrenWhenFirstExpanded) {
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(10, 10, 300, 250), &m_parent, 701));
    int expanding = 0;
    m_parent.m_answer = [&](NMHDR* header) -> LRESULT {
        if (header->code == TVN_ITEMEXPANDING) {
            ++expanding;
            auto* info = reinterpret_cast<NMTREEVIEW*>(header);
            if (!tree.ItemHasChildren(info->itemNew.hItem) || !tree.GetChildItem(info->itemNew.hItem)) {
                tree.InsertItem("child 1", info->itemNew.hItem);
                tree.InsertItem("child 2", info->itemNew.hItem);
            }
        }
        return 0;
    };
    TVINSERTSTRUCT insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>("folder");
    insert.item.cChildren = 1;
    insert.item.lParam = 42;
    const HTREEITEM folder = tree.InsertItem(&insert);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(folder));
    EXPECT_EQ(tree.GetChildItem(folder), nullptr);
    EXPECT_TRUE(tree.Expand(folder, TVE_EXPAND));
    EXPECT_EQ(expanding, 1);
    const HTREEITEM child = tree.GetChildItem(folder);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(child)), "child 2");
    EXPECT_EQ(tree.GetParentItem(child), folder);
    EXPECT_TRUE(tree.GetItemState(folder, TVIS_EXPANDED));
    // The program's second expansion is not told, as on the other platform.
    tree.Expand(folder, TVE_COLLAPSE);
    tree.Expand(folder, TVE_EXPAND);
    EXPECT_EQ(expanding, 1);
    EXPECT_EQ(tree.GetItemData(folder), 42u);
    EXPECT_EQ(tree.GetCount(), 3u);
}

TEST_F(ControlsTest, TreeViewsReportSelectionClicksAndDeletions) {
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(10, 10, 300, 250), &m_parent, 702));
    const HTREEITEM first = tree.InsertItem("first");
    const HTREEITEM second = tree.InsertItem("second");
    tree.InsertItem("inner", second);
    tree.SelectItem(first);
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_EQ(m_parent.Count(702, TVN_SELCHANGED), 1);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(second, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(label.CenterPoint(), &flags), second);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    SimulateMouse(&tree, WM_LBUTTONDOWN, label.CenterPoint());
    SimulateMouse(&tree, WM_LBUTTONUP, label.CenterPoint());
    EXPECT_EQ(tree.GetSelectedItem(), second);
    EXPECT_EQ(m_parent.Count(702, TVN_SELCHANGED), 2);
    EXPECT_EQ(m_parent.Count(702, NM_CLICK), 1);
    tree.DeleteItem(second);
    EXPECT_EQ(m_parent.Count(702, TVN_DELETEITEM), 2);
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetItemText(second), ""); // a stale handle is simply not found
}

TEST_F(ControlsTest, TreeLabelsChangeOnlyWhenTheParentAcceptsTheEdit) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_EDITLABELS, CRect(10, 10, 300, 250), &m_parent, 703));
    const HTREEITEM item = tree.InsertItem("old");
    CString proposed;
    LRESULT accept = TRUE;
    m_parent.m_answer = [&](NMHDR* header) -> LRESULT {
        if (header->code == TVN_ENDLABELEDIT) {
            auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
            proposed = info->item.pszText ? info->item.pszText : "(none)";
            return accept;
        }
        return 0;
    };
    ASSERT_TRUE(tree.EditLabel(item));
    EXPECT_EQ(m_parent.Count(703, TVN_BEGINLABELEDIT), 1);
    EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
    EXPECT_EQ(proposed, "old");
    EXPECT_EQ(tree.GetItemText(item), "old");
    accept = FALSE;
    ASSERT_TRUE(tree.EditLabel(item));
    EXPECT_TRUE(tree.EndEditLabelNow(TRUE));
    EXPECT_EQ(proposed, "(none)"); // cancelled: no text
}

TEST_F(ControlsTest, DraggingATreeItemStartsTvnBeginDrag) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(10, 10, 300, 250), &m_parent, 704));
    const HTREEITEM item = tree.InsertItem("drag me");
    tree.InsertItem("other");
    HTREEITEM dragged = nullptr;
    m_parent.m_answer = [&](NMHDR* header) -> LRESULT {
        if (header->code == TVN_BEGINDRAG)
            dragged = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
        return 0;
    };
    CRect label;
    tree.GetItemRect(item, &label, TRUE);
    SimulateMouse(&tree, WM_LBUTTONDOWN, label.CenterPoint());
    SimulateMouse(&tree, WM_MOUSEMOVE, label.CenterPoint() + CPoint(0, 20), MK_LBUTTON);
    SimulateMouse(&tree, WM_LBUTTONUP, label.CenterPoint() + CPoint(0, 20));
    EXPECT_EQ(dragged, item);
}

TEST_F(ControlsTest, TabsNotifyEveryPressOfAnotherTab) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE | TCS_FLATBUTTONS, CRect(10, 10, 300, 40), &m_parent, 801));
    tabs.InsertItem(0, "Start");
    tabs.InsertItem(1, "Setup");
    EXPECT_EQ(tabs.GetCurSel(), -1);
    CRect second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    SimulateMouse(&tabs, WM_LBUTTONDOWN, second.CenterPoint());
    SimulateMouse(&tabs, WM_LBUTTONUP, second.CenterPoint());
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(m_parent.Count(801, TCN_SELCHANGING), 1);
    EXPECT_EQ(m_parent.Count(801, TCN_SELCHANGE), 1);
    EXPECT_EQ(m_parent.Count(801, NM_CLICK), 1);
    // The same tab again changes nothing, unless the selection was removed in between.
    SimulateMouse(&tabs, WM_LBUTTONDOWN, second.CenterPoint());
    EXPECT_EQ(m_parent.Count(801, TCN_SELCHANGE), 1);
    tabs.SetCurSel(-1);
    SimulateMouse(&tabs, WM_LBUTTONDOWN, second.CenterPoint());
    EXPECT_EQ(m_parent.Count(801, TCN_SELCHANGE), 2);
    TCHITTESTINFO hit;
    hit.pt = CPoint(second.right + 50, second.CenterPoint().y);
    EXPECT_EQ(tabs.HitTest(&hit), -1);
}

TEST_F(ControlsTest, UpDownControlsStepTheirBuddyAndTellTheParent) {
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 34), &m_parent, 901));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                            CRect(0, 0, 5, 5), &m_parent, 902));
    spin.SetBuddy(&buddy);
    spin.SetRange32(0, 2000);
    spin.SetPos32(999);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, "999");
    CRect spinRect, buddyRect;
    spin.GetWindowRect(&spinRect);
    buddy.GetWindowRect(&buddyRect);
    EXPECT_EQ(spinRect.top, buddyRect.top);
    EXPECT_LE(buddyRect.right, spinRect.left + 2);

    CRect client;
    spin.GetClientRect(&client);
    SimulateMouse(&spin, WM_LBUTTONDOWN, CPoint(client.Width() / 2, 2));
    SimulateMouse(&spin, WM_LBUTTONUP, CPoint(client.Width() / 2, 2));
    buddy.GetWindowText(text);
    EXPECT_EQ(text, "1000");
    EXPECT_EQ(m_parent.Count(902, UDN_DELTAPOS), 1);
    ASSERT_EQ(m_parent.m_scrollPositions.size(), 1u);
    EXPECT_EQ(m_parent.m_scrollPositions[0], 1000);

    // The buddy's text is read back before a step; the arrow keys of the buddy step too.
    buddy.SetWindowText("5");
    buddy.SetFocus();
    SimulateKey(&buddy, VK_DOWN, true);
    buddy.GetWindowText(text);
    EXPECT_EQ(text, "4");
    // A refused step changes nothing.
    m_parent.m_answer = [](NMHDR* header) -> LRESULT { return header->code == UDN_DELTAPOS; };
    spin.Step(TRUE);
    EXPECT_EQ(spin.GetPos32(), 4);
}

TEST_F(ControlsTest, UpDownControlsStartWithTheInvertedDefaultRange) {
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(10, 10, 30, 40), &m_parent, 903));
    int lower = 0, upper = 0;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    spin.SetPos32(50);
    spin.Step(TRUE);
    EXPECT_EQ(spin.GetPos32(), 49);
}

TEST_F(ControlsTest, ProgressBarsWrapWhenSteppedPastTheEnd) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(10, 10, 200, 30), &m_parent, 1001));
    progress.SetRange32(0, 100);
    progress.SetStep(30);
    progress.SetPos(90);
    EXPECT_EQ(progress.StepIt(), 90);
    EXPECT_EQ(progress.GetPos(), 20);
    EXPECT_EQ(progress.SetPos(500), 20);
    EXPECT_EQ(progress.GetPos(), 100);
}

} // namespace
