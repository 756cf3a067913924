#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/platform/core/TempFolder.h"

using midi_in_test::CInputTestHost;

namespace {

const HMIDIIN kDevice = reinterpret_cast<HMIDIIN>(static_cast<DWORD_PTR>(1));

class MidiInEventListenerEchoBackTest : public testing::Test {
protected:
    void Send(DWORD message) { m_thru.OnShortMessage(kDevice, message); }

    CInputTestHost m_host;
    CMidiInEventListenerEchoBack m_thru;
};

} // namespace

TEST_F(MidiInEventListenerEchoBackTest,
       ChannelMessagesOfTheReceiveChannelGoToTheCurrentTracksPortAndChannel) {
    m_host.m_song->SetCurrentTrackIndex(2); // port B, channel 6
    struct SCase {
        DWORD in;
        DWORD out;
    };
    const SCase cases[] = {
        {0x643C90, 0x643C95},
        {0x403C80, 0x403C85},
        {0x203CA0, 0x203CA5},
        {0x7F07B0, 0x7F07B5},
        {0x0005C0, 0x0005C5},
        {0x0040D0, 0x0040D5},
        {0x4000E0, 0x4000E5},
        // Stray bits are not passed on: a program change and channel pressure carry one data byte.
        {0xFF85C0, 0x0005C5},
        {0xFFBCB0, 0x7F3CB5},
    };
    for (const SCase& entry : cases) {
        Send(entry.in);
        EXPECT_EQ(m_host.Take(1), std::vector<DWORD>{entry.out}) << std::hex << entry.in;
    }
    EXPECT_TRUE(m_host.Take(0).empty());

    // Other channels, system messages and data bytes in the status position are not echoed.
    for (const DWORD message : {0x643C91u, 0x7F07BFu, 0x0000F8u, 0x0000FAu, 0x0102F2u, 0x643C10u})
        Send(message);
    EXPECT_TRUE(m_host.Take(1).empty());

    m_host.m_inputChannel = 9;
    Send(0x643C99);
    Send(0x643C90);
    EXPECT_EQ(m_host.Take(1), std::vector<DWORD>{0x643C95});
}

TEST_F(MidiInEventListenerEchoBackTest, TheModeDecidesWhenTheThruEchoes) {
    struct SCase {
        BYTE mode;
        bool applicationActive;
        bool echoes;
    };
    const SCase cases[] = {{0, true, false},  {0, false, false}, {1, true, true},
                           {1, false, false}, {2, false, true},  {7, false, true}};
    for (const SCase& entry : cases) {
        m_thru.SetMode(entry.mode);
        m_host.m_active = entry.applicationActive;
        EXPECT_EQ(m_thru.IsActive(), entry.echoes) << int(entry.mode) << " " << entry.applicationActive;
        Send(0x7F07B0);
        EXPECT_EQ(m_host.Take(0).size(), entry.echoes ? 1u : 0u)
            << int(entry.mode) << " " << entry.applicationActive;
    }
    m_thru.SetMode(2);
    m_thru.SetEnabled(false);
    Send(0x643C90);
    EXPECT_TRUE(m_host.Take(0).empty());
}

TEST_F(MidiInEventListenerEchoBackTest,
       HeldKeysAreReleasedOnTheOldTracksPortAndChannelBeforeTheTrackChanges) {
    Send(0x643C90);
    Send(0x503E90);
    Send(0x003E90); // velocity 0 releases key 62
    Send(0x404080);
    EXPECT_EQ(m_thru.GetHeldVelocity(60), 100);
    EXPECT_EQ(m_thru.GetHeldVelocity(62), 0);
    m_host.Take(0);

    // What the view does when the current track changes.
    m_thru.ReleaseHeldNotes();
    m_host.m_song->SetCurrentTrackIndex(2);
    EXPECT_EQ(m_host.Take(0), std::vector<DWORD>{0x003C80});
    EXPECT_TRUE(m_host.Take(1).empty());
    EXPECT_EQ(m_thru.GetHeldVelocity(60), 0);
    m_thru.ReleaseHeldNotes();
    EXPECT_TRUE(m_host.Take(1).empty()) << "each key is released once";

    // Without a current track the keys are forgotten and nothing is sent.
    Send(0x643C90);
    m_host.Take(1);
    m_host.m_song->SetCurrentTrackIndex(99);
    m_thru.ReleaseHeldNotes();
    Send(0x643C90);
    EXPECT_EQ(m_thru.GetHeldVelocity(60), 100);
    m_host.m_song->SetCurrentTrackIndex(2);
    EXPECT_TRUE(m_host.Take(1).empty());
}

TEST_F(MidiInEventListenerEchoBackTest, AKeyHeldWhenTheProgramLosesActivationStillGetsItsNoteOff) {
    m_thru.SetMode(CMidiInEventListenerEchoBack::kModeWhileActive);
    Send(0x643C90);
    m_host.m_active = false;
    Send(0x0A07B0);
    Send(0x643E90);
    Send(0x003C90);
    Send(0x003C90);
    Send(0x003E80);
    EXPECT_EQ(m_host.Take(0), (std::vector<DWORD>{0x643C90, 0x003C90}))
        << "only the note off of the held key";
}

TEST_F(MidiInEventListenerEchoBackTest, TheModeIsKeptInTheGeneralSectionOfMidiInIni) {
    CTempFolder folder;
    CIniFile ini(folder.File("MidiIn.ini"), 0);
    m_thru.Exchange(&ini, false);
    EXPECT_EQ(m_thru.GetMode(), CMidiInEventListenerEchoBack::kModeAlways);
    m_thru.SetMode(1);
    m_thru.Exchange(&ini, true);
    EXPECT_EQ(ini.GetInt("General", "EchoBackMode", -1), 1);
    CMidiInEventListenerEchoBack other;
    other.Exchange(&ini, false);
    EXPECT_EQ(other.GetMode(), 1);
}
