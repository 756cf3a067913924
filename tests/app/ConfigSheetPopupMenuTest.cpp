#include <functional>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ConfigSheetPopupMenu.h"
#include "app/PopupMenuCustomizeDlg.h"
#include "platform/core/Paths.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TreeCtrl.h"
#include "preferences/ConfigDlg.h"
#include "resources/CommandIds.h"
#include "ui/frame/PopupMenuData.h"

namespace {

class ConfigSheetPopupMenuTest : public CAppTest {
protected:
    void OnPage(const std::function<void(CConfigSheetPopupMenu*)>& action, bool ok) {
        OnPreferencesPage<CConfigSheetPopupMenu>(11, action, ok);
    }
    static void Choose(CConfigSheetPopupMenu* page, int index) {
        page->GetKinds()->SetCurSel(index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(1045, LBN_SELCHANGE), 0);
    }
};

TEST_F(ConfigSheetPopupMenuTest, OnlyAnEditedMenuIsWrittenAndTheEditorsCancelKeepsTheCopy) {
    GetEventListPopupMenu().ClearCustomItems();
    GetPianoRollPopupMenu().ClearCustomItems();
    OnPage(
        [](CConfigSheetPopupMenu* page) {
            EXPECT_EQ(page->GetKinds()->GetCount(), 3);
            Choose(page, 1);
            EXPECT_GT(page->GetPreview()->GetCount(), 0U);
            EXPECT_EQ(page->GetWorkingCopy(1), nullptr);
            // The editor cancelled: a working copy exists and is still the menu.
            RunLater(30, [] { GetActiveModalWindow()->SendMessage(WM_COMMAND, IDCANCEL); });
            page->Edit();
            ASSERT_NE(page->GetWorkingCopy(1), nullptr);
            EXPECT_EQ(page->GetWorkingCopy(1)->GetCustomItems(), nullptr);
            page->GetWorkingCopy(1)->SetCustomItems(page->GetWorkingCopy(1)->BuildDefaultItems());
        },
        true);
    EXPECT_NE(GetEventListPopupMenu().GetCustomItems(), nullptr);
    EXPECT_TRUE(PathFileExists(GetEventListPopupMenu().GetFilePath()));
    EXPECT_FALSE(PathFileExists(GetPianoRollPopupMenu().GetFilePath()));

    // Back to the defaults: the file goes.
    OnPage([](CConfigSheetPopupMenu* page) { page->GetWorkingCopy(1, true)->ClearCustomItems(); }, true);
    EXPECT_EQ(GetEventListPopupMenu().GetCustomItems(), nullptr);
    EXPECT_FALSE(PathFileExists(GetEventListPopupMenu().GetFilePath()));
}

// Every label the tree shows that holds an access-key mark, and the number of labels.
void CollectMarkedLabels(CTreeCtrl* tree, HTREEITEM parent, std::vector<CString>* marked, int* count) {
    for (HTREEITEM item = parent ? tree->GetChildItem(parent) : tree->GetRootItem(); item;
         item = tree->GetNextSiblingItem(item)) {
        ++*count;
        const CString shown = GetShownTreeItemText(tree, item);
        if (shown.Find('&') >= 0)
            marked->push_back(shown);
        CollectMarkedLabels(tree, item, marked, count);
    }
}

TEST_F(ConfigSheetPopupMenuTest, TheFirstKindIsShownAtOnceAndMenuTextsShowWithoutTheirMarks) {
    GetPianoRollPopupMenu().ClearCustomItems();
    OnPage(
        [](CConfigSheetPopupMenu* page) {
            EXPECT_EQ(page->GetKinds()->GetCurSel(), 0);
            CTreeCtrl* preview = page->GetPreview();
            ASSERT_GT(preview->GetCount(), 0U);
            EXPECT_EQ(preview->GetItemText(preview->GetRootItem()), "&Undo");
            EXPECT_EQ(GetShownTreeItemText(preview, preview->GetRootItem()), "Undo");
            std::vector<CString> marked;
            int count = 0;
            CollectMarkedLabels(preview, nullptr, &marked, &count);
            EXPECT_TRUE(marked.empty()) << marked.front().GetString();
            // The editor's trees, the command tree's menus ("&File", "&Edit") among them.
            RunLater(30, [] {
                auto* editor = dynamic_cast<CPopupMenuCustomizeDlg*>(GetActiveModalWindow());
                ASSERT_NE(editor, nullptr);
                for (CTreeCtrl* tree : {&editor->GetCommandTree(), &editor->GetMenuTree()}) {
                    std::vector<CString> marked;
                    int count = 0;
                    CollectMarkedLabels(tree, nullptr, &marked, &count);
                    EXPECT_GT(count, 0);
                    EXPECT_TRUE(marked.empty()) << marked.front().GetString();
                }
                CTreeCtrl& commands = editor->GetCommandTree();
                EXPECT_EQ(commands.GetItemText(commands.GetRootItem()), "&File");
                EXPECT_EQ(GetShownTreeItemText(&commands, commands.GetRootItem()), "File");
                editor->SendMessage(WM_COMMAND, IDCANCEL);
            });
            page->Edit();
        },
        false);
}

TEST_F(ConfigSheetPopupMenuTest, CancelLeavesTheMenusAsTheyWere) {
    GetTrackListRollPopupMenu().ClearCustomItems();
    OnPage(
        [](CConfigSheetPopupMenu* page) {
            CPopupMenuData* copy = page->GetWorkingCopy(2, true);
            copy->SetCustomItems(copy->BuildDefaultItems());
        },
        false);
    EXPECT_EQ(GetTrackListRollPopupMenu().GetCustomItems(), nullptr);
    EXPECT_FALSE(PathFileExists(GetTrackListRollPopupMenu().GetFilePath()));
}

} // namespace
