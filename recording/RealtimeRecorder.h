#pragma once

// One real-time recording session's logic, apart from its window: it begins runs (with
// count-in, loop range and metronome), stamps each incoming short message with the tick that
// playback has reached, turns it into an event of the take's command and, when playback stops,
// hands the take to the view as one undo step. The dialog (RecordRealtimeDlg.h) owns one and
// feeds it its controls' values; tests drive it through a host of their own.
//
// Threads: the user-interface thread only. The play clock is read, never the playback thread.

#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/midi/Midi.h"

class CCindelData;
class CCommand;
class CCommandEventRealtimeRecord;
class CModule;
class CTrack;

// What a run asks of the view (IViewServices::StartRecordPlayback).
struct SRecordRun {
    WORD speed = 100;
    bool metronome = false;
    BYTE metronomePort = 0;
    BYTE metronomeChannel = 9;
    BYTE keyFirstBeat = 67;
    BYTE keyOtherBeats = 68;
    int startTick = -1;     // where playback starts, -1 keeps the play position
    int loopStartTick = -1; // the loop's and the take's start, -1 none
    int endTick = -1;       // -1 the end of the song, -2 past it, otherwise the stop tick
    int silencedTrack = -1;
    bool loop = false;
};

class IRealtimeRecordHost {
public:
    virtual ~IRealtimeRecordHost() = default;
    // The view's play clock: the position, the tempo there and the millisecond it was set.
    virtual void GetPlayClock(int* position, float* tempo, DWORD* time) = 0;
    virtual DWORD Now() = 0;
    virtual bool IsPlaying() = 0;
    virtual int GetPlayPosition() = 0;
    virtual bool IsInputChannel(BYTE channel) = 0;
    virtual bool IsControlDown() = 0;
    virtual CCindelData* GetSong() = 0;
    // The instrument definition of the current track's port; may be null.
    virtual CModule* GetCurrentModule() = 0;
    virtual void StartRecordPlayback(const SRecordRun& run) = 0;
    virtual void StopPlayback() = 0;
    // Hands command to the undo manager, which owns it from the call on.
    virtual bool ExecuteCommand(CCommand* command) = 0;
    // The MIDI thru: switched off (after releasing its keys) while a take of mode 1 or 2 runs.
    virtual void SetMidiThruEnabled(bool enabled) = 0;
    // Mode 2: the track of a device and channel, -1 when unrouted.
    virtual int FindRouteTrack(HMIDIIN device, BYTE channel) = 0;
    // Mode 1: whether the MIDI thru would echo now, and a message to the current track's output
    // device (the dialog sounds the replacement notes itself).
    virtual bool IsThruActive() { return false; }
    virtual void SendToCurrentTrack(DWORD /*message*/) {}
    // Mode 2: a take begins; the routes open their devices and build their map.
    virtual void PrepareRoutes() {}
};

// Mode 1, note modify: what replaces the existing notes and where they are found.
struct SNoteModifySettings {
    BYTE target = 0;      // 0 all notes at the nearest tick, 1 the nearest key there, 2 event order
    bool note = false;    // the played key (else the old note's)
    bool tick = true;     // the played tick
    bool gate = true;     // the played length
    bool velocity = true; // the played velocity
};

// The values a run is begun with: the dialog's controls.
struct SRealtimeRecordSettings {
    WORD speed = 100; // percent, 1..1000
    int countIn = 0;  // bars, 0..100
    bool startChecked = false;
    int startTick = 0;
    bool endChecked = false;
    int endTick = 0;
    bool loopChecked = false;
    BYTE mode = 0;          // 0 current track, 1 note modify, 2 multi-channel
    int quantize = -1;      // the input-quantize grid row, -1 none
    bool immediate = false; // the immediate-reflection check box
    bool metronome = true;
    BYTE metronomePort = 0;
    BYTE metronomeChannel = 9;
    BYTE keyFirstBeat = 67;
    BYTE keyOtherBeats = 68;
    bool recordOnInput = false;
};

