#include "editing/CommandTime.h"

#include "editing/CommandEndOfTrack.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandStep.h"
#include "editing/EditingServices.h"
#include "editing/SelectionEventList.h"
#include "editing/TickArithmetic.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

// Reads the current selection's tracks and range; false without a selection.
bool GetSelectedTracksAndRange(CUIntArray* tracks, int* from, int* to) {
    CSelection* selection = CCindelAccessor::GetSelection();
    return selection && selection->HasSelection() && selection->GetTracksAndRange(tracks, from, to);
}

// Whether every track of tracks can take shift at its end (its End of Track lies at or after
// every other event) without leaving the int range.
bool ShiftFits(const CUIntArray& tracks, long long shift) {
    const CCindelData* song = CCindelAccessor::GetData();
    int unused = 0;
    for (UINT index : tracks) {
        const CTrack* track = song ? song->GetTrack(static_cast<int>(index)) : nullptr;
        if (track && !ToTick(track->GetLastTick() + shift, &unused))
            return false;
    }
    return true;
}

std::unique_ptr<CCommand> CreateShiftedCopy(const CEventBase* event, long long tick, int track,
                                            int indexMode) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    int checked = 0;
    if (!copy || !ToTick(tick, &checked))
        return CreateRefusedCommand();
    return std::make_unique<CCommandEventInsertSingle>(checked, std::move(copy), track, indexMode);
}

// Raises a process-wide switch for a scope, putting its value back afterwards.
class CScopedSwitch {
public:
    CScopedSwitch(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~CScopedSwitch() { m_flag = m_old; }
    CScopedSwitch(const CScopedSwitch&) = delete;
    CScopedSwitch& operator=(const CScopedSwitch&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

// Delete the selection.

bool CCommandEventDeleteSelection::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection())
        return false;
    selection->GetPosition(&m_position);
    IEditingHost* host = GetEditingHost();
    const CEventBase* cursorEvent = nullptr;
    if (selection->GetKind() == kSelectionEventList)
        cursorEvent = CCindelAccessor::GetCurrentTrackEvent(host->GetEventListCursorRow());
    const int cursorTick = cursorEvent ? cursorEvent->GetTick() : 0;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    // Nothing deleted: refused before the selection is touched.
    if (!Build(&tracks, from, to, false))
        return false;
    host->ClearSelection(false);
    if (cursorEvent) {
        if (const CTrack* track = CCindelAccessor::GetCurrentTrack())
            host->MoveEventListCursorTo(track->FindFirstEventAtTick(cursorTick),
                                        host->GetEventListCursorColumn(), true, false, true, false, true);
    }
    Notify();
    return true;
}

int CCommandEventDeleteSelection::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

CString CCommandEventDeleteSelection::GetName() const {
    return CString("範囲の削除") + m_position.GetDescription();
}

// Insert time.

bool CCommandEventInsertTime::Execute() {
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!GetSelectedTracksAndRange(&tracks, &from, &to))
        return false;
    const long long shift = static_cast<long long>(to) - from;
    if (!ToTick(shift, &m_shift) || !ShiftFits(tracks, shift))
        return false;
    m_start = from;
    const bool result = Build(&tracks, from, 0, false);
    Notify();
    return result;
}

bool CCommandEventInsertTime::Filter(const CEventBase* event, int) {
    if (!event->IsMovable())
        return false;
    const CCindelData* song = CCindelAccessor::GetData();
    const int lock = song ? song->GetStepLock() : 0;
    return !(lock != 0 && event->GetTick() >= lock && m_start < lock);
}

std::unique_ptr<CCommand> CCommandEventInsertTime::CreateCommand(CEventBase* event, int track) {
    return CreateShiftedCopy(event, static_cast<long long>(event->GetTick()) + m_shift, track, kInsertPlaced);
}

int CCommandEventInsertTime::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

// Delete time.

CCommandEventDeleteTime::CCommandEventDeleteTime() {
    m_endMoves.SetNotify(false);
}

bool CCommandEventDeleteTime::Execute() {
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    // A reversed range would move events later.
    if (!GetSelectedTracksAndRange(&tracks, &from, &to) || to < from)
        return false;
    m_shift = from - to;
    m_end = to;
    Build(&tracks, from, 0, false);
    for (UINT index : tracks) {
        const int track = static_cast<int>(index);
        auto move = std::make_unique<CCommandEventMoveEndofTrack>(GetEndOfTrackTick(track) + m_shift, track,
                                                                  CCommandEventMoveEndofTrack::kAllowBoth);
        move->SetNotify(false);
        m_endMoves.AddTail(std::move(move));
    }
    m_endMoves.Execute();
    Notify();
    return true;
}

bool CCommandEventDeleteTime::Filter(const CEventBase* event, int) {
    if (!event->IsMovable())
        return false;
    const CCindelData* song = CCindelAccessor::GetData();
    const int lock = song ? song->GetStepLock() : 0;
    const int tick = event->GetTick();
    return tick < m_end || lock < 1 || tick < lock || lock < m_end;
}

