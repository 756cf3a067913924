// The rendering of an event-graph pane: background, grid, onion skin, the kind's curve or bars,
// anchors, the selection's frames and the play cursor.

#include <algorithm>

#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "foundation/Range.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "panes/eventgraph/EventGraphOnionskin.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Measure.h"
#include "song/Track.h"

namespace {

int Thickness() {
    return g_eventGraphOptions.lineWidth ? 2 : 1;
}

int ScanStartTick(int left, int resolution) {
    if (g_pPianoRollWnd)
        return g_pPianoRollWnd->GetScanStartTick();
    return std::max(0, left - resolution * g_nPrevBeatCount);
}

} // namespace

bool CEventGraphWnd::HasSelection() const {
    const CSelection* selection = CCindelAccessor::GetSelection();
    return selection && selection->HasSelection();
}

bool CEventGraphWnd::IsDrawable() const {
    // Below 12 pixels the value scale has no room: the pane draws nothing.
    return m_visible && m_backBuffer->GetPixels() && m_backBuffer->GetHeight() >= 12;
}

void CEventGraphWnd::FillBand(int x0, int x1, int y, BYTE index) {
    const int t = Thickness();
    if (x1 > x0)
        m_backBuffer->FillRect(x0, y - (t - 1), x1 - x0, t, index);
}

void CEventGraphWnd::FillColumn(int x, int y0, int y1, BYTE index) {
    const int t = Thickness();
    const int top = std::min(y0, y1) - (t - 1);
    const int bottom = std::max(y0, y1);
    m_backBuffer->FillRect(x, top, t, bottom - top + 1, index);
}

void CEventGraphWnd::RenderGraph() {
    if (!IsDrawable())
        return;
    m_selectionFrames.clear();
    m_playCursorX = -1;
    m_cursorFrame.SetRectEmpty();
    m_moveRect.SetRectEmpty();
    m_anchorRect.SetRectEmpty();
    m_gateRect.SetRectEmpty();
    m_anchorSaved.reset();
    m_gateSaved.reset();
    m_moveSaved.reset();
    CDibSection_8* surface = m_backBuffer.get();
    surface->ResetClip();
    const int w = surface->GetWidth();
    const int h = surface->GetHeight();
    if (g_eventGraphOptions.colorScheme == 0) {
        surface->FillRect(0, 0, w, h, kGraphBackground);
    } else {
        surface->FillRect(0, 0, w, 4, kGraphBackground);
        surface->FillRect(0, h - 4, w, 4, kGraphBackground);
        surface->FillRect(0, 4, w, h - 8, kGraphInnerBackground);
    }
    const bool onion = m_onionskin->GetCount() > 0 && !m_tempo;
    if (onion && m_onionskin->m_behindGrid)
        RenderOnionskin();
    DrawGrid();
    if (onion && !m_onionskin->m_behindGrid)
        RenderOnionskin();
    if (m_tempo) {
        DrawTempoCurve(kGraphCurve);
    } else if (m_macroId < 0) {
        DrawVelocityBars();
    } else {
        float min = 0.0f;
        float max = 127.0f;
        GetValueRange(&min, &max);
        DrawControllerCurve(m_macroId, min, max, kGraphCurve);
    }
    DrawAnchors();
    if (CSelection* selection = CCindelAccessor::GetSelection())
        selection->Draw(static_cast<BYTE>(kPaneEventGraph1 + m_paneIndex));
    DrawPlayCursor();
}

