#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panes/framework/MouseWnd.h"
#include "platform/gui/TestSupport.h"

namespace {

// A tool that writes down what it is told and answers with m_answer.
class CRecordingTool : public CMouseTool {
public:
    CRecordingTool(CWnd* window, std::vector<std::string>* log, int* deleted = nullptr)
        : m_window(window), m_log(log), m_deleted(deleted) {}
    ~CRecordingTool() override {
        if (m_deleted)
            ++*m_deleted;
    }

    BOOL OnSetCursor() override { return Note("cursor"); }
    BOOL OnLButtonDown(UINT&, CPoint& point) override { return Note("ldown", point); }
    BOOL OnLButtonUp(UINT&, CPoint& point) override { return Note("lup", point); }
    BOOL OnLButtonDblClk(UINT&, CPoint& point) override { return Note("ldbl", point); }
    BOOL OnMButtonDown(UINT&, CPoint& point) override { return Note("mdown", point); }
    BOOL OnMButtonUp(UINT&, CPoint& point) override { return Note("mup", point); }
    BOOL OnRButtonDown(UINT&, CPoint& point) override { return Note("rdown", point); }
    BOOL OnRButtonUp(UINT&, CPoint& point) override { return Note("rup", point); }
    BOOL OnMouseMove(UINT&, CPoint& point) override { return Note("move", point); }
    BOOL OnMouseLeave() override { return Note("leave"); }
    BOOL OnTimer(UINT id) override { return Note("timer " + std::to_string(id)); }
    CWnd* GetWnd() override { return m_window; }

    BOOL m_answer = FALSE;

private:
    BOOL Note(const std::string& what, CPoint point = CPoint(-1, -1)) {
        m_log->push_back(point.x < 0 ? what
                                     : what + " " + std::to_string(point.x) + "," + std::to_string(point.y));
        return m_answer;
    }

    CWnd* m_window;
    std::vector<std::string>* m_log;
    int* m_deleted;
};

// A pane with chosen answers, which writes down the messages that reach the default procedure.
class CTestPane : public CMouseWnd {
public:
    BOOL m_focusOnClick = FALSE;
    BOOL m_wantsLeave = FALSE;
    std::vector<UINT> m_defaults;

    BOOL IsFocusOnClick() const override { return m_focusOnClick; }
    BOOL WantsMouseLeave() const override { return m_wantsLeave; }
    BOOL IsLeaveRequestArmed() const { return m_bLeaveTracking; }
    CRecordingTool* Record(std::vector<std::string>* log, int* deleted = nullptr) {
        auto tool = std::make_unique<CRecordingTool>(this, log, deleted);
        CRecordingTool* raw = tool.get();
        SetTool(std::move(tool));
        return raw;
    }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_defaults.push_back(message);
        return CMouseWnd::DefWindowProc(message, wParam, lParam);
    }
};

class MouseWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_top.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "top", WS_POPUP, CRect(0, 0, 400, 200),
                                   nullptr, 0));
        ShowAndActivate(&m_top);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    void CreatePane(CTestPane& pane, const CRect& rect) {
        ASSERT_TRUE(pane.Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, rect, &m_top, 0));
    }
    static bool Contains(const std::vector<UINT>& messages, UINT message) {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    CWnd m_top;
    std::vector<std::string> m_log;
};

TEST(MouseToolTest, IsDraggingAsksForTheLeftAndRightButtonsAloneAndForAnyDragOtherwise) {
    struct SCase {
        BYTE button;
        bool any, left, middle, right;
    } cases[] = {
        {kButtonNone, false, false, false, false},
        {kButtonLeft, true, true, true, false},
        {kButtonMiddle, true, false, true, false},
        {kButtonRight, true, false, true, true},
    };
    for (const SCase& c : cases) {
        CMouseTool tool; // no window: the drag state alone
        if (c.button != kButtonNone)
            tool.BeginDrag(c.button, 7);
        EXPECT_EQ(tool.IsDragging(kButtonAny), c.any) << int(c.button);
        EXPECT_EQ(tool.IsDragging(kButtonLeft), c.left) << int(c.button);
        EXPECT_EQ(tool.IsDragging(kButtonMiddle), c.middle) << int(c.button);
        EXPECT_EQ(tool.IsDragging(kButtonRight), c.right) << int(c.button);
        tool.EndDrag();
        EXPECT_FALSE(tool.IsDragging(kButtonAny));
        EXPECT_EQ(tool.GetDragOperation(), c.button != kButtonNone ? 7 : 0);
    }
    CMouseTool fresh;
    EXPECT_EQ(fresh.GetToolId(), 0u);
    EXPECT_EQ(fresh.GetDragButton(), kButtonNone);
}

