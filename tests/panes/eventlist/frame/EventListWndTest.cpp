// The event list in the real main frame and view: a song imported from a MIDI file, the keys a
// user presses and the texts typed into cells, the display filter and following playback.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/CommandManager.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "midi/EventControlChange.h"
#include "midi/MidiEventKinds.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DC.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "preferences/ConfigDlg.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "ui/controls/WindowHelpers.h"

namespace {

class EventListWndTest : public CEventListViewTest {};

// --- A song from a MIDI file --------------------------------------------------------------------

TEST_F(EventListWndTest, AnImportedMidiFileShowsEveryEventWithTheColumnsAndColours) {
    OpenTestSong();
    CEventListWnd& list = List();
    CTrack* track = Track();
    ASSERT_NE(track, nullptr);
    // A program change, a control change, three notes, a control change and End of Track.
    ASSERT_EQ(track->GetEventCount(), 7);
    EXPECT_EQ(list.GetScrollBar().GetMax(), std::max(0, 7 - list.GetVisibleRowCount()));

    // The columns as the user sees them: Bt only with "UseBeat" (on here), one Step column.
    const char* titles[] = {"Mea", "Bt", "Tick", "Step", "Event", "Step", "Gate", "Vel/Value"};
    const int widths[] = {30, 20, 30, 30, 100, 30, 30, 60};
    for (int column = 0; column < CEventListWnd::kColumnCount; ++column) {
        const CHeaderWnd::CColumn* entry = list.GetHeader().GetColumn(column);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_title, titles[column]);
        EXPECT_EQ(entry->m_width, widths[column]);
        EXPECT_EQ(entry->m_visible != 0, column != kColumnStepRight) << column;
    }
    CRect header;
    list.GetHeader().GetWindowRect(&header);
    EXPECT_EQ(header.Height(), CEventListWnd::kHeaderHeight);

