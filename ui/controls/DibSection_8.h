#pragma once

// The 8-bit palette surface that the panes draw with: a clip rectangle and pixel primitives on
// raw bytes. Coordinates are pixels from the top-left corner, indices are palette indices, and
// every primitive writes only inside the clip rectangle.
//
// Panes that use the inverting primitives fill palette entries 128 to 255 with the RGB
// complement of entries 0 to 127, so that adding 128 to an index shows the inverted colour and
// inverting twice restores the picture.

#include "ui/controls/DibSection.h"

class CDibSection_8 : public CDibSection {
public:
    // On success the clip rectangle is the whole surface.
    BOOL Create(int cx, int cy, int bpp) override;
    // The clip rectangle becomes empty.
    void Destroy() override;

    void ResetClip();
    // The rectangle intersected with the surface (all zero when they do not meet).
    void SetClipRect(CRect rect);
    const CRect& GetClipRect() const { return m_clip; }

    void FillRect(int x, int y, int cx, int cy, BYTE index);
    void DrawHLine(int x, int y, int cx, BYTE index);
    void DrawVLine(int x, int y, int cy, BYTE index);
    // Only the rows whose y has bit 1 set (two on, two off), by absolute y.
    void DrawVLineDotted(int x, int y, int cy, BYTE index);
    // Only the rows with y mod 4 = 2 (one on, three off), by absolute y.
    void DrawVLineSparse(int x, int y, int cy, BYTE index);
    void DrawFrame(int x, int y, int cx, int cy, BYTE index);
    // The top row and left column in light, the bottom row and right column in dark.
    void DrawFrame3D(int x, int y, int cx, int cy, BYTE light, BYTE dark);

    // Each covered index becomes index + 128 modulo 256.
    void InvertHLine(int x, int y, int cx);
    void InvertVLine(int x, int y, int cy);
    void InvertRect(int x, int y, int cx, int cy);
    void InvertRect(const CRect& rect) { InvertRect(rect.left, rect.top, rect.Width(), rect.Height()); }
    void InvertFrame(int x, int y, int cx, int cy);
    void InvertFrame(const CRect& rect) { InvertFrame(rect.left, rect.top, rect.Width(), rect.Height()); }
    void InvertThickFrame(int x, int y, int cx, int cy, int thickness);
    void InvertThickFrame(const CRect& rect, int thickness) {
        InvertThickFrame(rect.left, rect.top, rect.Width(), rect.Height(), thickness);
    }

    void SetPixel(int x, int y, BYTE index);
    void ReplaceColor(int x, int y, int cx, int cy, BYTE from, BYTE to);
    // Every pixel with lo <= index <= hi becomes to.
    void ReplaceColorRange(int x, int y, int cx, int cy, BYTE lo, BYTE hi, BYTE to);
    // Copies the source rectangle (sx, sy, cx, cy) to (dx, dy).
    void Copy(int dx, int dy, int cx, int cy, const CDibSection_8* source, int sx, int sy);
    // As Copy, but source pixels equal to key leave the destination unchanged; the source must
    // have 8 bits per pixel.
    void CopyTransparent(int dx, int dy, int cx, int cy, const CDibSection* source, int sx, int sy, BYTE key);

private:
    // Clips a rectangle to the clip rectangle; false when nothing is left.
    bool ClipRect(int& x, int& y, int& cx, int& cy) const;
    bool ClipSpan(int& start, int& length, int low, int high) const;
    void CopyRows(int dx, int dy, int cx, int cy, const CDibSection* source, int sx, int sy, bool transparent,
                  BYTE key);

    CRect m_clip;
};
