#pragma once

// The one main view: the owner of everything that belongs to the open song. It holds the song,
// the undo manager, the current selection, the MIDI ports, the playback thread and the three
// sheets, lays out the shown sheet above the output pane, and is the single road by which edits
// and play-position changes reach the song (ExecuteCommand, ExecuteDirect, UndoDirect,
// SetPlayPosition): each runs inside a pause guard that stops the playback thread and starts it
// again afterwards while playing. Everything here runs on the user-interface thread.

#include <functional>
#include <memory>

#include "editing/CommandManager.h"
#include "foundation/FileHistory.h"
#include "midi/MidiInPort.h"
#include "midi/MidiOutPort.h"
#include "panes/framework/PaneViewServices.h"
#include "platform/gui/Wnd.h"
#include "ui/controls/SplitterBar.h"

class CCindelData;
class CCindelViewSheet;
class CTrackSheet;
class CTrackListSheet;
class CPlayMonitorSheet;
class CCommand;
class CModule;
class COutputWnd;
class CPerformThread;
class CSelection;
class CMidiSyncMTCMaster;
class CMidiSyncMMCSlave;
class CMidiSyncTimingClockMaster;
class CCindelViewHost;
class IPlaybackHost;
class CChunkSerializer;
class CIniFile;
class CCmdUI;
class CEventBase;

// The messages of the playback thread to the view.
constexpr UINT WM_PLAY_PROGRESS = 0x8001; // WM_APP + 1: wParam tick, lParam the tempo's float bits
constexpr UINT WM_PLAY_END = 0x8002;      // WM_APP + 2
// The playback thread rang: its waiting messages are dispatched on the view's thread.
constexpr UINT WM_PLAYBACK_WAITING = 0x8003;
// The view's timer of the automatic backup.
constexpr UINT_PTR kBackupTimerId = 103;

class CCindelView : public CWnd, public CSplitterBarEvent, public IPaneViewServices {
public:
    CCindelView();
    ~CCindelView() override;

    // The one view of the process; null before it is constructed and after it is destroyed.
    static CCindelView* GetInstance();

    // --- Layout ---------------------------------------------------------------------------------
    void RecalcLayout();
    void ShowOutputPane();
    void HideOutputPane();
    COutputWnd* GetOutputWnd() const { return m_outputWnd.get(); }
    void OnSplitterMove(CSplitterBar* bar, int left, int top, int right, int bottom) override;
    void OnSplitterReset(CSplitterBar* bar) override;

    // --- Sheets ---------------------------------------------------------------------------------
    // The play monitor when its flag is set, else the track list when its flag is set, else the
    // track edit sheet.
    CCindelViewSheet* GetActiveSheet() const override;
    CTrackSheet* GetTrackSheet() const override { return m_trackSheet.get(); }
    CTrackListSheet* GetTrackListSheet() const override { return m_trackListSheet.get(); }
    CPlayMonitorSheet* GetPlayMonitorSheet() const { return m_playMonitorSheet.get(); }
    bool IsTrackListShown() const { return m_trackListShown != 0; }
    bool IsPlayMonitorShown() const { return m_playMonitorShown != 0; }
    // Leaves the track list and the play monitor, so that the track edit sheet is shown.
    BOOL ShowTrackSheet() override;

    // --- The edit road --------------------------------------------------------------------------
    // Runs command through the undo manager inside a pause guard; the undo manager owns it from
    // the call on, whatever the result.
    BOOL ExecuteCommand(CCommand* command, BOOL showMessage, BOOL execute, BOOL releaseNotes) override;
    // The low-load performance dialog, run modally by its command while playback, the monitors'
    // drawing and the automatic backup rest; installed by the dialogs' subsystem (and tests).
    static void SetLowLoadPerformanceDialog(std::function<void()> run);
    // The playback host of the view's ports, for a playback thread of another owner.
    IPlaybackHost* GetPlaybackHost() const override;
    // A command's own Execute or Undo inside a pause guard, outside the undo history (auditions).
    BOOL ExecuteDirect(CCommand* command) override;
    void UndoDirect(CCommand* command) override;
    void UndoOrRedo(bool redo) override;
    CCommandManager* GetCommandManager() const override { return m_commandManager.get(); }
    bool IsModified() const override;

