// A take recorded from a JACK client of the test: its notes come through the MIDI input layer,
// the main frame's queue and listener list into the real-time dialog, and land at the ticks that
// the play clock gives for the moments they were handled; in the multi-channel mode they land in
// the track that the client's route names. Playback may run on the system clock, the output may
// go back to the client (metronome, MIDI thru), and system-exclusive dumps arrive as well.

#include <jack/jack.h>

#include <algorithm>
#include <filesystem>

#include "midi/EventExclusive.h"
#include "midi/MidiInDevice.h"
#include "midi/PerformThread.h"
#include "platform/core/Thread.h"
#include "platform/gui/ComboBox.h"
#include "recording/RealtimeRecorder.h"
#include "recording/RecordExclusiveDlg.h"
#include "tests/platform/midi/JackTestRig.h"
#include "tests/recording/RecordingTestSupport.h"

namespace {

// Listens after the dialog: when it hears a message, the dialog has handled it, with the play
// clock that the dialog read (nothing else runs on the thread in between).
class CHandledSpy : public CMidiInEventListener {
public:
    struct SClock {
        DWORD now;
        int position;
        float tempo;
        DWORD time; // when the clock was set
    };
    void OnShortMessage(HMIDIIN, DWORD) override { Note(); }
    void OnLongMessage(HMIDIIN, const BYTE*, DWORD) override { Note(); }
    void Note() {
        m_times.push_back(timeGetTime());
        if (m_view)
            m_clocks.push_back({m_times.back(), m_view->GetPlayPosition(), m_view->GetTempo(),
                                m_view->GetPositionChangeTime()});
    }
    CCindelView* m_view = nullptr;
    std::vector<DWORD> m_times;
    std::vector<SClock> m_clocks;
};

// Milliseconds from a clock time to a moment, 0 when the clock was set after it.
DWORD Since(DWORD clock, DWORD moment) {
    return static_cast<DWORD>(std::max(0, static_cast<int>(moment - clock)));
}

class RecordJackTest : public RecordingTest {
protected:
    void SetUp() override {
        if (!CJackTestRig::IsInstalled())
            GTEST_SKIP() << CJackTestRig::kMissing;
        ASSERT_TRUE(m_jack.Start());
        RecordingTest::SetUp();
        if (HasFatalFailure())
            return;
        // Port A of the MIDI input is the test client's output.
        m_inputName = "JACK: " + m_jack.Client().GetName() + ":out";
        WriteFile("MidiIn.ini", "[General]\r\nCh=0\r\nDevName=\"" + m_inputName + "\"\r\n");
        View().ExchangeMidiInSettings(FALSE);
    }
    void TearDown() override {
        if (!m_jack.IsStarted())
            return;
        RecordingTest::TearDown();
        m_jack.Stop();
    }

    // Sends a message from the client and handles the frame's input until the dialog has taken
    // it; the milliseconds before the send and after the handling.
    std::pair<DWORD, DWORD> Play(std::vector<unsigned char> bytes) {
        const size_t heard = m_spy.m_times.size();
        const DWORD before = timeGetTime();
        m_jack.Client().Send({std::move(bytes)});
        for (int waited = 0; waited < 500 && m_spy.m_times.size() == heard; ++waited)
            ProcessEvents(10);
        EXPECT_GT(m_spy.m_times.size(), heard) << "the message did not arrive through JACK";
        return {before, m_spy.m_times.empty() ? timeGetTime() : m_spy.m_times.back()};
    }

    // Port A of the MIDI output is the test client's input; the thru echoes always.
    void ConnectOutputToClient() {
        WriteFile("MidiOut.ini", "[PortA]\r\nDevName=\"JACK: " + m_jack.Client().GetName() +
                                     ":in\"\r\nModuleName=GM Level1\r\n");
        View().ExchangeMidiOutSettings(FALSE);
        Track()->SetPort(0);
    }
    // The note messages that reached the client from index on, with the frame of each.
    std::vector<CJackTestClient::SEvent> ReceivedNotes(size_t from, BYTE channel) {
        std::vector<CJackTestClient::SEvent> notes;
        for (size_t i = from; i < m_jack.Client().GetCount(); ++i) {
            CJackTestClient::SEvent event = m_jack.Client().GetEvent(i);
            if (event.bytes.size() == 3 && (event.bytes[0] & 0xE0) == 0x80 &&
                (event.bytes[0] & 0x0F) == channel)
                notes.push_back(std::move(event));
        }
        return notes;
    }
    // The tick bounds of the message whose handling the spy noted as index, sent at before:
    // the dialog stamped it with the clock the spy saw, between the send and its handling.
    std::pair<int, int> TickBounds(size_t index, DWORD before) const {
        const CHandledSpy::SClock& clock = m_spy.m_clocks.at(index);
        return {
            CRealtimeRecorder::ComputeTick(clock.position, clock.tempo, 100, 480, Since(clock.time, before)),
            CRealtimeRecorder::ComputeTick(clock.position, clock.tempo, 100, 480, clock.now - clock.time)};
    }

