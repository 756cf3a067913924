#include "editing/RestAutoInsert.h"

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"

namespace {

bool IsRest(const CEventBase* event) {
    return event->GetType() == kEventTypeRest;
}

// A measure link stands for its whole measure up to the next event, so the measure start after
// it needs no rest.
bool FollowsMeasureLink(const CTrack& track, int index) {
    const CEventBase* previous = track.GetEvent(index - 1);
    return previous && previous->GetType() == kEventTypeMeasureLink;
}

std::unique_ptr<CCommand> CreateRestInsert(int tick, WORD track) {
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, CreateAutoRest(), track, kInsertPlaced);
    insert->SetNotify(false);
    return insert;
}

} // namespace

bool CRestAutoInsert::OnInsert(int track, int tick) {
    const WORD trackIndex = ResolveTrackIndex(track);
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* owner = GetSongTrack(trackIndex);
    if (!song || !owner)
        return false;
    const int measure = song->GetMeasureAt(tick);
    const int start = song->MeasureToTick(measure);
    const int count = owner->GetEventCount();
    const int first = owner->FindFirstEventAtTick(start);
    if (first < 0 || first >= count)
        return false;

    if (owner->GetEvent(first)->GetTick() == start) {
        bool otherEvent = false;
        int deletions = 0;
        for (int i = first; i < count && owner->GetEvent(i)->GetTick() == start; ++i) {
            if (IsRest(owner->GetEvent(i))) {
                // At the front, so that the deletions run from the highest index down.
                auto remove = std::make_unique<CCommandEventDeleteSingle>(i, trackIndex);
                remove->SetNotify(false);
                m_list.AddHead(std::move(remove));
                ++deletions;
            } else {
                otherEvent = true;
            }
        }
        if (otherEvent) {
            // A real event starts the measure: every rest there goes.
            if (deletions > 0)
                return m_list.Execute();
        } else if (deletions >= 2) {
            // Only rests: the first one stays.
            m_list.RemoveTail();
            return m_list.Execute();
        } else {
            m_list.RemoveAll();
        }
    } else if (!FollowsMeasureLink(*owner, first)) {
        m_list.AddTail(CreateRestInsert(start, trackIndex));
    }

    // Earlier measures that start empty get a rest, back to the first one that holds an event.
    for (int earlier = measure - 1; earlier >= 1; --earlier) {
        const int earlierStart = song->MeasureToTick(earlier);
        const int j = owner->FindFirstEventAtTick(earlierStart);
        if (j < 0 || j >= count || owner->GetEvent(j)->GetTick() == earlierStart)
            break;
        if (!FollowsMeasureLink(*owner, j))
            m_list.AddTail(CreateRestInsert(earlierStart, trackIndex));
    }
    return m_list.Execute();
}

bool CRestAutoInsert::OnDelete(int track, int tick) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song || song->MeasureToTick(song->GetMeasureAt(tick)) != tick)
        return false;
    const WORD trackIndex = ResolveTrackIndex(track);
    const CTrack* owner = GetSongTrack(trackIndex);
    if (!owner)
        return false;
    const int i = owner->FindFirstEventAtTick(tick);
    if (i < 0 || i >= owner->GetEventCount() || owner->GetEvent(i)->GetTick() == tick)
        return false;
    if (FollowsMeasureLink(*owner, i))
        return false;
    m_list.AddTail(CreateRestInsert(tick, trackIndex));
    // The rest's own insert must not look after rests again.
    IEditingHost* host = GetEditingHost();
    const bool wasOn = host->IsRestAutoInsertOn();
    host->SetRestAutoInsert(false);
    bool result = false;
    try {
        result = m_list.Execute();
    } catch (...) {
        host->SetRestAutoInsert(wasOn);
        throw;
    }
    host->SetRestAutoInsert(wasOn);
    return result;
}

int CRestAutoInsert::GetSize() const {
    return static_cast<int>(sizeof(*this) - sizeof(m_list)) + m_list.GetSize();
}
