#include "app/CindelView.h"

#include <algorithm>
#include <set>

#include "app/BackupManager.h"
#include "app/CindelViewHost.h"
#include "app/LongJob.h"
#include "app/MainFrm.h"
#include "app/OutputWnd.h"
#include "app/TrackBar.h"
#include "editing/CommandPaste.h"
#include "editing/CommandTrack.h"
#include "editing/Selection.h"
#include "foundation/ClipboardBlock.h"
#include "foundation/IniFile.h"
#include "midi/MidiInDevice.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiOutputState.h"
#include "midi/MidiSyncMMCSlave.h"
#include "midi/MidiSyncMTC.h"
#include "midi/MidiSyncTimingClock.h"
#include "midi/PerformThread.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/TrackSheet.h"
#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/pianoroll/PianoRollSelectionPanes.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Thread.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/WinApp.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/CustomToolBar.h"

namespace {

CCindelView* g_view = nullptr;

constexpr UINT kTrackComboId = 1001;
constexpr UINT kCurveIntervalId = 1019;
constexpr int kMinimumPaneHeight = 10;
constexpr int kSplitterHeight = 4;

const SCommandEntry<CCindelView> kViewCommands[] = {
    // The event graphs' quick values, when the shown sheet has no graphs (the track sheet's
    // panes answer while it is shown).
    {ID_INSERT_GRAPH1_VALUE_FIRST, ID_INSERT_GRAPH2_VALUE_FIRST + 4, nullptr,
     &CCindelView::OnUpdateQuickValueWithoutGraphs},
    {ID_FILE_NEW, ID_FILE_NEW, &CCindelView::OnFileNew, nullptr},
    {ID_FILE_OPEN, ID_FILE_OPEN, &CCindelView::OnFileOpen, nullptr},
    {ID_FILE_SAVE, ID_FILE_SAVE, &CCindelView::OnFileSave, nullptr},
    {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, &CCindelView::OnFileSaveAs, nullptr},
    {ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CCindelView::OnFileRecent, &CCindelView::OnUpdateFileRecent},
    {ID_FILE_MRU_CLEAR, ID_FILE_MRU_CLEAR, &CCindelView::OnFileRecentClear,
     &CCindelView::OnUpdateFileRecentClear},
    {ID_FILE_EXPORT_SMF, ID_FILE_EXPORT_SMF, &CCindelView::OnFileExportSmf, nullptr},
    {ID_FILE_REEXPORT_SMF, ID_FILE_REEXPORT_SMF, &CCindelView::OnFileReexportSmf, nullptr},
    {ID_PLAY_START_STOP, ID_PLAY_START_STOP, &CCindelView::OnPlayStop, &CCindelView::OnUpdatePlayStop},
    {ID_PLAY_PAUSE, ID_PLAY_PAUSE, &CCindelView::OnPause, &CCindelView::OnUpdatePause},
    {ID_PLAY_LOOP, ID_PLAY_LOOP, &CCindelView::OnLoop, &CCindelView::OnUpdateLoop},
    {ID_PLAY_SPEED_50, ID_PLAY_SPEED_300, &CCindelView::OnSpeed, &CCindelView::OnUpdateSpeed},
    {ID_PLAY_SONG_START, ID_PLAY_SONG_START, &CCindelView::OnSongStart, nullptr},
    {ID_PLAY_SONG_END, ID_PLAY_SONG_END, &CCindelView::OnSongEnd, nullptr},
    {ID_PLAY_PREVIOUS_BAR, ID_PLAY_PREVIOUS_BAR, &CCindelView::OnPreviousBar, nullptr},
    {ID_PLAY_PREVIOUS_TWO_BARS, ID_PLAY_PREVIOUS_TWO_BARS, &CCindelView::OnPreviousTwoBars, nullptr},
    {ID_PLAY_NEXT_BAR, ID_PLAY_NEXT_BAR, &CCindelView::OnNextBar, nullptr},
    {ID_MARK_FIRST, ID_MARK_LAST, &CCindelView::OnMark, &CCindelView::OnUpdateMark},
    {ID_PLAY_BAR_SOLO, ID_PLAY_BAR_SOLO, &CCindelView::OnBarSolo, &CCindelView::OnUpdateBarSolo},
    {ID_PLAY_BAR_LOOP, ID_PLAY_BAR_LOOP, &CCindelView::OnBarLoop, &CCindelView::OnUpdateBarLoop},
    {ID_PLAY_SOLO, ID_PLAY_SOLO, &CCindelView::OnSoloPlay, &CCindelView::OnUpdateSoloPlay},
    {ID_PLAY_STOP, ID_PLAY_STOP, &CCindelView::OnStop, nullptr},
    {ID_PLAY_LOOP_MARKER_FROM_SELECTION, ID_PLAY_LOOP_MARKER_FROM_SELECTION, &CCindelView::OnLoopMarkers,
     nullptr},
    {ID_PLAY_LOOP_MARKER_DELETE, ID_PLAY_LOOP_MARKER_DELETE, &CCindelView::OnLoopMarkers,
     &CCindelView::OnUpdateLoopMarkers},
    {ID_PLAY_LOOP_MARKER_START, ID_PLAY_LOOP_MARKER_START, &CCindelView::OnLoopMarkers,
     &CCindelView::OnUpdateLoopMarkers},
    {ID_PLAY_LOOP_MARKER_END, ID_PLAY_LOOP_MARKER_END, &CCindelView::OnLoopMarkers,
     &CCindelView::OnUpdateLoopMarkers},
    {ID_PLAY_LOOP_SELECTION_PRIORITY, ID_PLAY_LOOP_SELECTION_PRIORITY, &CCindelView::OnLoopSelectionPriority,
     &CCindelView::OnUpdateLoopSelectionPriority},
    {ID_PLAY_PREVIOUS_QUANTIZE_UNIT, ID_PLAY_NEXT_QUANTIZE_UNIT, &CCindelView::OnQuantizeStep, nullptr},
    {ID_MARK_NEXT, ID_MARK_PREVIOUS, &CCindelView::OnMarkStep, nullptr},
    {ID_PLAY_GM_RESET, ID_PLAY_GM_RESET, &CCindelView::OnGmReset, nullptr},
    {ID_PLAY_PANIC, ID_PLAY_PANIC, &CCindelView::OnPanic, nullptr},
    {ID_VIEW_RESET, ID_VIEW_RESET, &CCindelView::OnResetDeviceStates, nullptr},
    {ID_PLAY_CHORD_AT_POSITION, ID_PLAY_CHORD_AT_POSITION, &CCindelView::OnChordAtPosition, nullptr},
    {ID_PLAY_LOW_LOAD, ID_PLAY_LOW_LOAD, &CCindelView::OnLowLoadPerformance, nullptr},
    {ID_TRACK_PREVIOUS, ID_TRACK_PREVIOUS, &CCindelView::OnPreviousTrack,
     &CCindelView::OnUpdatePreviousTrack},
    {ID_TRACK_NEXT, ID_TRACK_NEXT, &CCindelView::OnNextTrack, &CCindelView::OnUpdateNextTrack},
    {ID_TRACK_FIRST, ID_TRACK_LAST, &CCindelView::OnTrackItem, &CCindelView::OnUpdateTrackItem},
    {ID_PLAY_TRACK, ID_PLAY_TRACK, &CCindelView::OnTrackPlay, &CCindelView::OnUpdateTrackPlay},
    {ID_PLAY_SOLO_TRACK, ID_PLAY_SOLO_TRACK, &CCindelView::OnSoloTrack, &CCindelView::OnUpdateSoloTrack},
    {ID_PLAY_ALL_TRACKS, ID_PLAY_ALL_TRACKS, &CCindelView::OnAllTracksPlay, nullptr},
    {ID_TOOLS_QUANTIZE_FIRST, ID_TOOLS_QUANTIZE_LAST, &CCindelView::OnQuantizeUnit,
     &CCindelView::OnUpdateQuantizeUnit},
    {ID_TOOLS_QUANTIZE_MEASURE, ID_TOOLS_QUANTIZE_MEASURE, &CCindelView::OnQuantizeUnit,
     &CCindelView::OnUpdateQuantizeUnit},
    {ID_PLAY_MATCH_DEVICE_STATE, ID_PLAY_MATCH_DEVICE_STATE, &CCindelView::OnMatchDeviceState, nullptr},
    {ID_PLAY_AUTO_MATCH_DEVICE_STATE, ID_PLAY_AUTO_MATCH_DEVICE_STATE, &CCindelView::OnAutoMatchDeviceState,
     &CCindelView::OnUpdateAutoMatchDeviceState},
    {ID_VIEW_OUTPUT_PANE, ID_VIEW_OUTPUT_PANE, &CCindelView::OnViewOutputPane,
     &CCindelView::OnUpdateViewOutputPane},
    {ID_VIEW_TRACK_LIST, ID_VIEW_TRACK_LIST, &CCindelView::OnViewTrackList,
     &CCindelView::OnUpdateViewTrackList},
    {ID_VIEW_PERFORMANCE_MONITOR, ID_VIEW_PERFORMANCE_MONITOR, &CCindelView::OnViewPlayMonitor,
     &CCindelView::OnUpdateViewPlayMonitor},
    {ID_VIEW_RESET_PANE_SIZES, ID_VIEW_RESET_PANE_SIZES, &CCindelView::OnViewResetPaneSizes, nullptr},
    {ID_EDIT_STEP_LOCK, ID_EDIT_STEP_LOCK, &CCindelView::OnStepLock, nullptr},
    {ID_EDIT_STEP_UNLOCK, ID_EDIT_STEP_UNLOCK, &CCindelView::OnStepUnlock, &CCindelView::OnUpdateStepUnlock},
    {ID_TRACK_ONION_AUTOMATIC, ID_TRACK_ONION_PEACH, &CCindelView::OnOnionColor,
     &CCindelView::OnUpdateOnionColor},
    {ID_TRACK_NEXT_SAME_COLOR, ID_TRACK_PREVIOUS_SAME_COLOR, &CCindelView::OnSameColorTrack, nullptr},
    {ID_EDIT_UNDO, ID_EDIT_UNDO, &CCindelView::OnEditUndo, &CCindelView::OnUpdateEditUndo},
    {ID_EDIT_REDO, ID_EDIT_REDO, &CCindelView::OnEditRedo, &CCindelView::OnUpdateEditRedo},
    {ID_EDIT_CUT, ID_EDIT_CUT, &CCindelView::OnEditCut, &CCindelView::OnUpdateSelectionOrEvent},
    {ID_EDIT_BATCH_CUT, ID_EDIT_BATCH_CUT, &CCindelView::OnEditBatchCut, &CCindelView::OnUpdateBatchCommand},
    {ID_EDIT_COPY, ID_EDIT_COPY, &CCindelView::OnEditCopy, &CCindelView::OnUpdateSelectionOrEvent},
    {ID_EDIT_PASTE, ID_EDIT_PASTE, &CCindelView::OnEditPaste, &CCindelView::OnUpdateClipboardData},
    {ID_EDIT_INSERT_PASTE, ID_EDIT_INSERT_PASTE, &CCindelView::OnEditPaste,
     &CCindelView::OnUpdateClipboardData},
    {ID_EDIT_DELETE, ID_EDIT_DELETE, &CCindelView::OnEditDelete, &CCindelView::OnUpdateSelectionOrEvent},
    {ID_EDIT_BATCH_DELETE, ID_EDIT_BATCH_DELETE, &CCindelView::OnEditBatchDelete,
     &CCindelView::OnUpdateBatchCommand},
    {ID_EDIT_CANCEL_SELECTION, ID_EDIT_CANCEL_SELECTION, &CCindelView::OnEditCancelSelection,
     &CCindelView::OnUpdateSelection},
    {ID_EDIT_INSERT_TIME, ID_EDIT_INSERT_TIME, &CCindelView::OnEditInsertTime,
     &CCindelView::OnUpdateSelection},
    {ID_EDIT_DELETE_TIME, ID_EDIT_DELETE_TIME, &CCindelView::OnEditDeleteTime,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_SLICE, ID_EVENTS_SLICE, &CCindelView::OnEventsSlice, nullptr},
    {ID_EVENTS_TRUNCATED_SLICE, ID_EVENTS_TRUNCATED_SLICE, &CCindelView::OnEventsSlice, nullptr},
    {ID_EVENTS_OCTAVE_UP, ID_EVENTS_OCTAVE_UP, &CCindelView::OnEventsOctave, &CCindelView::OnUpdateSelection},
    {ID_EVENTS_OCTAVE_DOWN, ID_EVENTS_OCTAVE_DOWN, &CCindelView::OnEventsOctave,
     &CCindelView::OnUpdateSelection},
    {ID_INSERT_NOTE, ID_INSERT_NOTE, &CCindelView::OnInsertNote, &CCindelView::OnUpdateNormalTrack},
    {ID_INSERT_PROGRAM_CHANGE, ID_INSERT_PROGRAM_CHANGE, &CCindelView::OnInsertProgramChange,
     &CCindelView::OnUpdateNormalTrack},
    {ID_INSERT_CONTROL_CHANGE, ID_INSERT_CONTROL_CHANGE, &CCindelView::OnInsertControlChange,
     &CCindelView::OnUpdateNormalTrack},
    {ID_INSERT_EXCLUSIVE, ID_INSERT_EXCLUSIVE, &CCindelView::OnInsertExclusive,
     &CCindelView::OnUpdateNormalTrack},
    {ID_INSERT_COMMENT, ID_INSERT_COMMENT, &CCindelView::OnInsertComment, nullptr},
    {ID_INSERT_VARIABLE, ID_INSERT_VARIABLE, &CCindelView::OnInsertVariable, nullptr},
    {ID_INSERT_TEMPO, ID_INSERT_TEMPO, &CCindelView::OnInsertTempo, &CCindelView::OnUpdateConductorTrack},
    {ID_INSERT_FROM_MIDI_IN, ID_INSERT_FROM_MIDI_IN, &CCindelView::OnInsertFromMidiIn,
     &CCindelView::OnUpdateNormalTrack},
    {ID_MARK_INSERT, ID_MARK_INSERT, &CCindelView::OnMarkInsert, nullptr},
    {ID_MARK_DELETE, ID_MARK_DELETE, &CCindelView::OnMarkDelete, &CCindelView::OnUpdateMarkDelete},
    {ID_EDIT_NOTE_SELECTION, ID_EDIT_NOTE_SELECTION, &CCindelView::OnNoteSelection,
     &CCindelView::OnUpdateNoteSelection},
    {ID_EDIT_REFINE_RANGE, ID_EDIT_REFINE_RANGE, &CCindelView::OnRefineRange,
     &CCindelView::OnUpdateRefineRange},
    // The command itself is handled by its row earlier in this table; this row adds its enable rule.
    {ID_PLAY_LOOP_MARKER_FROM_SELECTION, ID_PLAY_LOOP_MARKER_FROM_SELECTION, nullptr,
     &CCindelView::OnUpdateSelection},
};

} // namespace

