#include "editing/CommandEventSingle.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "editing/CommandPool.h"
#include "editing/CommandTime.h"
#include "editing/EditingServices.h"
#include "editing/RestAutoInsert.h"
#include "editing/Selection.h"
#include "editing/TickArithmetic.h"
#include "platform/core/Progress.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

bool g_bEnableSameNote = false;
bool g_bSuspendSameNoteCheck = false;
bool g_bInsertRestGuard = false;
bool g_bDeleteRestGuard = false;
bool g_bDeleteRestEnabled = true;

namespace {

// Raises a switch for a scope and lowers it again, also when an exception passes.
class CScopedFlag {
public:
    explicit CScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CScopedFlag() { m_flag = false; }
    CScopedFlag(const CScopedFlag&) = delete;
    CScopedFlag& operator=(const CScopedFlag&) = delete;

private:
    bool& m_flag;
};

const CEventNote* AsNote(const CEventBase* event) {
    return event && event->GetType() == kEventTypeNote ? static_cast<const CEventNote*>(event) : nullptr;
}

// Whether a note of key starts at exactly tick.
bool HasNoteAt(const CTrack& track, int tick, int key) {
    const int count = track.GetEventCount();
    for (int i = track.FindFirstEventAtTick(tick); i < count; ++i) {
        const CEventBase* event = track.GetEvent(i);
        if (event->GetTick() != tick)
            break;
        const CEventNote* note = AsNote(event);
        if (note && note->GetKey() == key)
            return true;
    }
    return false;
}

// The End of Track when it is the track's last event.
CEventBase* GetEndOfTrack(const CTrack& track) {
    CEventBase* last = track.GetEvent(track.GetEventCount() - 1);
    return IsEndOfTrackEvent(last) ? last : nullptr;
}

} // namespace

std::unique_ptr<CEventRest> CreateAutoRest() {
    return std::make_unique<CEventRest>(40, 0, 0);
}

WORD ResolveTrackIndex(int track) {
    if (track == -1) {
        const CCindelData* song = CCindelAccessor::GetData();
        track = song ? song->GetCurrentTrackIndex() : 0;
    }
    return static_cast<WORD>(track);
}

CTrack* GetSongTrack(WORD track) {
    const CCindelData* song = CCindelAccessor::GetData();
    return song ? song->GetTrack(track) : nullptr;
}

bool IsEndOfTrackEvent(const CEventBase* event) {
    return event && event->GetType() == kEventTypeEndOfTrack;
}

void InsertEventAtIndex(CTrack* track, int index, std::unique_ptr<CEventBase> event) {
    CEventBase* inserted = event.get();
    const int tick = inserted->GetTick();
    track->InsertEventBefore(index, std::move(event));
    inserted->SetTick(tick);
}

void UpdateSelectionMark(WORD track, int eventIndex) {
    if (CSelection* selection = CCindelAccessor::GetSelection())
        selection->UpdateMark(track, eventIndex);
}

void AddEventUpdateFlags(const CEventBase* event) {
    CCindelData* song = CCindelAccessor::GetData();
    if (song && event)
        song->AddPendingUpdates(event->GetUpdateFlags());
}

namespace {

// The steps by which a single-event command and the record take an event out of its track,
// put it back and swap it.
std::unique_ptr<CEventBase> TakeOut(CTrack* track, int index) {
    std::unique_ptr<CEventBase> event = track->RemoveEvent(index);
    AddEventUpdateFlags(event.get());
    return event;
}

void PutBack(CTrack* track, WORD trackIndex, int index, std::unique_ptr<CEventBase> event) {
    AddEventUpdateFlags(event.get());
    InsertEventAtIndex(track, index, std::move(event));
    UpdateSelectionMark(trackIndex, index);
}

std::unique_ptr<CEventBase> SwapIn(CTrack* track, WORD trackIndex, int index, std::unique_ptr<CEventBase> event) {
    std::unique_ptr<CEventBase> old = track->ReplaceEvent(index, std::move(event));
    UpdateSelectionMark(trackIndex, index);
    // Both kinds: a text turned into a mark makes the mark list due as well.
    AddEventUpdateFlags(old.get());
    AddEventUpdateFlags(track->GetEvent(index));
    return old;
}

} // namespace

// Insert.

