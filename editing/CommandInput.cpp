#include "editing/CommandInput.h"

#include "editing/CommandEventSingle.h"
#include "editing/CommandStep.h"
#include "editing/EditingServices.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

// Shared by the list-holding commands: run, undo and redo the list, each followed by Notify.
bool ExecuteList(CCommandList& list, CCommandEvent& command) {
    if (!list.Execute())
        return false;
    command.Notify();
    return true;
}

} // namespace

// Event-list MIDI input.

CCommandEventEventListMidiIn::CCommandEventEventListMidiIn() = default;

CCommandEventEventListMidiIn::~CCommandEventEventListMidiIn() = default;

void CCommandEventEventListMidiIn::AddSubCommand(std::unique_ptr<CCommand> command, bool notify) {
    if (!command)
        return;
    command->SetNotify(notify);
    m_list.AddTail(std::move(command));
}

bool CCommandEventEventListMidiIn::Execute() {
    return ExecuteList(m_list, *this);
}

void CCommandEventEventListMidiIn::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventEventListMidiIn::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventEventListMidiIn::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}

// Function key.

CCommandEventFunctionKey::CCommandEventFunctionKey() = default;

CCommandEventFunctionKey::~CCommandEventFunctionKey() = default;

void CCommandEventFunctionKey::Fill(int step, int gateMode) {
    IEditingHost* host = GetEditingHost();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int row = host->GetEventListCursorRow();
    if (!track || !track->IsValidIndex(row))
        return;
    const int baseTick = track->GetEvent(row)->GetTick();
    const bool singleNote =
        host->IsFunctionKeySingleNoteGate() && host->GetEventListCursorColumn() == kColumnGate;
    bool stoppedAtCursor = false;
    int lastRow = row;
    for (int i = row; i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() != baseTick || IsEndOfTrackEvent(event))
            break;
        host->SetEventListCursorRow(i, false);
        lastRow = i;
        if (gateMode != kGateUnchanged && event->GetType() == kEventTypeNote) {
            const auto* note = static_cast<const CEventNote*>(event);
            int gate = note->GetGate();
            if (gateMode == kGateToNextNote)
                track->GetDistanceToNextNote(i, &gate);
            else if (gateMode == kGateToNextSameKey)
                track->GetDistanceToNextSameKey(i, &gate);
            else if (gateMode >= 0)
                gate = gateMode;
            if (gate != note->GetGate() && gate >= 0) {
                std::unique_ptr<CEventBase> replacement;
                if (gate == 0) {
                    replacement = std::make_unique<CEventRest>(note->GetKey(), note->GetVelocity(), 0);
                    replacement->SetTick(note->GetTick());
                } else {
                    auto copy = std::make_unique<CEventNote>(*note);
                    copy->SetGate(gate);
                    replacement = std::move(copy);
                }
                auto change = std::make_unique<CCommandEventPropertySingle>(std::move(replacement), i, -1);
                change->SetNotify(false);
                m_list.AddTail(std::move(change));
            }
        }
        if (singleNote) {
            stoppedAtCursor = true;
            break;
        }
    }
    if (host->IsEventListPreviewOn()) {
        host->SetEventListCursorRow(row, false);
        if (stoppedAtCursor)
            host->PreviewCursorNote();
        else
            host->PreviewCursorChord();
        host->SetEventListCursorRow(lastRow, false);
    }
    if (step >= 0) {
        auto change = std::make_unique<CCommandEventStep>(step);
        change->SetNotify(false);
        m_list.AddTail(std::move(change));
    }
}

void CCommandEventFunctionKey::AddSubCommand(std::unique_ptr<CCommand> command) {
    command->SetNotify(false);
    m_list.AddTail(std::move(command));
}

bool CCommandEventFunctionKey::Execute() {
    return ExecuteList(m_list, *this);
}

void CCommandEventFunctionKey::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventFunctionKey::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventFunctionKey::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}

// Chord input.

CCommandEventInsertMulti::CCommandEventInsertMulti() = default;

CCommandEventInsertMulti::~CCommandEventInsertMulti() = default;

void CCommandEventInsertMulti::AddEvent(int tick, std::unique_ptr<CEventBase> event, int track, int index) {
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), track, index);
    insert->SetNotify(false);
    m_list.AddHead(std::move(insert));
}

bool CCommandEventInsertMulti::Execute() {
    return ExecuteList(m_list, *this);
}

void CCommandEventInsertMulti::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventInsertMulti::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventInsertMulti::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}

// Notes from the MIDI input.

CCommandEventInsertNoteFromMidiIn::CCommandEventInsertNoteFromMidiIn() = default;

CCommandEventInsertNoteFromMidiIn::~CCommandEventInsertNoteFromMidiIn() = default;

bool CCommandEventInsertNoteFromMidiIn::Execute() {
    IEditingHost* host = GetEditingHost();
    const int tick = host->GetInsertTick(false);
    if (!host->IsMidiThruActive()) {
        CCommand::s_strLastError = "[MIDI-IN]の[入力情報の視聴]機能が動作していない場合は使用できません。";
        return false;
    }
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track)
        return false;
    BYTE velocities[128] = {};
    host->GetHeldKeyVelocities(velocities);
    for (int key = 0; key < 128; ++key) {
        if (velocities[key] == 0)
            continue;
        auto note = std::make_unique<CEventNote>(key, velocities[key], track->GetDefaultGate());
        auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(note), -1, kInsertPlaced);
        insert->SetNotify(false);
        m_list.AddTail(std::move(insert));
    }
    return ExecuteList(m_list, *this);
}

void CCommandEventInsertNoteFromMidiIn::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventInsertNoteFromMidiIn::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventInsertNoteFromMidiIn::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}

// System-exclusive recording.

CCommandEventExclusiveRecord::CCommandEventExclusiveRecord() = default;

CCommandEventExclusiveRecord::~CCommandEventExclusiveRecord() = default;

bool CCommandEventExclusiveRecord::AddEvent(int tick, std::unique_ptr<CEventBase> event) {
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), -1, kInsertPlaced);
    insert->SetNotify(false);
    const bool first = m_list.IsEmpty();
    if (!m_list.Add(std::move(insert)))
        return false;
    Notify();
    if (first)
        m_firstTick = tick;
    return true;
}

bool CCommandEventExclusiveRecord::Execute() {
    // A recording that received nothing leaves no undo step.
    if (m_list.IsEmpty())
        return false;
    m_endPosition = GetEditingHost()->GetPlayPosition();
    Notify();
    return true;
}

void CCommandEventExclusiveRecord::Undo() {
    m_list.Undo();
    Notify();
    MovePlayPosition(m_firstTick);
}

void CCommandEventExclusiveRecord::Redo() {
    m_list.Redo();
    Notify();
    MovePlayPosition(m_endPosition);
}

int CCommandEventExclusiveRecord::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}

void CCommandEventExclusiveRecord::MovePlayPosition(int tick) {
    IEditingHost* host = GetEditingHost();
    if (!m_notify || host->GetOpenRecordingDialog() != IEditingHost::kRecordingDialogExclusive)
        return;
    host->StopPlayback(false);
    if (tick != host->GetPlayPosition())
        CCindelAccessor::SetPlayPosition(tick, true);
}
