#pragma once

// Palette entries of the panes' 8-bit surfaces and the colours they stand for.

#include "platform/core/Types.h"

inline RGBQUAD MakeQuad(int red, int green, int blue) {
    return RGBQUAD{static_cast<BYTE>(blue), static_cast<BYTE>(green), static_cast<BYTE>(red), 0};
}

inline RGBQUAD MakeQuad(COLORREF color) {
    return MakeQuad(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline COLORREF QuadToColor(const RGBQUAD& quad) {
    return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}
