#include <gtest/gtest.h>

#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "midi/PerformThread.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "tests/midi/MidiTestHost.h"
#include "tests/midi/PlaybackTestSupport.h"

using namespace playback_test;

namespace {

using Timeline = std::vector<STimedMessage>;

// Every song here runs at 125 quarter notes a minute with 480 ticks to the quarter note: one
// tick a millisecond, so that the timelines read tick for millisecond (truncated: an event goes
// out at its time or a microsecond after it).
class PerformThreadTest : public testing::Test {
protected:
    void MakeSong(int tracks, int endTick) {
        m_host.MakeSong(tracks, endTick);
        m_host.Track(0)->InsertEvent(0, std::make_unique<CEventTempo>(125.0f));
    }
    void AddControlChange(int track, int tick, int id, int value) {
        m_host.Track(track)->InsertEvent(tick, std::make_unique<CEventControlChange>(id, 0, value));
    }
    CPerformThread& Player() { return m_host.m_player; }
    Timeline TakeA() { return m_host.m_portA.Take(); }

    CPlaybackTestHost m_host;
};

} // namespace

TEST_F(PerformThreadTest, NotesGoOutAtTheirMillisecondWithTheirNoteOffsAndTheSongEndsOnce) {
    MakeSong(2, 480);
    m_host.AddNote(1, 0, 60, 100, 100);
    m_host.AddNote(1, 240, 62, 90, 10);
    m_host.Track(2)->SetPort(1);
    m_host.Track(2)->SetChannel(5);
    m_host.AddNote(2, 240, 64, 80, 20);
    m_host.Play(1000);
    EXPECT_FALSE(Player().IsRunning());
    EXPECT_EQ(TakeA(), (Timeline{At(0, {0x90, 60, 100}), At(100, {0x80, 60, 0}), At(240, {0x90, 62, 90}),
                                 At(250, {0x80, 62, 0})}));
    EXPECT_EQ(m_host.m_portB.Take(), (Timeline{At(240, {0x95, 64, 80}), At(260, {0x85, 64, 0})}));

    // Progress at most every 50 ms with the position and tempo, then the end at the song's end.
    const auto received = m_host.TakeReceived();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received.front().message, CPlaybackTestHost::kProgress);
    EXPECT_EQ(received.front().tick, 50);
    EXPECT_FLOAT_EQ(received.front().tempo, 125.0f);
    EXPECT_EQ(received[1].tick, 101);
    EXPECT_EQ(received.back().message, CPlaybackTestHost::kEnd);
    EXPECT_EQ(received.back().tick, 480);
    int ends = 0;
    for (const auto& message : received)
        ends += message.message == CPlaybackTestHost::kEnd;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m_host.m_doorbells.load(), 1); // rung once until the messages were taken
}

TEST_F(PerformThreadTest, BetweenStepsThePlayerWaitsUntilTheNextEventIsDueAndNoLonger) {
    // No tempo event: 120 quarter notes a minute, 0.96 ticks a millisecond, so that tick 100 is
    // due at 104166.7 us and tick 101 at 105208.3 us.
    m_host.MakeSong(1, 2000);
    m_host.AddNote(1, 100, 60, 100, 1);
    m_host.Play(110);
    const Timeline sent = TakeA();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, (std::vector<BYTE>{0x90, 60, 100}));
    EXPECT_GE(sent[0].microsecond, 104167u);
    EXPECT_LE(sent[0].microsecond, 104168u);
    EXPECT_GE(sent[1].microsecond, 105209u);
    EXPECT_LE(sent[1].microsecond, 105210u);
    m_host.StopPlayer();

    // A player that can only look every millisecond sends at the next look.
    m_host.m_clock.SetMinimumStep(1000);
    Player().SetPosition(0);
    m_host.AddNote(1, 300, 62, 100, 1);
    const std::uint64_t start = m_host.m_clock.NowSinceOrigin();
    m_host.Play(m_host.m_clock.NowMilliseconds() + 400);
    const Timeline polled = TakeA();
    ASSERT_GE(polled.size(), 1u);
    EXPECT_EQ(polled[0].microsecond - start, 105000u); // the first look at or after 104166.7 us
}

