#pragma once

// Drawing helpers of the curve previews on their 8-bit surfaces.

#include "platform/gui/Gdi.h"
#include "ui/controls/DibSection_8.h"

// A line from (x0, y0) to (x1, y1), both ends included, of width pixels (the extra pixels go
// right and down), clipped to the surface.
void DrawSurfaceLine(CDibSection_8& surface, int x0, int y0, int x1, int y1, BYTE index, int width = 1);
// The palette: entries as given, the rest black, and 128 + i the inverse of entry i.
void SetInvertiblePalette(CDibSection_8& surface, const COLORREF* colors, int count);
