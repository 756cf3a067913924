#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "AppTestSupport.h"
#include "app/BackupManager.h"
#include "app/CindelView.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandManager.h"
#include "editing/EditingServices.h"
#include "editing/SelectionTrack.h"
#include "foundation/ClipboardBlock.h"
#include "midi/EventProgramChange.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/SelectionFilter.h"
#include "song/Track.h"
#include "tests/foundation/TestClipboard.h"

namespace {

// The shared memory clipboard, reading back the song a copy placed.
class CMemoryClipboard : public CTestClipboard {
public:
    std::unique_ptr<CCindelData> LoadSong(UINT format) {
        auto song = std::make_unique<CCindelData>();
        return LoadContainer(format, song.get()) ? std::move(song) : nullptr;
    }
};

class CindelViewEditTest : public CAppTest {
protected:
    static constexpr int kTrack = 2; // a normal track of the first song

    void SetUp() override {
        CAppTest::SetUp();
        Song()->SetCurrentTrackIndex(kTrack);
    }

    CCindelData* Song() { return View().GetData(); }
    CTrack* Track() { return Song()->GetTrack(kTrack); }
    CString Status() { return m_frame->GetPaneText(CMainFrame::kPaneMessage); }
    CString Title() {
        CString title;
        m_frame->GetWindowText(title);
        return title;
    }
    BOOL Enabled(UINT id) { return IsCommandEnabled(&View(), id, TRUE); }
    void Run(UINT id) { View().OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    void AddNote(int tick, int key) {
        auto note = std::make_unique<CEventNote>(key, 100, 120);
        note->SetTick(tick);
        Track()->InsertEvent(tick, std::move(note));
    }
    int FindEvent(int type, int tick) {
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == type && event->GetTick() == tick)
                return i;
        }
        return -1;
    }
    int CountEvents(int type) {
        int count = 0;
        for (int i = 0; i < Track()->GetEventCount(); ++i)
            count += Track()->GetEvent(i)->GetType() == type ? 1 : 0;
        return count;
    }
    void SetPosition(int tick) { View().SetPlayPosition(tick, FALSE, nullptr, TRUE); }

    CMemoryClipboard m_clipboard;
};

} // namespace

TEST_F(CindelViewEditTest, UndoAndRedoAnnounceTheCommandAndFollowTheModifiedMark) {
    SetPosition(480);
    Run(ID_INSERT_NOTE);
    ASSERT_GE(FindEvent(kEventTypeNote, 480), 0);
    const CString name = View().GetCommandManager()->GetUndoCommand()->GetName();
    EXPECT_NE(Title().Find(" *]"), -1);

    Run(ID_EDIT_UNDO);
    EXPECT_EQ(FindEvent(kEventTypeNote, 480), -1);
    EXPECT_EQ(Status(), CString("元に戻しました : ") + name);
    EXPECT_EQ(Title().Find(" *]"), -1);

    Run(ID_EDIT_REDO);
    EXPECT_GE(FindEvent(kEventTypeNote, 480), 0);
    EXPECT_EQ(Status(), CString("やり直しました : ") + name);
    EXPECT_NE(Title().Find(" *]"), -1);
}

TEST_F(CindelViewEditTest, UndoWithAnEmptyListLeavesTheStatusAndTheTitleAlone) {
    m_frame->SetMessageText("before");
    const CString title = Title();
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    Run(ID_EDIT_UNDO);
    Run(ID_EDIT_REDO);
    EXPECT_EQ(Status(), "before");
    EXPECT_EQ(Title(), title);
}

TEST_F(CindelViewEditTest, TheUndoAndRedoItemsNameTheirCommands) {
    struct CRecordingCmdUI : CCmdUI {
        void Enable(BOOL on) override { enabled = on; }
        void SetText(LPCTSTR text) override { shown = text; }
        BOOL enabled = -1;
        CString shown;
    };
    SetPosition(0);
    Run(ID_INSERT_COMMENT);
    const CString name = View().GetCommandManager()->GetUndoCommand()->GetName();
    CRecordingCmdUI undo;
    undo.m_nID = ID_EDIT_UNDO;
    ASSERT_TRUE(View().OnCmdMsg(ID_EDIT_UNDO, CN_UPDATE_COMMAND_UI, &undo, nullptr));
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.shown, CString("元に戻す(&U) - ") + name);
    CRecordingCmdUI redo;
    redo.m_nID = ID_EDIT_REDO;
    ASSERT_TRUE(View().OnCmdMsg(ID_EDIT_REDO, CN_UPDATE_COMMAND_UI, &redo, nullptr));
    EXPECT_FALSE(redo.enabled);
    EXPECT_EQ(redo.shown, "やり直す(&R)");
}

