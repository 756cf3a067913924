// Text fitted to cells a few pixels high: the ink measured by drawing, the font shrunk until its
// ink fits, and the text drawn with its ink inside the box.

#include <gtest/gtest.h>

#include "platform/gui/GdiObjects.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/TextFit.h"

namespace {

// Rows of surface that hold index 0.
std::pair<int, int> InkRows(const CDibSection_8& surface) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            if (*surface.PixelAt(x, y) == 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

} // namespace

TEST(TextFitTest, TallFontsShrinkUntilTheirInkFitsAndDrawInsideTheBox) {
    EnsureGuiApplication();
    struct SCase {
        int height;
        int weight;
        const char* face;
        const char* probe;
        const char* text;
        int box;
    };
    for (const SCase& c : {SCase{12, FW_NORMAL, "MS UI Gothic", kInkProbeText, "Track 1 (Piano) gy", 14},
                           SCase{-11, FW_BOLD, "Tahoma", kInkProbeDigits, "-8192", 7},
                           SCase{-10, FW_NORMAL, "Small Fonts", kInkProbeCapitals, "P.BEND", 6}}) {
        SCOPED_TRACE(c.face);
        CFont font;
        ASSERT_TRUE(
            font.CreateFont(c.height, 0, 0, 0, c.weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face));
        const SInkExtent own = MeasureInk(&font, c.probe);
        EXPECT_GT(own.Height(), 0);
        CFont fitted;
        SInkExtent ink;
        const bool shrunk = FitFontToHeight(&font, c.probe, c.box, &fitted, &ink);
        EXPECT_EQ(shrunk, own.Height() > c.box);
        EXPECT_LE(ink.Height(), c.box);
        EXPECT_GT(ink.Height(), c.box / 2);

        // The text between two rows of other pixels: the box alone gets ink.
        CDibSection_8 surface;
        ASSERT_TRUE(surface.Create(200, 3 * c.box, 8));
        RGBQUAD table[256] = {};
        table[1] = RGBQUAD{255, 255, 255, 0};
        surface.SetColorTable(table);
        surface.FillRect(0, 0, 200, 3 * c.box, 1);
        {
            CBmpDC dc(surface.GetBitmap());
            CFont* old = dc.SelectObject(shrunk ? &fitted : &font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(0, 0, 0));
            DrawTextInBox(&dc, c.text, CRect(0, c.box, 200, 2 * c.box), ink, DT_LEFT);
            dc.SelectObject(old);
        }
        const auto [first, last] = InkRows(surface);
        EXPECT_GE(first, c.box);
        EXPECT_LT(last, 2 * c.box);
        EXPECT_GT(last - first + 1, c.box / 2);
    }
}