// --- Construction -----------------------------------------------------------------------------

CCindelView::CCindelView()
    : m_splitter(std::make_unique<CSplitterBar>()), m_outputWnd(std::make_unique<COutputWnd>()),
      m_commandManager(std::make_unique<CCommandManager>()),
      m_performThread(std::make_unique<CPerformThread>()), m_trackSheet(std::make_unique<CTrackSheet>()),
      m_trackListSheet(std::make_unique<CTrackListSheet>()),
      m_playMonitorSheet(std::make_unique<CPlayMonitorSheet>()),
      m_mtcMaster(std::make_unique<CMidiSyncMTCMaster>()), m_mmcSlave(nullptr),
      m_timingClockMaster(std::make_unique<CMidiSyncTimingClockMaster>()),
      m_host(std::make_unique<CCindelViewHost>(*this)) {
    g_view = this;
    SetPaneViewServices(this);
    m_host->Install();
    m_performThread->SetHost(m_host.get());
    m_mmcSlave = std::make_unique<CMidiSyncMMCSlave>(m_host.get());
    m_selection = std::make_unique<CSelectionNone>();
    CString extension;
    GetSongFileExtension(&extension, TRUE, FALSE);
    m_songPath = "noname" + extension;
    m_clipboardFormat = RegisterClipboardFormat(kClipboardFormatName);
    LoadSettings(FALSE);
    LoadSaveSongDefaults(false);
    m_song.reset(CreateDefaultSong());
}

