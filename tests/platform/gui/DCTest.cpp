#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "platform/core/Thread.h"
#include "platform/gui/DC.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"

namespace {

// An 8-bit bottom-up DIB selected into a memory device context, with a small palette:
// 0 black, 1 white, 2 red, 3 green, 4 blue, the rest grey.
class CIndexedSurface {
public:
    CIndexedSurface(int width, int height, int bitsPerPixel = 8) : m_width(width), m_height(height) {
        m_info.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(m_info.data());
        info->bmiHeader = BITMAPINFOHEADER();
        info->bmiHeader.biWidth = width;
        info->bmiHeader.biHeight = height;
        info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
        auto* colors = reinterpret_cast<RGBQUAD*>(m_info.data() + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < 256; ++i)
            colors[i] = RGBQUAD{0x40, 0x40, 0x40, 0};
        colors[0] = RGBQUAD{0, 0, 0, 0};
        colors[1] = RGBQUAD{255, 255, 255, 0};
        colors[2] = RGBQUAD{0, 0, 255, 0};
        colors[3] = RGBQUAD{0, 255, 0, 0};
        colors[4] = RGBQUAD{255, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap.Attach(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<BYTE*>(bits);
        m_stride = ((width * bitsPerPixel + 31) / 32) * 4;
        m_dc.CreateCompatibleDC(nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
    }
    ~CIndexedSurface() { m_dc.SelectObject(m_old); }

    BYTE At(int x, int y) const { return m_bits[(m_height - 1 - y) * m_stride + x]; }
    // Every index that occurs and how often.
    std::map<int, int> Histogram() const {
        std::map<int, int> counts;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                ++counts[At(x, y)];
        return counts;
    }
    std::vector<int> Column(int x) const {
        std::vector<int> rows;
        for (int y = 0; y < m_height; ++y)
            if (At(x, y) != 0)
                rows.push_back(y);
        return rows;
    }
    std::vector<int> Row(int y) const {
        std::vector<int> columns;
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) != 0)
                columns.push_back(x);
        return columns;
    }

    int m_width, m_height, m_stride = 0;
    std::vector<BYTE> m_info;
    CBitmap m_bitmap;
    BYTE* m_bits = nullptr;
    CDC m_dc;
    CBitmap* m_old = nullptr;
};

TEST(DCTest, DibSectionsHaveTheStoredLayoutAndRefuseOtherDepths) {
    struct SCase {
        int width, bits, stride;
    } cases[] = {{1, 8, 4}, {5, 24, 16}, {5, 32, 20}, {3, 16, 8}};
    for (const SCase& c : cases) {
        // A header with room for a whole colour table.
        std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader = BITMAPINFOHEADER();
        info->bmiHeader.biWidth = c.width;
        info->bmiHeader.biHeight = 2;
        info->bmiHeader.biBitCount = static_cast<WORD>(c.bits);
        void* bits = nullptr;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Attach(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0)));
        BITMAP described;
        bitmap.GetBitmap(&described);
        EXPECT_EQ(described.bmWidthBytes, c.stride) << c.width << "x" << c.bits;
        EXPECT_EQ(described.bmBits, bits);
    }
    for (int bits : {1, 4, 0, 12}) {
        BITMAPINFO info;
        info.bmiHeader.biWidth = 4;
        info.bmiHeader.biHeight = 4;
        info.bmiHeader.biBitCount = static_cast<WORD>(bits);
        void* pixels = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0), nullptr);
        EXPECT_EQ(pixels, nullptr);
    }
}

