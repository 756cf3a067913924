#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "editing/SelectionRoll.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/EditingTestHost.h"

namespace {

class CommandEventSingleTest : public ::testing::Test {
protected:
    void TearDown() override { g_bEnableSameNote = false; }

    CTrack& Track(int index) { return *m_host.m_song->GetTrack(index); }
    std::string Describe(int index) { return DescribeTrack(Track(index)); }
    std::unique_ptr<CEventNote> Note(int key) { return std::make_unique<CEventNote>(key, 100, 120); }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    bool Undo() { return m_host.m_manager->Undo(nullptr); }
    bool Redo() { return m_host.m_manager->Redo(nullptr); }

    CEditingTestHost m_host;
};

TEST_F(CommandEventSingleTest, ANoteMayNotStartWithANoteOfTheSameKeyUnlessSameNotesAreAllowed) {
    struct SCase {
        int tick;
        int key;
        bool allowSame;
        bool accepted;
    } cases[] = {
        {480, 60, false, false}, {480, 60, true, true}, {481, 60, false, true}, {480, 61, false, true}};
    for (const SCase& c : cases) {
        m_host.SetSong(CreateTestSong(1));
        AddNote(*m_host.m_song, 1, 480, 60);
        SetEndOfTrack(*m_host.m_song, 1, 1920);
        g_bEnableSameNote = c.allowSame;
        EXPECT_EQ(Execute(std::make_unique<CCommandEventInsertSingle>(c.tick, Note(c.key), 1)), c.accepted)
            << c.tick << " " << c.key << " " << c.allowSame;
    }
}

TEST_F(CommandEventSingleTest, InsertingAfterTheEndOfTrackMovesItAndUndoPutsItBack) {
    SetEndOfTrack(*m_host.m_song, 1, 1000);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingle>(2500, Note(60), 1)));
    EXPECT_EQ(Describe(1), "N60@2500 E@2500");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "E@1000");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@2500 E@2500");
}

TEST_F(CommandEventSingleTest, InsertRefusesKindsTheTrackMayNotHoldAndNegativeTicks) {
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(0, std::make_unique<CEventTempo>(), 1)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(0, Note(60), 0)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(-1, Note(60), 1)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(0, nullptr, 1)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(0, Note(60), 7)));
    EXPECT_TRUE(Execute(std::make_unique<CCommandEventInsertSingle>(0, std::make_unique<CEventTempo>(), 0)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 1);
    EXPECT_TRUE(m_host.m_messages.m_boxes.empty());
}

TEST_F(CommandEventSingleTest, InsertByIndexGoesBeforeThatEventWithItsTick) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 62);
    SetEndOfTrack(*m_host.m_song, 1, 960);
    auto command = std::make_unique<CCommandEventInsertSingle>(999, Note(64), 1, 1);
    ASSERT_TRUE(Execute(std::move(command)));
    EXPECT_EQ(Describe(1), "N60@0 N64@480 N62@480 E@960");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), "イベントの挿入 (A1 Track 1, 1 : 2 : 0)");
    // Same key as the note now at the index: refused; an index past the End of Track too.
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(480, Note(64), 1, 2)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingle>(960, Note(65), 1, 4)));
}

TEST_F(CommandEventSingleTest, InsertPlacesNotesOfOneTickByTheEventListsSetting) {
    m_host.m_noteInsertSort = 1;
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 0, 67);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingle>(0, Note(64), 1)));
    EXPECT_EQ(Describe(1), "N60@0 N64@0 N67@0 E@0");
    m_host.m_noteInsertSort = 0;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingle>(0, Note(62), 1)));
    EXPECT_EQ(Describe(1), "N60@0 N64@0 N67@0 N62@0 E@0");
}

TEST_F(CommandEventSingleTest, DeleteRefusesTheEndOfTrackAndBadIndexesAndUndoKeepsTheOrderOfOneTick) {
    AddNote(*m_host.m_song, 1, 480, 60);
    AddNote(*m_host.m_song, 1, 480, 62);
    AddNote(*m_host.m_song, 1, 480, 64);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteSingle>(3, 1)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteSingle>(4, 1)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteSingle>(-1, 1)));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteSingle>(1, 1)));
    EXPECT_EQ(Describe(1), "N60@480 N64@480 E@480");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), "イベントの削除 (A1 Track 1, 1 : 2 : 0)");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@480 N62@480 N64@480 E@480");
}

TEST_F(CommandEventSingleTest, APropertyChangeSwapsTheEventInPlaceAndKeepsTheOldOneForUndo) {
    CEventNote* original = AddNote(*m_host.m_song, 1, 480, 60, 90);
    auto changed = std::make_unique<CEventNote>(*original);
    changed->SetVelocity(30);
    changed->SetTick(9999); // a change of tick is not the property command's business
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPropertySingle>(std::move(changed), 0, 1)));
    const auto* now = static_cast<const CEventNote*>(Track(1).GetEvent(0));
    EXPECT_EQ(now->GetVelocity(), 30);
    EXPECT_EQ(now->GetTick(), 480);
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(),
              "イベントのプロパティ変更 (A1 Track 1, 1 : 2 : 0)");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Track(1).GetEvent(0), original);
}

