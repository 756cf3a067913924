#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/VirtualKeys.h"
#include "tests/ui/controls/TreeTestSupport.h"
#include "ui/controls/FastSelectTreeCtrl.h"
#include "ui/controls/TreeCtrlEx.h"

namespace {

// Folders named by their children's count; every filled folder and freed datum is written down.
class CCountingTree : public CTreeCtrlEx {
public:
    std::vector<std::string> m_filled;
    std::vector<int> m_freed;
    std::map<HTREEITEM, int> m_sizes;

    // The items go while this class's DeleteItemData is still the one called.
    ~CCountingTree() override {
        if (GetSafeHwnd())
            DestroyWindow();
    }

    HTREEITEM AddFolder(const char* name, int children, HTREEITEM parent = TVI_ROOT) {
        const HTREEITEM item = InsertFolderItem(name, 0, parent, TVI_LAST, children > 0, new int(children));
        m_sizes[item] = children;
        return item;
    }

protected:
    void FillChildren(HTREEITEM parent) override {
        m_filled.push_back(static_cast<const char*>(GetItemText(parent)));
        const int count = *static_cast<int*>(GetItemUserData(parent));
        for (int i = 0; i < count; ++i)
            InsertLeafItem("leaf", 0, parent, TVI_LAST, new int(100 + i));
    }
    void DeleteItemData(void* data) override {
        if (auto* value = static_cast<int*>(data)) {
            m_freed.push_back(*value);
            delete value;
        }
    }
};

int ChildCount(const CTreeCtrl& tree, HTREEITEM item) {
    int count = 0;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        ++count;
    return count;
}

class TreeCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.Make());
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 300),
                                  &m_parent, 801));
    }
    bool EnableChecks() {
        const char* source = std::getenv("CINDEL_SOURCE_DIR");
        if (!source)
            return false;
        EXPECT_FALSE(m_tree.EnableCheckBoxes(CString(source) + "/no such folder"));
        return m_tree.EnableCheckBoxes(CString(source) + "/data/System") != FALSE;
    }

    CTreeTestParent m_parent;
    CCountingTree m_tree;
};

} // namespace

TEST_F(TreeCtrlExTest, AFolderIsFilledOnceWhenFirstExpandedAndItsPlaceholderNeverShows) {
    const HTREEITEM folder = m_tree.AddFolder("three", 3);
    const HTREEITEM empty = m_tree.AddFolder("none", 0);
    EXPECT_TRUE(m_tree.HasDummyChild(folder));
    EXPECT_FALSE(m_tree.HasDummyChild(empty));
    EXPECT_EQ(m_tree.GetItemRecord(m_tree.GetChildItem(folder))->kind, CTreeCtrlEx::kPlaceholder);
    ClickTreeItem(m_tree, folder); // a click opens the folder
    EXPECT_TRUE(m_tree.GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildCount(m_tree, folder), 3);
    EXPECT_FALSE(m_tree.HasDummyChild(folder));
    m_tree.Expand(folder, TVE_COLLAPSE);
    m_tree.Expand(folder, TVE_EXPAND);
    EXPECT_EQ(m_tree.m_filled, std::vector<std::string>{"three"});
    EXPECT_EQ(ChildCount(m_tree, folder), 3);
}

TEST_F(TreeCtrlExTest, FillingOnInsertNeedsNoPlaceholder) {
    m_tree.SetOptions(CTreeCtrlEx::kFillOnInsert);
    const HTREEITEM folder = m_tree.AddFolder("two", 2);
    EXPECT_EQ(ChildCount(m_tree, folder), 2);
    EXPECT_FALSE(m_tree.HasDummyChild(folder));
}

TEST_F(TreeCtrlExTest, DeletingItemsFreesTheOwnersDataAlsoWhenTheTreeGoes) {
    const HTREEITEM folder = m_tree.AddFolder("two", 2);
    m_tree.ExpandLazy(folder);
    m_tree.AddFolder("lazy", 5);
    m_tree.DeleteItem(folder);
    EXPECT_EQ(m_tree.m_freed, (std::vector<int>{100, 101, 2}));
    m_tree.DestroyWindow();
    EXPECT_EQ(m_tree.m_freed.back(), 5); // the placeholder holds no datum
    EXPECT_EQ(m_tree.m_freed.size(), 4u);
}

