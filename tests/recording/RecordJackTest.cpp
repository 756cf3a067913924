// A take recorded from a JACK client of the test: its notes come through the MIDI input layer,
// the main frame's queue and listener list into the real-time dialog, and land at the ticks that
// the play clock gives for the moments they were handled; in the multi-channel mode they land in
// the track that the client's route names.

#include <jack/jack.h>

#include <algorithm>

#include "platform/core/Thread.h"
#include "platform/gui/ComboBox.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "recording/RealtimeRecorder.h"
#include "tests/platform/midi/JackServer.h"
#include "tests/platform/midi/JackTestClient.h"
#include "tests/recording/RecordingTestSupport.h"

namespace {

// Listens after the dialog: when it hears a message, the dialog has handled it.
class CHandledSpy : public CMidiInEventListener {
public:
    void OnShortMessage(HMIDIIN, DWORD) override { m_times.push_back(timeGetTime()); }
    std::vector<DWORD> m_times;
};

class RecordJackTest : public RecordingTest {
protected:
    void SetUp() override {
        if (!CJackTestServer::IsInstalled())
            GTEST_SKIP() << "jackd is not installed (Debian package jackd2); the JACK tests need it";
        ASSERT_TRUE(m_server.Start()) << "jackd -d dummy did not start";
        m_client = std::make_unique<CJackTestClient>(m_server.GetName());
        ASSERT_TRUE(m_client->IsOpen());
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::make_unique<CJackBackend>(m_server.GetName()));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        m_started = true;
        RecordingTest::SetUp();
        if (HasFatalFailure())
            return;
        // Port A of the MIDI input is the test client's output.
        m_inputName = "JACK: " + m_client->GetName() + ":out";
        WriteFile("MidiIn.ini", "[General]\r\nCh=0\r\nDevName=\"" + m_inputName + "\"\r\n");
        View().ExchangeMidiInSettings(FALSE);
    }
    void TearDown() override {
        if (!m_started)
            return;
        RecordingTest::TearDown();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
        m_client.reset();
        m_server.Stop();
    }

    // Sends a message from the client and handles the frame's input until the dialog has taken
    // it; the milliseconds before the send and after the handling.
    std::pair<DWORD, DWORD> Play(std::vector<unsigned char> bytes) {
        const size_t heard = m_spy.m_times.size();
        const DWORD before = timeGetTime();
        m_client->Send({std::move(bytes)});
        for (int waited = 0; waited < 500 && m_spy.m_times.size() == heard; ++waited)
            ProcessEvents(10);
        EXPECT_GT(m_spy.m_times.size(), heard) << "the message did not arrive through JACK";
        return {before, m_spy.m_times.empty() ? timeGetTime() : m_spy.m_times.back()};
    }

    CJackTestServer m_server;
    std::unique_ptr<CJackTestClient> m_client;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
    bool m_started = false;
    CHandledSpy m_spy;
    std::string m_inputName; // the client's output as an input device
};

} // namespace

TEST_F(RecordJackTest, NotesSentByAJackClientAreRecordedAtThePlayClocksTicks) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetClock(nullptr); // the real millisecond clock
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    Click(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    const int p = View().GetPlayPosition();
    const float tempo = View().GetTempo();
    const DWORD started = View().GetPositionChangeTime();
    ProcessEvents(100);
    const auto [onBefore, onAfter] = Play({0x90, 60, 100});
    const DWORD clockAfterOn = View().GetPositionChangeTime();
    ProcessEvents(200);
    const auto [offBefore, offAfter] = Play({0x80, 60, 0});
    const DWORD clockAfterOff = View().GetPositionChangeTime();
    Click(*dialog, IDC_RECRT_STOP);
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);
    // Milliseconds from a clock time to a moment, 0 when the clock was set after it.
    auto since = [](DWORD clock, DWORD moment) {
        return static_cast<DWORD>(std::max(0, static_cast<int>(moment - clock)));
    };

    const std::vector<SNote> notes = Notes();
    ASSERT_EQ(notes.size(), 1u) << "the note did not arrive through JACK";
    EXPECT_EQ(notes[0].key, 60);
    EXPECT_EQ(notes[0].velocity, 100);
    // The play clock stands still at p (the playback clock does not move); the dialog stamps the
    // message when it handles it, between the send and the end of the handling.
    const int earliest = CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, since(clockAfterOn, onBefore));
    const int latest = CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, since(started, onAfter));
    EXPECT_GE(notes[0].tick, earliest);
    EXPECT_LE(notes[0].tick, latest);
    EXPECT_GE(notes[0].tick, p + 1) << "it was sent at least 100 ms into the take";
    const int end = notes[0].tick + notes[0].gate;
    EXPECT_LE(end, CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, since(started, offAfter)));
    EXPECT_GE(end, CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, since(clockAfterOff, offBefore)));
    EXPECT_GE(notes[0].gate, 200 * 480 * 2 / 1000 - 2) << "held for at least 200 ms at 120 BPM";
    EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("リアルタイム録音"));
}

TEST_F(RecordJackTest, ARouteOfTheJackClientRecordsItsChannelIntoTheRoutedTrackOnly) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetClock(nullptr);
    auto* mode = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_RECRT_MODE));
    mode->SetCurSel(2);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECRT_MODE, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(mode->GetSafeHwnd()));
    dialog->GetRoutes().AddRow(m_inputName.c_str(), 3, 2);
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    Click(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    Play({0x93, 60, 100});
    ProcessEvents(50);
    Play({0x83, 60, 0});
    Play({0x94, 62, 90}); // channel 5 has no route
    ProcessEvents(50);
    Play({0x84, 62, 0});
    Click(*dialog, IDC_RECRT_STOP);
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);

    EXPECT_TRUE(Notes().empty()) << "the current track records nothing in the multi-channel mode";
    const CTrack* routed = Song()->GetTrack(2);
    std::vector<int> keys;
    for (int i = 0; i < routed->GetEventCount(); ++i)
        if (routed->GetEvent(i)->GetType() == kEventTypeNote)
            keys.push_back(static_cast<const CEventNote*>(routed->GetEvent(i))->GetKey());
    EXPECT_EQ(keys, std::vector<int>{60});
    EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("リアルタイム録音"));
}