    CJackTestRig m_jack;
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

    const std::vector<SNote> notes = Notes();
    ASSERT_EQ(notes.size(), 1u) << "the note did not arrive through JACK";
    EXPECT_EQ(notes[0].key, 60);
    EXPECT_EQ(notes[0].velocity, 100);
    // The play clock stands still at p (the playback clock does not move); the dialog stamps the
    // message when it handles it, between the send and the end of the handling.
    const int earliest = CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, Since(clockAfterOn, onBefore));
    const int latest = CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, Since(started, onAfter));
    EXPECT_GE(notes[0].tick, earliest);
    EXPECT_LE(notes[0].tick, latest);
    EXPECT_GE(notes[0].tick, p + 1) << "it was sent at least 100 ms into the take";
    const int end = notes[0].tick + notes[0].gate;
    EXPECT_LE(end, CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, Since(started, offAfter)));
    EXPECT_GE(end, CRealtimeRecorder::ComputeTick(p, tempo, 100, 480, Since(clockAfterOff, offBefore)));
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

TEST_F(RecordJackTest, NotesArrivingWhilePlaybackRunsFollowTheMovingPosition) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetClock(nullptr);
    View().GetPerformThread()->SetClock(nullptr); // the system clock: the position moves
    m_spy.m_view = &View();
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    Click(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    ProcessEvents(200);
    std::vector<DWORD> sent;
    for (int key = 60; key < 63; ++key) {
        sent.push_back(Play({0x90, static_cast<unsigned char>(key), 100}).first);
        ProcessEvents(150);
        sent.push_back(Play({0x80, static_cast<unsigned char>(key), 0}).first);
        ProcessEvents(150);
    }
    Click(*dialog, IDC_RECRT_STOP);
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);

    ASSERT_EQ(m_spy.m_clocks.size(), 6u) << "input lost on its way from JACK";
    EXPECT_GT(m_spy.m_clocks.back().position, m_spy.m_clocks.front().position + 480)
        << "the play clock moved on during the take";
    const std::vector<SNote> notes = Notes();
    ASSERT_EQ(notes.size(), 3u);
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].key, 60 + static_cast<int>(i));
        const auto [onEarliest, onLatest] = TickBounds(2 * i, sent[2 * i]);
        EXPECT_GE(notes[i].tick, onEarliest) << i;
        EXPECT_LE(notes[i].tick, onLatest) << i;
        const auto [offEarliest, offLatest] = TickBounds(2 * i + 1, sent[2 * i + 1]);
        EXPECT_GE(notes[i].tick + notes[i].gate, offEarliest) << i;
        EXPECT_LE(notes[i].tick + notes[i].gate, offLatest) << i;
        if (i > 0) {
            EXPECT_GE(notes[i].tick - notes[i - 1].tick, 300 * 480 * 2 / 1000 - 2) << "at least 300 ms apart";
        }
    }
}

