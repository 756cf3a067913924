#include <functional>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ConfigSheetAccelerator.h"
#include "foundation/HostServices.h"
#include "platform/core/Paths.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/VirtualKeys.h"
#include "preferences/ConfigDlg.h"
#include "resources/CommandIds.h"
#include "ui/frame/Accelerator.h"

namespace {

constexpr BYTE kCtrl = CAccelerator::kControl;

class ConfigSheetAcceleratorTest : public CAppTest {
protected:
    // Opens the preferences on the shortcut page, runs action on it, then ends with OK or Cancel.
    void OnPage(const std::function<void(CConfigSheetAccelerator*)>& action, bool ok) {
        OnPreferencesPage<CConfigSheetAccelerator>(5, action, ok);
    }
    static void Select(CConfigSheetAccelerator* page, UINT command) {
        HTREEITEM item = page->FindCommandItem(command);
        ASSERT_NE(item, nullptr);
        page->GetTree()->SelectItem(item);
    }
    CString AcceleratorFile() const { return GetIniFolder() + "Accelerator.dat"; }
};

TEST_F(ConfigSheetAcceleratorTest, TheTreeShowsTheMenuWithEachCommandsKeys) {
    OnPage(
        [](CConfigSheetAccelerator* page) {
            CTreeCtrl* tree = page->GetTree();
            HTREEITEM file = tree->GetRootItem();
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(tree->GetItemData(file), 0U);
            HTREEITEM save = page->FindCommandItem(ID_FILE_SAVE);
            ASSERT_NE(save, nullptr);
            EXPECT_EQ(tree->GetParentItem(save), file);
            EXPECT_NE(tree->GetItemText(save).Find(" [Ctrl+S]"), -1) << tree->GetItemText(save).GetString();
            EXPECT_EQ(tree->GetItemText(save).Find("(&"), -1);
            // The access keys' marks are hidden, as the menus hide them.
            EXPECT_EQ(tree->GetItemText(file), CString("File"));
            std::function<void(HTREEITEM)> check = [&](HTREEITEM parent) {
                for (HTREEITEM item = tree->GetChildItem(parent); item;
                     item = tree->GetNextSiblingItem(item)) {
                    // An "&" that is left stands for itself ("&&" in the menu), between words.
                    const CString text = tree->GetItemText(item);
                    for (int at = text.Find('&'); at >= 0; at = text.Find('&', at + 1))
                        EXPECT_EQ(text.Mid(at - 1, 3), CString(" & ")) << text.GetString();
                    check(item);
                }
            };
            check(TVI_ROOT);
        },
        false);
}

TEST_F(ConfigSheetAcceleratorTest, AKeyOfAnotherCommandMovesOnlyAfterYesAndOkSavesTheTable) {
    const int save = m_frame->GetAccelerator()->FindCommand('S', kCtrl);
    ASSERT_EQ(save, static_cast<int>(ID_FILE_SAVE));
    m_messages->QueueReply(IDNO);
    m_messages->QueueReply(IDYES);
    OnPage(
        [](CConfigSheetAccelerator* page) {
            Select(page, ID_FILE_PREFERENCES);
            // Modifier keys and a key of the command itself change nothing.
            page->HandleKey(VK_SHIFT, CAccelerator::kShift);
            EXPECT_FALSE(page->IsChanged());
            page->HandleKey('S', kCtrl); // No
            EXPECT_EQ(page->GetWorkingTable().FindCommand('S', kCtrl), static_cast<int>(ID_FILE_SAVE));
            EXPECT_FALSE(page->IsChanged());
            page->HandleKey('S', kCtrl); // Yes
            EXPECT_EQ(page->GetWorkingTable().FindCommand('S', kCtrl), static_cast<int>(ID_FILE_PREFERENCES));
            EXPECT_EQ(page->GetTree()->GetItemText(page->FindCommandItem(ID_FILE_SAVE)).Find("Ctrl+S"), -1);
            page->HandleKey('S', kCtrl); // its own key now: no question
        },
        true);
    ASSERT_EQ(m_messages->m_boxes.size(), 2U);
    EXPECT_EQ(m_messages->m_boxes[0].text.Find("そのキーは既に「"), 0);
    EXPECT_EQ(m_frame->GetAccelerator()->FindCommand('S', kCtrl), static_cast<int>(ID_FILE_PREFERENCES));
    EXPECT_TRUE(PathFileExists(AcceleratorFile()));
}

TEST_F(ConfigSheetAcceleratorTest, InitializationAndOkDeleteTheFileAndBringBackTheBuiltInKeys) {
    OnPage(
        [](CConfigSheetAccelerator* page) {
            Select(page, ID_FILE_SAVE);
            page->SendMessage(WM_COMMAND, MAKEWPARAM(1081, BN_CLICKED), 0); // clear
        },
        true);
    EXPECT_EQ(m_frame->GetAccelerator()->FindCommand('S', kCtrl), -1);
    ASSERT_TRUE(PathFileExists(AcceleratorFile()));
    m_messages->Clear();
    m_messages->QueueReply(IDYES);
    OnPage(
        [](CConfigSheetAccelerator* page) { page->SendMessage(WM_COMMAND, MAKEWPARAM(1182, BN_CLICKED), 0); },
        true);
    EXPECT_EQ(m_messages->m_boxes.size(), 1U);
    EXPECT_FALSE(PathFileExists(AcceleratorFile()));
    EXPECT_EQ(m_frame->GetAccelerator()->FindCommand('S', kCtrl), static_cast<int>(ID_FILE_SAVE));
    // On the built-in table it asks nothing.
    m_messages->Clear();
    OnPage(
        [](CConfigSheetAccelerator* page) { page->SendMessage(WM_COMMAND, MAKEWPARAM(1182, BN_CLICKED), 0); },
        true);
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(ConfigSheetAcceleratorTest, CancelAndSubmenuKeysLeaveTheTableAlone) {
    m_messages->QueueReply(IDYES);
    OnPage(
        [](CConfigSheetAccelerator* page) {
            page->GetTree()->SelectItem(page->GetTree()->GetRootItem());
            page->HandleKey('Q', kCtrl);
            EXPECT_FALSE(page->IsChanged());
            Select(page, ID_FILE_PREFERENCES);
            page->HandleKey('S', kCtrl);
            EXPECT_TRUE(page->IsChanged());
        },
        false);
    EXPECT_EQ(m_frame->GetAccelerator()->FindCommand('S', kCtrl), static_cast<int>(ID_FILE_SAVE));
    EXPECT_FALSE(PathFileExists(AcceleratorFile()));
}

} // namespace
