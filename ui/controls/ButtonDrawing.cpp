#include "ui/controls/ButtonDrawing.h"

#include <vector>

namespace {

// Which pixels of the image are opaque: drawn over black and over white, a transparent pixel
// shows the two backgrounds, an opaque one the same colour twice.
std::vector<bool> OpaquePixels(CDC* dc, CImageList* images, int image, int cx, int cy) {
    std::vector<bool> opaque(static_cast<size_t>(cx) * static_cast<size_t>(cy), false);
    CDC overBlack, overWhite;
    CBitmap blackBitmap, whiteBitmap;
    if (!overBlack.CreateCompatibleDC(dc) || !overWhite.CreateCompatibleDC(dc) ||
        !blackBitmap.CreateCompatibleBitmap(dc, cx, cy) || !whiteBitmap.CreateCompatibleBitmap(dc, cx, cy))
        return opaque;
    CBitmap* oldBlack = overBlack.SelectObject(&blackBitmap);
    CBitmap* oldWhite = overWhite.SelectObject(&whiteBitmap);
    overBlack.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    overWhite.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    images->Draw(&overBlack, image, CPoint(0, 0), ILD_TRANSPARENT);
    images->Draw(&overWhite, image, CPoint(0, 0), ILD_TRANSPARENT);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            opaque[static_cast<size_t>(y * cx + x)] = overBlack.GetPixel(x, y) == overWhite.GetPixel(x, y);
    overBlack.SelectObject(oldBlack);
    overWhite.SelectObject(oldWhite);
    return opaque;
}

} // namespace

void DrawDisabledImage(CDC* dc, CImageList* images, int image, CPoint point, int cx, int cy) {
    if (!dc || !images || image < 0 || image >= images->GetImageCount() || cx <= 0 || cy <= 0)
        return;
    const std::vector<bool> opaque = OpaquePixels(dc, images, image, cx, cy);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        const COLORREF color = pass == 0 ? highlight : shadow;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                if (opaque[static_cast<size_t>(y * cx + x)])
                    dc->SetPixelV(point.x + x + offset, point.y + y + offset, color);
    }
}

void DrawDisabledText(CDC* dc, const CString& text, CPoint point, bool prefixes) {
    if (!dc || text.IsEmpty())
        return;
    const UINT format = DT_SINGLELINE | DT_NOCLIP | DT_LEFT | DT_TOP | (prefixes ? 0u : DT_NOPREFIX);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect below(point.x + 1, point.y + 1, point.x + 1, point.y + 1);
    dc->DrawText(text, &below, format);
    dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
    CRect at(point.x, point.y, point.x, point.y);
    dc->DrawText(text, &at, format);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

COLORREF AverageColor(COLORREF first, COLORREF second) {
    return RGB(static_cast<BYTE>((GetRValue(first) + GetRValue(second)) / 2),
               static_cast<BYTE>((GetGValue(first) + GetGValue(second)) / 2),
               static_cast<BYTE>((GetBValue(first) + GetBValue(second)) / 2));
}
