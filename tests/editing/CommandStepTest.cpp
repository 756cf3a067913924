#include <gtest/gtest.h>

#include "editing/CommandStep.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandStepTest : public ViewCommandTest {
protected:
    // Track 1: notes at 0, 480 (two), 960 and 1440; End of Track at 1920; cursor on row row.
    void BuildSong(int row) {
        AddNote(Song(), 1, 0, 60);
        AddNote(Song(), 1, 480, 62);
        AddNote(Song(), 1, 480, 64);
        AddNote(Song(), 1, 960, 65);
        AddNote(Song(), 1, 1440, 67);
        SetEndOfTrack(Song(), 1, 1920);
        Song().SetCurrentTrackIndex(1);
        m_host.m_cursorRow = row;
    }
};

TEST_F(CommandStepTest, TheLastEventASameStepAndARowWithoutEventAreRefused) {
    BuildSong(5); // the End of Track
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStep>(240)));
    m_host.m_cursorRow = 0;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStep>(480)));
    m_host.m_cursorRow = 9;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStep>(240)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandStepTest, ALongerStepMovesEverythingAfterTheCursorAndTheEndOfTrack) {
    BuildSong(0);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStep>(600)));
    EXPECT_EQ(Describe(1), "N60@0 N62@600 N64@600 N65@1080 N67@1560 E@2040");
    EXPECT_EQ(UndoName().Left(8), CString("Step変更"));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@480 N65@960 N67@1440 E@1920");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@0 N62@600 N64@600 N65@1080 N67@1560 E@2040");
}

TEST_F(CommandStepTest, AStepThatWouldCarryTheEndOfTrackBeyondTheLargestTickIsRefused) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 480, 62);
    SetEndOfTrack(Song(), 1, 0x7FFFFFFF);
    Song().SetCurrentTrackIndex(1);
    m_host.m_cursorRow = 0;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStep>(481)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStep>(0x7FFFFFFF)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@2147483647");
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandStepTest, EventsAtTheCursorTickAfterTheCursorRowMoveAndThoseBeforeStay) {
    BuildSong(1); // the first of the two notes at 480: its step to the second is 0
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStep>(120)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@600 N65@1080 N67@1560 E@2040");
}

TEST_F(CommandStepTest, AStepLockAfterTheCursorKeepsTheEventsFromItAndTheEndOfTrack) {
    BuildSong(0);
    Song().SetStepLock(1440);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStep>(240)));
    EXPECT_EQ(Describe(1), "N60@0 N62@240 N64@240 N65@720 N67@1440 E@1920");
    ASSERT_TRUE(Undo());
    // A lock before the cursor plays no role.
    Song().SetStepLock(100);
    m_host.m_cursorRow = 3;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStep>(240)));
    EXPECT_EQ(Describe(1), "N60@0 N62@480 N64@480 N65@960 N67@1200 E@1680");
}

TEST_F(CommandStepTest, StepRecordingKeepsItsNotesAndUndoMovesThePlayPositionBackWhileTheDialogIsOpen) {
    Song().SetCurrentTrackIndex(1);
    m_host.m_recordingDialog = IEditingHost::kRecordingDialogStep;
    const std::vector<BYTE> before = SerializeSong(Song());
    auto record = std::make_unique<CCommandEventStepRecord>();
    ASSERT_TRUE(record->AddNote(480, 60, 100, 240));
    ASSERT_TRUE(record->AddNote(480, 64, 90, 240));
    EXPECT_FALSE(record->AddNote(480, 64, 90, 240)); // the same key again
    record->SetGate(0);                              // ignored
    record->SetGate(400);
    CByteArray keys;
    record->GetChordKeys(&keys);
    ASSERT_EQ(keys.GetSize(), 2);
    EXPECT_EQ(keys[1], 64);
    record->SetPositionBefore(480);
    record->SetPositionAfter(960);
    ASSERT_TRUE(Execute(std::move(record)));
    EXPECT_EQ(UndoName(), CString("ステップ録音"));
    const std::vector<BYTE> after = SerializeSong(Song());
    EXPECT_EQ(static_cast<const CEventNote*>(Track(1).GetEvent(0))->GetGate(), 400);

    m_host.m_playPosition = 960;
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SerializeSong(Song()), before);
    EXPECT_EQ(m_host.m_playPosition, 480);
    EXPECT_EQ(m_host.m_stopCount, 1);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SerializeSong(Song()), after);
    EXPECT_EQ(m_host.m_playPosition, 960);

    // Without the dialog the play position stays.
    m_host.m_recordingDialog = IEditingHost::kRecordingDialogNone;
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_host.m_playPosition, 960);
}

TEST_F(CommandStepTest, TheTieChangesOnlyTheStepsNotesWhoseGateIsStillTheOldOne) {
    Song().SetCurrentTrackIndex(1);
    AddNote(Song(), 1, 480, 60, 100, 240);
    AddNote(Song(), 1, 480, 64, 100, 120); // gate changed since
    AddNote(Song(), 1, 480, 67, 100, 240); // not a key of the step
    AddNote(Song(), 1, 720, 60, 100, 240); // another tick
    CByteArray keys;
    keys.Add(60);
    keys.Add(64);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventStepRecordAfterTie>(480, &keys, 240, 720, 480, 960)));
    EXPECT_EQ(UndoName(), CString("ステップ録音 タイ"));
    const int gates[] = {720, 120, 240, 240};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<const CEventNote*>(Track(1).GetEvent(i))->GetGate(), gates[i]) << i;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventStepRecordAfterTie>(480, &keys, 999, 720, 480, 960)));
}

} // namespace
