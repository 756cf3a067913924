// The player end to end through JACK: a dummy server of the test's own, the player's device on
// our client and a test client that writes down the frame at which each message arrives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

#include "midi/EventControlChange.h"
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

constexpr int kFramesPerTick = CJackTestServer::kSampleRate / 1000; // 125 quarter notes a minute at 480
constexpr DWORD kLookAhead = 5000;
#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

// The system clock, but every few waits the player's thread is held back 3 ms longer, as by a
// busy machine.
class CHeldBackClock : public IPlaybackClock {
public:
    std::uint64_t NowMicroseconds() override { return CSystemPlaybackClock::GetInstance().NowMicroseconds(); }
    void Wait(DWORD microseconds) override {
        CSystemPlaybackClock::GetInstance().Wait(microseconds);
        if (++m_waits % 3 == 0) {
            CSystemPlaybackClock::GetInstance().Wait(3000);
            ++m_heldBack;
        }
    }

    unsigned m_heldBack = 0; // the player's thread, read once it stopped

private:
    unsigned m_waits = 0;
};

// A real device that also notes each message handed over ahead, with its due time and how long
// before it the message was handed over.
class CTimedDevice : public CMidiOutDevice {
public:
    struct SHandedOver {
        DWORD message;
        std::uint64_t due;
    };
    CTimedDevice() {
        m_margins.reserve(100000);
        m_handedOver.reserve(100000);
    }
    bool SendShortAt(DWORD message, std::uint64_t due) override {
        const std::uint64_t now = CSystemPlaybackClock::GetInstance().NowMicroseconds();
        m_margins.push_back(static_cast<std::int64_t>(due) - static_cast<std::int64_t>(now));
        m_handedOver.push_back({message, due});
        return CMidiOutDevice::SendShortAt(message, due);
    }
    // The player's thread, read once it stopped.
    std::vector<std::int64_t> m_margins;
    std::vector<SHandedOver> m_handedOver;
};

class CJackPlaybackHost : public IPlaybackHost {
public:
    CMidiOutDevice* GetOutputDevice(int port) override { return port == 0 ? &m_device : nullptr; }
    CModule* GetPortModule(int) override { return nullptr; }
    DWORD GetLookAheadMicroseconds() override { return m_lookAhead; }

    CTimedDevice m_device;
    DWORD m_lookAhead = kLookAhead;
};

class PlaybackJackTest : public testing::Test {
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

