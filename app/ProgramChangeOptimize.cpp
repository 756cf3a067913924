#include "app/ProgramChangeOptimize.h"

#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

// The first program entry of the map with the program number whose bank has exactly these
// bytes; the following entries of the same number are tried in turn.
const CModule::CInstBank* FindExactBank(const CModule::CInstMap& map, int program, int lsb, int msb) {
    for (const auto& entry : map.m_programs) {
        if (entry->m_program != program)
            continue;
        for (const auto& bank : entry->m_banks) {
            if (bank->m_lsb == static_cast<BYTE>(lsb) && bank->m_msb == static_cast<BYTE>(msb))
                return bank.get();
        }
    }
    return nullptr;
}

// The controller of a plain control change (0..127), else -1.
int ControllerOf(const CEventBase* event) {
    if (event->GetType() != kEventTypeControlChange)
        return -1;
    const int id = static_cast<const CEventControlChange*>(event)->GetId();
    return id >= 0 && id < 128 ? id : -1;
}

} // namespace

void OptimizeProgramChanges(CCindelData* song, CModule* const* modules) {
    if (!song || !modules)
        return;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        if (track->IsConductor() || track->GetEventCount() <= 2)
            continue;
        const CModule* module = modules[track->GetPort() & 0x0F];
        if (!module)
            continue;
        const CModule::CInstMapPtrList& maps =
            track->IsRhythm() ? module->m_drumSetList : module->m_instrumentList;
        for (int j = 2; j < track->GetEventCount(); ++j) {
            CEventBase* event = track->GetEvent(j);
            if (event->GetType() != kEventTypeProgramChange)
                continue;
            const int first = ControllerOf(track->GetEvent(j - 2));
            const int second = ControllerOf(track->GetEvent(j - 1));
            if (!((first == 0 && second == 32) || (first == 32 && second == 0)))
                continue;
            const auto* msbEvent =
                static_cast<const CEventControlChange*>(track->GetEvent(first == 0 ? j - 2 : j - 1));
            const auto* lsbEvent =
                static_cast<const CEventControlChange*>(track->GetEvent(first == 0 ? j - 1 : j - 2));
            const int msb = msbEvent->GetValue();
            const int lsb = lsbEvent->GetValue();
            auto* change = static_cast<CEventProgramChange*>(event);
            const CModule::CInstBank* bank = nullptr;
            for (const auto& map : maps) {
                bank = FindExactBank(*map, change->GetProgram(), lsb, msb);
                if (bank)
                    break;
            }
            if (!bank)
                continue;
            change->SetBank(static_cast<BYTE>(msb), static_cast<BYTE>(lsb));
            change->SetVoiceName(bank->m_name);
            track->RemoveEvent(j - 1);
            track->RemoveEvent(j - 2);
            // The scan goes on after the program change, which now stands at j - 2.
            j -= 2;
        }
    }
}
