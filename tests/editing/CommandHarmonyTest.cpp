#include <gtest/gtest.h>

#include "editing/CommandHarmony.h"
#include "editing/SelectionRoll.h"
#include "song/EventScaleChord.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"

namespace {

class CommandHarmonyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.SetSong(CreateTestSong(3));
        Song().SetCurrentTrackIndex(1);
    }
    CCindelData& Song() { return *m_host.m_song; }
    std::string Describe(int track) { return DescribeTrack(*Song().GetTrack(track)); }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    // A C major scale (the default scale event) from measure 1.
    void AddCMajor() {
        AddEvent(Song(), 0, 0, std::make_unique<CEventScale>());
        Song().SetPendingUpdates(kUpdateAll);
        Song().RebuildDerivedLists();
    }
    void SelectAll() { m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 100000, 128)); }
    const CEventNote* Note(int track, int index) {
        return static_cast<const CEventNote*>(Song().GetTrack(track)->GetEvent(index));
    }

    CEditingTestHost m_host;
};

TEST_F(CommandHarmonyTest, VoicesMoveByScaleStepsAndSkipNotesOutsideTheScale) {
    AddCMajor();
    AddNote(Song(), 1, 0, 64, 100, 240);   // E4
    AddNote(Song(), 1, 480, 66, 100, 240); // F#4, not in C major
    SelectAll();
    auto command = std::make_unique<CCommandEventChorus>(false);
    command->AddVoice(2, 100, 2);
    command->AddVoice(-2, 100, 3);
    ASSERT_TRUE(Execute(std::move(command)));
    EXPECT_EQ(Describe(1), "N64@0 N66@480 E@480");
    EXPECT_EQ(Describe(2), "N67@0 E@0");
    EXPECT_EQ(Describe(3), "N60@0 E@0");
}

TEST_F(CommandHarmonyTest, WithoutAScaleNothingIsGeneratedAndTheCommandRefuses) {
    AddNote(Song(), 1, 0, 64, 100, 240);
    SelectAll();
    for (bool deleteSource : {false, true}) {
        auto command = std::make_unique<CCommandEventChorus>(deleteSource);
        command->AddVoice(2, 100, 2);
        EXPECT_FALSE(Execute(std::move(command)));
    }
    EXPECT_EQ(Describe(1), "N64@0 E@0");
    // Without a voice it refuses as well.
    AddCMajor();
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventChorus>(false)));
}

TEST_F(CommandHarmonyTest, VoiceVelocitiesAreScaledAndClamped) {
    AddCMajor();
    AddNote(Song(), 1, 0, 60, 1, 240);
    AddNote(Song(), 1, 480, 62, 100, 240);
    SelectAll();
    auto command = std::make_unique<CCommandEventChorus>(false);
    command->AddVoice(1, 50, 2);
    command->AddVoice(1, 200, 3);
    ASSERT_TRUE(Execute(std::move(command)));
    EXPECT_EQ(Note(2, 0)->GetVelocity(), 1);   // 50 % of 1
    EXPECT_EQ(Note(2, 1)->GetVelocity(), 50);  // 50 % of 100
    EXPECT_EQ(Note(3, 1)->GetVelocity(), 127); // 200 % of 100
}

TEST_F(CommandHarmonyTest, AVoiceWithTheSameStepsAndTrackIsAddedOnce) {
    CCommandEventChorus command(false);
    command.AddVoice(2, 100, 2);
    command.AddVoice(2, 50, 2);
    command.AddVoice(2, 100, 3);
    command.AddVoice(0, 100, 2);
    EXPECT_EQ(command.GetVoiceCount(), 2);
}

TEST_F(CommandHarmonyTest, DeletingTheSourceNotesIsUndoneWithTheVoicesInOneStep) {
    AddCMajor();
    AddNote(Song(), 1, 0, 64, 100, 240);
    AddNote(Song(), 1, 480, 65, 100, 240);
    AddNote(Song(), 1, 960, 66, 100, 240); // stays: not in the scale
    SelectAll();
    auto command = std::make_unique<CCommandEventChorus>(true);
    command->AddVoice(2, 100, 1);
    ASSERT_TRUE(Execute(std::move(command)));
    EXPECT_EQ(Describe(1), "N67@0 N69@480 N66@960 E@960");
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Describe(1), "N64@0 N65@480 N66@960 E@960");
}

TEST_F(CommandHarmonyTest, InsertsThatRefuseAreDroppedAndBadTracksSkipped) {
    AddCMajor();
    AddNote(Song(), 1, 0, 64, 100, 240);
    AddNote(Song(), 2, 0, 67, 100, 240); // the voice's note is there already
    SelectAll();
    auto command = std::make_unique<CCommandEventChorus>(false);
    command->AddVoice(2, 100, 2);
    command->AddVoice(2, 100, 0);     // conductor track
    command->AddVoice(2, 100, 65537); // no such track
    EXPECT_FALSE(Execute(std::move(command)));
    EXPECT_EQ(Describe(2), "N67@0 E@0");
    EXPECT_EQ(Describe(1), "N64@0 E@0");
}

TEST(CommandHarmonyCheck, RandomHarmonyUndoesAndRedoesExactly) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        CEditingTestHost host;
        host.m_restAutoInsert = seed == 2;
        auto song = CreateFixtureSong(seed, 3, 40);
        auto scale = std::make_unique<CEventScale>();
        scale->SetRoot(static_cast<int>(seed));
        AddEvent(*song, 0, 1920, std::move(scale));
        song->SetPendingUpdates(kUpdateAll);
        song->RebuildDerivedLists();
        host.SetSong(std::move(song));
        std::vector<CommandFactory> factories{
            [](CEditingTestHost& h, std::mt19937& random) -> std::unique_ptr<CCommand> {
                h.m_song->SetCurrentTrackIndex(std::uniform_int_distribution<int>(0, 3)(random));
                auto command = std::make_unique<CCommandEventChorus>(random() % 2 == 0);
                const int voices = std::uniform_int_distribution<int>(1, 3)(random);
                for (int v = 0; v < voices; ++v)
                    command->AddVoice(std::uniform_int_distribution<int>(-7, 7)(random),
                                      std::uniform_int_distribution<int>(0, 200)(random),
                                      std::uniform_int_distribution<int>(0, 3)(random));
                return command;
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
