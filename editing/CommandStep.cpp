#include "editing/CommandStep.h"

#include <algorithm>

#include "editing/CommandEndOfTrack.h"
#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/TickArithmetic.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

// Step change.

CCommandEventStep::CCommandEventStep(int newStep) : m_newStep(newStep), m_track(ResolveTrackIndex(-1)) {}

CCommandEventStep::~CCommandEventStep() = default;

bool CCommandEventStep::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = GetSongTrack(m_track);
    if (!song || !track || m_newStep < 0)
        return false;
    IEditingHost* host = GetEditingHost();
    const int row = host->GetEventListCursorRow();
    if (!track->IsValidIndex(row))
        return false;
    const int old = track->GetStep(row);
    if (old == -1 || old == m_newStep)
        return false;

    std::vector<int> linkSteps;
    if (host->IsRestAutoInsertOn())
        for (int i = row + 1; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeMeasureLink)
                linkSteps.push_back(track->GetStep(i));

    m_delta = m_newStep - old;
    m_cursorRow = row;
    m_cursorTick = track->GetEvent(row)->GetTick();
    const int endTick = track->GetLastTick();
    const int lock = song->GetStepLock();
    const bool locked = lock != 0 && m_cursorTick < lock;

    // Every moved tick, and the End of Track, must stay within the int range. Unlocked, the
    // End of Track is the latest event of the range.
    const int lastMoved = locked ? track->FindFirstEventAtTick(lock) - 1 : track->GetEventCount() - 1;
    int unused = 0;
    if (lastMoved >= 0 &&
        !ToTick(static_cast<long long>(track->GetEvent(lastMoved)->GetTick()) + m_delta, &unused))
        return false;

    m_movingAtCursorTick.clear();
    for (int i = row + 1; i < track->GetEventCount() && track->GetEvent(i)->GetTick() == m_cursorTick; ++i)
        m_movingAtCursorTick.insert(track->GetEvent(i));
    CUIntArray tracks;
    tracks.Add(m_track);
    // Unlocked the range runs to the end of the track (to 0).
    const bool built = Build(&tracks, m_cursorTick, locked ? lock : 0, false);
    m_movingAtCursorTick.clear();
    if (!built)
        return false;

    if (!locked) {
        m_endMove = std::make_unique<CCommandEventMoveEndofTrack>(endTick + m_delta, m_track,
                                                                  CCommandEventMoveEndofTrack::kAllowBoth);
        m_endMove->SetNotify(false);
        if (!m_endMove->Execute())
            m_endMove.reset();
    }
    if (!linkSteps.empty())
        RemoveRestsAfterLinks(linkSteps);
    Notify();
    return true;
}

void CCommandEventStep::RemoveRestsAfterLinks(const std::vector<int>& linkSteps) {
    const CTrack* track = GetSongTrack(m_track);
    if (!track)
        return;
    auto deletions = std::make_unique<CCommandList>();
    deletions->SetNotify(false);
    size_t link = 0;
    for (int i = m_cursorRow + 1; i < track->GetEventCount() && link < linkSteps.size(); ++i) {
        if (track->GetEvent(i)->GetType() != kEventTypeMeasureLink)
            continue;
        const int step = track->GetStep(i);
        const int remembered = linkSteps[link++];
        const CEventBase* next = track->GetEvent(i + 1);
        if (step != remembered && next && next->GetType() == kEventTypeRest &&
            static_cast<long long>(track->GetStep(i + 1)) + step == remembered) {
            auto remove = std::make_unique<CCommandEventDeleteSingle>(i + 1, m_track);
            remove->SetNotify(false);
            deletions->AddHead(std::move(remove));
        }
    }
    if (deletions->Execute())
        m_restDeletions = std::move(deletions);
}

bool CCommandEventStep::Filter(const CEventBase* event, int) {
    return event->IsMovable();
}

std::unique_ptr<CCommand> CCommandEventStep::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy)
        return CreateRefusedCommand();
    int tick = event->GetTick();
    if (tick > m_cursorTick || (tick == m_cursorTick && m_movingAtCursorTick.count(event)))
        tick += m_delta; // within range, checked before the build
    return std::make_unique<CCommandEventInsertSingle>(tick, std::move(copy), track, kInsertByTick);
}

void CCommandEventStep::Undo() {
    if (m_restDeletions)
        m_restDeletions->Undo();
    if (m_endMove)
        m_endMove->Undo();
    UndoLists();
    Notify();
}