    // --- Song, selection, tracks ----------------------------------------------------------------
    CCindelData* GetData() const override { return m_song.get(); }
    CSelection* GetSelection() const override { return m_selection.get(); }
    const CString& GetSongPath() const override { return m_songPath; }
    void UpdateTitle() override;
    void SetSelection(CSelection* selection) override;
    void ClearSelection(BOOL notify) override;
    void SetCurrentTrack(int track, BOOL reselect) override;
    void OnTracksChanged();
    BOOL GetEventListCursor(int* row, BOOL requireEvent) override;
    // The event list is where inserts go: it has the focus (with useLastFocus: it is the pane
    // that had it last), the track edit sheet is shown and the list's pane is visible in it.
    BOOL IsEventListActive(BOOL useLastFocus);
    BOOL IsInputChannel(BYTE channel) const override { return channel == m_midiInChannel; }
    BYTE GetMidiInChannel() const override { return m_midiInChannel; }
    bool IsDefaultVelocityOn() const { return m_defaultVelocity != 0; }
    CMidiOutPort* GetMidiOutPort(int port) override { return &m_midiOutPorts[port]; }
    CMidiOutPort* GetMidiOutPorts() override { return m_midiOutPorts; }
    CMidiInPort* GetMidiInPort(int port) { return &m_midiInPorts[port]; }
    CFileHistory& GetFileHistory() { return m_fileHistory; }
    CPerformThread* GetPerformThread() const { return m_performThread.get(); }

    // --- MIDI port settings ("MidiIn.ini", "MidiOut.ini") ------------------------------------------
    void ExchangeMidiInSettings(BOOL save);
    void ExchangeMidiOutSettings(BOOL save);
    // The monitors' drawing threads read the output devices' state mirrors: they stop while the
    // ports are reopened (a device that is no longer used is freed) and follow the new devices
    // afterwards. Pauses nest: the monitors start again with the last resume, so that a port
    // reopened inside the preferences dialog does not restart them while the dialog is open.
    void PauseMonitors();
    void ResumeMonitors();

    // --- Clipboard ------------------------------------------------------------------------------
    UINT GetClipboardFormat() const { return m_clipboardFormat; }
    // Null when the selection gives no tracks or range; the caller owns the result.
    CCindelData* CreateSelectionData(BOOL addConductor, BOOL expandLinks, BOOL asParts,
                                     BOOL keepPorts) override;
    BOOL CopyDataToClipboard(CChunkSerializer* data) override;
    BOOL CopySelection() override;

    // --- Transport ------------------------------------------------------------------------------
    void StartPlayback(BOOL loop, BOOL solo, BOOL resumePause, BOOL preroll) override;
    void StartRecordPlayback(WORD speedPercent, BOOL metronomeOn, BYTE metronomePort, BYTE metronomeChannel,
                             BYTE keyFirstBeat, BYTE keyOtherBeats, int startTick, int loopStartTick,
                             int endTick, int silencedTrack, BOOL loop) override;
    void StopPlayback(BOOL keepPosition) override;
    int ResolveStopTick(BYTE rule);
    void SetPlayPosition(int tick, BOOL follow, const float* tempo, BOOL force) override;
    void StorePlayPosition(int tick, const float* tempo);
    // After an edit, while stopped: the tempo in force at the play position is read again and the
    // play-time panels show it.
    void RefreshTempo();
    void ApplyMuteChange() override;
    void ResetOutputDeviceStates();
    void GetLoopRange(int* begin, int* end);
    // Sends, per port and channel of the song, the program and the synchronisable controller
    // values in force at the play position.
    void MatchMidiDeviceState();
    int GetPlayPosition() const override { return m_playPosition; }
    float GetTempo() const override { return m_tempo; }
    // The millisecond (timeGetTime) at which the play position and the tempo were last set.
    DWORD GetPositionChangeTime() const override { return m_positionChangeTime; }
    bool IsPlaying() const override { return m_playing != 0; }
    bool IsLoopOn() const override { return m_loop != 0; }
    int GetPausePosition() const { return m_pausePosition; }
    int GetStartTick() const { return m_startTick; }
    // The playback thread's messages, also posted as WM_PLAY_PROGRESS and WM_PLAY_END.
    LRESULT OnPlayProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlayEnd(WPARAM wParam, LPARAM lParam);

    // --- Song files -----------------------------------------------------------------------------
    static void GetSongFileExtension(CString* out, BOOL withDot, BOOL upperCase);
    CCindelData* CreateDefaultSong();
    CCindelData* CreateNewSong(CModule* module);
    int QuerySaveChanges();
    BOOL OpenFile(CString path);
    BOOL SaveFile();
    BOOL SaveFileAs();
    void AfterSongReplaced();
    BOOL LoadFileToClipboard(CString path);

