#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/gui/TestSupport.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSectionWnd.h"
#include "ui/controls/DibSection_8.h"

namespace {

// Rows whose pixel in column x is not index 0.
std::vector<int> MarkedRows(const CDibSection_8& dib, int x) {
    std::vector<int> rows;
    for (int y = 0; y < dib.GetHeight(); ++y)
        if (*dib.PixelAt(x, y) != 0)
            rows.push_back(y);
    return rows;
}

std::vector<BYTE> Pixels(const CDibSection& dib) {
    return std::vector<BYTE>(dib.GetPixels(), dib.GetPixels() + dib.GetImageSize());
}

// The palette convention of the inverting panes: entries 128 to 255 are the complements of 0 to
// 127.
void FillInvertingPalette(RGBQUAD* table) {
    for (int i = 0; i < 128; ++i) {
        table[i] = RGBQUAD{static_cast<BYTE>(i * 2), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
        table[i + 128] =
            RGBQUAD{static_cast<BYTE>(255 - table[i].rgbBlue), static_cast<BYTE>(255 - table[i].rgbGreen),
                    static_cast<BYTE>(255 - table[i].rgbRed), 0};
    }
}

TEST(DibSectionTest, RowsArePaddedToFourBytesAndStoredBottomUp) {
    struct SCase {
        int width, bpp, stride;
    } cases[] = {{1, 8, 4}, {5, 24, 8}, {7, 32, 7}, {3, 16, 4}};
    for (const SCase& c : cases) {
        CDibSection dib;
        ASSERT_TRUE(dib.Create(c.width, 3, c.bpp));
        EXPECT_EQ(dib.GetStride(), c.stride) << c.width << "x" << c.bpp;
        EXPECT_EQ(dib.GetImageSize(), c.stride * 3 * c.bpp / 8);
        EXPECT_EQ(dib.GetHeader()->bmiHeader.biWidth, c.stride);
        EXPECT_EQ(dib.PixelAt(0, 2), dib.GetPixels());
    }
}

TEST(DibSectionTest, UnsupportedDepthsLeaveTheSurfaceEmpty) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(4, 4, 8));
    for (int bpp : {4, 1, 0, 12}) {
        EXPECT_FALSE(dib.Create(4, 4, bpp));
        EXPECT_EQ(dib.GetPixels(), nullptr);
        EXPECT_EQ(dib.GetHeader(), nullptr);
        EXPECT_TRUE(dib.GetClipRect().IsRectEmpty());
        // Drawing into the empty surface is harmless.
        dib.FillRect(0, 0, 4, 4, 1);
    }
}

TEST(DibSectionTest, TheColourTableIsSetThroughTheBitmapAndReadBack) {
    CDibSection dib;
    ASSERT_TRUE(dib.Create(2, 2, 8));
    RGBQUAD table[256];
    FillInvertingPalette(table);
    dib.SetColorTable(table);
    RGBQUAD back[3];
    dib.GetColorTable(back, 127, 3);
    EXPECT_EQ(back[1].rgbGreen, table[128].rgbGreen);
    EXPECT_EQ(back[2].rgbRed, table[129].rgbRed);
}

TEST(DibSection_8Test, RectanglesAreClippedAtTheClipEdges) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(10, 10, 8));
    dib.SetClipRect(CRect(2, 2, 8, 8));
    dib.FillRect(-5, -5, 9, 9, 7);
    EXPECT_EQ(*dib.PixelAt(2, 2), 7);
    EXPECT_EQ(*dib.PixelAt(3, 3), 7);
    EXPECT_EQ(*dib.PixelAt(4, 4), 0);
    EXPECT_EQ(*dib.PixelAt(1, 1), 0);
    const std::vector<BYTE> before = Pixels(dib);
    dib.FillRect(20, 0, 5, 5, 9);
    dib.DrawHLine(0, 9, 10, 9);
    dib.DrawVLine(1, 0, 10, 9);
    dib.SetPixel(8, 8, 9);
    EXPECT_EQ(Pixels(dib), before);
    dib.SetClipRect(CRect(20, 20, 30, 30));
    EXPECT_TRUE(dib.GetClipRect().IsRectNull());
}