void CEventGraphWnd::DrawGrid() {
    CDibSection_8* surface = m_backBuffer.get();
    const int w = surface->GetWidth();
    const int h = surface->GetHeight();
    surface->DrawHLine(0, 4, w, kGraphFrame);
    surface->DrawHLine(0, h - 5, w, kGraphFrame);
    float min = 0.0f;
    float max = 127.0f;
    GetValueRange(&min, &max);
    for (int i = 1; i <= 3; ++i)
        surface->DrawHLine(0, ValueToY(min, max, ComputeQuickValue(i, min, max)), w, kGraphQuarterLine);
    const int zero = ValueToY(min, max, 0);
    if (zero > 6 && zero < h - 6)
        surface->DrawHLine(0, zero, w, kGraphZeroLine);

    const CCindelData* song = CCindelAccessor::GetData();
    const int left = GetLeftTick();
    const long long beatWidth = g_pPianoRollWnd ? g_pPianoRollWnd->m_nBeatWidth : 48;
    const long long resolution = song && song->GetResolution() > 0 ? song->GetResolution() : 480;
    const int lineMode = g_pPianoRollWnd ? g_pPianoRollWnd->m_nVLineMode : 0;
    int measure = song ? song->GetMeasureAt(left) : 1;
    CMeasure* entry = nullptr;
    const long long start = song ? song->MeasureToTick(measure, &entry) : 0;
    int numerator = entry ? std::max(1, static_cast<int>(entry->m_numerator)) : 4;
    int denominator = entry ? std::max(1, static_cast<int>(entry->m_denominator)) : 4;
    long long b = std::max(1LL, beatWidth * 4 / denominator);
    long long x;
    if (start < left) {
        const long long length = entry ? entry->GetMeasureLength() : resolution * 4;
        x = (start + length - left) * beatWidth / resolution - numerator * b;
    } else {
        x = (start - left) * beatWidth / resolution;
    }
    const int length = h - 10;
    int beat = 0;
    while (x < w) {
        const int px = static_cast<int>(x);
        surface->DrawVLine(px, 5, length, beat == 0 ? kGraphMeasureLine : kGraphBeatLine);
        if (lineMode >= 1 && beatWidth >= 24)
            surface->DrawVLineDotted(static_cast<int>(x + b / 2), 5, length, kGraphBeatLine);
        if (lineMode >= 2 && beatWidth >= 48) {
            surface->DrawVLineSparse(static_cast<int>(x + b / 4), 5, length, kGraphBeatLine);
            surface->DrawVLineSparse(static_cast<int>(x + b / 2 + b / 4), 5, length, kGraphBeatLine);
        }
        x += b;
        if (++beat == numerator) {
            beat = 0;
            ++measure;
            if (song) {
                CMeasure* next = song->GetMeasure(song->FindMeasureByNumber(measure));
                if (next && next->m_measure == measure) {
                    numerator = std::max(1, static_cast<int>(next->m_numerator));
                    denominator = std::max(1, static_cast<int>(next->m_denominator));
                    b = std::max(1LL, beatWidth * 4 / denominator);
                }
            }
        }
    }
}

void CEventGraphWnd::DrawTempoCurve(BYTE index) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!song || !track)
        return;
    const int w = m_backBuffer->GetWidth();
    const int left = GetLeftTick();
    const int end = XToTick(m_graphRect.right);
    int prevX = 0;
    int prevY = ValueToY(0.0f, 512.0f, static_cast<int>(song->GetTempoAt(left, false)));
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(left); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= end)
            break;
        if (event->GetType() != kEventTypeTempo)
            continue;
        const int x = TickToX(event->GetTick());
        const int y =
            ValueToY(0.0f, 512.0f, static_cast<int>(static_cast<const CEventTempo*>(event)->GetTempo(false)));
        FillBand(prevX, x, prevY, index);
        FillColumn(x, prevY, y, index);
        prevX = x;
        prevY = y;
    }
    if (prevX < w - 1)
        FillBand(prevX, w, prevY, index);
}

void CEventGraphWnd::DrawNoteBar(int x0, int x1, int y, BYTE line, BYTE bar) {
    const int h = m_backBuffer->GetHeight();
    const int t = Thickness();
    m_backBuffer->FillRect(x0, y, t, h - 6 - y + 1, bar);
    if (x1 >= x0 + t + 1)
        m_backBuffer->DrawHLine(x0 + t + 1, y, x1 - (x0 + t + 1) + 1, line);
    m_backBuffer->DrawVLine(x1, y, h - 6 - y + 1, line);
}

