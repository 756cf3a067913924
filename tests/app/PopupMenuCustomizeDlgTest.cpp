#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "app/PopupMenuCustomizeDlg.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "resources/CustomizeResourceIds.h"
#include "ui/frame/PopupMenuData.h"

namespace {

using MenuItemList = CPopupMenuData::MenuItemList;

class PopupMenuCustomizeDlgTest : public CAppTest {
protected:
    void TearDown() override {
        ResetSimulatedInput();
        CAppTest::TearDown();
    }

    // Runs the dialog on m_menu; action works in it and answers the closing button (0: closed).
    INT_PTR Run(const std::function<int(CPopupMenuCustomizeDlg&)>& action) {
        CPopupMenuCustomizeDlg dialog(m_menu, m_frame.get());
        RunLater(0, [&] {
            ProcessEvents(10);
            if (const int button = action(dialog))
                Click(dialog, button);
        });
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK)
            m_menu.Copy(dialog.GetMenuData());
        return result;
    }
    static void Click(CPopupMenuCustomizeDlg& dialog, int button) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
    // The first item of tree (depth first) with data; its parents are expanded.
    static HTREEITEM Find(CTreeCtrl& tree, DWORD_PTR data, HTREEITEM parent = TVI_ROOT) {
        for (HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); item;
             item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemData(item) == data) {
                tree.EnsureVisible(item);
                return item;
            }
            if (HTREEITEM found = Find(tree, data, item))
                return found;
        }
        return nullptr;
    }
    static HTREEITEM Nth(CTreeCtrl& tree, int index, HTREEITEM parent = TVI_ROOT) {
        HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent);
        while (item && index-- > 0)
            item = tree.GetNextSiblingItem(item);
        return item;
    }
    // The menu tree as "text(data)" lines, children in brackets.
    static std::string Shape(CTreeCtrl& tree, HTREEITEM parent = TVI_ROOT) {
        std::string shape;
        for (HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); item;
             item = tree.GetNextSiblingItem(item)) {
            if (!shape.empty())
                shape += ",";
            shape += std::to_string(tree.GetItemData(item));
            if (tree.GetChildItem(item))
                shape += "[" + Shape(tree, item) + "]";
        }
        return shape;
    }
    // Drags item of from to the place at the top (before) or the bottom (after) of target's row
    // of the menu tree, or with a null target out of both trees.
    static void Drag(CPopupMenuCustomizeDlg& dialog, CTreeCtrl& from, HTREEITEM item, HTREEITEM target,
                     bool after = false, bool release = true) {
        CRect rect;
        ASSERT_TRUE(from.GetItemRect(item, &rect, TRUE));
        const CPoint at(rect.left + 4, rect.top + rect.Height() / 2);
        SimulateMouse(&from, WM_LBUTTONDOWN, at);
        SimulateMouse(&from, WM_MOUSEMOVE, at + CPoint(12, 0), MK_LBUTTON);
        ASSERT_EQ(CWnd::GetCapture(), &dialog);
        CPoint point(2, 2);
        if (target) {
            CTreeCtrl& menu = dialog.GetMenuTree();
            ASSERT_TRUE(menu.GetItemRect(target, &rect, TRUE));
            point = CPoint(rect.left + 4, after ? rect.bottom - 2 : rect.top + 1);
            menu.ClientToScreen(&point);
            dialog.ScreenToClient(&point);
        }
        SimulateMouse(&dialog, WM_MOUSEMOVE, point, MK_LBUTTON);
        if (release)
            SimulateMouse(&dialog, WM_LBUTTONUP, point);
    }

    CPopupMenuData m_menu{"PianoRoll.dat", IDR_POPUP_MENUS, kPopupPianoRoll, IDR_MAIN_MENU};
};

