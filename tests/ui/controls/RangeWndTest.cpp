#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/DC.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/RangeWnd.h"

namespace {

class CRangeListener : public CRangeWndEvent {
public:
    void OnRangeChanged(CRangeWnd* wnd) override { m_ranges.push_back(wnd->GetRange()); }
    std::vector<CRange> m_ranges;
};

// A scale 0..127 with labels on 0, 32, 64, 96 and 127, limits -9999 and 9999, as the selection
// dialogs use it.
const CRangeWnd::SMark kMarks[] = {{0, 1},  {16, 0}, {32, 1},  {48, 0}, {64, 1},
                                   {80, 0}, {96, 1}, {112, 0}, {127, 1}};

class RangeWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "range", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ShowAndActivate(&m_parent);
        // A client 200 pixels wide, so that the bar runs from 11 to 189.
        CRect rect(0, 0, 200, 60);
        ASSERT_TRUE(
            m_range.Create(&m_parent, rect, &m_listener, kMarks, 9, CRange(10, 20), -9999, 9999, 1200));
        CRect client;
        m_range.GetClientRect(&client);
        if (client.Width() != 200) {
            m_range.DestroyWindow();
            rect.right += 200 - client.Width();
            ASSERT_TRUE(
                m_range.Create(&m_parent, rect, &m_listener, kMarks, 9, CRange(10, 20), -9999, 9999, 1200));
            m_range.GetClientRect(&client);
        }
        ASSERT_EQ(client.Width(), 200);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    CPoint OnBar(int x) const { return CPoint(x, m_range.GetBarRect().CenterPoint().y); }
    CPoint OnHandle(int value) const {
        return CPoint(m_range.ValueToX(value), m_range.GetBarRect().bottom + 4);
    }
    CPoint OnLabel(int mark) const {
        return m_range.GetMarks()[static_cast<size_t>(mark)].labelRect.CenterPoint();
    }
    COLORREF SurfacePixel(CPoint point) {
        CBmpDC dc(m_range.GetSurface());
        return dc.GetPixel(point.x, point.y);
    }

    CWnd m_parent;
    CRangeWnd m_range;
    CRangeListener m_listener;
};

} // namespace

TEST_F(RangeWndTest, TheScaleMapsValuesOntoTheBarWithTruncation) {
    EXPECT_EQ(m_range.GetBarRect().left, 11);
    EXPECT_EQ(m_range.GetBarRect().right, 189);
    EXPECT_EQ(m_range.ValueToX(0), 11);
    EXPECT_EQ(m_range.ValueToX(127), 188);
    EXPECT_EQ(m_range.ValueToX(64), 100);
    EXPECT_EQ(m_range.XToValue(100), 63);
    // Labels sit above the bar, centred on their marks; unlabelled marks have no rectangle.
    EXPECT_TRUE(m_range.GetMarks()[1].labelRect.IsRectEmpty());
    EXPECT_EQ(m_range.GetMarks()[4].labelRect.CenterPoint().x, 100);
    EXPECT_LT(m_range.GetMarks()[4].labelRect.bottom, m_range.GetBarRect().top + 1);
    // The range given to Create is kept as it is.
    EXPECT_EQ(m_range.GetRange(), CRange(10, 20));
}

TEST_F(RangeWndTest, CreateRefusesAScaleWithoutTwoDifferentValues) {
    CRangeWnd other;
    const CRangeWnd::SMark same[] = {{5, 1}, {5, 0}};
    EXPECT_FALSE(other.Create(&m_parent, CRect(0, 0, 100, 40), nullptr, same, 2, CRange(0, 0), 0, 10, 1));
    EXPECT_FALSE(other.Create(&m_parent, CRect(0, 0, 100, 40), nullptr, kMarks, 0, CRange(0, 0), 0, 10, 1));
    EXPECT_EQ(other.GetSafeHwnd(), nullptr);
}

