#include "editing/SelectionRoll.h"

#include <cstring>

#include "editing/EditingServices.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

bool IsNote(const CEventBase* event) {
    return event && event->GetType() == kEventTypeNote;
}

bool Overlaps(const CRect& a, const CRect& b) {
    CRect intersection;
    return intersection.IntersectRect(a, b);
}

bool IsCurrentTrack(WORD track) {
    const CCindelData* song = GetSelectionSong();
    return song && song->GetCurrentTrackIndex() == track;
}

} // namespace

// Piano roll.

CSelectionRoll::CSelectionRoll(int track, int left, int top, int right, int bottom) {
    const CCindelData* song = GetSelectionSong();
    m_track = static_cast<WORD>(track == -1 && song ? song->GetCurrentTrackIndex() : track);
    m_rects.Add(CRect(left, top, right, bottom));
}

bool CSelectionRoll::IsInside(const CEventBase* event) const {
    if (!IsNote(event))
        return false;
    const int key = static_cast<const CEventNote*>(event)->GetKey();
    if (m_hitKind == 0)
        return m_rects.ContainsPoint(event->GetTick(), key);
    const CRect span = GetNoteSpan(event, key);
    for (int i = 0; i < m_rects.GetCount(); ++i)
        if (Overlaps(span, m_rects.GetRectAt(i)))
            return true;
    return false;
}

void CSelectionRoll::ApplyMarks(bool redraw) {
    const CCindelData* song = GetSelectionSong();
    if (CTrack* track = song ? song->GetTrack(m_track) : nullptr) {
        const int lookBack = m_hitKind != 0 ? GetLookBackTicks() : 0;
        const int count = track->GetEventCount();
        for (int r = 0; r < m_rects.GetCount(); ++r) {
            const CRect& rect = m_rects.GetRectAt(r);
            for (int i = track->FindFirstEventAtTick(rect.left - lookBack); i < count; ++i) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= rect.right)
                    break;
                if (!IsNote(event))
                    continue;
                const int key = static_cast<const CEventNote*>(event)->GetKey();
                const bool inside = m_hitKind != 0 ? Overlaps(GetNoteSpan(event, key), rect)
                                                   : rect.top <= key && key < rect.bottom;
                if (inside)
                    Mark(track, i, true);
            }
        }
    }
    if (redraw)
        RedrawActiveSheet();
}

void CSelectionRoll::UpdateMark(WORD track, int eventIndex) {
    const CCindelData* song = GetSelectionSong();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (!owner || !owner->IsValidIndex(eventIndex))
        return;
    Mark(owner, eventIndex, track == m_track && IsInside(owner->GetEvent(eventIndex)));
}

bool CSelectionRoll::Draw(BYTE pane) {
    if (!m_visible || !IsShownIn(pane))
        return false;
    bool drawn = false;
    for (int i = 0; i < m_rects.GetCount(); ++i)
        drawn = GetSelectionPanes()->DrawPianoRollRect(m_rects.GetRectAt(i)) || drawn;
    return drawn;
}

bool CSelectionRoll::IsShownIn(BYTE pane) const {
    return pane == kPanePianoRoll && IsCurrentTrack(m_track);
}

BYTE CSelectionRoll::HitTest(BYTE pane, int* key) {
    if (pane != kPanePianoRoll)
        return 0;
    ISelectionPanes* panes = GetSelectionPanes();
    const CPoint point = panes->GetCursorClientPos(pane);
    if (panes->HitTestPianoRoll(point) != ISelectionPanes::kAreaNoteRoll)
        return 0;
    const int hit =
        m_rects.FindRectContaining(panes->PianoRollXToTick(point.x), panes->PianoRollYToKey(point.y, false));
    if (hit < 0)
        return 0;
    if (key)
        *key = hit;
    return panes->IsPianoRollNoteEnd(m_rects.GetRect(hit), point) ? 1 : 3;
}

bool CSelectionRoll::GetTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    tracks->RemoveAll();
    tracks->Add(m_track);
    *from = m_rects.GetMinLeft();
    *to = m_rects.GetMaxRight();
    ExtendStartBack(*tracks, from);
    return true;
}

void CSelectionRoll::Offset(const SelectionOffset* offset) {
    m_rects.Offset(offset->ticks, offset->keys);
}

void CSelectionRoll::GetTickRange(int* from, int* to) {
    *from = m_rects.GetMinLeft();
    *to = m_rects.GetMaxRight();
}

bool CSelectionRoll::GetKeyMask(BYTE mask[128]) {
    std::memset(mask, 0, 128);
    for (int i = 0; i < m_rects.GetCount(); ++i) {
        const CRect& rect = m_rects.GetRectAt(i);
        for (int key = std::max<int>(rect.top, 0); key < rect.bottom && key < 128; ++key)
            mask[key] = 1;
    }
    return true;
}