CCommandEventInsertSingle::CCommandEventInsertSingle(int tick, std::unique_ptr<CEventBase> event, int track,
                                                     int indexMode)
    : m_track(ResolveTrackIndex(track)), m_tick(tick), m_indexMode(indexMode), m_event(std::move(event)) {}

CCommandEventInsertSingle::~CCommandEventInsertSingle() = default;

namespace {

CCommandPool& InsertPool() {
    // Never destroyed: commands may outlive every other static object.
    static auto* pool = new CCommandPool(sizeof(CCommandEventInsertSingle));
    return *pool;
}

CCommandPool& DeletePool() {
    static auto* pool = new CCommandPool(sizeof(CCommandEventDeleteSingle));
    return *pool;
}

// A derived class of another size takes the general heap.
void* AllocateFrom(CCommandPool& pool, std::size_t size, std::size_t ownSize) {
    return size == ownSize ? pool.Allocate() : ::operator new(size);
}

void FreeTo(CCommandPool& pool, void* pointer, std::size_t size, std::size_t ownSize) {
    if (size == ownSize)
        pool.Free(pointer);
    else
        ::operator delete(pointer);
}

} // namespace

void* CCommandEventInsertSingle::operator new(std::size_t size) {
    return AllocateFrom(InsertPool(), size, sizeof(CCommandEventInsertSingle));
}

void CCommandEventInsertSingle::operator delete(void* pointer, std::size_t size) {
    FreeTo(InsertPool(), pointer, size, sizeof(CCommandEventInsertSingle));
}

void* CCommandEventDeleteSingle::operator new(std::size_t size) {
    return AllocateFrom(DeletePool(), size, sizeof(CCommandEventDeleteSingle));
}

void CCommandEventDeleteSingle::operator delete(void* pointer, std::size_t size) {
    FreeTo(DeletePool(), pointer, size, sizeof(CCommandEventDeleteSingle));
}

bool CCommandEventInsertSingle::Execute() {
    if (!m_event)
        return false;
    m_noteOrder = static_cast<BYTE>(GetEditingHost()->GetNoteInsertSort());
    CTrack* track = GetSongTrack(m_track);
    if (!track || !m_event->IsAllowedInTrack(track->IsConductor()))
        return false;
    if (m_indexMode >= 0) {
        // The event goes before the event at the index, with its tick.
        if (m_indexMode >= track->GetEventCount())
            return false;
        m_tick = track->GetEvent(m_indexMode)->GetTick();
    }
    if (m_tick < 0)
        return false;
    if (!g_bSuspendSameNoteCheck && !g_bEnableSameNote) {
        const CEventNote* note = AsNote(m_event.get());
        if (note && HasNoteAt(*track, m_tick, note->GetKey()))
            return false;
    }
    AddEventUpdateFlags(m_event.get());
    Insert(track);
    if (GetEditingHost()->IsRestAutoInsertOn() && !g_bInsertRestGuard) {
        CScopedFlag guard(g_bInsertRestGuard);
        m_rests = std::make_unique<CRestAutoInsert>();
        if (!m_rests->OnInsert(m_track, m_tick))
            m_rests.reset();
    }
    Notify();
    return true;
}

bool CCommandEventInsertSingle::IsRefusedAsSameNote(int* key) const {
    const CEventNote* note = AsNote(m_event.get());
    const CTrack* track = GetSongTrack(m_track);
    if (!note || !track || !note->IsAllowedInTrack(track->IsConductor()) || m_tick < 0 ||
        g_bSuspendSameNoteCheck || g_bEnableSameNote || !HasNoteAt(*track, m_tick, note->GetKey()))
        return false;
    if (key)
        *key = note->GetKey();
    return true;
}

void CCommandEventInsertSingle::Insert(CTrack* track) {
    if (CEventBase* endOfTrack = GetEndOfTrack(*track); endOfTrack && endOfTrack->GetTick() < m_tick) {
        m_oldEndOfTrackTick = endOfTrack->GetTick();
        endOfTrack->SetTick(m_tick);
        m_endOfTrackMoved = true;
    }
    switch (m_indexMode) {
    case kInsertByTick:
        m_insertedIndex = track->InsertEvent(m_tick, std::move(m_event));
        break;
    case kInsertPlaced:
        m_insertedIndex = track->InsertEventPlaced(m_tick, std::move(m_event), m_noteOrder);
        break;
    default:
        if (m_indexMode >= 0) {
            m_tick = track->InsertEventBefore(m_indexMode, std::move(m_event));
            m_insertedIndex = m_indexMode;
        } else {
            m_insertedIndex = track->InsertEventPlaced(m_tick, std::move(m_event), m_noteOrder);
        }
        break;
    }
    UpdateSelectionMark(m_track, m_insertedIndex);
}

