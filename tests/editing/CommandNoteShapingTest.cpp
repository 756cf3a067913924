#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "editing/CommandNoteShaping.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"

namespace {

// The view's tools as the gate drag reads them.
class CShapingHost : public CEditingTestHost {
public:
    bool IsGateQuantizeOn(bool) override { return m_gateQuantize; }
    int GetToolQuantizeRow() override { return m_quantizeRow; }
    bool SetDefaultVelocityGate(int velocity, int gate, bool onlyIfAutomatic) override {
        m_offeredVelocity = velocity;
        m_offeredGate = gate;
        m_offeredOnlyIfAutomatic = onlyIfAutomatic;
        return true;
    }

    bool m_gateQuantize = false;
    int m_quantizeRow = 11;
    int m_offeredVelocity = 0;
    int m_offeredGate = 0;
    bool m_offeredOnlyIfAutomatic = false;
};

class CommandNoteShapingTest : public ::testing::Test {
protected:
    CCindelData& Song() { return *m_host.m_song; }
    const CEventNote* Note(int index, int track = 1) {
        return static_cast<const CEventNote*>(Song().GetTrack(track)->GetEvent(index));
    }
    std::string Describe(int track = 1) { return DescribeTrack(*Song().GetTrack(track)); }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    bool Undo() { return m_host.m_manager->Undo(nullptr); }
    void SelectRoll(int left, int right, int top = 0, int bottom = 128) {
        m_host.Select(std::make_unique<CSelectionRoll>(1, left, top, right, bottom));
    }

    CShapingHost m_host;
};

TEST_F(CommandNoteShapingTest, TheCompressorScalesVelocitiesAboveAndBelowTheThreshold) {
    struct SCase {
        float inputGain;
        int inputMode;
        float outputGain;
        int outputMode;
        int threshold;
        float upper;
        float lower;
        int velocity;
        int expected;
    } cases[] = {
        {0, 0, 0, 0, 64, 0.5f, 1, 100, 82},
        {0, 0, 0, 0, 64, 0.5f, 1, 40, 40},
        {0, 0, 0, 0, 64, 0.5f, 1, 127, 95},
        // Multiplied gains: a = 50 x 2 = 100, 64 + 18 = 82, x 0.5 = 41.
        {2, 1, 0.5f, 1, 64, 0.5f, 1, 50, 41},
        // Below the threshold by the lower ratio: 64 - 44 x 0.5 = 42.
        {0, 0, 0, 0, 64, 1, 0.5f, 20, 42},
        // Results outside 1..127 are clamped, also from gains far beyond the int range.
        {0, 0, -200, 0, 64, 1, 1, 100, 1},
        {1e30f, 1, 0, 0, 64, 1, 1, 100, 127},
        {-1e30f, 1, 0, 0, 64, 1, 1, 100, 1},
        // A result that is no number leaves the velocity.
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 64, 1, 1, 77, 77},
    };
    for (const SCase& c : cases) {
        m_host.SetSong(CreateTestSong(1));
        AddNote(Song(), 1, 0, 60, c.velocity, 120);
        AddNote(Song(), 1, 480, 62, c.velocity, 120);
        SelectRoll(0, 240);
        CCommandEventCompressor command(c.inputGain, c.inputMode, c.outputGain, c.outputMode, c.threshold,
                                        c.upper, c.lower);
        EXPECT_EQ(std::clamp(command.Compress(c.velocity), 1, 127), c.expected) << c.velocity;
        const bool changes = c.expected != c.velocity;
        EXPECT_EQ(Execute(std::make_unique<CCommandEventCompressor>(
                      c.inputGain, c.inputMode, c.outputGain, c.outputMode, c.threshold, c.upper, c.lower)),
                  changes);
        EXPECT_EQ(Note(0)->GetVelocity(), c.expected);
        // The unselected note keeps its velocity.
        EXPECT_EQ(Note(1)->GetVelocity(), c.velocity);
    }
}

TEST_F(CommandNoteShapingTest, OverlapCorrectionEndsANoteBeforeTheNextNoteOfItsKey) {
    AddNote(Song(), 1, 0, 60, 100, 480);
    AddNote(Song(), 1, 240, 60, 100, 480);
    AddNote(Song(), 1, 100, 62, 100, 480); // another key overlaps without effect
    AddNote(Song(), 2, 0, 64, 100, 480);
    AddNote(Song(), 2, 5, 64, 100, 100);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventCorrectionOverlapNote>(-10)));
    EXPECT_EQ(Note(0)->GetGate(), 230);
    EXPECT_EQ(Note(1)->GetGate(), 480); // the key 62
    EXPECT_EQ(Note(2)->GetGate(), 480);
    EXPECT_EQ(Note(0, 2)->GetGate(), 1); // 5 - 10, at least 1
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Note(0)->GetGate(), 480);
    EXPECT_EQ(Note(0, 2)->GetGate(), 480);
}

