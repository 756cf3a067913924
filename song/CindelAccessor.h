#pragma once

// The song's door to the program around it. Events and the song reach the view, the undo
// manager, the instrument definitions, the MIDI devices and the property dialogs only through
// CCindelAccessor, a set of static functions that forward to the one installed ICindelHost.
// The application installs its host at start; tests install a fake. Without a host every
// question gets a harmless answer (no song, no device, nothing executed).

#include <memory>

#include "platform/core/Collections.h"

class CCindelData;
class CTrack;
class CEventBase;
class CCommand;
class CModule;
class CSelection;
class CMidiOutDevice;

// The editing tools' quantize settings that a song carries (chunks 1020 to 1024).
struct SToolSettings {
    int toolQuantize = 0;      // quantize grid row of the track edit sheet's tools
    bool tickQuantize = false; // tick-quantize switch, in its plain state
    bool gateQuantize = false; // gate-quantize switch
    int trackListQuantize = 0; // quantize grid row of the track list
    bool trackListTickQuantize = false;
};

// Implemented by the application (and by test fakes). Every function has a harmless default,
// so a fake overrides only what it needs. All calls come on the user-interface thread unless a
// function says otherwise.
class ICindelHost {
public:
    virtual ~ICindelHost() = default;

    // The view's current song.
    virtual CCindelData* GetData() { return nullptr; }
    // The view's current selection, never null in the program.
    virtual CSelection* GetSelection() { return nullptr; }
    // Hands a new command to the view's guarded execution and the undo manager, which keeps it
    // or deletes it when it refuses; with execute false it is recorded as already executed.
    // Ownership of command passes in every case.
    virtual bool ExecuteCommand(CCommand* command, bool showMessage, bool execute);
    // Builds the command that swaps newEvent in for the event at eventIndex of the track (-1 the
    // current track), keeping the old one for undo. Ownership of newEvent passes in every case.
    virtual CCommand* CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                            int trackIndex);
    // Builds the command that appends event at the End of Track's tick and moves the End of
    // Track on by step.
    virtual CCommand* CreateAddToLastCommand(int tick, std::unique_ptr<CEventBase> event, int step,
                                             int trackIndex);

    // The output device of view port 0..15 (A..P); null when none.
    virtual CMidiOutDevice* GetOutputDevice(int port);
    // The instrument definition of view port 0..15, null when none.
    virtual CModule* GetPortModule(int port);
    // The key-name table (128 names) of the bank named bank of program program of drum map map
    // in the definition of port; null when any of them is missing.
    virtual const CStringArray* FindDrumKeyNames(int port, const CString& map, const CString& program,
                                                 const CString& bank);
    // The default drum key-name table of the instrument definitions; null when none.
    virtual const CStringArray* GetDefaultDrumKeyNames();

    virtual bool IsPlaying() { return false; }
    virtual void SetPlayPosition(int tick, bool follow);

    // View settings: positions shown as measure:beat:tick ("UseBeat"), program numbers counted
    // from 0 ("PCFrom0").
    virtual bool UseBeat() { return true; }
    virtual bool PCFrom0() { return false; }
    // The editing tools' current quantize settings, and setting them from a song.
    virtual void GetToolSettings(SToolSettings* settings);
    virtual void SetToolSettings(const SToolSettings& settings);
    // Offers a new default velocity and/or gate (-1 = unchanged) to the editing tools.
    virtual bool SetDefaultVelocityGate(int velocity, int gate, bool onlyIfAutomatic);

    // Property dialogs. ShowEventPropertyDialog opens the dialog of the event's kind for the
    // event at eventIndex of the track; such dialogs apply their own change.
    virtual void ShowEventPropertyDialog(CEventBase* event, int eventIndex, int trackIndex);
    // Dialogs that return their result; each answers true on OK.
    virtual bool ShowKeySignatureDialog(BYTE* keyIndex, bool insert);
    virtual bool ShowTimeSignatureDialog(int* numerator, int* denominator, bool insert);
    // Edit the given event object in place.
    virtual bool ShowScaleDialog(CEventBase* scale, bool insert);
    virtual bool ShowChordDialog(CEventBase* chord, bool insert);
    // The one-line text dialog of comment, lyric, mark and cue-point events (eventIndex -1: new).
    virtual void ShowTextDialog(int eventIndex, int trackIndex, const CString& title, const CString& label);
    // The dialogs' shared edit routines that the event-list columns use.
    virtual bool ApplyTempoEdit(int eventIndex, bool setTempo, const CString& tempoText, bool setBeat,
                                const CString& beatText);
    virtual bool ApplyControlChangeEdit(int eventIndex, int macroId, bool setValue, const CString& valueText,
                                        bool setGate, const CString& gateText, int trackIndex, CCommand** out,
                                        bool audition);
    virtual bool ApplyFormulaText(int eventIndex, const CString& text);

    // An output-pane line whose double click makes track current and puts the event-list
    // cursor on event eventIndex. The default adds the plain line (OutputLine).
    virtual void OutputEventJumpLine(UINT iconFlags, const CString& text, int track, int eventIndex);
};

class CCindelAccessor {
public:
    // Installs the host (null removes it); the caller keeps ownership.
    static void SetHost(ICindelHost* host);
    static ICindelHost* GetHost();

    static CCindelData* GetData();
    // The song's current track, null when there is no song or the index is outside the tracks.
    static CTrack* GetCurrentTrack();
    // Event index of the current track (null when there is none or index is outside it).
    static CEventBase* GetCurrentTrackEvent(int index);
    // With track -1 the current track's event, else event index of track number track.
    static CEventBase* GetTrackEvent(int track, int index);
    static CSelection* GetSelection();
    // Hands command to the host (see ICindelHost::ExecuteCommand); false without a host.
    static bool ExecuteCommand(CCommand* command, bool showMessage = true, bool execute = true);
    // Builds the property command of ICindelHost::CreatePropertyCommand; null without a host.
    static CCommand* CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                           int trackIndex);
    // The usual end of a column edit: the property command for newEvent is handed out through
    // out when out is given, else executed. False when no command could be made or it refused.
    static bool ApplyPropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex, int trackIndex,
                                     CCommand** out);
    // The end of an accepted edit of a dialog (its OK): the property command for newEvent on the
    // current track is executed. An unchanged event, which the command refuses without an undo
    // step, is done all the same; false only when no command could be made.
    static bool ApplyAcceptedEdit(std::unique_ptr<CEventBase> newEvent, int eventIndex);
    // Performs the event now with the song, the current track's port device, channel and index.
    // Nothing without a current track or device. Does not pause playback.
    static void SendEvent(CEventBase* event);
    // The instrument definition of the current track's port; of track (-1 = current).
    static CModule* GetCurrentModule();
    static CModule* GetTrackModule(int track);
    // The output device of the current track's port.
    static CMidiOutDevice* GetCurrentOutputDevice();
    static bool IsPlaying();
    static void SetPlayPosition(int tick, bool follow);
    static bool UseBeat();
    static bool PCFrom0();
    // The same through the installed host; a plain output line without one.
    static void OutputEventJumpLine(UINT iconFlags, const CString& text, int track, int eventIndex);
};
