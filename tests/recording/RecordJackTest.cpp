// A take recorded from a JACK client of the test: its notes come through the MIDI input layer,
// the main frame's queue and listener list into the real-time dialog, and land at the ticks that
// the play clock gives for the moments they were handled; in the multi-channel mode they land in
// the track that the client's route names. Bursts of input all arrive, and the device lists
// offer ports that appear later.

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/Thread.h"
#include "platform/gui/ComboBox.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "preferences/ConfigDlg.h"
#include "recording/RealtimeRecorder.h"
#include "recording/RecordRealtimeMultiDlg.h"
#include "resources/CommandIds.h"
#include "tests/platform/midi/JackServer.h"
#include "tests/platform/midi/JackTestClient.h"
#include "tests/recording/RecordingTestSupport.h"
#include "ui/controls/PopupListDlg.h"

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

namespace {

// Sends batches from a thread of its own, one JACK cycle each, while the test's thread handles
// the frame's input: the messages arrive while the frame drains, as a player's do.
class CBackgroundSender {
public:
    CBackgroundSender(CJackTestClient& client, std::vector<std::vector<std::vector<unsigned char>>> batches)
        : m_thread([&client, batches = std::move(batches), this] {
              for (const auto& batch : batches) {
                  client.Send(batch);
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
              m_done = true;
          }) {}
    ~CBackgroundSender() { m_thread.join(); }
    bool IsDone() const { return m_done; }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Counts the short messages the frame's listeners hear, taking its time over each as a pane that
// redraws on a real display does, so that more input arrives while the frame hands it on.
class CCountingSpy : public CMidiInEventListener {
public:
    explicit CCountingSpy(int microseconds) : m_microseconds(microseconds) {}
    void OnShortMessage(HMIDIIN, DWORD) override {
        ++m_count;
        std::this_thread::sleep_for(std::chrono::microseconds(m_microseconds));
    }
    int m_count = 0;
    int m_microseconds;
};

} // namespace

TEST_F(RecordJackTest, BurstsOfAThousandMessagesAllReachTheFrameAndInputStaysAlive) {
    CCountingSpy spy(500);
    m_frame->GetMidiInListeners()->AddListener(&spy);
    // First 37 note-offs at once (keys 48 to 84, none sounding), then a thousand messages as
    // fast as the client's cycles take them.
    std::vector<std::vector<std::vector<unsigned char>>> batches(1);
    for (unsigned char key = 48; key <= 84; ++key)
        batches[0].push_back({0x80, key, 0});
    for (int i = 0; i < 1000; ++i) {
        if (i % 50 == 0)
            batches.emplace_back();
        batches.back().push_back({static_cast<unsigned char>(i % 2 ? 0x80 : 0x90),
                                  static_cast<unsigned char>(36 + i % 48),
                                  static_cast<unsigned char>(i % 2 ? 0 : 90)});
    }
    const int total = 1037;
    {
        CBackgroundSender sender(*m_client, std::move(batches));
        for (int waited = 0; waited < 1000 && spy.m_count < total; ++waited)
            ProcessEvents(5);
    }
    ProcessEvents(50);
    EXPECT_EQ(spy.m_count, total) << "MIDI input stopped after a burst";
    // And the input still works afterwards.
    m_client->Send({{0x90, 60, 100}});
    for (int waited = 0; waited < 200 && spy.m_count == total; ++waited)
        ProcessEvents(5);
    EXPECT_EQ(spy.m_count, total + 1) << "the input is dead after the burst";
    m_frame->GetMidiInListeners()->RemoveListener(&spy);
}

TEST_F(RecordJackTest, ImmediateReflectionRecordsEveryOneOfSixtyFastOverlappingNotes) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetClock(nullptr);
    dialog->CheckDlgButton(IDC_RECRT_IMMEDIATE, BST_CHECKED);
    CCountingSpy slow(3000);
    m_frame->GetMidiInListeners()->AddListener(&slow);
    m_frame->GetMidiInListeners()->AddListener(&m_spy);
    Click(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    // Each cycle starts a note and ends the one before: every note overlaps the next.
    std::vector<std::vector<std::vector<unsigned char>>> batches;
    for (int i = 0; i <= 60; ++i) {
        batches.emplace_back();
        if (i < 60)
            batches.back().push_back({0x90, static_cast<unsigned char>(36 + i), 100});
        if (i > 0)
            batches.back().push_back({0x80, static_cast<unsigned char>(36 + i - 1), 0});
    }
    {
        CBackgroundSender sender(*m_client, std::move(batches));
        for (int waited = 0; waited < 1000 && m_spy.m_times.size() < 120; ++waited)
            ProcessEvents(5);
    }
    ProcessEvents(50);
    EXPECT_EQ(m_spy.m_times.size(), 120u);
    EXPECT_EQ(Notes().size(), 60u);
    Click(*dialog, IDC_RECRT_STOP);
    m_frame->GetMidiInListeners()->RemoveListener(&m_spy);
    m_frame->GetMidiInListeners()->RemoveListener(&slow);
    EXPECT_EQ(Notes().size(), 60u);
}

namespace {

// The strings of a combo box.
std::vector<CString> ComboItems(CWnd* page, int id) {
    std::vector<CString> items;
    auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(id));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

bool Contains(const std::vector<CString>& items, const std::string& name) {
    return std::find(items.begin(), items.end(), CString(name.c_str())) != items.end();
}

} // namespace

TEST_F(RecordJackTest, TheMidiInPageAndTheRoutesEditorOfferJackPortsThatAppearLater) {
    constexpr int kMidiInPage = 2;
    constexpr int kFirstDevice = 1014;
    std::unique_ptr<CJackTestClient> late;
    std::string lateName;
    bool ran = false;
    RunLater(30, [&] {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        dialog->SelectPage(kMidiInPage);
        CConfigSheet* page = dialog->GetPage(kMidiInPage);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Contains(ComboItems(page, kFirstDevice), m_inputName));
        // A client joins while the dialog is open; the page is shown again.
        late = std::make_unique<CJackTestClient>(m_server.GetName());
        ASSERT_TRUE(late->IsOpen());
        lateName = "JACK: " + late->GetName() + ":out";
        EXPECT_FALSE(Contains(ComboItems(page, kFirstDevice), lateName));
        dialog->SelectPage(1);
        dialog->SelectPage(kMidiInPage);
        const std::vector<CString> items = ComboItems(page, kFirstDevice);
        EXPECT_TRUE(Contains(items, lateName)) << "the page kept the devices of its first showing";
        // The choice stays: the first device is the test client's output.
        auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(kFirstDevice));
        CString chosen;
        combo->GetLBText(combo->GetCurSel(), chosen);
        EXPECT_EQ(chosen, CString(m_inputName.c_str()));
        dialog->OnCancel();
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    ASSERT_TRUE(ran);

    // The routes' editor lists the devices each time a device cell opens.
    late.reset();
    late = std::make_unique<CJackTestClient>(m_server.GetName());
    ASSERT_TRUE(late->IsOpen());
    lateName = "JACK: " + late->GetName() + ":out";
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    auto* mode = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_RECRT_MODE));
    mode->SetCurSel(2);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECRT_MODE, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(mode->GetSafeHwnd()));
    bool edited = false;
    RunLater(0, [&] {
        auto* editor = dynamic_cast<CRecordRealtimeMultiDlg*>(GetActiveModalWindow());
        ASSERT_NE(editor, nullptr);
        edited = true;
        editor->AddItem();
        editor->OnCellClicked(0, CRecordRealtimeMultiDlg::kColumnDevice);
        CPopupListDlg* popup = editor->GetPopup(CRecordRealtimeMultiDlg::kColumnDevice);
        ASSERT_NE(popup, nullptr);
        std::vector<CString> items;
        for (int i = 0; i < popup->GetList().GetItemCount(); ++i)
            items.push_back(popup->GetList().GetItemText(i, 0));
        EXPECT_TRUE(Contains(items, lateName));
        CancelRemaining();
    });
    Click(*dialog, IDC_RECRT_MODE_SETUP);
    EXPECT_TRUE(edited);
}
