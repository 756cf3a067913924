// The track edit sheet's menu commands that work on the event list, as the user chooses them.

#include <gtest/gtest.h>

#include "editing/CommandManager.h"
#include "editing/Selection.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/EventNote.h"
#include "tests/panes/eventlist/EventListTestSupport.h"

namespace {

class EventListCommandsTest : public CEventListViewTest {
protected:
    const CEventNote* NoteAt(int row) { return static_cast<const CEventNote*>(Track()->GetEvent(row)); }
};

TEST_F(EventListCommandsTest, ValueStepsChangeTheCursorCellOneUndoStepEach) {
    OpenTestSong();
    const int row = FirstNoteRow();
    List().MoveCursorTo(row, kColumnValue, TRUE, TRUE, FALSE, FALSE, FALSE);
    const int before = View().GetCommandManager()->GetUndoCount();
    Run(ID_EVENT_LIST_ADD_SMALL);
    EXPECT_EQ(NoteAt(row)->GetVelocity(), 101);
    Run(ID_EVENT_LIST_SUBTRACT_SMALL);
    Run(ID_EVENT_LIST_SUBTRACT_SMALL);
    EXPECT_EQ(NoteAt(row)->GetVelocity(), 99);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), before + 3);
    // Without the focus on the list the steps do nothing.
    View().GetTrackSheet()->GetPianoRoll()->SetFocus();
    EXPECT_FALSE(CommandState(ID_EVENT_LIST_ADD_SMALL).enabled);
    Run(ID_EVENT_LIST_ADD_SMALL);
    EXPECT_EQ(NoteAt(row)->GetVelocity(), 99);
}

TEST_F(EventListCommandsTest, TheDigitCommandsStayWithinOneToFourDigits) {
    OpenTestSong();
    EXPECT_TRUE(CommandState(ID_EVENT_LIST_DIGIT_UP).enabled);
    EXPECT_FALSE(CommandState(ID_EVENT_LIST_DIGIT_DOWN).enabled);
    for (int i = 0; i < 3; ++i)
        Run(ID_EVENT_LIST_DIGIT_UP);
    EXPECT_EQ(List().m_inputKeta, 4);
    EXPECT_FALSE(CommandState(ID_EVENT_LIST_DIGIT_UP).enabled);
    EXPECT_EQ(m_frame->GetPaneText(0), "Tick,Gate,Stepの桁: 1000");
    Run(ID_EVENT_LIST_DIGIT_DOWN);
    EXPECT_EQ(List().m_inputKeta, 3);
}

TEST_F(EventListCommandsTest, TheFilterMenuFollowsTheFilterAndSwitchesItsParts) {
    OpenTestSong();
    // Off: only the switch and the dialog are enabled.
    EXPECT_TRUE(CommandState(ID_FILTER_ENABLE).enabled);
    EXPECT_FALSE(CommandState(ID_FILTER_ENABLE).checked);
    EXPECT_FALSE(CommandState(ID_FILTER_NOTE).enabled);
    EXPECT_FALSE(CommandState(ID_FILTER_VOLUME).enabled);
    Run(ID_FILTER_ENABLE);
    Run(ID_FILTER_NOTE);
    Run(ID_FILTER_MARK);
    const CEventListFilter* filter = List().GetFilter();
    EXPECT_EQ(filter->m_flags, CEventListFilter::kOn | 0x2 | 0x2000);
    EXPECT_TRUE(CommandState(ID_FILTER_NOTE).checked);
    EXPECT_FALSE(CommandState(ID_FILTER_TEMPO).checked);
    // One controller, then all of them: the single ones are disabled.
    Run(ID_FILTER_VOLUME);
    EXPECT_TRUE(filter->IsControlChangeShown(7));
    EXPECT_TRUE(CommandState(ID_FILTER_VOLUME).checked);
    Run(ID_FILTER_CONTROL_CHANGE);
    EXPECT_FALSE(CommandState(ID_FILTER_VOLUME).enabled);
    Run(ID_FILTER_RESET);
    EXPECT_EQ(filter->m_flags, 0);
    EXPECT_FALSE(filter->m_controlChanges);
}