TEST_F(MouseWndTest, ADragHoldsTheCaptureAndItsEndLeavesAnotherWindowsCaptureAlone) {
    CTestPane pane, other;
    CreatePane(pane, CRect(0, 0, 100, 100));
    CreatePane(other, CRect(150, 0, 250, 100));
    CRecordingTool* tool = pane.Record(&m_log);
    tool->BeginDrag(kButtonLeft, 2);
    EXPECT_EQ(CWnd::GetCapture(), &pane);
    tool->EndDrag();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    tool->BeginDrag(kButtonRight, 1);
    other.SetCapture();
    tool->EndDrag();
    EXPECT_EQ(CWnd::GetCapture(), &other);
    EXPECT_FALSE(tool->IsDragging(kButtonAny));
    EXPECT_EQ(tool->GetDragOperation(), 1);
}

TEST_F(MouseWndTest, ButtonsAndMovesGoToTheToolAndTakeTheFocusOnlyWhenThePaneAsks) {
    CTestPane pane, other;
    CreatePane(pane, CRect(0, 0, 100, 100));
    CreatePane(other, CRect(150, 0, 250, 100));
    pane.Record(&m_log);
    other.SetFocus();
    ProcessEvents(0);

    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(10, 20));
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(10, 20));
    SimulateMouse(&pane, WM_MOUSEMOVE, CPoint(12, 22));
    SimulateMouse(&pane, WM_RBUTTONDOWN, CPoint(30, 40));
    SimulateMouse(&pane, WM_RBUTTONUP, CPoint(30, 40));
    ProcessEvents(0);
    EXPECT_EQ(CWnd::GetFocus(), &other);
    // Without the set-cursor questions that come before each of them.
    std::vector<std::string> seen;
    for (const std::string& entry : m_log)
        if (entry != "cursor")
            seen.push_back(entry);
    EXPECT_EQ(seen, (std::vector<std::string>{"ldown 10,20", "lup 10,20", "move 12,22", "rdown 30,40",
                                              "rup 30,40"}));
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "cursor"), m_log.end());

    pane.m_focusOnClick = TRUE;
    SimulateMouse(&pane, WM_RBUTTONDOWN, CPoint(30, 40));
    SimulateMouse(&pane, WM_RBUTTONUP, CPoint(30, 40));
    ProcessEvents(0);
    EXPECT_EQ(CWnd::GetFocus(), &pane);
    other.SetFocus();
    ProcessEvents(0);
    SimulateMouse(&pane, WM_MBUTTONDOWN, CPoint(30, 40));
    SimulateMouse(&pane, WM_MBUTTONUP, CPoint(30, 40));
    ProcessEvents(0);
    EXPECT_EQ(CWnd::GetFocus(), &pane);
}

TEST_F(MouseWndTest, OnlyMiddleButtonMessagesTheToolLeavesReachTheDefaultProcedure) {
    CTestPane pane;
    CreatePane(pane, CRect(0, 0, 100, 100));
    CRecordingTool* tool = pane.Record(&m_log);
    for (BOOL answer : {FALSE, TRUE}) {
        tool->m_answer = answer;
        pane.m_defaults.clear();
        SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(10, 10));
        SimulateMouse(&pane, WM_LBUTTONUP, CPoint(10, 10));
        SimulateMouse(&pane, WM_RBUTTONDOWN, CPoint(10, 10));
        SimulateMouse(&pane, WM_RBUTTONUP, CPoint(10, 10));
        SimulateMouse(&pane, WM_MBUTTONDOWN, CPoint(10, 10));
        SimulateMouse(&pane, WM_MBUTTONUP, CPoint(10, 10));
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU})
            EXPECT_FALSE(Contains(pane.m_defaults, message)) << message << " answer " << answer;
        EXPECT_EQ(Contains(pane.m_defaults, WM_MBUTTONDOWN), !answer);
        EXPECT_EQ(Contains(pane.m_defaults, WM_MBUTTONUP), !answer);
        // A cursor the tool set ends the set-cursor message; otherwise the class cursor is used.
        EXPECT_EQ(Contains(pane.m_defaults, WM_SETCURSOR), !answer);
    }
}

