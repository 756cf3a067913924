#include "platform/gui/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <QImage>
#include <QPainterPath>

#include "platform/gui/DCInternal.h"
#include "platform/gui/Wnd.h"

namespace {

HDC NewDC(HDC__::EKind kind) {
    HDC dc = new HDC__;
    dc->kind = kind;
    SDcAttributes& attributes = dc->attributes;
    attributes.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    attributes.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    attributes.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    AddSelection(attributes.pen);
    AddSelection(attributes.brush);
    AddSelection(attributes.font);
    if (kind == HDC__::EKind::Memory) {
        attributes.bitmap = StockBitmap();
        AddSelection(attributes.bitmap);
    }
    return dc;
}

void HoldAttributes(const SDcAttributes& attributes) {
    AddSelection(attributes.pen);
    AddSelection(attributes.brush);
    AddSelection(attributes.font);
    AddSelection(attributes.bitmap);
}

void ReleaseAttributes(const SDcAttributes& attributes) {
    ReleaseSelection(attributes.pen);
    ReleaseSelection(attributes.brush);
    ReleaseSelection(attributes.font);
    ReleaseSelection(attributes.bitmap);
}

void FreeDC(HDC dc) {
    for (const SDcAttributes& attributes : dc->saved)
        ReleaseAttributes(attributes);
    ReleaseAttributes(dc->attributes);
    if (dc->owner)
        dc->owner->m_hDC = nullptr;
    if (dc->borrowedWrapper)
        dc->borrowedWrapper->m_hDC = nullptr;
    delete dc;
    CollectDeletedObjects();
}

int RegionType(const QRegion& region) {
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRect NormalizedRect(int left, int top, int right, int bottom) {
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

// Writes one pen pixel through the raster operation when it lies in the clip rectangles.
struct SPlotter {
    const SSurface& surface;
    const std::vector<QRect>& clip;
    int rop2;
    DWORD mask;

    bool Visible(int x, int y) const {
        for (const QRect& rect : clip) {
            if (rect.contains(x, y))
                return true;
        }
        return false;
    }
    void Plot(int x, int y, DWORD pixel) const {
        if (!Visible(x, y))
            return;
        if (rop2 == R2_COPYPEN) {
            WritePixel(surface, x, y, pixel);
        } else {
            const DWORD old = ReadPixel(surface, x, y);
            WritePixel(surface, x, y, (ApplyRop2(rop2, pixel, old) & mask) | (old & ~mask));
        }
    }
};

std::vector<QRect> ClipRects(const QRegion& region) {
    return std::vector<QRect>(region.begin(), region.end());
}

// The on and off lengths of the cosmetic pen styles.
std::vector<int> StylePattern(int style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
        return {1, 1};
    default:
        return {};
    }
}

bool IsNullPen(HPEN pen) {
    return !pen || pen->style == PS_NULL;
}
bool IsNullBrush(HBRUSH brush) {
    return !brush || brush->style == BS_NULL;
}

// A device point of any size: a caller's coordinates near the int limits plus the DC's offset.
struct SWidePoint {
    long long x = 0;
    long long y = 0;
};

SWidePoint WidePoint(QPoint point) {
    return SWidePoint{point.x(), point.y()};
}

// The part of the line from a to b (b left out) that can touch box, as the pixels i0 to i1 of
// the line's walk: pixel i lies i steps along the major axis from a. The pixels before i0 and
// from i1 on lie outside box; the minor coordinate is bounded conservatively, so i0..i1 may
// hold a few pixels more. False when no pixel can touch box.
bool ClipLineWalk(SWidePoint a, SWidePoint b, const QRect& box, long long* i0, long long* i1) {
    const long long dx = b.x - a.x, dy = b.y - a.y;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return false;
    // Pixel i is at a + (d * i) / steps, rounded; a coordinate c crosses [low, high] between
    // the steps where the exact line does, widened by one step for the rounding.
    double first = 0, last = static_cast<double>(steps);
    const auto limit = [&](long long start, long long delta, long long low, long long high) {
        if (delta == 0) {
            if (start < low || start > high)
                last = -1;
            return;
        }
        const double perStep = static_cast<double>(delta) / static_cast<double>(steps);
        double enter = (static_cast<double>(low) - 1 - static_cast<double>(start)) / perStep;
        double leave = (static_cast<double>(high) + 1 - static_cast<double>(start)) / perStep;
        if (enter > leave)
            std::swap(enter, leave);
        first = std::max(first, enter - 1);
        last = std::min(last, leave + 1);
    };
    limit(a.x, dx, box.left(), box.right());
    limit(a.y, dy, box.top(), box.bottom());
    if (first > last)
        return false;
    *i0 = std::clamp(static_cast<long long>(std::floor(first)), 0LL, steps);
    *i1 = std::clamp(static_cast<long long>(std::ceil(last)), 0LL, steps);
    return *i0 < *i1;
}

// Pixel i of the walk from a to b, rounded the way the walk rounds it to within a pixel.
QPoint LineWalkPoint(SWidePoint a, SWidePoint b, long long i) {
    const long long dx = b.x - a.x, dy = b.y - a.y;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (i <= 0)
        return QPoint(static_cast<int>(a.x), static_cast<int>(a.y));
    if (i >= steps)
        return QPoint(static_cast<int>(b.x), static_cast<int>(b.y));
    const auto along = [&](long long start, long long delta) {
        const __int128 scaled = static_cast<__int128>(delta) * i;
        const long double exact = static_cast<long double>(scaled) / static_cast<long double>(steps);
        return static_cast<int>(start + std::llround(exact));
    };
    return QPoint(along(a.x, dx), along(a.y, dy));
}

// A pen line from a to b in device pixels, leaving out b, as the system draws cosmetic lines.
// The line is cut to the clip before its pixels are walked, so that coordinates far outside
// the surface cost only what the visible part costs; dashes keep the phase they would have had
// from a.
void DrawDeviceLine(HDC dc, const SSurface& surface, SWidePoint wideA, SWidePoint wideB) {
    const SDcAttributes& attributes = dc->attributes;
    HPEN pen = attributes.pen;
    if (IsNullPen(pen) || (wideA.x == wideB.x && wideA.y == wideB.y))
        return;
    const QRegion clip = DeviceClip(dc, surface);
    if (clip.isEmpty())
        return;
    const int margin = std::max(pen->width, 1) + 2;
    const QRect box = clip.boundingRect().adjusted(-margin, -margin, margin, margin);
    long long first = 0, last = 0;
    if (!ClipLineWalk(wideA, wideB, box, &first, &last))
        return;
    if (pen->width > 1) {
        const QPoint a = LineWalkPoint(wideA, wideB, first);
        const QPoint b = LineWalkPoint(wideA, wideB, last);
        if (a == b)
            return;
        const QRect bounds =
            QRect(a, b).normalized().adjusted(-pen->width, -pen->width, pen->width, pen->width);
        const DWORD pixel = ColorToPixel(surface, pen->color);
        const int width = pen->width;
        PaintFigure(dc, surface, bounds, pixel, attributes.rop2, [&](QPainter& painter) {
            painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(QPointF(a) + QPointF(0.5, 0.5), QPointF(b) + QPointF(0.5, 0.5));
        });
        return;
    }
    const std::vector<QRect> rects = ClipRects(clip);
    if (rects.empty())
        return;
    const SPlotter plotter{surface, rects, attributes.rop2, PixelMask(surface)};
    const DWORD pixel = ColorToPixel(surface, pen->color);
    const DWORD gapPixel = ColorToPixel(surface, attributes.backgroundColor);
    const bool opaqueGaps = attributes.backgroundMode == OPAQUE;
    const std::vector<int> pattern = StylePattern(pen->style);
    size_t segment = 0;
    int left = pattern.empty() ? 0 : pattern[0];

    // A line of moderate length is walked from its start, drawing only its visible steps, so that
    // its pixels are exactly those of the uncut line; a longer one starts at its first visible
    // step, with the dash phase carried over.
    constexpr long long kExactWalk = 1 << 18;
    SWidePoint from = wideA, to = wideB;
    long long skip = first, count = last;
    if (std::max(std::llabs(wideB.x - wideA.x), std::llabs(wideB.y - wideA.y)) > kExactWalk) {
        const QPoint a = LineWalkPoint(wideA, wideB, first);
        const QPoint b = LineWalkPoint(wideA, wideB, last);
        from = SWidePoint{a.x(), a.y()};
        to = SWidePoint{b.x(), b.y()};
        if (!pattern.empty()) {
            long long period = 0;
            for (int length : pattern)
                period += length;
            long long phase = first % period;
            while (phase >= left) {
                phase -= left;
                segment = (segment + 1) % pattern.size();
                left = pattern[segment];
            }
            left -= static_cast<int>(phase);
        }
        skip = 0;
        count = std::max(std::llabs(to.x - from.x), std::llabs(to.y - from.y));
    }

    long long x = from.x, y = from.y;
    const long long dx = std::llabs(to.x - x), dy = -std::llabs(to.y - y);
    const int sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
    long long error = dx + dy;
    QRect touched;
    for (long long step = 0; step < count && (x != to.x || y != to.y); ++step) {
        if (step >= skip) {
            const bool on = pattern.empty() || segment % 2 == 0;
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            if (on)
                plotter.Plot(px, py, pixel);
            else if (opaqueGaps)
                plotter.Plot(px, py, gapPixel);
            touched |= QRect(px, py, 1, 1);
        }
        if (!pattern.empty() && --left == 0) {
            segment = (segment + 1) % pattern.size();
            left = pattern[segment];
        }
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (!touched.isNull())
        MarkDirty(dc, touched);
}

void DrawDeviceLine(HDC dc, const SSurface& surface, QPoint a, QPoint b) {
    DrawDeviceLine(dc, surface, WidePoint(a), WidePoint(b));
}

// The pixel values of a pattern brush, in the pattern's order.
std::vector<DWORD> PatternPixels(const SSurface& surface, HBRUSH brush) {
    std::vector<DWORD> pixels(brush->pattern.size());
    std::unordered_map<COLORREF, DWORD> cache;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const COLORREF color = brush->pattern[i];
        auto found = cache.find(color);
        if (found == cache.end())
            found = cache.emplace(color, ColorToPixel(surface, color)).first;
        pixels[i] = found->second;
    }
    return pixels;
}

int PositiveModulo(int value, int modulus) {
    const int result = value % modulus;
    return result < 0 ? result + modulus : result;
}

bool HatchCovers(int hatch, int x, int y) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return PositiveModulo(y, 8) == 0;
    case HS_VERTICAL:
        return PositiveModulo(x, 8) == 0;
    case HS_FDIAGONAL:
        return PositiveModulo(x - y, 8) == 0;
    case HS_BDIAGONAL:
        return PositiveModulo(x + y, 8) == 0;
    case HS_CROSS:
        return PositiveModulo(x, 8) == 0 || PositiveModulo(y, 8) == 0;
    default:
        return PositiveModulo(x - y, 8) == 0 || PositiveModulo(x + y, 8) == 0;
    }
}

