// The event-graph pane's hit tests and the transient pictures of the tools: selection frames,
// pen points, dragged anchors and gate ends, moved selections and the pen's cursor frame.

#include <algorithm>
#include <cstring>

#include "editing/SelectionRoll.h"
#include "foundation/Range.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Cursor.h"
#include "song/BatchChangeInfo.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

int ScanStart() {
    if (g_pPianoRollWnd)
        return g_pPianoRollWnd->GetScanStartTick();
    const CCindelData* song = CCindelAccessor::GetData();
    return std::max(0, GetTrackSheetLeftTick() - (song ? song->GetResolution() : 480) * g_nPrevBeatCount);
}

} // namespace

// --- Selection frames --------------------------------------------------------------------------------

CRect CEventGraphWnd::SelectionRectToScreen(const CRect& rect) const {
    CRect screen(TickToX(rect.left), ValueToY(rect.bottom) - 1, TickToX(rect.right) + 1, ValueToY(rect.top));
    screen.left -= 1;
    screen.top -= 1;
    screen.right += 1;
    screen.bottom += 2;
    return screen;
}

CRect CEventGraphWnd::DrawSelectionFrame(int key, const CRect& rect) {
    if (!m_backBuffer->GetPixels())
        return CRect();
    CRect changed = EraseSelectionFrame(key);
    const CRect screen = SelectionRectToScreen(rect);
    if (screen.IsRectEmpty())
        return changed;
    m_backBuffer->ResetClip();
    m_backBuffer->InvertThickFrame(screen, 3);
    m_selectionFrames[key] = screen;
    changed.UnionRect(changed, screen);
    return changed;
}

bool CEventGraphWnd::DrawSelectionFrameIfFree(int key, const CRect& rect) {
    if (m_selectionFrames.count(key))
        return false;
    DrawSelectionFrame(key, rect);
    return true;
}

CRect CEventGraphWnd::EraseSelectionFrame(int key) {
    CRect changed;
    if (!m_backBuffer->GetPixels())
        return changed;
    m_backBuffer->ResetClip();
    for (auto it = m_selectionFrames.begin(); it != m_selectionFrames.end();) {
        if (key != -1 && it->first != key) {
            ++it;
            continue;
        }
        m_backBuffer->InvertThickFrame(it->second, 3);
        changed.UnionRect(changed, it->second);
        it = m_selectionFrames.erase(it);
    }
    return changed;
}

CRect CEventGraphWnd::DrawMovedSelectionFrames(int dTick, int dValue) {
    CRect changed;
    const CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || selection->GetKind() != kSelectionEventGraph)
        return changed;
    const CSelectionRects& rects = static_cast<const CSelectionEventGraph*>(selection)->GetRects();
    // Keys above those of the selection's own frames.
    for (int i = 0; i < rects.GetCount(); ++i) {
        CRect moved = rects.GetRectAt(i);
        moved.OffsetRect(dTick, dValue);
        changed.UnionRect(changed, DrawSelectionFrame(1000 + i, moved));
    }
    return changed;
}

// --- Hit tests ---------------------------------------------------------------------------------------

int CEventGraphWnd::HitTestAnchor(CPoint point, CPoint* centre) const {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!m_anchor || !track)
        return -1;
    const int from = XToTick(point.x - 10);
    const int to = XToTick(point.x + 10);
    const bool onlySelected = GetContentKind() == kEventGraphVelocity && HasSelection();
    const int k = GetMarginWidth();
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(from); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() > to)
            break;
        float value = 0.0f;
        if (!GetEventValue(event, &value) || (onlySelected && !event->IsSelected()))
            continue;
        const int cx = TickToX(event->GetTick()) + k;
        const int cy = ValueToY(static_cast<int>(value)) + m_graphRect.top;
        if (point.x >= cx - 4 && point.x < cx + 5 && point.y >= cy - 4 && point.y < cy + 5) {
            if (centre)
                *centre = CPoint(cx, cy);
            return i;
        }
    }
    return -1;
}