TEST(DibSection_8Test, DottedAndSparseLinesFollowTheAbsoluteRow) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(4, 16, 8));
    dib.DrawVLineDotted(0, 0, 8, 1);
    dib.DrawVLineSparse(1, 0, 8, 1);
    dib.DrawVLineDotted(2, 1, 10, 1);
    EXPECT_EQ(MarkedRows(dib, 0), (std::vector<int>{2, 3, 6, 7}));
    EXPECT_EQ(MarkedRows(dib, 1), (std::vector<int>{2, 6}));
    EXPECT_EQ(MarkedRows(dib, 2), (std::vector<int>{2, 3, 6, 7, 10}));
    dib.SetClipRect(CRect(0, 3, 4, 16));
    dib.DrawVLineDotted(3, 0, 16, 1);
    EXPECT_EQ(MarkedRows(dib, 3), (std::vector<int>{3, 6, 7, 10, 11, 14, 15}));
}

TEST(DibSection_8Test, FramesDrawTheirFourSides) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(6, 6, 8));
    dib.DrawFrame3D(1, 1, 4, 4, 1, 2);
    EXPECT_EQ(*dib.PixelAt(1, 1), 1);
    EXPECT_EQ(*dib.PixelAt(4, 1), 1);
    EXPECT_EQ(*dib.PixelAt(1, 3), 1);
    EXPECT_EQ(*dib.PixelAt(4, 3), 2);
    EXPECT_EQ(*dib.PixelAt(2, 4), 2);
    EXPECT_EQ(*dib.PixelAt(2, 2), 0);
}

TEST(DibSection_8Test, InvertingTwiceRestoresThePicture) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(20, 20, 8));
    for (int y = 0; y < 20; ++y)
        dib.DrawHLine(0, y, 20, static_cast<BYTE>(y * 9));
    const std::vector<BYTE> picture = Pixels(dib);
    dib.InvertRect(CRect(3, 4, 15, 9));
    EXPECT_EQ(*dib.PixelAt(3, 4), static_cast<BYTE>(4 * 9 + 128));
    dib.InvertRect(3, 4, 12, 5);
    EXPECT_EQ(Pixels(dib), picture);
    dib.InvertThickFrame(CRect(1, 1, 19, 19), 3);
    dib.InvertFrame(2, 2, 10, 7);
    dib.InvertThickFrame(1, 1, 18, 18, 3);
    dib.InvertFrame(CRect(2, 2, 12, 9));
    EXPECT_EQ(Pixels(dib), picture);
}

TEST(DibSection_8Test, ThinInvertedFramesChangeOnlyWhatTheyCoverOnce) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(8, 8, 8));
    const std::vector<BYTE> blank = Pixels(dib);
    dib.InvertFrame(1, 3, 5, 1);
    EXPECT_EQ(Pixels(dib), blank);
    dib.InvertFrame(2, 1, 1, 5);
    EXPECT_EQ(MarkedRows(dib, 2), (std::vector<int>{1, 5}));
}

TEST(DibSection_8Test, ColourReplacementChangesOnlyTheMatchingIndices) {
    CDibSection_8 dib;
    ASSERT_TRUE(dib.Create(4, 1, 8));
    for (int x = 0; x < 4; ++x)
        dib.SetPixel(x, 0, static_cast<BYTE>(250 + x));
    dib.ReplaceColorRange(0, 0, 4, 1, 251, 252, 7);
    dib.ReplaceColor(0, 0, 4, 1, 253, 8);
    EXPECT_EQ(*dib.PixelAt(0, 0), 250);
    EXPECT_EQ(*dib.PixelAt(1, 0), 7);
    EXPECT_EQ(*dib.PixelAt(2, 0), 7);
    EXPECT_EQ(*dib.PixelAt(3, 0), 8);
}