bool RopUsesSource(unsigned rop3) {
    return ((rop3 >> 2) & 0x33) != (rop3 & 0x33);
}
bool RopUsesPattern(unsigned rop3) {
    return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F);
}

// The core of every blit: copies source pixels from sourceOrigin (device pixels of source) to
// rect (device pixels of dc), clipped, converting between the formats.
void BlitSurface(HDC dc, const SSurface& target, const QRect& rect, const SSurface& source,
                 QPoint sourceOrigin, DWORD rop) {
    const unsigned rop3 = (rop >> 16) & 0xFF;
    const bool usesSource = RopUsesSource(rop3);
    const bool usesPattern = RopUsesPattern(rop3);
    QRect area = rect;
    if (usesSource) {
        // Keep only what the source holds; the destination moves with it.
        const QRect sourceRect = QRect(sourceOrigin, rect.size()) & QRect(0, 0, source.width, source.height);
        if (sourceRect.isEmpty())
            return;
        area = QRect(rect.topLeft() + (sourceRect.topLeft() - sourceOrigin), sourceRect.size());
    }
    const QRegion clip = DeviceClip(dc, target) & area;
    if (clip.isEmpty())
        return;
    const QPoint shift = sourceOrigin - rect.topLeft();
    const DWORD mask = PixelMask(target);

    // Pixel conversion from the source's values to the target's.
    std::vector<DWORD> lookup;
    const bool sameFormat = source.bitsPerPixel == target.bitsPerPixel;
    if (usesSource && !sameFormat && source.bitsPerPixel == 8) {
        lookup.resize(256);
        for (int i = 0; i < 256; ++i)
            lookup[static_cast<size_t>(i)] =
                ColorToPixel(target, PixelToColor(source, static_cast<DWORD>(i)));
    }
    std::unordered_map<COLORREF, DWORD> nearest;
    const auto convert = [&](DWORD value) -> DWORD {
        if (sameFormat)
            return value;
        if (!lookup.empty())
            return lookup[value & 0xFF];
        const COLORREF color = PixelToColor(source, value);
        if (target.bitsPerPixel != 8)
            return ColorToPixel(target, color);
        auto found = nearest.find(color);
        if (found == nearest.end())
            found = nearest.emplace(color, ColorToPixel(target, color)).first;
        return found->second;
    };

    HBRUSH brush = dc->attributes.brush;
    std::vector<DWORD> pattern;
    DWORD solidPattern = 0;
    if (usesPattern && brush && brush->style == BS_PATTERN)
        pattern = PatternPixels(target, brush);
    else if (usesPattern && brush)
        solidPattern = ColorToPixel(target, brush->color);
    const QPoint brushOrigin(dc->attributes.brushOrigin.x, dc->attributes.brushOrigin.y);

    // Overlapping copies within one surface read from a snapshot of the source rows.
    std::vector<BYTE> snapshot;
    SSurface reading = source;
    if (usesSource && source.top == target.top) {
        const int bytesPerRow = source.width * source.bitsPerPixel / 8;
        snapshot.resize(static_cast<size_t>(bytesPerRow) * static_cast<size_t>(source.height));
        for (int y = 0; y < source.height; ++y)
            std::memcpy(snapshot.data() + static_cast<size_t>(y) * bytesPerRow, source.Row(y),
                        static_cast<size_t>(bytesPerRow));
        reading.top = snapshot.data();
        reading.pitch = bytesPerRow;
    }

    for (const QRect& part : clip) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const int sourceY = y + shift.y();
            if (rop == SRCCOPY && sameFormat && target.bitsPerPixel == 8) {
                std::memcpy(target.Row(y) + part.left(), reading.Row(sourceY) + part.left() + shift.x(),
                            static_cast<size_t>(part.width()));
                continue;
            }
            if (rop == SRCCOPY && target.bitsPerPixel == 32 && !lookup.empty()) {
                const BYTE* from = reading.Row(sourceY) + part.left() + shift.x();
                auto* to = reinterpret_cast<DWORD*>(target.Row(y)) + part.left();
                const DWORD* table = lookup.data();
                for (int i = 0; i < part.width(); ++i)
                    to[i] = table[from[i]];
                continue;
            }
            for (int x = part.left(); x <= part.right(); ++x) {
                const DWORD sourcePixel =
                    usesSource ? convert(ReadPixel(reading, x + shift.x(), sourceY)) : 0;
                DWORD value;
                if (rop == SRCCOPY) {
                    value = sourcePixel;
                } else {
                    DWORD patternPixel = solidPattern;
                    if (!pattern.empty()) {
                        const int px = PositiveModulo(x - brushOrigin.x(), brush->patternWidth);
                        const int py = PositiveModulo(y - brushOrigin.y(), brush->patternHeight);
                        patternPixel = pattern[static_cast<size_t>(py * brush->patternWidth + px)];
                    }
                    const DWORD old = ReadPixel(target, x, y);
                    value = (ApplyRop3(rop3, patternPixel, sourcePixel, old) & mask) | (old & ~mask);
                }
                WritePixel(target, x, y, value);
            }
        }
    }
    MarkDirty(dc, clip.boundingRect());
}

} // namespace