void CCommandEventInsertSingle::Undo() {
    if (m_rests)
        m_rests->Undo();
    if (CTrack* track = GetSongTrack(m_track)) {
        m_event = TakeOut(track, m_insertedIndex);
        if (m_endOfTrackMoved) {
            m_endOfTrackMoved = false;
            if (CEventBase* endOfTrack = GetEndOfTrack(*track))
                endOfTrack->SetTick(m_oldEndOfTrackTick);
        }
    }
    Notify();
}

void CCommandEventInsertSingle::Redo() {
    CTrack* track = GetSongTrack(m_track);
    if (track && m_event) {
        AddEventUpdateFlags(m_event.get());
        Insert(track);
    }
    if (m_rests)
        m_rests->Redo();
    Notify();
}

int CCommandEventInsertSingle::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_event ? m_event->GetMemorySize() : 0) +
           (m_rests ? m_rests->GetSize() : 0);
}

CString CCommandEventInsertSingle::GetName() const {
    return "イベントの挿入" + FormatPosition(m_track, m_tick);
}

// Delete.

CCommandEventDeleteSingle::CCommandEventDeleteSingle(int eventIndex, int track)
    : m_track(ResolveTrackIndex(track)), m_eventIndex(eventIndex) {}

CCommandEventDeleteSingle::~CCommandEventDeleteSingle() = default;

bool CCommandEventDeleteSingle::Execute() {
    CTrack* track = GetSongTrack(m_track);
    if (!track || !track->IsValidIndex(m_eventIndex) || IsEndOfTrackEvent(track->GetEvent(m_eventIndex)))
        return false;
    m_removed = track->RemoveEvent(m_eventIndex);
    AddEventUpdateFlags(m_removed.get());
    if (GetEditingHost()->IsRestAutoInsertOn() && !g_bDeleteRestGuard && g_bDeleteRestEnabled) {
        CScopedFlag guard(g_bDeleteRestGuard);
        m_rests = std::make_unique<CRestAutoInsert>();
        if (!m_rests->OnDelete(m_track, m_removed->GetTick()))
            m_rests.reset();
    }
    Notify();
    return true;
}

void CCommandEventDeleteSingle::Undo() {
    if (m_rests)
        m_rests->Undo();
    CTrack* track = GetSongTrack(m_track);
    if (track && m_removed)
        PutBack(track, m_track, m_eventIndex, std::move(m_removed));
    Notify();
}

void CCommandEventDeleteSingle::Redo() {
    if (CTrack* track = GetSongTrack(m_track))
        m_removed = TakeOut(track, m_eventIndex);
    if (m_rests)
        m_rests->Redo();
    Notify();
}

int CCommandEventDeleteSingle::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_removed ? m_removed->GetMemorySize() : 0) +
           (m_rests ? m_rests->GetSize() : 0);
}

CString CCommandEventDeleteSingle::GetName() const {
    int tick = 0;
    if (m_removed) {
        tick = m_removed->GetTick();
    } else if (const CTrack* track = GetSongTrack(m_track); track && track->IsValidIndex(m_eventIndex)) {
        tick = track->GetEvent(m_eventIndex)->GetTick();
    }
    return "イベントの削除" + FormatPosition(m_track, tick);
}

// Property.

CCommandEventPropertySingle::CCommandEventPropertySingle(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                                         int track)
    : m_track(ResolveTrackIndex(track)), m_eventIndex(eventIndex), m_held(std::move(newEvent)) {}

