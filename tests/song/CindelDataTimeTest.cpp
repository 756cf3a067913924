#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"

namespace {

class CindelDataTimeTest : public ::testing::Test {
protected:
    void AddSignature(int tick, int numerator, int denominator) {
        m_host.Conductor()->InsertEvent(tick, std::make_unique<CEventTimeSignature>(numerator, denominator));
    }
    void AddTempo(int tick, float tempo) {
        m_host.Conductor()->InsertEvent(tick, std::make_unique<CEventTempo>(tempo));
    }
    void Rebuild() {
        Song().SetPendingUpdates(kUpdateAll);
        Song().RebuildDerivedLists();
    }
    CCindelData& Song() { return *m_host.m_song; }

    CSongTestHost m_host;
};

} // namespace

TEST_F(CindelDataTimeTest, ANewSongCountsFourQuarterBars) {
    int measure = 0, beat = 0, tick = 0, start = 0;
    Song().TickToMeasureBeatTick(1919, &measure, &beat, &tick, &start);
    EXPECT_EQ(measure, 1);
    EXPECT_EQ(beat, 4);
    EXPECT_EQ(tick, 479);
    EXPECT_EQ(start, 0);
    Song().TickToMeasureBeatTick(1920, &measure, &beat, &tick);
    EXPECT_EQ(measure, 2);
    EXPECT_EQ(beat, 1);
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(Song().MeasureToTick(3), 3840);
    EXPECT_EQ(Song().MeasureToTick(0), 0);
    EXPECT_EQ(Song().MeasureToTick(-5), 0);
    EXPECT_EQ(Song().TickToMeasureTick(2000, &measure, &tick), 1920);
    EXPECT_EQ(tick, 80);
    // A negative tick within one bar lies in measure 1.
    EXPECT_EQ(Song().GetMeasureAt(-100), 1);
    EXPECT_EQ(Song().GetMeasureLengthAt(7), 1920);
}

TEST_F(CindelDataTimeTest, ASignatureInsideAMeasureGovernsFromItsStart) {
    AddSignature(1000, 3, 4);
    Rebuild();
    ASSERT_EQ(Song().GetMeasureCount(), 1);
    EXPECT_EQ(Song().GetMeasure(0)->m_numerator, 3);
    EXPECT_EQ(Song().MeasureToTick(2), 1440);
}

TEST_F(CindelDataTimeTest, SignaturesOfLaterMeasuresChangeTheBarLengthsFromThere) {
    AddSignature(3840, 6, 8);
    Rebuild();
    ASSERT_EQ(Song().GetMeasureCount(), 2);
    int measure = 0, beat = 0, tick = 0;
    Song().TickToMeasureBeatTick(4080, &measure, &beat, &tick);
    EXPECT_EQ(measure, 3);
    EXPECT_EQ(beat, 2);
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(Song().GetMeasure(1)->GetBeatLength(), 240);
    EXPECT_EQ(Song().MeasureToTick(5), 3840 + 2 * 1440);
    EXPECT_EQ(Song().FindMeasureByTick(3839), 0);
    EXPECT_EQ(Song().FindMeasureByTick(3840), 1);
    EXPECT_EQ(Song().FindMeasureByNumber(100), 1);
    int measures = 0, beats = 0, ticks = 0;
    Song().SplitLengthMeasureBeatTick(4000, 1440 * 2 + 250, &measures, &beats, &ticks);
    EXPECT_EQ(measures, 2);
    EXPECT_EQ(beats, 2);
    EXPECT_EQ(ticks, 10);
    Song().SplitLengthMeasureTick(0, 4000, &measures, &ticks);
    EXPECT_EQ(measures, 2);
    EXPECT_EQ(ticks, 160);
}

TEST_F(CindelDataTimeTest, DegenerateSignaturesStillGiveBarsOfAtLeastOneTick) {
    AddSignature(0, 0, 0);
    AddSignature(1920, 4, 255);
    Rebuild();
    ASSERT_EQ(Song().GetMeasureCount(), 2);
    EXPECT_GE(Song().GetMeasure(0)->GetMeasureLength(), 1);
    EXPECT_GE(Song().GetMeasure(1)->GetBeatLength(), 1);
    EXPECT_GT(Song().GetMeasureAt(100000), 1);
}

