#include "ui/controls/DibSection.h"

#include <cstring>

#include "ui/controls/BmpDC.h"

CDibSection::~CDibSection() {
    CDibSection::Destroy();
}

BOOL CDibSection::Create(int cx, int cy, int bpp) {
    Destroy();
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return FALSE;
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_width = cx;
    m_height = cy;
    m_bitsPerPixel = bpp;
    m_bytesPerPixel = bpp / 8;
    int stride = cx;
    while ((stride * m_bytesPerPixel) % 4 != 0)
        ++stride;
    m_stride = stride;
    const int colorCount = bpp <= 8 ? (1 << bpp) : 0;
    const size_t headerSize = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colorCount) * sizeof(RGBQUAD);
    m_header.reset(new BYTE[headerSize]());
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(m_header.get());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = stride;
    header->biHeight = cy;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bpp);
    header->biCompression = BI_RGB;
    m_colors = colorCount ? reinterpret_cast<RGBQUAD*>(m_header.get() + sizeof(BITMAPINFOHEADER)) : nullptr;

    HDC screen = ::GetDC(nullptr);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(screen, GetHeader(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (!m_bitmap) {
        Destroy();
        return FALSE;
    }
    m_pixels = static_cast<BYTE*>(bits);
    m_imageSize = m_bytesPerPixel * cy * stride;
    return TRUE;
}

void CDibSection::Destroy() {
    m_header.reset();
    m_colors = nullptr;
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    m_imageSize = 0;
}

void CDibSection::SetColorTable(const RGBQUAD* table) {
    if (!m_bitmap || !table || m_bitsPerPixel > 8)
        return;
    const UINT count = 1u << m_bitsPerPixel;
    CBmpDC dc(m_bitmap);
    SetDIBColorTable(dc, 0, count, table);
    if (m_colors)
        std::memcpy(m_colors, table, count * sizeof(RGBQUAD));
}

void CDibSection::GetColorTable(RGBQUAD* out, UINT first, UINT count) {
    if (!m_bitmap || !out)
        return;
    CBmpDC dc(m_bitmap);
    GetDIBColorTable(dc, first, count, out);
}

void CDibSection::Draw(HDC dc, int x, int y) {
    if (!m_bitmap || !dc)
        return;
    CBmpDC source(m_bitmap);
    ::BitBlt(dc, x, y, m_width, m_height, source, 0, 0, SRCCOPY);
}
