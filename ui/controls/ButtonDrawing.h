#pragma once

// The disabled look of images and texts on buttons: the shape embossed, once in the highlight
// colour one pixel right and down, then in the shadow colour in place, as the classic desktop
// draws a control that cannot be used.

#include "platform/core/String.h"
#include "platform/gui/DC.h"
#include "platform/gui/ImageList.h"

// The opaque pixels of image (a cx x cy area of it from its top left) embossed at point.
void DrawDisabledImage(CDC* dc, CImageList* images, int image, CPoint point, int cx = 16, int cy = 16);
// One line of text embossed with its top left at point; with prefixes "&x" underlines x and
// "&&" is one "&".
void DrawDisabledText(CDC* dc, const CString& text, CPoint point, bool prefixes);
// The colour halfway between two colours, channel by channel.
COLORREF AverageColor(COLORREF first, COLORREF second);