TEST_F(RangeWndTest, APressOnTheBarWithoutMovingSetsOneValueAndNotifiesOnce) {
    SimulateMouse(&m_range, WM_LBUTTONDOWN, OnBar(100), MK_LBUTTON);
    SimulateMouse(&m_range, WM_LBUTTONUP, OnBar(100));
    ASSERT_EQ(m_listener.m_ranges.size(), 1u);
    EXPECT_EQ(m_range.GetRange(), CRange(63, 63));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Dragging across the bar draws a new range from the press, normalised.
    SimulateMouse(&m_range, WM_LBUTTONDOWN, OnBar(150), MK_LBUTTON);
    SimulateMouse(&m_range, WM_MOUSEMOVE, OnBar(60), MK_LBUTTON);
    SimulateMouse(&m_range, WM_LBUTTONUP, OnBar(60));
    EXPECT_EQ(m_range.GetRange(), CRange(m_range.XToValue(60), m_range.XToValue(150)));
}

TEST_F(RangeWndTest, DraggingAHandlePastTheOtherEndSwapsTheEndsWithinTheLimits) {
    m_range.SetRange(CRange(32, 64), FALSE);
    SimulateMouse(&m_range, WM_LBUTTONDOWN, OnHandle(32), MK_LBUTTON);
    SimulateMouse(&m_range, WM_MOUSEMOVE, CPoint(m_range.ValueToX(96), OnHandle(32).y), MK_LBUTTON);
    EXPECT_EQ(m_range.GetRange().begin, 64);
    EXPECT_EQ(m_range.GetRange().end, m_range.XToValue(m_range.ValueToX(96)));
    SimulateMouse(&m_range, WM_LBUTTONUP, OnHandle(96));

    // The end handle dragged far past the scale: the value follows the mapping but stays in the
    // limits.
    CRangeWnd narrow;
    ASSERT_TRUE(
        narrow.Create(&m_parent, CRect(0, 70, 200, 130), nullptr, kMarks, 9, CRange(10, 100), 0, 120, 7));
    const CPoint handle(narrow.ValueToX(100), narrow.GetBarRect().bottom + 4);
    SimulateMouse(&narrow, WM_LBUTTONDOWN, handle, MK_LBUTTON);
    SimulateMouse(&narrow, WM_MOUSEMOVE, CPoint(handle.x + 500, handle.y), MK_LBUTTON);
    EXPECT_EQ(narrow.GetRange(), CRange(10, 120));
    SimulateMouse(&narrow, WM_MOUSEMOVE, CPoint(-500, handle.y), MK_LBUTTON);
    EXPECT_EQ(narrow.GetRange(), CRange(0, 10));
    SimulateMouse(&narrow, WM_LBUTTONUP, CPoint(-500, handle.y));
}

TEST_F(RangeWndTest, LabelClicksMoveTheEndsOntoTheirValues) {
    m_range.SetRange(CRange(40, 50), FALSE);
    // The label under the pointer is hot first.
    SimulateMouse(&m_range, WM_MOUSEMOVE, OnLabel(2));
    EXPECT_EQ(m_range.GetHotLabel(), 2);
    // A right click on a label below begin makes its value both ends.
    SimulateMouse(&m_range, WM_RBUTTONDOWN, OnLabel(2), MK_RBUTTON);
    SimulateMouse(&m_range, WM_RBUTTONUP, OnLabel(2));
    EXPECT_EQ(m_range.GetRange(), CRange(32, 32));
    // A left click on a label makes it begin, end at least as large.
    SimulateMouse(&m_range, WM_MOUSEMOVE, OnLabel(6));
    SimulateMouse(&m_range, WM_LBUTTONDOWN, OnLabel(6), MK_LBUTTON);
    SimulateMouse(&m_range, WM_LBUTTONUP, OnLabel(6));
    EXPECT_EQ(m_range.GetRange(), CRange(96, 96));
    EXPECT_EQ(m_listener.m_ranges.size(), 2u);
    // Leaving the window clears the hot label.
    SimulateMouseLeave(&m_range);
    EXPECT_EQ(m_range.GetHotLabel(), -1);
}

