#include <gtest/gtest.h>

#include <limits>

#include "editing/CommandBatchChange.h"
#include "editing/SelectionTrack.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandBatchChangeTest : public ViewCommandTest {
protected:
    static CBatchChangeInfo Rule(int type, float value) { return CBatchChangeInfo(type, value); }
    static std::unique_ptr<CCommand> Batch(CBatchChangeInfo value, CBatchChangeInfo step,
                                           CBatchChangeInfo gate, CBatchChangeInfo note,
                                           CBatchChangeInfo tick) {
        return std::make_unique<CCommandEventBatchChange>(value, step, gate, note, tick);
    }
    const CEventNote& Note(int index) { return *static_cast<const CEventNote*>(Track(1).GetEvent(index)); }
};

TEST_F(CommandBatchChangeTest, DoubledStepsMoveEveryLaterEventByTheAccumulatedDifference) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 480, 62);
    AddNote(Song(), 1, 600, 64);
    AddNote(Song(), 1, 720, 65);
    AddNote(Song(), 1, 960, 67); // not selected
    AddNote(Song(), 1, 1200, 69);
    SetEndOfTrack(Song(), 1, 1920);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 480, 960));
    const CBatchChangeInfo none;
    ASSERT_TRUE(Execute(Batch(none, Rule(CBatchChangeInfo::kMultiply, 2), none, none, none)));
    EXPECT_EQ(UndoName().Left(8), CString("一括変更"));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@720 N65@960 N67@1440 N69@1680 E@1920");
    ASSERT_TRUE(Undo());
    // A lock between them: the first event at or after it keeps its tick.
    Song().SetStepLock(900);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 480, 960));
    ASSERT_TRUE(Execute(Batch(none, Rule(CBatchChangeInfo::kMultiply, 2), none, none, none)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@720 N65@960 N67@960 N69@1200 E@1920");
}

TEST_F(CommandBatchChangeTest, TickAndNoteRulesStayWithinTheirRanges) {
    AddNote(Song(), 1, 480, 60);
    SetEndOfTrack(Song(), 1, 1920);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 960));
    const CBatchChangeInfo none;
    ASSERT_TRUE(Execute(
        Batch(none, none, none, Rule(CBatchChangeInfo::kAdd, 100), Rule(CBatchChangeInfo::kSubtract, 1000))));
    EXPECT_EQ(Describe(1), "N127@0 E@1920");
}

TEST_F(CommandBatchChangeTest, ATickBeyondTheIntRangeRefusesTheWholeChange) {
    AddNote(Song(), 1, 480, 60);
    AddNote(Song(), 1, 0, 62);
    SetEndOfTrack(Song(), 1, 1920);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 960));
    const std::vector<BYTE> before = SerializeSong(Song());
    const CBatchChangeInfo none;
    EXPECT_FALSE(Execute(Batch(none, none, none, none, Rule(CBatchChangeInfo::kMultiply, 1e10f))));
    EXPECT_FALSE(Execute(Batch(none, Rule(CBatchChangeInfo::kMultiply, 1e10f), none, none, none)));
    EXPECT_FALSE(Execute(Batch(none, none, none, none,
                               Rule(CBatchChangeInfo::kSet, std::numeric_limits<float>::quiet_NaN()))));
    EXPECT_EQ(SerializeSong(Song()), before);
}

TEST_F(CommandBatchChangeTest, EmptyRulesAreRefusedAndTheInPlaceVariantKeepsEveryEventAtItsIndex) {
    AddNote(Song(), 1, 0, 60, 100, 120);
    AddNote(Song(), 1, 0, 64, 50, 120);
    SetEndOfTrack(Song(), 1, 960);
    const CBatchChangeInfo none;
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 480));
    EXPECT_FALSE(Execute(Batch(none, none, none, none, none)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventBatchChange_Property>(none, none)));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventBatchChange_Property>(
        Rule(CBatchChangeInfo::kPercent, 50), Rule(CBatchChangeInfo::kSet, 240))));
    EXPECT_EQ(Describe(1), "N60@0 N64@0 E@960");
    EXPECT_EQ(Note(0).GetVelocity(), 50);
    EXPECT_EQ(Note(1).GetVelocity(), 25);
    EXPECT_EQ(Note(1).GetGate(), 240);
    EXPECT_EQ(UndoName().Left(8), CString("一括変更"));
    // Nothing selected: still an undo step.
    m_host.ClearSelection();
    const int count = m_host.m_manager->GetUndoCount();
    EXPECT_TRUE(
        Execute(std::make_unique<CCommandEventBatchChange_Property>(Rule(CBatchChangeInfo::kAdd, 1), none)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), count + 1);
}

} // namespace
