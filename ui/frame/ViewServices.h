#pragma once

// What the windows below the application (panes, dialogs, recording, toolbar controls) need of
// the one main view: its song and selection, the edit road, the transport and the output ports.
// The main view implements it and installs itself while it exists; the windows reach it only
// through GetViewServices, so they build and run without the application (tests install a
// fake). Everything here runs on the user-interface thread.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CCindelData;
class CChunkSerializer;
class CCommand;
class CCommandManager;
class CMidiOutPort;
class IPlaybackHost;
class CSelection;
class CWnd;

// The view settings of "System.ini" (section "General"), with their defaults.
struct SViewSettings {
    BYTE restTickOnStop = 1;
    BYTE restTickOnSoloStop = 1;
    bool autoSyncMidiState = false;
    int egStep = 48;
    bool useBeat = false;
    bool useTie = false;
    // How far ahead playback hands events to the devices, in milliseconds (0 to 5).
    int playLookAhead = 5;
    bool pcFrom0 = false;
    BYTE pausePlayMode = 1;
    bool msgAtImpSmf = false;
    BYTE restoreCcmAtImpSmf = 2;
    CString newFilePath;
    bool newFileEnable = false;
    int newFileTrack = 0;
    BYTE stepLockMode = 0;
    BYTE selNoteHitKind = 0;
    int selNotePrevBeat = 32;
    bool openLastEnable = false;
    BYTE msgsVolMode2 = 0;
    BYTE msgsVol = 30;
    bool msgsVolCtrl = true;
    bool loopSel = true;
    // Read by the controller-macro trees: the form of macro ids (0 hidden to 6), a fixed-width
    // font, the macro's colour.
    BYTE visibleCcmId = 0;
    bool ccmTreeFixedWidthFont = false;
    bool useMacroColor = false;
};

class IViewServices {
public:
    static constexpr int kMidiInPortCount = 4;
    static constexpr int kMidiOutPortCount = 16;

    virtual ~IViewServices() = default;

    // The view's window: the parent of its sheets, the first stop of command routing.
    virtual CWnd* GetViewWnd() = 0;
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) = 0;

    // --- The edit road ---------------------------------------------------------------------------
    // Runs command through the undo manager inside a pause guard; the undo manager owns it from
    // the call on, whatever the result.
    virtual BOOL ExecuteCommand(CCommand* command, BOOL showMessage, BOOL execute, BOOL releaseNotes) = 0;
    // A command's own Execute or Undo inside a pause guard, outside the undo history (auditions).
    virtual BOOL ExecuteDirect(CCommand* command) = 0;
    virtual void UndoDirect(CCommand* command) = 0;
    virtual CCommandManager* GetCommandManager() const = 0;
    // Edit > Undo or Redo: the recording dialog commits first, playback pauses around it.
    virtual void UndoOrRedo(bool redo) = 0;
    virtual bool IsModified() const = 0;

    // --- Song, selection, tracks -----------------------------------------------------------------
    virtual CCindelData* GetData() const = 0;
    virtual CSelection* GetSelection() const = 0;
    virtual const CString& GetSongPath() const = 0;
    virtual void UpdateTitle() = 0;
    // The view takes ownership of selection.
    virtual void SetSelection(CSelection* selection) = 0;
    virtual void ClearSelection(BOOL notify) = 0;
    virtual void SetCurrentTrack(int track, BOOL reselect) = 0;
    virtual BOOL GetEventListCursor(int* row, BOOL requireEvent) = 0;
    virtual BOOL IsInputChannel(BYTE channel) const = 0;
    virtual BYTE GetMidiInChannel() const = 0;
    // Port 0..15 (A..P); GetMidiOutPorts is the array of all sixteen.
    virtual CMidiOutPort* GetMidiOutPort(int port) = 0;
    virtual CMidiOutPort* GetMidiOutPorts() = 0;
    virtual SViewSettings& GetSettings() = 0;
    virtual const SViewSettings& GetSettings() const = 0;

    // --- Clipboard -------------------------------------------------------------------------------
    // Null when the selection gives no tracks or range; the caller owns the result.
    virtual CCindelData* CreateSelectionData(BOOL addConductor, BOOL expandLinks, BOOL asParts,
                                             BOOL keepPorts) = 0;
    virtual BOOL CopyDataToClipboard(CChunkSerializer* data) = 0;
    virtual BOOL CopySelection() = 0;

    // --- Transport -------------------------------------------------------------------------------
    virtual void StartPlayback(BOOL loop, BOOL solo, BOOL resumePause, BOOL preroll) = 0;
    virtual void StartRecordPlayback(WORD speedPercent, BOOL metronomeOn, BYTE metronomePort,
                                     BYTE metronomeChannel, BYTE keyFirstBeat, BYTE keyOtherBeats,
                                     int startTick, int loopStartTick, int endTick, int silencedTrack,
                                     BOOL loop) = 0;
    virtual void StopPlayback(BOOL keepPosition) = 0;
    virtual void SetPlayPosition(int tick, BOOL follow, const float* tempo, BOOL force) = 0;
    virtual void ApplyMuteChange() = 0;
    virtual int GetPlayPosition() const = 0;
    virtual float GetTempo() const = 0;
    // The millisecond (timeGetTime) at which the play position and the tempo were last set.
    virtual DWORD GetPositionChangeTime() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsLoopOn() const = 0;
    virtual int GetPlayMeasure() const = 0;
    // The playback host of the view's ports, for a playback thread of another owner.
    virtual IPlaybackHost* GetPlaybackHost() const = 0;
};

// The installed view; null while there is none.
IViewServices* GetViewServices();
void SetViewServices(IViewServices* view);