TEST_F(RangeWndTest, TheOtherButtonCancelsADragAndRestoresTheRangeOfThePress) {
    m_range.SetRange(CRange(20, 30), FALSE);
    SimulateMouse(&m_range, WM_LBUTTONDOWN, OnBar(150), MK_LBUTTON);
    SimulateMouse(&m_range, WM_MOUSEMOVE, OnBar(170), MK_LBUTTON);
    ASSERT_NE(m_range.GetRange(), CRange(20, 30));
    m_listener.m_ranges.clear();
    SimulateMouse(&m_range, WM_RBUTTONDOWN, OnBar(170), MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(m_range.GetRange(), CRange(20, 30));
    ASSERT_EQ(m_listener.m_ranges.size(), 1u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Further moves change nothing.
    SimulateMouse(&m_range, WM_MOUSEMOVE, OnBar(60), MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(m_range.GetRange(), CRange(20, 30));
}

TEST_F(RangeWndTest, SetRangeNormalisesClampsAndNotifiesOnlyChanges) {
    m_range.SetRange(CRange(10, 20), TRUE);
    EXPECT_TRUE(m_listener.m_ranges.empty());
    m_range.SetRange(CRange(50, 5), TRUE);
    EXPECT_EQ(m_range.GetRange(), CRange(5, 50));
    EXPECT_EQ(m_listener.m_ranges.size(), 1u);
    m_range.SetRange(CRange(1, 2), FALSE);
    EXPECT_EQ(m_listener.m_ranges.size(), 1u);

    // A range wholly beyond a limit collapses onto it instead of turning inside out.
    CRangeWnd limited;
    ASSERT_TRUE(
        limited.Create(&m_parent, CRect(0, 70, 200, 130), nullptr, kMarks, 9, CRange(0, 0), 0, 100, 7));
    limited.SetRange(CRange(150, 200), FALSE);
    EXPECT_EQ(limited.GetRange(), CRange(100, 100));
    limited.SetRange(CRange(-50, 50), FALSE);
    EXPECT_EQ(limited.GetRange(), CRange(0, 50));
}

TEST_F(RangeWndTest, TheHighlightFollowsTheModeAndIsGoneWhileDisabled) {
    m_range.SetRange(CRange(32, 96), FALSE);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const int y = m_range.GetBarRect().CenterPoint().y;
    const CPoint inside(m_range.ValueToX(64), y);
    const CPoint outside(m_range.ValueToX(10), y);
    EXPECT_EQ(SurfacePixel(inside), highlight);
    EXPECT_NE(SurfacePixel(outside), highlight);

    m_range.SetOutside(TRUE);
    EXPECT_NE(SurfacePixel(inside), highlight);
    EXPECT_EQ(SurfacePixel(outside), highlight);

    m_range.Enable(FALSE);
    EXPECT_NE(SurfacePixel(inside), highlight);
    EXPECT_NE(SurfacePixel(outside), highlight);
    EXPECT_EQ(SurfacePixel(CPoint(m_range.GetBarRect().left, y)), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(SurfacePixel(CPoint(m_range.GetBarRect().left + 2, 2 + m_range.GetBarRect().bottom)),
              GetSysColor(COLOR_BTNFACE));
}

TEST_F(RangeWndTest, WideEndLabelsStayInsideTheWindow) {
    // The gate and tick scales of the selection filter end on four-digit labels.
    const CRangeWnd::SMark marks[] = {{0, 1}, {960, 1}, {1920, 1}, {19200, 1}};
    for (int count : {3, 4}) {
        CRangeWnd range;
        ASSERT_TRUE(range.Create(&m_parent, CRect(0, 70, 200, 130), &m_listener, marks, count, CRange(0, 0),
                                 -9999, 99999, 1200));
        CRect client;
        range.GetClientRect(&client);
        for (const CRangeWnd::SScaleData& mark : range.GetMarks()) {
            EXPECT_GE(mark.labelRect.left, client.left) << mark.value;
            EXPECT_LE(mark.labelRect.right, client.right) << mark.value;
        }
        // A label still centres on its mark where there is room.
        EXPECT_NEAR(range.GetMarks()[1].labelRect.CenterPoint().x, range.GetMarks()[1].x, 1);
    }
}