int CEventGraphWnd::HitTestNoteGateEnd(CPoint point, CRect* box) const {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int width = g_eventGraphOptions.noteGateHitWidth;
    if (GetContentKind() != kEventGraphVelocity || width <= 0 || !track)
        return -1;
    const int tick = XToTick(point.x);
    const float floor = YToValue(point.y, TRUE, FALSE);
    const bool onlySelected = HasSelection();
    const int k = GetMarginWidth();
    const int h = m_backBuffer->GetHeight();
    int found = -1;
    int foundEnd = 0;
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(ScanStart()); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() > tick)
            break;
        if (event->GetType() != kEventTypeNote)
            continue;
        const auto* note = static_cast<const CEventNote*>(event);
        const int end = AddTicks(note->GetTick(), note->GetGate());
        if (tick >= end || note->GetVelocity() < floor || (onlySelected && !note->IsSelected()))
            continue;
        const CRect area(TickToX(note->GetTick()) + k,
                         ValueToY(0.0f, 127.0f, note->GetVelocity()) + m_graphRect.top, TickToX(end) + k,
                         m_graphRect.top + h - 5);
        if (!area.PtInRect(point) || point.x < area.right - width)
            continue;
        if (found < 0 || end < foundEnd) {
            found = i;
            foundEnd = end;
            if (box)
                *box = area;
        }
    }
    return found;
}

// --- Pen preview -------------------------------------------------------------------------------------

void CEventGraphWnd::SaveBackBuffer() {
    if (!m_backBuffer->GetPixels())
        return;
    ErasePlayCursor();
    m_copySize = m_backBuffer->GetImageSize();
    m_copy = std::make_unique<BYTE[]>(static_cast<size_t>(m_copySize));
    std::memcpy(m_copy.get(), m_backBuffer->GetPixels(), static_cast<size_t>(m_copySize));
    DrawPlayCursor();
}

void CEventGraphWnd::RestoreBackBuffer() {
    if (!m_copy || !m_backBuffer->GetPixels() || m_copySize != m_backBuffer->GetImageSize())
        return;
    std::memcpy(m_backBuffer->GetPixels(), m_copy.get(), static_cast<size_t>(m_copySize));
    // The copy was taken without the cursor.
    m_playCursorX = -1;
}

void CEventGraphWnd::FreeBackBufferCopy() {
    m_copy.reset();
    m_copySize = 0;
}

void CEventGraphWnd::DrawPenPoints(BOOL repaint) {
    if (!IsDrawable())
        return;
    RestoreBackBuffer();
    m_backBuffer->ResetClip();
    const int w = m_backBuffer->GetWidth();
    const int z = ValueToY(0);
    const int left = GetLeftTick();
    const CTrack* points = m_scratch.get();
    const int count = points->GetEventCount();
    bool first = true;
    int prevX = 0;
    int prevY = z;
    for (int i = points->FindFirstEventAtTick(ScanStart()); i < count; ++i) {
        const CEventBase* event = points->GetEvent(i);
        if (event->GetType() != kEventTypePenDraw)
            continue;
        const auto* point = static_cast<const CEventPenDraw*>(event);
        const int x = TickToX(point->GetTick());
        const int y = ValueToY(
            static_cast<int>(point->GetValue() < 0 ? point->GetValue() - 0.5f : point->GetValue() + 0.5f));
        if (!first) {
            const int x0 = std::max(prevX, 0);
            if (x > x0)
                m_backBuffer->FillRect(x0, std::min(z, prevY), x - x0, std::abs(z - prevY) + 1, kGraphCurve);
        }
        m_backBuffer->FillRect(x, std::min(z, y), 1, std::abs(z - y) + 1, kGraphCurve);
        first = false;
        prevX = point->GetTick() < left ? 0 : x;
        prevY = y;
        if (x >= w)
            break;
    }
    DrawPlayCursor();
    if (repaint)
        Repaint(TRUE, FALSE);
}

// --- Drag pictures -----------------------------------------------------------------------------------