    // The left columns sit on the tinted background, the Event column on white.
    CDibSection_8* surface = list.GetListSurface();
    const RGBQUAD* palette = surface->GetColors();
    auto colorAt = [&](int x, int y) {
        const RGBQUAD q = palette[*surface->PixelAt(x, y)];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    const int eventLeft = list.GetColumnRect(kColumnEvent).left;
    const int bottom = list.GetRowHeight() * 7 + 2;
    EXPECT_EQ(colorAt(1, bottom), RGB(237, 243, 254));
    EXPECT_EQ(colorAt(eventLeft + 20, bottom), RGB(255, 255, 255));
    EXPECT_EQ(colorAt(eventLeft - 2, bottom), RGB(186, 210, 242));

    // Each row's Event text is drawn in its kind's colour, as near as the palette holds it.
    for (int row = 0; row < 7; ++row) {
        const CEventBase* event = track->GetEvent(row);
        const BYTE expected = list.GetColorIndex(event->GetColor());
        const CRect cell(eventLeft + 3, list.GetRowHeight() * row, list.GetColumnRect(kColumnEvent).right,
                         list.GetRowHeight() * (row + 1) - 1);
        if (row == list.GetCursorRow())
            continue; // the cursor frame covers this cell
        EXPECT_TRUE(HasPixelOf(surface, cell, expected)) << row << " " << event->GetNameText().GetString();
    }
    FlushWindow(m_frame.get());
    SaveWindowSnapshot(m_frame.get(), "event-list");
}

TEST_F(EventListWndTest, NumbersThatDoNotFitAndTheStepOfZeroFollowTheirRules) {
    OpenTestSong();
    CTrack* track = Track();
    // The program change and the control change share tick 0: a step of 0 shows "0", End of
    // Track (no next event) shows "----".
    EXPECT_EQ(track->GetStep(0), 0);
    EXPECT_EQ(track->GetStep(track->GetEventCount() - 1), -1);
    const CRect step = List().GetColumnRect(kColumnStep);
    const BYTE black = List().GetColorIndex(RGB(0, 0, 0));
    const int h = List().GetRowHeight();
    EXPECT_TRUE(HasPixelOf(List().GetListSurface(), CRect(step.left, 0, step.right, h - 1), black));
    List().m_visibleStep0 = false;
    List().RenderList(FALSE);
    EXPECT_FALSE(HasPixelOf(List().GetListSurface(), CRect(step.left + 1, 1, step.right - 2, h - 2), black));
}

// --- The cursor keys ----------------------------------------------------------------------------

TEST_F(EventListWndTest, TheCursorMovesWithTheKeysAndSkipsHiddenColumns) {
    OpenTestSong();
    CEventListWnd& list = List();
    list.MoveCursorTo(2, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    struct SCase {
        UINT key;
        int row;
        int column;
    } const cases[] = {
        {VK_DOWN, 3, kColumnEvent},
        {VK_UP, 2, kColumnEvent},
        {VK_RIGHT, 2, kColumnGate}, // the right Step column is hidden
        {VK_RIGHT, 2, kColumnValue},
        {VK_RIGHT, 3, kColumnMeasure}, // wraps to the first column of the next row
        {VK_LEFT, 2, kColumnValue},
        {VK_HOME, 0, kColumnValue},
        {VK_UP, 0, kColumnValue}, // nothing above the first row
        {VK_END, 6, kColumnValue},
        {VK_NEXT, 6, kColumnValue},
        {VK_PRIOR, 0, kColumnValue},
    };
    for (const SCase& c : cases) {
        Press(&list, c.key);
        EXPECT_EQ(list.GetCursorRow(), c.row) << c.key;
        EXPECT_EQ(list.GetCursorColumn(), c.column) << c.key;
    }
    // Down from the last event in the Gate column lands on End of Track's Event column; from the
    // Tick column it stays in the Tick column.
    list.MoveCursorTo(5, kColumnGate, TRUE, TRUE, FALSE, FALSE, FALSE);
    Press(&list, VK_DOWN);
    EXPECT_EQ(list.GetCursorRow(), 6);
    EXPECT_EQ(list.GetCursorColumn(), kColumnEvent);
    list.MoveCursorTo(5, kColumnTick, TRUE, TRUE, FALSE, FALSE, FALSE);
    Press(&list, VK_DOWN);
    EXPECT_EQ(list.GetCursorColumn(), kColumnTick);
}

TEST_F(EventListWndTest, ShiftWithDownSelectsRowsFromTheAnchor) {
    OpenTestSong();
    CEventListWnd& list = List();
    list.m_moveCurOnSFSel = false;
    list.MoveCursorTo(2, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    Press(&list, VK_DOWN, true);
    // The first Shift+Down only selects the cursor row.
    EXPECT_EQ(list.GetCursorRow(), 2);
    EXPECT_TRUE(Track()->GetEvent(2)->IsSelected());
    EXPECT_FALSE(Track()->GetEvent(3)->IsSelected());
    Press(&list, VK_DOWN, true);
    Press(&list, VK_DOWN, true);
    EXPECT_EQ(list.GetCursorRow(), 4);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(Track()->GetEvent(row)->IsSelected(), row >= 2 && row <= 4) << row;
    // A plain move ends the selection.
    Press(&list, VK_UP);
    EXPECT_FALSE(Track()->GetEvent(3)->IsSelected());
}

// --- Typing into cells --------------------------------------------------------------------------

TEST_F(EventListWndTest, ATypedValueAndEnterChangeTheEventAsOneUndoStep) {
    OpenTestSong();
    CEventListWnd& list = List();
    const int row = FirstNoteRow();
    list.MoveCursorTo(row, kColumnValue, TRUE, TRUE, FALSE, FALSE, FALSE);
    CCommandManager* undo = View().GetCommandManager();
    const int before = undo->GetUndoCount();
    Type("9");
    ASSERT_TRUE(list.IsEditorOpen());
    Type("0");
    CString typed;
    list.GetEditor()->GetWindowText(typed);
    EXPECT_EQ(typed, "90");
    Press(list.GetEditor(), VK_RETURN);
    EXPECT_FALSE(list.IsEditorOpen());
    const auto* note = static_cast<const CEventNote*>(Track()->GetEvent(row));
    EXPECT_EQ(note->GetVelocity(), 90);
    EXPECT_EQ(undo->GetUndoCount(), before + 1);
    // "EdEnterMode" moves the cursor on after the commit.
    EXPECT_EQ(list.GetCursorRow(), row + 1);
    View().SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    ProcessEvents(10);
    EXPECT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(row))->GetVelocity(), 100);
}

TEST_F(EventListWndTest, EscapeAndAClickElsewhereDiscardTheTypedText) {
    OpenTestSong();
    CEventListWnd& list = List();
    const int row = FirstNoteRow();
    list.MoveCursorTo(row, kColumnValue, TRUE, TRUE, FALSE, FALSE, FALSE);
    Type("5");
    ASSERT_TRUE(list.IsEditorOpen());
    Press(list.GetEditor(), VK_ESCAPE);
    EXPECT_FALSE(list.IsEditorOpen());
    Type("7");
    ASSERT_TRUE(list.IsEditorOpen());
    // The focus goes to the piano roll: the editor closes without committing.
    View().GetTrackSheet()->GetPianoRoll()->SetFocus();
    ProcessEvents(20);
    EXPECT_FALSE(list.IsEditorOpen());
    EXPECT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(row))->GetVelocity(), 100);
}

