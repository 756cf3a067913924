#include <gtest/gtest.h>

#include <vector>

#include "platform/core/File.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DialogBar.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Resource.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/ToolBar.h"

namespace {

constexpr UINT kPlay = 100;
constexpr UINT kStop = 101;
constexpr UINT kLoop = 102;
constexpr UINT kTrackCombo = 1001;
constexpr UINT kBarTemplate = 9201;
constexpr UINT kBarButton = 300;
constexpr UINT kBarEdit = 301;
constexpr UINT kToolBarId = 0xE810;
constexpr UINT kDialogBarId = 125;

const SDialogItemTemplate kBarItems[] = {
    PushButton("+", kBarButton, 2, 2, 14, 12),
    EditText(kBarEdit, 20, 2, 60, 12),
};
const SDialogTemplate kBar =
    DialogResource(kBarTemplate, "Marks", 0, 0, 200, 16, WS_CHILD, kBarItems, CountOf(kBarItems));
const SDialogTemplate* const kDialogs[] = {&kBar};
const SStringTemplate kStrings[] = {
    {kPlay, "再生します。\n再生"},
    {kStop, "停止します。\n停止"},
};
const SResourceTable kTable{kDialogs, 1, nullptr, 0, kStrings, 2};

class CTestFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    bool m_looping = true;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (code == CN_UPDATE_COMMAND_UI && id == kLoop) {
            static_cast<CCmdUI*>(extra)->SetCheck(m_looping ? 1 : 0);
            return TRUE;
        }
        if (code == CN_COMMAND && (id == kPlay || id == kLoop || id == kBarButton)) {
            if (!handlerInfo)
                m_commands.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

// The frame with a view, a toolbar with a combo box in a slot, a dialog bar and a status bar.
struct SFrameParts {
    CTestFrame frame;
    CWnd view;
    CToolBar toolBar;
    CComboBox combo;
    CDialogBar dialogBar;
    CStatusBar status;

    void Build() {
        ASSERT_TRUE(
            frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, nullptr));
        ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), &frame, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(
            toolBar.CreateEx(&frame, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                             CRect(), kToolBarId));
        TBBUTTON buttons[5];
        buttons[0].idCommand = kPlay;
        buttons[0].fsState = TBSTATE_ENABLED;
        buttons[1].idCommand = kStop;
        buttons[1].fsState = TBSTATE_ENABLED;
        buttons[1].iBitmap = 1;
        buttons[2].fsStyle = TBSTYLE_SEP;
        buttons[3].idCommand = kLoop;
        buttons[3].fsState = TBSTATE_ENABLED;
        buttons[3].fsStyle = TBSTYLE_CHECK;
        buttons[4].idCommand = kTrackCombo;
        buttons[4].fsStyle = TBSTYLE_SEP;
        buttons[4].iBitmap = 120;
        ASSERT_TRUE(toolBar.AddButtons(5, buttons));
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        CRect slot;
        toolBar.GetItemRect(4, &slot);
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                                 CRect(slot.left, 2, slot.right, 200), &toolBar, kTrackCombo));
        ASSERT_TRUE(dialogBar.Create(&frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_GRIPPER,
                                     kDialogBarId));
        dialogBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        ASSERT_TRUE(status.Create(&frame));
        static const UINT kIndicators[] = {ID_SEPARATOR, 1005, 1006};
        status.SetIndicators(kIndicators, 3);
        frame.EnableDocking(CBRS_ALIGN_ANY);
        frame.DockControlBar(&toolBar);
        frame.DockControlBar(&dialogBar, AFX_IDW_DOCKBAR_BOTTOM);
        ShowAndActivate(&frame);
        ProcessEvents(20);
    }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterResources(&kTable); }
    void TearDown() override { UnregisterResources(&kTable); }
};

