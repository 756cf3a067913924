#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/HeaderWnd.h"

namespace {

class CResizeListener : public CHeaderWndEvent {
public:
    void OnHeaderColumnResized(CHeaderWnd* header, int column) override {
        m_resized.push_back(column);
        m_widths.push_back(header->GetColumn(column)->m_width);
    }
    std::vector<int> m_resized;
    std::vector<int> m_widths;
};

// A header 20 pixels high whose visible columns end at 50, 80 and 140; column 1 is hidden.
class HeaderWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "list", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0));
        ShowAndActivate(&m_parent);
        ASSERT_TRUE(m_header.Create(CRect(0, 0, 300, 20), &m_parent, &m_listener));
        m_header.AddColumn("Measure", 50, CHeaderWnd::kAlignLeft, TRUE);
        m_header.AddColumn("Hidden", 40, CHeaderWnd::kAlignLeft, FALSE);
        m_header.AddColumn("Ch", 30, CHeaderWnd::kAlignCenter, TRUE);
        m_header.AddColumn("Value", 60, CHeaderWnd::kAlignRight, TRUE);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    // The leftmost and rightmost columns of pixels in x0..x1 that are not the face colour, on the
    // title's rows.
    std::pair<int, int> InkColumns(int x0, int x1) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            for (int y = 2; y < 18; ++y) {
                if (GetSurfacePixel(&m_header, x, y) != face) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }

    CWnd m_parent;
    CHeaderWnd m_header;
    CResizeListener m_listener;
};

TEST_F(HeaderWndTest, VisibleColumnsFollowEachOtherAndHiddenOnesTakeNoRoom) {
    EXPECT_EQ(m_header.GetDlgCtrlID(), 0);
    EXPECT_TRUE(m_header.IsWindowVisible());
    EXPECT_EQ(m_header.GetColumnRect(0), CRect(0, 0, 50, 19));
    EXPECT_EQ(m_header.GetColumnRect(1), CRect(0, 0, 0, 0));
    EXPECT_EQ(m_header.GetColumnRect(2), CRect(50, 0, 80, 19));
    EXPECT_EQ(m_header.GetColumnRect(3), CRect(80, 0, 140, 19));
    EXPECT_EQ(m_header.GetColumnRect(4), CRect(0, 0, 0, 0));
    EXPECT_EQ(m_header.GetColumnRect(-1), CRect(0, 0, 0, 0));
    EXPECT_EQ(m_header.GetTotalWidth(), 140);

    struct SCase {
        CPoint point;
        int plain, clamped;
    };
    const SCase cases[] = {
        {{0, 0}, 0, 0},    {{49, 18}, 0, 0}, {{50, 5}, 2, 2},   {{139, 5}, 3, 3},   {{140, 5}, -1, 3},
        {{250, 5}, -1, 3}, {{-8, 5}, -1, 0}, {{60, 19}, -1, 2}, {{60, 150}, -1, 2}, {{60, -4}, -1, 2},
    };
    for (const SCase& entry : cases) {
        EXPECT_EQ(m_header.HitTestColumn(entry.point, FALSE), entry.plain)
            << entry.point.x << "," << entry.point.y;
        EXPECT_EQ(m_header.HitTestColumn(entry.point, TRUE), entry.clamped)
            << entry.point.x << "," << entry.point.y;
    }

    // With every column hidden nothing is hit, clamped or not.
    for (int column = 0; column < m_header.GetColumnCount(); ++column)
        m_header.SetColumnVisible(column, FALSE);
    EXPECT_EQ(m_header.GetTotalWidth(), 0);
    EXPECT_EQ(m_header.HitTestColumn(CPoint(0, 0), TRUE), -1);
    EXPECT_EQ(m_header.HitTestBorder(CPoint(0, 0)), -1);
}

TEST_F(HeaderWndTest, ABorderIsHitFromFourPixelsLeftToOnePixelRightOfIt) {
    struct SCase {
        int x;
        int column;
    };
    const SCase cases[] = {{45, -1}, {46, 0}, {50, 0},  {51, 0},  {52, -1}, {54, -1},
                           {76, 2},  {81, 2}, {82, -1}, {136, 3}, {141, 3}, {142, -1}};
    for (const SCase& entry : cases)
        EXPECT_EQ(m_header.HitTestBorder(CPoint(entry.x, 500)), entry.column) << entry.x;
}