// --- Shared helpers --------------------------------------------------------------------------

HDC CreateWindowDC(HWND window, bool paint, const QRegion& paintRegion) {
    HDC dc = NewDC(HDC__::EKind::Window);
    dc->window = window;
    dc->paint = paint;
    dc->paintRegion = paintRegion;
    return dc;
}

void ReleaseWindowDC(HDC dc) {
    if (!dc)
        return;
    if (CWnd* window = CWnd::FromHandle(dc->window); window && !dc->dirty.isEmpty())
        window->ShowSurfaceArea(dc->dirty);
    FreeDC(dc);
}

SSurface TargetSurface(HDC dc) {
    if (!dc)
        return SSurface();
    switch (dc->kind) {
    case HDC__::EKind::Memory:
        return SurfaceOfBitmap(dc->attributes.bitmap);
    case HDC__::EKind::Window:
        if (CWnd* window = CWnd::FromHandle(dc->window))
            return SurfaceOfImage(window->GetSurfaceImage());
        return SSurface();
    default:
        return SSurface();
    }
}

QRegion DeviceClip(HDC dc, const SSurface& surface) {
    QRegion region(0, 0, surface.width, surface.height);
    if (dc->paint)
        region &= dc->paintRegion;
    if (dc->attributes.hasClip)
        region &= dc->attributes.clip;
    return region;
}