TEST_F(RecordJackTest, TheMetronomeClicksOnTheBeatsOfATakeAndIsNotRecorded) {
    ConnectOutputToClient();
    Track()->SetChannel(0);
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetClock(nullptr);
    View().GetPerformThread()->SetClock(nullptr);
    dialog->CheckDlgButton(IDC_RECRT_METRONOME, BST_CHECKED);
    dialog->CheckDlgButton(IDC_RECRT_START_CHECK, BST_UNCHECKED);
    View().SetPlayPosition(Song()->MeasureToTick(3), FALSE, nullptr, FALSE); // on a bar's first beat
    m_spy.m_view = &View();
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    const size_t before = m_jack.Client().GetCount();
    Click(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    const DWORD started = timeGetTime();
    ProcessEvents(300);
    const DWORD onSent = Play({0x90, 72, 100}).first;
    ProcessEvents(100);
    const DWORD offSent = Play({0x80, 72, 0}).first;
    while (timeGetTime() - started < 1300)
        ProcessEvents(20);
    Click(*dialog, IDC_RECRT_STOP);
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);

    // Channel 10, the first beat's key, then the other beats' key, one beat (500 ms) apart.
    std::vector<CJackTestClient::SEvent> clicks;
    for (CJackTestClient::SEvent& event : ReceivedNotes(before, 9))
        if (event.bytes[0] == 0x99)
            clicks.push_back(std::move(event));
    ASSERT_GE(clicks.size(), 3u) << "the metronome did not sound";
    EXPECT_EQ(clicks[0].bytes, (std::vector<unsigned char>{0x99, 67, 127}));
    EXPECT_EQ(clicks[1].bytes, (std::vector<unsigned char>{0x99, 68, 127}));
    EXPECT_EQ(clicks[2].bytes, (std::vector<unsigned char>{0x99, 68, 127}));
    constexpr int kBeatFrames = CJackTestServer::kSampleRate / 2;
    // Which beat a click belongs to, not how punctual a busy machine let it be (the benchmark's).
    constexpr int kTolerance = kBeatFrames / 4;
    for (size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(static_cast<int>(clicks[i].frame - clicks[i - 1].frame), kBeatFrames, kTolerance) << i;

    const std::vector<SNote> notes = Notes();
    ASSERT_EQ(notes.size(), 1u) << "only the played note is recorded, no click";
    EXPECT_EQ(notes[0].key, 72);
    ASSERT_EQ(m_spy.m_clocks.size(), 2u);
    const auto [earliest, latest] = TickBounds(0, onSent);
    EXPECT_GE(notes[0].tick, earliest);
    EXPECT_LE(notes[0].tick, latest);
    const auto [endEarliest, endLatest] = TickBounds(1, offSent);
    EXPECT_GE(notes[0].tick + notes[0].gate, endEarliest);
    EXPECT_LE(notes[0].tick + notes[0].gate, endLatest);
}

TEST_F(RecordJackTest, TheMidiThruEchoesInputOnTheTracksChannelButNotDuringAMultiChannelTake) {
    ConnectOutputToClient();
    Track()->SetChannel(5);
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetClock(nullptr);
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    auto echoed = [&](size_t from, size_t count) {
        for (int waited = 0; waited < 100 && ReceivedNotes(from, 5).size() < count; ++waited)
            ProcessEvents(10);
        std::vector<std::vector<unsigned char>> bytes;
        for (const CJackTestClient::SEvent& event : ReceivedNotes(from, 5))
            bytes.push_back(event.bytes);
        return bytes;
    };
    using Bytes = std::vector<std::vector<unsigned char>>;

    // A take of the current track: heard on the track's channel and recorded.
    size_t from = m_jack.Client().GetCount();
    Click(*dialog, IDC_RECRT_START);
    Play({0x90, 64, 90});
    ProcessEvents(50);
    Play({0x80, 64, 0});
    EXPECT_EQ(echoed(from, 2), (Bytes{{0x95, 64, 90}, {0x85, 64, 0}}));
    Click(*dialog, IDC_RECRT_STOP);
    ASSERT_EQ(Notes().size(), 1u);

    // A multi-channel take plays the routes itself: the thru is off while it records.
    auto* mode = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_RECRT_MODE));
    mode->SetCurSel(2);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECRT_MODE, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(mode->GetSafeHwnd()));
    dialog->GetRoutes().AddRow(m_inputName.c_str(), 0, 2);
    from = m_jack.Client().GetCount();
    Click(*dialog, IDC_RECRT_START);
    Play({0x90, 65, 90});
    Play({0x80, 65, 0});
    ProcessEvents(200);
    EXPECT_TRUE(echoed(from, 0).empty());
    Click(*dialog, IDC_RECRT_STOP);

    // And on again after the take.
    from = m_jack.Client().GetCount();
    Play({0x90, 66, 80});
    Play({0x80, 66, 0});
    EXPECT_EQ(echoed(from, 2), (Bytes{{0x95, 66, 80}, {0x85, 66, 0}}));
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);
}

TEST_F(RecordJackTest, SystemExclusiveDumpsOfAJackClientLandOneStepApartAsOneUndoStep) {
    std::filesystem::create_directories((GetIniFolder() + "Dialog").GetString());
    WriteFile("Dialog/RecordExc.ini", "[General]\r\nMidiInDevice=" + m_inputName + "\r\nStep=10\r\n");
    View().SetPlayPosition(0, FALSE, nullptr, TRUE);
    m_frame->OnCmdMsg(CRecordExclusiveDlg::kCommandId, CN_COMMAND, nullptr, nullptr);
    auto* dialog = dynamic_cast<CRecordExclusiveDlg*>(m_frame->GetRecordDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetDevice()->GetHandle(), nullptr);
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    // A short parameter change and a bulk dump of 1000 bytes.
    const std::vector<unsigned char> parameter = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    std::vector<unsigned char> bulk = {0xF0, 0x7D};
    while (bulk.size() < 999)
        bulk.push_back(static_cast<unsigned char>(bulk.size() & 0x7F));
    bulk.push_back(0xF7);
    const int undo = History().GetUndoCount();
    Play(parameter);
    Play(bulk);
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);

    std::vector<std::pair<int, CString>> dumps;
    for (int i = 0; i < Track()->GetEventCount(); ++i)
        if (auto* event = dynamic_cast<CEventExclusive*>(Track()->GetEvent(i)))
            dumps.emplace_back(event->GetTick(), event->GetDataText());
    ASSERT_EQ(dumps.size(), 2u) << "input lost on its way from JACK";
    EXPECT_EQ(dumps[0], (std::pair<int, CString>{0, CRecordExclusiveDlg::MakeDataText(parameter.data(), 9)}));
    EXPECT_EQ(dumps[1], (std::pair<int, CString>{10, CRecordExclusiveDlg::MakeDataText(bulk.data(), 1000)}));
    EXPECT_EQ(View().GetPlayPosition(), 20);
    m_frame->CloseRecordDialog();
    ASSERT_EQ(History().GetUndoCount(), undo + 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("エクスクルーシブ受信"));
}