    // A conductor track at 125 quarter notes a minute (one tick a millisecond) and tracks on
    // channels 0, 1...
    void MakeSong(int tracks, int endTick) {
        m_song.DeleteAllTracks();
        for (int index = 0; index <= tracks; ++index) {
            CTrack* track = m_song.InsertTrack(index);
            track->SetConductor(index == 0);
            track->SetChannel(index == 0 ? 0 : index - 1);
            track->InsertEvent(endTick, std::make_unique<CEventEndOfTrack>());
        }
        m_song.GetTrack(0)->InsertEvent(0, std::make_unique<CEventTempo>(125.0f));
        m_song.SetPendingUpdates(kUpdateAll);
        m_song.RebuildDerivedLists();
    }
    void AddNote(int track, int tick, int key, int gate) {
        m_song.GetTrack(track)->InsertEvent(tick, std::make_unique<CEventNote>(key, 100, gate));
    }
    std::vector<CJackTestClient::SEvent> Arrived() const {
        std::vector<CJackTestClient::SEvent> events;
        for (size_t index = 0; index < m_jack.Client().GetCount(); ++index)
            events.push_back(m_jack.Client().GetEvent(index));
        return events;
    }
    // Frames from first to second, which may lie before it.
    static int Distance(jack_nframes_t first, jack_nframes_t second) {
        return static_cast<std::int32_t>(second - first);
    }
    // Plays until the time is up, then stops; the moment (CLOCK_MONOTONIC) at which the stop had
    // returned. Whatever the run kept arrives within a period of its due time, which lies before it.
    std::uint64_t PlayFor(int milliseconds, const std::function<void()>& stop) {
        EXPECT_TRUE(m_player.Start());
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        stop();
        const std::uint64_t returned = CSystemPlaybackClock::GetInstance().NowMicroseconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // whatever is still on its way
        return returned;
    }
    // The note-ons of a channel that the player handed over, in order, and how many of them were
    // due later than after.
    std::vector<std::vector<unsigned char>> HandedOverNoteOns(int channel, std::uint64_t after,
                                                              size_t& dueLater) const {
        std::vector<std::vector<unsigned char>> notes;
        dueLater = 0;
        for (const auto& sent : m_host.m_device.m_handedOver) {
            if ((sent.message & 0xFF) != static_cast<DWORD>(0x90 | channel) || (sent.message >> 16) == 0)
                continue;
            notes.push_back({static_cast<unsigned char>(sent.message),
                             static_cast<unsigned char>(sent.message >> 8),
                             static_cast<unsigned char>(sent.message >> 16)});
            dueLater += sent.due > after;
        }
        return notes;
    }
    static std::vector<std::vector<unsigned char>>
    ArrivedNoteOns(const std::vector<CJackTestClient::SEvent>& events, int channel) {
        std::vector<std::vector<unsigned char>> notes;
        for (const auto& event : events)
            if (event.bytes.size() == 3 && event.bytes[0] == (0x90 | channel) && event.bytes[2] != 0)
                notes.push_back(event.bytes);
        return notes;
    }
    // A note-on handed over with a due time after the stop had returned was still held by the
    // backend when the stop dropped what lay ahead, however late the stop came: it never arrives.
    // What arrives is the run's note-ons up to some point, in order.
    void ExpectNoteOnsAheadOfTheStopDropped(int channel, std::uint64_t returned,
                                            const std::vector<CJackTestClient::SEvent>& events) const {
        // A due time lies within a few frames of the frame it is played at; a millisecond covers it.
        size_t dueLater = 0;
        const auto handedOver = HandedOverNoteOns(channel, returned + 1000, dueLater);
        const auto arrived = ArrivedNoteOns(events, channel);
        ASSERT_GE(handedOver.size(), dueLater);
        EXPECT_LE(arrived.size(), handedOver.size() - dueLater)
            << dueLater << " note-ons of channel " << channel << " were due after the stop";
        for (size_t index = 0; index < arrived.size() && index < handedOver.size(); ++index)
            EXPECT_EQ(arrived[index], handedOver[index]) << "note-on " << index << " of channel " << channel;
    }

    CJackTestRig m_jack;
    CJackPlaybackHost m_host;
    CCindelData m_song;
    CPerformThread m_player;
    CHeldBackClock m_clock;
};

} // namespace