TEST_F(CommandNoteShapingTest, OverlapCorrectionWithoutOverlapsRefusesWithItsMessage) {
    AddNote(Song(), 1, 0, 60, 100, 240);
    AddNote(Song(), 1, 240, 60, 100, 240); // starts exactly at the end: no overlap
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventCorrectionOverlapNote>(-10)));
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_host.m_messages.m_boxes[0].text, CString("重複ノートはありません。"));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandNoteShapingTest, AGateDragChangesSelectedNotesAndOffersTheLargestGate) {
    AddNote(Song(), 1, 0, 60, 100, 240);
    AddNote(Song(), 1, 30, 62, 100, 500);
    AddNote(Song(), 1, 960, 64, 100, 240); // outside the selection
    SelectRoll(0, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventGateNoteSelection>(100)));
    EXPECT_EQ(Note(0)->GetGate(), 340);
    EXPECT_EQ(Note(1)->GetGate(), 600);
    EXPECT_EQ(Note(2)->GetGate(), 240);
    EXPECT_EQ(m_host.m_offeredVelocity, -1);
    EXPECT_EQ(m_host.m_offeredGate, 600);
    EXPECT_TRUE(m_host.m_offeredOnlyIfAutomatic);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventGateNoteSelection>(-1000)));
    EXPECT_EQ(Note(0)->GetGate(), 1);
    EXPECT_EQ(Note(1)->GetGate(), 1);
    EXPECT_EQ(m_host.m_offeredGate, 1);
}

TEST_F(CommandNoteShapingTest, AGateDragWithGateQuantizeReachesTheEndOfTheGridCell) {
    m_host.m_gateQuantize = true;
    m_host.m_quantizeRow = 11; // 1/16 = 120 ticks at 480
    AddNote(Song(), 1, 0, 60, 100, 240);
    AddNote(Song(), 1, 200, 62, 100, 240); // cell [120, 240): at least 40
    SelectRoll(0, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventGateNoteSelection>(-1000)));
    EXPECT_EQ(Note(0)->GetGate(), 120);
    EXPECT_EQ(Note(1)->GetGate(), 40);
}

TEST_F(CommandNoteShapingTest, AGateDragNeedsAPianoRollSelectionAndADelta) {
    AddNote(Song(), 1, 0, 60, 100, 240);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 480));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventGateNoteSelection>(100)));
    m_host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 0, 480, 128, -1));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventGateNoteSelection>(100)));
    SelectRoll(0, 480);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventGateNoteSelection>(0)));
    EXPECT_EQ(Note(0)->GetGate(), 240);
}

TEST_F(CommandNoteShapingTest, LegatoLengthensUpToTheNextNoteThatStartsAfterTheEnd) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    AddNote(Song(), 1, 50, 62, 100, 100); // starts before the first note's end
    AddNote(Song(), 1, 480, 64, 100, 100);
    AddNote(Song(), 1, 960, 65, 100, 100); // the last note
    AddNote(Song(), 2, 0, 60, 100, 100);
    SelectRoll(0, 2000);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventLegato>()));
    EXPECT_EQ(Note(0)->GetGate(), 480);
    EXPECT_EQ(Note(1)->GetGate(), 430);
    EXPECT_EQ(Note(2)->GetGate(), 480);
    EXPECT_EQ(Note(3)->GetGate(), 100);
    EXPECT_EQ(Note(0, 2)->GetGate(), 100); // another track
    // Nothing left to lengthen: refused.
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventLegato>()));
}

TEST_F(CommandNoteShapingTest, LegatoNeverShortensANote) {
    AddNote(Song(), 1, 0, 60, 100, 1000);
    AddNote(Song(), 1, 100, 62, 100, 100);
    AddNote(Song(), 1, 200, 64, 100, 100);
    SelectRoll(0, 50);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventLegato>()));
    EXPECT_EQ(Note(0)->GetGate(), 1000);
}