TEST_F(CindelViewEditTest, ACopiedEventEndsItsTrackAtItsStep) {
    struct Case {
        int nextTick;
        int endTick;
    };
    for (const Case& c : {Case{0, 0}, Case{120, 120}}) {
        Track()->DeleteAllEvents();
        auto end = std::make_unique<CEventEndOfTrack>();
        end->SetTick(1920);
        Track()->AppendEvent(std::move(end));
        AddNote(0, 60);
        AddNote(c.nextTick, 64);
        const int row = FindEvent(kEventTypeNote, 0);
        ASSERT_GE(row, 0);
        ASSERT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(row))->GetKey(), 60);
        ASSERT_TRUE(View().CopyEvent(row));
        EXPECT_EQ(Status(), "イベントをクリップボードへ保存しました。");
        std::unique_ptr<CCindelData> copy = m_clipboard.LoadSong(View().GetClipboardFormat());
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->GetTrackCount(), 1);
        const CTrack* track = copy->GetTrack(0);
        EXPECT_FALSE(track->IsConductor());
        ASSERT_EQ(track->GetEventCount(), 2);
        EXPECT_EQ(track->GetEvent(0)->GetType(), kEventTypeNote);
        EXPECT_EQ(track->GetEvent(0)->GetTick(), 0);
        EXPECT_EQ(track->GetEvent(1)->GetType(), kEventTypeEndOfTrack);
        EXPECT_EQ(track->GetEvent(1)->GetTick(), c.endTick) << "next event at " << c.nextTick;
    }
}

TEST_F(CindelViewEditTest, WithoutSelectionOrEventListCursorCopyAndDeleteDoNothing) {
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE));
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_BATCH_DELETE));
    EXPECT_FALSE(Enabled(ID_EDIT_INSERT_TIME));
    EXPECT_FALSE(Enabled(ID_EDIT_CANCEL_SELECTION));
    EXPECT_FALSE(Enabled(ID_PLAY_LOOP_MARKER_FROM_SELECTION));
    Run(ID_EDIT_COPY);
    Run(ID_EDIT_DELETE);
    EXPECT_FALSE(m_clipboard.IsFormatAvailable(View().GetClipboardFormat()));
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), 0);
}

TEST_F(CindelViewEditTest, ACopiedEventPastesAtThePlayPositionAndPasteFollowsTheClipboard) {
    AddNote(0, 67);
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    EXPECT_FALSE(Enabled(ID_EDIT_INSERT_PASTE));
    ASSERT_TRUE(View().CopyEvent(FindEvent(kEventTypeNote, 0)));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    EXPECT_TRUE(Enabled(ID_EDIT_INSERT_PASTE));
    SetPosition(960);
    Run(ID_EDIT_PASTE);
    const int pasted = FindEvent(kEventTypeNote, 960);
    ASSERT_GE(pasted, 0);
    EXPECT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(pasted))->GetKey(), 67);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(FindEvent(kEventTypeNote, 960), -1);
}

TEST_F(CindelViewEditTest, CutCopiesTheSelectionAndDeletesIt) {
    AddNote(0, 60);
    AddNote(480, 62);
    for (int i = 0; i < Track()->GetEventCount(); ++i) {
        if (Track()->GetEvent(i)->GetType() == kEventTypeNote)
            Track()->GetEvent(i)->SetSelectionState(1);
    }
    View().SetSelection(new CSelectionAllTrack(0, 960));
    EXPECT_TRUE(Enabled(ID_EDIT_CUT));
    EXPECT_TRUE(Enabled(ID_EDIT_DELETE));
    // An all-track selection is no event-list selection.
    EXPECT_FALSE(Enabled(ID_EDIT_BATCH_DELETE));
    EXPECT_TRUE(Enabled(ID_EDIT_CANCEL_SELECTION));
    EXPECT_TRUE(Enabled(ID_PLAY_LOOP_MARKER_FROM_SELECTION));
    Run(ID_EDIT_CUT);
    EXPECT_EQ(Status(), "選択範囲をクリップボードへ保存しました。");
    EXPECT_EQ(CountEvents(kEventTypeNote), 0);
    EXPECT_TRUE(m_clipboard.IsFormatAvailable(View().GetClipboardFormat()));
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(CountEvents(kEventTypeNote), 2);
}

