#pragma once

// An off-screen drawing surface: a device-independent bitmap of 8, 16, 24 or 32 bits per pixel
// in plain memory, with its header and colour table. Rows are stored bottom-up (the row of a
// point y counted from the top is height - 1 - y) and padded to a multiple of 4 bytes; the
// header's width is that padded stride.

#include <memory>

#include "platform/gui/DC.h"

class CDibSection {
public:
    CDibSection() = default;
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;
    virtual ~CDibSection();

    // Destroys the previous bitmap, then creates one of cx x cy pixels. The colour table is all
    // black until SetColorTable. FALSE for any other depth and when the bitmap cannot be had; the
    // surface is then empty.
    virtual BOOL Create(int cx, int cy, int bpp);
    virtual void Destroy();

    // All 1 << bpp entries of an 8-bit surface; nothing without a bitmap.
    void SetColorTable(const RGBQUAD* table);
    void GetColorTable(RGBQUAD* out, UINT first, UINT count);
    // Copies the whole surface to (x, y) of dc.
    void Draw(HDC dc, int x, int y);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    int GetBytesPerPixel() const { return m_bytesPerPixel; }
    // Pixels per stored row.
    int GetStride() const { return m_stride; }
    // Bytes of all rows: bytes per pixel x height x stride.
    int GetImageSize() const { return m_imageSize; }
    BYTE* GetPixels() const { return m_pixels; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    BITMAPINFO* GetHeader() const {
        return m_header ? reinterpret_cast<BITMAPINFO*>(m_header.get()) : nullptr;
    }
    RGBQUAD* GetColors() const { return m_colors; }
    // The first byte of pixel (x, y), y counted from the top.
    BYTE* PixelAt(int x, int y) const {
        return m_pixels + (static_cast<ptrdiff_t>(x) + static_cast<ptrdiff_t>(m_height - 1 - y) * m_stride) *
                              m_bytesPerPixel;
    }

protected:
    std::unique_ptr<BYTE[]> m_header;
    RGBQUAD* m_colors = nullptr;
    int m_stride = 0;
    int m_imageSize = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_bytesPerPixel = 0;
    BYTE* m_pixels = nullptr;
    HBITMAP m_bitmap = nullptr;
};
