#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "editing/CommandTapTempo.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"

namespace {

class CommandTapTempoTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddEvent(Song(), 0, 0, std::make_unique<CEventTempo>(120.0f));
        Rebuild();
    }
    void Rebuild() {
        Song().SetPendingUpdates(kUpdateAll);
        Song().RebuildDerivedLists();
    }
    CCindelData& Song() { return *m_host.m_song; }
    std::string Describe(int track) { return DescribeTrack(*Song().GetTrack(track)); }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    const CEventNote* Note(int track, int index) {
        return static_cast<const CEventNote*>(Song().GetTrack(track)->GetEvent(index));
    }
    const CEventTempo* Tempo(int index) {
        return static_cast<const CEventTempo*>(Song().GetTrack(0)->GetEvent(index));
    }

    CEditingTestHost m_host;
};

TEST_F(CommandTapTempoTest, BeatIntervalsBecomeTempoEventsAndTheBeatsLandOnTheGrid) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    AddNote(Song(), 1, 500, 60, 100, 100);
    AddNote(Song(), 1, 1000, 60, 100, 100);
    AddNote(Song(), 2, 250, 64, 100, 250);                            // halfway between the first two beats
    AddNote(Song(), 2, 1250, 65, 100, 100);                           // after the last beat
    AddEvent(Song(), 2, 2000, std::make_unique<CEventText>("after")); // after the range
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 1, 1)));
    // 500 ticks at 120 = 520.83 ms: 115.2 beats per minute, at the start and one beat later.
    EXPECT_EQ(Describe(0), "T@0 T@0 T@480 E@480");
    EXPECT_NEAR(Tempo(1)->GetTempo(false), 115.2f, 0.001f);
    EXPECT_NEAR(Tempo(2)->GetTempo(false), 115.2f, 0.001f);
    EXPECT_EQ(Describe(1), "N60@0 N60@480 N60@960 E@1000");
    EXPECT_EQ(Describe(2), "N64@240 N65@1200 X@2000 E@2000");
    EXPECT_EQ(Note(2, 0)->GetGate(), 240); // its end lands on the second beat
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Describe(0), "T@0 E@0");
    EXPECT_EQ(Describe(1), "N60@0 N60@500 N60@1000 E@1000");
    EXPECT_EQ(Describe(2), "N64@250 N65@1250 X@2000 E@2000");
    ASSERT_TRUE(m_host.m_manager->Redo(nullptr));
    EXPECT_EQ(Describe(0), "T@0 T@0 T@480 E@480");
    EXPECT_EQ(Describe(2), "N64@240 N65@1200 X@2000 E@2000");
}

TEST_F(CommandTapTempoTest, AChordOnTheBeatTrackCountsAsOneBeat) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    AddNote(Song(), 1, 0, 64, 100, 100);
    AddNote(Song(), 1, 240, 60, 100, 100);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 1, 1)));
    EXPECT_EQ(Describe(0), "T@0 T@0 E@0");
    EXPECT_NEAR(Tempo(1)->GetTempo(false), 240.0f, 0.001f);
    EXPECT_EQ(Describe(1), "N60@0 N64@0 N60@480 E@480");
}

TEST_F(CommandTapTempoTest, FewerThanTwoBeatsRefuseWithTheMessage) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 0, 64);
    AddNote(Song(), 1, 1920, 60); // in measure 2
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 1, 1)));
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_host.m_messages.m_boxes[0].text, CString("拍ノートの数が足りません。"));
    EXPECT_EQ(Describe(0), "T@0 E@0");
    // A beat track that does not exist refuses too.
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(9, 1, 1)));
}

TEST_F(CommandTapTempoTest, EventsBeforeTheFirstBeatContinueTheFirstIntervalBackAndStopAtZero) {
    AddNote(Song(), 1, 100, 60, 100, 100);
    AddNote(Song(), 1, 600, 60, 100, 100);
    AddNote(Song(), 2, 50, 64, 100, 10);  // (50 - 100) / 500 x 480 = -48
    AddNote(Song(), 2, 350, 65, 100, 10); // halfway: 240
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 1, 1)));
    EXPECT_EQ(Describe(1), "N60@0 N60@480 E@600");
    EXPECT_EQ(Describe(2), "N64@0 N65@240 E@350");
}