CCindelView::~CCindelView() {
    m_performThread->StopPlayback(TRUE);
    m_outputWnd.reset();
    m_splitter.reset();
    // The port arrays release their devices with themselves; the song goes first so that
    // nothing refers to the ports' definitions after them.
    m_song.reset();
    m_commandManager.reset();
    m_selection.reset();
    if (m_trackSheet && m_trackSheet->GetSafeHwnd())
        m_trackSheet->DestroyWindow();
    m_trackSheet.reset();
    if (m_trackListSheet && m_trackListSheet->GetSafeHwnd())
        m_trackListSheet->DestroyWindow();
    m_trackListSheet.reset();
    if (m_playMonitorSheet && m_playMonitorSheet->GetSafeHwnd())
        m_playMonitorSheet->DestroyWindow();
    m_playMonitorSheet.reset();
    m_performThread.reset();
    m_mtcMaster.reset();
    m_mmcSlave.reset();
    m_timingClockMaster.reset();
    m_host->Remove();
    m_host.reset();
    if (GetPaneViewServices() == this)
        SetPaneViewServices(nullptr);
    g_view = nullptr;
}

CCindelView* CCindelView::GetInstance() {
    return g_view;
}

BOOL CCindelView::PreCreateWindow(CREATESTRUCT& create) {
    create.style &= ~WS_BORDER;
    create.style |= WS_CLIPCHILDREN;
    create.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1)));
    return CWnd::PreCreateWindow(create);
}

