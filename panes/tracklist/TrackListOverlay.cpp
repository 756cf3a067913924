// What the track list draws over its finished roll picture: the play cursor, the cell cursor, the
// loop markers, the frames of track selections and the header bands of measure ranges, and the
// insertion marker of a track drag in the label surface. Each overlay inverts pixels (index +
// 128), remembers what it inverted and inverts it back to go away; every operation answers the
// roll rectangle it changed.

#include <algorithm>

#include "editing/EditingServices.h"
#include "editing/SelectionTrack.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "panes/tracklist/TrackListSheet.h"
#include "song/CindelData.h"

// --- Play cursor --------------------------------------------------------------------------------

CRect CTrackListSheet::DrawPlayCursor() {
    CRect changed = ErasePlayCursor();
    CDibSection_8& surface = m_rollSurface;
    if (!surface.GetBitmap())
        return changed;
    const int x = TickToX(GetEditingHost()->GetPlayPosition());
    if (x >= 0 && x < surface.GetWidth()) {
        const int height =
            std::min(surface.GetHeight(), kHeaderHeight + (GetTrackCount() - GetFirstTrack()) * m_cyTrack);
        const bool bold = g_pPianoRollWnd && g_pPianoRollWnd->m_nPerfLineBold;
        m_playCursorColumns = bold && x + 1 < surface.GetWidth() ? 2 : 1;
        m_playCursorX = x;
        m_playCursorHeight = height;
        surface.ResetClip();
        surface.InvertRect(x, 0, m_playCursorColumns, height);
        changed.UnionRect(changed, CRect(x, 0, x + m_playCursorColumns, height));
    }
    if (m_settings.cursorMode != 0)
        changed.UnionRect(changed, DrawCellCursor(false));
    return changed;
}

CRect CTrackListSheet::ErasePlayCursor() {
    if (m_playCursorX < 0 || !m_rollSurface.GetBitmap())
        return CRect();
    const CRect rect(m_playCursorX, 0, m_playCursorX + m_playCursorColumns, m_playCursorHeight);
    m_rollSurface.ResetClip();
    m_rollSurface.InvertRect(rect);
    m_playCursorX = -1;
    return rect;
}

bool CTrackListSheet::TurnPageIfNeeded(bool notify) {
    const int play = GetEditingHost()->GetPlayPosition();
    const int x = TickToX(play);
    const int width = m_rollRect.Width();
    const int limit = width >= 101 ? width - kPageTurnMargin : width;
    if (x >= 0 && x < limit)
        return false;
    return ScrollToTick(play, notify);
}

// --- Cell cursor --------------------------------------------------------------------------------

CRect CTrackListSheet::CellCursorRect() const {
    const CCindelData* song = GetData();
    if (!song || m_settings.cursorMode == 0)
        return CRect();
    const int track = song->GetCurrentTrackIndex();
    int measure = 0;
    int inMeasure = 0;
    const int start = song->TickToMeasureTick(GetEditingHost()->GetPlayPosition(), &measure, &inMeasure);
    const int next = song->MeasureToTick(measure + 1);
    return CRect(TickToX(start), TrackToY(track), TickToX(next) + 1, TrackToY(track + 1));
}

void CTrackListSheet::InvertCell(const CRect& cell) {
    m_rollSurface.SetClipRect(CRect(0, kHeaderHeight, m_rollSurface.GetWidth(), m_rollSurface.GetHeight()));
    if (m_settings.cursorMode == 2)
        m_rollSurface.InvertRect(cell);
    else
        m_rollSurface.InvertThickFrame(cell, 3);
    m_rollSurface.ResetClip();
}

CRect CTrackListSheet::DrawCellCursor(bool blit) {
    if (!m_rollSurface.GetBitmap())
        return CRect();
    const CRect cell = CellCursorRect();
    if (cell == m_cellCursor)
        return CRect();
    CRect changed = EraseCellCursor();
    if (!cell.IsRectEmpty()) {
        InvertCell(cell);
        m_cellCursor = cell;
        changed.UnionRect(changed, cell);
    }
    if (blit)
        BlitRoll(changed);
    return changed;
}