void PaintFigure(HDC dc, const SSurface& surface, const QRect& bounds, DWORD pixel, int rop2,
                 const std::function<void(QPainter&)>& draw) {
    const QRegion clip = DeviceClip(dc, surface) & bounds;
    if (clip.isEmpty())
        return;
    const QRect area = clip.boundingRect();
    QImage coverage(area.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-area.topLeft());
        draw(painter);
    }
    const DWORD mask = PixelMask(surface);
    for (const QRect& part : clip) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(y - area.top()));
            for (int x = part.left(); x <= part.right(); ++x) {
                if (qAlpha(line[x - area.left()]) < 128)
                    continue;
                if (rop2 == R2_COPYPEN) {
                    WritePixel(surface, x, y, pixel);
                } else {
                    const DWORD old = ReadPixel(surface, x, y);
                    WritePixel(surface, x, y, (ApplyRop2(rop2, pixel, old) & mask) | (old & ~mask));
                }
            }
        }
    }
    MarkDirty(dc, area);
}

void FillDeviceRect(HDC dc, const SSurface& surface, const QRect& rect, HBRUSH brush) {
    if (IsNullBrush(brush) || !surface.IsValid() || rect.isEmpty())
        return;
    const QRegion clip = DeviceClip(dc, surface) & rect;
    if (clip.isEmpty())
        return;
    const QPoint origin(dc->attributes.brushOrigin.x, dc->attributes.brushOrigin.y);
    if (brush->style == BS_PATTERN) {
        const std::vector<DWORD> pixels = PatternPixels(surface, brush);
        for (const QRect& part : clip) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                const int row = PositiveModulo(y - origin.y(), brush->patternHeight) * brush->patternWidth;
                for (int x = part.left(); x <= part.right(); ++x)
                    WritePixel(surface, x, y,
                               pixels[static_cast<size_t>(
                                   row + PositiveModulo(x - origin.x(), brush->patternWidth))]);
            }
        }
    } else if (brush->style == BS_HATCHED) {
        const DWORD ink = ColorToPixel(surface, brush->color);
        const DWORD paper = ColorToPixel(surface, dc->attributes.backgroundColor);
        const bool opaque = dc->attributes.backgroundMode == OPAQUE;
        for (const QRect& part : clip) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    if (HatchCovers(brush->hatch, x - origin.x(), y - origin.y()))
                        WritePixel(surface, x, y, ink);
                    else if (opaque)
                        WritePixel(surface, x, y, paper);
                }
            }
        }
    } else {
        const DWORD pixel = ColorToPixel(surface, brush->color);
        for (const QRect& part : clip) {
            for (int y = part.top(); y <= part.bottom(); ++y)
                FillSpan(surface, y, part.left(), part.right() + 1, pixel);
        }
    }
    MarkDirty(dc, clip.boundingRect());
}

// --- Free functions --------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC) {
    return NewDC(HDC__::EKind::Memory);
}

BOOL DeleteDC(HDC dc) {
    if (!dc || dc->kind == HDC__::EKind::Window)
        return FALSE;
    FreeDC(dc);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (!window)
        return NewDC(HDC__::EKind::Screen);
    if (!CWnd::FromHandle(window))
        return nullptr;
    return CreateWindowDC(window, false, QRegion());
}

int ReleaseDC(HWND, HDC dc) {
    if (!dc)
        return 0;
    if (dc->kind == HDC__::EKind::Window)
        ReleaseWindowDC(dc);
    else
        FreeDC(dc);
    return 1;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !object)
        return nullptr;
    SDcAttributes& attributes = dc->attributes;
    const auto swap = [object](auto& slot) -> HGDIOBJ {
        HGDIOBJ old = slot;
        AddSelection(object);
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(object);
        ReleaseSelection(old);
        return old;
    };
    switch (object->kind) {
    case EGdiKind::Pen:
        return swap(attributes.pen);
    case EGdiKind::Brush:
        return swap(attributes.brush);
    case EGdiKind::Font:
        return swap(attributes.font);
    case EGdiKind::Bitmap:
        if (dc->kind != HDC__::EKind::Memory)
            return nullptr;
        return swap(attributes.bitmap);
    case EGdiKind::Region:
        attributes.hasClip = true;
        attributes.clip = *static_cast<SRegionObject*>(object)->region;
        return nullptr;
    }
    return nullptr;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    if (!destination || width <= 0 || height <= 0)
        return FALSE;
    const SSurface target = TargetSurface(destination);
    if (!target.IsValid())
        return FALSE;
    const unsigned rop3 = (rop >> 16) & 0xFF;
    SSurface from;
    QPoint sourceOrigin;
    if (RopUsesSource(rop3)) {
        from = TargetSurface(source);
        if (!from.IsValid())
            return FALSE;
        sourceOrigin = QPoint(sourceX, sourceY) + DeviceOffset(source);
    }
    const QRect rect(QPoint(x, y) + DeviceOffset(destination), QSize(width, height));
    BlitSurface(destination, target, rect, from, sourceOrigin, rop);
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (!dc)
        return FALSE;
    const SSurface target = TargetSurface(dc);
    if (!target.IsValid())
        return FALSE;
    const QRect rect = NormalizedRect(x, y, x + width, y + height).translated(DeviceOffset(dc));
    if (rop == PATCOPY) {
        FillDeviceRect(dc, target, rect, dc->attributes.brush);
        return TRUE;
    }
    BlitSurface(dc, target, rect, SSurface(), QPoint(), rop & 0x00FF0000u);
    return TRUE;
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    if (width == sourceWidth && height == sourceHeight)
        return BitBlt(destination, x, y, width, height, source, sourceX, sourceY, rop);
    if (!destination || !source || width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0)
        return FALSE;
    const SSurface target = TargetSurface(destination);
    const SSurface from = TargetSurface(source);
    if (!target.IsValid() || !from.IsValid())
        return FALSE;
    // The source part as colours, scaled by the toolkit, then blitted 1:1.
    const QRect sourceRect = NormalizedRect(sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight)
                                 .translated(DeviceOffset(source));
    const QRect readable = sourceRect & QRect(0, 0, from.width, from.height);
    if (readable.isEmpty())
        return FALSE;
    QImage part(sourceRect.size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    for (int row = readable.top(); row <= readable.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(row - sourceRect.top()));
        for (int column = readable.left(); column <= readable.right(); ++column) {
            const COLORREF color = PixelToColor(from, ReadPixel(from, column, row));
            line[column - sourceRect.left()] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        }
    }
    const bool mirrorX = (width < 0) != (sourceWidth < 0);
    const bool mirrorY = (height < 0) != (sourceHeight < 0);
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    const bool smooth = destination->attributes.stretchMode == HALFTONE && target.bitsPerPixel > 8;
    QImage scaled = part.scaled(std::abs(width), std::abs(height), Qt::IgnoreAspectRatio,
                                smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
                        .convertToFormat(QImage::Format_RGB32);
    SSurface scaledSurface = SurfaceOfImage(scaled);
    scaledSurface.opaqueAlpha = false;
    const QRect rect = NormalizedRect(x, y, x + width, y + height).translated(DeviceOffset(destination));
    BlitSurface(destination, target, rect, scaledSurface, QPoint(0, 0), rop);
    return TRUE;
}