bool CSelectionRoll::ContainsEvent(WORD, int, const CEventBase* event) const {
    return IsNote(event) &&
           m_rects.ContainsPoint(event->GetTick(), static_cast<const CEventNote*>(event)->GetKey());
}

bool CSelectionRoll::GetPosition(SSelectionPosition* position) {
    position->valid = true;
    position->firstTrack = static_cast<short>(m_track);
    position->lastTrack = static_cast<short>(m_track);
    position->tick = m_rects.GetMinLeft();
    return true;
}

void CSelectionRoll::AddRect(int left, int top, int right, int bottom) {
    const CRect rect(left, top, right, bottom);
    if (!m_rects.HasEqualRect(rect))
        m_rects.Add(rect);
}

// Event graph.

CSelectionEventGraph::CSelectionEventGraph(int track, int left, int low, int right, int high, int contentKind)
    : CSelectionRoll(track, left, low, right, high), m_contentKind(contentKind) {}

bool CSelectionEventGraph::GetGraphValue(const CEventBase* event, int contentKind, int* value) {
    switch (contentKind) {
    case kContentTempo:
        if (event->GetType() != kEventTypeTempo)
            return false;
        *value = static_cast<int>(static_cast<const CEventTempo*>(event)->GetTempo(false));
        return true;
    case kContentVelocity:
        if (!IsNote(event))
            return false;
        *value = static_cast<const CEventNote*>(event)->GetVelocity();
        return true;
    default: {
        // A controller macro graph shows the control changes of its macro id.
        int id = -1;
        return contentKind >= 0 && CEventBase::ReadController(*event, &id, value) && id == contentKind;
    }
    }
}

bool CSelectionEventGraph::IsInside(const CEventBase* event) const {
    int value = 0;
    return GetGraphValue(event, m_contentKind, &value) && m_rects.ContainsPoint(event->GetTick(), value);
}

void CSelectionEventGraph::ApplyMarks(bool redraw) {
    const CCindelData* song = GetSelectionSong();
    if (CTrack* track = song ? song->GetTrack(m_track) : nullptr) {
        const int count = track->GetEventCount();
        for (int r = 0; r < m_rects.GetCount(); ++r) {
            const CRect& rect = m_rects.GetRectAt(r);
            for (int i = track->FindFirstEventAtTick(rect.left); i < count; ++i) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= rect.right)
                    break;
                int value = 0;
                if (GetGraphValue(event, m_contentKind, &value) && rect.top <= value && value < rect.bottom)
                    Mark(track, i, true);
            }
        }
    }
    if (redraw)
        RedrawActiveSheet();
}

bool CSelectionEventGraph::Draw(BYTE pane) {
    if (!m_visible || !IsShownIn(pane))
        return false;
    bool drawn = false;
    for (int i = 0; i < m_rects.GetCount(); ++i)
        drawn =
            GetSelectionPanes()->DrawEventGraphRect(pane - kPaneEventGraph1, m_rects.GetRectAt(i)) || drawn;
    return drawn;
}

bool CSelectionEventGraph::IsShownIn(BYTE pane) const {
    return (pane == kPaneEventGraph1 || pane == kPaneEventGraph2) && IsCurrentTrack(m_track) &&
           GetSelectionPanes()->GetEventGraphContent(pane - kPaneEventGraph1) == m_contentKind;
}

BYTE CSelectionEventGraph::HitTest(BYTE pane, int* key) {
    if (pane != kPaneEventGraph1 && pane != kPaneEventGraph2)
        return 0;
    const int graph = pane - kPaneEventGraph1;
    ISelectionPanes* panes = GetSelectionPanes();
    const CPoint point = panes->GetCursorClientPos(pane);
    if (panes->HitTestEventGraph(graph, point) != ISelectionPanes::kAreaGraph)
        return 0;
    const int hit = m_rects.FindRectContaining(panes->EventGraphXToTick(graph, point.x),
                                               panes->EventGraphYToValue(graph, point.y));
    if (hit < 0)
        return 0;
    if (key)
        *key = hit;
    const CRect screen = panes->GetEventGraphRectOnScreen(graph, m_rects.GetRect(hit));
    if (screen.Height() >= 16 && point.y - screen.top <= 8)
        return 2;
    return panes->IsEventGraphRectSelectMode(graph) ? 3 : 1;
}

bool CSelectionEventGraph::GetTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    tracks->RemoveAll();
    tracks->Add(m_track);
    *from = m_rects.GetMinLeft();
    *to = m_rects.GetMaxRight();
    return true;
}

void CSelectionEventGraph::Offset(const SelectionOffset* offset) {
    m_rects.Offset(offset->ticks, offset->valueKind == m_contentKind ? offset->values : 0);
}
