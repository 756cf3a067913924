#include <gtest/gtest.h>

#include <vector>

#include "foundation/FileHistory.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/NumberedMenu.h"
#include "platform/gui/Resource.h"
#include "platform/gui/TestSupport.h"

namespace {

constexpr UINT kMenuId = 9401;
constexpr UINT kFirstFile = 32771;
constexpr UINT kLastFile = 32790;
constexpr UINT kExit = 57665;

const SMenuItemTemplate kItems[] = {
    MenuPopup("ファイル(&F)"),
    MenuItem("最近使ったファイル", kFirstFile),
    MenuSeparator(),
    MenuItem("終了(&X)", kExit),
    MenuEnd(),
};
const SMenuTemplate kMenu{kMenuId, kItems, CountOf(kItems)};
const SMenuTemplate* const kMenus[] = {&kMenu};
const SResourceTable kTable{nullptr, 0, kMenus, 1, nullptr, 0};

class CHistoryFrame : public CFrameWnd {
public:
    CFileHistory m_history;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (id >= kFirstFile && id <= kLastFile) {
            if (code == CN_UPDATE_COMMAND_UI) {
                m_history.UpdateMenu(static_cast<CCmdUI*>(extra), kFirstFile, kLastFile);
                return TRUE;
            }
            return code == CN_COMMAND;
        }
        if (id == kExit)
            return code == CN_COMMAND || CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
        return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

class NumberedMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResources(&kTable);
        ASSERT_TRUE(m_frame.Create(nullptr, "history", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr,
                                   MAKEINTRESOURCE(kMenuId)));
    }
    void TearDown() override {
        m_frame.DestroyWindow();
        UnregisterResources(&kTable);
    }
    std::vector<CString> ShownTexts(HMENU menu) {
        std::vector<CString> texts;
        for (UINT id = kFirstFile; id <= kLastFile; ++id) {
            CString text;
            if (GetShownMenuItem(menu, id, &text, nullptr, nullptr))
                texts.push_back(text);
        }
        return texts;
    }
    CHistoryFrame m_frame;
};

TEST_F(NumberedMenuTest, EntriesGetDigitsThenOneZeroThenLetters) {
    for (int i = 11; i >= 0; --i)
        m_frame.m_history.Add(FormatText("/s%d.zms", i));
    HMENU file = OpenMenuBarPopup(&m_frame, 0);
    const std::vector<CString> texts = ShownTexts(file);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], "&1 /s0.zms");
    EXPECT_EQ(texts[8], "&9 /s8.zms");
    EXPECT_EQ(texts[9], "1&0 /s9.zms");
    EXPECT_EQ(texts[10], "&A /s10.zms");
    EXPECT_EQ(texts[11], "&B /s11.zms");
    // Twelve files, a separator and the exit item.
    EXPECT_EQ(GetShownMenuItemCount(file), 14);
    bool enabled = false;
    GetShownMenuItem(file, kExit, nullptr, &enabled, nullptr);
    EXPECT_TRUE(enabled);
    // The next opening follows a shorter list.
    m_frame.m_history.Remove("/s3.zms");
    file = OpenMenuBarPopup(&m_frame, 0);
    EXPECT_EQ(ShownTexts(file).size(), 11u);
    EXPECT_EQ(GetShownMenuItemCount(file), 13);
}

TEST_F(NumberedMenuTest, AnEmptyListShowsOneDisabledItem) {
    HMENU file = OpenMenuBarPopup(&m_frame, 0);
    CString text;
    bool enabled = true;
    ASSERT_TRUE(GetShownMenuItem(file, kFirstFile, &text, &enabled, nullptr));
    EXPECT_EQ(text, "最近使ったファイル");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(GetShownMenuItemCount(file), 3);
    // Filled, emptied again.
    m_frame.m_history.Add("/x.zms");
    file = OpenMenuBarPopup(&m_frame, 0);
    ASSERT_TRUE(GetShownMenuItem(file, kFirstFile, &text, &enabled, nullptr));
    EXPECT_EQ(text, "&1 /x.zms");
    EXPECT_TRUE(enabled);
    m_frame.m_history.Remove("/x.zms");
    file = OpenMenuBarPopup(&m_frame, 0);
    ASSERT_TRUE(GetShownMenuItem(file, kFirstFile, &text, &enabled, nullptr));
    EXPECT_EQ(text, "最近使ったファイル");
}

TEST(NumberedMenuPrefixes, StopAfterTheLetters) {
    EXPECT_EQ(NumberedMenuPrefix(35), "&Z ");
    EXPECT_EQ(NumberedMenuPrefix(36), "");
}

// A toolbar button of a numbered command is enabled exactly while its entry exists.
class CButtonState : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    BOOL m_enabled = TRUE;
};

TEST(NumberedMenuButtons, AreEnabledWhileTheirEntryExists) {
    CFileHistory history;
    history.Add("/a.zms");
    CButtonState state;
    state.m_nID = kFirstFile + 1;
    history.UpdateMenu(&state, kFirstFile, kLastFile);
    EXPECT_FALSE(state.m_enabled);
    state.m_nID = kFirstFile;
    history.UpdateMenu(&state, kFirstFile, kLastFile);
    EXPECT_TRUE(state.m_enabled);
}

} // namespace