TEST_F(CindelViewEditTest, ACutWhoseCopyFailsKeepsTheEvents) {
    AddNote(0, 60);
    for (int i = 0; i < Track()->GetEventCount(); ++i) {
        if (Track()->GetEvent(i)->GetType() == kEventTypeNote)
            Track()->GetEvent(i)->SetSelectionState(1);
    }
    View().SetSelection(new CSelectionAllTrack(0, 960));
    m_clipboard.m_openable = false;
    Run(ID_EDIT_CUT);
    EXPECT_EQ(Status(), "コピーに失敗しました。");
    EXPECT_EQ(CountEvents(kEventTypeNote), 1);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), 0);
}

TEST_F(CindelViewEditTest, CancelSelectionEmptiesTheSelection) {
    AddNote(0, 60);
    View().SetSelection(new CSelectionAllTrack(0, 960));
    Run(ID_EDIT_CANCEL_SELECTION);
    EXPECT_FALSE(View().GetSelection()->HasSelection());
    EXPECT_EQ(m_frame->GetPaneText(CMainFrame::kPaneSelection), "");
}

TEST_F(CindelViewEditTest, InsertsGoToThePlayPositionWithoutAnEventListCursor) {
    struct Case {
        UINT id;
        int type;
    };
    const Case cases[] = {
        {ID_INSERT_NOTE, kEventTypeNote},
        {ID_INSERT_PROGRAM_CHANGE, kEventTypeProgramChange},
        {ID_INSERT_CONTROL_CHANGE, kEventTypeControlChange},
        {ID_INSERT_EXCLUSIVE, kEventTypeExclusive},
        {ID_INSERT_COMMENT, kEventTypeText},
        {ID_INSERT_VARIABLE, kEventTypeFormula},
    };
    SetPosition(240);
    for (const Case& c : cases) {
        EXPECT_TRUE(Enabled(c.id)) << c.id;
        Run(c.id);
        EXPECT_GE(FindEvent(c.type, 240), 0) << c.id;
    }
    const CEventNote* note =
        static_cast<const CEventNote*>(Track()->GetEvent(FindEvent(kEventTypeNote, 240)));
    EXPECT_EQ(note->GetKey(), 60);
    EXPECT_EQ(note->GetVelocity(), Track()->GetDefaultVelocity());
    EXPECT_EQ(note->GetGate(), Track()->GetDefaultGate());
    EXPECT_EQ(static_cast<const CEventText*>(Track()->GetEvent(FindEvent(kEventTypeText, 240)))->GetText(),
              "");
}