int SetStretchBltMode(HDC dc, int mode) {
    if (!dc)
        return 0;
    const int old = dc->attributes.stretchMode;
    dc->attributes.stretchMode = mode;
    return old;
}

int GetDeviceCaps(HDC, int index) {
    switch (index) {
    case HORZRES:
        return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
    if (!dc || dc->kind != HDC__::EKind::Memory || !colors)
        return 0;
    HBITMAP bitmap = dc->attributes.bitmap;
    if (!bitmap || bitmap->colors.empty() || start >= bitmap->colors.size())
        return 0;
    const UINT written = std::min<UINT>(count, static_cast<UINT>(bitmap->colors.size()) - start);
    std::copy(colors, colors + written, bitmap->colors.begin() + start);
    ++bitmap->colorVersion;
    return written;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
    if (!dc || dc->kind != HDC__::EKind::Memory || !colors)
        return 0;
    HBITMAP bitmap = dc->attributes.bitmap;
    if (!bitmap || bitmap->colors.empty() || start >= bitmap->colors.size())
        return 0;
    const UINT read = std::min<UINT>(count, static_cast<UINT>(bitmap->colors.size()) - start);
    std::copy(bitmap->colors.begin() + start, bitmap->colors.begin() + start + read, colors);
    return read;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!dc)
        return CLR_INVALID;
    const COLORREF old = dc->attributes.textColor;
    dc->attributes.textColor = color;
    return old;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!dc)
        return CLR_INVALID;
    const COLORREF old = dc->attributes.backgroundColor;
    dc->attributes.backgroundColor = color;
    return old;
}

int SetBkMode(HDC dc, int mode) {
    if (!dc)
        return 0;
    const int old = dc->attributes.backgroundMode;
    dc->attributes.backgroundMode = mode;
    return old;
}

BOOL InvertRect(HDC dc, LPCRECT rect) {
    if (!dc || !rect)
        return FALSE;
    return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// --- CDC -------------------------------------------------------------------------------------

CDC::~CDC() {
    if (m_ownsDC)
        DeleteDC();
    else
        Detach();
}

BOOL CDC::Attach(HDC dc) {
    if (!dc)
        return FALSE;
    Detach();
    m_hDC = dc;
    if (!dc->owner)
        dc->owner = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    if (dc && dc->owner == this)
        dc->owner = nullptr;
    m_hDC = nullptr;
    m_ownsDC = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)))
        return FALSE;
    m_ownsDC = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    HDC dc = m_hDC;
    const bool owned = m_ownsDC;
    Detach();
    return owned ? ::DeleteDC(dc) : FALSE;
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc)
        return nullptr;
    if (dc->owner)
        return dc->owner;
    if (!dc->borrowedWrapper) {
        dc->borrowedWrapper = std::make_unique<CDC>();
        dc->borrowedWrapper->m_hDC = dc;
    }
    return dc->borrowedWrapper.get();
}