void CEventGraphWnd::DrawVelocityBars() {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!track || !song)
        return;
    const int left = GetLeftTick();
    const int end = XToTick(m_graphRect.right);
    const int first = track->FindFirstEventAtTick(ScanStartTick(left, song->GetResolution()));
    const int count = track->GetEventCount();
    const bool selection = HasSelection();
    // Unselected notes first (dimmed while a selection exists), then the selected ones on top.
    for (int pass = selection ? 0 : 1; pass < 2; ++pass) {
        for (int i = first; i < count; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= end)
                break;
            if (event->GetType() != kEventTypeNote || i == m_gateDragNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(event);
            if (AddTicks(note->GetTick(), note->GetGate()) < left)
                continue;
            const bool selected = note->IsSelected();
            if (selection && (pass == 0) == selected)
                continue;
            const int y = ValueToY(0.0f, 127.0f, note->GetVelocity());
            if (pass == 0)
                DrawNoteBar(TickToX(note->GetTick()), TickToX(AddTicks(note->GetTick(), note->GetGate())), y,
                            kGraphDimOutline, kGraphDimFill);
            else
                DrawNoteBar(TickToX(note->GetTick()), TickToX(AddTicks(note->GetTick(), note->GetGate())), y,
                            kGraphFrame, kGraphCurve);
        }
    }
}

void CEventGraphWnd::DrawControllerCurve(int id, float min, float max, BYTE index) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!track || !song)
        return;
    const int w = m_backBuffer->GetWidth();
    const int left = GetLeftTick();
    const int end = XToTick(m_graphRect.right);
    const int count = track->GetEventCount();
    bool started = false;
    int prevX = 0;
    int prevY = 0;
    for (int i = track->FindFirstEventAtTick(ScanStartTick(left, song->GetResolution())); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= end)
            break;
        int eventId = -1;
        int value = 0;
        if (!CEventBase::ReadController(*event, &eventId, &value) || eventId != id)
            continue;
        const int y = ValueToY(min, max, value);
        if (event->GetTick() < left) {
            // Only the starting value; drawing then begins at the left edge.
            started = true;
            prevX = 0;
            prevY = y;
            continue;
        }
        const int x = TickToX(event->GetTick());
        if (started) {
            FillBand(prevX, x, prevY, index);
            FillColumn(x, prevY, y, index);
        }
        started = true;
        prevX = x;
        prevY = y;
    }
    if (started && prevX < w - 1)
        FillBand(prevX, w, prevY, index);
}

void CEventGraphWnd::DrawAnchor(int x, int y, BYTE light, BYTE dark, BYTE fill) {
    m_backBuffer->DrawFrame3D(x - 4, y - 4, 9, 9, light, dark);
    m_backBuffer->FillRect(x - 3, y - 3, 7, 7, fill);
}

void CEventGraphWnd::DrawAnchors() {
    if (!m_anchor)
        return;
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track)
        return;
    const int left = GetLeftTick();
    const int end = XToTick(m_graphRect.right);
    const int count = track->GetEventCount();
    const bool selection = HasSelection();
    const bool velocity = GetContentKind() == kEventGraphVelocity;
    float min = 0.0f;
    float max = 127.0f;
    GetValueRange(&min, &max);
    for (int i = track->FindFirstEventAtTick(left); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= end)
            break;
        float value = 0.0f;
        if (i == m_movedAnchor || i == m_gateDragNote || !GetEventValue(event, &value))
            continue;
        const bool selected = event->IsSelected();
        if (m_hideSelected && selected)
            continue;
        const int x = TickToX(event->GetTick());
        const int y = ValueToY(min, max, static_cast<int>(value));
        if (velocity) {
            if (selection && !selected)
                DrawAnchor(x, y, kGraphDimAnchorLight, kGraphDimAnchorDark, kGraphDimFill);
            else
                DrawAnchor(x, y, kGraphAnchorLight, kGraphAnchorDark, selection ? kGraphFrame : kGraphCurve);
        } else {
            DrawAnchor(x, y, kGraphAnchorLight, kGraphAnchorDark, selected ? kGraphFrame : kGraphCurve);
        }
    }
}

