#include "ui/controls/DibSection_8.h"

#include <cstring>

BOOL CDibSection_8::Create(int cx, int cy, int bpp) {
    if (!CDibSection::Create(cx, cy, bpp))
        return FALSE;
    ResetClip();
    return TRUE;
}

void CDibSection_8::Destroy() {
    CDibSection::Destroy();
    m_clip.SetRectEmpty();
}

void CDibSection_8::ResetClip() {
    m_clip.SetRect(0, 0, m_width, m_height);
}

void CDibSection_8::SetClipRect(CRect rect) {
    m_clip.IntersectRect(rect, CRect(0, 0, m_width, m_height));
}

bool CDibSection_8::ClipSpan(int& start, int& length, int low, int high) const {
    if (start < low) {
        length -= low - start;
        start = low;
    }
    if (start + length > high)
        length = high - start;
    return length > 0;
}

bool CDibSection_8::ClipRect(int& x, int& y, int& cx, int& cy) const {
    return ClipSpan(x, cx, m_clip.left, m_clip.right) && ClipSpan(y, cy, m_clip.top, m_clip.bottom);
}

void CDibSection_8::FillRect(int x, int y, int cx, int cy, BYTE index) {
    if (!ClipRect(x, y, cx, cy))
        return;
    for (int row = y; row < y + cy; ++row) {
        BYTE* pixel = PixelAt(x, row);
        if (m_bytesPerPixel == 1) {
            std::memset(pixel, index, static_cast<size_t>(cx));
        } else {
            for (int i = 0; i < cx; ++i)
                pixel[i * m_bytesPerPixel] = index;
        }
    }
}

void CDibSection_8::DrawHLine(int x, int y, int cx, BYTE index) {
    if (y < m_clip.top || y >= m_clip.bottom)
        return;
    FillRect(x, y, cx, 1, index);
}

void CDibSection_8::DrawVLine(int x, int y, int cy, BYTE index) {
    if (x < m_clip.left || x >= m_clip.right || !ClipSpan(y, cy, m_clip.top, m_clip.bottom))
        return;
    for (int row = y; row < y + cy; ++row)
        *PixelAt(x, row) = index;
}

void CDibSection_8::DrawVLineDotted(int x, int y, int cy, BYTE index) {
    if (x < m_clip.left || x >= m_clip.right || !ClipSpan(y, cy, m_clip.top, m_clip.bottom))
        return;
    for (int row = y; row < y + cy; ++row) {
        if (row & 2)
            *PixelAt(x, row) = index;
    }
}

void CDibSection_8::DrawVLineSparse(int x, int y, int cy, BYTE index) {
    if (x < m_clip.left || x >= m_clip.right || !ClipSpan(y, cy, m_clip.top, m_clip.bottom))
        return;
    for (int row = y; row < y + cy; ++row) {
        if ((row & 3) == 2)
            *PixelAt(x, row) = index;
    }
}

void CDibSection_8::DrawFrame(int x, int y, int cx, int cy, BYTE index) {
    DrawHLine(x, y, cx, index);
    DrawHLine(x, y + cy - 1, cx, index);
    DrawVLine(x, y + 1, cy - 2, index);
    DrawVLine(x + cx - 1, y + 1, cy - 2, index);
}

void CDibSection_8::DrawFrame3D(int x, int y, int cx, int cy, BYTE light, BYTE dark) {
    DrawHLine(x, y, cx, light);
    DrawHLine(x, y + cy - 1, cx, dark);
    DrawVLine(x, y + 1, cy - 2, light);
    DrawVLine(x + cx - 1, y + 1, cy - 2, dark);
}

void CDibSection_8::InvertHLine(int x, int y, int cx) {
    if (y < m_clip.top || y >= m_clip.bottom)
        return;
    InvertRect(x, y, cx, 1);
}

void CDibSection_8::InvertVLine(int x, int y, int cy) {
    if (x < m_clip.left || x >= m_clip.right)
        return;
    InvertRect(x, y, 1, cy);
}

void CDibSection_8::InvertRect(int x, int y, int cx, int cy) {
    if (!ClipRect(x, y, cx, cy))
        return;
    for (int row = y; row < y + cy; ++row) {
        BYTE* pixel = PixelAt(x, row);
        for (int i = 0; i < cx; ++i)
            pixel[i * m_bytesPerPixel] ^= 0x80;
    }
}

void CDibSection_8::InvertFrame(int x, int y, int cx, int cy) {
    InvertHLine(x, y, cx);
    InvertHLine(x, y + cy - 1, cx);
    InvertVLine(x, y + 1, cy - 2);
    InvertVLine(x + cx - 1, y + 1, cy - 2);
}

void CDibSection_8::InvertThickFrame(int x, int y, int cx, int cy, int thickness) {
    InvertRect(x, y, cx, thickness);
    InvertRect(x, y + cy - thickness, cx, thickness);
    InvertRect(x, y + thickness, thickness, cy - 2 * thickness);
    InvertRect(x + cx - thickness, y + thickness, thickness, cy - 2 * thickness);
}

void CDibSection_8::SetPixel(int x, int y, BYTE index) {
    if (x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom)
        *PixelAt(x, y) = index;
}

void CDibSection_8::ReplaceColor(int x, int y, int cx, int cy, BYTE from, BYTE to) {
    ReplaceColorRange(x, y, cx, cy, from, from, to);
}

void CDibSection_8::ReplaceColorRange(int x, int y, int cx, int cy, BYTE lo, BYTE hi, BYTE to) {
    if (!ClipRect(x, y, cx, cy))
        return;
    for (int row = y; row < y + cy; ++row) {
        BYTE* pixel = PixelAt(x, row);
        for (int i = 0; i < cx; ++i) {
            BYTE& value = pixel[i * m_bytesPerPixel];
            if (value >= lo && value <= hi)
                value = to;
        }
    }
}

void CDibSection_8::Copy(int dx, int dy, int cx, int cy, const CDibSection_8* source, int sx, int sy) {
    CopyRows(dx, dy, cx, cy, source, sx, sy, false, 0);
}

void CDibSection_8::CopyTransparent(int dx, int dy, int cx, int cy, const CDibSection* source, int sx, int sy,
                                    BYTE key) {
    CopyRows(dx, dy, cx, cy, source, sx, sy, true, key);
}

void CDibSection_8::CopyRows(int dx, int dy, int cx, int cy, const CDibSection* source, int sx, int sy,
                             bool transparent, BYTE key) {
    if (!source || !source->GetPixels() || source->GetBitsPerPixel() != 8 || !m_pixels)
        return;
    // The source rectangle within the source surface; the destination moves along.
    const int before = sx, beforeY = sy;
    if (!ClipSpan(sx, cx, 0, source->GetWidth()) || !ClipSpan(sy, cy, 0, source->GetHeight()))
        return;
    dx += sx - before;
    dy += sy - beforeY;
    // The destination within the clip rectangle; the source moves along.
    const int destinationX = dx, destinationY = dy;
    if (!ClipRect(dx, dy, cx, cy))
        return;
    sx += dx - destinationX;
    sy += dy - destinationY;
    for (int row = 0; row < cy; ++row) {
        const BYTE* from = source->PixelAt(sx, sy + row);
        BYTE* to = PixelAt(dx, dy + row);
        for (int i = 0; i < cx; ++i) {
            const BYTE value = from[i];
            if (!transparent || value != key)
                to[i * m_bytesPerPixel] = value;
        }
    }
}
