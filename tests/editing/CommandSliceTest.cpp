#include <climits>
#include <filesystem>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "editing/CommandSlice.h"
#include "editing/SelectionKey.h"
#include "editing/SelectionTrack.h"
#include "foundation/IniFile.h"
#include "song/EventSignature.h"
#include "song/Track.h"
#include "tests/TestTempFolder.h"
#include "tests/editing/CommandChecker.h"

namespace {

class CommandSliceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.m_song->SetCurrentTrackIndex(1);
        g_nSliceGateRatio = 100;
    }
    void TearDown() override { g_nSliceGateRatio = 100; }
    CCindelData& Song() { return *m_host.m_song; }
    std::string Describe(int track = 1) { return DescribeTrack(*Song().GetTrack(track)); }
    // Key, tick and gate of every note: "60@0/240 ...".
    std::string Notes(int track = 1) {
        std::string text;
        const CTrack* owner = Song().GetTrack(track);
        for (int i = 0; i < owner->GetEventCount(); ++i) {
            if (owner->GetEvent(i)->GetType() != kEventTypeNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(owner->GetEvent(i));
            if (!text.empty())
                text += ' ';
            text += std::to_string(note->GetKey()) + "@" + std::to_string(note->GetTick()) + "/" +
                    std::to_string(note->GetGate()) + "v" + std::to_string(note->GetVelocity());
        }
        return text;
    }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }

    CEditingTestHost m_host;
};

TEST_F(CommandSliceTest, ASliceCutsANoteIntoTwoAndScalesTheFirstGate) {
    AddNote(Song(), 1, 0, 60, 100, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(false, 240, false)));
    EXPECT_EQ(Notes(), "60@0/240v100 60@240/240v100");
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Notes(), "60@0/480v100");
    g_nSliceGateRatio = 90;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(false, 240, false)));
    EXPECT_EQ(Notes(), "60@0/216v100 60@240/240v100");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("スライス"));
}

TEST_F(CommandSliceTest, ATruncatingSliceKeepsOnlyTheFirstPart) {
    AddNote(Song(), 1, 0, 60, 100, 480);
    AddNote(Song(), 1, 100, 64, 100, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(true, 240, false)));
    EXPECT_EQ(Notes(), "60@0/240v100 64@100/140v100");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("スライス（切り捨て）"));
}

TEST_F(CommandSliceTest, NotesThatStartOrEndAtTheCutAreNotSliced) {
    AddNote(Song(), 1, 0, 60, 100, 240);
    AddNote(Song(), 1, 240, 64, 100, 240);
    AddNote(Song(), 2, 0, 67, 100, 480); // another track
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventSlice>(false, 240, false)));
    EXPECT_EQ(Notes(), "60@0/240v100 64@240/240v100");
}

TEST_F(CommandSliceTest, SelectedKeysOnlyFollowsTheKeyMaskWhenThereIsOne) {
    AddNote(Song(), 1, 0, 60, 100, 480);
    AddNote(Song(), 1, 0, 64, 100, 480);
    m_host.Select(std::make_unique<CSelectionKey>(1, 64, 65));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(false, 240, true)));
    EXPECT_EQ(Notes(), "60@0/480v100 64@0/240v100 64@240/240v100");
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    // A track selection gives no key mask: every key is sliced.
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 480));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(false, 240, true)));
    EXPECT_EQ(Notes(), "60@0/240v100 64@0/240v100 60@240/240v100 64@240/240v100");
}

TEST_F(CommandSliceTest, ExtremeGateRatiosStayWithinTheGateRange) {
    AddNote(Song(), 1, 0, 60, 100, 60000);
    g_nSliceGateRatio = INT_MAX;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(true, 50000, false)));
    EXPECT_EQ(Notes(), "60@0/65535v100");
    g_nSliceGateRatio = -5;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventSlice>(true, 10, false)));
    EXPECT_EQ(Notes(), "60@0/1v100");
}

TEST(SlicePatternTest, TheStoredTextListsTickAndVelocityPerEntry) {
    CSlicePattern pattern;
    pattern.Add(0, 100);
    pattern.Add(240, 80);
    EXPECT_EQ(pattern.GetText(), CString("t0,v100,t240,v80"));
    struct SCase {
        const char* text;
        const char* stored;
    } cases[] = {
        {"t0,v120,t240", "t0,v120,t240,v100"},
        {"v5,x,t-3,,v300,q9", "t-3,v44"}, // a velocity before any entry, unknown parts, one byte
        {"", ""},
        {"t99999999999,v", "t2147483647,v0"},
    };
    for (const SCase& c : cases) {
        pattern.SetText(c.text);
        EXPECT_EQ(pattern.GetText(), CString(c.stored)) << c.text;
    }
}

TEST(SlicePatternTest, SaveAndLoadGoThroughKeyDataOfTheSection) {
    std::string folder = TempPattern("cindel-slice-");
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = std::string(folder) + "/PatternSlice.ini";
    {
        CIniFile ini(path.c_str(), 0);
        CSlicePattern pattern;
        pattern.Add(0, 100);
        pattern.Add(240, 80);
        pattern.Save(&ini, "Preset\\Loud");
        EXPECT_EQ(ini.GetString("Preset\\Loud", "Data", ""), CString("t0,v100,t240,v80"));
        CSlicePattern loaded;
        loaded.Add(5, 5);
        loaded.Load(&ini, "Preset\\Loud");
        ASSERT_EQ(loaded.GetCount(), 2);
        EXPECT_EQ(loaded.GetAt(1).tick, 240);
        EXPECT_EQ(loaded.GetAt(1).velocity, 80);
        loaded.Load(&ini, "Preset\\Missing");
        EXPECT_TRUE(loaded.IsEmpty());
    }
    std::filesystem::remove_all(folder);
}