int CCindelView::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    {
        CIniFile history("FileHistory.ini", CIniFile::kUserFolder);
        m_fileHistory.Load("FileHistory", &history);
    }
    ExchangeMidiInSettings(FALSE);
    ExchangeMidiOutSettings(FALSE);
    ExchangeSyncSettings(FALSE);
    m_song.reset(CreateNewSong(m_midiOutPorts[0].GetModule()));
    m_outputWnd->Create(this);
    m_splitter->Create(this, this, CRect(0, 0, 2, 2), CSplitterBar::kVerticalMove);
    m_trackSheet->Create(this);
    m_trackListSheet->Create(this);
    m_playMonitorSheet->Create(this);
    UpdateTitle();
    RefreshTrackComboBoxes();
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance())
        toolBars->SetEditIntValue(kCurveIntervalId, m_song->GetPointInterval());
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnActivate();
    SetSelectionPanes(GetTrackSheetSelectionPanes());
    CBackupManager::GetInstance()->ResetTimer();
    return 0;
}

void CCindelView::OnDestroy() {
    if (GetSelectionPanes() == GetTrackSheetSelectionPanes())
        SetSelectionPanes(nullptr);
    CWnd::OnDestroy();
    m_performThread->StopPlayback(TRUE);
    if (!m_settingsSavedAtEnd)
        SaveSettingsAtEnd();
}

void CCindelView::SaveSettingsAtEnd() {
    m_settingsSavedAtEnd = 1;
    m_performThread->StopPlayback(TRUE);
    LoadSettings(TRUE);
    {
        CIniFile history("FileHistory.ini", CIniFile::kUserFolder);
        m_fileHistory.Save("FileHistory", &history);
    }
    // The panes write their settings again when they are deleted; an end without destructors
    // (the display went away) has only these. In the order the deletions write them, so that the
    // files read the same whichever way the program ended.
    if (m_trackSheet) {
        m_trackSheet->ExchangeSettings(TRUE);
        if (CEventGraphPanes* graphs = CEventGraphPanes::GetInstance())
            for (int pane : {1, 0})
                if (CEventGraphWnd* graph = graphs->GetPane(pane); graph && graph->GetSafeHwnd())
                    graph->ExchangeSettings(TRUE);
        if (CEventListWnd* list = m_trackSheet->GetEventList())
            list->LoadSaveSettings(true);
        if (CPianoRollWnd* roll = m_trackSheet->GetPianoRoll())
            roll->ExchangeSettings(TRUE);
    }
    if (m_trackListSheet)
        m_trackListSheet->ExchangeSettings(true);
}

void CCindelView::OnPaint() {
    CPaintDC dc(this);
}

BOOL CCindelView::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CCindelView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (m_outputWnd && m_outputWnd->GetSafeHwnd())
        RecalcLayout();
}

void CCindelView::OnTimer(UINT_PTR id) {
    if (id == kBackupTimerId) {
        CBackupManager::GetInstance()->Backup();
        return;
    }
    CWnd::OnTimer(id);
}

LRESULT CCindelView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PLAY_PROGRESS:
        return OnPlayProgress(wParam, lParam);
    case WM_PLAY_END:
        return OnPlayEnd(wParam, lParam);
    case WM_PLAYBACK_WAITING:
        m_performThread->DispatchMessages();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// --- Layout -----------------------------------------------------------------------------------