TEST_F(CommandEventSingleTest, APropertyChangeRefusesAnEqualEventABadIndexAndASameKeyCollision) {
    AddNote(*m_host.m_song, 1, 480, 60);
    AddNote(*m_host.m_song, 1, 480, 64);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPropertySingle>(Track(1).GetEvent(0)->Clone(), 0, 1)));
    for (int index : {-1, 3, 100})
        EXPECT_FALSE(Execute(std::make_unique<CCommandEventPropertySingle>(Note(61), index, 1))) << index;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPropertySingle>(Note(64), 0, 1)));
    // Nor may an End of Track be replaced, or a kind put where the track may not hold it.
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPropertySingle>(Note(61), 2, 1)));
    EXPECT_FALSE(
        Execute(std::make_unique<CCommandEventPropertySingle>(std::make_unique<CEventTempo>(), 0, 1)));
    g_bEnableSameNote = true;
    EXPECT_TRUE(Execute(std::make_unique<CCommandEventPropertySingle>(Note(64), 0, 1)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 1);
}

TEST_F(CommandEventSingleTest, APropertyChangeOfAMarkRebuildsTheMarkList) {
    AddEvent(*m_host.m_song, 0, 0, std::make_unique<CEventMark>("A"));
    m_host.m_song->SetPendingUpdates(kUpdateAll);
    m_host.m_song->RebuildDerivedLists();
    ASSERT_TRUE(
        Execute(std::make_unique<CCommandEventPropertySingle>(std::make_unique<CEventMark>("B"), 0, 0)));
    EXPECT_EQ(m_host.m_song->GetMark(0)->m_name, "B");
    EXPECT_EQ(m_host.m_updateMarksCount, 1);
    Undo();
    EXPECT_EQ(m_host.m_song->GetMark(0)->m_name, "A");
    // A text turned into a mark makes the list due as well.
    AddEvent(*m_host.m_song, 0, 960, std::make_unique<CEventText>("t"));
    ASSERT_TRUE(
        Execute(std::make_unique<CCommandEventPropertySingle>(std::make_unique<CEventMark>("C"), 1, 0)));
    EXPECT_EQ(m_host.m_song->GetMarkCount(), 2);
}

TEST_F(CommandEventSingleTest, AMoveDeletesAndReinsertsAndOntoASameKeyNoteIsADeletion) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 960, 60);
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    const std::string before = Describe(1);
    // To a negative tick: refused whole, the note stays where it was.
    auto negative = Note(60);
    negative->SetTick(-5);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventMoveSingle>(std::move(negative), 0, 1)));
    EXPECT_EQ(Describe(1), before);
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
    // Onto a note of the same key: the two become one, and Undo brings the moved one back.
    auto onto = Note(60);
    onto->SetTick(960);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMoveSingle>(std::move(onto), 0, 1, true)));
    EXPECT_EQ(Describe(1), "N60@960 E@1920");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@960 E@1920");
    ASSERT_TRUE(Undo());

    auto moved = Note(60);
    moved->SetTick(2400);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMoveSingle>(std::move(moved), 0, 1, true)));
    EXPECT_EQ(Describe(1), "N60@960 N60@2400 E@2400");
    EXPECT_EQ(m_host.m_cursorRow, 1);
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), "イベントの移動");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@960 N60@2400 E@2400");
}

TEST_F(CommandEventSingleTest, AddToLastPutsTheEventBeforeTheEndOfTrackAndMovesItOn) {
    AddNote(*m_host.m_song, 1, 0, 60);
    SetEndOfTrack(*m_host.m_song, 1, 480);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventAddToLast>(480, Note(62), 240, 1)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@720");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), "イベントの追加");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 E@480");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@720");
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventAddToLast>(720, Note(64), -1, 1)));
    // Another tick than the End of Track's changes nothing, and its undo leaves the track alone.
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventAddToLast>(100, Note(64), 240, 1)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@720");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@720");
}

TEST_F(CommandEventSingleTest, AddToLastRefusesAStepThatWouldCarryTheEndOfTrackBeyondTheTickRange) {
    AddNote(*m_host.m_song, 1, 0, 60);
    SetEndOfTrack(*m_host.m_song, 1, 0x7FFFFFFF - 100);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventAddToLast>(0x7FFFFFFF - 100, Note(62), 101, 1)));
    EXPECT_EQ(Describe(1), "N60@0 E@2147483547");
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventAddToLast>(0x7FFFFFFF - 100, Note(62), 100, 1)));
    EXPECT_EQ(Describe(1), "N60@0 N62@2147483547 E@2147483647");
}

