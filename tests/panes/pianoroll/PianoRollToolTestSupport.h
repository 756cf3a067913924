#pragma once

// The piano-roll tools on a real roll: a main frame with its view and track edit sheet (settings
// in a scratch folder, every output port without a device), a plain track 1 as the current track
// with keys 72 down to about 45 on screen, and an output device that records what the key preview
// and the scrub send. Input goes through the toolkit's events, as a user's would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CindelApp.h"
#include "app/CindelViewHost.h"
#include "app/MainFrm.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandManager.h"
#include "editing/Selection.h"
#include "foundation/HostServices.h"
#include "midi/MidiEventKinds.h"
#include "midi/MidiOutCaptureDevice.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PenChord.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
#include "song/Track.h"
#include "tests/panes/framework/SheetTestSupport.h"

// The view's own host, except that every port sends into one recording device.
class CCaptureViewHost : public CCindelViewHost {
public:
    explicit CCaptureViewHost(CCindelView& view) : CCindelViewHost(view) {}
    CMidiOutDevice* GetOutputDevice(int port) override {
        return port >= 0 && port < 16 ? &m_device : nullptr;
    }
    CMidiOutCaptureDevice m_device;
};

class PianoRollToolTest : public CSheetFrameTest {
protected:
    static constexpr int kTopKey = 72;

    void SetUp() override {
        CSheetFrameTest::SetUp();
        if (HasFatalFailure())
            return;

        m_previousHost = CCindelAccessor::GetHost();
        m_capture = std::make_unique<CCaptureViewHost>(View());
        CCindelAccessor::SetHost(m_capture.get());

        CPianoRollToolPen::s_settings = CPianoRollToolPen::SSettings();
        CPenChordManager::GetInstance()->SetCurrentIndex(CPenChordManager::kNoChord);
        CTrackTool::s_quantize.SetRow(11); // a sixteenth note: 120 ticks at 480
        g_bTickQuantize = TRUE;
        g_bGateQuantize = TRUE;

        PrepareTracks();
        if (HasFatalFailure())
            return;
        CTrack* track = Track();
        track->SetDefaultVelocity(100);
        track->SetDefaultGate(240);
        for (int i = track->GetEventCount() - 1; i >= 0; --i)
            if (track->GetEvent(i)->GetType() == kEventTypeNote)
                track->RemoveEvent(i);
        ASSERT_EQ(History().GetUndoCount(), 0);

        Sheet().SetTool(kToolIdPen);
        Sheet().GetHScrollWnd()->SetPos(0, FALSE);
        Roll().GetVScrollWnd()->SetPos(127 - kTopKey, TRUE);
        Redraw();
        ASSERT_NE(Pen(), nullptr);
    }

    void TearDown() override {
        CCindelAccessor::SetHost(m_previousHost);
        CSheetFrameTest::TearDown();
        m_capture.reset();
    }

    CPianoRollWnd& Roll() { return *Sheet().GetPianoRoll(); }
    CPianoRollToolPen* Pen() { return dynamic_cast<CPianoRollToolPen*>(Roll().GetTool()); }
    CMidiOutCaptureDevice& Device() { return m_capture->m_device; }
    void Redraw() {
        Roll().DrawRoll();
        Roll().DrawKeyboard();
    }

    // A client point of the roll inside the row of key, at the pixel column of tick (plus dx).
    CPoint At(int tick, int key, int dx = 0) {
        const CRect& area = Roll().GetRollRect();
        return CPoint(area.left + Roll().TickToX(tick) + dx, area.top + Roll().KeyToRollY(key) + 2);
    }
    // A point of the keyboard strip in the row of key; of the ruler at tick.
    CPoint OnKeyboard(int key, int x = 50) { return CPoint(x, Roll().KeyToRollY(key) + 2); }
    CPoint OnRuler(int tick, int dx = 0) {
        return CPoint(Roll().GetRollRect().left + Roll().TickToX(tick) + dx, 8);
    }

    void Press(CPoint point, UINT flags = 0) { SimulateMouse(&Roll(), WM_LBUTTONDOWN, point, flags); }
    void Move(CPoint point, UINT flags = 0) { SimulateMouse(&Roll(), WM_MOUSEMOVE, point, flags); }
    void Release(CPoint point, UINT flags = 0) { SimulateMouse(&Roll(), WM_LBUTTONUP, point, flags); }
    void Click(CPoint point, UINT flags = 0) {
        Press(point, flags);
        Release(point, flags);
    }
    void Drag(CPoint from, CPoint to, UINT flags = 0) {
        Press(from, flags);
        Move(to, flags);
        Release(to, flags);
    }

    // The notes of track 1 as (tick, key, gate, velocity) in track order.
    struct SNote {
        int tick, key, gate, velocity;
        bool operator==(const SNote& other) const {
            return tick == other.tick && key == other.key && gate == other.gate && velocity == other.velocity;
        }
    };
    std::vector<SNote> Notes(int index = 1) {
        std::vector<SNote> notes;
        const CTrack* track = Track(index);
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() != kEventTypeNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(event);
            notes.push_back({note->GetTick(), note->GetKey(), note->GetGate(), note->GetVelocity()});
        }
        return notes;
    }
    // Puts a note into track 1 directly (not through the history).
    CEventNote* AddNote(int tick, int key, int gate, int velocity = 100, int index = 1) {
        auto note = std::make_unique<CEventNote>(key, velocity, gate);
        CEventNote* result = note.get();
        Track(index)->InsertEventKeepEnd(tick, std::move(note));
        Redraw();
        return result;
    }
    bool Undo() {
        CString name;
        const bool done = History().Undo(&name);
        Redraw();
        return done;
    }
    // A key as the view hands it to the sheet's tool; Shift and Ctrl also change the key state.
    void Key(UINT virtualKey, bool down) {
        if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL)
            SetKeyStateDown(virtualKey, down);
        Sheet().OnToolKey(virtualKey, down);
    }
    // The short messages the preview sent, as "90 3C 64" texts.
    std::vector<std::string> Sent() {
        std::vector<std::string> messages;
        for (int i = 0; i < Device().GetCount(); ++i) {
            const DWORD message = Device().GetAt(i).m_message;
            char text[16];
            std::snprintf(text, sizeof(text), "%02X %02X %02X", static_cast<unsigned>(message & 0xFF),
                          static_cast<unsigned>((message >> 8) & 0xFF),
                          static_cast<unsigned>((message >> 16) & 0xFF));
            messages.push_back(text);
        }
        return messages;
    }

    std::unique_ptr<CCaptureViewHost> m_capture;
    ICindelHost* m_previousHost = nullptr;
};