TEST_F(EventListWndTest, MeasureTextsWithAnySeparatorMoveTheEventToTheSameTick) {
    OpenTestSong();
    const int row = FirstNoteRow();
    const int expected = View().GetData()->MeasureToTick(4) + 480;
    for (const char* text : {"4.2.0", "4,2,0", "4:2:0"}) {
        // The note goes back to the start between the cases.
        List().MoveCursorTo(row, kColumnMeasure, TRUE, TRUE, FALSE, FALSE, FALSE);
        ASSERT_TRUE(List().OpenEditor(false));
        List().GetEditor()->SetWindowText(text);
        Press(List().GetEditor(), VK_RETURN);
        int found = -1;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == kEventTypeNote && static_cast<const CEventNote*>(event)->GetKey() == 60)
                found = event->GetTick();
        }
        EXPECT_EQ(found, expected) << text;
        View().SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        ProcessEvents(10);
    }
    // A negative position is ignored; a malformed measure shows the syntax message and changes
    // nothing.
    List().MoveCursorTo(row, kColumnTick, TRUE, TRUE, FALSE, FALSE, FALSE);
    const int count = View().GetCommandManager()->GetUndoCount();
    ASSERT_TRUE(List().OpenEditor(false));
    List().GetEditor()->SetWindowText("-5000");
    Press(List().GetEditor(), VK_RETURN);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), count);
}

TEST_F(EventListWndTest, TypedFormulasThatFailShowTheEnginesMessageAndNamesAreSongVariables) {
    OpenTestSong();
    const int row = FirstNoteRow() + 1; // the note of key 64 at 480, the second beat
    View().GetData()->GetVariables()->SetValue("abc", 120.0f);
    // A name is a variable of the song (0 when it has none): "abc" moves the note 120 ticks into
    // its beat, without a message.
    List().MoveCursorTo(row, kColumnTick, TRUE, TRUE, FALSE, FALSE, FALSE);
    m_messages->Clear();
    Type("abc");
    ASSERT_TRUE(List().IsEditorOpen());
    Press(List().GetEditor(), VK_RETURN);
    EXPECT_TRUE(m_messages->m_boxes.empty());
    int moved = -1;
    for (int i = 0; i < Track()->GetEventCount(); ++i) {
        const auto* note = dynamic_cast<const CEventNote*>(Track()->GetEvent(i));
        if (note && note->GetKey() == 64)
            moved = note->GetTick();
    }
    EXPECT_EQ(moved, 600);
    View().SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    ProcessEvents(10);

    // Texts that do not evaluate show the engine's reason and change nothing; a negative result
    // counts as 0.
    struct SCase {
        int column;
        const char* text;
        const char* message; // null: no message
        int step;            // the row's step afterwards; -1 unchanged
    };
    const SCase cases[] = {
        {kColumnTick, "1+", "構文が間違っています。", -1}, {kColumnTick, "", "構文が間違っています。", -1},
        {kColumnBeat, "3/(2-2)", "0除算しました。", -1},   {kColumnStep, "5/0", "0除算しました。", -1},
        {kColumnStep, "2)", "'('が足りません。", -1},      {kColumnStep, "-500", nullptr, 0},
    };
    for (const SCase& c : cases) {
        List().MoveCursorTo(row, c.column, TRUE, TRUE, FALSE, FALSE, FALSE);
        const int step = Track()->GetStep(row);
        const int tick = Track()->GetEvent(row)->GetTick();
        const int undo = View().GetCommandManager()->GetUndoCount();
        m_messages->Clear();
        ASSERT_TRUE(List().OpenEditor(false)) << c.text;
        List().GetEditor()->SetWindowText(c.text);
        Press(List().GetEditor(), VK_RETURN);
        if (c.message) {
            ASSERT_EQ(m_messages->m_boxes.size(), 1u) << c.text;
            EXPECT_EQ(m_messages->m_boxes[0].text, c.message) << c.text;
            EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undo) << c.text;
        } else {
            EXPECT_TRUE(m_messages->m_boxes.empty()) << c.text;
        }
        EXPECT_EQ(Track()->GetEvent(row)->GetTick(), tick) << c.text;
        EXPECT_EQ(Track()->GetStep(row), c.step < 0 ? step : c.step) << c.text;
    }
}