TEST(DibSection_8Test, CopiesClipSourceAndDestinationAndSkipTheKey) {
    CDibSection_8 source, target;
    ASSERT_TRUE(source.Create(4, 4, 8));
    ASSERT_TRUE(target.Create(6, 6, 8));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y, static_cast<BYTE>(10 * y + x + 1));
    // Starting left of and above the source moves the destination along.
    target.Copy(1, 1, 4, 4, &source, -1, -1);
    EXPECT_EQ(*target.PixelAt(1, 1), 0);
    EXPECT_EQ(*target.PixelAt(2, 2), 1);
    EXPECT_EQ(*target.PixelAt(4, 4), 23);
    // A destination clipped at the top moves the source along.
    CDibSection_8 clipped;
    ASSERT_TRUE(clipped.Create(6, 6, 8));
    clipped.SetClipRect(CRect(0, 2, 6, 6));
    clipped.Copy(0, 0, 4, 4, &source, 0, 0);
    EXPECT_EQ(*clipped.PixelAt(0, 1), 0);
    EXPECT_EQ(*clipped.PixelAt(0, 2), 21);

    CDibSection_8 keyed;
    ASSERT_TRUE(keyed.Create(4, 4, 8));
    keyed.FillRect(0, 0, 4, 4, 99);
    keyed.CopyTransparent(0, 0, 4, 4, &source, 0, 0, 12);
    EXPECT_EQ(*keyed.PixelAt(1, 1), 99);
    EXPECT_EQ(*keyed.PixelAt(2, 1), 13);
    CDibSection_8 absent, plain;
    ASSERT_TRUE(absent.Create(4, 4, 8));
    ASSERT_TRUE(plain.Create(4, 4, 8));
    absent.CopyTransparent(0, 0, 4, 4, &source, 0, 0, 200);
    plain.Copy(0, 0, 4, 4, &source, 0, 0);
    EXPECT_EQ(Pixels(absent), Pixels(plain));
    // A source of another depth is refused.
    CDibSection wide;
    ASSERT_TRUE(wide.Create(4, 4, 24));
    plain.CopyTransparent(0, 0, 4, 4, &wide, 0, 0, 0);
    EXPECT_EQ(Pixels(absent), Pixels(plain));
}

// The picture of a pane: a grid with dotted lines, a clipped block, a label and an inverting
// play cursor, drawn into an 8-bit surface and shown in a window.
class DibSectionWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "surface", WS_POPUP, CRect(0, 0, 260, 140), nullptr, 0));
        ShowAndActivate(&m_frame);
        ASSERT_TRUE(m_pane.Create(CRect(10, 10, 250, 130), &m_frame, 8));
        FillInvertingPalette(m_table);
        m_table[0] = RGBQUAD{255, 255, 255, 0};
        m_table[1] = RGBQUAD{0, 0, 0, 0};
        m_table[2] = RGBQUAD{200, 200, 200, 0};
        m_table[3] = RGBQUAD{40, 40, 220, 0};
        m_table[4] = RGBQUAD{60, 160, 60, 0};
        for (int i = 0; i < 5; ++i)
            m_table[i + 128] = RGBQUAD{static_cast<BYTE>(255 - m_table[i].rgbBlue),
                                       static_cast<BYTE>(255 - m_table[i].rgbGreen),
                                       static_cast<BYTE>(255 - m_table[i].rgbRed), 0};
        m_pane.GetDib()->SetColorTable(m_table);
        ASSERT_TRUE(m_surface.Create(240, 120, 8));
        m_surface.SetColorTable(m_table);
    }

    void DrawScene() {
        m_surface.FillRect(0, 0, 240, 120, 0);
        for (int x = 0; x < 240; x += 20)
            m_surface.DrawVLineDotted(x, 0, 120, 2);
        for (int y = 0; y < 120; y += 24)
            m_surface.DrawHLine(0, y, 240, 2);
        m_surface.SetClipRect(CRect(30, 20, 200, 100));
        m_surface.FillRect(10, 40, 120, 24, 3);
        m_surface.DrawFrame(150, 10, 80, 40, 1);
        m_surface.ResetClip();
        CBmpDC dc(m_surface.GetBitmap());
        CFont font;
        font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(60, 160, 60));
        dc.TextOut(40, 70, "ピアノロール C4");
        dc.SelectObject(old);
    }

    void Show() {
        CBmpDC target(m_pane.GetDib()->GetBitmap());
        CBmpDC source(m_surface.GetBitmap());
        target.BitBlt(0, 0, 240, 120, &source, 0, 0, SRCCOPY);
    }

    CWnd m_frame;
    CDibSectionWnd m_pane;
    CDibSection_8 m_surface;
    RGBQUAD m_table[256];
};