CRect CTrackListSheet::EraseCellCursor() {
    if (m_cellCursor.IsRectEmpty() || !m_rollSurface.GetBitmap())
        return CRect();
    const CRect cell = m_cellCursor;
    InvertCell(cell);
    m_cellCursor.SetRectEmpty();
    return cell;
}

// --- Loop markers -------------------------------------------------------------------------------

CRect CTrackListSheet::DrawLoopMarkers(bool blit, bool withCursor) {
    CDibSection_8& surface = m_rollSurface;
    if (!surface.GetBitmap())
        return CRect();
    CRect changed;
    CSelection* selection = GetSelection();
    const bool bands = withCursor && selection && selection->GetKind() == kSelectionAllTrack &&
                       selection->IsVisible() && selection->IsShownIn(kPaneTrackList);
    if (withCursor) {
        changed.UnionRect(changed, ErasePlayCursor());
        if (bands)
            changed.UnionRect(changed, EraseRangeBand(-1));
    }
    surface.ResetClip();
    if (!m_loopMarkers.IsRectEmpty()) {
        const CRect& old = m_loopMarkers;
        surface.ReplaceColorRange(old.left, old.top, old.Width(), old.Height(), kIndexLoopEdge,
                                  kIndexLoopBack, kIndexFace);
        changed.UnionRect(changed, old);
        m_loopMarkers.SetRectEmpty();
    }
    const CCindelData* song = GetData();
    const CRange loop = song ? song->GetLoopRange() : CRange();
    if (loop.begin < loop.end) {
        const int x0 = TickToX(loop.begin);
        const int x1 = TickToX(loop.end);
        CRect band(x0, 0, x1 + 1, kHeaderHeight - 1);
        CRect clipped;
        clipped.IntersectRect(band, CRect(0, 0, surface.GetWidth(), surface.GetHeight()));
        if (!clipped.IsRectEmpty()) {
            auto paint = [&surface, &clipped](int x, int y, BYTE index) {
                if (clipped.PtInRect(CPoint(x, y)) && *surface.PixelAt(x, y) == kIndexFace)
                    surface.SetPixel(x, y, index);
            };
            for (int y = band.top; y < band.bottom; ++y) {
                paint(band.left, y, kIndexLoopEdge);
                paint(band.right - 1, y, kIndexLoopEdge);
            }
            // 11-pixel right-angled triangles at the two top corners.
            constexpr int kTriangle = 11;
            for (int row = 0; row < kTriangle; ++row) {
                const int length = kTriangle - row;
                for (int i = 0; i < length; ++i) {
                    const BYTE index = (row == 0 || i == length - 1) ? kIndexLoopEdge : kIndexLoopInside;
                    paint(band.left + i, row, index);
                    paint(band.right - 1 - i, row, index);
                }
            }
            surface.ReplaceColor(clipped.left, clipped.top, clipped.Width(), clipped.Height(), kIndexFace,
                                 kIndexLoopBack);
            m_loopMarkers = clipped;
            changed.UnionRect(changed, clipped);
        }
    }
    if (withCursor) {
        if (bands)
            changed.UnionRect(changed, DrawAllTrackRanges(0));
        changed.UnionRect(changed, DrawPlayCursor());
    }
    if (blit)
        BlitRoll(changed);
    return changed;
}

// --- Selection frames ---------------------------------------------------------------------------

CRect CTrackListSheet::FramePixelRect(const CRect& rect) const {
    return CRect(TickToX(rect.left), TrackToY(rect.top), TickToX(rect.right) + 1, TrackToY(rect.bottom));
}

CRect CTrackListSheet::InvertFrameClipped(const CRect& widened) {
    CDibSection_8& surface = m_rollSurface;
    surface.SetClipRect(CRect(0, kHeaderHeight, surface.GetWidth(), surface.GetHeight()));
    surface.InvertThickFrame(widened, 3);
    surface.ResetClip();
    CRect changed;
    changed.IntersectRect(widened, CRect(0, kHeaderHeight, surface.GetWidth(), surface.GetHeight()));
    return changed;
}

CRect CTrackListSheet::DrawTrackRect(int key, const CRect& rect) {
    if (!m_rollSurface.GetBitmap())
        return CRect();
    CRect changed = EraseTrackRect(key);
    const CRect pixels = FramePixelRect(rect);
    if (rect.left < rect.right && rect.top < rect.bottom && !pixels.IsRectEmpty()) {
        CRect widened = pixels;
        widened.InflateRect(1, 1);
        m_frames[key] = widened;
        changed.UnionRect(changed, InvertFrameClipped(widened));
    }
    return changed;
}