TEST_F(CindelViewEditTest, InsertsGoToTheEventListCursorOnlyWhileTheEventListIsTheActiveInputPlace) {
    AddNote(960, 62);
    CEventListWnd* list = View().GetTrackSheet()->GetEventList();
    CPianoRollWnd* roll = View().GetTrackSheet()->GetPianoRoll();
    ASSERT_TRUE(list && list->GetSafeHwnd() && roll && roll->GetSafeHwnd());
    list->SetFocus();
    list->MoveCursorTo(FindEvent(kEventTypeNote, 960), kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    SetPosition(240);
    IEditingHost* host = GetEditingHost();
    EXPECT_TRUE(View().IsEventListActive(FALSE));
    EXPECT_EQ(host->GetInsertTick(false), 960);
    EXPECT_EQ(host->GetInsertTick(true), 960);
    // A window that is no editing pane took the focus: only the last focus still names the list.
    View().SetFocus();
    EXPECT_EQ(host->GetInsertTick(false), 240);
    EXPECT_EQ(host->GetInsertTick(true), 960);
    roll->SetFocus();
    EXPECT_EQ(host->GetInsertTick(true), 240);
    // The track list sheet hides the event list.
    list->SetFocus();
    Run(ID_VIEW_TRACK_LIST);
    ASSERT_TRUE(View().IsTrackListShown());
    EXPECT_FALSE(View().IsEventListActive(TRUE));
    EXPECT_EQ(host->GetInsertTick(true), 240);
}

TEST_F(CindelViewEditTest, AfterAnInsertTheListCursorStandsOnTheNewEventsValuesAndTheListHasTheFocus) {
    AddNote(960, 62);
    CEventListWnd* list = View().GetTrackSheet()->GetEventList();
    CPianoRollWnd* roll = View().GetTrackSheet()->GetPianoRoll();
    ASSERT_TRUE(list && list->GetSafeHwnd() && roll && roll->GetSafeHwnd());
    // At the play position, from the piano roll.
    roll->SetFocus();
    SetPosition(240);
    Run(ID_INSERT_NOTE);
    const int atPosition = FindEvent(kEventTypeNote, 240);
    ASSERT_GE(atPosition, 0);
    EXPECT_EQ(list->GetCursorRow(), atPosition);
    EXPECT_EQ(list->GetCursorColumn(), 4);
    EXPECT_EQ(CWnd::GetFocus(), list);
    // At a row of the list.
    list->MoveCursorTo(FindEvent(kEventTypeNote, 960), kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    Run(ID_INSERT_COMMENT);
    const int atRow = FindEvent(kEventTypeText, 960);
    ASSERT_GE(atRow, 0);
    EXPECT_EQ(list->GetCursorRow(), atRow);
    EXPECT_EQ(list->GetCursorColumn(), 4);
}

TEST_F(CindelViewEditTest, SelectionCommandsAreDisabledWhileNothingIsSelected) {
    AddNote(0, 60);
    AddNote(480, 62);
    const UINT ids[] = {ID_EVENTS_LEGATO,
                        ID_EVENTS_REVERSE,
                        ID_EVENTS_BOND,
                        ID_EVENTS_VELOCITY_ADJUST_FIRST,
                        ID_EVENTS_VELOCITY_ADJUST_FIRST + 3,
                        ID_EVENTS_VELOCITY_ADJUST_LAST,
                        ID_FILE_EXPORT_PARTS};
    View().ClearSelection(TRUE);
    for (const UINT id : ids)
        EXPECT_FALSE(Enabled(id)) << id;
    View().SetSelection(new CSelectionTrack(kTrack, 0, 960));
    for (const UINT id : ids)
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(CindelViewEditTest, TempoIsInsertedOnlyOnTheConductorTrack) {
    EXPECT_FALSE(Enabled(ID_INSERT_TEMPO));
    EXPECT_TRUE(Enabled(ID_INSERT_NOTE));
    Song()->SetCurrentTrackIndex(0);
    ASSERT_TRUE(Song()->GetCurrentTrack()->IsConductor());
    EXPECT_TRUE(Enabled(ID_INSERT_TEMPO));
    EXPECT_FALSE(Enabled(ID_INSERT_NOTE));
    EXPECT_FALSE(Enabled(ID_INSERT_FROM_MIDI_IN));
    EXPECT_TRUE(Enabled(ID_INSERT_COMMENT));
    const float tempo = Song()->GetTempoAt(960, false);
    SetPosition(960);
    Run(ID_INSERT_TEMPO);
    const CTrack* conductor = Song()->GetTrack(0);
    const CEventTempo* inserted = nullptr;
    for (int i = 0; i < conductor->GetEventCount(); ++i) {
        if (conductor->GetEvent(i)->GetType() == kEventTypeTempo && conductor->GetEvent(i)->GetTick() == 960)
            inserted = static_cast<const CEventTempo*>(conductor->GetEvent(i));
    }
    ASSERT_NE(inserted, nullptr);
    EXPECT_FLOAT_EQ(Song()->GetTempoAt(960, false), tempo);
}

TEST_F(CindelViewEditTest, AProgramChangeOnARhythmTrackIsADrumChange) {
    Track()->SetRhythm(true);
    SetPosition(0);
    Run(ID_INSERT_PROGRAM_CHANGE);
    const int row = FindEvent(kEventTypeProgramChange, 0);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(static_cast<const CEventProgramChange*>(Track()->GetEvent(row))->IsDrum());
}

TEST_F(CindelViewEditTest, InsertMarkTakesTheLabelFromTheDialog) {
    SetPosition(480);
    RunLater(0, [] {
        CWnd* focus = CWnd::GetFocus();
        CWnd* dialog = focus ? focus->GetParent() : nullptr;
        ASSERT_NE(dialog, nullptr);
        dialog->SetDlgItemText(IDC_EVENT_TEXT, "Verse");
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    Run(ID_MARK_INSERT);
    const CEventBase* mark = nullptr;
    for (int t = 0; t < Song()->GetTrackCount() && !mark; ++t) {
        const CTrack* track = Song()->GetTrack(t);
        for (int i = 0; i < track->GetEventCount(); ++i) {
            if (track->GetEvent(i)->GetType() == kEventTypeMark)
                mark = track->GetEvent(i);
        }
    }
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetTick(), 480);
    EXPECT_EQ(static_cast<const CEventText*>(mark)->GetText(), "Verse");
}

TEST_F(CindelViewEditTest, NoteSelectionSwitchesTheFilterBetweenNotesAloneAndEveryKind) {
    AddNote(0, 60);
    auto text = std::make_unique<CEventText>("words");
    text->SetTick(240);
    Track()->InsertEvent(240, std::move(text));
    const int note = FindEvent(kEventTypeNote, 0);
    const int words = FindEvent(kEventTypeText, 240);
    ASSERT_GE(note, 0);
    ASSERT_GE(words, 0);
    // Without a selection the command is disabled and changes nothing.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_NOTE_SELECTION);
    EXPECT_FALSE(Enabled(ID_EDIT_NOTE_SELECTION));

    Track()->GetEvent(note)->SetSelectionState(kSelected);
    Track()->GetEvent(words)->SetSelectionState(kSelected);
    View().SetSelection(new CSelectionAllTrack(0, 960));
    View().GetSelection()->GetFilter()->m_flags =
        CSelectionFilter::kControlChangeIds | CSelectionFilter::kText;
    // Through the frame's routing, as the menu sends it: notes alone, other bits kept.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_NOTE_SELECTION);
    EXPECT_EQ(View().GetSelection()->GetFilter()->m_flags,
              CSelectionFilter::kControlChangeIds | CSelectionFilter::kNote);
    EXPECT_EQ(Track()->GetEvent(note)->GetSelectionState(), kSelected);
    EXPECT_EQ(Track()->GetEvent(words)->GetSelectionState(), kSelectedButFiltered);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_EDIT_NOTE_SELECTION, "Note Selection");
    UpdateMenuCommandUI(m_frame.get(), &menu, TRUE);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    // Again: every kind passes.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_NOTE_SELECTION);
    EXPECT_EQ(View().GetSelection()->GetFilter()->m_flags, CSelectionFilter::kControlChangeIds);
    EXPECT_EQ(Track()->GetEvent(words)->GetSelectionState(), kSelected);
    UpdateMenuCommandUI(m_frame.get(), &menu, TRUE);
    EXPECT_FALSE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), 0);
}

TEST_F(CindelViewEditTest, LowLoadPerformanceStopsPlaybackAndHoldsBackTheBackupWhileItsDialogRuns) {
    CBackupManager* backup = CBackupManager::GetInstance();
    backup->m_enable = true;
    backup->m_nameMode = 0;
    backup->m_saveFolder = m_folder->File("backup/");
    CreateDirectory(backup->m_saveFolder);
    AddNote(0, 60);
    ASSERT_TRUE(View().ExecuteCommand(
        new CCommandEventInsertSingle(480, std::make_unique<CEventNote>(62, 100, 120), kTrack), TRUE, TRUE,
        TRUE));
    const CString path = backup->GetBackupPath();
    bool ran = false;
    CCindelView::SetLowLoadPerformanceDialog([&] {
        ran = true;
        EXPECT_FALSE(View().IsPlaying());
        // A backup that falls due now waits for the dialog.
        backup->Backup();
        EXPECT_FALSE(PathFileExists(path));
    });
    View().StartPlayback(FALSE, FALSE, FALSE, FALSE);
    m_frame->SendMessage(WM_COMMAND, ID_PLAY_LOW_LOAD);
    CCindelView::SetLowLoadPerformanceDialog(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(PathFileExists(path)) << path.GetString();
    backup->m_enable = false;
}
