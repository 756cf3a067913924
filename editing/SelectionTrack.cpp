#include "editing/SelectionTrack.h"

#include "editing/EditingServices.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

bool IsNote(const CEventBase* event) {
    return event->GetType() == kEventTypeNote;
}

bool Overlaps(const CRect& a, const CRect& b) {
    CRect intersection;
    return intersection.IntersectRect(a, b);
}

// Marks the events of track row that lie inside rect: by tick, or with hit kind 1 notes by
// their sounding span (starting the walk a look-back window earlier).
void MarkInRect(CTrack* track, int row, const CRect& rect, bool bySpan, int lookBack,
                const CSelectionFilter* filter) {
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(bySpan ? rect.left - lookBack : rect.left); i < count; ++i) {
        CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= rect.right)
            break;
        bool inside;
        if (bySpan && IsNote(event))
            inside = Overlaps(GetNoteSpan(event, row), rect);
        else
            inside = event->GetTick() >= rect.left;
        if (inside)
            event->SetSelectState(true, filter, i, track);
    }
}

} // namespace

// Track rows.

CSelectionTrack::CSelectionTrack(int track, int fromTick, int toTick) {
    const CCindelData* song = GetSelectionSong();
    if (track == -1 && song)
        track = song->GetCurrentTrackIndex();
    m_rects.Add(CRect(fromTick, track, toTick, track + 1));
}

CSelectionTrack::CSelectionTrack(int fromTick, int firstTrack, int toTick, int endTrack) {
    m_rects.Add(CRect(fromTick, firstTrack, toTick, endTrack));
}

bool CSelectionTrack::IsInside(const CEventBase* event, int track) const {
    if (m_hitKind == 1 && IsNote(event)) {
        const CRect span = GetNoteSpan(event, track);
        for (int i = 0; i < m_rects.GetCount(); ++i)
            if (Overlaps(span, m_rects.GetRectAt(i)))
                return true;
        return false;
    }
    return m_rects.ContainsPoint(event->GetTick(), track);
}

void CSelectionTrack::ApplyMarks(bool redraw) {
    const CCindelData* song = GetSelectionSong();
    if (song) {
        const int lookBack = m_hitKind == 1 ? GetLookBackTicks() : 0;
        for (int r = 0; r < m_rects.GetCount(); ++r) {
            const CRect& rect = m_rects.GetRectAt(r);
            for (int row = std::max<int>(rect.top, 0); row < rect.bottom && row < song->GetTrackCount();
                 ++row)
                MarkInRect(song->GetTrack(row), row, rect, m_hitKind == 1, lookBack, m_filter.get());
        }
    }
    if (redraw)
        RedrawActiveSheet();
}

void CSelectionTrack::UpdateMark(WORD track, int eventIndex) {
    const CCindelData* song = GetSelectionSong();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (owner && owner->IsValidIndex(eventIndex))
        Mark(owner, eventIndex, IsInside(owner->GetEvent(eventIndex), track));
}

bool CSelectionTrack::Draw(BYTE pane) {
    if (!m_visible || !IsShownIn(pane))
        return false;
    ISelectionPanes* panes = GetSelectionPanes();
    if (pane == kPanePianoRoll) {
        const CCindelData* song = GetSelectionSong();
        const int current = song ? song->GetCurrentTrackIndex() : -1;
        CSelectionRanges ranges;
        for (int i = m_rects.GetCount() - 1; i >= 0; --i) {
            const CRect& rect = m_rects.GetRectAt(i);
            if (rect.top <= current && current < rect.bottom)
                ranges.Add(rect.left, rect.right);
        }
        return panes->DrawPianoRollRanges(ranges);
    }
    bool drawn = false;
    for (int i = 0; i < m_rects.GetCount(); ++i)
        drawn = panes->DrawTrackListRect(m_rects.GetRectAt(i)) || drawn;
    return drawn;
}

bool CSelectionTrack::IsShownIn(BYTE pane) const {
    if (pane == kPaneTrackList)
        return true;
    if (pane != kPanePianoRoll)
        return false;
    const CCindelData* song = GetSelectionSong();
    return song && m_rects.ContainsRow(song->GetCurrentTrackIndex());
}

BYTE CSelectionTrack::HitTest(BYTE pane, int* key) {
    ISelectionPanes* panes = GetSelectionPanes();
    if (pane == kPanePianoRoll) {
        const CPoint point = panes->GetCursorClientPos(pane);
        if (panes->HitTestPianoRoll(point) != ISelectionPanes::kAreaRuler)
            return 0;
        const CCindelData* song = GetSelectionSong();
        if (!song)
            return 0;
        const int hit =
            m_rects.FindRectContaining(panes->PianoRollXToTick(point.x), song->GetCurrentTrackIndex());
        if (hit < 0)
            return 0;
        if (key)
            *key = hit;
        return 1;
    }
    if (pane == kPaneTrackList) {
        const CPoint point = panes->GetCursorClientPos(pane);
        if (panes->HitTestTrackList(point) != ISelectionPanes::kAreaCells)
            return 0;
        const int hit =
            m_rects.FindRectContaining(panes->TrackListXToTick(point.x), panes->TrackListYToRow(point.y));
        if (hit < 0)
            return 0;
        if (key)
            *key = hit;
        return 3;
    }
    return 0;
}