void CEventGraphWnd::SaveUnder(std::unique_ptr<CDibSection_8>& saved, CRect& rect, const CRect& area) {
    rect = area;
    rect.IntersectRect(rect, CRect(0, 0, m_backBuffer->GetWidth(), m_backBuffer->GetHeight()));
    if (rect.IsRectEmpty()) {
        saved.reset();
        return;
    }
    saved = std::make_unique<CDibSection_8>();
    if (!saved->Create(rect.Width(), rect.Height(), 8)) {
        saved.reset();
        return;
    }
    saved->Copy(0, 0, rect.Width(), rect.Height(), m_backBuffer.get(), rect.left, rect.top);
}

CRect CEventGraphWnd::RestoreSaved(std::unique_ptr<CDibSection_8>& saved, CRect& rect) {
    CRect changed;
    if (saved && m_backBuffer->GetPixels()) {
        m_backBuffer->ResetClip();
        m_backBuffer->Copy(rect.left, rect.top, rect.Width(), rect.Height(), saved.get(), 0, 0);
        changed = rect;
    }
    saved.reset();
    rect.SetRectEmpty();
    return changed;
}

void CEventGraphWnd::DrawAnchorFeedback(int tick, float value, BOOL blit) {
    if (!IsDrawable())
        return;
    CRect changed = ErasePlayCursor();
    changed.UnionRect(changed, RestoreSaved(m_anchorSaved, m_anchorRect));
    const int x = TickToX(tick);
    const int y = ValueToY(static_cast<int>(value));
    SaveUnder(m_anchorSaved, m_anchorRect, CRect(x - 4, y - 4, x + 5, y + 5));
    m_backBuffer->ResetClip();
    DrawAnchor(x, y, kGraphAnchorLight, kGraphAnchorDark, kGraphCurve);
    changed.UnionRect(changed, m_anchorRect);
    changed.UnionRect(changed, DrawPlayCursor());
    if (blit)
        BlitRect(changed);
}

CRect CEventGraphWnd::RestoreSavedUnderCursor(std::unique_ptr<CDibSection_8>& saved, CRect& rect,
                                              BOOL withCursor) {
    CRect changed;
    if (withCursor)
        changed = ErasePlayCursor();
    changed.UnionRect(changed, RestoreSaved(saved, rect));
    if (withCursor)
        changed.UnionRect(changed, DrawPlayCursor());
    return changed;
}

CRect CEventGraphWnd::EraseAnchorFeedback(BOOL withCursor) {
    return RestoreSavedUnderCursor(m_anchorSaved, m_anchorRect, withCursor);
}

void CEventGraphWnd::DrawGateFeedback(int tick, int gate, BYTE, BYTE velocity, BOOL blit, BOOL selected) {
    if (!IsDrawable())
        return;
    CRect changed = ErasePlayCursor();
    changed.UnionRect(changed, RestoreSaved(m_gateSaved, m_gateRect));
    const int h = m_backBuffer->GetHeight();
    const int x0 = TickToX(tick);
    const int x1 = TickToX(AddTicks(tick, gate));
    const int y = ValueToY(0.0f, 127.0f, velocity);
    CRect area(x0, y, std::max(x1, x0 + 2) + 1, h - 5);
    if (m_anchor)
        area.UnionRect(area, CRect(x0 - 4, y - 4, x0 + 5, y + 5));
    SaveUnder(m_gateSaved, m_gateRect, area);
    m_backBuffer->ResetClip();
    if (x1 >= x0 + 3)
        m_backBuffer->DrawHLine(x0 + 3, y, x1 - (x0 + 3) + 1, kGraphFrame);
    m_backBuffer->DrawVLine(x1, y, h - 6 - y + 1, kGraphFrame);
    m_backBuffer->FillRect(x0, y, 2, h - 6 - y + 1, kGraphCurve);
    if (m_anchor)
        DrawAnchor(x0, y, kGraphAnchorLight, kGraphAnchorDark, selected ? kGraphFrame : kGraphCurve);
    changed.UnionRect(changed, m_gateRect);
    changed.UnionRect(changed, DrawPlayCursor());
    if (blit)
        BlitRect(changed);
}