void CCindelView::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    int sheetBottom = client.bottom;
    if (m_outputWnd->IsShown()) {
        const int top = std::max(client.bottom - m_outputWnd->GetHeight(), kMinimumPaneHeight);
        m_splitter->SetWindowPos(nullptr, client.left, top - kSplitterHeight, client.Width(), kSplitterHeight,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_outputWnd->SetWindowPos(nullptr, client.left, top, client.Width(), client.bottom - top,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        sheetBottom = top - kSplitterHeight;
    } else {
        m_splitter->ShowWindow(SW_HIDE);
        m_outputWnd->ShowWindow(SW_HIDE);
    }
    CCindelViewSheet* active = GetActiveSheet();
    CCindelViewSheet* const sheets[] = {m_trackSheet.get(), m_trackListSheet.get(), m_playMonitorSheet.get()};
    for (CCindelViewSheet* sheet : sheets) {
        if (sheet != active && sheet->GetSafeHwnd())
            sheet->ShowWindow(SW_HIDE);
    }
    if (active && active->GetSafeHwnd())
        active->SetWindowPos(nullptr, client.left, client.top, client.Width(), sheetBottom - client.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CCindelView::OnSplitterMove(CSplitterBar*, int, int, int, int bottom) {
    CRect client;
    GetClientRect(&client);
    const int height = std::max(static_cast<int>(client.bottom - bottom), kMinimumPaneHeight);
    if (height != m_outputWnd->GetHeight()) {
        m_outputWnd->SetHeight(height);
        RecalcLayout();
    }
}

void CCindelView::OnSplitterReset(CSplitterBar*) {
    if (m_outputWnd->GetHeight() != 100) {
        m_outputWnd->SetHeight(100);
        RecalcLayout();
    }
}

void CCindelView::ShowOutputPane() {
    if (!m_outputWnd->IsShown()) {
        m_outputWnd->SetShown(true);
        RecalcLayout();
    }
}

void CCindelView::HideOutputPane() {
    if (m_outputWnd->IsShown()) {
        m_outputWnd->SetShown(false);
        RecalcLayout();
    }
}

CCindelViewSheet* CCindelView::GetActiveSheet() const {
    if (m_playMonitorShown)
        return m_playMonitorSheet.get();
    if (m_trackListShown)
        return m_trackListSheet.get();
    return m_trackSheet.get();
}

void CCindelView::ExchangeLayouts(CIniFile& file, BOOL save) {
    m_trackSheet->ExchangeLayout(file, save);
    m_trackListSheet->ExchangeLayout(file, save != FALSE);
    m_outputWnd->ExchangeSettings(file, save);
    if (!save && m_outputWnd->GetSafeHwnd())
        RecalcLayout();
}

// --- Routing ----------------------------------------------------------------------------------

void CCindelView::OnUpdateQuickValueWithoutGraphs(CCmdUI* cmdUI) {
    cmdUI->SetText("-");
    cmdUI->Enable(FALSE);
}

BOOL CCindelView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (m_outputWnd && m_outputWnd->GetSafeHwnd() && m_outputWnd->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CCindelViewSheet* sheet = GetActiveSheet(); sheet && sheet->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (DispatchEditDialogCommand(id, code, extra, handlerInfo) ||
        DispatchPropertyDialogCommand(id, code, extra, handlerInfo) ||
        DispatchEditInsertCommand(id, code, extra, handlerInfo))
        return TRUE;
    return DispatchCommandMap(this, kViewCommands, id, code, extra, handlerInfo);
}

// --- The edit road ----------------------------------------------------------------------------

CPlaybackPauseGuard::CPlaybackPauseGuard(CCindelView& view, BOOL releaseNotes) : m_view(view) {
    CPerformThread& thread = *view.m_performThread;
    m_pausedAt = thread.GetClock().NowMicroseconds();
    thread.StopPlayback(releaseNotes != FALSE);
}

CPlaybackPauseGuard::~CPlaybackPauseGuard() {
    if (!m_view.m_playing)
        return;
    CPerformThread& thread = *m_view.m_performThread;
    thread.SetResumeTimestamp(m_pausedAt);
    thread.Start();
}

bool CCindelView::IsModified() const {
    return m_commandManager && m_commandManager->IsModified();
}

BOOL CCindelView::ExecuteCommand(CCommand* command, BOOL showMessage, BOOL execute, BOOL releaseNotes) {
    std::unique_ptr<CCommand> owned(command);
    // A typed text is never committed by a command that runs while it is open.
    if (g_pEventListWnd)
        g_pEventListWnd->CloseEditor();
    if (CMainFrame* frame = GetMainFrame())
        frame->BeforeEdit();
    CPlaybackPauseGuard guard(*this, releaseNotes);
    const bool modified = IsModified();
    bool result = false;
    {
        CLongJob job("実行しています : " + (owned ? owned->GetName() : CString()),
                     CLongJob::kEditDelayMilliseconds);
        result = m_commandManager->Execute(std::move(owned), showMessage != FALSE, execute != FALSE);
    }
    if (modified != IsModified())
        UpdateTitle();
    return result ? TRUE : FALSE;
}

BOOL CCindelView::ExecuteDirect(CCommand* command) {
    CPlaybackPauseGuard guard(*this, TRUE);
    return command && command->Execute() ? TRUE : FALSE;
}

void CCindelView::UndoDirect(CCommand* command) {
    CPlaybackPauseGuard guard(*this, TRUE);
    if (command)
        command->Undo();
}

// --- Title, selection, tracks -----------------------------------------------------------------

void CCindelView::UpdateTitle() {
    CWnd* frame = GetMainFrame();
    if (!frame || !frame->GetSafeHwnd() || !m_song)
        return;
    const CString& title = m_song->GetTitle();
    CString text;
    text.Format("%s [%s%s] - %s", title.IsEmpty() ? "無題" : title.GetString(),
                PathFindFileName(m_songPath).GetString(), IsModified() ? " *" : "", AfxGetAppName());
    frame->SetWindowText(text);
}

void CCindelView::SetSelection(CSelection* selection) {
    m_selection.reset(selection ? selection : new CSelectionNone);
    if (CMainFrame* frame = GetMainFrame())
        frame->SetPaneText(CMainFrame::kPaneSelection, m_selection->HasSelection() ? " 選択" : "");
}

void CCindelView::ClearSelection(BOOL notify) {
    if (!m_selection->HasSelection())
        return;
    m_selection->ClearMarks();
    SetSelection(new CSelectionNone);
    if (notify) {
        if (CCindelViewSheet* sheet = GetActiveSheet())
            sheet->OnSelectionChanged();
    }
}

void CCindelView::RefreshTrackComboBoxes() {
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        toolBars->RefillComboBoxes(kTrackComboId);
        toolBars->SetComboSelection(kTrackComboId, m_song ? m_song->GetCurrentTrackIndex() : -1);
    }
}

void CCindelView::SetCurrentTrack(int track, BOOL reselect) {
    if (!m_song)
        return;
    if (reselect && track == m_song->GetCurrentTrackIndex()) {
        if (!m_song->GetTrackLabels().IsEmpty()) {
            m_song->GetTrackLabels().Clear();
            if (CCindelViewSheet* sheet = GetActiveSheet())
                sheet->OnTrackLabelSelectionChanged();
        }
        return;
    }
    if (track < 0 || track >= m_song->GetTrackCount())
        return;
    CMainFrame* frame = GetMainFrame();
    if (frame)
        frame->BeforeEdit();
    if (frame && frame->GetEchoBack())
        frame->GetEchoBack()->ReleaseHeldNotes();
    // The audition sounds on the old track's channel.
    if (g_pEventListWnd)
        g_pEventListWnd->StopPreviewNotes();
    m_song->SetCurrentTrackIndex(track);
    m_song->GetTrackLabels().Clear();
    RefreshTrackComboBoxes();
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnCurrentTrackChanged();
    if (CTrackBar* trackBar = CTrackBar::GetInstance())
        trackBar->UpdateSelection();
    if (CTrackMonitorBar* monitorBar = CTrackMonitorBar::GetInstance())
        monitorBar->UpdateTarget(FALSE);
}

void CCindelView::OnTracksChanged() {
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->GetEchoBack())
        frame->GetEchoBack()->ReleaseHeldNotes();
    if (g_pEventListWnd)
        g_pEventListWnd->StopPreviewNotes();
    RefreshTrackComboBoxes();
    ClearSelection(FALSE);
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnTracksChanged();
    if (CTrackBar* trackBar = CTrackBar::GetInstance()) {
        trackBar->UpdateTracks();
        trackBar->UpdateSelection();
    }
    if (CTrackMonitorBar* monitorBar = CTrackMonitorBar::GetInstance())
        monitorBar->UpdateTarget(TRUE);
}

BOOL CCindelView::IsEventListActive(BOOL useLastFocus) {
    CEventListWnd* list = m_trackSheet ? m_trackSheet->GetEventList() : nullptr;
    if (!list || !list->GetSafeHwnd() || m_trackListShown || m_playMonitorShown || !list->m_visible)
        return FALSE;
    if (useLastFocus)
        return CMouseWnd::GetLastFocused() == list ? TRUE : FALSE;
    const CWnd* focus = CWnd::GetFocus();
    return focus && (focus == list || focus == list->GetEditor()) ? TRUE : FALSE;
}

BOOL CCindelView::GetEventListCursor(int* row, BOOL requireEvent) {
    if (GetActiveSheet() != m_trackSheet.get())
        return FALSE;
    return m_host->GetEventListCursor(row, requireEvent != FALSE) ? TRUE : FALSE;
}

// --- MIDI port settings -----------------------------------------------------------------------

void CCindelView::ExchangeMidiInSettings(BOOL save) {
    CIniFile ini("MidiIn.ini", CIniFile::kUserFolder);
    ini.ExchangeByte(save, "General", "Ch", &m_midiInChannel);
    m_midiInChannel &= 0x0F;
    bool defaultVelocity = m_defaultVelocity != 0;
    ini.ExchangeBool(save, "General", "DefaultVelocity", &defaultVelocity);
    m_defaultVelocity = defaultVelocity ? 1 : 0;
    ExchangeSysExBufferSettings(&ini, save);
    if (CMainFrame* frame = GetMainFrame(); frame && frame->GetEchoBack())
        frame->GetEchoBack()->Exchange(&ini, save);
    // Devices used before are released only after every port is open again, so that a device
    // that stays in use is not closed and reopened.
    std::vector<CMidiInDevice*> previous;
    for (int i = 0; i < kMidiInPortCount; ++i) {
        m_midiInPorts[i].Exchange(&ini, GetMidiInPortSection(i), save);
        previous.push_back(m_midiInPorts[i].Open());
    }
    for (CMidiInDevice* device : previous)
        CMidiInDevice::Release(device);
}

void CCindelView::PauseMonitors() {
    if (m_monitorPauseDepth++ > 0)
        return;
    if (CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance())
        bar->StopThread();
    if (CPlayMonitorSheet* playMonitor = CPlayMonitorSheet::GetInstance();
        playMonitor && playMonitor->IsShown())
        playMonitor->Stop();
}

void CCindelView::ResumeMonitors() {
    if (m_monitorPauseDepth == 0 || --m_monitorPauseDepth > 0)
        return;
    if (CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance())
        bar->UpdateTarget(FALSE);
    if (CPlayMonitorSheet* playMonitor = CPlayMonitorSheet::GetInstance();
        playMonitor && playMonitor->IsShown())
        playMonitor->OnTracksChanged();
}

void CCindelView::ExchangeMidiOutSettings(BOOL save) {
    PauseMonitors();
    // The shared exchange also gives a new installation its first port.
    ::ExchangeMidiOutSettings(save != FALSE, m_midiOutPorts, kMidiOutPortCount);
    bool anyDevice = false;
    bool missingModule = false;
    for (CMidiOutPort& port : m_midiOutPorts) {
        port.Open();
        if (CMidiOutDevice* device = port.GetDevice())
            device->GetState().Reset();
        if (!port.GetDevName().IsEmpty()) {
            anyDevice = true;
            if (port.GetModuleName().IsEmpty())
                missingModule = true;
        }
    }
    ResumeMonitors();
    if (!anyDevice)
        OutputMessage(MB_ICONINFORMATION,
                      "MIDI出力デバイスが設定されていません。［環境設定］から設定を行ってください。");
    else if (missingModule)
        OutputMessage(
            MB_ICONINFORMATION,
            "MIDI出力デバイスに［音源］が設定されていません。［環境設定］から設定を行ってください。");
}

// --- Clipboard --------------------------------------------------------------------------------

CCindelData* CCindelView::CreateSelectionData(BOOL addConductor, BOOL expandLinks, BOOL asParts,
                                              BOOL keepPorts) {
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!m_selection->GetTracksAndRange(&tracks, &from, &to) || tracks.GetSize() == 0)
        return nullptr;
    std::unique_ptr<CCindelData> clone;
    const CCindelData* source = m_song.get();
    if (expandLinks && m_song->HasMeasureLinkEvents()) {
        clone = m_song->CloneData();
        if (clone) {
            ExpandMeasureLinks(clone.get());
            source = clone.get();
        }
    }
    std::unique_ptr<CCindelData> result(asParts ? new CCindelPartData : new CCindelData);
    result->SetResolution(source->GetResolution());
    int selectionEnd = 0;
    const bool hasEnd = m_selection->GetEndTick(&selectionEnd);
    const int endTick = hasEnd ? selectionEnd : to;
    for (int i = 0; i < tracks.GetSize(); ++i) {
        const CTrack* from_track = source->GetTrack(static_cast<int>(tracks[i]));
        if (!from_track)
            continue;
        CTrack* track = result->InsertTrack(result->GetTrackCount());
        track->SetConductor(from_track->IsConductor());
        if (keepPorts)
            track->SetPort(from_track->GetPort());
        int lastTick = 0;
        for (int e = from_track->FindFirstEventAtTick(from); e < from_track->GetEventCount(); ++e) {
            const CEventBase* event = from_track->GetEvent(e);
            if (event->GetTick() >= to)
                break;
            if (!event->IsSelected() || !event->IsMovable())
                continue;
            std::unique_ptr<CEventBase> copy = event->Clone();
            if (!copy)
                continue;
            copy->SetTick(event->GetTick() - from);
            lastTick = copy->GetTick();
            track->AppendEvent(std::move(copy));
        }
        auto end = std::make_unique<CEventEndOfTrack>();
        end->SetTick(std::max(endTick - from, lastTick));
        track->AppendEvent(std::move(end));
    }
    if (addConductor && result->GetTrackCount() > 0 && !result->GetTrack(0)->IsConductor()) {
        CTrack* conductor = result->InsertTrack(0);
        conductor->SetConductor(true);
        auto end = std::make_unique<CEventEndOfTrack>();
        end->SetTick(0);
        conductor->AppendEvent(std::move(end));
    }
    return result.release();
}