CPen* CDC::SelectObject(CPen* pen) {
    return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)))
                  : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return object ? CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject)) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    return ::SelectObject(m_hDC, object);
}
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, GetStockObject(index)));
}
CPen* CDC::GetCurrentPen() const {
    return m_hDC ? CPen::FromHandle(m_hDC->attributes.pen) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_hDC ? CBrush::FromHandle(m_hDC->attributes.brush) : nullptr;
}
CFont* CDC::GetCurrentFont() const {
    return m_hDC ? CFont::FromHandle(m_hDC->attributes.font) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_hDC ? CBitmap::FromHandle(m_hDC->attributes.bitmap) : nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return ::SetTextColor(m_hDC, color);
}
COLORREF CDC::GetTextColor() const {
    return m_hDC ? m_hDC->attributes.textColor : CLR_INVALID;
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return ::SetBkColor(m_hDC, color);
}
COLORREF CDC::GetBkColor() const {
    return m_hDC ? m_hDC->attributes.backgroundColor : CLR_INVALID;
}
int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetBkMode() const {
    return m_hDC ? m_hDC->attributes.backgroundMode : 0;
}
int CDC::SetROP2(int mode) {
    if (!m_hDC)
        return 0;
    const int old = m_hDC->attributes.rop2;
    m_hDC->attributes.rop2 = mode;
    return old;
}
int CDC::GetROP2() const {
    return m_hDC ? m_hDC->attributes.rop2 : 0;
}
UINT CDC::SetTextAlign(UINT flags) {
    if (!m_hDC)
        return 0;
    const UINT old = m_hDC->attributes.textAlign;
    m_hDC->attributes.textAlign = flags;
    return old;
}
UINT CDC::GetTextAlign() const {
    return m_hDC ? m_hDC->attributes.textAlign : 0;
}
int CDC::SetStretchBltMode(int mode) {
    return ::SetStretchBltMode(m_hDC, mode);
}
CPoint CDC::SetBrushOrg(int x, int y) {
    if (!m_hDC)
        return CPoint();
    const CPoint old(m_hDC->attributes.brushOrigin);
    m_hDC->attributes.brushOrigin = POINT{x, y};
    return old;
}
CPoint CDC::SetViewportOrg(int x, int y) {
    if (!m_hDC)
        return CPoint();
    const CPoint old(m_hDC->attributes.viewportOrigin);
    m_hDC->attributes.viewportOrigin = POINT{x, y};
    return old;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + dx, old.y + dy);
    return old;
}
CPoint CDC::GetViewportOrg() const {
    return m_hDC ? CPoint(m_hDC->attributes.viewportOrigin) : CPoint();
}
CPoint CDC::SetWindowOrg(int x, int y) {
    if (!m_hDC)
        return CPoint();
    const CPoint old(m_hDC->attributes.windowOrigin);
    m_hDC->attributes.windowOrigin = POINT{x, y};
    return old;
}
CPoint CDC::GetWindowOrg() const {
    return m_hDC ? CPoint(m_hDC->attributes.windowOrigin) : CPoint();
}

