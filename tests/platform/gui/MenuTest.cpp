#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resource.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/TestSupport.h"

namespace {

constexpr UINT kMenuId = 9101;
constexpr UINT kNew = 100;
constexpr UINT kOpen = 101;
constexpr UINT kRecent = 110;
constexpr UINT kUndo = 200;
constexpr UINT kLoop = 201;

const SMenuItemTemplate kMenuItems[] = {
    MenuPopup("ファイル(&F)"),
    MenuItem("新規作成(&N)\tCtrl+N", kNew),
    MenuItem("開く(&O)...", kOpen),
    MenuSeparator(),
    MenuPopup("最近使ったファイル"),
    MenuItem("(none)", kRecent),
    MenuEnd(),
    MenuEnd(),
    MenuPopup("編集(&E)"),
    MenuItem("元に戻す(&U)", kUndo),
    MenuItem("ループ(&L)", kLoop),
    MenuEnd(),
};
const SMenuTemplate kMenu{kMenuId, kMenuItems, CountOf(kMenuItems)};
const SMenuTemplate* const kMenus[] = {&kMenu};
const SStringTemplate kStrings[] = {
    {kMenuId, "Test frame\n\nTest"},
    {kNew, "新しい曲を作ります。\n新規作成"},
};
const SResourceTable kTable{nullptr, 0, kMenus, 1, kStrings, 2};

// A frame whose update handlers enable, check and rename items, and which records commands.
class CTestFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    int m_updates = 0;
    bool m_loop = true;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (code == CN_UPDATE_COMMAND_UI) {
            auto* state = static_cast<CCmdUI*>(extra);
            switch (id) {
            case kNew:
                ++m_updates;
                state->Enable(TRUE);
                return TRUE;
            case kUndo:
                state->SetText("元に戻す(&U) - 貼り付け");
                return TRUE;
            case kLoop:
                state->SetCheck(m_loop ? 1 : 0);
                return TRUE;
            default:
                break;
            }
        } else if (code == CN_COMMAND && (id == kNew || id == kUndo || id == kLoop)) {
            if (!handlerInfo)
                m_commands.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResources(&kTable);
        ASSERT_TRUE(m_frame.LoadFrame(kMenuId));
        ShowAndActivate(&m_frame);
    }
    void TearDown() override {
        SetMenuTrackHook(nullptr);
        m_frame.DestroyWindow();
        UnregisterResources(&kTable);
    }
    CTestFrame m_frame;
};

TEST_F(MenuTest, AMenuResourceBecomesTheFramesMenuBar) {
    ASSERT_EQ(GetShownMenuBarCount(&m_frame), 2);
    EXPECT_EQ(GetShownMenuBarText(&m_frame, 0), "ファイル(&F)");
    EXPECT_EQ(GetShownMenuBarText(&m_frame, 1), "編集(&E)");
    CString title;
    m_frame.GetWindowText(title);
    EXPECT_EQ(title, "Test frame");
    CMenu* bar = m_frame.GetMenu();
    ASSERT_NE(bar, nullptr);
    CMenu* file = bar->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 4u);
    EXPECT_EQ(file->GetMenuItemID(0), kNew);
    EXPECT_EQ(file->GetMenuItemID(2), 0u);                    // separator
    EXPECT_EQ(file->GetMenuItemID(3), static_cast<UINT>(-1)); // popup
    EXPECT_EQ(file->GetSubMenu(3)->GetMenuItemID(0), kRecent);
}

TEST_F(MenuTest, UpdateHandlersRunBeforeAMenuOpens) {
    HMENU file = OpenMenuBarPopup(&m_frame, 0);
    ASSERT_NE(file, nullptr);
    bool enabled = false, checked = true;
    CString text;
    ASSERT_TRUE(GetShownMenuItem(file, kNew, &text, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(text, "新規作成(&N)\tCtrl+N");
    // Without any handler the command is disabled.
    ASSERT_TRUE(GetShownMenuItem(file, kOpen, nullptr, &enabled, nullptr));
    EXPECT_FALSE(enabled);
    EXPECT_GE(m_frame.m_updates, 1);

    HMENU edit = OpenMenuBarPopup(&m_frame, 1);
    ASSERT_TRUE(GetShownMenuItem(edit, kUndo, &text, &enabled, nullptr));
    EXPECT_EQ(text, "元に戻す(&U) - 貼り付け");
    ASSERT_TRUE(GetShownMenuItem(edit, kLoop, nullptr, nullptr, &checked));
    EXPECT_TRUE(checked);
    m_frame.m_loop = false;
    edit = OpenMenuBarPopup(&m_frame, 1);
    ASSERT_TRUE(GetShownMenuItem(edit, kLoop, nullptr, nullptr, &checked));
    EXPECT_FALSE(checked);
}

TEST_F(MenuTest, ChoosingAnItemSendsItsCommandAndDisabledCommandsAreIgnored) {
    HMENU file = OpenMenuBarPopup(&m_frame, 0);
    ASSERT_TRUE(TriggerShownMenuItem(file, kNew));
    DispatchPostedMessages();
    ASSERT_EQ(m_frame.m_commands.size(), 1u);
    EXPECT_EQ(m_frame.m_commands[0], kNew);
    EXPECT_FALSE(TriggerShownMenuItem(file, kOpen));
    // A shortcut for a command without a handler does nothing either.
    m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(kOpen, 1), 0);
    EXPECT_EQ(m_frame.m_commands.size(), 1u);
}

TEST_F(MenuTest, PopupMenusAreUpdatedAndAnswerWithTheChosenCommand) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    CMenu* edit = menu.GetSubMenu(1);
    bool checkedWhenShown = false;
    SetMenuTrackHook([&](HMENU shown) {
        GetShownMenuItem(shown, kLoop, nullptr, nullptr, &checkedWhenShown);
        return kLoop;
    });
    EXPECT_EQ(edit->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 10, &m_frame),
              static_cast<BOOL>(kLoop));
    EXPECT_TRUE(checkedWhenShown);
    EXPECT_TRUE(m_frame.m_commands.empty());
    EXPECT_TRUE(edit->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &m_frame));
    DispatchPostedMessages();
    ASSERT_EQ(m_frame.m_commands.size(), 1u);
    EXPECT_EQ(m_frame.m_commands[0], kLoop);
}

TEST_F(MenuTest, MenusAreEditedByPositionAndByCommand) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "one");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 3, "three");
    menu.InsertMenu(3, MF_BYCOMMAND | MF_STRING, 2, "two");
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(menu.GetMenuItemID(2), 2u);
    EXPECT_EQ(menu.GetMenuState(3, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(1, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    menu.ModifyMenu(0, MF_BYPOSITION | MF_STRING, 11, "eleven");
    CString text;
    menu.GetMenuString(11, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "eleven");
    EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_FALSE(menu.RemoveMenu(99, MF_BYCOMMAND));
}

TEST_F(MenuTest, HoveringAnItemShowsItsPromptInTheStatusBar) {
    CStatusBar status;
    ASSERT_TRUE(status.Create(&m_frame));
    HMENU file = OpenMenuBarPopup(&m_frame, 0);
    m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(kNew, MF_HILITE), reinterpret_cast<LPARAM>(file));
    EXPECT_EQ(GetShownStatusPaneText(&status, 0), "新しい曲を作ります。");
    m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(GetShownStatusPaneText(&status, 0), "");
}

} // namespace
