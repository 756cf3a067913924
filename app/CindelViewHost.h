#pragma once

// The engine's doors to the main view: the song's accessor host, the editing host, the playback
// host and listener and the MIDI-input host, all answered by the one view. The view installs it
// when it is made and removes it when it goes. Every call comes on the user-interface thread
// except OnPlaybackMessagesWaiting (playback thread) and the playback host's port questions that
// its comments name.

#include "editing/EditingCindelHost.h"
#include "editing/EditingServices.h"
#include "midi/MidiInHost.h"
#include "midi/PlaybackHost.h"

class CCindelView;

class CCindelViewHost : public CEditingCindelHost,
                        public IEditingHost,
                        public IPlaybackHost,
                        public IPlaybackListener,
                        public IMidiInHost {
public:
    explicit CCindelViewHost(CCindelView& view);
    CCindelViewHost(const CCindelViewHost&) = delete;
    CCindelViewHost& operator=(const CCindelViewHost&) = delete;
    ~CCindelViewHost() override;

    void Install();
    void Remove();

    // ICindelHost and IPlaybackHost.
    CCindelData* GetData() override;
    CSelection* GetSelection() override;
    // New commands of the panes, tools and dialogs take the view's edit road (recording commit,
    // playback paused, title refreshed when the modified state changes).
    bool ExecuteCommand(CCommand* command, bool showMessage, bool execute) override;
    CCommandManager* GetCommandManager() override;
    CMidiOutDevice* GetOutputDevice(int port) override;
    CModule* GetPortModule(int port) override;
    const CStringArray* FindDrumKeyNames(int port, const CString& map, const CString& program,
                                         const CString& bank) override;
    const CStringArray* GetDefaultDrumKeyNames() override;
    bool IsPlaying() override;
    void SetPlayPosition(int tick, bool follow) override;
    bool UseBeat() override;
    bool PCFrom0() override;
    // The track tools' quantize settings (the song's copy of them).
    void GetToolSettings(SToolSettings* settings) override;
    void SetToolSettings(const SToolSettings& settings) override;
    bool SetDefaultVelocityGate(int velocity, int gate, bool onlyIfAutomatic) override;
    void OutputEventJumpLine(UINT iconFlags, const CString& text, int track, int eventIndex) override;
    // The event property dialogs and their shared edits (CindelViewHostDialogs.cpp).
    void ShowEventPropertyDialog(CEventBase* event, int eventIndex, int trackIndex) override;
    bool ShowKeySignatureDialog(BYTE* keyIndex, bool insert) override;
    bool ShowTimeSignatureDialog(int* numerator, int* denominator, bool insert) override;
    bool ShowScaleDialog(CEventBase* scale, bool insert) override;
    bool ShowChordDialog(CEventBase* chord, bool insert) override;
    void ShowTextDialog(int eventIndex, int trackIndex, const CString& title, const CString& label) override;
    bool ApplyTempoEdit(int eventIndex, bool setTempo, const CString& tempoText, bool setBeat,
                        const CString& beatText) override;
    bool ApplyControlChangeEdit(int eventIndex, int macroId, bool setValue, const CString& valueText,
                                bool setGate, const CString& gateText, int trackIndex, CCommand** out,
                                bool audition) override;
    bool ApplyFormulaText(int eventIndex, const CString& text) override;

    // IEditingHost.
    void OnSongChanged(DWORD flags) override;
    void UpdateMarks() override;
    void UpdateTrackComboBoxes() override;
    void OnTracksChanged() override;
    void OnSelectionChanged() override;
    BYTE GetSelectionHitKind() override;
    int GetSelectionLookBackBeats() override;
    void ClearSelection(bool notify) override;
    bool IsTrackListSheetShown() override;
    bool IsPlayMonitorSheetShown() override;
    int GetPlayPosition() override;
    void StopPlayback(bool keepPosition) override;
    void ExpandMeasureLinks(CCindelData* song) override;
    void ClearOutputPane() override;
    void ShowOutputPane() override;
    void OutputLineWithTickRange(UINT iconFlags, const CString& text, int startTick, int endTick) override;
    bool ExecuteViewCommand(CCommand* command, bool showMessage, bool execute, bool releaseNotes) override;
    bool IsMidiThruActive() override;
    const CTrack* GetEventGraphPenPoints(int graph) override;
    bool IsEventGraphNotePositionsOnly() override;
    int GetOpenRecordingDialog() override;
    void StorePlayPosition(int tick) override;
    void UpdateTitle() override;
    void UpdateCurrentTimeWnds(bool force) override;
    void ShowQuantizeCustomizeDialog() override;
    // The event list's settings, filter and cursor (CindelViewHostEventList.cpp).
    bool IsRestAutoInsertOn() override;
    void SetRestAutoInsert(bool on) override;
    int GetNoteInsertSort() override;
    const CEventListFilter* GetEventListFilter() override;
    void SetEventListCursorRow(int row, bool takeTick) override;
    bool IsEventListFocused() override;
    bool IsEventListActive(bool useLastFocus) override;
    int GetEventListCursorRow() override;
    int GetEventListCursorColumn() override;
    void MoveEventListCursorTo(int row, int column, bool setAnchor, bool update, bool showStatus,
                               bool endOfTrackColumnFix, bool onlyIfChanged) override;
    bool IsEventListPreviewOn() override;
    void PreviewCursorNote() override;
    void PreviewCursorChord() override;
    bool IsFunctionKeySingleNoteGate() override;
    void GetHeldKeyVelocities(BYTE velocities[128]) override;

    // IPlaybackHost.
    bool UseTie() override;
    DWORD GetLookAheadMicroseconds() override;
    bool IsLoopMode() override;
    void StartPlayback(bool loop, bool solo, bool resumePause, bool preroll) override;
    void OnPauseCommand() override;
    CMidiInEventListenerManager* GetMidiInListeners() override;

    // IPlaybackListener.
    void OnPlaybackMessagesWaiting() override;
    void OnPlaybackMessage(int message, int tick, float tempo) override;

    // IMidiInHost.
    bool IsInputChannel(BYTE channel) override;
    bool IsApplicationActive() override;
    bool IsDefaultVelocityOn() override;

private:
    CCindelView& m_view;
};