TEST_F(EventListCommandsTest, DeletePreviousRemovesTheRowAboveTheCursor) {
    OpenTestSong();
    const int row = FirstNoteRow() + 1;
    List().MoveCursorTo(row, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    const int count = Track()->GetEventCount();
    Run(33128);
    EXPECT_EQ(Track()->GetEventCount(), count - 1);
    EXPECT_EQ(NoteAt(row - 1)->GetKey(), 64);
    List().MoveCursorTo(0, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    EXPECT_FALSE(CommandState(33128).enabled);
}

TEST_F(EventListCommandsTest, SelectUntilNextBarTakesTheRowsOfTheMeasure) {
    OpenTestSong();
    FillCurrentTrack(12, 480, 240);
    List().MoveCursorTo(0, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    Run(ID_EDIT_SELECT_TO_NEXT_BAR);
    // Measure 1 holds rows 0 to 3; the selection reaches the first row of measure 2.
    EXPECT_EQ(List().GetCursorRow(), 4);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(Track()->GetEvent(row)->IsSelected(), row <= 4) << row;
}

TEST_F(EventListCommandsTest, AltEnterInsertsTheLastNoteOneStepBeforeTheCursorEvent) {
    OpenTestSong();
    const int row = FirstNoteRow() + 1; // E at 480
    List().MoveCursorTo(row, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    const int count = Track()->GetEventCount();
    SimulateKey(&List(), VK_RETURN, true, false, false, true);
    SimulateKey(&List(), VK_RETURN, false, false, false, true);
    ProcessEvents(5);
    ASSERT_EQ(Track()->GetEventCount(), count + 1);
    // The new note repeats the note before it (C, gate 480) and pushes the rest on by its step.
    EXPECT_EQ(NoteAt(row)->GetKey(), 60);
    EXPECT_EQ(NoteAt(row)->GetTick(), 480);
    EXPECT_EQ(NoteAt(row + 1)->GetKey(), 64);
    EXPECT_EQ(NoteAt(row + 1)->GetTick(), 960);
    EXPECT_EQ(List().GetCursorRow(), row + 1);
}

TEST_F(EventListCommandsTest, ReEditOpensTheEditorWithTheCellsText) {
    OpenTestSong();
    List().MoveCursorTo(FirstNoteRow() + 1, kColumnTick, TRUE, TRUE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(CommandState(ID_EVENT_LIST_REEDIT).enabled);
    Run(ID_EVENT_LIST_REEDIT);
    ASSERT_TRUE(List().IsEditorOpen());
    CString text;
    List().GetEditor()->GetWindowText(text);
    // UseBeat: the tick inside the beat of the note at 480 (beat 2).
    EXPECT_EQ(text, "0");
    List().MoveCursorTo(FirstNoteRow() + 1, kColumnBeat, TRUE, TRUE, FALSE, FALSE, FALSE);
    EXPECT_FALSE(List().IsEditorOpen());
    Run(ID_EVENT_LIST_REEDIT);
    List().GetEditor()->GetWindowText(text);
    EXPECT_EQ(text, "2");
}

} // namespace

namespace {

TEST_F(EventListCommandsTest, TheWheelOverTheListScrollsItsRows) {
    OpenTestSong();
    FillCurrentTrack(200, 240, 120);
    CRect rect;
    List().GetWindowRect(&rect);
    EXPECT_TRUE(
        View().GetTrackSheet()->OnSheetMouseWheel(0, -120, rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_EQ(List().GetTopRow(), 4);
    EXPECT_TRUE(
        View().GetTrackSheet()->OnSheetMouseWheel(0, 240, rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_EQ(List().GetTopRow(), 0);
}

} // namespace

namespace {

TEST_F(EventListCommandsTest, SelectAllTakesTheListsRowsWhileItHasTheFocus) {
    OpenTestSong();
    Run(ID_EDIT_SELECT_ALL);
    ASSERT_NE(View().GetSelection(), nullptr);
    EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionEventList);
    // Every event but End of Track, which a selection never marks.
    for (int row = 0; row + 1 < Track()->GetEventCount(); ++row)
        EXPECT_TRUE(Track()->GetEvent(row)->IsSelected()) << row;
    View().GetTrackSheet()->GetPianoRoll()->SetFocus();
    Run(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
}

} // namespace