TEST_F(CommandEventSingleTest, StepInsertionWithStepZeroGoesBeforeTheRowAndANegativeStepRefuses) {
    m_host.m_song->SetCurrentTrackIndex(1);
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 62);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingleStep>(480, 1, Note(64), 0)));
    EXPECT_EQ(Describe(1), "N60@0 N64@480 N62@480 E@480");
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertSingleStep>(480, 1, Note(65), -1)));
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), "イベントの挿入");
}

TEST_F(CommandEventSingleTest, StepInsertionWithAStepShiftsTheLaterEventsThenInsertsByTick) {
    m_host.m_song->SetCurrentTrackIndex(1);
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 62);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingleStep>(480, 1, Note(64), 480)));
    EXPECT_EQ(Describe(1), "N60@0 N64@480 N62@960 E@960");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@480");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@0 N64@480 N62@960 E@960");
}

TEST_F(CommandEventSingleTest, InsertedAndRestoredEventsTakeTheirMarkFromTheSelection) {
    AddNote(*m_host.m_song, 1, 0, 60);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 50, 1920, 70));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingle>(480, Note(65), 1)));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertSingle>(480, Note(80), 1)));
    EXPECT_EQ(DescribeSelection(Track(1)), "1100");
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteSingle>(0, 1)));
    Undo();
    EXPECT_EQ(DescribeSelection(Track(1)), "1100");
}

TEST_F(CommandEventSingleTest, ACommandOwnsAndCountsOnlyTheEventOutsideTheSong) {
    auto command = std::make_unique<CCommandEventInsertSingle>(0, Note(60), 1);
    const int owning = command->GetSize();
    EXPECT_GE(owning, static_cast<int>(sizeof(CCommandEventInsertSingle) + sizeof(CEventNote)));
    CCommandEventInsertSingle* raw = command.get();
    ASSERT_TRUE(Execute(std::move(command)));
    EXPECT_EQ(raw->GetSize(), owning - static_cast<int>(sizeof(CEventNote)));
}

TEST_F(CommandEventSingleTest, ARecordKeepsNeighbouringStepsAsRunsAndTakesThemBackExactlyAsItsCommands) {
    m_host.SetSong(CreateTestSong(2));
    for (int i = 0; i < 8; ++i) {
        AddNote(*m_host.m_song, 1, i * 120, 60 + i);
        AddNote(*m_host.m_song, 2, i * 120, 40 + i);
    }
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    SetEndOfTrack(*m_host.m_song, 2, 1920);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 1920, 127));
    const SSongSnapshot before = TakeSnapshot(*m_host.m_song, true);
    std::vector<std::unique_ptr<CCommand>> commands;
    auto run = [&](std::unique_ptr<CCommand> command) {
        command->SetNotify(false);
        ASSERT_TRUE(command->Execute());
        commands.push_back(std::move(command));
    };
    // Deletes down from the end of track 1 (step -1) and at one index of track 2 (step 0),
    for (int i = 7; i >= 4; --i)
        run(std::make_unique<CCommandEventDeleteSingle>(i, 1));
    for (int k = 0; k < 3; ++k)
        run(std::make_unique<CCommandEventDeleteSingle>(2, 2));
    // inserts in tick order (step +1), swaps, and an insert that moves the End of Track, which
    // stays a command.
    for (int i = 0; i < 3; ++i)
        run(std::make_unique<CCommandEventInsertSingle>(1000 + i * 10, Note(80 + i), 1));
    run(std::make_unique<CCommandEventPropertySingle>(std::make_unique<CEventNote>(61, 50, 60), 1, 1));
    run(std::make_unique<CCommandEventInsertSingle>(2500, Note(90), 2));
    run(std::make_unique<CCommandEventPropertySingle>(std::make_unique<CEventNote>(41, 50, 60), 0, 2));
    const SSongSnapshot after = TakeSnapshot(*m_host.m_song, true);
    ASSERT_EQ(Describe(2), "N41@0 N41@120 N45@600 N46@720 N47@840 N90@2500 E@2500");

    CCommandEventRecord record(std::move(commands));
    EXPECT_EQ(record.GetCount(), 13);
    EXPECT_EQ(record.GetRunCount(), 6);
    EXPECT_EQ(record.GetWholeCount(), 1);
    for (int round = 0; round < 2; ++round) {
        record.Undo();
        EXPECT_EQ(TakeSnapshot(*m_host.m_song, true), before) << round;
        EXPECT_EQ(Describe(2), "N40@0 N41@120 N42@240 N43@360 N44@480 N45@600 N46@720 N47@840 E@1920");
        record.Redo();
        EXPECT_EQ(TakeSnapshot(*m_host.m_song, true), after) << round;
    }
}

} // namespace