TEST_F(PopupMenuCustomizeDlgTest, CommandsDraggedInAreStoredAndTheFileReadsBackTheSameMenu) {
    const INT_PTR result = Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
        CTreeCtrl& commands = dialog.GetCommandTree();
        CTreeCtrl& menu = dialog.GetMenuTree();
        EXPECT_EQ(menu.GetItemData(menu.GetRootItem()), ID_EDIT_UNDO);
        SaveWindowSnapshot(&dialog, "popup_customize");
        // A new sub-menu after the first item, with the placeholder; a command dropped onto it.
        menu.SelectItem(Nth(menu, 0));
        Click(dialog, IDC_POPUP_CUSTOMIZE_NEW_SUBMENU);
        const HTREEITEM sub = Nth(menu, 1);
        EXPECT_EQ(menu.GetItemText(sub), CString("新しいサブメニュー(&A)"));
        menu.EndEditLabelNow(FALSE);
        HTREEITEM placeholder = menu.GetChildItem(sub);
        if (!placeholder)
            return IDCANCEL;
        EXPECT_EQ(menu.GetItemData(placeholder), CPopupMenuData::kPlaceholderId);
        Drag(dialog, commands, Find(commands, ID_FILE_SAVE), placeholder);
        EXPECT_EQ(Shape(menu, sub), std::to_string(ID_FILE_SAVE));
        // The command's prompt describes the selected new item.
        EXPECT_EQ(dialog.GetDescription(), CString("Save the song"));
        // A command before the first item.
        Drag(dialog, commands, Find(commands, ID_FILE_OPEN), Nth(menu, 0));
        EXPECT_EQ(menu.GetItemData(Nth(menu, 0)), ID_FILE_OPEN);
        return IDOK;
    });
    ASSERT_EQ(result, IDOK);
    const MenuItemList* items = m_menu.GetCustomItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->items[0].id, ID_FILE_OPEN);
    EXPECT_EQ(items->items[1].id, ID_EDIT_UNDO);
    ASSERT_EQ(items->items[2].id, CPopupMenuData::kSubMenuId);
    EXPECT_EQ(items->items[2].children->title, CString("新しいサブメニュー(&A)"));
    EXPECT_EQ(items->items[2].children->count, 1);

    ASSERT_TRUE(m_menu.SaveFile());
    const MenuItemList saved(*items);
    m_menu.ClearCustomItems();
    ASSERT_TRUE(m_menu.LoadFile());
    ASSERT_NE(m_menu.GetCustomItems(), nullptr);
    EXPECT_TRUE(*m_menu.GetCustomItems() == saved);

    // Reset and OK give the default layout again: nothing custom is left to store.
    m_messages->QueueReply(IDYES);
    EXPECT_EQ(
        Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
            EXPECT_EQ(dialog.GetMenuTree().GetItemData(dialog.GetMenuTree().GetRootItem()), ID_FILE_OPEN);
            Click(dialog, IDC_POPUP_CUSTOMIZE_RESET);
            EXPECT_EQ(dialog.GetMenuTree().GetItemData(dialog.GetMenuTree().GetRootItem()), ID_EDIT_UNDO);
            return IDOK;
        }),
        IDOK);
    EXPECT_EQ(m_menu.GetCustomItems(), nullptr);
}

TEST_F(PopupMenuCustomizeDlgTest, ItemsMoveOutOrIntoPlacesButNeverIntoThemselves) {
    Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
        CTreeCtrl& menu = dialog.GetMenuTree();
        menu.SelectItem(Nth(menu, 0));
        Click(dialog, IDC_POPUP_CUSTOMIZE_NEW_SUBMENU);
        menu.EndEditLabelNow(FALSE);
        const HTREEITEM outer = Nth(menu, 1);
        // Redo moves into the sub-menu, onto its placeholder.
        const HTREEITEM redo = Find(menu, ID_EDIT_REDO);
        Drag(dialog, menu, redo, menu.GetChildItem(outer));
        const std::string undo = std::to_string(ID_EDIT_UNDO);
        const std::string redoId = std::to_string(ID_EDIT_REDO);
        EXPECT_EQ(Shape(menu).rfind(undo + ",65535[" + redoId + "],0,", 0), 0u) << Shape(menu);

        // The sub-menu cannot go into its own child.
        m_messages->Clear();
        const std::string before = Shape(menu);
        Drag(dialog, menu, outer, menu.GetChildItem(outer), true);
        EXPECT_EQ(Shape(menu), before);
        EXPECT_EQ(m_messages->m_boxes.size(), 1u);
        if (!m_messages->m_boxes.empty()) {
            EXPECT_EQ(m_messages->m_boxes[0].text, CString("その位置へは移動出来ません。"));
        }

        // Dragged out of the trees, the item goes and its sub-menu gets the placeholder back.
        Drag(dialog, menu, menu.GetChildItem(outer), nullptr);
        EXPECT_EQ(menu.GetItemData(menu.GetChildItem(outer)), CPopupMenuData::kPlaceholderId);

        // Delete on the tree removes the selected item; the placeholder cannot be removed.
        menu.SetFocus();
        menu.SelectItem(Nth(menu, 0));
        SimulateKey(&menu, VK_DELETE, true);
        SimulateKey(&menu, VK_DELETE, false);
        EXPECT_EQ(menu.GetItemData(Nth(menu, 0)), CPopupMenuData::kSubMenuId);
        menu.SelectItem(menu.GetChildItem(outer));
        Click(dialog, IDC_POPUP_CUSTOMIZE_DELETE);
        EXPECT_EQ(menu.GetItemData(menu.GetChildItem(outer)), CPopupMenuData::kPlaceholderId);
        return IDCANCEL;
    });
    EXPECT_EQ(m_menu.GetCustomItems(), nullptr);
}