TEST_F(FrameTest, AFrameDocksItsBarsAndGivesTheViewTheRoomLeft) {
    SFrameParts parts;
    parts.Build();
    EXPECT_EQ(GetBarDockSide(&parts.toolBar), 1);
    EXPECT_EQ(GetBarDockSide(&parts.dialogBar), 2);
    EXPECT_TRUE(IsBarShown(&parts.toolBar));
    EXPECT_TRUE(IsBarShown(&parts.dialogBar));
    CRect view, toolBar, dialogBar, status;
    parts.view.GetWindowRect(&view);
    parts.toolBar.GetWindowRect(&toolBar);
    parts.dialogBar.GetWindowRect(&dialogBar);
    parts.status.GetWindowRect(&status);
    EXPECT_GT(view.Height(), 100);
    EXPECT_GE(view.top, toolBar.bottom);
    EXPECT_LE(view.bottom, dialogBar.top);
    EXPECT_LE(dialogBar.bottom, status.top);
    EXPECT_EQ(parts.frame.GetControlBar(kDialogBarId), &parts.dialogBar);
    EXPECT_EQ(parts.frame.GetControlBar(AFX_IDW_STATUS_BAR), &parts.status);
    // The status bar's panes start with their indicators' strings.
    EXPECT_EQ(GetShownStatusPaneText(&parts.status, 1), "Meas : Tick ");
    parts.frame.DestroyWindow();
}