int CDC::SaveDC() {
    if (!m_hDC)
        return 0;
    HoldAttributes(m_hDC->attributes);
    m_hDC->saved.push_back(m_hDC->attributes);
    return static_cast<int>(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    if (!m_hDC || m_hDC->saved.empty())
        return FALSE;
    const int count = static_cast<int>(m_hDC->saved.size());
    const int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (level < 1 || level > count)
        return FALSE;
    while (static_cast<int>(m_hDC->saved.size()) > level) {
        ReleaseAttributes(m_hDC->saved.back());
        m_hDC->saved.pop_back();
    }
    ReleaseAttributes(m_hDC->attributes);
    m_hDC->attributes = m_hDC->saved.back();
    m_hDC->saved.pop_back();
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    if (!m_hDC)
        return ERROR;
    const SSurface surface = TargetSurface(m_hDC);
    SDcAttributes& attributes = m_hDC->attributes;
    const QRegion base = attributes.hasClip ? attributes.clip : QRegion(0, 0, surface.width, surface.height);
    attributes.clip = base & NormalizedRect(left, top, right, bottom).translated(DeviceOffset(m_hDC));
    attributes.hasClip = true;
    return RegionType(DeviceClip(m_hDC, surface));
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    if (!m_hDC)
        return ERROR;
    const SSurface surface = TargetSurface(m_hDC);
    SDcAttributes& attributes = m_hDC->attributes;
    const QRegion base = attributes.hasClip ? attributes.clip : QRegion(0, 0, surface.width, surface.height);
    attributes.clip =
        base.subtracted(NormalizedRect(left, top, right, bottom).translated(DeviceOffset(m_hDC)));
    attributes.hasClip = true;
    return RegionType(DeviceClip(m_hDC, surface));
}

int CDC::SelectClipRgn(CRgn* region) {
    if (!m_hDC)
        return ERROR;
    SDcAttributes& attributes = m_hDC->attributes;
    if (!region || !region->m_hObject) {
        attributes.hasClip = false;
        attributes.clip = QRegion();
    } else {
        attributes.hasClip = true;
        attributes.clip = *static_cast<SRegionObject*>(region->m_hObject)->region;
    }
    return RegionType(DeviceClip(m_hDC, TargetSurface(m_hDC)));
}

int CDC::GetClipBox(LPRECT rect) const {
    if (!m_hDC || !rect)
        return ERROR;
    const QRegion clip = DeviceClip(m_hDC, TargetSurface(m_hDC));
    const QRect box = clip.boundingRect().translated(-DeviceOffset(m_hDC));
    *rect = clip.isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return RegionType(clip);
}

BOOL CDC::PtVisible(int x, int y) const {
    return m_hDC && DeviceClip(m_hDC, TargetSurface(m_hDC)).contains(QPoint(x, y) + DeviceOffset(m_hDC));
}

BOOL CDC::RectVisible(LPCRECT rect) const {
    if (!m_hDC || !rect)
        return FALSE;
    const QRect area =
        NormalizedRect(rect->left, rect->top, rect->right, rect->bottom).translated(DeviceOffset(m_hDC));
    return DeviceClip(m_hDC, TargetSurface(m_hDC)).intersects(area);
}

CPoint CDC::MoveTo(int x, int y) {
    if (!m_hDC)
        return CPoint();
    const CPoint old(m_hDC->attributes.position);
    m_hDC->attributes.position = POINT{x, y};
    return old;
}

CPoint CDC::GetCurrentPosition() const {
    return m_hDC ? CPoint(m_hDC->attributes.position) : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_hDC)
        return FALSE;
    const SSurface surface = TargetSurface(m_hDC);
    const POINT from = m_hDC->attributes.position;
    m_hDC->attributes.position = POINT{x, y};
    if (!surface.IsValid())
        return FALSE;
    const QPoint offset = DeviceOffset(m_hDC);
    DrawDeviceLine(
        m_hDC, surface,
        SWidePoint{static_cast<long long>(from.x) + offset.x(), static_cast<long long>(from.y) + offset.y()},
        SWidePoint{static_cast<long long>(x) + offset.x(), static_cast<long long>(y) + offset.y()});
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2)
        return FALSE;
    const POINT saved = m_hDC->attributes.position;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        LineTo(points[i].x, points[i].y);
    m_hDC->attributes.position = saved;
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2)
        return FALSE;
    const SSurface surface = TargetSurface(m_hDC);
    if (!surface.IsValid())
        return FALSE;
    const QPoint offset = DeviceOffset(m_hDC);
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y) + offset;
    HBRUSH brush = m_hDC->attributes.brush;
    if (!IsNullBrush(brush)) {
        const DWORD pixel = ColorToPixel(surface, brush->color);
        PaintFigure(m_hDC, surface, polygon.boundingRect(), pixel, R2_COPYPEN, [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        });
    }
    const POINT saved = m_hDC->attributes.position;
    for (int i = 0; i < count; ++i)
        DrawDeviceLine(m_hDC, surface, polygon[i], polygon[(i + 1) % count]);
    m_hDC->attributes.position = saved;
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (!m_hDC)
        return FALSE;
    const SSurface surface = TargetSurface(m_hDC);
    if (!surface.IsValid())
        return FALSE;
    const QRect rect = NormalizedRect(left, top, right, bottom).translated(DeviceOffset(m_hDC));
    HPEN pen = m_hDC->attributes.pen;
    if (IsNullPen(pen)) {
        // Without an outline the figure is one pixel smaller, as the system draws it.
        FillDeviceRect(m_hDC, surface, rect.adjusted(0, 0, -1, -1), m_hDC->attributes.brush);
        return TRUE;
    }
    FillDeviceRect(m_hDC, surface, rect.adjusted(1, 1, -1, -1), m_hDC->attributes.brush);
    if (pen->width > 1) {
        const DWORD pixel = ColorToPixel(surface, pen->color);
        const int width = pen->width;
        PaintFigure(m_hDC, surface, rect.adjusted(-width, -width, width, width), pixel,
                    m_hDC->attributes.rop2, [&](QPainter& painter) {
                        painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                        painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
                    });
        return TRUE;
    }
    const QPoint topLeft = rect.topLeft(), topRight(rect.right(), rect.top()),
                 bottomRight = rect.bottomRight(), bottomLeft(rect.left(), rect.bottom());
    if (rect.width() == 1 || rect.height() == 1) {
        DrawDeviceLine(m_hDC, surface, topLeft,
                       bottomRight + QPoint(rect.width() == 1 ? 0 : 1, rect.height() == 1 ? 0 : 1));
        return TRUE;
    }
    DrawDeviceLine(m_hDC, surface, topLeft, topRight);
    DrawDeviceLine(m_hDC, surface, topRight, bottomRight);
    DrawDeviceLine(m_hDC, surface, bottomRight, bottomLeft);
    DrawDeviceLine(m_hDC, surface, bottomLeft, topLeft);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    return RoundRect(left, top, right, bottom, right - left, bottom - top);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
    if (!m_hDC)
        return FALSE;
    const SSurface surface = TargetSurface(m_hDC);
    if (!surface.IsValid())
        return FALSE;
    const QRect rect = NormalizedRect(left, top, right, bottom).translated(DeviceOffset(m_hDC));
    const QRectF figure = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal rx = std::abs(width) / 2.0, ry = std::abs(height) / 2.0;
    HBRUSH brush = m_hDC->attributes.brush;
    if (!IsNullBrush(brush)) {
        PaintFigure(m_hDC, surface, rect, ColorToPixel(surface, brush->color), R2_COPYPEN,
                    [&](QPainter& painter) {
                        painter.setPen(Qt::NoPen);
                        painter.setBrush(Qt::white);
                        painter.drawRoundedRect(figure, rx, ry);
                    });
    }
    HPEN pen = m_hDC->attributes.pen;
    if (!IsNullPen(pen)) {
        const int penWidth = pen->width;
        PaintFigure(m_hDC, surface, rect.adjusted(-penWidth, -penWidth, penWidth, penWidth),
                    ColorToPixel(surface, pen->color), m_hDC->attributes.rop2, [&](QPainter& painter) {
                        painter.setPen(QPen(Qt::white, penWidth > 1 ? penWidth : 0));
                        painter.setBrush(Qt::NoBrush);
                        painter.drawRoundedRect(figure, rx, ry);
                    });
    }
    return TRUE;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (!m_hDC || !rect || !brush)
        return;
    const QRect area =
        NormalizedRect(rect->left, rect->top, rect->right, rect->bottom).translated(DeviceOffset(m_hDC));
    FillDeviceRect(m_hDC, TargetSurface(m_hDC), area, static_cast<HBRUSH>(brush->m_hObject));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    if (!m_hDC || !rect)
        return;
    SetBkColor(color);
    SBrushObject brush;
    brush.color = color;
    const QRect area =
        NormalizedRect(rect->left, rect->top, rect->right, rect->bottom).translated(DeviceOffset(m_hDC));
    FillDeviceRect(m_hDC, TargetSurface(m_hDC), area, &brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (!rect || !brush)
        return;
    const CRect r(*rect);
    if (r.IsRectEmpty())
        return;
    const RECT sides[] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top, r.left + 1, r.bottom},
                          {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& side : sides)
        FillRect(&side, brush);
}