TEST_F(HeaderWndTest, DraggingABorderResizesItsColumnToAtLeastFivePixels) {
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(20, 5));
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(79, 5));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));

    // Grabbed one pixel left of the border of column 2 (left edge 50).
    SimulateMouse(&m_header, WM_LBUTTONDOWN, CPoint(79, 5));
    EXPECT_EQ(CWnd::GetCapture(), &m_header);
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(99, 12));
    EXPECT_EQ(m_header.GetColumnRect(2), CRect(50, 0, 100, 19));
    EXPECT_EQ(m_header.GetColumnRect(3), CRect(100, 0, 160, 19));
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(99, 30)); // the same width: no notice
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(-100, 5));
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(40, 5));
    EXPECT_EQ(m_listener.m_resized, (std::vector<int>{2, 2}));
    EXPECT_EQ(m_listener.m_widths, (std::vector<int>{50, 5}));
    SimulateMouse(&m_header, WM_LBUTTONUP, CPoint(40, 5));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(90, 5));
    EXPECT_EQ(m_listener.m_resized.size(), 2u);

    // A press away from a border does nothing; a double click on one starts a drag as well.
    SimulateMouse(&m_header, WM_LBUTTONDOWN, CPoint(20, 5));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SimulateMouse(&m_header, WM_LBUTTONUP, CPoint(20, 5));
    SimulateMouse(&m_header, WM_LBUTTONDOWN, CPoint(51, 5));
    SimulateMouse(&m_header, WM_LBUTTONUP, CPoint(51, 5));
    SimulateMouse(&m_header, WM_LBUTTONDBLCLK, CPoint(51, 5));
    EXPECT_EQ(CWnd::GetCapture(), &m_header);
    SimulateMouse(&m_header, WM_MOUSEMOVE, CPoint(61, 5));
    EXPECT_EQ(m_header.GetColumn(0)->m_width, 60);
    SimulateMouse(&m_header, WM_LBUTTONUP, CPoint(61, 5));

    m_header.ResetColumnWidths();
    EXPECT_EQ(m_header.GetColumnRect(3), CRect(80, 0, 140, 19));
    m_header.RemoveAllColumns(TRUE);
    EXPECT_EQ(m_header.GetColumnCount(), 0);
    EXPECT_EQ(m_header.HitTestColumn(CPoint(10, 5), TRUE), -1);
}

TEST_F(HeaderWndTest, ColumnsAreDrawnFlatWithTheirTitlesAligned) {
    m_header.UpdateWindow();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(GetSurfacePixel(&m_header, 200, 19), shadow); // the last row
    EXPECT_EQ(GetSurfacePixel(&m_header, 200, 10), face);
    // The border of column 0: shadow at 48 and highlight at 49, rows 1 to 17.
    for (const int y : {1, 17}) {
        EXPECT_EQ(GetSurfacePixel(&m_header, 48, y), shadow) << y;
        EXPECT_EQ(GetSurfacePixel(&m_header, 49, y), highlight) << y;
    }
    EXPECT_EQ(GetSurfacePixel(&m_header, 48, 0), face);
    EXPECT_EQ(GetSurfacePixel(&m_header, 49, 18), face);
    EXPECT_EQ(GetSurfacePixel(&m_header, 138, 10), shadow);

    // Titles: left from l + 2, centred, right up to r - 4; nothing of the hidden one.
    const auto [left0, right0] = InkColumns(0, 47);
    EXPECT_GE(left0, 2);
    EXPECT_LE(left0, 4);
    EXPECT_LT(right0, 46);
    const auto [left2, right2] = InkColumns(50, 77);
    ASSERT_GE(left2, 0);
    EXPECT_LE(std::abs((left2 + right2) / 2 - 63), 2); // the middle of {52, 76}
    const auto [left3, right3] = InkColumns(80, 137);
    EXPECT_GT(left3, 100);
    EXPECT_LE(right3, 135);
    EXPECT_GE(right3, 132);
    SaveWindowSnapshot(&m_parent, "Header");
}

} // namespace
