#include "editing/CommandRealtimeRecord.h"

#include <algorithm>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "midi/EventControlChange.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

CCommandEventRealtimeRecord::CCommandEventRealtimeRecord() = default;

CCommandEventRealtimeRecord::~CCommandEventRealtimeRecord() = default;

void CCommandEventRealtimeRecord::AddNote(int track, int tick, int key, int velocity, int gate) {
    AddEvent(track, tick, std::make_unique<CEventNote>(key, velocity, gate));
}

void CCommandEventRealtimeRecord::AddControlChange(int track, int tick, int id, int value) {
    AddEvent(track, tick, std::make_unique<CEventControlChange>(id, 0, value));
}

void CCommandEventRealtimeRecord::AddEvent(int track, int tick, std::unique_ptr<CEventBase> event) {
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), track, kInsertPlaced);
    insert->SetNotify(false);
    m_list.AddTail(std::move(insert));
}

void CCommandEventRealtimeRecord::AddDeletes(const CByteArray* flags) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!flags || !track)
        return;
    const int count = std::min(flags->GetSize(), track->GetEventCount());
    for (int i = 0; i < count; ++i) {
        if (flags->GetAt(i) == 0)
            continue;
        auto remove = std::make_unique<CCommandEventDeleteSingle>(i, -1);
        remove->SetNotify(false);
        m_list.AddHead(std::move(remove));
    }
}

void CCommandEventRealtimeRecord::ExecutePending() {
    while (std::unique_ptr<CCommand> command = m_list.RemoveHead()) {
        command->SetNotify(true);
        GetEditingHost()->ExecuteViewCommand(command.release(), true, true, false);
    }
}

bool CCommandEventRealtimeRecord::Execute() {
    if (!m_list.Execute())
        return false;
    Notify();
    return true;
}

void CCommandEventRealtimeRecord::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventRealtimeRecord::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventRealtimeRecord::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}