void CCommandEventStep::Redo() {
    RedoLists();
    if (m_endMove)
        m_endMove->Redo();
    if (m_restDeletions)
        m_restDeletions->Redo();
    Notify();
}

int CCommandEventStep::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize() + (m_endMove ? m_endMove->GetSize() : 0) +
           (m_restDeletions ? m_restDeletions->GetSize() : 0);
}

CString CCommandEventStep::GetName() const {
    return CString("Step変更") + FormatPosition(m_track, m_cursorTick);
}

// Step recording.

CCommandEventStepRecord::CCommandEventStepRecord() {
    m_list.SetNotify(false);
}

bool CCommandEventStepRecord::AddNote(int tick, int key, int velocity, int gate) {
    auto note = std::make_unique<CEventNote>(key, velocity, gate);
    CEventNote* added = note.get();
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(note), -1, kInsertPlaced);
    insert->SetNotify(false);
    if (!m_list.Add(std::move(insert)))
        return false;
    m_lastChord.push_back(added);
    Notify();
    return true;
}

void CCommandEventStepRecord::SetGate(int gate) {
    if (gate <= 0)
        return;
    for (CEventNote* note : m_lastChord)
        note->SetGate(gate);
    if (!m_lastChord.empty())
        Notify();
}

void CCommandEventStepRecord::GetChordKeys(CByteArray* out) const {
    out->RemoveAll();
    for (const CEventNote* note : m_lastChord)
        out->Add(note->GetKey());
}

bool CCommandEventStepRecord::Execute() {
    m_lastChord.clear();
    Notify();
    return true;
}

void CCommandEventStepRecord::Undo() {
    m_list.Undo();
    Notify();
    MovePlayPosition(*this, m_positionBefore);
}

void CCommandEventStepRecord::Redo() {
    m_list.Redo();
    Notify();
    MovePlayPosition(*this, m_positionAfter);
}

int CCommandEventStepRecord::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize() - static_cast<int>(sizeof(m_list));
}

void CCommandEventStepRecord::MovePlayPosition(const CCommand& command, int tick) {
    IEditingHost* host = GetEditingHost();
    if (!command.GetNotify() || host->GetOpenRecordingDialog() != IEditingHost::kRecordingDialogStep)
        return;
    host->StopPlayback(false);
    if (tick != host->GetPlayPosition())
        CCindelAccessor::SetPlayPosition(tick, true);
}

// Tie of step recording.

CCommandEventStepRecordAfterTie::CCommandEventStepRecordAfterTie(int tick, const CByteArray* keys,
                                                                 int oldGate, int newGate, int positionBefore,
                                                                 int positionAfter)
    : m_tick(tick), m_oldGate(oldGate), m_newGate(newGate), m_positionBefore(positionBefore),
      m_positionAfter(positionAfter), m_keys(std::make_unique<CByteArray>()) {
    m_list.SetNotify(false);
    if (keys)
        for (int i = 0; i < keys->GetSize(); ++i)
            m_keys->Add(keys->GetAt(i));
}

bool CCommandEventStepRecordAfterTie::Execute() {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (track && m_keys) {
        for (int i = track->FindFirstEventAtTick(m_tick);
             i < track->GetEventCount() && track->GetEvent(i)->GetTick() == m_tick; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() != kEventTypeNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(event);
            const BYTE* keys = m_keys->GetData();
            if (note->GetGate() != m_oldGate ||
                std::find(keys, keys + m_keys->GetSize(), note->GetKey()) == keys + m_keys->GetSize())
                continue;
            auto copy = std::make_unique<CEventNote>(*note);
            copy->SetGate(m_newGate);
            auto change = std::make_unique<CCommandEventPropertySingle>(std::move(copy), i, -1);
            change->SetNotify(false);
            m_list.Add(std::move(change));
        }
    }
    m_keys.reset();
    if (m_list.IsEmpty())
        return false;
    Notify();
    CCommandEventStepRecord::MovePlayPosition(*this, m_positionAfter);
    return true;
}

void CCommandEventStepRecordAfterTie::Undo() {
    m_list.Undo();
    Notify();
    CCommandEventStepRecord::MovePlayPosition(*this, m_positionBefore);
}

void CCommandEventStepRecordAfterTie::Redo() {
    m_list.Redo();
    Notify();
    CCommandEventStepRecord::MovePlayPosition(*this, m_positionAfter);
}

int CCommandEventStepRecordAfterTie::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize() - static_cast<int>(sizeof(m_list)) +
           (m_keys ? m_keys->GetSize() : 0);
}
