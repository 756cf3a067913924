#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panes/framework/CindelTool.h"
#include "panes/framework/MouseWnd.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"

namespace {

// A tool that writes down the calls the base makes and scrolls an imaginary pane.
class CLogTool : public CCindelTool {
public:
    explicit CLogTool(CWnd* window = nullptr) : m_window(window) {}

    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint&) override {
        m_log.push_back("action " + std::to_string(situation) + " " + std::to_string(modifier) + " " +
                        std::to_string(button));
        return TRUE;
    }
    BOOL OnDragMove(CPoint&) override { return Note("move"); }
    BOOL OnDragEnd(CPoint&) override {
        EndDrag();
        return Note("end");
    }
    BOOL CancelDrag() override {
        EndDrag();
        return Note("cancel");
    }
    CWnd* GetWnd() override { return m_window; }
    CPoint GetAutoScrollPos() override { return m_wanted; }
    CPoint GetScrollPos() override { return m_scroll; }
    void SetScrollPos(int x, int y) override {
        m_scroll = CPoint(x, y);
        ++m_scrollCalls;
        // One step per tick towards the wanted position, as the concrete tools ask for it.
        if (m_target.x != m_scroll.x)
            m_wanted.x = m_scroll.x + (m_target.x > m_scroll.x ? 1 : -1);
    }

    BOOL Note(const char* what) {
        m_log.push_back(what);
        return TRUE;
    }

    CWnd* m_window;
    std::vector<std::string> m_log;
    CPoint m_wanted{0, 0};
    CPoint m_scroll{0, 0};
    CPoint m_target{0, 0};
    int m_scrollCalls = 0;
};

class CindelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyStates();
        g_bCtrlConsumed = FALSE;
        g_bShiftConsumed = FALSE;
        g_bAutoScrolling = FALSE;
    }
    void TearDown() override {
        ResetKeyStates();
        g_bAutoScrolling = FALSE;
    }
};

TEST(ToolModifierTest, CtrlWinsOverShiftAndAltPlaysNoPart) {
    const struct {
        UINT flags;
        int modifier;
    } cases[] = {
        {0, kModifierNone},
        {MK_LBUTTON, kModifierNone},
        {MK_CONTROL, kModifierCtrl},
        {MK_SHIFT, kModifierShift},
        {MK_CONTROL | MK_SHIFT, kModifierCtrl},
        {MK_SHIFT | MK_RBUTTON, kModifierShift},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetToolModifier(c.flags), c.modifier) << c.flags;
}

TEST_F(CindelToolTest, PressesAndDoubleClicksBecomeSituationsWithTheirButton) {
    CLogTool tool;
    CPoint point(5, 5);
    UINT flags = MK_CONTROL | MK_SHIFT;
    tool.OnLButtonDown(flags, point);
    flags = MK_SHIFT;
    tool.OnLButtonDblClk(flags, point);
    flags = 0;
    tool.OnMButtonDown(flags, point);
    tool.OnMButtonDblClk(flags, point);
    tool.OnRButtonDown(flags, point);
    tool.OnRButtonDblClk(flags, point);
    const std::vector<std::string> expected = {"action 100 1 2", "action 101 2 2", "action 102 0 3",
                                               "action 103 0 3", "action 104 0 4", "action 105 0 4"};
    EXPECT_EQ(tool.m_log, expected);
    // Releases without a drag are not handled.
    EXPECT_FALSE(tool.OnLButtonUp(flags, point));
    EXPECT_FALSE(tool.OnMButtonUp(flags, point));
    EXPECT_FALSE(tool.OnRButtonUp(flags, point));
    EXPECT_FALSE(tool.OnMouseMove(flags, point));
}

TEST_F(CindelToolTest, ASecondButtonCancelsTheDragAndOnlyItsOwnReleaseEndsIt) {
    CPoint point(1, 1);
    UINT flags = 0;
    {
        // A right press during a left drag cancels it and starts no action.
        CLogTool tool;
        tool.BeginDrag(kButtonLeft, 1);
        EXPECT_TRUE(tool.OnRButtonDown(flags, point));
        EXPECT_EQ(tool.m_log, std::vector<std::string>{"cancel"});
    }
    {
        // A right release leaves a left drag alone; a middle release ends any drag.
        CLogTool tool;
        tool.BeginDrag(kButtonLeft, 1);
        EXPECT_FALSE(tool.OnRButtonUp(flags, point));
        EXPECT_TRUE(tool.OnMButtonUp(flags, point));
        EXPECT_EQ(tool.m_log, std::vector<std::string>{"end"});
    }
    {
        // Left and middle presses cancel a right drag; its own release ends it.
        CLogTool tool;
        tool.BeginDrag(kButtonRight, 1);
        EXPECT_TRUE(tool.OnLButtonDown(flags, point));
        tool.BeginDrag(kButtonRight, 1);
        EXPECT_TRUE(tool.OnMButtonDown(flags, point));
        tool.BeginDrag(kButtonRight, 1);
        EXPECT_FALSE(tool.OnLButtonUp(flags, point));
        EXPECT_TRUE(tool.OnRButtonUp(flags, point));
        EXPECT_EQ(tool.m_log, (std::vector<std::string>{"cancel", "cancel", "end"}));
    }
    {
        // Double clicks never test for a running drag.
        CLogTool tool;
        tool.BeginDrag(kButtonLeft, 1);
        tool.OnRButtonDblClk(flags, point);
        EXPECT_EQ(tool.m_log, std::vector<std::string>{"action 105 0 4"});
    }
}