TEST_F(DibSectionWndTest, TheWindowShowsThePaletteColoursOfTheSurface) {
    DrawScene();
    Show();
    m_pane.Redraw();
    const auto color = [this](int index) {
        return RGB(m_table[index].rgbRed, m_table[index].rgbGreen, m_table[index].rgbBlue);
    };
    EXPECT_EQ(GetSurfacePixel(&m_pane, 1, 1), color(0));
    EXPECT_EQ(GetSurfacePixel(&m_pane, 20, 2), color(2));
    EXPECT_EQ(GetSurfacePixel(&m_pane, 20, 1), color(0));
    // The block was clipped at x = 30.
    EXPECT_EQ(GetSurfacePixel(&m_pane, 29, 50), color(0));
    EXPECT_EQ(GetSurfacePixel(&m_pane, 30, 50), color(3));
    EXPECT_EQ(GetSurfacePixel(&m_pane, 150, 20), color(1));
    SaveWindowSnapshot(&m_frame, "SurfaceScene");

    // The label uses exactly its one index.
    std::map<int, int> counts;
    for (int y = 64; y < 90; ++y)
        for (int x = 38; x < 140; ++x)
            ++counts[*m_surface.PixelAt(x, y)];
    EXPECT_GT(counts[4], 30);
    for (const auto& [index, count] : counts)
        EXPECT_TRUE(index == 0 || index == 2 || index == 3 || index == 4) << index;

    // The play cursor and a selection frame invert, and a second inversion removes them.
    const std::vector<BYTE> picture = Pixels(m_surface);
    m_surface.InvertVLine(100, 0, 120);
    m_surface.InvertFrame(CRect(20, 10, 140, 110));
    Show();
    m_pane.Redraw();
    EXPECT_EQ(GetSurfacePixel(&m_pane, 100, 1), color(128));
    SaveWindowSnapshot(&m_frame, "SurfaceSceneInverted");
    m_surface.InvertVLine(100, 0, 120);
    m_surface.InvertFrame(CRect(20, 10, 140, 110));
    EXPECT_EQ(Pixels(m_surface), picture);
    Show();
    m_pane.Redraw();
    EXPECT_EQ(GetSurfacePixel(&m_pane, 100, 1), color(0));
}

TEST_F(DibSectionWndTest, PaintingShowsTheSurfaceAndAnEmptySurfaceShowsNothing) {
    m_pane.GetDib()->Destroy();
    m_pane.Invalidate();
    DispatchPostedMessages();
    m_pane.Redraw();
    ASSERT_TRUE(m_pane.GetDib()->Create(240, 120, 8));
    m_pane.GetDib()->SetColorTable(m_table);
    std::fill(m_pane.GetDib()->GetPixels(), m_pane.GetDib()->GetPixels() + m_pane.GetDib()->GetImageSize(),
              3);
    m_pane.Invalidate();
    DispatchPostedMessages();
    EXPECT_EQ(GetSurfacePixel(&m_pane, 5, 5), RGB(220, 40, 40));
}

} // namespace