TEST_F(PerformThreadTest, AStopTickSendsTheEventsBeforeItAndPostsOneEnd) {
    MakeSong(1, 2000);
    m_host.AddNote(1, 959, 60, 100, 500);
    m_host.AddNote(1, 960, 62, 100, 10);
    Player().SetStopTick(960);
    m_host.Play(1500);
    EXPECT_FALSE(Player().IsRunning());
    EXPECT_EQ(TakeA(), (Timeline{At(959, {0x90, 60, 100})}));
    const auto received = m_host.TakeReceived();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().message, CPlaybackTestHost::kEnd);
    EXPECT_EQ(received.back().tick, 960);
    // The note that sounds is left for the owner's stop.
    ASSERT_EQ(Player().GetPendingNoteOffs().size(), 1u);
    m_host.StopPlayer(true);
    EXPECT_EQ(TakeA(), (Timeline{At(960, {0x80, 60, 0})}));
    EXPECT_TRUE(Player().GetPendingNoteOffs().empty());
}

TEST_F(PerformThreadTest, ALoopJumpReleasesNotesAndPedalsAndCarriesTheOvershoot) {
    MakeSong(1, 5000);
    m_host.AddNote(1, 1920, 1, 100, 500);
    m_host.AddNote(1, 1924, 2, 100, 500);
    m_host.AddNote(1, 1925, 3, 100, 500);
    AddControlChange(1, 3838, 64, 127);
    m_host.AddNote(1, 3838, 4, 100, 100);
    m_host.AddNote(1, 3840, 5, 100, 100);
    Player().SetLoop(1920, 3840);
    Player().SetSpeed(350);              // 3.5 ticks a millisecond
    m_host.m_clock.SetMinimumStep(1000); // a player that can only look every millisecond
    Player().SetPosition(3830);
    m_host.Play(5);
    // 3833.5, 3837, then 3840.5: the loop end is reached 0.5 ticks over; the events before it
    // go out, then every note-off and the pedal release.
    EXPECT_EQ(TakeA(), (Timeline{At(3, {0xB0, 64, 127}), At(3, {0x90, 4, 100}), At(3, {0x80, 4, 0}),
                                 At(3, {0xB0, 64, 0}), At(4, {0x90, 1, 100}), At(4, {0x90, 2, 100}),
                                 At(5, {0x90, 3, 100})}));
    EXPECT_FALSE(Player().IsPedalDown(0, 0));
    m_host.StopPlayer();
    // 1920 + 0.5 carried + 2 x 3.5.
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 1927.5);
}

TEST_F(PerformThreadTest, RepeatingTheWholeSongWaitsForTheLastNoteOff) {
    MakeSong(1, 100);
    m_host.AddNote(1, 0, 60, 100, 150);
    Player().SetLoop(0, -1);
    m_host.Play(160);
    EXPECT_TRUE(Player().IsRunning());
    EXPECT_EQ(TakeA(), (Timeline{At(0, {0x90, 60, 100}), At(150, {0x80, 60, 0}), At(150, {0x90, 60, 100})}));
}

TEST_F(PerformThreadTest, SoloPlaysTheChosenTrackWithTheConductorsTempo) {
    MakeSong(2, 1000);
    m_host.Track(0)->InsertEvent(100, std::make_unique<CEventTempo>(250.0f));
    m_host.AddNote(1, 300, 60, 100, 10);
    m_host.AddNote(2, 300, 62, 100, 20);
    Player().SetSingleTrack(2);
    m_host.Play(300);
    // 100 ticks in 100 ms, then two ticks a millisecond.
    EXPECT_EQ(TakeA(), (Timeline{At(200, {0x91, 62, 100}), At(210, {0x81, 62, 0})}));
}

TEST_F(PerformThreadTest, APositionThatPassesATempoChangeWithinAStepMovesOnAtTheNewTempo) {
    // One tick a millisecond, two from tick 100 on; the player looks every 7 ms, so that the step
    // from 98 to 105 ms passes the change: 2 ticks before it, 10 after. At 203 ms the position is
    // 100 + 103 x 2, with or without handing over ahead.
    for (const DWORD lookAhead : {0u, CPerformThread::kMaximumLookAhead}) {
        MakeSong(1, 2000);
        m_host.Track(0)->InsertEvent(100, std::make_unique<CEventTempo>(250.0f));
        m_host.m_song.SetPendingUpdates(kUpdateAll);
        m_host.m_song.RebuildDerivedLists();
        m_host.m_lookAhead = lookAhead;
        m_host.m_clock.SetMinimumStep(7000);
        Player().SetPosition(0);
        const int origin = m_host.m_clock.NowMilliseconds();
        m_host.Play(origin + 203);
        m_host.StopPlayer();
        EXPECT_DOUBLE_EQ(Player().GetPosition(), 306.0) << "look-ahead " << lookAhead;
    }
}