BOOL CCindelView::CopyDataToClipboard(CChunkSerializer* data) {
    if (!data)
        return FALSE;
    CMemFile file(65536);
    if (!data->Save(file, nullptr) || file.GetLength() == 0)
        return FALSE;
    const size_t size = static_cast<size_t>(file.GetLength());
    CGlobalMemory block;
    if (!block.Alloc(kGlobalMemoryShare, size))
        return FALSE;
    void* bytes = block.Lock();
    if (!bytes)
        return FALSE;
    file.SeekToBegin();
    file.Read(bytes, static_cast<UINT>(size));
    block.Unlock();
    IClipboardHost* clipboard = GetClipboardHost();
    if (!clipboard || !clipboard->Open())
        return FALSE;
    bool placed = false;
    if (clipboard->Empty()) {
        HGLOBAL handle = block.Detach();
        placed = clipboard->SetData(m_clipboardFormat, handle);
        if (!placed)
            GlobalFree(handle);
    }
    clipboard->Close();
    return placed ? TRUE : FALSE;
}

BOOL CCindelView::CopySelection() {
    std::unique_ptr<CCindelData> data(CreateSelectionData(FALSE, FALSE, FALSE, FALSE));
    if (!data)
        return FALSE;
    const BOOL copied = CopyDataToClipboard(data.get());
    if (CMainFrame* frame = GetMainFrame())
        frame->SetMessageText(copied ? "選択範囲をクリップボードへ保存しました。" : "コピーに失敗しました。");
    return copied;
}