bool CCommandEventPropertySingle::Execute() {
    CTrack* track = GetSongTrack(m_track);
    if (!m_held || !track || !track->IsValidIndex(m_eventIndex))
        return false;
    const CEventBase* old = track->GetEvent(m_eventIndex);
    // The swap keeps the index, so the copy must keep the tick for the track to stay sorted;
    // and the track keeps exactly one End of Track, last, and only kinds it may hold.
    m_held->SetTick(old->GetTick());
    if (IsEndOfTrackEvent(old) != IsEndOfTrackEvent(m_held.get()) ||
        !m_held->IsAllowedInTrack(track->IsConductor()))
        return false;
    if (old->IsEqual(*m_held)) {
        UpdateSelectionMark(m_track, m_eventIndex);
        return false;
    }
    if (!g_bEnableSameNote) {
        const CEventNote* oldNote = AsNote(old);
        const CEventNote* newNote = AsNote(m_held.get());
        if (oldNote && newNote && oldNote->GetKey() != newNote->GetKey() &&
            HasNoteAt(*track, newNote->GetTick(), newNote->GetKey()))
            return false;
    }
    Exchange();
    return true;
}

void CCommandEventPropertySingle::Exchange() {
    CTrack* track = GetSongTrack(m_track);
    if (track && m_held && track->IsValidIndex(m_eventIndex))
        m_held = SwapIn(track, m_track, m_eventIndex, std::move(m_held));
    Notify();
}

int CCommandEventPropertySingle::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_held ? m_held->GetMemorySize() : 0);
}

CString CCommandEventPropertySingle::GetName() const {
    int tick = m_held ? m_held->GetTick() : 0;
    if (const CTrack* track = GetSongTrack(m_track); track && track->IsValidIndex(m_eventIndex))
        tick = track->GetEvent(m_eventIndex)->GetTick();
    return "イベントのプロパティ変更" + FormatPosition(m_track, tick);
}

// Move.

CCommandEventMoveSingle::CCommandEventMoveSingle(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                                 int track, bool moveListCursor)
    : m_track(ResolveTrackIndex(track)), m_eventIndex(eventIndex), m_newEvent(std::move(newEvent)),
      m_moveListCursor(moveListCursor) {}

CCommandEventMoveSingle::~CCommandEventMoveSingle() = default;

bool CCommandEventMoveSingle::Execute() {
    // A tick before the song's start is no place: refused whole, so that the event is not lost.
    if (!m_newEvent || m_newEvent->GetTick() < 0)
        return false;
    auto remove = std::make_unique<CCommandEventDeleteSingle>(m_eventIndex, m_track);
    remove->SetNotify(false);
    if (!remove->Execute())
        return false;
    m_delete = std::move(remove);
    const int tick = m_newEvent->GetTick();
    auto insert =
        std::make_unique<CCommandEventInsertSingle>(tick, std::move(m_newEvent), m_track, kInsertPlaced);
    insert->SetNotify(false);
    // Refused at the destination (a note of the same key starts there): the move is a deletion,
    // the two notes become one.
    if (insert->Execute())
        m_insert = std::move(insert);
    if (m_moveListCursor && m_insert)
        GetEditingHost()->SetEventListCursorRow(m_insert->GetInsertedIndex(), true);
    Notify();
    return true;
}

void CCommandEventMoveSingle::Undo() {
    if (m_insert)
        m_insert->Undo();
    if (m_delete)
        m_delete->Undo();
    Notify();
}

void CCommandEventMoveSingle::Redo() {
    if (m_delete)
        m_delete->Redo();
    if (m_insert)
        m_insert->Redo();
    Notify();
}

int CCommandEventMoveSingle::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_newEvent ? m_newEvent->GetMemorySize() : 0) +
           (m_delete ? m_delete->GetSize() : 0) + (m_insert ? m_insert->GetSize() : 0);
}

// Add to last.

CCommandEventAddToLast::CCommandEventAddToLast(int tick, std::unique_ptr<CEventBase> event, int step,
                                               int track)
    : m_tick(tick), m_step(step), m_event(std::move(event)), m_track(ResolveTrackIndex(track)) {
    m_list.SetNotify(false);
}

