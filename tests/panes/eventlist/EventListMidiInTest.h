#pragma once

// The event list's tests with MIDI devices: a fake backend with one device "Fake" as the output
// of port A and as the MIDI-IN device, receive channel 1, entry on with velocity and key taken
// from the MIDI notes.

#include <memory>
#include <vector>

#include "midi/MidiInEventListenerEchoBack.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInQueue.h"
#include "song/EventListFunctionKey.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "tests/platform/midi/FakeMidiBackend.h"

class CEventListMidiTest : public CEventListViewTest {
protected:
    using Bytes = std::vector<BYTE>;

    void SetUp() override {
        auto backend = std::make_unique<CFakeMidiBackend>(std::vector<CString>{"Fake"});
        m_backend = backend.get();
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::move(backend));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        CEventListViewTest::SetUp();
        WriteFile(GetIniFolder() + "MidiOut.ini", "[PortA]\r\nDevName=\"Fake\"\r\nModuleName=GM Level1\r\n");
        WriteFile(GetIniFolder() + "MidiIn.ini", "[General]\r\nDevName=\"Fake\"\r\nCh=0\r\n");
        View().ExchangeMidiOutSettings(FALSE);
        View().ExchangeMidiInSettings(FALSE);
        OpenTestSong();
        List().m_midiInOpt =
            CEventListWnd::kMidiInOn | CEventListWnd::kMidiInVelocity | CEventListWnd::kMidiInKey;
        List().m_midiInMode = CEventListWnd::kMidiInReplace;
        m_backend->m_recorder.Take();
    }
    void TearDown() override {
        CEventListFunctionKey* keys = CEventListFunctionKey::GetInstance();
        keys->m_enabled = 0;
        keys->m_gateOnlyAtCursor = 0;
        keys->ResetTable();
        ResetKeyStates();
        CEventListViewTest::TearDown();
        CMidiInQueue::GetUserInterfaceQueue().Drain();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }

    // Messages played on the MIDI keyboard, handed out as the frame does.
    void Play(const std::vector<Bytes>& messages) {
        for (const Bytes& message : messages)
            m_backend->Feed(message);
        CMidiInQueue::GetUserInterfaceQueue().Drain();
        ProcessEvents(5);
    }
    // The short messages sent to the output since the last call.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent;
        for (const auto& write : m_backend->m_recorder.Take())
            sent.push_back(write.bytes);
        return sent;
    }
    // The notes of the current track at tick as (key, gate, velocity), in row order.
    std::vector<std::vector<int>> NotesAt(int tick) {
        std::vector<std::vector<int>> notes;
        for (int row = 0; row < Track()->GetEventCount(); ++row) {
            const CEventBase* event = Track()->GetEvent(row);
            if (event->GetTick() == tick && event->GetType() == kEventTypeNote) {
                const auto* note = static_cast<const CEventNote*>(event);
                notes.push_back({note->GetKey(), note->GetGate(), note->GetVelocity()});
            }
        }
        return notes;
    }
    // Replaces the current track's events by notes (tick, key, gate) and End of Track at end.
    void SetNotes(const std::vector<std::vector<int>>& notes, int end) {
        Track()->DeleteAllEvents();
        for (const auto& note : notes)
            Track()->InsertEvent(note[0], std::make_unique<CEventNote>(note[1], 100, note[2]));
        Track()->InsertEvent(end, std::make_unique<CEventEndOfTrack>());
        List().Refresh(TRUE);
    }
    int EndTick() { return Track()->GetEvent(Track()->GetEventCount() - 1)->GetTick(); }
    int UndoCount() { return View().GetCommandManager()->GetUndoCount(); }

    CFakeMidiBackend* m_backend = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};
