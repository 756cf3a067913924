#pragma once

// Image lists: equal-sized images cut from bitmaps, with the pixels of a mask colour transparent.
// They draw into device contexts and hand their images to the toolkit's widgets.

#include "platform/gui/DC.h"

class QImage;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_SELECTED = ILD_BLEND50;

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList();

    // Images of cx x cy; the counts only reserve room.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // Adds bitmap width / cx images from the bitmap's top cy rows, left to right; with ILC_MASK
    // the pixels of mask are transparent. Returns the index of the first, -1 on failure.
    int Add(CBitmap* bitmap, COLORREF mask);
    // The same with a mask bitmap: its non-black pixels are transparent.
    int Add(CBitmap* bitmap, CBitmap* mask);
    // Removes one image, or all with -1.
    BOOL Remove(int index);
    int GetImageCount() const;
    BOOL GetIconSize(int* cx, int* cy) const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL Draw(CDC* dc, int image, POINT point, UINT style);
    // The image with its transparency (ARGB); a null image for an index out of range.
    QImage GetImage(int index) const;

    HIMAGELIST m_hImageList = nullptr;
};
