#include "platform/gui/ImageList.h"

#include <QImage>

#include "platform/gui/DCInternal.h"

struct SImageListObject {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<QImage> images;
};

CImageList::~CImageList() {
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int) {
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    DeleteImageList();
    m_hImageList = new SImageListObject{cx, cy, flags, CLR_NONE, {}};
    if (initial > 0 && initial < 4096)
        m_hImageList->images.reserve(static_cast<size_t>(initial));
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList)
        return FALSE;
    delete m_hImageList;
    m_hImageList = nullptr;
    return TRUE;
}

namespace {

// The images of the bitmap's top cy rows; transparent where isTransparent says so.
template <class F> int AddImages(SImageListObject* list, HBITMAP bitmap, F isTransparent) {
    if (!list || !bitmap)
        return -1;
    const SSurface surface = SurfaceOfBitmap(bitmap);
    if (!surface.IsValid())
        return -1;
    const int count = surface.width / list->cx;
    if (count <= 0)
        return -1;
    const int first = static_cast<int>(list->images.size());
    for (int n = 0; n < count; ++n) {
        QImage image(list->cx, list->cy, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < list->cy && y < surface.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < list->cx; ++x) {
                const int sx = n * list->cx + x;
                const COLORREF color = PixelToColor(surface, ReadPixel(surface, sx, y));
                if (!isTransparent(sx, y, color))
                    line[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
            }
        }
        list->images.push_back(std::move(image));
    }
    return first;
}

} // namespace

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    if (!bitmap)
        return -1;
    const bool masked = m_hImageList && (m_hImageList->flags & ILC_MASK) && mask != CLR_NONE;
    return AddImages(m_hImageList, *bitmap, [&](int, int, COLORREF color) {
        return masked && (color & 0xFFFFFF) == (mask & 0xFFFFFF);
    });
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
    if (!bitmap)
        return -1;
    const SSurface maskSurface = mask ? SurfaceOfBitmap(*mask) : SSurface();
    return AddImages(m_hImageList, *bitmap, [&](int x, int y, COLORREF) {
        if (!maskSurface.IsValid() || x >= maskSurface.width || y >= maskSurface.height)
            return false;
        return (PixelToColor(maskSurface, ReadPixel(maskSurface, x, y)) & 0xFFFFFF) != 0;
    });
}

BOOL CImageList::Remove(int index) {
    if (!m_hImageList)
        return FALSE;
    if (index == -1) {
        m_hImageList->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(m_hImageList->images.size()))
        return FALSE;
    m_hImageList->images.erase(m_hImageList->images.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const {
    return m_hImageList ? static_cast<int>(m_hImageList->images.size()) : 0;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    if (!m_hImageList)
        return FALSE;
    if (cx)
        *cx = m_hImageList->cx;
    if (cy)
        *cy = m_hImageList->cy;
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF color) {
    if (!m_hImageList)
        return CLR_NONE;
    const COLORREF old = m_hImageList->background;
    m_hImageList->background = color;
    return old;
}

COLORREF CImageList::GetBkColor() const {
    return m_hImageList ? m_hImageList->background : CLR_NONE;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT style) {
    if (!m_hImageList || !dc || !dc->m_hDC || image < 0 || image >= GetImageCount())
        return FALSE;
    HDC handle = dc->m_hDC;
    const SSurface surface = TargetSurface(handle);
    if (!surface.IsValid())
        return FALSE;
    const QImage& picture = m_hImageList->images[static_cast<size_t>(image)];
    const QPoint origin = QPoint(point.x, point.y) + DeviceOffset(handle);
    const QRegion clip = DeviceClip(handle, surface) & QRect(origin, picture.size());
    const COLORREF background = m_hImageList->background;
    const bool fill = !(style & ILD_TRANSPARENT) && background != CLR_NONE;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const QRect& part : clip) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y - origin.y()));
            for (int x = part.left(); x <= part.right(); ++x) {
                const QRgb pixel = line[x - origin.x()];
                COLORREF color;
                if (qAlpha(pixel) < 128) {
                    if (!fill)
                        continue;
                    color = background;
                } else {
                    color = RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
                                static_cast<BYTE>(qBlue(pixel)));
                }
                if (style & (ILD_BLEND50 | ILD_BLEND25)) {
                    const int part50 = (style & ILD_BLEND50) ? 2 : 4;
                    const auto mix = [part50](int a, int b) { return (a * (part50 - 1) + b) / part50; };
                    color = RGB(static_cast<BYTE>(mix(GetRValue(color), GetRValue(highlight))),
                                static_cast<BYTE>(mix(GetGValue(color), GetGValue(highlight))),
                                static_cast<BYTE>(mix(GetBValue(color), GetBValue(highlight))));
                }
                WritePixel(surface, x, y, ColorToPixel(surface, color));
            }
        }
    }
    MarkDirty(handle, clip.boundingRect());
    return TRUE;
}

QImage CImageList::GetImage(int index) const {
    if (!m_hImageList || index < 0 || index >= GetImageCount())
        return QImage();
    return m_hImageList->images[static_cast<size_t>(index)];
}