TEST_F(CommandTapTempoTest, TheRangeStartsAtTheFirstMeasure) {
    AddNote(Song(), 1, 100, 60, 100, 100); // before the range: stays
    AddNote(Song(), 1, 1920, 60, 100, 100);
    AddNote(Song(), 1, 2400, 60, 100, 100);
    AddNote(Song(), 1, 3000, 60, 100, 100);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 2, 2)));
    EXPECT_EQ(Describe(0), "T@0 T@1920 T@2400 E@2400");
    EXPECT_EQ(Describe(1), "N60@100 N60@1920 N60@2400 N60@2880 E@3000");
}

TEST_F(CommandTapTempoTest, AFitThatPutsANoteOnAnotherOfItsKeyMergesItThereUnlessSameNotesAreAllowed) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    AddNote(Song(), 1, 400, 60, 100, 100);
    AddNote(Song(), 1, 800, 60, 100, 100);
    AddNote(Song(), 2, 1600, 62, 100, 100); // continues to 1600 x 1.2 = 1920
    AddNote(Song(), 2, 1920, 62, 100, 100); // after the range: not moved
    const auto before = SerializeSong(Song());
    EXPECT_TRUE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 1, 1)));
    EXPECT_EQ(Describe(2), "N62@1920 E@1920");
    EXPECT_EQ(m_host.m_messages.m_lines.size(), 1u);
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(SerializeSong(Song()), before);
    g_bEnableSameNote = true;
    EXPECT_TRUE(Execute(std::make_unique<CCommandEventTapTempoAndFit>(1, 1, 1)));
    g_bEnableSameNote = false;
    EXPECT_EQ(Describe(2), "N62@1920 N62@1920 E@1920");
}

TEST_F(CommandTapTempoTest, ThePreCheckFindsTempoEventsInTheRange) {
    AddEvent(Song(), 0, 1920 * 2, std::make_unique<CEventTempo>(90.0f));
    Rebuild();
    EXPECT_TRUE(CCommandEventTapTempoAndFit::CheckNoTempoEvents(2, 2));
    EXPECT_TRUE(m_host.m_messages.m_boxes.empty());
    EXPECT_FALSE(CCommandEventTapTempoAndFit::CheckNoTempoEvents(2, 3));
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(
        m_host.m_messages.m_boxes[0].text,
        CString("指定範囲内にテンポイベントが存在します。\nあらかじめ削除した状態で実行してください。"));
    EXPECT_FALSE(CCommandEventTapTempoAndFit::CheckNoTempoEvents(1, 1)); // the tempo at 0
}

TEST(CommandTapTempoCheck, RandomFitsUndoAndRedoExactly) {
    // Fitted notes often land on notes of the same key (after the range, or at 0 before the first
    // beat), which refuses the fit unless same notes are allowed.
    int executed = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        CEditingTestHost host;
        host.m_restAutoInsert = seed % 2 == 0;
        g_bEnableSameNote = seed >= 3;
        host.SetSong(CreateFixtureSong(seed, 3, 60));
        std::vector<CommandFactory> factories{
            [](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
                const int first = std::uniform_int_distribution<int>(1, 4)(random);
                return std::make_unique<CCommandEventTapTempoAndFit>(
                    std::uniform_int_distribution<int>(0, 3)(random), first,
                    first + std::uniform_int_distribution<int>(-1, 3)(random));
            },
        };
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 60;
        SCommandCheckReport report;
        const auto result = CheckCommandUndoRedo(host, factories, options, &report);
        g_bEnableSameNote = false;
        ASSERT_TRUE(result);
        executed += report.executed;
    }
    EXPECT_GT(executed, 30);
}

} // namespace