void CDC::InvertRect(LPCRECT rect) {
    ::InvertRect(m_hDC, rect);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    const COLORREF background = GetBkColor();
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
    SetBkColor(background);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) {
    if (!m_hDC || !rect)
        return FALSE;
    CRect r(*rect);
    const COLORREF background = GetBkColor();
    const auto side = [&](COLORREF topLeft, COLORREF bottomRight) {
        if (flags & BF_TOP)
            FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
        if (flags & BF_LEFT)
            FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
        if (flags & BF_BOTTOM)
            FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
        if (flags & BF_RIGHT)
            FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
        r.DeflateRect((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? 1 : 0,
                      (flags & BF_BOTTOM) ? 1 : 0);
    };
    if (flags & BF_MONO) {
        side(GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    } else if (flags & BF_FLAT) {
        side(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        if (edge & BDR_RAISEDOUTER)
            side(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        else if (edge & BDR_SUNKENOUTER)
            side(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        if (edge & BDR_RAISEDINNER)
            side(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        else if (edge & BDR_SUNKENINNER)
            side(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
    if (flags & BF_MIDDLE)
        FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    SetBkColor(background);
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT rect) {
    if (!m_hDC || !rect)
        return;
    const SSurface surface = TargetSurface(m_hDC);
    if (!surface.IsValid())
        return;
    const QRect area =
        NormalizedRect(rect->left, rect->top, rect->right, rect->bottom).translated(DeviceOffset(m_hDC));
    if (area.isEmpty())
        return;
    const std::vector<QRect> rects = ClipRects(DeviceClip(m_hDC, surface));
    const SPlotter plotter{surface, rects, R2_NOT, PixelMask(surface)};
    // Every other pixel of the frame, inverted, so that a second call removes it.
    for (int x = area.left(); x <= area.right(); ++x) {
        if ((x + area.top()) % 2 == 0)
            plotter.Plot(x, area.top(), 0);
        if (area.height() > 1 && (x + area.bottom()) % 2 == 0)
            plotter.Plot(x, area.bottom(), 0);
    }
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        if ((area.left() + y) % 2 == 0)
            plotter.Plot(area.left(), y, 0);
        if (area.width() > 1 && (area.right() + y) % 2 == 0)
            plotter.Plot(area.right(), y, 0);
    }
    MarkDirty(m_hDC, area);
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) {
    if (!m_hDC || !rect)
        return FALSE;
    CRect r(*rect);
    const bool pushed = (state & DFCS_PUSHED) != 0;
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    const auto drawButton = [&](CRect box) {
        if (state & DFCS_FLAT) {
            FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
            Draw3dRect(&box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else {
            DrawEdge(&box, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        }
    };
    if (type == DFC_SCROLL) {
        drawButton(r);
        // A filled triangle pointing in the button's direction.
        const UINT direction = state & 0x0F;
        const int size = std::max(1, std::min(r.Width(), r.Height()) / 4);
        CPoint centre = r.CenterPoint();
        if (pushed)
            centre.Offset(1, 1);
        const COLORREF color = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        for (int i = 0; i < size; ++i) {
            switch (direction) {
            case DFCS_SCROLLUP:
                FillSolidRect(centre.x - i, centre.y - size / 2 + i, 2 * i + 1, 1, color);
                break;
            case DFCS_SCROLLLEFT:
                FillSolidRect(centre.x - size / 2 + i, centre.y - i, 1, 2 * i + 1, color);
                break;
            case DFCS_SCROLLRIGHT:
                FillSolidRect(centre.x + size / 2 - i, centre.y - i, 1, 2 * i + 1, color);
                break;
            default:
                FillSolidRect(centre.x - i, centre.y + size / 2 - i, 2 * i + 1, 1, color);
                break;
            }
        }
        return TRUE;
    }
    if (type == DFC_BUTTON) {
        if (state & DFCS_BUTTONPUSH) {
            drawButton(r);
            return TRUE;
        }
        const int side = std::min({r.Width(), r.Height(), 13});
        CRect box(r.left, r.top + (r.Height() - side) / 2, r.left + side,
                  r.top + (r.Height() - side) / 2 + side);
        if (state & DFCS_FLAT) {
            FillSolidRect(&box, GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW));
            Draw3dRect(&box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else {
            CRect inner = box;
            DrawEdge(&inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            FillSolidRect(&inner, GetSysColor((inactive || pushed) ? COLOR_BTNFACE : COLOR_WINDOW));
        }
        if (state & DFCS_CHECKED) {
            const COLORREF color = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
            const int x0 = box.left + 3, y0 = box.top + box.Height() / 2 - 1;
            for (int i = 0; i < 7 && x0 + i < box.right - 2; ++i) {
                const int y = i < 3 ? y0 + i : y0 + 4 - i;
                FillSolidRect(x0 + i, y, 1, 3, color);
            }
        }
        return TRUE;
    }
    drawButton(r);
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (!m_hDC)
        return CLR_INVALID;
    const SSurface surface = TargetSurface(m_hDC);
    if (!surface.IsValid())
        return CLR_INVALID;
    const QPoint point = QPoint(x, y) + DeviceOffset(m_hDC);
    if (!DeviceClip(m_hDC, surface).contains(point))
        return CLR_INVALID;
    const DWORD pixel = ColorToPixel(surface, color);
    WritePixel(surface, point.x(), point.y(), pixel);
    MarkDirty(m_hDC, QRect(point, QSize(1, 1)));
    return PixelToColor(surface, pixel);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color) {
    return SetPixel(x, y, color) != CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_hDC)
        return CLR_INVALID;
    const SSurface surface = TargetSurface(m_hDC);
    const QPoint point = QPoint(x, y) + DeviceOffset(m_hDC);
    if (!surface.IsValid() || !QRect(0, 0, surface.width, surface.height).contains(point))
        return CLR_INVALID;
    return PixelToColor(surface, ReadPixel(surface, point.x(), point.y()));
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY,
                        sourceWidth, sourceHeight, rop);
}

// --- Window device contexts ------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    if (window)
        Attach(window->BeginPaint(&m_ps));
}

CPaintDC::~CPaintDC() {
    HDC dc = Detach();
    if (CWnd* window = CWnd::FromHandle(m_hWnd))
        window->EndPaint(&m_ps);
    else if (dc)
        ReleaseWindowDC(dc);
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    if (m_hWnd)
        Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    HDC dc = Detach();
    if (dc)
        ::ReleaseDC(m_hWnd, dc);
}