CRect CTrackListSheet::EraseTrackRect(int key) {
    CRect changed;
    if (!m_rollSurface.GetBitmap())
        return changed;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (key != -1 && it->first != key) {
            ++it;
            continue;
        }
        changed.UnionRect(changed, InvertFrameClipped(it->second));
        it = m_frames.erase(it);
    }
    return changed;
}

CRect CTrackListSheet::DrawTrackRects(int dTick, int dTrack) {
    CRect changed = EraseTrackRect(-1);
    CSelection* selection = GetSelection();
    if (!selection || selection->GetKind() != kSelectionTrack)
        return changed;
    const CSelectionRects& rects = static_cast<CSelectionTrack*>(selection)->GetRects();
    for (int i = 0; i < rects.GetCount(); ++i) {
        CRect rect = rects.GetRectAt(i);
        rect.OffsetRect(dTick, dTrack);
        changed.UnionRect(changed, DrawTrackRect(rects.GetKeyAt(i), rect));
    }
    return changed;
}

// --- Header bands -------------------------------------------------------------------------------

CRect CTrackListSheet::InvertBand(const CRect& band) {
    m_rollSurface.ResetClip();
    m_rollSurface.InvertRect(band);
    CRect changed;
    changed.IntersectRect(band, CRect(0, 0, m_rollSurface.GetWidth(), m_rollSurface.GetHeight()));
    return changed;
}

CRect CTrackListSheet::DrawRangeBand(int key, int fromTick, int toTick) {
    if (!m_rollSurface.GetBitmap())
        return CRect();
    CRect changed = EraseRangeBand(key);
    if (fromTick < toTick) {
        CRect band(TickToX(fromTick), 0, TickToX(toTick) + 1, kHeaderHeight);
        band.IntersectRect(band, CRect(0, 0, m_rollSurface.GetWidth(), kHeaderHeight));
        if (!band.IsRectEmpty()) {
            m_bands[key] = band;
            changed.UnionRect(changed, InvertBand(band));
        }
    }
    return changed;
}

CRect CTrackListSheet::EraseRangeBand(int key) {
    CRect changed;
    if (!m_rollSurface.GetBitmap())
        return changed;
    for (auto it = m_bands.begin(); it != m_bands.end();) {
        if (key != -1 && it->first != key) {
            ++it;
            continue;
        }
        changed.UnionRect(changed, InvertBand(it->second));
        it = m_bands.erase(it);
    }
    return changed;
}

CRect CTrackListSheet::DrawAllTrackRanges(int dTick) {
    CRect changed = EraseRangeBand(-1);
    CSelection* selection = GetSelection();
    if (!selection || selection->GetKind() != kSelectionAllTrack)
        return changed;
    const CSelectionRects& rects = static_cast<CSelectionAllTrack*>(selection)->GetRects();
    CSelectionRanges ranges;
    for (int i = rects.GetCount() - 1; i >= 0; --i)
        ranges.Add(rects.GetRectAt(i).left + dTick, rects.GetRectAt(i).right + dTick);
    for (int i = 0; i < ranges.GetCount(); ++i)
        changed.UnionRect(changed, DrawRangeBand(i, ranges.GetAt(i).left, ranges.GetAt(i).right));
    return changed;
}

CRect CTrackListSheet::DrawSelection() {
    CSelection* selection = GetSelection();
    if (!selection || !selection->IsVisible() || !selection->IsShownIn(kPaneTrackList))
        return CRect();
    if (selection->GetKind() == kSelectionTrack)
        return DrawTrackRects(0, 0);
    if (selection->GetKind() == kSelectionAllTrack)
        return DrawAllTrackRanges(0);
    return CRect();
}

// --- Insertion marker ---------------------------------------------------------------------------

void CTrackListSheet::InvertInsertMarker(int boundary) {
    if (!m_labelSurface.GetBitmap())
        return;
    m_labelSurface.ResetClip();
    m_labelSurface.InvertRect(0, TrackToY(boundary) - 1, kLabelWidth, 3);
}
