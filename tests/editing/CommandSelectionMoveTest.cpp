#include <gtest/gtest.h>

#include "editing/CommandSelectionMove.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/EventText.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandSelectionMoveTest : public ViewCommandTest {};

TEST_F(CommandSelectionMoveTest, MovedNotesStopAtKey127AndTheSelectionFollowsThem) {
    AddNote(Song(), 1, 0, 100);
    AddNote(Song(), 1, 480, 120);
    SetEndOfTrack(Song(), 1, 1920);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 90, 960, 128));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMoveNoteSelection>(240, 13, false)));
    EXPECT_EQ(UndoName(), CString("範囲ノートの移動"));
    EXPECT_EQ(Describe(1), "N113@240 N127@720 E@1920");
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    ASSERT_TRUE(m_host.m_selection->GetTracksAndRange(&tracks, &from, &to));
    EXPECT_EQ(from, 240);
    EXPECT_EQ(to, 1200);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N100@0 N120@480 E@1920");
}

TEST_F(CommandSelectionMoveTest, ACopyWithoutDistanceIsRefusedAndACopyToTheNextTrackLeavesTheSource) {
    AddNote(Song(), 1, 0, 60);
    AddEvent(Song(), 1, 240, std::make_unique<CEventText>("t"));
    SetEndOfTrack(Song(), 1, 960);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 480));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventMoveNoteSelection>(0, 0, true)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventMoveTickSelection>(0, 0, true, -1, 0)));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMoveTickSelection>(120, 1, true, -1, 0)));
    EXPECT_EQ(UndoName(), CString("イベントの複製を移動"));
    EXPECT_EQ(Describe(1), "N60@0 X@240 E@960");
    EXPECT_EQ(Describe(2), "N60@120 X@360 E@360");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(2), "E@0");
}

TEST_F(CommandSelectionMoveTest, AValueDistanceAddsToTheVelocityOfMovedNotes) {
    AddNote(Song(), 1, 0, 60, 100);
    SetEndOfTrack(Song(), 1, 960);
    m_host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 0, 480, 128, -1));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMoveTickSelection>(0, 0, false, -1, 20)));
    EXPECT_EQ(UndoName(), CString("イベントの移動"));
    EXPECT_EQ(static_cast<const CEventNote*>(Track(1).GetEvent(0))->GetVelocity(), 120);
}

TEST_F(CommandSelectionMoveTest, AMoveThatWouldLoseAnEventMovesNothingAndKeepsTheSelection) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 480, 62);
    SetEndOfTrack(Song(), 1, 960);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 960));
    const std::string marks = DescribeSelection(Track(1));
    // The first note would land before tick 0.
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventMoveTickSelection>(-240, 0, false, -1, 0)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@960");
    EXPECT_EQ(DescribeSelection(Track(1)), marks);
    CUIntArray tracks;
    int from = -1;
    int to = -1;
    ASSERT_TRUE(m_host.m_selection->GetTracksAndRange(&tracks, &from, &to));
    EXPECT_EQ(from, 0);
}

TEST_F(CommandSelectionMoveTest, TheOctaveCommandsMoveByTwelveKeys) {
    AddNote(Song(), 1, 0, 60);
    SetEndOfTrack(Song(), 1, 960);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 480));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventNoteOctave>(true)));
    EXPECT_EQ(UndoName(), CString("１オクターブ上げる"));
    EXPECT_EQ(Describe(1), "N72@0 E@960");
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventNoteOctave>(false)));
    EXPECT_EQ(UndoName(), CString("１オクターブ下げる"));
    EXPECT_EQ(Describe(1), "N60@0 E@960");
}

} // namespace
