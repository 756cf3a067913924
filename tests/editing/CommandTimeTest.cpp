#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "editing/CommandTime.h"
#include "editing/SelectionEventList.h"
#include "editing/SelectionTrack.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandTimeTest : public ViewCommandTest {
protected:
    // Track 1: notes at 0, 960 and 1440, End of Track at 1920.
    void BuildSong() {
        AddNote(Song(), 1, 0, 60);
        AddNote(Song(), 1, 960, 62);
        AddNote(Song(), 1, 1440, 64);
        SetEndOfTrack(Song(), 1, 1920);
    }
};

TEST_F(CommandTimeTest, DeletingASelectionThatHoldsNothingIsRefusedAndLeavesTheSelection) {
    BuildSong();
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteSelection>())); // no selection
    m_host.Select(std::make_unique<CSelectionTrack>(1, 100, 900));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteSelection>()));
    EXPECT_EQ(m_host.m_selection->GetKind(), kSelectionTrack);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 900, 1000));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteSelection>()));
    EXPECT_EQ(UndoName().Left(10), CString("範囲の削除"));
    EXPECT_EQ(Describe(1), "N60@0 N64@1440 E@1920");
    EXPECT_FALSE(m_host.m_selection->HasSelection());
}

TEST_F(CommandTimeTest, DeletingAnEventListSelectionPutsTheCursorOnTheEventAfterIt) {
    BuildSong();
    Song().SetCurrentTrackIndex(1);
    m_host.m_cursorRow = 1;
    m_host.m_cursorColumn = 6;
    m_host.Select(std::make_unique<CSelectionEventList>(1, 1, 2));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteSelection>()));
    EXPECT_EQ(Describe(1), "N60@0 N64@1440 E@1920");
    EXPECT_EQ(m_host.m_cursorRow, 1);
    EXPECT_EQ(m_host.m_cursorColumn, 6);
}

TEST_F(CommandTimeTest, InsertingTimeMovesTheLaterEventsExceptThoseAtOrAfterAStepLock) {
    BuildSong();
    m_host.Select(std::make_unique<CSelectionTrack>(1, 960, 1440));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertTime>()));
    EXPECT_EQ(UndoName(), CString("時間挿入"));
    EXPECT_EQ(Describe(1), "N60@0 N62@1440 N64@1920 E@1920");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@960 N64@1440 E@1920");
    Song().SetStepLock(1200);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 960, 1440));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertTime>()));
    EXPECT_EQ(Describe(1), "N60@0 N64@1440 N62@1440 E@1920");
}

TEST_F(CommandTimeTest, DeletingTimeRemovesTheSpanAndPullsTheRestAndTheEndOfTrackBack) {
    BuildSong();
    AddNote(Song(), 1, 1000, 63);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 960, 1440));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteTime>()));
    EXPECT_EQ(UndoName(), CString("時間削除"));
    EXPECT_EQ(Describe(1), "N60@0 N64@960 E@1440");
    EXPECT_FALSE(m_host.m_selection->HasSelection());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@960 N63@1000 N64@1440 E@1920");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@0 N64@960 E@1440");
}

TEST_F(CommandTimeTest, DeletingTimeNeverPullsTheEndOfTrackBeforeTheLastEvent) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 1500, 62);
    SetEndOfTrack(Song(), 1, 1500);
    AddNote(Song(), 2, 100, 60);
    SetEndOfTrack(Song(), 2, 1000); // shorter than the span's end
    m_host.Select(std::make_unique<CSelectionTrack>(1000, 1, 1400, 3));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteTime>()));
    EXPECT_EQ(Describe(1), "N60@0 N62@1100 E@1100");
    EXPECT_EQ(Describe(2), "N60@100 E@600");
}

TEST_F(CommandTimeTest, DeletingAndClosingUpPullsLaterEventsBackByTheDeletedSteps) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 120, 62);
    AddNote(Song(), 1, 360, 64);
    AddNote(Song(), 1, 480, 65);
    SetEndOfTrack(Song(), 1, 960);
    Song().SetCurrentTrackIndex(1);
    m_host.Select(std::make_unique<CSelectionEventList>(1, 0, 2)); // steps 120 and 240
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteStep0>()));
    EXPECT_EQ(UndoName(), CString("イベントの削除(詰める)"));
    EXPECT_EQ(Describe(1), "N64@0 N65@120 E@600");
    EXPECT_EQ(m_host.m_cursorRow, 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@120 N64@360 N65@480 E@960");
}

TEST_F(CommandTimeTest, AStepLockStopsTheCloseUpAtTheFirstEventAtOrAfterIt) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 120, 62);
    AddNote(Song(), 1, 360, 64);
    AddNote(Song(), 1, 480, 65);
    SetEndOfTrack(Song(), 1, 960);
    Song().SetStepLock(400);
    m_host.Select(std::make_unique<CSelectionEventList>(1, 0, 2));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteStep0>()));
    EXPECT_EQ(Describe(1), "N64@0 N65@480 E@960");
}

TEST_F(CommandTimeTest, ClosingUpWithoutSelectionTakesTheCursorEventOnlyWithTheFocusOnTheEventList) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 240, 62);
    SetEndOfTrack(Song(), 1, 480);
    Song().SetCurrentTrackIndex(1);
    m_host.m_cursorRow = 0;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteStep0>()));
    m_host.m_eventListFocused = true;
    m_host.m_cursorRow = 2; // the End of Track
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteStep0>()));
    m_host.m_cursorRow = 0;
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 100)); // another kind of selection
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeleteStep0>()));
    m_host.ClearSelection();
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeleteStep0>()));
    EXPECT_EQ(Describe(1), "N62@0 E@240");
}

TEST_F(CommandTimeTest, TheEventListTimeInsertMovesTheRowAndEverythingAfterIt) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 480, 62);
    AddNote(Song(), 1, 480, 64);
    SetEndOfTrack(Song(), 1, 960);
    Song().SetCurrentTrackIndex(1);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertTimeEL>(2, 240)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@720 E@1200");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@480 E@960");
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertTimeEL>(9, 240)));
}

TEST_F(CommandTimeTest, DeletingThePreviousRowRefusesAtTheTopAndCanCloseTheGap) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 240, 62);
    AddNote(Song(), 1, 480, 64);
    SetEndOfTrack(Song(), 1, 960);
    Song().SetCurrentTrackIndex(1);
    m_host.m_cursorRow = 0;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventDeletePrev>(false)));
    m_host.m_cursorRow = 2;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeletePrev>(false)));
    EXPECT_EQ(Describe(1), "N60@0 N64@480 E@960");
    EXPECT_EQ(m_host.m_cursorRow, 1);
    ASSERT_TRUE(Undo());
    m_host.m_cursorRow = 2;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventDeletePrev>(true)));
    EXPECT_EQ(UndoName(), CString("イベントの削除"));
    EXPECT_EQ(Describe(1), "N60@0 N64@240 E@720");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@240 N64@480 E@960");
}

} // namespace
