#pragma once

// The state of a device context and the helpers that its drawing code shares. Only the layer's
// own sources include this header.

#include <functional>
#include <memory>
#include <vector>

#include <QPainter>
#include <QRegion>

#include "platform/gui/DC.h"
#include "platform/gui/GdiInternal.h"

class CDC;

struct SDcAttributes {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    POINT position;
    POINT viewportOrigin;
    POINT windowOrigin;
    POINT brushOrigin;
    bool hasClip = false;
    QRegion clip; // device coordinates
};

struct HDC__ {
    enum class EKind { Screen, Memory, Window };
    EKind kind = EKind::Memory;
    HWND window = nullptr;
    bool paint = false;
    QRegion paintRegion; // client coordinates of a paint device context
    SDcAttributes attributes;
    std::vector<SDcAttributes> saved;
    QRect dirty; // device pixels drawn since the last flush
    CDC* owner = nullptr;
    std::unique_ptr<CDC> borrowedWrapper;
};

HDC CreateWindowDC(HWND window, bool paint, const QRegion& paintRegion);
// Shows what was drawn into a window device context and frees it.
void ReleaseWindowDC(HDC dc);

SSurface TargetSurface(HDC dc);
// The region that drawing may touch, in device pixels.
QRegion DeviceClip(HDC dc, const SSurface& surface);
inline QPoint DeviceOffset(HDC dc) {
    const SDcAttributes& a = dc->attributes;
    return QPoint(a.viewportOrigin.x - a.windowOrigin.x, a.viewportOrigin.y - a.windowOrigin.y);
}
inline void MarkDirty(HDC dc, const QRect& deviceRect) {
    dc->dirty |= deviceRect;
}

// Renders a figure with the toolkit's painter into a coverage mask over bounds (device pixels)
// and writes pixel wherever the mask is at least half covered, through rop2. Antialiasing is
// always off, so every covered pixel gets exactly the one value.
void PaintFigure(HDC dc, const SSurface& surface, const QRect& bounds, DWORD pixel, int rop2,
                 const std::function<void(QPainter&)>& draw);
// Fills a device rectangle with a brush (solid, pattern or hatch), clipped.
void FillDeviceRect(HDC dc, const SSurface& surface, const QRect& rect, HBRUSH brush);