TEST_F(CommandNoteShapingTest, HumanizeKeepsTicksAtOrAboveZeroAndLeavesTheEndOfTrack) {
    for (int key = 50; key < 70; ++key)
        AddNote(Song(), 1, key - 50, key, 100, 100);
    AddEvent(Song(), 1, 3, std::make_unique<CEventText>("text"));
    SetEndOfTrack(Song(), 1, 20);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 100000));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventHumanize>(CRange(-10, 10), CRange(), CRange())));
    const CTrack& track = *Song().GetTrack(1);
    EXPECT_EQ(track.GetEventCount(), 22);
    bool moved = false;
    for (int i = 0; i < track.GetEventCount() - 1; ++i) {
        EXPECT_GE(track.GetEvent(i)->GetTick(), 0);
        EXPECT_LE(track.GetEvent(i)->GetTick(), 29);
        if (track.GetEvent(i)->GetType() == kEventTypeNote) {
            const auto* note = static_cast<const CEventNote*>(track.GetEvent(i));
            moved |= note->GetTick() != note->GetKey() - 50;
            EXPECT_EQ(note->GetGate(), 100);
            EXPECT_EQ(note->GetVelocity(), 100);
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(track.GetEvent(track.GetEventCount() - 1)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(CheckTrackInvariants(Song()), "");
}

TEST_F(CommandNoteShapingTest, HumanizeOfGateAndValueStaysWithinTheRangesAndKeepsTicks) {
    for (int n = 0; n < 20; ++n)
        AddNote(Song(), 1, n * 120, 60, 100, 200);
    SelectRoll(0, 100000);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventHumanize>(CRange(), CRange(-50, 50), CRange(-5, 5))));
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(Note(n)->GetTick(), n * 120);
        EXPECT_GE(Note(n)->GetGate(), 150);
        EXPECT_LE(Note(n)->GetGate(), 250);
        EXPECT_GE(Note(n)->GetVelocity(), 95);
        EXPECT_LE(Note(n)->GetVelocity(), 105);
    }
}

TEST_F(CommandNoteShapingTest, HumanizeWithEmptyRangesRefusesAndEqualRangesCompareEqual) {
    AddNote(Song(), 1, 0, 60);
    SelectRoll(0, 480);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventHumanize>(CRange(5, 5), CRange(3, -3), CRange())));
    const CCommandEventHumanize a(CRange(-10, 10), CRange(), CRange(1, 2));
    const CCommandEventHumanize b(CRange(-10, 10), CRange(), CRange(1, 2));
    const CCommandEventHumanize c(CRange(-10, 10), CRange(0, 1), CRange(1, 2));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
}

TEST_F(CommandNoteShapingTest, HumanizeWithTheWidestRangeDoesNotOverflow) {
    AddNote(Song(), 1, 100, 60, 100, 100);
    SelectRoll(0, 480);
    const CRange widest(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventHumanize>(widest, widest, widest)));
    EXPECT_EQ(CheckTrackInvariants(Song()), "");
    EXPECT_GE(Note(0)->GetGate(), 1);
}

std::vector<CommandFactory> NoteShapingFactories() {
    auto random = [](std::mt19937& generator, int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    return {
        [random](CEditingTestHost&, std::mt19937& generator) -> std::unique_ptr<CCommand> {
            return std::make_unique<CCommandEventCompressor>(
                static_cast<float>(random(generator, -20, 20)), random(generator, 0, 1), 1.0f, 1,
                random(generator, 30, 100), static_cast<float>(random(generator, 0, 20)) / 10.0f,
                static_cast<float>(random(generator, 0, 20)) / 10.0f);
        },
        [random](CEditingTestHost&, std::mt19937& generator) -> std::unique_ptr<CCommand> {
            return std::make_unique<CCommandEventCorrectionOverlapNote>(-random(generator, 0, 60));
        },
        [random](CEditingTestHost&, std::mt19937& generator) -> std::unique_ptr<CCommand> {
            return std::make_unique<CCommandEventGateNoteSelection>(random(generator, -500, 500));
        },
        [](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
            return std::make_unique<CCommandEventLegato>();
        },
        [random](CEditingTestHost&, std::mt19937& generator) -> std::unique_ptr<CCommand> {
            const int tick = random(generator, 0, 60);
            return std::make_unique<CCommandEventHumanize>(CRange(-tick, tick),
                                                           CRange(-random(generator, 0, 50), 50),
                                                           CRange(-10, random(generator, -10, 10)));
        },
    };
}

TEST(CommandNoteShapingCheck, RandomNoteShapingUndoesAndRedoesExactly) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        CShapingHost host;
        host.m_gateQuantize = seed % 2 == 0;
        host.m_restAutoInsert = seed >= 3;
        host.SetSong(CreateFixtureSong(seed, 3, 50));
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 150;
        options.selectionChangeProbability = 0.3;
        options.changeSelection = SelectRandomly;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, NoteShapingFactories(), options, &report));
        EXPECT_GT(report.executed, 20);
    }
}

} // namespace
