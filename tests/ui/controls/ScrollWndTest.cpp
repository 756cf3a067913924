#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/TestSupport.h"
#include "ui/controls/ScrollWnd.h"

namespace {

class CScrollListener : public CScrollWndEvent {
public:
    void OnScroll(CScrollWnd* bar) override { m_positions.push_back(bar->GetPos()); }
    void OnScrollEnd(CScrollWnd*) override { ++m_ends; }
    std::vector<int> m_positions;
    int m_ends = 0;
};

class CCountingScrollWnd : public CScrollWnd {
public:
    int m_paints = 0;

protected:
    void OnPaint() override {
        ++m_paints;
        CScrollWnd::OnPaint();
    }
};

class ScrollWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "bars", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ShowAndActivate(&m_frame);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    // A horizontal bar with a track of track pixels (the arrows are 17 each).
    void CreateBar(int track, BOOL horizontal = TRUE) {
        const int length = track + 34;
        const CRect rect = horizontal ? CRect(0, 0, length, 17) : CRect(0, 0, 17, length);
        ASSERT_TRUE(m_bar.Create(rect, &m_frame, horizontal, &m_listener));
    }
    CPoint Along(int p) const { return m_bar.IsHorizontal() ? CPoint(p, 8) : CPoint(8, p); }

    CWnd m_frame;
    CCountingScrollWnd m_bar;
    CScrollListener m_listener;
};

TEST_F(ScrollWndTest, TheThumbLengthFollowsThePage) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 100, 0, 10, 1, 10, FALSE);
    EXPECT_EQ(m_bar.GetArrowSize(), 17);
    EXPECT_EQ(m_bar.GetThumbLength(), 18);
    m_bar.SetScrollInfo(0, 100, 0, 0, 1, 10, FALSE);
    EXPECT_EQ(m_bar.GetThumbLength(), 16);
    m_bar.SetScrollInfo(0, 100, 0, 1000, 1, 10, FALSE);
    EXPECT_EQ(m_bar.GetThumbLength(), 181);
    // The thumb walks the free part of the track.
    m_bar.SetScrollInfo(0, 100, 100, 10, 1, 10, FALSE);
    EXPECT_EQ(m_bar.GetThumbStart(), 17 + 200 - 18);
    EXPECT_EQ(m_bar.HitTest(CPoint(17 + 200 - 18, 5)), CScrollWnd::kThumb);
    EXPECT_EQ(m_bar.HitTest(CPoint(17, 5)), CScrollWnd::kTrackBefore);
    EXPECT_EQ(m_bar.HitTest(CPoint(5, 5)), CScrollWnd::kFirstArrow);
    EXPECT_EQ(m_bar.HitTest(CPoint(233, 5)), CScrollWnd::kSecondArrow);
}

TEST_F(ScrollWndTest, LongRangesKeepTheirThumbInsideTheTrack) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 2000000000, 1500000000, 100000000, 1, 10, FALSE);
    EXPECT_GE(m_bar.GetThumbStart(), 17);
    EXPECT_LE(m_bar.GetThumbStart() + m_bar.GetThumbLength(), 217);
    EXPECT_GT(m_bar.GetThumbStart(), 17 + 100);
}

TEST_F(ScrollWndTest, AShortTrackHasNoThumbAndEveryClickInItPagesForward) {
    CreateBar(15);
    m_bar.SetScrollInfo(0, 100, 50, 10, 1, 10, FALSE);
    EXPECT_EQ(m_bar.GetThumbLength(), 0);
    for (int p = 17; p < 32; ++p)
        EXPECT_EQ(m_bar.HitTest(Along(p)), CScrollWnd::kTrackAfter) << p;
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(20));
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(20));
    EXPECT_EQ(m_bar.GetPos(), 60);
}

TEST_F(ScrollWndTest, ATinyBarHasTwoHalfArrowsAndNoTrack) {
    ASSERT_TRUE(m_bar.Create(CRect(0, 0, 20, 17), &m_frame, TRUE, &m_listener));
    m_bar.SetScrollInfo(0, 10, 0, 1, 1, 1, FALSE);
    EXPECT_EQ(m_bar.GetArrowSize(), 10);
    EXPECT_EQ(m_bar.GetTrackLength(), 0);
    EXPECT_EQ(m_bar.HitTest(CPoint(9, 5)), CScrollWnd::kFirstArrow);
    EXPECT_EQ(m_bar.HitTest(CPoint(10, 5)), CScrollWnd::kSecondArrow);
}

