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
#include "midi/MidiEventKinds.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/DC.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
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