TEST_F(CindelDataTimeTest, WithoutTempoEventsTheTempoIs120) {
    EXPECT_FLOAT_EQ(Song().GetTempoAt(0, true), 120.0f);
    EXPECT_DOUBLE_EQ(Song().TickToSeconds(0, 960), 1.0);
    EXPECT_EQ(Song().SecondsToTick(1.0), 960);
    EXPECT_EQ(Song().FindTempoEvent(0), nullptr);
    // A song whose first track is no conductor has no tempo map at all.
    Song().GetTrack(0)->SetConductor(false);
    EXPECT_DOUBLE_EQ(Song().TickToSeconds(0, 960), 0.0);
    EXPECT_EQ(Song().SecondsToTick(5.0), 0);
}

TEST_F(CindelDataTimeTest, OfTwoTempoEventsAtOneTickTheLaterIsInForce) {
    AddTempo(480, 100.0f);
    AddTempo(480, 200.0f);
    AddTempo(960, 50.0f);
    EXPECT_FLOAT_EQ(Song().GetTempoAt(480, false), 200.0f);
    EXPECT_FLOAT_EQ(Song().GetTempoAt(700, false), 200.0f);
    EXPECT_FLOAT_EQ(Song().GetTempoAt(479, false), 120.0f);
    EXPECT_EQ(Song().FindTempoEventIndex(480), 1);
    EXPECT_EQ(Song().FindTempoEventIndex(100000), 2);
    EXPECT_EQ(Song().FindTempoEventIndex(0), -1);
}

TEST_F(CindelDataTimeTest, SecondsFollowTheTempoChangesAndConvertBack) {
    AddTempo(0, 60.0f);
    AddTempo(480, 120.0f);
    AddTempo(700, 90.0f); // between quarter-note boundaries
    AddTempo(1500, 240.0f);
    m_host.Conductor()->InsertEvent(1000, std::make_unique<CEventText>("not a tempo"));
    EXPECT_DOUBLE_EQ(Song().TickToSeconds(0, 480), 1.0);
    EXPECT_DOUBLE_EQ(Song().TickToSeconds(480, 700), 220.0 / 480 * 0.5);
    EXPECT_DOUBLE_EQ(Song().TickToSeconds(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Song().TickToSeconds(600, 500), 0.0);
    for (const int tick : {0, 1, 479, 480, 481, 699, 700, 701, 1234, 1500, 1501, 9999}) {
        const double seconds = Song().TickToSeconds(0, tick);
        const int back = Song().SecondsToTick(seconds);
        EXPECT_NEAR(back, tick, 1) << tick;
        if (tick >= 600) {
            EXPECT_NEAR(seconds, Song().TickToSeconds(0, 600) + Song().TickToSeconds(600, tick), 1e-9)
                << tick;
        }
    }
}

TEST_F(CindelDataTimeTest, TheRebuildAnswersWhatItRebuilt) {
    m_host.Conductor()->InsertEvent(0, std::make_unique<CEventMark>("A"));
    Song().SetPendingUpdates(kUpdateMarks);
    EXPECT_EQ(Song().RebuildDerivedLists(), kUpdateMarks);
    EXPECT_EQ(Song().GetPendingUpdates(), 0u);
    Song().SetPendingUpdates(kUpdateMarks);
    EXPECT_EQ(Song().RebuildDerivedLists(), 0u);
    Song().SetPendingUpdates(kUpdateMeasures);
    EXPECT_EQ(Song().RebuildDerivedLists(), 0x1Bu);
    Song().SetPendingUpdates(kUpdateKeySignatures | kUpdateChords);
    EXPECT_EQ(Song().RebuildDerivedLists(), 0x12u);
    // Bits above the low byte are not update bits.
    Song().SetPendingUpdates(0x100);
    EXPECT_EQ(Song().RebuildDerivedLists(), 0u);
}

TEST(CindelDataSearchTest, TheSearchRuleFindsTheGoverningEntry) {
    const std::vector<std::unique_ptr<int>> empty;
    const auto keyOf = [](const int& value) { return value; };
    EXPECT_EQ(CCindelData::FindSortedIndex(empty, 5, keyOf), -1);
    std::vector<std::unique_ptr<int>> list;
    for (const int key : {10, 20, 30})
        list.push_back(std::make_unique<int>(key));
    EXPECT_EQ(CCindelData::FindSortedIndex(list, 5, keyOf), 0);
    EXPECT_EQ(CCindelData::FindSortedIndex(list, 10, keyOf), 0);
    EXPECT_EQ(CCindelData::FindSortedIndex(list, 25, keyOf), 1);
    EXPECT_EQ(CCindelData::FindSortedIndex(list, 30, keyOf), 2);
    EXPECT_EQ(CCindelData::FindSortedIndex(list, 99, keyOf), 2);
}
