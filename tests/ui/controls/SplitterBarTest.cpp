#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/SplitterBar.h"

namespace {

class CSplitterListener : public CSplitterBarEvent {
public:
    void OnSplitterMove(CSplitterBar*, int left, int top, int right, int bottom) override {
        m_moves.push_back(CRect(left, top, right, bottom));
    }
    void OnSplitterReset(CSplitterBar*) override { ++m_resets; }
    std::vector<CRect> m_moves;
    int m_resets = 0;
};

class SplitterBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "panes", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        ShowAndActivate(&m_frame);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    CWnd m_frame;
    CSplitterBar m_bar;
    CSplitterListener m_listener;
};

TEST_F(SplitterBarTest, DraggingReportsWhereTheBarWouldLieAlongItsAxisOnly) {
    ASSERT_TRUE(m_bar.Create(&m_frame, &m_listener, CRect(100, 0, 106, 300), CSplitterBar::kHorizontalMove));
    EXPECT_FALSE(m_bar.IsWindowVisible());
    m_bar.ShowWindow(SW_SHOW);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(3, 50));
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(3, 80));
    EXPECT_TRUE(m_listener.m_moves.empty());
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(23, 90));
    ASSERT_EQ(m_listener.m_moves.size(), 1u);
    EXPECT_EQ(m_listener.m_moves[0], CRect(120, 0, 126, 300));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(23, 90));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Without the button nothing is reported.
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(40, 90));
    EXPECT_EQ(m_listener.m_moves.size(), 1u);
}

TEST_F(SplitterBarTest, AVerticalBarMovesUpAndDown) {
    ASSERT_TRUE(m_bar.Create(&m_frame, &m_listener, CRect(0, 200, 400, 205), CSplitterBar::kVerticalMove));
    m_bar.ShowWindow(SW_SHOW);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(100, 2));
    SimulateMouse(&m_bar, WM_MOUSEMOVE, CPoint(150, -40));
    ASSERT_EQ(m_listener.m_moves.size(), 1u);
    EXPECT_EQ(m_listener.m_moves[0], CRect(0, 158, 400, 163));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(150, -40));
}

TEST_F(SplitterBarTest, ADoubleClickAsksForTheInitialPosition) {
    ASSERT_TRUE(m_bar.Create(&m_frame, &m_listener, CRect(100, 0, 106, 300), CSplitterBar::kHorizontalMove));
    m_bar.ShowWindow(SW_SHOW);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, CPoint(3, 50));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(3, 50));
    SimulateMouse(&m_bar, WM_LBUTTONDBLCLK, CPoint(3, 50));
    SimulateMouse(&m_bar, WM_LBUTTONUP, CPoint(3, 50));
    EXPECT_EQ(m_listener.m_resets, 1);
}

TEST_F(SplitterBarTest, TheCursorAndTheTipFollowTheDirections) {
    struct SCase {
        UINT flags;
        LPCTSTR cursor;
        const char* tip;
    } cases[] = {
        {CSplitterBar::kHorizontalMove, IDC_SIZEWE,
         "ドラッグで左右に動かせます。\nダブルクリックで初期値に戻せます。"},
        {CSplitterBar::kVerticalMove, IDC_SIZENS,
         "ドラッグで上下に動かせます。\nダブルクリックで初期値に戻せます。"},
        {CSplitterBar::kHorizontalMove | CSplitterBar::kVerticalMove, IDC_SIZEALL,
         "ドラッグで左右に動かせます。\nダブルクリックで初期値に戻せます。"},
    };
    for (const SCase& c : cases) {
        CSplitterBar bar;
        ASSERT_TRUE(bar.Create(&m_frame, &m_listener, CRect(10, 10, 60, 60), c.flags));
        bar.ShowWindow(SW_SHOW);
        SimulateMouse(&bar, WM_MOUSEMOVE, CPoint(5, 5));
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.flags;
        CString tip;
        bar.GetToolTip().GetText(tip, &bar);
        EXPECT_EQ(tip, CString(c.tip)) << c.flags;
    }
    CSplitterBar still;
    ASSERT_TRUE(still.Create(&m_frame, &m_listener, CRect(10, 10, 60, 60), 0));
    EXPECT_EQ(still.GetToolTip().GetToolCount(), 0);
}

TEST_F(SplitterBarTest, TheGripIsDrawnInTheMiddleOfTheBar) {
    ASSERT_TRUE(m_bar.Create(&m_frame, &m_listener, CRect(0, 100, 400, 106), CSplitterBar::kVerticalMove));
    m_bar.ShowWindow(SW_SHOW);
    DispatchPostedMessages();
    // d = 200: shadow, highlight at d - 21, d - 20, and at d + 20, d + 21.
    EXPECT_EQ(GetSurfacePixel(&m_bar, 179, 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 180, 3), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 220, 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 221, 3), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 10, 3), GetSysColor(COLOR_BTNFACE));
    // Dots from x = (400 - 26) / 2 + 1 = 188, 4 apart, on row (6 - 2) / 2 = 2.
    EXPECT_EQ(GetSurfacePixel(&m_bar, 187, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 188, 3), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 212, 3), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 216, 3), GetSysColor(COLOR_BTNFACE));
    SaveWindowSnapshot(&m_frame, "Splitter");
}

} // namespace