bool CCommandEventAddToLast::Execute() {
    if (m_step < 0)
        return false;
    CTrack* track = GetSongTrack(m_track);
    if (!track)
        return false;
    const CEventBase* endOfTrack = GetEndOfTrack(*track);
    // The End of Track moves m_step on: refused when that leaves the tick range.
    int endTick = 0;
    if (endOfTrack && m_tick == endOfTrack->GetTick() &&
        !ToTick(static_cast<long long>(m_tick) + m_step, &endTick))
        return false;
    if (endOfTrack && m_tick == endOfTrack->GetTick()) {
        auto insert = std::make_unique<CCommandEventInsertSingle>(m_tick, std::move(m_event), m_track,
                                                                  track->GetEventCount() - 1);
        insert->SetNotify(false);
        if (!m_list.Add(std::move(insert)))
            return false;
        CEventBase* moved = GetEndOfTrack(*track);
        m_savedEndOfTrackTick = moved->GetTick();
        moved->SetTick(endTick);
        m_endOfTrackChanged = true;
    }
    Notify();
    return true;
}

void CCommandEventAddToLast::ExchangeEndOfTrackTick() {
    if (!m_endOfTrackChanged)
        return;
    const CTrack* track = GetSongTrack(m_track);
    if (CEventBase* endOfTrack = track ? GetEndOfTrack(*track) : nullptr) {
        const int tick = endOfTrack->GetTick();
        endOfTrack->SetTick(m_savedEndOfTrackTick);
        m_savedEndOfTrackTick = tick;
    }
}

void CCommandEventAddToLast::Undo() {
    ExchangeEndOfTrackTick();
    m_list.Undo();
    Notify();
}

void CCommandEventAddToLast::Redo() {
    m_list.Redo();
    ExchangeEndOfTrackTick();
    Notify();
}

int CCommandEventAddToLast::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize() - static_cast<int>(sizeof(m_list)) +
           (m_event ? m_event->GetMemorySize() : 0);
}

// Insert in step input.

CCommandEventInsertSingleStep::CCommandEventInsertSingleStep(int tick, int eventIndex,
                                                             std::unique_ptr<CEventBase> event, int step) {
    m_list.SetNotify(false);
    if (step > 0) {
        // Open a gap of the step after the row, then insert by tick into it.
        auto gap = std::make_unique<CCommandEventInsertTimeEL>(eventIndex, step);
        gap->SetNotify(false);
        m_list.AddTail(std::move(gap));
        auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), -1, kInsertByTick);
        insert->SetNotify(false);
        m_list.AddTail(std::move(insert));
    } else if (step == 0) {
        auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), -1, eventIndex);
        insert->SetNotify(false);
        m_list.AddTail(std::move(insert));
    }
}

bool CCommandEventInsertSingleStep::Execute() {
    if (!m_list.Execute())
        return false;
    Notify();
    return true;
}

void CCommandEventInsertSingleStep::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventInsertSingleStep::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventInsertSingleStep::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize() - static_cast<int>(sizeof(m_list));
}

// Record.

namespace {

std::unique_ptr<CEventBase> Pop(std::vector<std::unique_ptr<CEventBase>>& stack) {
    if (stack.empty())
        return nullptr;
    std::unique_ptr<CEventBase> event = std::move(stack.back());
    stack.pop_back();
    return event;
}

} // namespace

CCommandEventRecord::CCommandEventRecord(std::vector<std::unique_ptr<CCommand>> commands) {
    SetNotify(false);
    for (std::unique_ptr<CCommand>& command : commands) {
        // Only the classes themselves: a derived command may keep more of its own.
        const std::type_info& type = typeid(*command);
        if (type == typeid(CCommandEventInsertSingle)) {
            auto* insert = static_cast<CCommandEventInsertSingle*>(command.get());
            if (!insert->m_rests && !insert->m_endOfTrackMoved && !insert->m_event && insert->m_insertedIndex >= 0) {
                Append(kInsert, insert->m_track, insert->m_insertedIndex);
                ++m_undoneHolders;
                command.reset();
                continue;
            }
        } else if (type == typeid(CCommandEventDeleteSingle)) {
            auto* remove = static_cast<CCommandEventDeleteSingle*>(command.get());
            if (!remove->m_rests && remove->m_removed) {
                Append(kDelete, remove->m_track, remove->m_eventIndex);
                m_heldDone.push_back(std::move(remove->m_removed));
                command.reset();
                continue;
            }
        } else if (type == typeid(CCommandEventPropertySingle)) {
            auto* swap = static_cast<CCommandEventPropertySingle*>(command.get());
            if (swap->m_held) {
                Append(kSwap, swap->m_track, swap->m_eventIndex);
                m_heldDone.push_back(std::move(swap->m_held));
                ++m_undoneHolders;
                command.reset();
                continue;
            }
        }
        SRun run;
        run.index = static_cast<int>(m_whole.size());
        m_runs.push_back(run);
        m_whole.push_back(std::move(command));
        ++m_count;
    }
    m_runs.shrink_to_fit();
    m_heldDone.shrink_to_fit();
}

