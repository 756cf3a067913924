#include "midi/MidiEventKinds.h"

#include <memory>

#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "song/EventBase.h"

namespace {

std::unique_ptr<CEventBase> CreateProgramChange() {
    return std::make_unique<CEventProgramChange>();
}

std::unique_ptr<CEventBase> CreateControlChange() {
    return std::make_unique<CEventControlChange>();
}

std::unique_ptr<CEventBase> CreateExclusive() {
    return std::make_unique<CEventExclusive>();
}

// What the tracks read of the kinds: the voice name of a program change, the id and value of a
// control change.
CString ReadVoiceName(const CEventBase& event) {
    return event.GetType() == kEventTypeProgramChange
               ? static_cast<const CEventProgramChange&>(event).GetVoiceName()
               : CString();
}

bool ReadController(const CEventBase& event, int* id, int* value) {
    if (event.GetType() != kEventTypeControlChange)
        return false;
    const auto& change = static_cast<const CEventControlChange&>(event);
    *id = change.GetId();
    *value = change.GetValue();
    return true;
}

} // namespace

void RegisterMidiEventKinds() {
    CEventBase::RegisterKindReaders(&ReadVoiceName, &ReadController);
    CEventBase::RegisterKind(static_cast<BYTE>(kEventTypeProgramChange), &CreateProgramChange);
    CEventBase::RegisterKind(static_cast<BYTE>(kEventTypeControlChange), &CreateControlChange);
    CEventBase::RegisterKind(static_cast<BYTE>(kEventTypeExclusive), &CreateExclusive);
}