void CEventGraphWnd::RenderOnionskin() {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!track || !song || m_tempo)
        return;
    const CModule* module = CCindelAccessor::GetCurrentModule();
    const int left = GetLeftTick();
    const int end = XToTick(m_graphRect.right);
    const int count = track->GetEventCount();
    const bool anchors = m_anchor && m_onionskin->m_showAnchors;
    for (int k = std::min(m_onionskin->GetCount(), CEventGraphOnionskin::kMaxEntries) - 1; k >= 0; --k) {
        const CEventGraphOnionskin::CSkinData* entry = m_onionskin->GetEntry(k);
        const BYTE color = static_cast<BYTE>(kGraphOnionFirst + 3 * k);
        if (!entry->m_visible)
            continue;
        if (entry->m_id < 0) {
            // Velocities show on a controller pane only.
            if (m_macroId < 0)
                continue;
            for (int i = track->FindFirstEventAtTick(ScanStartTick(left, song->GetResolution())); i < count;
                 ++i) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= end)
                    break;
                if (event->GetType() != kEventTypeNote)
                    continue;
                const auto* note = static_cast<const CEventNote*>(event);
                if (AddTicks(note->GetTick(), note->GetGate()) < left)
                    continue;
                const int y = ValueToY(0.0f, 127.0f, note->GetVelocity());
                const int x0 = TickToX(note->GetTick());
                DrawNoteBar(x0, TickToX(AddTicks(note->GetTick(), note->GetGate())), y, color, color);
                if (anchors && note->GetTick() >= left)
                    DrawAnchor(x0, y, static_cast<BYTE>(color + 1), static_cast<BYTE>(color + 2), color);
            }
            continue;
        }
        if (entry->m_id == m_macroId)
            continue;
        float min = 0.0f;
        float max = 127.0f;
        GetMacroValueRange(module ? module->GetMacro(entry->m_id) : nullptr, &min, &max);
        DrawControllerCurve(entry->m_id, min, max, color);
        if (!anchors)
            continue;
        for (int i = track->FindFirstEventAtTick(left); i < count; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= end)
                break;
            int id = -1;
            int value = 0;
            if (CEventBase::ReadController(*event, &id, &value) && id == entry->m_id)
                DrawAnchor(TickToX(event->GetTick()), ValueToY(min, max, value), static_cast<BYTE>(color + 1),
                           static_cast<BYTE>(color + 2), color);
        }
    }
}

// --- Play cursor -----------------------------------------------------------------------------------

CRect CEventGraphWnd::DrawPlayCursor() {
    if (!IsDrawable() || m_playCursorX >= 0)
        return CRect();
    const int x = TickToX(GetEditingHost()->GetPlayPosition());
    const int w = m_backBuffer->GetWidth();
    const int h = m_backBuffer->GetHeight();
    if (x < 0 || x >= w)
        return CRect();
    m_playCursorWidth = g_pPianoRollWnd && g_pPianoRollWnd->m_nPerfLineBold ? 2 : 1;
    m_backBuffer->ResetClip();
    for (int i = 0; i < m_playCursorWidth; ++i)
        m_backBuffer->InvertVLine(x + i, 5, h - 10);
    m_playCursorX = x;
    return CRect(x, 5, x + m_playCursorWidth, h - 5);
}

CRect CEventGraphWnd::ErasePlayCursor() {
    if (m_playCursorX < 0 || !m_backBuffer->GetPixels())
        return CRect();
    const int x = m_playCursorX;
    const int h = m_backBuffer->GetHeight();
    m_backBuffer->ResetClip();
    for (int i = 0; i < m_playCursorWidth; ++i)
        m_backBuffer->InvertVLine(x + i, 5, h - 10);
    m_playCursorX = -1;
    return CRect(x, 5, x + m_playCursorWidth, h - 5);
}