CCommandEventRecord::~CCommandEventRecord() = default;

void CCommandEventRecord::Append(BYTE kind, WORD track, int index) {
    ++m_count;
    if (!m_runs.empty()) {
        SRun& last = m_runs.back();
        if (last.kind == kind && last.track == track && last.count < std::numeric_limits<int>::max()) {
            const long long next = static_cast<long long>(last.index) + static_cast<long long>(last.count) * last.step;
            if (last.count == 1 && index - static_cast<long long>(last.index) >= -1 &&
                index - static_cast<long long>(last.index) <= 1) {
                last.step = static_cast<signed char>(index - last.index);
                last.count = 2;
                return;
            }
            if (last.count > 1 && index == next) {
                ++last.count;
                return;
            }
        }
    }
    SRun run;
    run.index = index;
    run.track = track;
    run.kind = kind;
    m_runs.push_back(run);
}

void CCommandEventRecord::Apply(BYTE kind, WORD trackIndex, int index, bool undo) {
    if (kind == kWhole) {
        CCommand* command = m_whole[static_cast<size_t>(index)].get();
        if (undo)
            command->Undo();
        else
            command->Redo();
        return;
    }
    // Every step moves one event between the song and a stack, or a null in its place should the
    // song not be as the record left it, so that the stacks stay in step with the runs.
    CTrack* track = GetSongTrack(trackIndex);
    const bool valid = track && track->IsValidIndex(index);
    auto& from = undo ? m_heldDone : m_heldUndone;
    auto& to = undo ? m_heldUndone : m_heldDone;
    switch (kind) {
    case kSwap: {
        std::unique_ptr<CEventBase> event = Pop(from);
        if (event && valid)
            event = SwapIn(track, trackIndex, index, std::move(event));
        to.push_back(std::move(event));
        break;
    }
    case kInsert:
    case kDelete:
        // An insert taken back and a delete done again take the event out; the other two put
        // it back.
        if ((kind == kInsert) == undo) {
            to.push_back(valid ? TakeOut(track, index) : nullptr);
        } else if (std::unique_ptr<CEventBase> event = Pop(from); event && track) {
            PutBack(track, trackIndex, index, std::move(event));
        }
        break;
    default:
        break;
    }
}

void CCommandEventRecord::Undo() {
    m_heldUndone.reserve(static_cast<size_t>(m_undoneHolders));
    long long done = 0;
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        for (int k = run->count - 1; k >= 0; --k) {
            ReportProgress(done++, m_count);
            Apply(run->kind, run->track, run->index + k * run->step, true);
        }
    }
    // Emptied: its room goes too.
    m_heldDone = std::vector<std::unique_ptr<CEventBase>>();
}

void CCommandEventRecord::Redo() {
    m_heldDone.reserve(static_cast<size_t>(m_count - m_undoneHolders));
    long long done = 0;
    for (const SRun& run : m_runs) {
        for (int k = 0; k < run.count; ++k) {
            ReportProgress(done++, m_count);
            Apply(run.kind, run.track, run.index + k * run.step, false);
        }
    }
    m_heldUndone = std::vector<std::unique_ptr<CEventBase>>();
}

int CCommandEventRecord::GetSize() const {
    long long size = static_cast<long long>(sizeof(*this)) +
                     static_cast<long long>(m_runs.capacity() * sizeof(SRun)) +
                     static_cast<long long>(m_whole.capacity() * sizeof(m_whole[0])) +
                     static_cast<long long>((m_heldDone.capacity() + m_heldUndone.capacity()) * sizeof(m_heldDone[0]));
    for (const auto* stack : {&m_heldDone, &m_heldUndone})
        for (const auto& event : *stack)
            if (event)
                size += event->GetMemorySize();
    for (const auto& command : m_whole)
        size += command->GetSize();
    return static_cast<int>(std::min<long long>(size, std::numeric_limits<int>::max()));
}