TEST_F(MouseWndTest, APaneThatWantsLeaveMessagesGetsOnePerEntryAndOthersNone) {
    CTestPane quiet, tracked, other;
    CreatePane(quiet, CRect(0, 0, 100, 100));
    CreatePane(tracked, CRect(100, 0, 200, 100));
    CreatePane(other, CRect(250, 0, 350, 100));
    tracked.m_wantsLeave = TRUE;
    std::vector<std::string> quietLog;
    quiet.Record(&quietLog);
    tracked.Record(&m_log);

    for (int entry = 0; entry < 2; ++entry) {
        SimulateMouse(&quiet, WM_MOUSEMOVE, CPoint(5, 5 + entry));
        SimulateMouse(&quiet, WM_MOUSEMOVE, CPoint(6, 5 + entry));
        EXPECT_FALSE(quiet.IsLeaveTracked());
        EXPECT_FALSE(quiet.IsLeaveRequestArmed());
        SimulateMouse(&tracked, WM_MOUSEMOVE, CPoint(5, 5 + entry));
        EXPECT_TRUE(tracked.IsLeaveRequestArmed());
        SimulateMouse(&tracked, WM_MOUSEMOVE, CPoint(6, 5 + entry));
        SimulateMouse(&tracked, WM_MOUSEMOVE, CPoint(7, 5 + entry));
        SimulateMouse(&other, WM_MOUSEMOVE, CPoint(5, 5 + entry));
        DispatchPostedMessages();
        EXPECT_FALSE(tracked.IsLeaveRequestArmed());
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "leave"), entry + 1);
    }
    EXPECT_EQ(std::count(quietLog.begin(), quietLog.end(), "leave"), 0);
}

TEST_F(MouseWndTest, TimersOfThePaneGoToTheTool) {
    CTestPane pane;
    CreatePane(pane, CRect(0, 0, 100, 100));
    pane.Record(&m_log);
    pane.SendMessage(WM_TIMER, 102);
    pane.SendMessage(WM_TIMER, 7);
    EXPECT_EQ(m_log, (std::vector<std::string>{"timer 102", "timer 7"}));
    EXPECT_FALSE(Contains(pane.m_defaults, WM_TIMER));
}

TEST_F(MouseWndTest, TheLastFocusedPaneIsForgottenWhenItIsDestroyed) {
    auto pane = std::make_unique<CTestPane>();
    CTestPane other;
    CreatePane(*pane, CRect(0, 0, 100, 100));
    CreatePane(other, CRect(150, 0, 250, 100));
    other.SetFocus();
    ProcessEvents(0);
    EXPECT_EQ(CMouseWnd::GetLastFocused(), &other);
    pane->SetFocus();
    ProcessEvents(0);
    EXPECT_EQ(CMouseWnd::GetLastFocused(), pane.get());
    // A plain window taking the focus does not change the record.
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(300, 0, 350, 50), &m_top, 0));
    plain.SetFocus();
    ProcessEvents(0);
    EXPECT_EQ(CMouseWnd::GetLastFocused(), pane.get());
    pane.reset();
    EXPECT_EQ(CMouseWnd::GetLastFocused(), nullptr);
}

TEST_F(MouseWndTest, ReplacedToolsAreDeletedAlsoWhenAToolReplacesItselfWhileItRuns) {
    int deleted = 0;
    {
        CTestPane pane;
        CreatePane(pane, CRect(0, 0, 100, 100));
        EXPECT_FALSE(pane.GetTool()->GetWnd());
        pane.Record(&m_log, &deleted);
        pane.Record(&m_log, &deleted);
        EXPECT_EQ(deleted, 1);
        pane.SetTool(nullptr);
        EXPECT_EQ(deleted, 2);
        ASSERT_TRUE(pane.GetTool());

        // A tool whose press installs another tool.
        class CSwitchingTool : public CMouseTool {
        public:
            CSwitchingTool(CTestPane* pane, std::vector<std::string>* log, int* deleted)
                : m_pane(pane), m_log(log), m_deleted(deleted) {}
            BOOL OnLButtonDown(UINT&, CPoint&) override {
                m_pane->Record(m_log, m_deleted);
                m_log->push_back(m_name); // still alive here
                return TRUE;
            }
            CWnd* GetWnd() override { return m_pane; }

        private:
            CTestPane* m_pane;
            std::vector<std::string>* m_log;
            int* m_deleted;
            std::string m_name = "switched";
        };
        pane.SetTool(std::make_unique<CSwitchingTool>(&pane, &m_log, &deleted));
        m_log.clear();
        pane.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
        pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(m_log, (std::vector<std::string>{"switched", "lup 5,5"}));
        EXPECT_EQ(deleted, 2);
    }
    EXPECT_EQ(deleted, 3);
}

} // namespace
