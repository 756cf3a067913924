// End to end: notes sent by another JACK client to the MIDI-IN device reach the event list
// through the main frame's listeners, with the default velocity put in on the way.

#include <gtest/gtest.h>

#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInQueue.h"
#include "song/EventNote.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "tests/platform/midi/JackServer.h"
#include "tests/platform/midi/JackTestClient.h"

namespace {

class EventListJackTest : public CEventListViewTest {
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
        CEventListViewTest::SetUp();
    }
    void TearDown() override {
        if (!m_started)
            return;
        CEventListViewTest::TearDown();
        CMidiInQueue::GetUserInterfaceQueue().Drain();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
        m_client.reset();
        m_server.Stop();
    }

    CJackTestServer m_server;
    std::unique_ptr<CJackTestClient> m_client;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
    bool m_started = false;
};

TEST_F(EventListJackTest, AChordPlayedByAnotherClientReplacesTheCursorChordWithTheDefaultVelocity) {
    const std::string device = "JACK: " + m_client->GetName() + ":out";
    WriteFile(GetIniFolder() + "MidiIn.ini",
              "[General]\r\nDevName=\"" + device + "\"\r\nCh=0\r\nDefaultVelocity=1\r\n");
    View().ExchangeMidiInSettings(FALSE);
    OpenTestSong();
    Track()->SetDefaultVelocity(100);
    List().m_midiInOpt =
        CEventListWnd::kMidiInOn | CEventListWnd::kMidiInVelocity | CEventListWnd::kMidiInKey;
    List().m_midiInMode = CEventListWnd::kMidiInReplace;
    const int row = FirstNoteRow();
    List().MoveCursorTo(row, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    m_client->Send({{0x90, 0x3E, 0x40}, {0x90, 0x41, 0x30}});
    ProcessEvents(100);
    m_client->Send({{0x80, 0x3E, 0x40}, {0x90, 0x41, 0x00}});
    const CEventNote* note = nullptr;
    for (int waited = 0; waited < 100; ++waited) {
        ProcessEvents(10);
        note = static_cast<const CEventNote*>(Track()->GetEvent(row));
        if (note->GetKey() != 60)
            break;
    }
    ASSERT_EQ(note->GetType(), kEventTypeNote);
    EXPECT_EQ(note->GetKey(), 0x3E);
    EXPECT_EQ(note->GetVelocity(), 100);
    EXPECT_EQ(note->GetGate(), 480);
    // The surplus key copies the old note's gate, at the same tick.
    const auto* second = static_cast<const CEventNote*>(Track()->GetEvent(row + 1));
    EXPECT_EQ(second->GetTick(), 0);
    EXPECT_EQ(second->GetKey(), 0x41);
    EXPECT_EQ(second->GetVelocity(), 100);
}

} // namespace
