#include <gtest/gtest.h>

#include "editing/CommandStroke.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"

namespace {

class CommandStrokeTest : public ::testing::Test {
protected:
    CCindelData& Song() { return *m_host.m_song; }
    std::string Describe(int track = 1) { return DescribeTrack(*Song().GetTrack(track)); }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    void AddChord(int track, int tick, int velocity = 100, int gate = 240) {
        AddNote(Song(), track, tick, 64, velocity, gate);
        AddNote(Song(), track, tick, 60, velocity, gate);
        AddNote(Song(), track, tick, 67, velocity, gate);
    }
    void SelectTracks(int from, int to, int firstTrack = 1, int endTrack = 3) {
        m_host.Select(std::make_unique<CSelectionTrack>(from, firstTrack, to, endTrack));
    }
    const CEventNote* FindNote(int track, int key) {
        const CTrack* owner = Song().GetTrack(track);
        for (int i = 0; i < owner->GetEventCount(); ++i)
            if (owner->GetEvent(i)->GetType() == kEventTypeNote &&
                static_cast<const CEventNote*>(owner->GetEvent(i))->GetKey() == key)
                return static_cast<const CEventNote*>(owner->GetEvent(i));
        return nullptr;
    }

    CEditingTestHost m_host;
};

TEST_F(CommandStrokeTest, ThePatternAlternatesPerChordAndRestartsOnEveryTrack) {
    AddChord(1, 0);
    AddChord(1, 960);
    AddChord(1, 1920);
    AddChord(2, 0);
    SetEndOfTrack(Song(), 1, 3840);
    SetEndOfTrack(Song(), 2, 3840);
    SelectTracks(0, 3840);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("ud", 10, 10, 0, 0)));
    EXPECT_EQ(Describe(1), "N60@0 N64@10 N67@20 N67@960 N64@970 N60@980 N60@1920 N64@1930 N67@1940 E@3840");
    EXPECT_EQ(Describe(2), "N60@0 N64@10 N67@20 E@3840");
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Describe(2), "N64@0 N60@0 N67@0 E@3840");
}

TEST_F(CommandStrokeTest, TheStepFollowsTheVelocityOfTheChordsFirstNote) {
    CCommandEventStroke stroke("u", 30, 5, 0, 0);
    EXPECT_EQ(stroke.GetStep(1), 30);
    EXPECT_EQ(stroke.GetStep(64), 17); // trunc(17.5)
    EXPECT_EQ(stroke.GetStep(127), 5);
    AddNote(Song(), 1, 0, 60, 64, 240); // the first note of an up-stroke: the lowest key
    AddNote(Song(), 1, 0, 64, 127, 240);
    AddNote(Song(), 1, 0, 67, 1, 240);
    SelectTracks(0, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 30, 5, 0, 0)));
    EXPECT_EQ(Describe(), "N60@0 N64@17 N67@34 E@34");
}

TEST_F(CommandStrokeTest, VelocitiesStepFromNoteToNoteWithinOneToHundredTwentySeven) {
    AddChord(1, 0, 30);
    SelectTracks(0, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 10, 10, 0, -20)));
    EXPECT_EQ(FindNote(1, 60)->GetVelocity(), 30);
    EXPECT_EQ(FindNote(1, 64)->GetVelocity(), 10);
    EXPECT_EQ(FindNote(1, 67)->GetVelocity(), 1);
}

TEST_F(CommandStrokeTest, KeepEndShortensTheMovedNotesDownToOneTick) {
    AddNote(Song(), 1, 0, 60, 100, 20);
    AddNote(Song(), 1, 0, 64, 100, 100);
    AddNote(Song(), 1, 0, 67, 100, 100);
    SelectTracks(0, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("d", 17, 17, 1, 0)));
    // Down: 67 at 0, 64 at 17, 60 at 34.
    EXPECT_EQ(FindNote(1, 67)->GetGate(), 100);
    EXPECT_EQ(FindNote(1, 64)->GetGate(), 83);
    EXPECT_EQ(FindNote(1, 60)->GetTick(), 34);
    EXPECT_EQ(FindNote(1, 60)->GetGate(), 1);
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 34, 34, 1, 0)));
    EXPECT_EQ(FindNote(1, 64)->GetGate(), 66); // gate 100 moved by 34
}

TEST_F(CommandStrokeTest, LoneUnselectedAndOutsideNotesStayUntouched) {
    AddNote(Song(), 1, 0, 60); // alone
    AddChord(1, 480);          // outside the range
    AddNote(Song(), 2, 0, 60); // a chord of one selected and one unselected note
    AddNote(Song(), 2, 0, 64);
    SetEndOfTrack(Song(), 1, 1920);
    SetEndOfTrack(Song(), 2, 1920);
    m_host.Select(std::make_unique<CSelectionRoll>(2, 0, 60, 240, 61));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 10, 10, 0, 0)));
    EXPECT_EQ(Describe(2), "N60@0 N64@0 E@1920");
    SelectTracks(0, 240);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 10, 10, 0, 0)));
    EXPECT_EQ(Describe(1), "N60@0 N64@480 N60@480 N67@480 E@1920");
    EXPECT_EQ(Describe(2), "N60@0 N64@10 E@1920");
}

TEST_F(CommandStrokeTest, RefusesWithoutSelectionOrPatternAndWhenASpreadNoteCollides) {
    AddChord(1, 0);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStroke>("u", 10, 10, 0, 0)));
    SelectTracks(0, 480);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStroke>("", 10, 10, 0, 0)));
    // The 64 lands on another 64 that starts at 10 and merges into it, with a line that says so.
    AddNote(Song(), 1, 10, 64, 100, 100);
    EXPECT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 10, 10, 0, 0)));
    const std::string after = Describe();
    EXPECT_EQ(after.find("N64@"), after.rfind("N64@")) << after; // one 64
    ASSERT_EQ(m_host.m_messages.m_lines.size(), 1u);
    EXPECT_NE(m_host.m_messages.m_lines[0].text.Find("まとめました"), -1);
}

TEST_F(CommandStrokeTest, HugeStepsAreHeldToTheTickRange) {
    AddChord(1, 100);
    SelectTracks(0, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStroke>("u", 2000000000, 2000000000, 1, 127)));
    EXPECT_EQ(FindNote(1, 67)->GetTick(), 2147483647);
    EXPECT_EQ(FindNote(1, 67)->GetVelocity(), 127);
    EXPECT_EQ(FindNote(1, 67)->GetGate(), 1);
    EXPECT_EQ(CheckTrackInvariants(Song()), "");
}

TEST(CommandStrokeCheck, RandomStrokesUndoAndRedoExactly) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        CEditingTestHost host;
        host.m_restAutoInsert = seed % 2 == 0;
        host.m_noteInsertSort = static_cast<int>(seed % 3);
        host.SetSong(CreateFixtureSong(seed, 3, 60));
        const char* patterns[] = {"u", "d", "ud", "du", "uud"};
        std::vector<CommandFactory> factories{
            [&patterns](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
                return std::make_unique<CCommandEventStroke>(
                    patterns[random() % 5], std::uniform_int_distribution<int>(1, 60)(random),
                    std::uniform_int_distribution<int>(1, 60)(random), static_cast<BYTE>(random() % 2),
                    std::uniform_int_distribution<int>(-30, 30)(random));
            },
        };
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 120;
        options.selectionChangeProbability = 0.4;
        options.changeSelection = SelectRandomly;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 10);
    }
}

} // namespace