class CommandPatternSliceTest : public CommandSliceTest {
protected:
    CSlicePattern Pattern(std::initializer_list<std::pair<int, int>> entries) {
        CSlicePattern pattern;
        for (auto [tick, velocity] : entries)
            pattern.Add(tick, static_cast<BYTE>(velocity));
        return pattern;
    }
};

TEST_F(CommandPatternSliceTest, EveryMeasureOfTheRangeIsSlicedAtThePatternExceptTheSkippedOne) {
    for (int m = 0; m < 3; ++m)
        AddNote(Song(), 1, m * 1920, 60, 100, 1920);
    ASSERT_TRUE(Execute(
        std::make_unique<CCommandEventPatternSlice>(Pattern({{0, 100}, {960, 100}}), false, 2, 3, 1)));
    EXPECT_EQ(Notes(), "60@0/960v100 60@960/960v100 60@1920/1920v100 60@3840/960v100 60@4800/960v100");
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Notes(), "60@0/1920v100 60@1920/1920v100 60@3840/1920v100");
}

TEST_F(CommandPatternSliceTest, SetVelocityReachesTheNotesStartingAtThePositionsAlsoTheNewOnes) {
    AddNote(Song(), 1, 0, 60, 100, 1920);
    AddNote(Song(), 1, 960, 64, 100, 100);
    ASSERT_TRUE(
        Execute(std::make_unique<CCommandEventPatternSlice>(Pattern({{0, 30}, {960, 300}}), true, -1, 1, 1)));
    // 300 is stored as one byte (44).
    EXPECT_EQ(Notes(), "60@0/960v30 64@960/100v44 60@960/960v44");
}

TEST_F(CommandPatternSliceTest, OffsetsBeyondAShorterMeasureAreIgnoredThere) {
    AddEvent(Song(), 0, 1920, std::make_unique<CEventTimeSignature>(2, 4));
    Song().SetPendingUpdates(kUpdateAll);
    Song().RebuildDerivedLists();
    AddNote(Song(), 1, 0, 60, 100, 1920);
    AddNote(Song(), 1, 1920, 60, 100, 960);
    // Measure 2 (2/4) is 960 long: its offset 1440 does not count.
    ASSERT_TRUE(
        Execute(std::make_unique<CCommandEventPatternSlice>(Pattern({{1440, 100}}), false, -1, 1, 2)));
    EXPECT_EQ(Notes(), "60@0/1440v100 60@1440/480v100 60@1920/960v100");
}

TEST_F(CommandPatternSliceTest, AnEmptyPatternOrNothingToSliceRefuses) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPatternSlice>(CSlicePattern(), true, -1, 1, 4)));
    EXPECT_FALSE(
        Execute(std::make_unique<CCommandEventPatternSlice>(Pattern({{480, 100}}), false, -1, 1, 4)));
    // A range up to the largest measure number ends after the track's last note.
    EXPECT_FALSE(
        Execute(std::make_unique<CCommandEventPatternSlice>(Pattern({{480, 100}}), false, -1, 1, INT_MAX)));
    EXPECT_EQ(Notes(), "60@0/100v100");
}

TEST(CommandSliceCheck, RandomSlicesUndoAndRedoExactly) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        CEditingTestHost host;
        host.m_restAutoInsert = seed % 2 == 0;
        host.SetSong(CreateFixtureSong(seed, 3, 60));
        g_nSliceGateRatio = seed == 3 ? 80 : 100;
        std::vector<CommandFactory> factories{
            [](CEditingTestHost& h, std::mt19937& random) -> std::unique_ptr<CCommand> {
                h.m_song->SetCurrentTrackIndex(std::uniform_int_distribution<int>(0, 3)(random));
                return std::make_unique<CCommandEventSlice>(
                    random() % 2 == 0, std::uniform_int_distribution<int>(0, 9000)(random),
                    random() % 2 == 0);
            },
            [](CEditingTestHost& h, std::mt19937& random) -> std::unique_ptr<CCommand> {
                h.m_song->SetCurrentTrackIndex(std::uniform_int_distribution<int>(1, 3)(random));
                CSlicePattern pattern;
                const int count = std::uniform_int_distribution<int>(0, 4)(random);
                for (int e = 0; e < count; ++e)
                    pattern.Add(std::uniform_int_distribution<int>(0, 2000)(random),
                                static_cast<BYTE>(std::uniform_int_distribution<int>(0, 255)(random)));
                const int first = std::uniform_int_distribution<int>(1, 5)(random);
                return std::make_unique<CCommandEventPatternSlice>(
                    pattern, random() % 2 == 0, std::uniform_int_distribution<int>(-1, 5)(random), first,
                    first + std::uniform_int_distribution<int>(-2, 2)(random));
            },
        };
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 120;
        options.selectionChangeProbability = 0.3;
        options.changeSelection = SelectRandomly;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 20);
    }
    g_nSliceGateRatio = 100;
}

} // namespace