TEST_F(PerformThreadTest, AMutedTrackKeepsItsProgramAndControllersButNotNotesOrMuteSyncMacros) {
    auto module = midi_test::ReadMacros(
        "<ccm id=\"300\" name=\"Synced\" mutesync=\"1\"><value min=\"0\" max=\"127\"/><data>@CC 11 "
        "#VL</data></ccm>\n"
        "<ccm id=\"301\" name=\"Plain\"><value min=\"0\" max=\"127\"/><data>@CC 12 #VL</data></ccm>");
    m_host.m_modules[0] = module.get();
    MakeSong(2, 100);
    m_host.Track(1)->SetPlay(false);
    m_host.Track(1)->InsertEvent(10, std::make_unique<CEventProgramChange>(5));
    AddControlChange(1, 10, 7, 90);
    AddControlChange(1, 10, 300, 20);
    AddControlChange(1, 10, 301, 30);
    m_host.AddNote(1, 10, 60, 100, 10);
    m_host.AddNote(2, 20, 61, 100, 10);
    // A silenced track counts as muted too.
    Player().SetSilencedTrack(2);
    AddControlChange(2, 20, 300, 40);
    AddControlChange(2, 20, 10, 40);
    m_host.Play(200);
    EXPECT_EQ(TakeA(), (Timeline{At(10, {0xC0, 4}), At(10, {0xB0, 7, 90}), At(10, {0xB0, 12, 30}),
                                 At(20, {0xB1, 10, 40})}));
    m_host.m_modules[0] = nullptr;
}

TEST_F(PerformThreadTest, NoteShapingOfTheTrackAndTiedNotes) {
    MakeSong(2, 1000);
    CTrack* shaped = m_host.Track(1);
    shaped->SetGatePercentage(50);
    shaped->SetKeyShift(5);
    m_host.AddNote(1, 10, 126, 100, 1);   // gate 1 at 50 % stays 1; key 131 is held to 127
    m_host.AddNote(1, 20, 60, 100, 101);  // 50 ticks
    m_host.AddNote(2, 100, 60, 100, 200); // tied with the next one to 400
    m_host.AddNote(2, 200, 60, 100, 200);
    m_host.Track(2)->SetRhythm(true);
    m_host.Track(2)->SetKeyMute(62, true);
    m_host.AddNote(2, 300, 62, 100, 10); // a muted key of a rhythm track
    m_host.m_useTie = true;
    m_host.Play(500);
    EXPECT_EQ(TakeA(), (Timeline{At(10, {0x90, 127, 100}), At(11, {0x80, 127, 0}), At(20, {0x90, 65, 100}),
                                 At(70, {0x80, 65, 0}), At(100, {0x91, 60, 100}), At(400, {0x81, 60, 0})}));
}

TEST_F(PerformThreadTest, MeasureLinksReplayTheLinkedBarAlsoFromInsideIt) {
    MakeSong(1, 5760);
    CTrack* track = m_host.Track(1);
    m_host.AddNote(1, 0, 60, 100, 10);
    m_host.AddNote(1, 960, 64, 100, 10);
    auto link = std::make_unique<CEventMeasureLink>();
    link->SetLinkedBar(1);
    link->SetKeyCorrection(2);
    track->InsertEvent(3840, std::move(link)); // bar 3 replays bar 1 two semitones up
    Player().SetPosition(3000);
    m_host.Play(2000);
    EXPECT_EQ(TakeA(), (Timeline{At(840, {0x90, 62, 100}), At(850, {0x80, 62, 0}), At(1800, {0x90, 66, 100}),
                                 At(1810, {0x80, 66, 0})}));
    m_host.StopPlayer();

    // A start inside the linked bar plays the rest of it.
    Player().SetPosition(4000);
    m_host.Play(2900);
    EXPECT_EQ(TakeA(), (Timeline{At(2800, {0x90, 66, 100}), At(2810, {0x80, 66, 0})}));
}