std::unique_ptr<CCommand> CCommandEventDeleteTime::CreateCommand(CEventBase* event, int track) {
    if (event->GetTick() < m_end)
        return nullptr; // inside the span: deleted for good
    return CreateShiftedCopy(event, static_cast<long long>(event->GetTick()) + m_shift, track, kInsertPlaced);
}

void CCommandEventDeleteTime::OnBuilt() {
    GetEditingHost()->ClearSelection(false);
}

void CCommandEventDeleteTime::Undo() {
    m_endMoves.Undo();
    UndoLists();
    Notify();
}

void CCommandEventDeleteTime::Redo() {
    RedoLists();
    m_endMoves.Redo();
    Notify();
}

int CCommandEventDeleteTime::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize() + m_endMoves.GetSize() -
           static_cast<int>(sizeof(m_endMoves));
}

// Delete and close up.

CCommandEventDeleteStep0::CCommandEventDeleteStep0() = default;

CCommandEventDeleteStep0::~CCommandEventDeleteStep0() = default;

bool CCommandEventDeleteStep0::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (selection && selection->GetKind() == kSelectionEventList)
        return ExecuteWithSelection();
    if (selection && selection->HasSelection())
        return false;
    return ExecuteAtCursor();
}

long long CCommandEventDeleteStep0::MapShifts(int trackIndex, int index) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetTrack(trackIndex) : nullptr;
    m_newTicks.clear();
    if (!track)
        return 0;
    int lock = song->GetStepLock();
    long long shift = 0;
    for (int i = std::max(index, 0); i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (lock != 0 && event->GetTick() >= lock) {
            // The lock is passed once: from here on nothing moves.
            lock = 0;
            shift = 0;
        }
        const bool deleted = m_single ? event == m_single : event->IsSelected();
        if (deleted)
            shift -= std::max(track->GetStep(i), 0);
        else if (shift != 0)
            m_newTicks[event] = static_cast<int>(event->GetTick() + shift); // never below the range start
    }
    return shift;
}

void CCommandEventDeleteStep0::MoveEndOfTrack(int track, int endTick, long long shift) {
    if (shift == 0)
        return;
    m_endMove = std::make_unique<CCommandEventMoveEndofTrack>(static_cast<int>(endTick + shift), track,
                                                              CCommandEventMoveEndofTrack::kAllowBoth);
    m_endMove->SetNotify(false);
    if (!m_endMove->Execute())
        m_endMove.reset();
}

bool CCommandEventDeleteStep0::ExecuteWithSelection() {
    auto* selection = static_cast<CSelectionEventList*>(CCindelAccessor::GetSelection());
    const CTrack* track = GetSongTrack(selection->GetTrack());
    if (!track)
        return false;
    const CEventBase* first = track->GetEvent(selection->GetFirstRow());
    const int firstTick = first ? first->GetTick() : 0;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    const int trackIndex = selection->GetTrack();
    const int endTick = track->GetLastTick();
    m_single = nullptr;
    const long long shift = MapShifts(trackIndex, track->FindFirstEventAtTick(from));
    CUIntArray own;
    own.Add(static_cast<UINT>(trackIndex));
    bool built = false;
    {
        CScopedSwitch noRests(g_bDeleteRestEnabled, false);
        built = Build(&own, from, 0, false);
    }
    m_newTicks.clear();
    if (!built)
        return false;
    MoveEndOfTrack(trackIndex, endTick, shift);
    IEditingHost* host = GetEditingHost();
    host->ClearSelection(false);
    if (const CTrack* current = CCindelAccessor::GetCurrentTrack())
        host->MoveEventListCursorTo(current->FindFirstEventAtTick(firstTick),
                                    host->GetEventListCursorColumn(), true, false, true, false, true);
    Notify();
    return true;
}

bool CCommandEventDeleteStep0::ExecuteAtCursor() {
    IEditingHost* host = GetEditingHost();
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!song || !track || !host->IsEventListFocused())
        return false;
    const int row = host->GetEventListCursorRow();
    const CEventBase* event = track->GetEvent(row);
    if (!event || !event->IsMovable())
        return false;
    const int trackIndex = song->GetCurrentTrackIndex();
    const int endTick = track->GetLastTick();
    m_single = event;
    const long long shift = MapShifts(trackIndex, row);
    CUIntArray own;
    own.Add(static_cast<UINT>(trackIndex));
    bool built = false;
    {
        CScopedSwitch noRests(g_bDeleteRestEnabled, false);
        built = Build(&own, event->GetTick(), 0, false);
    }
    m_newTicks.clear();
    m_single = nullptr;
    if (!built)
        return false;
    MoveEndOfTrack(trackIndex, endTick, shift);
    Notify();
    return true;
}

