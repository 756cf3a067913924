#pragma once

// The disabled look of a picture, as the classic desktop draws a command that cannot be used:
// the picture's shape embossed, once in the highlight colour one pixel right and down, then in
// the shadow colour in place. The menus show it for their grayed items.

class QImage;

// A picture of the same size (ARGB) from the opaque pixels (alpha of 128 and more) of image.
QImage MakeDisabledImage(const QImage& image);