TEST_F(EventListWndTest, InputDigitsPadWhatIsTyped) {
    OpenTestSong();
    CEventListWnd& list = List();
    const int row = FirstNoteRow();
    list.m_edEnterMode = 0;
    list.MoveCursorTo(row, kColumnGate, TRUE, TRUE, FALSE, FALSE, FALSE);
    list.ChangeInputDigit(+2);
    EXPECT_EQ(list.m_inputKeta, 3);
    EXPECT_EQ(m_frame->GetPaneText(0), "Tick,Gate,Stepの桁: 100");
    Type("5");
    Press(list.GetEditor(), VK_RETURN);
    EXPECT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(row))->GetGate(), 500);
    list.ChangeInputDigit(+5);
    EXPECT_EQ(list.m_inputKeta, 4);
    Type("1");
    Press(list.GetEditor(), VK_RETURN);
    EXPECT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(row))->GetGate(), 1000);
}

TEST_F(EventListWndTest, AStepTextWithTheOldValueLengthensTheStep) {
    OpenTestSong();
    const int row = FirstNoteRow();
    const int step = Track()->GetStep(row);
    const int nextTick = Track()->GetEvent(row + 1)->GetTick();
    List().MoveCursorTo(row, kColumnStep, TRUE, TRUE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(List().OpenEditor(false));
    List().GetEditor()->SetWindowText("@+120");
    Press(List().GetEditor(), VK_RETURN);
    EXPECT_EQ(Track()->GetStep(row), step + 120);
    EXPECT_EQ(Track()->GetEvent(row + 1)->GetTick(), nextTick + 120);
}

TEST_F(EventListWndTest, EnterOnTheEndOfAnEmptyTrackAppendsNotesOneGateApart) {
    OpenTestSong();
    View().SetCurrentTrack(AddEmptyTrack(), FALSE);
    CTrack* track = Track();
    ASSERT_EQ(track->GetEventCount(), 1);
    const int gate = track->GetDefaultGate();
    const int velocity = track->GetDefaultVelocity();
    const int end = track->GetEvent(0)->GetTick();
    List().MoveCursorTo(0, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    Press(&List(), VK_RETURN);
    ASSERT_EQ(track->GetEventCount(), 2);
    const auto* note = static_cast<const CEventNote*>(track->GetEvent(0));
    ASSERT_EQ(note->GetType(), kEventTypeNote);
    EXPECT_EQ(note->GetKey(), 60);
    EXPECT_EQ(note->GetGate(), gate);
    EXPECT_EQ(note->GetVelocity(), velocity);
    EXPECT_EQ(track->GetEvent(1)->GetTick(), end + gate);
    // The cursor stays on End of Track, so Enter again writes the next note.
    EXPECT_EQ(List().GetCursorRow(), 1);
    Press(&List(), VK_RETURN);
    EXPECT_EQ(track->GetEventCount(), 3);
    EXPECT_EQ(track->GetEvent(1)->GetTick(), end + gate);
}

// --- Filter, playback, commands -----------------------------------------------------------------

TEST_F(EventListWndTest, TheFilterGreysTheKindsItDoesNotNameAndTheCursorSkipsThem) {
    OpenTestSong();
    CEventListWnd& list = List();
    // Notes only.
    list.GetFilter()->m_flags = CEventListFilter::kOn | 0x2;
    list.Refresh(FALSE);
    CTrack* track = Track();
    const BYTE grey = list.GetColorIndex(RGB(180, 180, 180));
    const CRect event = list.GetColumnRect(kColumnEvent);
    const int h = list.GetRowHeight();
    list.MoveCursorTo(6, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    for (int row = 0; row < 6; ++row) {
        const bool note = track->GetEvent(row)->GetType() == kEventTypeNote;
        const CRect cell(event.left + 3, h * row + 1, event.right - 2, h * (row + 1) - 2);
        EXPECT_EQ(HasPixelOf(list.GetListSurface(), cell, grey), !note) << row;
    }
    // Up from End of Track passes the control change and stops on the last note.
    Press(&list, VK_UP);
    EXPECT_EQ(track->GetEvent(list.GetCursorRow())->GetType(), kEventTypeNote);
    EXPECT_EQ(list.GetCursorRow(), 4);
    // The menu switches the filter off again; every row is visited.
    View().SendMessage(WM_COMMAND, ID_FILTER_ENABLE);
    EXPECT_FALSE(list.GetFilter()->IsOn());
    list.MoveCursorTo(6, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    Press(&list, VK_UP);
    EXPECT_EQ(list.GetCursorRow(), 5);
}

TEST_F(EventListWndTest,
       FollowingThePlayPositionOrAChangeOfTrackPutsTheCursorOnTheLastEventAtOrBeforeTheTick) {
    CEventListWnd& list = List();
    // Track 1: a chord of three notes at 960 and a note at 1440; track 2: two notes at 480.
    const int other = AddEmptyTrack();
    const int first = View().GetData()->GetCurrentTrackIndex();
    CTrack* chordTrack = Track();
    chordTrack->DeleteAllEvents();
    for (int key : {60, 64, 67})
        chordTrack->InsertEvent(960, std::make_unique<CEventNote>(key, 100, 120));
    chordTrack->InsertEvent(1440, std::make_unique<CEventNote>(72, 100, 120));
    chordTrack->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    CTrack* pairTrack = View().GetData()->GetTrack(other);
    pairTrack->DeleteAllEvents();
    pairTrack->InsertEvent(480, std::make_unique<CEventNote>(48, 100, 120));
    pairTrack->InsertEvent(480, std::make_unique<CEventNote>(52, 100, 120));
    pairTrack->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    View().OnTracksChanged();
    list.Refresh(TRUE);
    ASSERT_TRUE(list.IsSyncWithPlayback());
    const struct {
        int tick;
        int row; // in track 1: 0..2 the chord, 3 the later note, 4 End of Track
    } cases[] = {{960, 2}, {1000, 2}, {959, 0}, {1440, 3}, {100000, 3}, {0, 0}};
    for (const auto& c : cases) {
        View().SetPlayPosition(c.tick, TRUE, nullptr, TRUE);
        EXPECT_EQ(list.GetCursorRow(), c.row) << c.tick;
    }
    // A change of the current track relocates the cursor at the play position.
    View().SetPlayPosition(480, TRUE, nullptr, TRUE);
    View().SetCurrentTrack(other, TRUE);
    EXPECT_EQ(list.GetCursorRow(), 1) << "the second note at 480";
    View().SetPlayPosition(960, TRUE, nullptr, TRUE);
    View().SetCurrentTrack(first, TRUE);
    EXPECT_EQ(list.GetCursorRow(), 2) << "the last note of the chord";
}

TEST_F(EventListWndTest, TheListFollowsPlaybackOnlyWhenSyncPerformIsOn) {
    OpenTestSong();
    CEventListWnd& list = List();
    list.MoveCursorTo(0, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    View().SetPlayPosition(700, TRUE, nullptr, TRUE);
    // The last event at or before tick 700: the note at 480.
    EXPECT_EQ(Track()->GetEvent(list.GetCursorRow())->GetTick(), 480);
    View().SetPlayPosition(100000, TRUE, nullptr, TRUE);
    // Past the end the cursor stops before End of Track.
    EXPECT_EQ(list.GetCursorRow(), Track()->GetEventCount() - 2);
    View().SendMessage(WM_COMMAND, ID_EVENT_LIST_SYNC_CURSOR);
    EXPECT_FALSE(list.m_syncPerform);
    View().SetPlayPosition(0, TRUE, nullptr, TRUE);
    EXPECT_EQ(list.GetCursorRow(), Track()->GetEventCount() - 2);
    // With it on, moving the cursor while stopped moves the play position.
    list.m_syncPerform = true;
    list.MoveCursorTo(FirstNoteRow() + 1, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(View().GetPlayPosition(), 480);
}

TEST_F(EventListWndTest, TheViewMenuShowsHidesAndFocusesTheList) {
    OpenTestSong();
    CEventListWnd& list = List();
    ASSERT_TRUE(list.IsWindowVisible());
    View().SendMessage(WM_COMMAND, ID_VIEW_EVENT_LIST_PANE);
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_TRUE(View().GetTrackSheet()->GetPlacement().eventList.IsRectEmpty());
    View().SendMessage(WM_COMMAND, ID_VIEW_EVENT_LIST_PANE);
    EXPECT_TRUE(list.IsWindowVisible());
    View().GetTrackSheet()->GetPianoRoll()->SetFocus();
    View().SendMessage(WM_COMMAND, ID_VIEW_FOCUS_EVENT_LIST);
    EXPECT_EQ(CWnd::GetFocus(), &list);
    // The cursor frame shows the focus: navy with it, light grey without.
    const CRect frame = list.GetColumnRect(list.GetCursorColumn());
    const int y = list.GetRowHeight() * (list.GetCursorRow() - list.GetTopRow());
    EXPECT_EQ(*list.GetListSurface()->PixelAt(frame.left, y), list.GetColorIndex(RGB(0, 0, 128)));
    View().GetTrackSheet()->GetPianoRoll()->SetFocus();
    EXPECT_EQ(*list.GetListSurface()->PixelAt(frame.left, y), list.GetColorIndex(RGB(200, 200, 200)));
}

} // namespace

namespace {

TEST_F(EventListWndTest, SettingsLayoutAndFilterAreKeptAcrossSessions) {
    OpenTestSong();
    CEventListWnd& list = List();
    list.m_inputKeta = 3;
    list.m_syncPerform = false;
    list.GetFilter()->m_flags = CEventListFilter::kOn | 0x2;
    list.GetFilter()->SetShown(11);
    list.GetHeader().SetColumnWidth(kColumnEvent, 140);
    CIniFile layout("Layout.ini", CIniFile::kUserFolder);
    View().GetTrackSheet()->ExchangeLayout(layout, TRUE);
    EXPECT_EQ(layout.GetInt("EventList", "Hdr_Event", 0), 140);
    EXPECT_EQ(layout.GetInt("EventList", "Width", 0), 300);
    // The frame goes: the list writes "EventList.ini" and "EventListFilter.dat".
    m_frame->DestroyWindow();
    ProcessEvents(10);
    m_frame.reset();
    ASSERT_EQ(g_pEventListWnd, nullptr);
    CIniFile settings("EventList.ini", CIniFile::kUserFolder);
    EXPECT_EQ(settings.GetInt("General", "InputKeta", 0), 3);
    EXPECT_FALSE(settings.GetBool("General", "SyncPerform", true));
    // A digit count out of range is held to 1..4 when it is read back.
    settings.WriteInt("General", "InputKeta", 9);

    m_frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    ProcessEvents(10);
    EXPECT_EQ(List().m_inputKeta, 4);
    EXPECT_FALSE(List().m_syncPerform);
    EXPECT_EQ(List().GetFilter()->m_flags, CEventListFilter::kOn | 0x2);
    EXPECT_TRUE(List().GetFilter()->IsControlChangeShown(11));
    View().GetTrackSheet()->ExchangeLayout(layout, FALSE);
    EXPECT_EQ(List().GetHeader().GetColumn(kColumnEvent)->m_width, 140);
}

TEST_F(EventListWndTest, ThePreferencesNameControllersByNumberKeyNamesAndDefinitionColours) {
    OpenTestSong();
    CEventListWnd& list = List();
    // Row 1 is the volume; a key pressure of key 60 goes at 960.
    Track()->InsertEventKeepEnd(960, std::make_unique<CEventControlChange>(1002, 60, 10));
    const COLORREF kindColour = EventListColorTable[kEventTypeControlChange];
    EventListColorTable[kEventTypeControlChange] = RGB(0, 153, 0);
    list.Refresh(TRUE);
    list.MoveCursorTo(0, kColumnMeasure, TRUE, TRUE, FALSE, FALSE, FALSE);
    const CEventBase* volume = Track()->GetEvent(1);
    ASSERT_EQ(volume->GetNameText(), "Volume");
    const CEventBase* pressure = nullptr;
    for (int i = 0; i < Track()->GetEventCount(); ++i) {
        const auto* control = dynamic_cast<const CEventControlChange*>(Track()->GetEvent(i));
        if (control && control->GetId() == 1002)
            pressure = control;
    }
    ASSERT_NE(pressure, nullptr);
    ASSERT_EQ(pressure->GetGateText(), "60");
    CDibSection_8* surface = list.GetListSurface();
    const BYTE black = list.GetColorIndex(RGB(0, 0, 0));
    const BYTE green = list.GetColorIndex(RGB(0, 153, 0));
    // The definition gives the volume no colour: black, not the kind's green.
    EXPECT_TRUE(HasPixelOf(surface, Cell(1, kColumnEvent), black));
    EXPECT_FALSE(HasPixelOf(surface, Cell(1, kColumnEvent), green));
    const int plainRight = RightmostPixel(surface, Cell(1, kColumnEvent), black);

    RunLater(30, [] {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(10);
        if (CWnd* page = dialog->GetPage(10))
            dynamic_cast<CComboBox*>(page->GetDlgItem(1297))->SetCurSel(4);
        dialog->SelectPage(13);
        if (CWnd* page = dialog->GetPage(13))
            dynamic_cast<CComboBox*>(page->GetDlgItem(1393))->SetCurSel(2);
        dialog->SelectPage(20);
        if (CWnd* page = dialog->GetPage(20)) {
            auto* box = dynamic_cast<CButton*>(page->GetDlgItem(1403));
            EXPECT_EQ(box->GetCheck(), BST_CHECKED) << "on by default";
            box->SetCheck(BST_UNCHECKED);
        }
        dialog->OnOK();
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    ProcessEvents(10);
    EXPECT_EQ(volume->GetNameText(), "[7] Volume");
    EXPECT_EQ(pressure->GetGateText(), " 60 C  4");
    // The list draws the longer name, in the kind's colour now.
    EXPECT_TRUE(HasPixelOf(surface, Cell(1, kColumnEvent), green));
    EXPECT_GT(RightmostPixel(surface, Cell(1, kColumnEvent), green), plainRight);

    // The settings are the list's: written with its file and read back in the next session.
    m_frame->DestroyWindow();
    ProcessEvents(10);
    m_frame.reset();
    CIniFile settings("EventList.ini", CIniFile::kUserFolder);
    EXPECT_EQ(settings.GetInt("General", "VisibleCCMID", -1), 4);
    EXPECT_EQ(settings.GetInt("General", "TypeKeyFmt", -1), 2);
    EXPECT_FALSE(settings.GetBool("General", "UseXMLColor", true));
    GetControlChangeSettings() = SControlChangeSettings();
    // Forms out of range are held to 0 where they are read.
    settings.WriteInt("General", "VisibleCCMID", 7);
    settings.WriteInt("General", "TypeKeyFmt", -3);
    m_frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    ProcessEvents(10);
    EXPECT_EQ(GetControlChangeSettings().m_visibleMacroId, 0);
    EXPECT_EQ(GetControlChangeSettings().m_keyNameFormat, 0);
    EXPECT_FALSE(GetControlChangeSettings().m_useMacroColor);
    GetControlChangeSettings() = SControlChangeSettings();
    EventListColorTable[kEventTypeControlChange] = kindColour;
}

TEST_F(EventListWndTest, TheRowHeightIsTheTextHeightPlusThree) {
    CEventListWnd& list = List();
    for (int size : {12, 20}) {
        list.SetListFont("ＭＳ ゴシック", size);
        CFont font;
        font.CreateFont(size, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        CClientDC dc(&list);
        CFont* old = dc.SelectObject(&font);
        const int height = dc.GetTextExtent(CEventListWnd::kRowHeightSample).cy;
        dc.SelectObject(old);
        EXPECT_EQ(list.GetRowHeight(), height + 3) << size;
    }
}

} // namespace

TEST_F(EventListWndTest, LayoutWidthsAndHeightsBeyondAnyScreenAreHeldWhenRead) {
    CIniFile ini("LayoutRange.ini", CIniFile::kUserFolder);
    for (const char* key : {"Width", "Height", "Hdr_Step", "Hdr_Event"})
        ini.WriteString("EventList", key, "2147483647");
    List().LoadSaveLayout(&ini, false);
    long long total = 0;
    for (int column = 0; column < List().GetHeader().GetColumnCount(); ++column) {
        EXPECT_LE(List().GetHeader().GetColumn(column)->m_width, kMaxStoredExtent) << column;
        total += List().GetHeader().GetColumn(column)->m_width;
    }
    EXPECT_LT(total, 0x7FFFFFFFLL);
    List().LoadSaveLayout(&ini, true);
    EXPECT_EQ(ini.GetInt("EventList", "Width", 0), kMaxStoredExtent);
    EXPECT_EQ(ini.GetInt("EventList", "Hdr_Step", 0), kMaxStoredExtent);
}