TEST_F(CindelToolTest, NamesAndActionListsOfTheBase) {
    CCindelTool tool;
    EXPECT_EQ(tool.GetSituationName(100), CString("左クリック"));
    EXPECT_EQ(tool.GetSituationName(103), CString("中ダブルクリック"));
    EXPECT_EQ(tool.GetSituationName(105), CString("右ダブルクリック"));
    EXPECT_TRUE(tool.GetSituationName(99).IsEmpty());
    EXPECT_TRUE(tool.GetSituationName(200).IsEmpty());
    EXPECT_EQ(tool.GetActionName(150), CString("元に戻す"));
    EXPECT_EQ(tool.GetActionName(155), CString("小節ソロ演奏開始"));
    EXPECT_TRUE(tool.GetActionName(0).IsEmpty());
    EXPECT_TRUE(tool.GetActionName(156).IsEmpty());
    EXPECT_EQ(tool.GetToolMotion(), nullptr);

    CUIntArray actions;
    actions.Add(7);
    tool.GetActions(100, &actions);
    ASSERT_EQ(actions.GetSize(), 7);
    EXPECT_EQ(actions[0], 7u);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(actions[i], 149u + i);
    // Codes outside the common actions are not handled.
    EXPECT_FALSE(CCindelTool::DoCommonAction(0));
    EXPECT_FALSE(CCindelTool::DoCommonAction(149));
    EXPECT_FALSE(CCindelTool::DoCommonAction(156));
    EXPECT_FALSE(CCindelTool::DoCommonAction(static_cast<UINT>(-1)));
}

TEST_F(CindelToolTest, AConsumedModifierStaysInactiveUntilItsKeyIsReleased) {
    SetKeyStateDown(VK_CONTROL, true);
    EXPECT_TRUE(CCindelTool::IsCtrlModifierActive());
    CCindelTool::ConsumeModifierKey(kModifierCtrl);
    EXPECT_FALSE(CCindelTool::IsCtrlModifierActive());
    EXPECT_TRUE(IsGateQuantizeOn(TRUE) != g_bGateQuantize) << "gate inversion ignores the consumption";
    EXPECT_EQ(IsTickQuantizeOn(TRUE), g_bTickQuantize) << "tick inversion respects it";
    EXPECT_EQ(IsTickQuantizeOn(FALSE), g_bTickQuantize);
    SetKeyStateDown(VK_CONTROL, false);
    EXPECT_FALSE(CCindelTool::IsCtrlModifierActive());
    EXPECT_FALSE(g_bCtrlConsumed);
    SetKeyStateDown(VK_CONTROL, true);
    EXPECT_TRUE(CCindelTool::IsCtrlModifierActive());
    EXPECT_NE(IsTickQuantizeOn(TRUE), g_bTickQuantize);

    // Shift the same way, ended by the key release the sheet passes down.
    SetKeyStateDown(VK_SHIFT, true);
    CCindelTool::ConsumeModifierKey(kModifierShift);
    EXPECT_FALSE(CCindelTool::IsShiftModifierActive());
    CCindelTool tool;
    SetKeyStateDown(VK_SHIFT, false);
    EXPECT_FALSE(tool.OnKey(VK_SHIFT, FALSE));
    EXPECT_FALSE(g_bShiftConsumed);
    EXPECT_FALSE(CCindelTool::IsAltDown());
    SetKeyStateDown(VK_MENU, true);
    EXPECT_TRUE(CCindelTool::IsAltDown());
}

class CScrollPane : public CMouseWnd {};

TEST_F(CindelToolTest, AutoScrollSwallowsDragMovesWhileItsTimerStepsThePane) {
    EnsureGuiApplication();
    CScrollPane pane;
    ASSERT_TRUE(
        pane.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    auto owned = std::make_unique<CLogTool>(&pane);
    CLogTool* tool = owned.get();
    pane.SetTool(std::move(owned));

    CPoint point(50, 50);
    UINT flags = MK_LBUTTON;
    tool->BeginDrag(kButtonLeft, 1);
    EXPECT_TRUE(tool->OnMouseMove(flags, point));
    EXPECT_EQ(tool->m_log, std::vector<std::string>{"move"}) << "no scroll wanted: a plain drag move";

    tool->m_target = CPoint(3, 0);
    tool->m_wanted = CPoint(1, 0);
    EXPECT_TRUE(tool->OnMouseMove(flags, point));
    EXPECT_TRUE(g_bAutoScrolling);
    EXPECT_TRUE(tool->OnMouseMove(flags, point));
    EXPECT_EQ(tool->m_log.size(), 1u) << "moves during auto-scroll are not drag moves";

    // The pane's timer steps until the wanted position is reached, then stops itself.
    for (int i = 0; i < 40 && g_bAutoScrolling; ++i)
        ProcessEvents(20);
    EXPECT_FALSE(g_bAutoScrolling);
    EXPECT_EQ(tool->m_scroll, CPoint(3, 0));
    EXPECT_EQ(tool->m_scrollCalls, 3);
    EXPECT_TRUE(tool->OnMouseMove(flags, point));
    EXPECT_EQ(tool->m_log.back(), "move");
    EXPECT_FALSE(tool->OnTimer(103));

    // A tool deleted while scrolling leaves no stuck flag behind.
    tool->m_wanted = CPoint(9, 9);
    ASSERT_TRUE(tool->CheckAutoScroll());
    pane.SetTool(nullptr);
    EXPECT_FALSE(g_bAutoScrolling);
    pane.DestroyWindow();
}

TEST_F(CindelToolTest, WithoutAWindowNoAutoScrollStarts) {
    CLogTool tool;
    tool.BeginDrag(kButtonLeft, 1);
    tool.m_wanted = CPoint(1, 0);
    EXPECT_FALSE(tool.CheckAutoScroll());
    EXPECT_FALSE(g_bAutoScrolling);
}

} // namespace