    // --- Standard MIDI File export --------------------------------------------------------------
    BOOL ExportSmf(BOOL askPath);
    static void ExpandMeasureLinks(CCindelData* song);
    static void RepeatLoopRange(CCindelData* song, int begin, int end, int count);

    // --- Settings -------------------------------------------------------------------------------
    void LoadSettings(BOOL save);
    // What the view keeps when the program ends: playback stops (releasing sounding notes), the
    // settings go to "System.ini" and the recent-file list to "FileHistory.ini". The window's
    // destruction writes them only when this has not run.
    void SaveSettingsAtEnd();
    void ExchangeSyncSettings(BOOL save);
    void CheckSoftSynthVolume();
    // The layouts of the track sheet, the track list and the output pane in the window ini file.
    void ExchangeLayouts(CIniFile& file, BOOL save);
    SViewSettings& GetSettings() override { return m_settings; }
    const SViewSettings& GetSettings() const override { return m_settings; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    CWnd* GetViewWnd() override { return this; }

    // Command handlers (the view's message map).
    void OnFileNew(UINT id);
    void OnFileOpen(UINT id);
    void OnFileSave(UINT id);
    void OnFileSaveAs(UINT id);
    void OnFileRecent(UINT id);
    void OnUpdateFileRecent(CCmdUI* cmdUI);
    void OnFileRecentClear(UINT id);
    void OnUpdateFileRecentClear(CCmdUI* cmdUI);
    void OnFileExportSmf(UINT id);
    void OnFileReexportSmf(UINT id);
    void OnPlayStop(UINT id);
    void OnUpdatePlayStop(CCmdUI* cmdUI);
    void OnPause(UINT id);
    void OnUpdatePause(CCmdUI* cmdUI);
    void OnLoop(UINT id);
    void OnUpdateLoop(CCmdUI* cmdUI);
    void OnSpeed(UINT id);
    void OnUpdateSpeed(CCmdUI* cmdUI);
    void OnSongStart(UINT id);
    void OnSongEnd(UINT id);
    void OnPreviousBar(UINT id);
    void OnPreviousTwoBars(UINT id);
    void OnNextBar(UINT id);
    void OnMark(UINT id);
    void OnUpdateMark(CCmdUI* cmdUI);
    // Special playbacks, loop markers, position steps, resets (CindelViewPlay.cpp).
    int GetPlayMeasure() const override;
    void StartBarPlayback(BOOL loop);
    void JumpToMark(int index);
    CString GetChordTextAtPlayPosition();
    void OnBarSolo(UINT id);
    void OnUpdateBarSolo(CCmdUI* cmdUI);
    void OnBarLoop(UINT id);
    void OnUpdateBarLoop(CCmdUI* cmdUI);
    void OnSoloPlay(UINT id);
    void OnUpdateSoloPlay(CCmdUI* cmdUI);
    void OnStop(UINT id);
    void OnLoopMarkers(UINT id);
    void OnUpdateLoopMarkers(CCmdUI* cmdUI);
    void OnLoopSelectionPriority(UINT id);
    void OnUpdateLoopSelectionPriority(CCmdUI* cmdUI);
    void OnQuantizeStep(UINT id);
    void OnMarkStep(UINT id);
    void OnGmReset(UINT id);
    void OnPanic(UINT id);
    void OnResetDeviceStates(UINT id);
    void OnChordAtPosition(UINT id);
    void OnLowLoadPerformance(UINT id);
    // Track, quantize-unit and track play commands.
    void OnPreviousTrack(UINT id);
    void OnUpdatePreviousTrack(CCmdUI* cmdUI);
    void OnNextTrack(UINT id);
    void OnUpdateNextTrack(CCmdUI* cmdUI);
    void OnTrackItem(UINT id);
    void OnUpdateTrackItem(CCmdUI* cmdUI);
    void OnTrackPlay(UINT id);
    void OnUpdateTrackPlay(CCmdUI* cmdUI);
    void OnSoloTrack(UINT id);
    void OnUpdateSoloTrack(CCmdUI* cmdUI);
    void OnAllTracksPlay(UINT id);
    void OnQuantizeUnit(UINT id);
    void OnUpdateQuantizeUnit(CCmdUI* cmdUI);
    void OnMatchDeviceState(UINT id);
    void OnAutoMatchDeviceState(UINT id);
    void OnUpdateAutoMatchDeviceState(CCmdUI* cmdUI);
    void OnViewOutputPane(UINT id);
    void OnUpdateViewOutputPane(CCmdUI* cmdUI);
    void OnViewTrackList(UINT id);
    void OnUpdateViewTrackList(CCmdUI* cmdUI);
    void OnViewPlayMonitor(UINT id);
    void OnUpdateViewPlayMonitor(CCmdUI* cmdUI);
    void OnViewResetPaneSizes(UINT id);
    void OnStepLock(UINT id);
    void OnStepUnlock(UINT id);
    void OnUpdateStepUnlock(CCmdUI* cmdUI);
    void OnOnionColor(UINT id);
    void OnUpdateOnionColor(CCmdUI* cmdUI);
    void OnSameColorTrack(UINT id);
    // Clipboard, undo, delete, time and insert commands (CindelViewEdit.cpp).
    // Puts the event at row of the current track on the clipboard as a one-track song, with its
    // End of Track at the event's step; announces the result in the status bar.
    BOOL CopyEvent(int row);
    // Inserts event into the current track at the event-list cursor's row when the cursor is in
    // the track, else at the play position; through ExecuteCommand.
    BOOL InsertEvent(std::unique_ptr<CEventBase> event);
    void OnEditUndo(UINT id);
    void OnUpdateEditUndo(CCmdUI* cmdUI);
    void OnEditRedo(UINT id);
    void OnUpdateEditRedo(CCmdUI* cmdUI);
    void OnEditCut(UINT id);
    void OnEditBatchCut(UINT id);
    void OnEditCopy(UINT id);
    void OnEditPaste(UINT id);
    void OnEditDelete(UINT id);
    void OnEditBatchDelete(UINT id);
    void OnEditCancelSelection(UINT id);
    void OnEditInsertTime(UINT id);
    void OnEditDeleteTime(UINT id);
    void OnEventsSlice(UINT id);
    void OnEventsOctave(UINT id);
    void OnInsertNote(UINT id);
    void OnInsertProgramChange(UINT id);
    void OnInsertControlChange(UINT id);
    void OnInsertExclusive(UINT id);
    void OnInsertComment(UINT id);
    void OnInsertVariable(UINT id);
    void OnInsertTempo(UINT id);
    void OnInsertFromMidiIn(UINT id);
    void OnMarkInsert(UINT id);
    // The property and song dialogs' commands (CindelViewPropertyDialogs.cpp).
    BOOL DispatchPropertyDialogCommand(UINT id, int code, void* extra, void* handlerInfo);
    void OnPropertyDialog(UINT id);
    void OnUpdateTrackProperty(CCmdUI* cmdUI);
    void OnUpdateEventProperty(CCmdUI* cmdUI);
    void OnMarkDelete(UINT id);
    void OnUpdateMarkDelete(CCmdUI* cmdUI);
    void OnNoteSelection(UINT id);
    void OnUpdateNoteSelection(CCmdUI* cmdUI);
    // The enable rules: selection or event-list event, selection, batch (an event-list
    // selection or event), normal track, conductor track, song data on the clipboard.
    void OnUpdateSelectionOrEvent(CCmdUI* cmdUI);
    void OnUpdateSelection(CCmdUI* cmdUI);
    void OnUpdateQuickValueWithoutGraphs(CCmdUI* cmdUI);
    void OnUpdateBatchCommand(CCmdUI* cmdUI);
    void OnUpdateNormalTrack(CCmdUI* cmdUI);
    void OnUpdateConductorTrack(CCmdUI* cmdUI);
    void OnUpdateClipboardData(CCmdUI* cmdUI);
    // The edit-operation dialogs (CindelViewDialogs.cpp): each runs modally and executes its own
    // command.
    void OnEditDialog(UINT id);
    BOOL DispatchEditDialogCommand(UINT id, int code, void* extra, void* handlerInfo);
    void OnRefineRange(UINT id);
    void OnUpdateRefineRange(CCmdUI* cmdUI);

    // Select range, chord search, templates, parts files and the edit and insert commands that
    // build their command directly (CindelViewEditCommands.cpp).
    BOOL DispatchEditInsertCommand(UINT id, int code, void* extra, void* handlerInfo);
    void OnSelectRange(UINT id);
    void OnInsertTemplate(UINT id);
    void OnExportParts(UINT id);
    void OnReadParts(UINT id);
    void OnDirectEditCommand(UINT id);
    void OnInsertTextEvent(UINT id);
    void OnUpdateTrackDelete(CCmdUI* cmdUI);
    void OnUpdateRestoreMeasureLinks(CCmdUI* cmdUI);

    // The key hook: key messages of windows inside the view go to the active sheet's tools first.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    int OnCreate(LPCREATESTRUCT create) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPlaybackPauseGuard;
    friend class CCindelViewHost;

    void PutSongInPlace(std::unique_ptr<CCindelData> song, const CString& path);
    void RefreshTrackComboBoxes();
    void RunStopRule(BYTE rule);
    // What a start hands the playback thread besides the song, the position and the notify.
    struct SPlaybackStart {
        WORD speed = 100;
        bool metronome = false;
        BYTE metronomePort = 0;
        BYTE metronomeChannel = 0;
        BYTE keyFirstBeat = 0;
        BYTE keyOtherBeats = 0;
        int stopTick = -1;
        int silencedTrack = -1;
        int singleTrack = -1;
        bool withMtc = true;
    };
    void HandPlaybackParameters(const SPlaybackStart& start);
    // The sheet switch of View > Track List (trackList) and View > Performance Monitor.
    void SwitchSheet(bool trackList);
    // Copy: the selection when there is one, else the event at the event-list cursor.
    BOOL CopySelectionOrEvent();

    // Owned objects, in the order they are made.
    std::unique_ptr<CSplitterBar> m_splitter;
    std::unique_ptr<COutputWnd> m_outputWnd;
    CMidiInPort m_midiInPorts[kMidiInPortCount];
    CMidiOutPort m_midiOutPorts[kMidiOutPortCount];
    std::unique_ptr<CCommandManager> m_commandManager;
    std::unique_ptr<CSelection> m_selection;
    CFileHistory m_fileHistory;
    std::unique_ptr<CPerformThread> m_performThread;
    std::unique_ptr<CTrackSheet> m_trackSheet;
    std::unique_ptr<CTrackListSheet> m_trackListSheet;
    std::unique_ptr<CPlayMonitorSheet> m_playMonitorSheet;
    std::unique_ptr<CMidiSyncMTCMaster> m_mtcMaster;
    std::unique_ptr<CMidiSyncMMCSlave> m_mmcSlave;
    std::unique_ptr<CMidiSyncTimingClockMaster> m_timingClockMaster;
    std::unique_ptr<CCindelData> m_song;
    // The engine's doors to the view (installed by the constructor, removed by the destructor).
    std::unique_ptr<CCindelViewHost> m_host;

    CString m_songPath;
    BYTE m_settingsSavedAtEnd = 0;
    // The Standard MIDI File destination the user chose or confirmed in this session. A path
    // that only came with a loaded song is asked again before Re-Export writes there.
    CString m_confirmedSmfPath;
    BYTE m_trackListShown = 0;
    int m_monitorPauseDepth = 0; // PauseMonitors calls not yet resumed
    BYTE m_playMonitorShown = 0;
    UINT m_clipboardFormat = 0;
    BYTE m_midiInChannel = 0;
    BYTE m_defaultVelocity = 0;
    SViewSettings m_settings;

    // Play state.
    int m_playPosition = 0;
    float m_tempo = 120.0f;
    DWORD m_positionChangeTime = 0;
    BYTE m_playing = 0;
    BYTE m_soloPlay = 0;
    BYTE m_barSoloPlay = 0;
    BYTE m_barLoopPlay = 0;
    BYTE m_loop = 0;
    int m_startTick = 0;
    int m_pausePosition = 0;
    WORD m_speed = 100;
};

// Stops the playback thread for the life of the guard (sending its pending note-offs when
// releaseNotes) and starts it again at the end while the view is playing, telling it the time
// it was paused.
class CPlaybackPauseGuard {
public:
    CPlaybackPauseGuard(CCindelView& view, BOOL releaseNotes);
    CPlaybackPauseGuard(const CPlaybackPauseGuard&) = delete;
    CPlaybackPauseGuard& operator=(const CPlaybackPauseGuard&) = delete;
    ~CPlaybackPauseGuard();

private:
    CCindelView& m_view;
    std::uint64_t m_pausedAt = 0;
};
