#include "editing/CommandNoteJoin.h"

#include <algorithm>
#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

const CEventNote* AsSelectedNote(const CEventBase* event) {
    return event->IsSelected() && event->GetType() == kEventTypeNote ? static_cast<const CEventNote*>(event)
                                                                     : nullptr;
}

} // namespace

// Note join.

bool CCommandEventNoteJoin::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song || !selection || !selection->HasSelection())
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to) || tracks.IsEmpty())
        return false;
    m_list = std::make_unique<CCommandList>();
    m_list->SetNotify(false);
    bool changed = false;
    for (int r = 0; r < tracks.GetSize(); ++r) {
        const int t = static_cast<int>(tracks[r]);
        const CTrack* track = song->GetTrack(t);
        if (!track)
            continue;
        for (int j = track->FindFirstEventAtTick(from); j < track->GetEventCount(); ++j) {
            const CEventBase* event = track->GetEvent(j);
            if (event->GetTick() >= to)
                break;
            const CEventNote* note = AsSelectedNote(event);
            if (!note)
                continue;
            long long end = static_cast<long long>(note->GetTick()) + note->GetGate();
            std::vector<int> joined;
            for (int k = j + 1; k < track->GetEventCount(); ++k) {
                const CEventBase* later = track->GetEvent(k);
                if (later->GetTick() >= to)
                    break;
                const CEventNote* other = AsSelectedNote(later);
                if (!other || other->GetKey() != note->GetKey())
                    continue;
                joined.push_back(k);
                end = std::max(end, static_cast<long long>(other->GetTick()) + other->GetGate());
            }
            for (auto k = joined.rbegin(); k != joined.rend(); ++k) {
                auto remove = std::make_unique<CCommandEventDeleteSingle>(*k, t);
                remove->SetNotify(false);
                if (m_list->Add(std::move(remove)))
                    changed = true;
            }
            // The deletes left the lower indexes, this note's among them, in place.
            if (track->GetEvent(j) != note)
                continue;
            const CEventNote* first = note;
            const long long gate = end - first->GetTick();
            if (gate != first->GetGate()) {
                auto copy = std::make_unique<CEventNote>(*first);
                copy->SetGate(static_cast<int>(std::min<long long>(gate, CEventNote::kMaximumGate)));
                auto swap = std::make_unique<CCommandEventPropertySingle>(std::move(copy), j, t);
                swap->SetNotify(false);
                if (m_list->Add(std::move(swap)))
                    changed = true;
            }
        }
    }
    if (!changed)
        return false;
    Notify();
    return true;
}

int CCommandEventNoteJoin::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

// Onion-skin note copy.

CCommandEventOnionskinNoteReplicate::CCommandEventOnionskinNoteReplicate() {
    m_list.SetNotify(false);
}

bool CCommandEventOnionskinNoteReplicate::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!song || !selection)
        return false;
    const int current = song->GetCurrentTrackIndex();
    if (!song->GetTrack(current) || !selection->IsOnlyTrack(static_cast<WORD>(current)))
        return false;
    int from = 0;
    int to = -1;
    selection->GetTickRange(&from, &to);
    if (from >= to)
        return false;
    IEditingHost* host = GetEditingHost();
    CWordArray skins;
    if (!host->IsOnionskinOn() || !host->GetOnionskinTracks(&skins, true) || skins.IsEmpty())
        return false;
    for (int s = 0; s < skins.GetSize(); ++s) {
        const int skin = skins[s];
        const CTrack* track = song->GetTrack(skin);
        if (!track || skin == current)
            continue;
        const int count = track->GetEventCount();
        for (int i = track->FindFirstEventAtTick(from); i < count; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= to)
                break;
            if (event->GetType() != kEventTypeNote ||
                !selection->ContainsEvent(static_cast<WORD>(skin), i, event))
                continue;
            auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
            auto insert = std::make_unique<CCommandEventInsertSingle>(event->GetTick(), std::move(copy),
                                                                      current, kInsertPlaced);
            insert->SetNotify(false);
            m_list.AddTail(std::move(insert));
        }
    }
    if (!m_list.Execute())
        return false;
    Notify();
    return true;
}

void CCommandEventOnionskinNoteReplicate::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventOnionskinNoteReplicate::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventOnionskinNoteReplicate::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}
