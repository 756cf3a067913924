#include <gtest/gtest.h>

#include <QImage>

#include "platform/gui/TestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "tests/platform/core/TempFolder.h"

namespace {

// Rows of the tree's picture that hold the mark's colour across the line.
std::vector<int> MarkedRows(CTreeCtrl& tree, const CTempFolder& folder) {
    const CString path = folder.File("tree.png");
    EXPECT_TRUE(WriteWindowPng(&tree, path));
    QImage image(QString::fromStdString(std::string(path.GetString())));
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(image.width() / 2, y) == QColor(255, 0, 0) &&
            image.pixelColor(image.width() / 4, y) == QColor(255, 0, 0))
            rows.push_back(y);
    }
    return rows;
}

int SortByTextLength(LPARAM first, LPARAM second, LPARAM tree) {
    auto* self = reinterpret_cast<CTreeCtrl*>(tree);
    return self->GetItemText(reinterpret_cast<HTREEITEM>(first)).GetLength() -
           self->GetItemText(reinterpret_cast<HTREEITEM>(second)).GetLength();
}

} // namespace

TEST(TreeInsertMarkTest, TheTreeDrawsItsInsertMarkAboveOrBelowTheItemAndDropsItWithTheItem) {
    EnsureGuiApplication();
    CTempFolder folder;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 300, 200), nullptr, 0));
    ShowAndActivate(&parent);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 200, 150), &parent, 1));
    tree.InsertItem("first");
    const HTREEITEM second = tree.InsertItem("second");
    tree.SetInsertMarkColor(RGB(255, 0, 0));
    EXPECT_TRUE(MarkedRows(tree, folder).empty());
    ASSERT_TRUE(tree.SetInsertMark(second, FALSE));
    const std::vector<int> above = MarkedRows(tree, folder);
    ASSERT_EQ(above.size(), 2u);
    ASSERT_TRUE(tree.SetInsertMark(second, TRUE));
    const std::vector<int> below = MarkedRows(tree, folder);
    ASSERT_EQ(below.size(), 2u);
    EXPECT_GT(below[0], above[1]);
    BOOL after = FALSE;
    EXPECT_EQ(tree.GetInsertMark(&after), second);
    EXPECT_TRUE(after);
    tree.DeleteItem(second);
    EXPECT_EQ(tree.GetInsertMark(), nullptr);
    EXPECT_TRUE(MarkedRows(tree, folder).empty());
}

TEST(TreeInsertMarkTest, SortingByHandleLeavesTheItemDataAlone) {
    EnsureGuiApplication();
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 200, 150), &parent, 1));
    const char* const texts[] = {"three", "a", "zz"};
    for (int i = 0; i < 3; ++i)
        tree.SetItemData(tree.InsertItem(texts[i]), static_cast<DWORD_PTR>(10 + i));
    ASSERT_TRUE(tree.SortChildrenByHandle(TVI_ROOT, &SortByTextLength, reinterpret_cast<LPARAM>(&tree)));
    std::vector<DWORD_PTR> data;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
        data.push_back(tree.GetItemData(item));
    EXPECT_EQ(data, (std::vector<DWORD_PTR>{11, 12, 10}));
}
