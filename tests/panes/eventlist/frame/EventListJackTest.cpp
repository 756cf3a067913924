// End to end: notes sent by another JACK client to the MIDI-IN device reach the event list
// through the main frame's listeners, with the default velocity put in on the way.

#include <gtest/gtest.h>

#include "platform/midi/MidiInQueue.h"
#include "song/EventNote.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "tests/platform/midi/JackTestRig.h"

namespace {

class EventListJackTest : public CEventListViewTest {
protected:
    void SetUp() override {
        if (!CJackTestRig::IsInstalled())
            GTEST_SKIP() << CJackTestRig::kMissing;
        ASSERT_TRUE(m_jack.Start());
        CEventListViewTest::SetUp();
    }
    void TearDown() override {
        if (!m_jack.IsStarted())
            return;
        CEventListViewTest::TearDown();
        CMidiInQueue::GetUserInterfaceQueue().Drain();
        m_jack.Stop();
    }

    CJackTestRig m_jack;
};

TEST_F(EventListJackTest, AChordPlayedByAnotherClientReplacesTheCursorChordWithTheDefaultVelocity) {
    const std::string device = "JACK: " + m_jack.Client().GetName() + ":out";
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
    m_jack.Client().Send({{0x90, 0x3E, 0x40}, {0x90, 0x41, 0x30}});
    ProcessEvents(100);
    m_jack.Client().Send({{0x80, 0x3E, 0x40}, {0x90, 0x41, 0x00}});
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