TEST(DCTest, ColoursBecomeTheNearestPaletteIndexOrTheNamedOne) {
    CIndexedSurface surface(8, 4);
    surface.m_dc.FillSolidRect(0, 0, 2, 4, RGB(250, 10, 10));
    surface.m_dc.FillSolidRect(2, 0, 2, 4, PALETTEINDEX(200));
    CBrush blue(RGB(0, 0, 255));
    const CRect rect(4, 0, 8, 4);
    surface.m_dc.FillRect(&rect, &blue);
    EXPECT_EQ(surface.At(0, 0), 2);
    EXPECT_EQ(surface.At(3, 3), 200);
    EXPECT_EQ(surface.At(7, 3), 4);
    // The first row in memory is the bottom one.
    surface.m_dc.SetPixel(0, 3, RGB(255, 255, 255));
    EXPECT_EQ(surface.m_bits[0], 1);
}

TEST(DCTest, LinesLeaveOutTheirLastPointAndStyledPensKeepTheirPattern) {
    CIndexedSurface surface(40, 12);
    CPen solid(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = surface.m_dc.SelectObject(&solid);
    surface.m_dc.MoveTo(2, 1);
    surface.m_dc.LineTo(6, 1);
    EXPECT_EQ(surface.Row(1), (std::vector<int>{2, 3, 4, 5}));
    CPen dotted(PS_DOT, 1, RGB(255, 255, 255));
    surface.m_dc.SelectObject(&dotted);
    surface.m_dc.SetBkMode(TRANSPARENT);
    surface.m_dc.MoveTo(0, 5);
    surface.m_dc.LineTo(12, 5);
    EXPECT_EQ(surface.Row(5), (std::vector<int>{0, 1, 2, 6, 7, 8}));
    surface.m_dc.SelectObject(old);
}

TEST(DCTest, LinesFarBeyondTheSurfaceCostOnlyTheirVisiblePartAndKeepTheDashPhase) {
    CIndexedSurface surface(64, 16);
    CPen solid(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = surface.m_dc.SelectObject(&solid);
    // What the far lines draw; what they cost depends on the machine and its load.
    surface.m_dc.MoveTo(INT_MIN, 3);
    surface.m_dc.LineTo(INT_MAX, 3);
    surface.m_dc.MoveTo(INT_MIN + 1, INT_MIN + 1);
    surface.m_dc.LineTo(INT_MAX, INT_MAX);
    surface.m_dc.MoveTo(INT_MAX, INT_MIN);
    surface.m_dc.LineTo(INT_MIN, INT_MAX);
    surface.m_dc.SetViewportOrg(50, 50);
    surface.m_dc.MoveTo(INT_MAX - 10, 5);
    surface.m_dc.LineTo(INT_MIN, 5);
    surface.m_dc.SetViewportOrg(0, 0);
    std::vector<int> all(64);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(surface.Row(3), all);
    // The diagonal through the origin's neighbourhood: one pixel per row, on it within a pixel.
    for (int y = 0; y < 16; ++y) {
        bool near = false;
        for (int x = std::max(0, y - 1); x <= std::min(63, y + 1); ++x)
            near = near || surface.At(x, y) != 0;
        EXPECT_TRUE(near) << y;
    }
    // A dashed line from far away shows the dashes it would have had from its start: 18 on, 6 off.
    CIndexedSurface dashed(64, 4);
    CPen dash(PS_DASH, 1, RGB(255, 255, 255));
    CPen* oldDash = dashed.m_dc.SelectObject(&dash);
    dashed.m_dc.SetBkMode(TRANSPARENT);
    const int start = -1000003;
    dashed.m_dc.MoveTo(start, 1);
    dashed.m_dc.LineTo(64, 1);
    std::vector<int> expected;
    for (int x = 0; x < 64; ++x)
        if ((x - start) % 24 < 18)
            expected.push_back(x);
    EXPECT_EQ(dashed.Row(1), expected);
    dashed.m_dc.SelectObject(oldDash);
    surface.m_dc.SelectObject(old);
}

TEST(DCTest, RectanglesDrawTheirOutlineInsideAndShrinkWithoutAPen) {
    CIndexedSurface surface(10, 10);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush brush(RGB(255, 0, 0));
    CPen* oldPen = surface.m_dc.SelectObject(&pen);
    CBrush* oldBrush = surface.m_dc.SelectObject(&brush);
    surface.m_dc.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(surface.At(1, 1), 1);
    EXPECT_EQ(surface.At(4, 4), 1);
    EXPECT_EQ(surface.At(2, 2), 2);
    EXPECT_EQ(surface.At(5, 5), 0);
    surface.m_dc.SelectStockObject(NULL_PEN);
    surface.m_dc.Rectangle(6, 6, 9, 9);
    EXPECT_EQ(surface.At(6, 6), 2);
    EXPECT_EQ(surface.At(7, 7), 2);
    EXPECT_EQ(surface.At(8, 8), 0);
    surface.m_dc.SelectObject(oldPen);
    surface.m_dc.SelectObject(oldBrush);
}

TEST(DCTest, ClipRectanglesAndOriginsLimitAndMoveDrawing) {
    CIndexedSurface surface(10, 10);
    surface.m_dc.IntersectClipRect(2, 2, 6, 6);
    surface.m_dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
    EXPECT_EQ(surface.Histogram()[1], 16);
    EXPECT_EQ(surface.At(2, 2), 1);
    EXPECT_EQ(surface.At(6, 6), 0);
    surface.m_dc.SelectClipRgn(nullptr);
    surface.m_dc.SetViewportOrg(3, 4);
    surface.m_dc.SetPixel(0, 0, RGB(255, 0, 0));
    EXPECT_EQ(surface.At(3, 4), 2);
    CRect box;
    EXPECT_EQ(surface.m_dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(-3, -4, 7, 6));
}

TEST(DCTest, SaveAndRestoreBringBackObjectsColoursAndClip) {
    CIndexedSurface surface(4, 4);
    const int level = surface.m_dc.SaveDC();
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    surface.m_dc.SelectObject(&pen);
    surface.m_dc.SetTextColor(RGB(1, 2, 3));
    surface.m_dc.IntersectClipRect(0, 0, 1, 1);
    ASSERT_TRUE(surface.m_dc.RestoreDC(level));
    EXPECT_EQ(surface.m_dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_NE(surface.m_dc.GetCurrentPen(), &pen);
    surface.m_dc.FillSolidRect(0, 0, 4, 4, RGB(255, 255, 255));
    EXPECT_EQ(surface.Histogram()[1], 16);
    EXPECT_FALSE(surface.m_dc.RestoreDC(-1));
}

TEST(DCTest, AnObjectDeletedWhileSelectedStaysUsableUntilItIsDeselected) {
    CIndexedSurface surface(4, 4);
    CPen* old = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
        old = surface.m_dc.SelectObject(&pen);
    }
    // The pen's wrapper is gone; the device context still draws with it.
    surface.m_dc.MoveTo(0, 0);
    surface.m_dc.LineTo(3, 0);
    EXPECT_EQ(surface.Row(0), (std::vector<int>{0, 1, 2}));
    surface.m_dc.SelectObject(old);
}

TEST(DCTest, BlitsCopyIndicesBetween8BitSurfacesAndConvertThroughThePalette) {
    CIndexedSurface source(6, 6), target(6, 6);
    source.m_dc.FillSolidRect(0, 0, 6, 6, PALETTEINDEX(2));
    source.m_dc.FillSolidRect(1, 1, 2, 2, PALETTEINDEX(77));
    target.m_dc.BitBlt(0, 0, 6, 6, &source.m_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(target.At(1, 1), 77);
    EXPECT_EQ(target.At(5, 5), 2);

    // A source rectangle that runs off the source draws only what exists.
    CIndexedSurface partial(6, 6);
    partial.m_dc.BitBlt(0, 0, 6, 6, &source.m_dc, 4, 4, SRCCOPY);
    EXPECT_EQ(partial.At(1, 1), 2);
    EXPECT_EQ(partial.At(2, 2), 0);

    CIndexedSurface wide(6, 6, 32);
    wide.m_dc.BitBlt(0, 0, 6, 6, &source.m_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(wide.m_dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(wide.m_dc.GetPixel(1, 1), RGB(0x40, 0x40, 0x40));
    // And back: the nearest entry.
    CIndexedSurface back(6, 6);
    back.m_dc.BitBlt(0, 0, 6, 6, &wide.m_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(back.At(0, 0), 2);

    // SRCINVERT twice restores the picture; DSTINVERT flips every bit of the index.
    target.m_dc.BitBlt(0, 0, 6, 6, &source.m_dc, 0, 0, SRCINVERT);
    EXPECT_EQ(target.At(1, 1), 0);
    target.m_dc.PatBlt(0, 0, 1, 1, DSTINVERT);
    EXPECT_EQ(target.At(0, 0), 255);
}

TEST(DCTest, OverlappingBlitsWithinOneSurfaceReadTheOldPixels) {
    CIndexedSurface surface(8, 1);
    for (int x = 0; x < 8; ++x)
        surface.m_dc.SetPixel(x, 0, PALETTEINDEX(static_cast<WORD>(10 + x)));
    surface.m_dc.BitBlt(1, 0, 7, 1, &surface.m_dc, 0, 0, SRCCOPY);
    EXPECT_EQ(surface.At(1, 0), 10);
    EXPECT_EQ(surface.At(7, 0), 16);
}

TEST(DCTest, StretchBltScalesNearestPixelsOn8BitTargets) {
    CIndexedSurface source(2, 2), target(4, 4);
    source.m_dc.SetPixel(0, 0, PALETTEINDEX(2));
    source.m_dc.SetPixel(1, 1, PALETTEINDEX(3));
    target.m_dc.StretchBlt(0, 0, 4, 4, &source.m_dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), 2);
    EXPECT_EQ(target.At(1, 1), 2);
    EXPECT_EQ(target.At(3, 3), 3);
    EXPECT_EQ(target.At(3, 0), 0);
}

TEST(DCTest, TextOnAn8BitSurfaceWritesExactlyTheTextIndex) {
    CIndexedSurface surface(120, 30);
    surface.m_dc.FillSolidRect(0, 0, 120, 30, PALETTEINDEX(5));
    CFont font;
    ASSERT_TRUE(
        font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック"));
    CFont* old = surface.m_dc.SelectObject(&font);
    surface.m_dc.SetBkMode(TRANSPARENT);
    surface.m_dc.SetTextColor(RGB(0, 250, 0));
    surface.m_dc.TextOut(2, 2, "Ab表示");
    const std::map<int, int> counts = surface.Histogram();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts.at(3), 40);
    // Opaque text fills its cell with the background index too, and nothing else.
    surface.m_dc.SetBkMode(OPAQUE);
    surface.m_dc.SetBkColor(PALETTEINDEX(9));
    surface.m_dc.TextOut(60, 2, "xy");
    std::set<int> indices;
    for (const auto& [index, count] : surface.Histogram())
        indices.insert(index);
    EXPECT_EQ(indices, (std::set<int>{3, 5, 9}));
    surface.m_dc.SelectObject(old);
}

TEST(DCTest, TextExtentsAndDrawTextLayoutAgree) {
    CIndexedSurface surface(200, 60);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "MS UI Gothic"));
    CFont* old = surface.m_dc.SelectObject(&font);
    const CSize extent = surface.m_dc.GetTextExtent("Hello");
    EXPECT_GT(extent.cx, 10);
    EXPECT_GT(extent.cy, 8);
    TEXTMETRIC metrics;
    ASSERT_TRUE(surface.m_dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, extent.cy);

    CRect measured(10, 10, 10, 10);
    EXPECT_EQ(surface.m_dc.DrawText("Hello", -1, &measured, DT_CALCRECT | DT_SINGLELINE), extent.cy);
    EXPECT_EQ(measured.Width(), extent.cx);

    // Centred text stands in the middle; a prefix mark is dropped from the text.
    surface.m_dc.SetBkMode(TRANSPARENT);
    surface.m_dc.SetTextColor(RGB(255, 255, 255));
    CRect box(0, 0, 200, 60);
    surface.m_dc.DrawText("&File", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int left = 200, right = 0, top = 60, bottom = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (surface.At(x, y) == 1) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2, 100, 4);
    EXPECT_NEAR((top + bottom) / 2, 30, 5);
    const CSize file = surface.m_dc.GetTextExtent("File");
    CRect fileBox(0, 0, 0, 0);
    surface.m_dc.DrawText("&File", -1, &fileBox, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(fileBox.Width(), file.cx);

    // An ellipsis keeps the text inside its rectangle.
    CRect narrow(0, 0, 30, 20);
    CRect calculated = narrow;
    surface.m_dc.DrawText("A long line of text", -1, &calculated,
                          DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(calculated.Width(), 30);
    surface.m_dc.SelectObject(old);
}

TEST(DCTest, ALongTextIsMeasuredAndDrawnNoLongerThanAScreenCanShow) {
    CIndexedSurface surface(200, 60);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, "MS UI Gothic"));
    CFont* old = surface.m_dc.SelectObject(&font);
    const int character = surface.m_dc.GetTextExtent("x").cx;
    ASSERT_GT(character, 0);
    // A stored name of 100,000 characters; no screen is 30,000 characters wide.
    const std::string name(100000, 'x');
    const int screenful = 30000 * character;
    EXPECT_LT(surface.m_dc.GetTextExtent(name.c_str(), static_cast<int>(name.size())).cx, screenful);
    CRect line(0, 0, 0, 0);
    surface.m_dc.DrawText(name.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_LT(line.Width(), screenful);

    // Fitted with an ellipsis, it stays in its box and is drawn.
    surface.m_dc.SetBkMode(TRANSPARENT);
    surface.m_dc.SetTextColor(RGB(255, 255, 255));
    CRect box(0, 0, 200, 20);
    CRect fitted = box;
    surface.m_dc.DrawText(name.c_str(), -1, &fitted, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(fitted.Width(), 200);
    EXPECT_GT(fitted.Width(), 200 - 4 * character);
    surface.m_dc.DrawText(name.c_str(), -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_GT(surface.Histogram()[1], 0);

    // Wrapped into lines, it makes no more lines than a screen has room for.
    std::string words;
    while (words.size() < 100000)
        words += "word ";
    CRect wrapped(0, 0, 100, 0);
    const int height = surface.m_dc.DrawText(words.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(height, 20);
    EXPECT_LT(height, 30000);
    surface.m_dc.SelectObject(old);
}

TEST(DCTest, ImageListsCutBitmapsAndMaskTheirColour) {
    CIndexedSurface strip(32, 16, 24);
    strip.m_dc.FillSolidRect(0, 0, 32, 16, RGB(255, 0, 255));
    strip.m_dc.FillSolidRect(2, 2, 4, 4, RGB(255, 0, 0));
    strip.m_dc.FillSolidRect(18, 2, 4, 4, RGB(0, 0, 255));
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    strip.m_dc.SelectObject(strip.m_old);
    EXPECT_EQ(list.Add(&strip.m_bitmap, RGB(255, 0, 255)), 0);
    strip.m_old = strip.m_dc.SelectObject(&strip.m_bitmap);
    EXPECT_EQ(list.GetImageCount(), 2);

    CIndexedSurface target(16, 16);
    target.m_dc.FillSolidRect(0, 0, 16, 16, PALETTEINDEX(7));
    ASSERT_TRUE(list.Draw(&target.m_dc, 1, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(target.At(0, 0), 7);
    EXPECT_EQ(target.At(3, 3), 4);
}

} // namespace
