#include "editing/SelectionEventList.h"

#include <algorithm>

#include "editing/EditingServices.h"
#include "song/CindelData.h"
#include "song/Track.h"

CSelectionEventList::CSelectionEventList(int track, int firstRow, int endRow) {
    const CCindelData* song = GetSelectionSong();
    m_track = static_cast<WORD>(track == -1 && song ? song->GetCurrentTrackIndex() : track);
    const CTrack* owner = GetOwnTrack();
    const int count = owner ? owner->GetEventCount() : 0;
    m_firstRow = std::clamp(firstRow, 0, count);
    m_endRow = std::clamp(endRow, m_firstRow, count);
    if (owner && owner->IsValidIndex(m_firstRow))
        m_startTick = owner->GetEvent(m_firstRow)->GetTick();
    if (owner && m_endRow > 0)
        m_endTick = owner->GetEvent(m_endRow - 1)->GetTick() + 1;
}

CTrack* CSelectionEventList::GetOwnTrack() const {
    const CCindelData* song = GetSelectionSong();
    return song ? song->GetTrack(m_track) : nullptr;
}

void CSelectionEventList::ApplyMarks(bool redraw) {
    if (CTrack* track = GetOwnTrack()) {
        const CEventListFilter* filter = GetEditingHost()->GetEventListFilter();
        const int end = std::min(m_endRow, track->GetEventCount());
        for (int i = m_firstRow; i < end; ++i)
            if (track->GetEvent(i)->MatchesListFilter(filter))
                Mark(track, i, true);
    }
    if (redraw)
        RedrawActiveSheet();
}

void CSelectionEventList::UpdateMark(WORD track, int eventIndex) {
    const CCindelData* song = GetSelectionSong();
    const CTrack* owner = song ? song->GetTrack(track) : nullptr;
    CEventBase* event = owner ? owner->GetEvent(eventIndex) : nullptr;
    if (event && event->IsSelected() && (event->GetTick() < m_startTick || event->GetTick() >= m_endTick))
        event->SetSelectionState(kNotSelected);
}

bool CSelectionEventList::GetTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    tracks->RemoveAll();
    tracks->Add(m_track);
    *from = m_startTick;
    *to = m_endTick;
    return true;
}

int CSelectionEventList::FindLastSelected() const {
    const CTrack* track = GetOwnTrack();
    if (!track)
        return -1;
    for (int i = std::min(m_endRow, track->GetEventCount()) - 1; i >= 0; --i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() < m_startTick)
            break;
        if (event->IsSelected() && event->GetTick() < m_endTick)
            return i;
    }
    return -1;
}

void CSelectionEventList::GetTickRange(int* from, int* to) {
    *from = 0;
    *to = -1;
    const CTrack* track = GetOwnTrack();
    const int last = FindLastSelected();
    if (!track || last < 0)
        return;
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(m_startTick); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= m_endTick)
            break;
        if (event->IsSelected()) {
            *from = event->GetTick();
            break;
        }
    }
    *to = track->GetEvent(last)->GetTick() + std::max(track->GetStep(last), 0);
}

bool CSelectionEventList::GetEndTick(int* tick) {
    const CTrack* track = GetOwnTrack();
    const int last = FindLastSelected();
    if (!track || last < 0)
        return false;
    *tick = track->GetEvent(last)->GetTick() + std::max(track->GetStep(last), 0);
    return true;
}

bool CSelectionEventList::GetPosition(SSelectionPosition* position) {
    position->valid = true;
    position->firstTrack = static_cast<short>(m_track);
    position->lastTrack = static_cast<short>(m_track);
    position->tick = m_startTick;
    return true;
}

void CSelectionEventList::ExtendTickRange(int tick) {
    m_startTick = std::min(m_startTick, tick);
    m_endTick = std::max(m_endTick, tick + 1);
}

bool CSelectionEventList::HasSelectedEvent() const {
    const CTrack* track = GetOwnTrack();
    if (!track)
        return false;
    const int count = track->GetEventCount();
    for (int i = track->FindFirstEventAtTick(m_startTick); i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= m_endTick)
            break;
        if (event->IsSelected())
            return true;
    }
    return false;
}