// --- View commands of this file ---------------------------------------------------------------

void CCindelView::OnViewOutputPane(UINT) {
    if (m_outputWnd->IsShown())
        HideOutputPane();
    else
        ShowOutputPane();
}

void CCindelView::OnUpdateViewOutputPane(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_outputWnd->IsShown() ? 1 : 0);
}

// --- Sheet switches and the other view operations ---------------------------------------------

void CCindelView::SwitchSheet(bool trackList) {
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnDeactivate();
    if (trackList) {
        m_trackListShown = m_trackListShown ? 0 : 1;
        m_playMonitorShown = 0;
    } else {
        m_playMonitorShown = m_playMonitorShown ? 0 : 1;
        m_trackListShown = 0;
    }
    RecalcLayout();
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnActivate();
}

BOOL CCindelView::ShowTrackSheet() {
    const BOOL hidden = m_trackListShown || m_playMonitorShown;
    if (m_trackListShown)
        SwitchSheet(true);
    if (m_playMonitorShown)
        SwitchSheet(false);
    return hidden;
}

void CCindelView::OnViewTrackList(UINT) {
    SwitchSheet(true);
}

void CCindelView::OnUpdateViewTrackList(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_trackListShown ? 1 : 0);
}

void CCindelView::OnViewPlayMonitor(UINT) {
    SwitchSheet(false);
}