bool CCommandEventDeleteStep0::Filter(const CEventBase* event, int) {
    if (!event->IsMovable())
        return false;
    const bool deleted = m_single ? event == m_single : event->IsSelected();
    return deleted || m_newTicks.count(event) != 0;
}

std::unique_ptr<CCommand> CCommandEventDeleteStep0::CreateCommand(CEventBase* event, int track) {
    const auto found = m_newTicks.find(event);
    if (found == m_newTicks.end())
        return nullptr; // a deleted event
    return CreateShiftedCopy(event, found->second, track, kInsertByTick);
}

void CCommandEventDeleteStep0::Undo() {
    if (m_endMove)
        m_endMove->Undo();
    UndoLists();
    Notify();
}

void CCommandEventDeleteStep0::Redo() {
    RedoLists();
    if (m_endMove)
        m_endMove->Redo();
    Notify();
}

int CCommandEventDeleteStep0::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize() + (m_endMove ? m_endMove->GetSize() : 0);
}

// Time insert of the event list.

CCommandEventInsertTimeEL::CCommandEventInsertTimeEL(int eventIndex, int ticks)
    : m_eventIndex(eventIndex), m_ticks(ticks), m_track(ResolveTrackIndex(-1)) {}

CCommandEventInsertTimeEL::~CCommandEventInsertTimeEL() = default;

bool CCommandEventInsertTimeEL::Execute() {
    const CTrack* track = GetSongTrack(m_track);
    if (!track || !track->IsValidIndex(m_eventIndex) || m_ticks < 0)
        return false;
    const int endTick = track->GetLastTick();
    CUIntArray tracks;
    tracks.Add(m_track);
    if (!ShiftFits(tracks, m_ticks))
        return false;
    m_startTick = track->GetEvent(m_eventIndex)->GetTick();
    m_movingAtStart.clear();
    for (int i = m_eventIndex; i < track->GetEventCount() && track->GetEvent(i)->GetTick() == m_startTick;
         ++i)
        m_movingAtStart.insert(track->GetEvent(i));
    Build(&tracks, m_startTick, 0, false);
    m_movingAtStart.clear();
    m_endMove = std::make_unique<CCommandEventMoveEndofTrack>(endTick + m_ticks, m_track,
                                                              CCommandEventMoveEndofTrack::kAllowBoth);
    m_endMove->SetNotify(false);
    if (!m_endMove->Execute())
        m_endMove.reset();
    Notify();
    return true;
}

bool CCommandEventInsertTimeEL::Filter(const CEventBase* event, int) {
    return event->IsMovable() && (event->GetTick() > m_startTick || m_movingAtStart.count(event) != 0);
}

std::unique_ptr<CCommand> CCommandEventInsertTimeEL::CreateCommand(CEventBase* event, int track) {
    return CreateShiftedCopy(event, static_cast<long long>(event->GetTick()) + m_ticks, track, kInsertByTick);
}

void CCommandEventInsertTimeEL::Undo() {
    if (m_endMove)
        m_endMove->Undo();
    UndoLists();
    Notify();
}

void CCommandEventInsertTimeEL::Redo() {
    RedoLists();
    if (m_endMove)
        m_endMove->Redo();
    Notify();
}

int CCommandEventInsertTimeEL::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize() + (m_endMove ? m_endMove->GetSize() : 0);
}

// Delete the row above the cursor.

CCommandEventDeletePrev::CCommandEventDeletePrev(bool closeGap) : m_closeGap(closeGap) {}

CCommandEventDeletePrev::~CCommandEventDeletePrev() = default;

bool CCommandEventDeletePrev::Execute() {
    IEditingHost* host = GetEditingHost();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track)
        return false;
    const int row = host->GetEventListCursorRow() - 1;
    if (row < 0 || row > track->GetEventCount() - 2)
        return false;
    host->MoveEventListCursorTo(row, host->GetEventListCursorColumn(), true, false, false, false, true);
    if (m_closeGap) {
        // The later events move up by the row's step; notes may meet on the way.
        CScopedSwitch meet(g_bSuspendSameNoteCheck, true);
        m_step = std::make_unique<CCommandEventStep>(0);
        m_step->SetNotify(false);
        if (!m_step->Execute())
            m_step.reset();
    }
    m_delete = std::make_unique<CCommandEventDeleteSingle>(row, -1);
    m_delete->SetNotify(false);
    if (!m_delete->Execute())
        m_delete.reset();
    Notify();
    return true;
}

void CCommandEventDeletePrev::Undo() {
    if (m_delete)
        m_delete->Undo();
    if (m_step)
        m_step->Undo();
    Notify();
}

void CCommandEventDeletePrev::Redo() {
    if (m_step)
        m_step->Redo();
    if (m_delete)
        m_delete->Redo();
    Notify();
}

int CCommandEventDeletePrev::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_step ? m_step->GetSize() : 0) +
           (m_delete ? m_delete->GetSize() : 0);
}
