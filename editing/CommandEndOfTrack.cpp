#include "editing/CommandEndOfTrack.h"

#include <algorithm>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/RestAutoInsert.h"
#include "editing/Selection.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

// The track's End of Track when it is its last event.
CEventBase* GetEndOfTrack(const CTrack& track) {
    CEventBase* last = track.GetEvent(track.GetEventCount() - 1);
    return IsEndOfTrackEvent(last) ? last : nullptr;
}

std::unique_ptr<CCommandList> CreateSubList() {
    auto list = std::make_unique<CCommandList>();
    list->SetNotify(false);
    return list;
}

// Executes command as a sub-command of list; false when it refused.
bool AddSubCommand(CCommandList& list, std::unique_ptr<CCommand> command) {
    command->SetNotify(false);
    return list.Add(std::move(command));
}

} // namespace

int GetEndOfTrackTick(int track) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return 0;
    const CTrack* owner = track == -1 ? song->GetCurrentTrack() : song->GetTrack(track);
    return owner ? owner->GetLastTick() : 0;
}

// End of song.

bool CCommandEventEndofTrack::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    // Every track is looked at before any of them changes, so that a refusal changes nothing.
    for (int t = 0; t < song->GetTrackCount(); ++t)
        if (!GetEndOfTrack(*song->GetTrack(t)))
            return false;
    m_oldTicks.RemoveAll();
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        const CTrack& track = *song->GetTrack(t);
        CEventBase* endOfTrack = GetEndOfTrack(track);
        m_oldTicks.Add(static_cast<UINT>(endOfTrack->GetTick()));
        const int count = track.GetEventCount();
        const int last = count > 1 ? track.GetEvent(count - 2)->GetTick() : 0;
        endOfTrack->SetTick(std::max(m_tick, last));
        AddEventUpdateFlags(endOfTrack);
    }
    Notify();
    return true;
}

void CCommandEventEndofTrack::Exchange() {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    const int count = std::min(song->GetTrackCount(), m_oldTicks.GetSize());
    for (int t = 0; t < count; ++t) {
        CEventBase* endOfTrack = GetEndOfTrack(*song->GetTrack(t));
        if (!endOfTrack)
            continue;
        const int old = static_cast<int>(m_oldTicks[t]);
        m_oldTicks[t] = static_cast<UINT>(endOfTrack->GetTick());
        endOfTrack->SetTick(old);
        AddEventUpdateFlags(endOfTrack);
    }
}

void CCommandEventEndofTrack::Undo() {
    Exchange();
    Notify();
}

void CCommandEventEndofTrack::Redo() {
    Exchange();
    Notify();
}

int CCommandEventEndofTrack::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_oldTicks.GetSize() * static_cast<int>(sizeof(UINT));
}

// Move one End of Track.

CCommandEventMoveEndofTrack::CCommandEventMoveEndofTrack(int tick, int track, BYTE flags)
    : m_flags(flags), m_tick(tick), m_track(ResolveTrackIndex(track)) {}

CCommandEventMoveEndofTrack::~CCommandEventMoveEndofTrack() = default;

bool CCommandEventMoveEndofTrack::Execute() {
    CTrack* track = GetSongTrack(m_track);
    if (!track || track->GetEventCount() == 0)
        return false;
    CEventBase* endOfTrack = GetEndOfTrack(*track);
    if (!endOfTrack)
        return false;
    const int old = endOfTrack->GetTick();
    int tick = m_tick;
    if (!(m_flags & kAllowEarlier))
        tick = std::max(tick, old);
    if (!(m_flags & kAllowLater))
        tick = std::min(tick, old);
    const int count = track->GetEventCount();
    if (count > 1)
        tick = std::max(tick, track->GetEvent(count - 2)->GetTick());
    tick = std::max(tick, 0);
    if (tick == old)
        return false;
    m_tick = old;
    endOfTrack->SetTick(tick);
    AddEventUpdateFlags(endOfTrack);
    if (GetEditingHost()->IsRestAutoInsertOn() && !g_bInsertRestGuard) {
        // The rests' own inserts must not start rest logic of their own.
        g_bInsertRestGuard = true;
        m_rests = std::make_unique<CRestAutoInsert>();
        const bool changed = m_rests->OnInsert(m_track, tick);
        g_bInsertRestGuard = false;
        if (!changed)
            m_rests.reset();
    }
    return true;
}

