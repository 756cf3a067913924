// MIDI input from a JACK client of the test through the whole program: bursts of a thousand
// messages all reach the main frame's listeners while it hands them on, a take with immediate
// reflection keeps every one of many fast overlapping notes, and the device lists of the
// preferences and of the routes' editor offer ports that appear later.

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/Thread.h"
#include "platform/gui/ComboBox.h"
#include "preferences/ConfigDlg.h"
#include "recording/RecordRealtimeMultiDlg.h"
#include "resources/CommandIds.h"
#include "tests/platform/midi/JackTestRig.h"
#include "tests/recording/RecordingTestSupport.h"
#include "ui/controls/PopupListDlg.h"

namespace {

// Listens after the dialog: when it hears a message, the dialog has handled it.
class CHandledSpy : public CMidiInEventListener {
public:
    void OnShortMessage(HMIDIIN, DWORD) override { ++m_count; }
    size_t m_count = 0;
};

class MidiInJackTest : public RecordingTest {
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

    CJackTestRig m_jack;
    CHandledSpy m_spy;
    std::string m_inputName; // the client's output as an input device
};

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

TEST_F(MidiInJackTest, BurstsOfAThousandMessagesAllReachTheFrameAndInputStaysAlive) {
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
        CBackgroundSender sender(m_jack.Client(), std::move(batches));
        for (int waited = 0; waited < 1000 && spy.m_count < total; ++waited)
            ProcessEvents(5);
    }
    ProcessEvents(50);
    EXPECT_EQ(spy.m_count, total) << "MIDI input stopped after a burst";
    // And the input still works afterwards.
    m_jack.Client().Send({{0x90, 60, 100}});
    for (int waited = 0; waited < 1000 && spy.m_count == total; ++waited)
        ProcessEvents(5);
    EXPECT_EQ(spy.m_count, total + 1) << "the input is dead after the burst";
    m_frame->GetMidiInListeners()->RemoveListener(&spy);
}

TEST_F(MidiInJackTest, ImmediateReflectionRecordsEveryOneOfSixtyFastOverlappingNotes) {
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
        CBackgroundSender sender(m_jack.Client(), std::move(batches));
        for (int waited = 0; waited < 1000 && m_spy.m_count < 120; ++waited)
            ProcessEvents(5);
    }
    ProcessEvents(50);
    EXPECT_EQ(m_spy.m_count, 120u);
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

TEST_F(MidiInJackTest, TheMidiInPageAndTheRoutesEditorOfferJackPortsThatAppearLater) {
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
        late = std::make_unique<CJackTestClient>(m_jack.ServerName());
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
    late = std::make_unique<CJackTestClient>(m_jack.ServerName());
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