bool CSelectionTrack::GetTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    const CCindelData* song = GetSelectionSong();
    if (!song)
        return false;
    const CRect box = m_rects.GetRect(-1);
    tracks->RemoveAll();
    for (int row = std::max<int>(box.top, 0); row < box.bottom && row < song->GetTrackCount(); ++row)
        tracks->Add(static_cast<UINT>(row));
    *from = box.left;
    *to = box.right;
    ExtendStartBack(*tracks, from);
    return true;
}

void CSelectionTrack::Offset(const SelectionOffset* offset) {
    m_rects.Offset(offset->ticks, offset->tracks);
}

void CSelectionTrack::GetTickRange(int* from, int* to) {
    const CRect box = m_rects.GetRect(-1);
    *from = box.left;
    *to = box.right;
}

bool CSelectionTrack::IsOnlyTrack(WORD track) const {
    if (m_rects.GetCount() != 1)
        return false;
    const CRect rect = m_rects.GetFirstRect();
    return rect.top == track && rect.bottom == track + 1;
}

bool CSelectionTrack::ContainsEvent(WORD, int, const CEventBase* event) const {
    return event && m_rects.ContainsTick(event->GetTick());
}

bool CSelectionTrack::GetPosition(SSelectionPosition* position) {
    const CRect box = m_rects.GetRect(-1);
    position->valid = true;
    position->firstTrack = static_cast<short>(box.top);
    position->lastTrack = static_cast<short>(box.bottom - 1);
    position->tick = box.left;
    return true;
}

void CSelectionTrack::AddRect(int fromTick, int firstTrack, int toTick, int endTrack) {
    const CRect rect(fromTick, firstTrack, toTick, endTrack);
    if (!m_rects.HasEqualRect(rect))
        m_rects.Add(rect);
}

// All tracks.

CSelectionAllTrack::CSelectionAllTrack(int fromTick, int toTick) {
    m_rects.Add(CRect(fromTick, 0, toTick, 1));
}

bool CSelectionAllTrack::IsInside(const CEventBase* event) const {
    if (m_hitKind == 1 && IsNote(event)) {
        const CRect span = GetNoteSpan(event, 0);
        for (int i = 0; i < m_rects.GetCount(); ++i)
            if (Overlaps(span, m_rects.GetRectAt(i)))
                return true;
        return false;
    }
    return m_rects.ContainsTick(event->GetTick());
}

void CSelectionAllTrack::ApplyMarks(bool redraw) {
    const CCindelData* song = GetSelectionSong();
    if (song) {
        const int lookBack = m_hitKind == 1 ? GetLookBackTicks() : 0;
        for (int r = 0; r < m_rects.GetCount(); ++r)
            for (int t = 0; t < song->GetTrackCount(); ++t)
                MarkInRect(song->GetTrack(t), 0, m_rects.GetRectAt(r), m_hitKind == 1, lookBack,
                           m_filter.get());
    }
    if (redraw)
        RedrawActiveSheet();
}

void CSelectionAllTrack::UpdateMark(WORD track, int eventIndex) {
    const CCindelData* song = GetSelectionSong();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (owner && owner->IsValidIndex(eventIndex))
        Mark(owner, eventIndex, IsInside(owner->GetEvent(eventIndex)));
}

bool CSelectionAllTrack::Draw(BYTE pane) {
    if (!m_visible || !IsShownIn(pane))
        return false;
    CSelectionRanges ranges;
    for (int i = m_rects.GetCount() - 1; i >= 0; --i)
        ranges.Add(m_rects.GetRectAt(i).left, m_rects.GetRectAt(i).right);
    return GetSelectionPanes()->DrawTrackListRanges(ranges);
}

BYTE CSelectionAllTrack::HitTest(BYTE pane, int* key) {
    if (pane != kPaneTrackList)
        return 0;
    ISelectionPanes* panes = GetSelectionPanes();
    const CPoint point = panes->GetCursorClientPos(pane);
    if (panes->HitTestTrackList(point) != ISelectionPanes::kAreaMeasureHeader)
        return 0;
    const int hit = m_rects.FindRectContaining(panes->TrackListXToTick(point.x), 0);
    if (hit < 0)
        return 0;
    if (key)
        *key = hit;
    return 1;
}

bool CSelectionAllTrack::GetTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    const CCindelData* song = GetSelectionSong();
    if (!song)
        return false;
    tracks->RemoveAll();
    for (int t = 0; t < song->GetTrackCount(); ++t)
        tracks->Add(static_cast<UINT>(t));
    *from = m_rects.GetMinLeft();
    *to = m_rects.GetMaxRight();
    ExtendStartBack(*tracks, from);
    return true;
}

void CSelectionAllTrack::Offset(const SelectionOffset* offset) {
    m_rects.Offset(offset->ticks, 0);
}

void CSelectionAllTrack::GetTickRange(int* from, int* to) {
    *from = m_rects.GetMinLeft();
    *to = m_rects.GetMaxRight();
}

bool CSelectionAllTrack::GetPosition(SSelectionPosition* position) {
    position->valid = true;
    position->firstTrack = -1;
    position->lastTrack = -1;
    position->tick = m_rects.GetMinLeft();
    return true;
}

void CSelectionAllTrack::AddRange(int fromTick, int toTick) {
    const CRect rect(fromTick, 0, toTick, 1);
    if (!m_rects.HasEqualRect(rect))
        m_rects.Add(rect);
}