CRect CEventGraphWnd::EraseGateFeedback(BOOL withCursor) {
    return RestoreSavedUnderCursor(m_gateSaved, m_gateRect, withCursor);
}

void CEventGraphWnd::DrawMoveFeedback(const CUIntArray* eventIndexes, int dTick, float dValue, BOOL blit) {
    if (!IsDrawable())
        return;
    CRect changed = ErasePlayCursor();
    // The moved frames are part of the saved area: take them off before the pixels come back.
    for (auto it = m_selectionFrames.lower_bound(1000); it != m_selectionFrames.end();)
        it = m_selectionFrames.erase(it);
    changed.UnionRect(changed, RestoreSaved(m_moveSaved, m_moveRect));
    SaveUnder(m_moveSaved, m_moveRect, CRect(0, 0, m_backBuffer->GetWidth(), m_backBuffer->GetHeight()));
    m_backBuffer->ResetClip();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int trackIndex =
        CCindelAccessor::GetData() ? CCindelAccessor::GetData()->GetCurrentTrackIndex() : -1;
    if (track && eventIndexes) {
        const CBatchChangeInfo add(CBatchChangeInfo::kAdd, dValue);
        for (int i = 0; i < eventIndexes->GetSize(); ++i) {
            const CEventBase* event = track->GetEvent(static_cast<int>((*eventIndexes)[i]));
            if (!event)
                continue;
            std::unique_ptr<CEventBase> clone = event->Clone();
            if (dValue != 0.0f)
                clone->BatchChangeValue(add, trackIndex);
            float value = 0.0f;
            if (!GetEventValue(clone.get(), &value))
                continue;
            DrawAnchor(TickToX(std::max(event->GetTick() + dTick, 0)), ValueToY(static_cast<int>(value)),
                       kGraphAnchorLight, kGraphAnchorDark, kGraphCurve);
        }
    }
    DrawMovedSelectionFrames(dTick, static_cast<int>(dValue));
    changed.UnionRect(changed, m_moveRect);
    changed.UnionRect(changed, DrawPlayCursor());
    if (blit)
        BlitRect(changed);
}

CRect CEventGraphWnd::EraseMoveFeedback() {
    for (auto it = m_selectionFrames.lower_bound(1000); it != m_selectionFrames.end();)
        it = m_selectionFrames.erase(it);
    return RestoreSavedUnderCursor(m_moveSaved, m_moveRect, TRUE);
}

// --- Pen cursor frame --------------------------------------------------------------------------------

void CEventGraphWnd::DrawCursorFrame() {
    auto* pen = dynamic_cast<CEventGraphToolPen*>(GetTool());
    if (!pen || !CEventGraphToolPen::s_settings.showCursorFrame || !IsDrawable())
        return;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (!m_graphRect.PtInRect(point)) {
        EraseCursorFrame(TRUE);
        return;
    }
    int tick = 0;
    float value = 0.0f;
    pen->GetSnappedPoint(point, &tick, &value);
    const int x = TickToX(tick);
    const int y = ValueToY(static_cast<int>(value));
    const CRect frame(x - 4, y - 4, x + 5, y + 5);
    if (frame == m_cursorFrame)
        return;
    CRect changed = EraseCursorFrame(FALSE);
    m_backBuffer->ResetClip();
    m_backBuffer->InvertFrame(frame);
    m_cursorFrame = frame;
    changed.UnionRect(changed, frame);
    BlitRect(changed);
}

CRect CEventGraphWnd::EraseCursorFrame(BOOL blit) {
    if (m_cursorFrame.IsRectEmpty() || !m_backBuffer->GetPixels())
        return CRect();
    m_backBuffer->ResetClip();
    m_backBuffer->InvertFrame(m_cursorFrame);
    const CRect changed = m_cursorFrame;
    m_cursorFrame.SetRectEmpty();
    if (blit)
        BlitRect(changed);
    return changed;
}