TEST_F(PopupMenuCustomizeDlgTest, OnlySubMenuTitlesAreEditedAndAMenuWithoutCommandsIsRefused) {
    Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
        CTreeCtrl& menu = dialog.GetMenuTree();
        CWnd* rename = dialog.GetDlgItem(IDC_POPUP_CUSTOMIZE_RENAME);
        menu.SelectItem(Nth(menu, 0));
        EXPECT_FALSE(rename->IsWindowEnabled());
        EXPECT_FALSE(menu.EditLabel(Nth(menu, 0)));
        Click(dialog, IDC_POPUP_CUSTOMIZE_NEW_SUBMENU);
        EXPECT_TRUE(rename->IsWindowEnabled());
        // OK while the title is edited only ends the edit.
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible());

        // Everything but the empty sub-menu removed: nothing to confirm.
        while (menu.GetItemData(Nth(menu, 0)) != CPopupMenuData::kSubMenuId) {
            menu.SelectItem(Nth(menu, 0));
            Click(dialog, IDC_POPUP_CUSTOMIZE_DELETE);
        }
        while (HTREEITEM next = Nth(menu, 1)) {
            menu.SelectItem(next);
            Click(dialog, IDC_POPUP_CUSTOMIZE_DELETE);
        }
        m_messages->Clear();
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(m_messages->m_boxes.size(), 1u);
        return IDCANCEL;
    });
}

TEST_F(PopupMenuCustomizeDlgTest, ARenameEndedByEnterOkOrAnotherItemKeepsTheTitleWithoutToolkitWarnings) {
    StartRecordingToolkitWarnings();
    const INT_PTR result = Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
        CTreeCtrl& menu = dialog.GetMenuTree();
        menu.SelectItem(Nth(menu, 0));
        Click(dialog, IDC_POPUP_CUSTOMIZE_NEW_SUBMENU);
        const HTREEITEM sub = Nth(menu, 1);
        // The editor starts from the title itself, its mark included.
        EXPECT_EQ(GetShownTreeItemText(&menu, sub), "新しいサブメニュー(A)");
        // Enter in the editor ends the edit only.
        TypeKeyWhereFocused(VK_RETURN);
        ProcessEvents(20);
        EXPECT_TRUE(dialog.IsWindowVisible());
        // Renamed again: the first OK ends the edit.
        menu.SelectItem(sub);
        Click(dialog, IDC_POPUP_CUSTOMIZE_RENAME);
        Click(dialog, IDOK);
        ProcessEvents(20);
        EXPECT_TRUE(dialog.IsWindowVisible());
        Drag(dialog, dialog.GetCommandTree(), Find(dialog.GetCommandTree(), ID_FILE_SAVE),
             menu.GetChildItem(sub));
        // Renamed again, and left by a click on another item.
        menu.SelectItem(sub);
        Click(dialog, IDC_POPUP_CUSTOMIZE_RENAME);
        ProcessEvents(20);
        CRect rect;
        EXPECT_TRUE(menu.GetItemRect(Nth(menu, 0), &rect, TRUE));
        SimulateMouse(&menu, WM_LBUTTONDOWN, rect.CenterPoint());
        SimulateMouse(&menu, WM_LBUTTONUP, rect.CenterPoint());
        ProcessEvents(20);
        Click(dialog, IDOK);
        return 0;
    });
    std::vector<std::string> warnings;
    for (const std::string& warning : TakeToolkitWarnings()) {
        if (warning.find("editor") != std::string::npos)
            warnings.push_back(warning);
    }
    StopRecordingToolkitWarnings();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    const MenuItemList* items = m_menu.GetCustomItems();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items[1].id, CPopupMenuData::kSubMenuId);
    EXPECT_EQ(items->items[1].children->title, CString("新しいサブメニュー(&A)"));
}

