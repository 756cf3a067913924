#include "ui/controls/TextFit.h"

#include <algorithm>
#include <cstring>

#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSection_8.h"

// "(Hgjy国あ)" in CP932.
const char* const kInkProbeText = "(Hgjy\x8D\x91\x82\xA0)";
const char* const kInkProbeDigits = "-0123456789";
const char* const kInkProbeCapitals = "ABCDEFGHIKLMNOPRSTUVWXYZ0123456789.";

SInkExtent MeasureInk(CFont* font, const char* probe) {
    SInkExtent extent;
    if (!font || !font->GetSafeHandle())
        return extent;
    CDibSection_8 surface;
    TEXTMETRIC metrics{};
    {
        CBmpDC measure(nullptr);
        CFont* old = measure.SelectObject(font);
        measure.GetTextMetrics(&metrics);
        const CSize size = measure.GetTextExtent(probe, static_cast<int>(std::strlen(probe)));
        measure.SelectObject(old);
        if (metrics.tmHeight <= 0 || size.cx <= 0 || !surface.Create(size.cx + 8, metrics.tmHeight * 3, 8))
            return extent;
    }
    RGBQUAD table[256] = {};
    table[1] = RGBQUAD{255, 255, 255, 0};
    surface.SetColorTable(table);
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    surface.FillRect(0, 0, width, height, 1);
    // The line box starts a line down, so ink above or below it is seen as well.
    const int lineTop = metrics.tmHeight;
    {
        CBmpDC dc(surface.GetBitmap());
        CFont* old = dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        CRect rect(4, lineTop, width, lineTop + metrics.tmHeight);
        dc.DrawText(probe, -1, &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        dc.SelectObject(old);
    }
    int first = -1;
    int last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (*surface.PixelAt(x, y) == 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    extent.lineHeight = metrics.tmHeight;
    if (first >= 0) {
        extent.top = first - lineTop;
        extent.bottom = last + 1 - lineTop;
    }
    return extent;
}

int GetCharacterHeight(CFont* font) {
    if (!font || !font->GetSafeHandle())
        return 0;
    CBmpDC measure(nullptr);
    CFont* old = measure.SelectObject(font);
    TEXTMETRIC metrics{};
    measure.GetTextMetrics(&metrics);
    measure.SelectObject(old);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

bool CreateFontOfHeight(CFont* font, int pixels, CFont* smaller) {
    if (!font || !font->GetSafeHandle())
        return false;
    LOGFONT description;
    font->GetLogFont(&description);
    description.lfHeight = -pixels;
    return smaller->CreateFontIndirect(&description);
}

bool FitFontToHeight(CFont* font, const char* probe, int height, CFont* fitted, SInkExtent* ink) {
    *ink = MeasureInk(font, probe);
    if (ink->Height() <= height)
        return false;
    for (int pixels = GetCharacterHeight(font) - 1; pixels >= 6; --pixels) {
        CFont candidate;
        if (!CreateFontOfHeight(font, pixels, &candidate))
            return false;
        const SInkExtent extent = MeasureInk(&candidate, probe);
        if (extent.Height() <= height || pixels == 6) {
            fitted->Attach(candidate.Detach());
            *ink = extent;
            return true;
        }
    }
    return false;
}

void DrawTextInBox(CDC* dc, const CString& text, const CRect& box, const SInkExtent& ink, UINT format) {
    if (ink.lineHeight <= 0) {
        // Nothing measured: centred by the line box.
        CRect rect = box;
        dc->DrawText(text, &rect, format | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        return;
    }
    const int lineTop = box.top + (box.Height() - ink.Height()) / 2 - ink.top;
    // The clip reaches the lowest ink, which may lie below the line box.
    CRect line(box.left, lineTop, box.right, lineTop + std::max({ink.lineHeight, ink.bottom, 1}));
    dc->DrawText(text, &line, format | DT_SINGLELINE | DT_NOPREFIX);
}