TEST_F(FrameTest, IdleUpdatesEnableAndCheckTheButtonsAndCommandsReachTheFrame) {
    SFrameParts parts;
    parts.Build();
    RunIdleUpdates();
    bool enabled = false, checked = false;
    ASSERT_TRUE(GetShownToolBarButton(&parts.toolBar, kPlay, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(GetShownToolBarButton(&parts.toolBar, kStop, &enabled, nullptr));
    EXPECT_FALSE(enabled); // nobody handles it
    ASSERT_TRUE(GetShownToolBarButton(&parts.toolBar, kLoop, nullptr, &checked));
    EXPECT_TRUE(checked);
    parts.frame.m_looping = false;
    RunIdleUpdates();
    GetShownToolBarButton(&parts.toolBar, kLoop, nullptr, &checked);
    EXPECT_FALSE(checked);

    EXPECT_TRUE(ClickToolBarButton(&parts.toolBar, kPlay));
    EXPECT_FALSE(ClickToolBarButton(&parts.toolBar, kStop));
    CWnd* button = parts.dialogBar.GetDlgItem(kBarButton);
    ASSERT_NE(button, nullptr);
    CRect client;
    button->GetClientRect(&client);
    SimulateMouse(button, WM_LBUTTONDOWN, client.CenterPoint());
    SimulateMouse(button, WM_LBUTTONUP, client.CenterPoint());
    ASSERT_EQ(parts.frame.m_commands.size(), 2u);
    EXPECT_EQ(parts.frame.m_commands[0], kPlay);
    EXPECT_EQ(parts.frame.m_commands[1], kBarButton);
    parts.frame.DestroyWindow();
}

TEST_F(FrameTest, ButtonTooltipsComeFromTheSecondLineOfTheCommandsString) {
    SFrameParts parts;
    parts.Build();
    NMTTDISPINFO info;
    info.hdr.hwndFrom = parts.toolBar.GetSafeHwnd();
    info.hdr.idFrom = kPlay;
    info.hdr.code = TTN_NEEDTEXTA;
    parts.toolBar.SendMessage(WM_NOTIFY, kPlay, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.lpszText, "再生");
    parts.frame.DestroyWindow();
}

TEST_F(FrameTest, AChildControlStaysOnItsSlotWhenTheToolbarMoves) {
    SFrameParts parts;
    parts.Build();
    const auto offsetOfCombo = [&] {
        CRect slot, combo;
        parts.toolBar.GetItemRect(4, &slot);
        parts.combo.GetWindowRect(&combo);
        parts.toolBar.ScreenToClient(&combo);
        return CPoint(combo.left - slot.left, combo.top - slot.top);
    };
    const CPoint before = offsetOfCombo();
    CRect slotBefore, slotAfter;
    parts.toolBar.GetItemRect(4, &slotBefore);
    parts.frame.DockControlBar(&parts.toolBar, AFX_IDW_DOCKBAR_LEFT);
    ProcessEvents(20);
    EXPECT_EQ(GetBarDockSide(&parts.toolBar), 3);
    parts.toolBar.GetItemRect(4, &slotAfter);
    EXPECT_NE(slotAfter.TopLeft(), slotBefore.TopLeft());
    EXPECT_EQ(offsetOfCombo(), before);
    parts.frame.DestroyWindow();
}

TEST_F(FrameTest, TheDockingStateRestoresTheLayoutOfTheBars) {
    CMemFile file;
    {
        SFrameParts parts;
        parts.Build();
        CDockState state;
        parts.frame.GetDockState(state);
        ASSERT_FALSE(state.IsEmpty());
        state.Save(file);
        // Moved and hidden, then restored.
        parts.frame.DockControlBar(&parts.dialogBar, AFX_IDW_DOCKBAR_TOP);
        parts.frame.ShowControlBar(&parts.toolBar, FALSE, FALSE);
        ProcessEvents(10);
        EXPECT_EQ(GetBarDockSide(&parts.dialogBar), 1);
        EXPECT_FALSE(IsBarShown(&parts.toolBar));
        ASSERT_TRUE(parts.frame.SetDockState(state));
        ProcessEvents(10);
        EXPECT_EQ(GetBarDockSide(&parts.dialogBar), 2);
        EXPECT_TRUE(IsBarShown(&parts.toolBar));
        // A layout with the dialog bar on top and the toolbar hidden, as the file of the next run.
        parts.frame.DockControlBar(&parts.dialogBar, AFX_IDW_DOCKBAR_TOP);
        parts.frame.ShowControlBar(&parts.toolBar, FALSE, FALSE);
        ProcessEvents(10);
        CDockState moved;
        parts.frame.GetDockState(moved);
        file.SetLength(0);
        moved.Save(file);
        parts.frame.DestroyWindow();
    }
    SFrameParts next;
    next.Build();
    EXPECT_EQ(GetBarDockSide(&next.dialogBar), 2);
    file.SeekToBegin();
    CDockState loaded;
    loaded.Load(file);
    ASSERT_TRUE(next.frame.SetDockState(loaded));
    ProcessEvents(10);
    EXPECT_EQ(GetBarDockSide(&next.dialogBar), 1);
    EXPECT_FALSE(IsBarShown(&next.toolBar));
    next.frame.DestroyWindow();
}

TEST_F(FrameTest, ABrokenDockingStateIsRefusedAndChangesNothing) {
    SFrameParts parts;
    parts.Build();
    CDockState garbage;
    garbage.m_state = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(parts.frame.SetDockState(garbage));
    EXPECT_EQ(GetBarDockSide(&parts.dialogBar), 2);
    EXPECT_TRUE(IsBarShown(&parts.toolBar));
    // A file that claims more than the limit, and a short one, are file errors.
    const BYTE huge[] = {0xFF, 0xFF, 0xFF, 0x7F};
    CMemFile tooLarge(huge, 4);
    CDockState state;
    EXPECT_THROW(state.Load(tooLarge), CFileException);
    const BYTE shortFile[] = {10, 0, 0, 0, 1, 2};
    CMemFile truncated(shortFile, 6);
    EXPECT_THROW(state.Load(truncated), CFileException);
    EXPECT_TRUE(state.IsEmpty());
    parts.frame.DestroyWindow();
}

TEST_F(FrameTest, TheFrameTogglesItsStatusBarWithTheFrameworksCommand) {
    SFrameParts parts;
    parts.Build();
    EXPECT_TRUE(IsBarShown(&parts.status));
    parts.frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
    EXPECT_FALSE(IsBarShown(&parts.status));
    EXPECT_TRUE(IsCommandEnabled(&parts.frame, ID_VIEW_STATUS_BAR, TRUE));
    parts.frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
    EXPECT_TRUE(IsBarShown(&parts.status));
    parts.frame.DestroyWindow();
}

} // namespace
