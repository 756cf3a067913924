// The order of what the player sends at one tick, end to end through JACK: a note that ends
// where the next note of its key begins goes off before that note starts, whatever the
// look-ahead hands over in one step and whichever cycles the messages come in.

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <utility>

#include "midi/MidiOutDevice.h"
#include "midi/PerformThread.h"
#include "midi/PlaybackHost.h"
#include "platform/midi/Midi.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/platform/midi/JackTestRig.h"

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

class COrderHost : public IPlaybackHost {
public:
    CMidiOutDevice* GetOutputDevice(int port) override { return port == 0 ? &m_device : nullptr; }
    CModule* GetPortModule(int) override { return nullptr; }
    DWORD GetLookAheadMicroseconds() override { return m_lookAhead; }

    CMidiOutDevice m_device;
    DWORD m_lookAhead = 0;
};

class PlaybackJackOrderTest : public testing::Test {
protected:
    void SetUp() override {
        if (!CJackTestRig::IsInstalled())
            GTEST_SKIP() << CJackTestRig::kMissing;
        ASSERT_TRUE(m_jack.Start());
        const int device = m_jack.FindClientOutputDevice();
        ASSERT_GE(device, 0) << "the test's client is not among the output devices";
        ASSERT_TRUE(m_host.m_device.Open(static_cast<UINT>(device)));
        m_player.SetHost(&m_host);
        m_player.SetSong(&m_song);
    }
    void TearDown() override {
        if (!m_jack.IsStarted())
            return;
        m_player.StopPlayback(true);
        m_host.m_device.Close();
        m_jack.Stop();
    }

    CJackTestRig m_jack;
    COrderHost m_host;
    CCindelData m_song;
    CPerformThread m_player;
};

} // namespace

TEST_F(PlaybackJackOrderTest, ANoteThatEndsWhereTheNextOfItsKeyBeginsGoesOffFirstAtEveryLookAhead) {
    // 125 quarter notes a minute: a tick is a millisecond. Three tracks of back-to-back notes of
    // one key each: gates of 3 ticks (two notes inside one look-ahead), 7 and 16.
    constexpr int kGates[] = {3, 7, 16};
    constexpr int kNotesPerTrack = 40;
    m_song.DeleteAllTracks();
    for (int index = 0; index <= 3; ++index) {
        CTrack* track = m_song.InsertTrack(index);
        track->SetConductor(index == 0);
        track->SetChannel(index == 0 ? 0 : index - 1);
        track->InsertEvent(800, std::make_unique<CEventEndOfTrack>());
    }
    m_song.GetTrack(0)->InsertEvent(0, std::make_unique<CEventTempo>(125.0f));
    for (int index = 1; index <= 3; ++index)
        for (int note = 0; note < kNotesPerTrack; ++note)
            m_song.GetTrack(index)->InsertEvent(
                20 + note * kGates[index - 1],
                std::make_unique<CEventNote>(50 + index, 100, kGates[index - 1]));
    m_song.SetPendingUpdates(kUpdateAll);
    m_song.RebuildDerivedLists();

    size_t arrivedBefore = 0;
    for (const DWORD lookAhead : {0u, 2000u, CPerformThread::kMaximumLookAhead}) {
        m_host.m_lookAhead = lookAhead;
        m_player.SetPosition(0);
        ASSERT_TRUE(m_player.Start());
        // A bound that only a hang reaches: the song lasts under a second.
        const size_t expected = arrivedBefore + 2 * 3 * kNotesPerTrack;
        const bool arrived = m_jack.Client().WaitForCount(expected, 10000);
        for (int waited = 0; waited < 10000 && m_player.IsRunning(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_player.StopPlayback(true);
        if (kUnderThreadSanitizer)
            continue; // the clients, slowed down, miss cycles of the server: only the threads are checked
        ASSERT_TRUE(arrived) << lookAhead;
        // In the order of arrival (the order of their frames), no note starts while its key
        // sounds, and every key ends silent.
        std::map<std::pair<int, int>, int> sounding;
        int overlaps = 0;
        for (size_t index = arrivedBefore; index < expected; ++index) {
            const CJackTestClient::SEvent event = m_jack.Client().GetEvent(index);
            ASSERT_EQ(event.bytes.size(), 3u);
            const auto key = std::make_pair(event.bytes[0] & 0x0F, static_cast<int>(event.bytes[1]));
            if ((event.bytes[0] & 0xF0) == 0x90) {
                overlaps += sounding[key] > 0;
                ++sounding[key];
            } else if ((event.bytes[0] & 0xF0) == 0x80) {
                --sounding[key];
            }
        }
        EXPECT_EQ(overlaps, 0) << "look-ahead " << lookAhead << " us";
        for (const auto& [key, count] : sounding)
            EXPECT_EQ(count, 0) << "channel " << key.first << " key " << key.second;
        arrivedBefore = m_jack.Client().GetCount();
    }
}

TEST_F(PlaybackJackOrderTest, ASystemExclusiveMessageHandedOverAheadReturnsAtOnceAndKeepsItsPlaceAndFrame) {
    // Due two seconds on: a send that waited for the block to be out would return after that.
    const BYTE systemOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    const std::uint64_t due = CSystemPlaybackClock::GetInstance().NowMicroseconds() + 2000000;
    ASSERT_TRUE(m_host.m_device.SendLongAt(systemOn, sizeof systemOn, due));
    EXPECT_LT(CSystemPlaybackClock::GetInstance().NowMicroseconds(), due);
    ASSERT_TRUE(m_host.m_device.SendShortAt(MakeMidiShortMessage(0x90, 60, 100), due));
    ASSERT_TRUE(m_host.m_device.SendShortAt(MakeMidiShortMessage(0x80, 60, 0), due + 10000));
    // A bound that only a hang reaches.
    const bool arrived = m_jack.Client().WaitForCount(3, 10000);
    if (kUnderThreadSanitizer)
        return; // the clients, slowed down, miss cycles of the server: only the threads are checked
    ASSERT_TRUE(arrived);
    const CJackTestClient::SEvent block = m_jack.Client().GetEvent(0);
    const CJackTestClient::SEvent on = m_jack.Client().GetEvent(1);
    EXPECT_EQ(block.bytes, std::vector<unsigned char>(std::begin(systemOn), std::end(systemOn)));
    EXPECT_EQ(on.bytes, (std::vector<unsigned char>{0x90, 60, 100}));
    // The note due with the block goes at the block's frame, after it.
    EXPECT_EQ(on.frame, block.frame);
}