TEST_F(PlaybackJackTest, NotesArriveAtTheirFramesWhileThePlayersThreadIsHeldBack3Milliseconds) {
    MakeSong(1, 1000);
    constexpr int kNotes = 80;
    for (int note = 0; note < kNotes; ++note)
        AddNote(1, 100 + note * 10, 40 + note % 40, 4);
    m_player.SetClock(&m_clock);
    ASSERT_TRUE(m_player.Start());
    const bool arrived = m_jack.Client().WaitForCount(2 * kNotes, 5000);
    for (int waited = 0; waited < 5000 && m_player.IsRunning(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (kUnderThreadSanitizer)
        return; // the clients, slowed down, miss cycles of the server: only the threads are checked
    ASSERT_TRUE(arrived);
    const auto events = Arrived();
    ASSERT_EQ(events.size(), static_cast<size_t>(2 * kNotes));
    const std::vector<std::int64_t>& margins = m_host.m_device.m_margins;
    ASSERT_EQ(margins.size(), events.size());
    EXPECT_GT(m_clock.m_heldBack, 50u);
    // Each message at its distance from the first: note-ons every 10 ticks, note-offs 4 after.
    // A message handed over ahead of its time lands on its frame however late the thread woke;
    // one that the machine kept from being handed over in time (the thread held back 3 ms and
    // then later still) may come late, and how many did is the machine's, not the program's.
    auto tickOf = [](size_t index) { return static_cast<int>(index / 2) * 10 + (index % 2 ? 4 : 0); };
    const auto reference =
        std::find_if(margins.begin(), margins.end(), [](std::int64_t margin) { return margin >= 500; });
    ASSERT_NE(reference, margins.end()) << "no message was handed over ahead of its time";
    const size_t first = static_cast<size_t>(reference - margins.begin());
    int worst = 0;
    for (size_t index = 0; index < events.size(); ++index) {
        const int note = static_cast<int>(index / 2);
        const std::vector<unsigned char> bytes = {static_cast<unsigned char>(index % 2 ? 0x80 : 0x90),
                                                  static_cast<unsigned char>(40 + note % 40),
                                                  static_cast<unsigned char>(index % 2 ? 0 : 100)};
        EXPECT_EQ(events[index].bytes, bytes) << "message " << index;
        const int error = Distance(events[first].frame, events[index].frame) -
                          (tickOf(index) - tickOf(first)) * kFramesPerTick;
        if (margins[index] >= 500)
            worst = std::max(worst, std::abs(error));
    }
    EXPECT_LE(worst, 12) << "frames (48 a millisecond)";
}

// How long a stop takes to silence everything is the benchmark's figure (stop_silence_ms); the
// test asserts what the stop does: what lay ahead is dropped and nothing is left sounding.
TEST_F(PlaybackJackTest, AStopDropsWhatWasHandedOverAheadAndLeavesNoNoteOrPedalSounding) {
    MakeSong(1, 100000);
    // Overlapping notes every 2 ms, each sounding 30 ms, under a held pedal.
    m_song.GetTrack(1)->InsertEvent(0, std::make_unique<CEventControlChange>(64, 0, 127));
    for (int note = 0; note < 2000; ++note)
        AddNote(1, 10 + note * 2, 30 + note % 60, 30);
    const std::uint64_t returned = PlayFor(303, [this] { m_player.StopPlayback(true); });
    const auto events = Arrived();
    ASSERT_GT(events.size(), 100u);
    ExpectNoteOnsAheadOfTheStopDropped(0, returned, events);
    std::map<int, bool> sounding;
    bool pedal = false;
    for (const auto& event : events) {
        ASSERT_EQ(event.bytes.size(), 3u);
        const int kind = event.bytes[0] & 0xF0;
        if (kind == 0x90)
            sounding[event.bytes[1]] = true;
        else if (kind == 0x80)
            sounding[event.bytes[1]] = false;
        else if (kind == 0xB0 && event.bytes[1] == 64)
            pedal = event.bytes[2] != 0;
    }
    for (const auto& [key, on] : sounding)
        EXPECT_FALSE(on) << "key " << key << " still sounds";
    EXPECT_FALSE(pedal);
}

TEST_F(PlaybackJackTest, MutingATrackDropsWhatItHadAheadAndSilencesItWhileTheOtherPlaysOn) {
    MakeSong(2, 100000);
    for (int note = 0; note < 2000; ++note) {
        AddNote(1, 10 + note * 2, 30 + note % 40, 30);
        AddNote(2, 11 + note * 2, 80 + note % 40, 30);
    }
    const std::uint64_t returned = PlayFor(252, [this] {
        m_song.GetTrack(1)->SetPlay(false);
        m_player.ApplyMute();
    });
    // The other track plays on: notes of it arrive after the mute (a bound only a hang reaches).
    const size_t arrivedAtMute = m_jack.Client().GetCount();
    for (int waited = 0; waited < 5000 && ArrivedNoteOns(Arrived(), 1).size() < arrivedAtMute / 2 + 20;
         ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_player.StopPlayback(true);
    const auto events = Arrived();
    ExpectNoteOnsAheadOfTheStopDropped(0, returned, events);
    std::map<int, bool> sounding;
    size_t laterOfTrack2 = 0;
    for (const auto& event : events) {
        ASSERT_EQ(event.bytes.size(), 3u);
        const int kind = event.bytes[0] & 0xF0;
        const int channel = event.bytes[0] & 0x0F;
        if (channel == 1) {
            laterOfTrack2 += kind == 0x90;
            continue;
        }
        sounding[event.bytes[1]] = kind == 0x90;
    }
    for (const auto& [key, on] : sounding)
        EXPECT_FALSE(on) << "key " << key << " of the muted track still sounds";
    EXPECT_GE(laterOfTrack2, arrivedAtMute / 2 + 20) << "the other track plays on";
}