TEST_F(TreeCtrlExTest, AClickSelectsTogglesAndPostsTheNotifyMessage) {
    const HTREEITEM folder = m_tree.AddFolder("two", 2);
    m_tree.SetNotify(&m_parent, m_parent.m_recorded);
    ClickTreeItem(m_tree, folder);
    ProcessEvents(10);
    EXPECT_EQ(m_tree.GetSelectedItem(), folder);
    EXPECT_EQ(m_parent.Count(m_parent.m_recorded), 1);
    ClickTreeItem(m_tree, folder);
    ProcessEvents(10);
    EXPECT_FALSE(m_tree.GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(m_parent.Count(m_parent.m_recorded), 2);
}

TEST_F(TreeCtrlExTest, CheckingAnUnshownFolderFillsAndChecksItAndOneUncheckedChildMakesItPartial) {
    const HTREEITEM outer = m_tree.AddFolder("outer", 0);
    const HTREEITEM folder = m_tree.AddFolder("three", 3, outer);
    m_tree.Expand(outer, TVE_EXPAND);
    if (!EnableChecks())
        GTEST_SKIP() << "CINDEL_SOURCE_DIR is not set";
    EXPECT_EQ(m_tree.GetCheckState(folder), CTreeCtrlEx::kUnchecked);
    m_tree.SetNotify(&m_parent, m_parent.m_recorded);
    // A press on the folder's check box checks it and is no click: the folder stays closed.
    SimulateMouse(&m_tree, WM_LBUTTONDOWN, StateIconPoint(m_tree, folder));
    SimulateMouse(&m_tree, WM_LBUTTONUP, StateIconPoint(m_tree, folder));
    ProcessEvents(10);
    EXPECT_EQ(m_parent.Count(m_parent.m_recorded), 0);
    EXPECT_FALSE(m_tree.GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED);
    ASSERT_EQ(ChildCount(m_tree, folder), 3);
    for (HTREEITEM child = m_tree.GetChildItem(folder); child; child = m_tree.GetNextSiblingItem(child))
        EXPECT_TRUE(m_tree.GetCheck(child));
    EXPECT_TRUE(m_tree.GetCheck(folder));
    EXPECT_TRUE(m_tree.GetCheck(outer)); // all of its children are checked
    m_tree.Expand(folder, TVE_EXPAND);
    const HTREEITEM second = m_tree.GetNextSiblingItem(m_tree.GetChildItem(folder));
    m_tree.SelectItem(second);
    m_tree.SetFocus();
    SimulateKey(&m_tree, VK_SPACE, true, false, false, false, " ");
    SimulateKey(&m_tree, VK_SPACE, false);
    EXPECT_FALSE(m_tree.GetCheck(second));
    EXPECT_EQ(m_tree.GetCheckState(folder), CTreeCtrlEx::kPartlyChecked);
    EXPECT_EQ(m_tree.GetCheckState(outer), CTreeCtrlEx::kPartlyChecked);
    CList<HTREEITEM> checked;
    m_tree.CollectChecked(TVI_ROOT, checked);
    EXPECT_EQ(checked.GetCount(), 2);
    // A double click on the label toggles the whole folder again.
    ClickTreeItem(m_tree, folder, true);
    EXPECT_TRUE(m_tree.GetCheck(second));
    EXPECT_EQ(m_tree.GetCheckState(folder), CTreeCtrlEx::kChecked);
}

TEST(FastSelectTreeCtrlTest, APressSelectsAtOnceAndADoubleClickCountsAsAPress) {
    ResetSimulatedInput();
    CTreeTestParent parent;
    ASSERT_TRUE(parent.Make());
    CFastSelectTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, 802));
    tree.InsertItem("first");
    const HTREEITEM folder = tree.InsertItem("folder");
    tree.InsertItem("inner", folder);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(folder, &label, TRUE));
    SimulateMouse(&tree, WM_LBUTTONDOWN, label.CenterPoint());
    EXPECT_EQ(tree.GetSelectedItem(), folder); // before the button goes up
    EXPECT_EQ(CWnd::GetFocus(), &tree);
    SimulateMouse(&tree, WM_LBUTTONUP, label.CenterPoint());
    SimulateMouse(&tree, WM_LBUTTONDBLCLK, label.CenterPoint());
    SimulateMouse(&tree, WM_LBUTTONUP, label.CenterPoint());
    EXPECT_FALSE(tree.GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED); // no double-click expansion
}
