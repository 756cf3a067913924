#include <functional>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ConfigSheetPopupMenu.h"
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
