// Matching the MIDI devices to a play position: for every port and channel the song uses, the
// last program change and the last value of every synchronisable controller macro before the
// position are sent.

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "app/CindelView.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/PerformThread.h"
#include "platform/gui/CmdUI.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

constexpr int kMacroCount = 1301;

// Keeps event unless the one kept has a later tick; a later-scanned event wins on equal ticks.
void Keep(CEventBase*& slot, CEventBase* event) {
    if (!slot || slot->GetTick() <= event->GetTick())
        slot = event;
}

} // namespace

void CCindelView::MatchMidiDeviceState() {
    CCindelData* song = m_song.get();
    if (!song)
        return;
    const int position = m_playPosition;
    const int trackCount = song->GetTrackCount();
    std::vector<bool> visited(static_cast<size_t>(trackCount), false);
    if (trackCount > 0)
        visited[0] = true;
    std::vector<CEventBase*> lastOfMacro(kMacroCount);
    std::map<int, std::map<int, CEventBase*>> lastOfGate;
    for (int i = 0; i < trackCount; ++i) {
        if (visited[static_cast<size_t>(i)])
            continue;
        const CTrack* first = song->GetTrack(i);
        const int port = first->GetPort() & 0x0F;
        const int channel = first->GetChannel() & 0x0F;
        CMidiOutPort& outPort = m_midiOutPorts[port];
        const CModule* module = outPort.GetModule();
        int firstMacro = 0;
        int lastMacro = -1;
        if (!module || !module->GetSyncMacroIdRange(&firstMacro, &lastMacro))
            continue;
        std::fill(lastOfMacro.begin(), lastOfMacro.end(), nullptr);
        lastOfGate.clear();
        CEventBase* program = nullptr;
        for (int j = i; j < trackCount; ++j) {
            CTrack* track = song->GetTrack(j);
            if (visited[static_cast<size_t>(j)] || (track->GetPort() & 0x0F) != port ||
                (track->GetChannel() & 0x0F) != channel)
                continue;
            visited[static_cast<size_t>(j)] = true;
            const BYTE mode = track->GetDeviceStateMode();
            if (mode == 0)
                continue;
            const int end = track->FindFirstEventAtTick(position == INT_MAX ? position : position + 1);
            const int start =
                mode == 2 ? track->FindFirstEventAtTick(song->MeasureToTick(track->GetDeviceStateMeasure()))
                          : 0;
            for (int e = start; e < end; ++e) {
                CEventBase* event = track->GetEvent(e);
                if (event->GetType() == kEventTypeProgramChange) {
                    Keep(program, event);
                    continue;
                }
                if (event->GetType() != kEventTypeControlChange)
                    continue;
                const auto* change = static_cast<const CEventControlChange*>(event);
                const int id = change->GetId();
                const CControlChangeMacro* macro =
                    id >= 0 && id < kMacroCount ? module->GetMacro(id) : nullptr;
                if (!macro)
                    continue;
                if (macro->m_syncMode == kMacroSyncLast)
                    Keep(lastOfMacro[static_cast<size_t>(id)], event);
                else if (macro->m_syncMode == kMacroSyncLastEachGate)
                    Keep(lastOfGate[id][change->GetGate()], event);
            }
        }
        SPerformContext context;
        context.song = song;
        context.device = outPort.GetDevice();
        context.channel = static_cast<BYTE>(channel);
        context.trackIndex = static_cast<WORD>(i);
        auto send = [&context](CEventBase* event) { event->Perform(context); };
        if (program)
            send(program);
        for (int id = std::max(firstMacro, 0); id <= lastMacro && id < kMacroCount; ++id) {
            if (lastOfMacro[static_cast<size_t>(id)])
                send(lastOfMacro[static_cast<size_t>(id)]);
        }
        for (const auto& [id, byGate] : lastOfGate) {
            for (const auto& [gate, event] : byGate)
                send(event);
        }
    }
}

void CCindelView::OnMatchDeviceState(UINT) {
    if (m_playing)
        StopPlayback(FALSE);
    MatchMidiDeviceState();
}

void CCindelView::OnAutoMatchDeviceState(UINT) {
    m_settings.autoSyncMidiState = !m_settings.autoSyncMidiState;
}

void CCindelView::OnUpdateAutoMatchDeviceState(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_settings.autoSyncMidiState ? 1 : 0);
}
