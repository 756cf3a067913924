#include "editing/SelectionKey.h"

#include <cstring>

#include "editing/EditingServices.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

CSelectionKey::CSelectionKey(int track, int fromKey, int toKey) {
    const CCindelData* song = GetSelectionSong();
    m_track = static_cast<WORD>(track == -1 && song ? song->GetCurrentTrackIndex() : track);
    for (int key = std::max(fromKey, 0); key < toKey && key < 128; ++key)
        m_keys[key] = 1;
}

CSelectionKey::CSelectionKey(int track, const BYTE mask[128]) : CSelectionKey(track, 0, 0) {
    for (int key = 0; key < 128; ++key)
        m_keys[key] = mask[key] ? 1 : 0;
}

bool CSelectionKey::IsInside(const CEventBase* event) const {
    return event->GetType() == kEventTypeNote &&
           IsKeySelected(static_cast<const CEventNote*>(event)->GetKey());
}

void CSelectionKey::ApplyMarks(bool redraw) {
    const CCindelData* song = GetSelectionSong();
    if (CTrack* track = song ? song->GetTrack(m_track) : nullptr) {
        const int count = track->GetEventCount();
        for (int i = 0; i < count; ++i)
            if (IsInside(track->GetEvent(i)))
                Mark(track, i, true);
    }
    if (redraw)
        RedrawActiveSheet();
}

void CSelectionKey::UpdateMark(WORD track, int eventIndex) {
    const CCindelData* song = GetSelectionSong();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (owner && owner->IsValidIndex(eventIndex))
        Mark(owner, eventIndex, track == m_track && IsInside(owner->GetEvent(eventIndex)));
}

bool CSelectionKey::Draw(BYTE pane) {
    if (!m_visible || !IsShownIn(pane))
        return false;
    return GetSelectionPanes()->DrawKeyboardMask(m_keys);
}

bool CSelectionKey::IsShownIn(BYTE pane) const {
    const CCindelData* song = GetSelectionSong();
    return pane == kPaneKeyboard && song && song->GetCurrentTrackIndex() == m_track;
}

BYTE CSelectionKey::HitTest(BYTE pane, int*) {
    if (pane != kPaneKeyboard)
        return 0;
    ISelectionPanes* panes = GetSelectionPanes();
    const CPoint point = panes->GetCursorClientPos(pane);
    if (panes->HitTestPianoRoll(point) != ISelectionPanes::kAreaKeyboard)
        return 0;
    return IsKeySelected(panes->PianoRollYToKey(point.y, true)) ? 2 : 0;
}

bool CSelectionKey::GetTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    const CCindelData* song = GetSelectionSong();
    const CTrack* track = song ? song->GetTrack(m_track) : nullptr;
    if (!track)
        return false;
    tracks->RemoveAll();
    tracks->Add(m_track);
    *from = 0;
    *to = track->GetLastTick() + 1;
    return true;
}

void CSelectionKey::Offset(const SelectionOffset* offset) {
    BYTE shifted[128] = {};
    for (int key = 0; key < 128; ++key) {
        const int target = key + offset->keys;
        if (m_keys[key] && target >= 0 && target < 128)
            shifted[target] = 1;
    }
    std::memcpy(m_keys, shifted, sizeof(m_keys));
}

bool CSelectionKey::GetKeyMask(BYTE mask[128]) {
    std::memcpy(mask, m_keys, sizeof(m_keys));
    return true;
}

bool CSelectionKey::ContainsEvent(WORD, int, const CEventBase* event) const {
    return event && IsInside(event);
}

bool CSelectionKey::GetPosition(SSelectionPosition* position) {
    position->valid = false;
    return true;
}

bool CSelectionKey::HasAnyKey() const {
    for (BYTE key : m_keys)
        if (key)
            return true;
    return false;
}
