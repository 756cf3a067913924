#include "panes/curves/CurveDrawing.h"

#include <cstdlib>

void DrawSurfaceLine(CDibSection_8& surface, int x0, int y0, int x1, int y1, BYTE index, int width) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        surface.FillRect(x0, y0, width, width, index);
        if (x0 == x1 && y0 == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void SetInvertiblePalette(CDibSection_8& surface, const COLORREF* colors, int count) {
    RGBQUAD table[256] = {};
    for (int i = 0; i < 128; ++i) {
        const COLORREF color = i < count ? colors[i] : RGB(0, 0, 0);
        table[i] = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
        table[i + 128] = {static_cast<BYTE>(255 - GetBValue(color)),
                          static_cast<BYTE>(255 - GetGValue(color)),
                          static_cast<BYTE>(255 - GetRValue(color)), 0};
    }
    surface.SetColorTable(table);
}