void CCindelView::OnUpdateViewPlayMonitor(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_playMonitorShown ? 1 : 0);
}

void CCindelView::OnViewResetPaneSizes(UINT) {
    STrackSheetSlots& slots = m_trackSheet->GetLayout();
    slots.eventListWidth = CTrackSheet::kDefaultEventListWidth;
    slots.eventListHeight = CTrackSheet::kDefaultEventListHeight;
    slots.trackSelectWidth = CTrackSheet::kDefaultTrackSelectWidth;
    slots.graphHeight[0] = slots.graphHeight[1] = CTrackSheet::kDefaultGraphHeight;
    if (m_outputWnd->GetHeight() != 100) {
        m_outputWnd->SetHeight(100);
        RecalcLayout();
    } else if (m_trackListShown) {
        m_trackSheet->SetLayoutDirty();
    } else {
        m_trackSheet->RecalcLayout(FALSE);
    }
}

void CCindelView::OnStepLock(UINT) {
    int tick = m_host->GetInsertTick(false);
    if (m_settings.stepLockMode == 1) {
        tick = m_song->MeasureToTick(m_song->GetMeasureAt(tick) + 1);
        // The second lock at the same place unlocks.
        if (tick == m_song->GetStepLock())
            tick = 0;
    }
    m_song->SetStepLock(tick);
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnSongChanged(0);
}

void CCindelView::OnStepUnlock(UINT) {
    m_song->SetStepLock(0);
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnSongChanged(0);
}

void CCindelView::OnUpdateStepUnlock(CCmdUI* cmdUI) {
    cmdUI->Enable(m_song && m_song->GetStepLock() != 0 ? TRUE : FALSE);
}

void CCindelView::OnOnionColor(UINT id) {
    CTrack* track = m_song->GetCurrentTrack();
    if (!track || track->IsConductor() || !m_song->GetTrackLabels().IsEmpty())
        return;
    const BYTE color = id == ID_TRACK_ONION_AUTOMATIC ? 255 : static_cast<BYTE>(id - ID_TRACK_ONION_RED);
    if (track->GetOnionSkinColor() == color)
        return;
    CTrack changed;
    CopyTrackProperties(&changed, track);
    changed.SetOnionSkinColor(color);
    auto* command = new CCommandTrackProperty;
    command->AddProperty(m_song->GetCurrentTrackIndex(), changed);
    ExecuteCommand(command, TRUE, TRUE, TRUE);
}

void CCindelView::OnUpdateOnionColor(CCmdUI* cmdUI) {
    const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
    if (!track || track->IsConductor() || !m_song->GetTrackLabels().IsEmpty()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const BYTE color =
        cmdUI->m_nID == ID_TRACK_ONION_AUTOMATIC ? 255 : static_cast<BYTE>(cmdUI->m_nID - ID_TRACK_ONION_RED);
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(track->GetOnionSkinColor() == color ? 1 : 0);
}

void CCindelView::OnSameColorTrack(UINT id) {
    const CTrack* track = m_song->GetCurrentTrack();
    if (!track || track->GetOnionSkinColor() == 255)
        return;
    const int count = m_song->GetTrackCount();
    const int current = m_song->GetCurrentTrackIndex();
    const bool forward = id == ID_TRACK_NEXT_SAME_COLOR;
    for (int step = 1; step < count; ++step) {
        const int index = forward ? (current + step) % count : (current - step + count) % count;
        if (m_song->GetTrack(index)->GetOnionSkinColor() == track->GetOnionSkinColor()) {
            SetCurrentTrack(index, TRUE);
            return;
        }
    }
}

BOOL CCindelView::PreTranslateMessage(MSG* message) {
    const UINT kind = message->message;
    if (kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN || kind == WM_KEYUP || kind == WM_SYSKEYUP) {
        CCindelViewSheet* sheet = GetActiveSheet();
        const BOOL down = kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN;
        if (sheet && sheet->OnToolKey(static_cast<BYTE>(message->wParam), down))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(message);
}