TEST_F(ScrollWndTest, AnEmptyRangeIgnoresClicksAndClampsToTheMinimum) {
    CreateBar(200);
    m_bar.SetScrollInfo(5, 5, 9, 1, 1, 1, FALSE);
    EXPECT_EQ(m_bar.GetPos(), 5);
    EXPECT_EQ(m_bar.ClampPos(-100), 5);
    EXPECT_FALSE(m_bar.SetPos(100, TRUE));
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(230));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(230));
    EXPECT_TRUE(m_listener.m_positions.empty());
    EXPECT_EQ(m_listener.m_ends, 0);
}

TEST_F(ScrollWndTest, SetPosOfTheCurrentPositionNeitherRepaintsNorNotifies) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 100, 40, 10, 1, 10, FALSE);
    DispatchPostedMessages();
    const int paints = m_bar.m_paints;
    EXPECT_FALSE(m_bar.SetPos(40, TRUE));
    EXPECT_EQ(m_bar.m_paints, paints);
    EXPECT_TRUE(m_listener.m_positions.empty());
    // A real change repaints at once and tells the listener only when asked.
    EXPECT_TRUE(m_bar.SetPos(41, FALSE));
    EXPECT_EQ(m_bar.m_paints, paints + 1);
    EXPECT_TRUE(m_listener.m_positions.empty());
    EXPECT_TRUE(m_bar.SetPos(500, TRUE));
    EXPECT_EQ(m_listener.m_positions, (std::vector<int>{100}));
}

TEST_F(ScrollWndTest, ArrowsAndTrackClicksStepAndTheReleaseEndsOnce) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 100, 50, 10, 2, 15, FALSE);
    struct SCase {
        int at, expected;
    } cases[] = {{3, 48}, {230, 50}, {20, 35}, {216, 50}};
    for (const SCase& c : cases) {
        SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(c.at));
        EXPECT_EQ(m_bar.GetPos(), c.expected) << c.at;
        SimulateMouse(&m_bar, WM_LBUTTONUP, Along(c.at));
    }
    EXPECT_EQ(m_listener.m_positions, (std::vector<int>{48, 50, 35, 50}));
    EXPECT_EQ(m_listener.m_ends, 4);
    // A double click steps as a press does.
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(230));
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(230));
    SimulateMouse(&m_bar, WM_LBUTTONDBLCLK, Along(230));
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(230));
    EXPECT_EQ(m_bar.GetPos(), 54);
}

TEST_F(ScrollWndTest, HoldingRepeatsAfter400MsThenEvery50Ms) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 1000, 0, 10, 1, 10, FALSE);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(230));
    EXPECT_EQ(m_bar.GetPos(), 1);
    EXPECT_EQ(m_bar.GetTimerElapse(CScrollWnd::kRepeatTimer), 400u);
    m_bar.SendMessage(WM_TIMER, CScrollWnd::kRepeatTimer);
    EXPECT_EQ(m_bar.GetPos(), 2);
    EXPECT_EQ(m_bar.GetTimerElapse(CScrollWnd::kRepeatTimer), 50u);
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(230));
    // The repeat ends with the press.
    EXPECT_EQ(m_bar.GetTimerElapse(CScrollWnd::kRepeatTimer), 0u);
    m_bar.SendMessage(WM_TIMER, CScrollWnd::kRepeatTimer);
    EXPECT_EQ(m_bar.GetPos(), 2);
}

TEST_F(ScrollWndTest, HoldingAnArrowKeepsSteppingInRealTime) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 1000, 0, 10, 1, 10, FALSE);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(230));
    ProcessEvents(300);
    EXPECT_EQ(m_bar.GetPos(), 1);
    ProcessEvents(400);
    // 400 ms, then every 50 ms: about five more steps by 700 ms.
    EXPECT_GE(m_bar.GetPos(), 4);
    EXPECT_LE(m_bar.GetPos(), 8);
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(230));
    const int held = m_bar.GetPos();
    ProcessEvents(120);
    EXPECT_EQ(m_bar.GetPos(), held);
}