void CCommandEventMoveEndofTrack::Exchange() {
    CTrack* track = GetSongTrack(m_track);
    if (!track)
        return;
    if (CEventBase* endOfTrack = GetEndOfTrack(*track)) {
        const int old = endOfTrack->GetTick();
        endOfTrack->SetTick(m_tick);
        m_tick = old;
        AddEventUpdateFlags(endOfTrack);
    }
}

void CCommandEventMoveEndofTrack::Undo() {
    if (m_rests)
        m_rests->Undo();
    Exchange();
    Notify();
}

void CCommandEventMoveEndofTrack::Redo() {
    Exchange();
    if (m_rests)
        m_rests->Redo();
    Notify();
}

int CCommandEventMoveEndofTrack::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_rests ? m_rests->GetSize() : 0);
}

// Insert at a measure start.

CCommandEventInsertMeasureSingle::CCommandEventInsertMeasureSingle(int measure,
                                                                   std::unique_ptr<CEventBase> event)
    : m_measure(measure), m_event(std::move(event)) {}

CCommandEventInsertMeasureSingle::~CCommandEventInsertMeasureSingle() = default;

bool CCommandEventInsertMeasureSingle::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* conductor = song ? song->GetTrack(0) : nullptr;
    if (!conductor || !m_event)
        return false;
    const int start = song->MeasureToTick(m_measure);
    const int next = song->MeasureToTick(m_measure + 1);
    const int type = m_event->GetType();
    m_list = CreateSubList();
    for (int i = conductor->FindFirstEventAtTick(next); i >= 0; --i) {
        const CEventBase* event = conductor->GetEvent(i);
        if (!event || event->GetTick() >= next)
            continue;
        if (event->GetTick() < start)
            break;
        if (event->GetType() == type)
            AddSubCommand(*m_list, std::make_unique<CCommandEventDeleteSingle>(i, 0));
    }
    AddSubCommand(*m_list, std::make_unique<CCommandEventInsertSingle>(start, std::move(m_event), 0));
    if (m_list->IsEmpty()) {
        m_list.reset();
        return false;
    }
    Notify();
    return true;
}

int CCommandEventInsertMeasureSingle::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize() + (m_event ? m_event->GetMemorySize() : 0);
}

// Insert a mark.

CCommandEventInsertMark::CCommandEventInsertMark(int tick, std::unique_ptr<CEventBase> mark)
    : m_tick(tick), m_mark(std::move(mark)) {}

CCommandEventInsertMark::~CCommandEventInsertMark() = default;

bool CCommandEventInsertMark::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* conductor = song ? song->GetTrack(0) : nullptr;
    if (!conductor || !m_mark)
        return false;
    const int type = m_mark->GetType();
    m_list = CreateSubList();
    int last = conductor->FindFirstEventAtTick(m_tick);
    while (last < conductor->GetEventCount() && conductor->GetEvent(last)->GetTick() == m_tick)
        ++last;
    for (int i = last - 1; i >= 0 && conductor->GetEvent(i)->GetTick() == m_tick; --i)
        if (conductor->GetEvent(i)->GetType() == type)
            AddSubCommand(*m_list, std::make_unique<CCommandEventDeleteSingle>(i, 0));
    AddSubCommand(*m_list, std::make_unique<CCommandEventInsertSingle>(m_tick, std::move(m_mark), 0));
    if (m_list->IsEmpty()) {
        m_list.reset();
        return false;
    }
    Notify();
    return true;
}