TEST_F(PerformThreadTest, TheMetronomeClicksOnTheBeatsAfterAStartBetweenBeats) {
    MakeSong(1, 4000);
    Player().SetMetronome(true, 1, 9, 67, 68);
    Player().SetPosition(240);
    m_host.Play(1700);
    const Timeline clicks = m_host.m_portB.Take();
    ASSERT_GE(clicks.size(), 8u);
    EXPECT_EQ(clicks[0], At(240, {0x99, 68, 127}));
    EXPECT_EQ(clicks[1], At(250, {0x89, 68, 0}));
    EXPECT_EQ(clicks[2], At(720, {0x99, 68, 127}));
    EXPECT_EQ(clicks[6], At(1680, {0x99, 67, 127})); // bar 2
    EXPECT_EQ(clicks[7], At(1690, {0x89, 67, 0}));
}

TEST_F(PerformThreadTest, ACountInBeforeTheSongsStartClicksBarsOfBarOnesLengthAndThenPlaysTheSong) {
    // 3/4 at 125 quarter notes a minute: a tick is a millisecond, bar 1 is 1440 ticks. From one
    // bar before the start: the count-in bar's three clicks, then bar 1's first beat and its note
    // at 1440 ms. A start between the count-in's beats waits for the next one.
    MakeSong(1, 4000);
    m_host.Track(0)->InsertEvent(0, std::make_unique<CEventTimeSignature>(3, 4));
    m_host.m_song.SetPendingUpdates(kUpdateAll);
    m_host.m_song.RebuildDerivedLists();
    m_host.AddNote(1, 0, 60, 100, 10);
    Player().SetMetronome(true, 1, 9, 67, 68);
    Player().SetPosition(-1440);
    m_host.Play(1500);
    auto onsOnly = [](const Timeline& messages) {
        Timeline ons;
        for (const STimedMessage& message : messages)
            if ((message.bytes[0] & 0xF0) == 0x90)
                ons.push_back(message);
        return ons;
    };
    EXPECT_EQ(onsOnly(m_host.m_portB.Take()),
              (Timeline{At(0, {0x99, 67, 127}), At(480, {0x99, 68, 127}), At(960, {0x99, 68, 127}),
                        At(1440, {0x99, 67, 127})}));
    EXPECT_EQ(onsOnly(TakeA()), (Timeline{At(1440, {0x90, 60, 100})}));
    m_host.StopPlayer();

    Player().SetPosition(-1000);
    m_host.m_clock.Advance(10000);
    const int origin = m_host.m_clock.NowMilliseconds();
    m_host.Play(origin + 1100);
    Timeline expected = {At(40, {0x99, 68, 127}), At(520, {0x99, 68, 127}), At(1000, {0x99, 67, 127})};
    for (STimedMessage& message : expected)
        message.millisecond += origin;
    EXPECT_EQ(onsOnly(m_host.m_portB.Take()), expected);
}

TEST_F(PerformThreadTest, TheMetronomeGoesOnWhereABeatWouldBeShorterThanATick) {
    // Resolution 3 and sixteenth-note beats: 3 x 4 / 16 is 0 ticks in integer arithmetic.
    m_host.MakeSong(1, 100);
    m_host.m_song.SetResolution(3);
    m_host.Track(0)->InsertEvent(0, std::make_unique<CEventTimeSignature>(4, 16));
    m_host.Track(0)->InsertEvent(0, std::make_unique<CEventTempo>(500.0f)); // 0.025 ticks a ms
    m_host.m_song.SetPendingUpdates(kUpdateAll);
    m_host.m_song.RebuildDerivedLists();
    Player().SetMetronome(true, 0, 9, 67, 68);
    m_host.Play(400);
    EXPECT_TRUE(Player().IsRunning());
    const Timeline clicks = TakeA();
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], At(0, {0x99, 67, 127}));
    EXPECT_EQ(clicks[1], At(40, {0x99, 68, 127}));
}