TEST_F(ScrollWndTest, PagingDoesNotStopWhenTheThumbPassesThePointer) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 100, 0, 10, 1, 30, FALSE);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(60));
    for (int i = 0; i < 5; ++i)
        m_bar.SendMessage(WM_TIMER, CScrollWnd::kRepeatTimer);
    EXPECT_EQ(m_bar.GetPos(), 100);
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(60));
}

TEST_F(ScrollWndTest, DraggingTheThumbFollowsThePointerAndStopsAtTheEnds) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 184, 0, 0, 1, 10, FALSE);
    ASSERT_EQ(m_bar.GetThumbLength(), 16);
    // Grabbed 5 pixels into the thumb; the free track is 184 pixels for 184 positions.
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(17 + 5));
    EXPECT_EQ(m_bar.GetPos(), 0);
    SimulateMouse(&m_bar, WM_MOUSEMOVE, Along(17 + 5 + 40));
    EXPECT_EQ(m_bar.GetPos(), 40);
    SimulateMouse(&m_bar, WM_MOUSEMOVE, Along(1000));
    EXPECT_EQ(m_bar.GetPos(), 184);
    SimulateMouse(&m_bar, WM_MOUSEMOVE, Along(-300));
    EXPECT_EQ(m_bar.GetPos(), 0);
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(-300));
    EXPECT_EQ(m_listener.m_positions, (std::vector<int>{40, 184, 0}));
    EXPECT_EQ(m_listener.m_ends, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ScrollWndTest, VerticalBarsWorkAlongTheirHeight) {
    CreateBar(200, FALSE);
    m_bar.SetScrollInfo(0, 100, 50, 10, 3, 10, FALSE);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(2));
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(2));
    EXPECT_EQ(m_bar.GetPos(), 47);
}

TEST_F(ScrollWndTest, APressThatLosesTheMouseEndsAndStopsRepeating) {
    CreateBar(200);
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 100, 50, 150), &m_frame, 5));
    m_bar.SetScrollInfo(0, 100, 50, 10, 1, 10, FALSE);
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(230));
    other.SetCapture();
    EXPECT_EQ(m_bar.GetPressedPart(), CScrollWnd::kNone);
    EXPECT_EQ(m_listener.m_ends, 1);
    m_bar.SendMessage(WM_TIMER, CScrollWnd::kRepeatTimer);
    EXPECT_EQ(m_bar.GetPos(), 51);
    ReleaseCapture();
}

TEST_F(ScrollWndTest, TheBarIsDrawnInTheClassicColours) {
    CreateBar(200);
    m_bar.SetScrollInfo(0, 100, 50, 10, 1, 10, FALSE);
    DispatchPostedMessages();
    // Arrow box: highlight top-left, shadow bottom-right, face inside, a black triangle.
    EXPECT_EQ(GetSurfacePixel(&m_bar, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 16, 16), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 2, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 7, 8), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 8, 8), GetSysColor(COLOR_WINDOWTEXT));
    // The track is a check pattern of highlight and face.
    EXPECT_EQ(GetSurfacePixel(&m_bar, 20, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 21, 2), GetSysColor(COLOR_BTNFACE));
    const int thumb = m_bar.GetThumbStart();
    EXPECT_EQ(GetSurfacePixel(&m_bar, thumb + 5, 5), GetSysColor(COLOR_BTNFACE));
    // A pressed track part turns dark.
    SimulateMouse(&m_bar, WM_LBUTTONDOWN, Along(20));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 20, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 21, 2), GetSysColor(COLOR_BTNSHADOW));
    SaveWindowSnapshot(&m_bar, "ScrollBarPressed");
    SimulateMouse(&m_bar, WM_LBUTTONUP, Along(20));
    // Without a range the arrows are engraved: highlight one pixel below and right of the shadow.
    m_bar.SetScrollInfo(0, 0, 0, 10, 1, 10, FALSE);
    DispatchPostedMessages();
    EXPECT_EQ(GetSurfacePixel(&m_bar, 7, 8), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetSurfacePixel(&m_bar, 10, 11), GetSysColor(COLOR_BTNHIGHLIGHT));
    SaveWindowSnapshot(&m_bar, "ScrollBarDisabled");
}

} // namespace