int CCommandEventInsertMark::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize() + (m_mark ? m_mark->GetMemorySize() : 0);
}

// Restore measure links.

CCommandEventMeasureLinkRestore::CCommandEventMeasureLinkRestore() {
    m_list.SetNotify(false);
}

std::vector<std::unique_ptr<CEventBase>> CollectMeasureLinkEvents(const CCindelData& song,
                                                                  const CTrack& track, int index) {
    std::vector<std::unique_ptr<CEventBase>> copies;
    const CEventBase* event = track.GetEvent(index);
    if (!event || event->GetType() != kEventTypeMeasureLink)
        return copies;
    const auto* link = static_cast<const CEventMeasureLink*>(event);
    const long long length = std::max(track.GetStep(index), 0);
    const int source = song.MeasureToTick(link->GetLinkedBar());
    const long long offset = static_cast<long long>(link->GetTick()) - source;
    const long long end = source + length;
    for (int i = track.FindFirstEventAtTick(source); i < track.GetEventCount(); ++i) {
        const CEventBase* original = track.GetEvent(i);
        if (original->GetTick() >= end)
            break;
        const int type = original->GetType();
        if (type == kEventTypeEndOfTrack || type == kEventTypeMeasureLink)
            continue;
        std::unique_ptr<CEventBase> copy = original->Clone();
        if (!copy)
            continue;
        // Within [link tick, next event), so the sum stays in range.
        copy->SetTick(static_cast<int>(original->GetTick() + offset));
        if (type == kEventTypeNote) {
            auto* note = static_cast<CEventNote*>(copy.get());
            const int key = note->GetKey() + link->GetKeyCorrection();
            if (key < 0 || key > 127)
                continue;
            note->SetKey(key);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

bool CCommandEventMeasureLinkRestore::Restore(int trackIndex, int index) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetTrack(trackIndex) : nullptr;
    const CEventBase* event = track ? track->GetEvent(index) : nullptr;
    if (!event || event->GetType() != kEventTypeMeasureLink)
        return false;
    std::vector<std::unique_ptr<CEventBase>> copies = CollectMeasureLinkEvents(*song, *track, index);

    if (!AddSubCommand(m_list, std::make_unique<CCommandEventDeleteSingle>(index, trackIndex)))
        return false;
    for (auto& copy : copies) {
        const int tick = copy->GetTick();
        AddSubCommand(m_list, std::make_unique<CCommandEventInsertSingle>(tick, std::move(copy), trackIndex));
    }
    return true;
}

bool CCommandEventMeasureLinkRestore::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!song)
        return false;
    if (selection && selection->HasSelection()) {
        CUIntArray tracks;
        int from = 0;
        int to = 0;
        if (!selection->GetTracksAndRange(&tracks, &from, &to))
            return false;
        for (UINT trackIndex : tracks) {
            const int t = static_cast<int>(trackIndex);
            const CTrack* track = song->GetTrack(t);
            if (!track)
                continue;
            for (int i = track->FindFirstEventAtTick(from); i < track->GetEventCount();) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= to)
                    break;
                // The restored events follow the link, so the same index is looked at again.
                if (!(event->GetType() == kEventTypeMeasureLink && event->IsSelected() && Restore(t, i)))
                    ++i;
            }
        }
    } else {
        int row = -1;
        if (GetEditingHost()->GetEventListCursor(&row, true)) {
            const CEventBase* event = CCindelAccessor::GetCurrentTrackEvent(row);
            if (event && event->GetType() == kEventTypeMeasureLink)
                Restore(song->GetCurrentTrackIndex(), row);
        }
    }
    if (m_list.IsEmpty())
        return false;
    Notify();
    return true;
}

void CCommandEventMeasureLinkRestore::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventMeasureLinkRestore::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventMeasureLinkRestore::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize() - static_cast<int>(sizeof(m_list));
}