class CRealtimeRecorder {
public:
    explicit CRealtimeRecorder(IRealtimeRecordHost* host);
    ~CRealtimeRecorder();

    // The tick at elapsed milliseconds after the clock {position, tempo} was set, at speed
    // percent and resolution res, in the order and with the single-precision constants playback
    // has always been stamped with.
    static int ComputeTick(int position, float tempo, WORD speed, int resolution, DWORD elapsed);
    // Where a run begins for the start tick and count-in: countIn bars before start, at the same
    // offset in its measure. Bars before bar 1 have bar 1's length and negative ticks: playback
    // counts them in before the song's start.
    static int ComputePreRoll(const CCindelData* song, int startTick, int countIn);

    SRealtimeRecordSettings& Settings() { return m_settings; }
    SNoteModifySettings& NoteModifySettings() { return m_noteModify; }

    // The start button: a take in progress is discarded, the pending notes cleared, and a take
    // begins.
    void StartRecording();
    // A run with or without recording.
    void BeginRun(bool record);
    // Input of the main frame's listener list (also the PC keys' and the on-screen keyboard's,
    // whose device is null).
    void OnShortMessage(HMIDIIN device, DWORD message);
    // After every stop of a running playback: commits the take; true when a take was handed on.
    bool OnPlaybackStopped();
    // Before another edit: a take without immediate reflection is stopped and so committed.
    void OnBeforeEdit();
    // Closing: a take in progress is committed.
    void OnClose();

    bool IsRecording() const { return m_recording != 0; }
    const CCommandEventRealtimeRecord* GetCommand() const { return m_command.get(); }
    // Forgets the notes whose note-on came without their note-off yet.
    void ClearPending();
    // The adjusted tick of a note start (input quantize, loop folding).
    int AdjustNoteTick(int tick) const;

private:
    struct SPending {
        int tick = 0;
        BYTE velocity = 0;
    };

    // One replacement note of mode 1 waiting for its note-off.
    struct SNoteModifyInfo {
        int tick = 0;
        int onTick = 0;
        BYTE velocity = 0;
        BYTE key = 0;
        int gate = 0;
    };

    int CurrentTick(DWORD elapsedOverride, bool useOverride);
    void BeginNoteModify(int startTick);
    void HandleNoteModify(DWORD message, int tick);
    // Fills m_modifyTargets with the indexes of the notes that a key played at tick replaces.
    void FindNoteModifyTargets(int tick, BYTE key);
    void EndNoteModify();
    // A discarded take: the sounding replacement notes get their note-offs, nothing is recorded.
    void DiscardNoteModify();
    void HandleMessage(HMIDIIN device, DWORD message, bool startedNow);

    IRealtimeRecordHost* m_host;
    SRealtimeRecordSettings m_settings;
    BYTE m_recording = 0;
    SPending m_pending[128];
    std::unique_ptr<CCommandEventRealtimeRecord> m_command;
    WORD m_speed = 100;
    // A count-in before bar 1: the view holds its position at 0 until the run reaches it, at
    // m_countInEnd (Now's milliseconds); input before then is stamped at 0.
    bool m_countingIn = false;
    DWORD m_countInEnd = 0;
    CModule* m_module = nullptr;
    CCindelData* m_song = nullptr;
    int m_quantize = -1;
    BYTE m_loop = 0;
    int m_recordStart = -1;
    int m_recordEnd = -1;
    BYTE m_immediate = 0;
    BYTE m_mode = 0;
    BYTE m_thruOff = 0;
    SNoteModifySettings m_noteModify;
    CTrack* m_modifyTrack = nullptr;
    std::vector<BYTE> m_modifyMarks;
    // By key; cleared, not freed, so that a take's input stops allocating once it has warmed up.
    std::vector<std::vector<SNoteModifyInfo>> m_modifyNotes;
    std::vector<int> m_modifyTargets;
    int m_modifyCursor = 0;
};
