#include <gtest/gtest.h>

#include "platform/gui/Monitor.h"
#include "platform/gui/VirtualKeys.h"
#include "tests/ui/controls/TreeTestSupport.h"
#include "ui/controls/PopupListDlg.h"
#include "ui/controls/PopupTreeDlg.h"

namespace {

class PopupTreeDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.Make());
    }
    CTreeTestParent m_parent;
};

// Orders by the number in the text, descending, and checks that it is handed the handles.
int CompareByNumberDescending(LPARAM first, LPARAM second, LPARAM tree) {
    auto* self = reinterpret_cast<CTreeCtrl*>(tree);
    const int a = atoi(self->GetItemText(reinterpret_cast<HTREEITEM>(first)));
    const int b = atoi(self->GetItemText(reinterpret_cast<HTREEITEM>(second)));
    return b - a;
}

} // namespace

TEST_F(PopupTreeDlgTest, ItemsGoIntoTheirFoldersMatchedWithoutCaseAndSortingKeepsTheirData) {
    CPopupTreeDlg popup;
    ASSERT_TRUE(popup.Create(&m_parent));
    CTreeCtrl* tree = popup.GetTree();
    ASSERT_NE(tree, nullptr);
    popup.AddItem("1 one", "/Sound//Piano/", 11, 0, 0, 1);
    popup.AddItem("3 three", "sound/piano", 33, 0, 0, 1);
    popup.AddItem("2 two", "Sound/Piano", 22, 0, 0, 1);
    popup.AddItem("5 top", "", 55, 0, 0, 1);
    popup.AddItem("4 four", "SOUND", 44, 0, 0, 1);
    const HTREEITEM sound = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(sound), "Sound");
    EXPECT_EQ(tree->GetCount(), 7u);
    popup.SortChildren(&CompareByNumberDescending);
    const HTREEITEM piano = tree->GetNextSiblingItem(tree->GetChildItem(sound));
    ASSERT_EQ(tree->GetItemText(piano), "Piano");
    HTREEITEM item = tree->GetChildItem(piano);
    for (const DWORD data : {33u, 22u, 11u}) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree->GetItemData(item), data) << tree->GetItemText(item).GetString();
        item = tree->GetNextSiblingItem(item);
    }
    EXPECT_EQ(tree->GetItemData(tree->GetRootItem()), 55u); // "5 top" before "Sound" (0)
    EXPECT_TRUE(popup.SelectItemByText("2 two"));
    EXPECT_EQ(tree->GetItemData(tree->GetSelectedItem()), 22u);
    EXPECT_TRUE(tree->GetItemState(piano, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(popup.SelectItemByText("Piano")); // folders are not chosen
}

TEST_F(PopupTreeDlgTest, AClickReportsAChoiceAndLosingActivationReportsTheClose) {
    CPopupTreeDlg popup;
    ASSERT_TRUE(popup.Create(&m_parent));
    popup.SetNotify(&m_parent, m_parent.m_recorded);
    const HTREEITEM item = popup.AddItem("leaf", "Folder", 1, 0, 0, 0);
    popup.SelectItemByText("leaf");
    popup.PopupAt(10, 10, 60, 30, 240, 240);
    ProcessEvents(10);
    EXPECT_TRUE(popup.IsWindowVisible());
    ClickTreeItem(*popup.GetTree(), item);
    ProcessEvents(10);
    ASSERT_EQ(m_parent.m_messages.size(), 1u);
    EXPECT_EQ(m_parent.m_messages[0].wParam, reinterpret_cast<WPARAM>(&popup));
    EXPECT_EQ(m_parent.m_messages[0].lParam, 0);
    ShowAndActivate(&m_parent);
    ProcessEvents(10);
    EXPECT_FALSE(popup.IsWindowVisible());
    ASSERT_EQ(m_parent.m_messages.size(), 2u);
    EXPECT_EQ(m_parent.m_messages[1].lParam, 1);
}

TEST_F(PopupTreeDlgTest, APopupNearTheBottomRightCornerOpensAboveAlignedToTheRightEdge) {
    CPopupListDlg popup;
    ASSERT_TRUE(popup.Create(&m_parent));
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    popup.PopupAt(work.right - 50, work.bottom - 30, work.right - 10, work.bottom - 10, 240, 240);
    CRect placed;
    popup.GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(work.right - 240, work.bottom - 30 - 240, work.right, work.bottom - 30));
}

TEST_F(PopupTreeDlgTest, TheListChoosesTheRowUnderThePointerAndIgnoresClicksBelowTheRows) {
    CPopupListDlg popup;
    ASSERT_TRUE(popup.Create(&m_parent));
    popup.SetNotify(&m_parent, m_parent.m_recorded);
    popup.SelectOrAddItem("first", 0);
    popup.SelectOrAddItem("second", 0);
    popup.SelectOrAddItem("first", 0);
    CListCtrl& list = popup.GetList();
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    popup.PopupAt(10, 10, 60, 30, 200, 200);
    ProcessEvents(10);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    SimulateMouse(&list, WM_MOUSEMOVE, row.CenterPoint());
    SimulateMouse(&list, WM_LBUTTONDOWN, row.CenterPoint());
    SimulateMouse(&list, WM_LBUTTONUP, row.CenterPoint());
    EXPECT_EQ(popup.GetChosenIndex(), 1);
    EXPECT_EQ(popup.GetChosenText(), "second");
    ASSERT_EQ(m_parent.m_messages.size(), 1u); // sent at once
    EXPECT_EQ(m_parent.m_messages[0].lParam, 0);
    const CPoint below(row.CenterPoint().x, row.bottom + 3 * row.Height());
    SimulateMouse(&list, WM_LBUTTONDOWN, below);
    SimulateMouse(&list, WM_LBUTTONUP, below);
    EXPECT_EQ(m_parent.m_messages.size(), 1u);
    EXPECT_EQ(popup.GetChosenIndex(), 1);
}