TEST_F(PerformThreadTest, AStopReleasesEverySoundingNoteAndPedalAndDropsQueuedMessages) {
    MakeSong(2, 5000);
    m_host.AddNote(1, 0, 60, 100, 1000);
    AddControlChange(1, 10, 64, 127);
    m_host.Track(2)->SetPort(1);
    m_host.AddNote(2, 20, 62, 100, 1000);
    m_host.Play(200);
    EXPECT_TRUE(Player().IsPedalDown(0, 0));
    TakeA();
    m_host.m_portB.Take();
    m_host.StopPlayer(true);
    EXPECT_FALSE(Player().IsRunning());
    EXPECT_FALSE(Player().HasThread());
    // The note-offs in tick order, then the pedal.
    EXPECT_EQ(TakeA(), (Timeline{At(200, {0x80, 60, 0}), At(200, {0xB0, 64, 0})}));
    EXPECT_EQ(m_host.m_portB.Take(), (Timeline{At(200, {0x81, 62, 0})}));
    EXPECT_TRUE(m_host.TakeReceived().empty());
}

TEST_F(PerformThreadTest, APlayerPausedForAnEditResumesWithTheTimeItStoodStill) {
    MakeSong(1, 5000);
    m_host.AddNote(1, 600, 60, 100, 10);
    m_host.AddNote(1, 620, 61, 100, 10);
    m_host.Play(100);
    const std::uint64_t paused = Player().GetClock().NowMicroseconds();
    m_host.StopPlayer();
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 100.0);
    m_host.m_clock.Advance(500);
    Player().SetResumeTimestamp(paused);
    m_host.Play(620);
    // 100 + 500 ms of credit in the first step.
    EXPECT_EQ(TakeA(),
              (Timeline{At(600, {0x90, 60, 100}), At(610, {0x80, 60, 0}), At(620, {0x90, 61, 100})}));
}

TEST_F(PerformThreadTest, FastForwardTriplesTheRateWhileTheUserInterfaceHoldsIt) {
    MakeSong(1, 5000);
    m_host.AddNote(1, 30, 60, 100, 1000);
    m_host.AddNote(1, 50, 61, 100, 1000);
    Player().SetFastForward(true);
    m_host.Play(10);
    Player().SetFastForward(false);
    m_host.RunUntil(30);
    EXPECT_EQ(TakeA(), (Timeline{At(10, {0x90, 60, 100}), At(30, {0x90, 61, 100})}));
}

TEST_F(PerformThreadTest, MutingDuringPlaybackReleasesTheMutedTracksNotesAndPedals) {
    MakeSong(3, 5000);
    m_host.AddNote(1, 0, 60, 100, 1000);
    AddControlChange(1, 5, 64, 127);
    m_host.AddNote(1, 100, 61, 100, 10);
    m_host.AddNote(2, 0, 62, 100, 1000);
    AddControlChange(2, 5, 64, 127);
    m_host.Track(3)->SetPort(1);
    m_host.AddNote(3, 0, 63, 100, 1000);
    Player().ApplyMute(); // not running: nothing
    m_host.Play(50);
    TakeA();
    m_host.m_portB.Take();
    m_host.Track(1)->SetPlay(false);
    m_host.Track(3)->SetPlay(false);
    m_host.m_clock.Release();
    Player().ApplyMute();
    m_host.m_clock.Unrelease();
    EXPECT_TRUE(Player().IsRunning());
    // Track 2 on channel 1 holds its own pedal; channel 0's pedal goes with track 1.
    EXPECT_EQ(TakeA(), (Timeline{At(50, {0x80, 60, 0}), At(50, {0xB0, 64, 0})}));
    EXPECT_EQ(m_host.m_portB.Take(), (Timeline{At(50, {0x82, 63, 0})}));
    EXPECT_TRUE(Player().IsPedalDown(0, 1));
    m_host.RunUntil(150);
    EXPECT_TRUE(TakeA().empty()); // track 1's note at 100 stays silent
}

TEST_F(PerformThreadTest, ARunWithoutSongOrTracksEndsQuietly) {
    Player().SetSong(nullptr);
    Player().Start();
    m_host.RunUntil(10);
    EXPECT_FALSE(Player().IsRunning());
    m_host.StopPlayer();

    Player().SetSong(&m_host.m_song); // no tracks: the end comes at once
    m_host.Play(10);
    EXPECT_FALSE(Player().IsRunning());
    const auto received = m_host.TakeReceived();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, CPlaybackTestHost::kEnd);
    EXPECT_TRUE(TakeA().empty());
}
