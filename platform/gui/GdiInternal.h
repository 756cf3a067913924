#pragma once

// The layer's drawing objects behind the handles, and the pixel access that every primitive
// shares. Only the layer's own sources include this header.

#include <memory>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRegion>

#include "platform/gui/Gdi.h"
#include "platform/gui/GdiObjects.h"

class CDC;
class CWnd;

// Plain memory as the primitives see it: rows from the top, each pitch bytes after the one above
// (negative for bottom-up storage).
struct SSurface {
    BYTE* top = nullptr;
    ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    const RGBQUAD* colors = nullptr;
    int colorCount = 0;
    unsigned colorVersion = 0;
    // 32-bit window surfaces keep their fourth byte at 0xFF, as the toolkit's RGB32 images want.
    bool opaqueAlpha = false;

    bool IsValid() const { return top != nullptr && width > 0 && height > 0; }
    BYTE* Row(int y) const { return top + static_cast<ptrdiff_t>(y) * pitch; }
};

SSurface SurfaceOfBitmap(SBitmapObject* bitmap);
SSurface SurfaceOfImage(QImage& image);

// A colour as a stored pixel value of the surface: the nearest palette index (exact matches
// first, PALETTEINDEX colours as given) for 8 bits, 5-5-5 for 16, BGR for 24 and 32.
DWORD ColorToPixel(const SSurface& surface, COLORREF color);
COLORREF PixelToColor(const SSurface& surface, DWORD pixel);
DWORD ReadPixel(const SSurface& surface, int x, int y);
void WritePixel(const SSurface& surface, int x, int y, DWORD pixel);
// Fills row y from x0 up to x1 (exclusive) with one pixel value.
void FillSpan(const SSurface& surface, int y, int x0, int x1, DWORD pixel);
// The mask of the bits a pixel value uses.
DWORD PixelMask(const SSurface& surface);

// A binary raster operation (R2_...) of pen pixel and destination pixel.
inline DWORD ApplyRop2(int rop2, DWORD pen, DWORD destination) {
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    DWORD result = 0;
    for (unsigned i = 0; i < 4; ++i) {
        if (table & (1u << i))
            result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? destination : ~destination);
    }
    return result;
}
// A ternary raster operation (the third byte of the ROP code) of pattern, source and destination.
inline DWORD ApplyRop3(unsigned rop3, DWORD pattern, DWORD source, DWORD destination) {
    DWORD result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (rop3 & (1u << i))
            result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                      ((i & 1) ? destination : ~destination);
    }
    return result;
}

// Selection counts. An object deleted while selected stays valid until no device context holds
// it and a device context has been freed since, so that the "select the old object back" idiom
// never sees a freed handle.
void AddSelection(SGdiObject* object);
void ReleaseSelection(SGdiObject* object);
void CollectDeletedObjects();
// The 1 x 1 bitmap of a new memory device context.
HBITMAP StockBitmap();

// The font that a face name, height and style stand for on this system.
QFont ResolveFont(const LOGFONT& logFont);