TEST_F(PopupMenuCustomizeDlgTest, SubMenusNestNoDeeperThanTheMenuFileAllows) {
    Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
        CTreeCtrl& menu = dialog.GetMenuTree();
        menu.SelectItem(Nth(menu, 0));
        HTREEITEM deepest = nullptr;
        for (int level = 1; level <= CPopupMenuData::kMaxNesting; ++level) {
            Click(dialog, IDC_POPUP_CUSTOMIZE_NEW_SUBMENU);
            menu.EndEditLabelNow(FALSE);
            deepest = menu.GetSelectedItem();
            // The next one replaces the placeholder of this one.
            menu.SelectItem(menu.GetChildItem(deepest));
        }
        m_messages->Clear();
        Click(dialog, IDC_POPUP_CUSTOMIZE_NEW_SUBMENU);
        EXPECT_EQ(m_messages->m_boxes.size(), 1u);
        EXPECT_EQ(menu.GetItemData(menu.GetChildItem(deepest)), CPopupMenuData::kPlaceholderId);
        // A main-menu sub-menu adds at least one more level: it does not fit there.
        Drag(dialog, dialog.GetCommandTree(), Find(dialog.GetCommandTree(), CPopupMenuData::kSubMenuId),
             menu.GetChildItem(deepest));
        EXPECT_EQ(m_messages->m_boxes.size(), 2u);
        EXPECT_EQ(menu.GetItemData(menu.GetChildItem(deepest)), CPopupMenuData::kPlaceholderId);
        // (Lower in the row: the toolkit ignores a move to where the pointer already is.)
        Drag(dialog, dialog.GetCommandTree(), Find(dialog.GetCommandTree(), ID_FILE_NEW),
             menu.GetChildItem(deepest), true);
        EXPECT_EQ(menu.GetItemData(menu.GetChildItem(deepest)), ID_FILE_NEW);
        return IDOK;
    });
    const CPopupMenuData::MenuItemList* items = m_menu.GetCustomItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetNesting(), CPopupMenuData::kMaxNesting);
    ASSERT_TRUE(m_menu.SaveFile());
    m_menu.ClearCustomItems();
    EXPECT_TRUE(m_menu.LoadFile());
    EXPECT_TRUE(m_messages->m_boxes.size() == 2u);
}

TEST_F(PopupMenuCustomizeDlgTest, ALostCaptureEndsTheDragAndTakesTheMarkAway) {
    Run([&](CPopupMenuCustomizeDlg& dialog) -> int {
        CTreeCtrl& menu = dialog.GetMenuTree();
        const std::string before = Shape(menu);
        Drag(dialog, dialog.GetCommandTree(), Find(dialog.GetCommandTree(), ID_FILE_NEW), Nth(menu, 2), true,
             false);
        EXPECT_EQ(dialog.GetDropTarget(), Nth(menu, 2));
        EXPECT_EQ(dialog.GetDropMark(), CPopupMenuCustomizeDlg::kMarkAfter);
        BOOL after = FALSE;
        EXPECT_EQ(menu.GetInsertMark(&after), Nth(menu, 2));
        EXPECT_TRUE(after);
        menu.SetCapture();
        EXPECT_EQ(menu.GetInsertMark(), nullptr);
        ReleaseCapture();
        SimulateMouse(&dialog, WM_LBUTTONUP, CPoint(2, 2));
        EXPECT_EQ(Shape(menu), before);
        return IDCANCEL;
    });
}

} // namespace
