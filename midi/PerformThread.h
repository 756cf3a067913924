#pragma once

// The player: plays a song to the MIDI output ports in real time on a thread of its own. It keeps
// a fractional song position in ticks, advances it from the clock by the tempo in force, sends
// every event whose time has come through the output device of the track's port, schedules and
// sends note-offs, sounds the metronome, drives the MIDI Time Code and timing-clock masters and
// reports its position to a listener. Between two steps it waits until the next thing is due
// (at most 1 ms), so that an event goes out at its own time rather than at the next look at a
// millisecond clock.
//
// With a look-ahead (the host's setting, at most kMaximumLookAhead) each step also hands over
// what falls due within the look-ahead, each message with its due time from the tempo map, so
// that a thread that wakes late still plays on time. The position stays that of the clock: the
// progress, the loop and stop boundaries, the end and a restart all follow what has been heard.
// A stop (also for a mute or an edit) drops what the devices still hold for later than the last
// step and takes the note-offs and pedal releases among it back, so that they follow at once.
//
// Threads. The owner (the user-interface thread) sets the fields and calls Start, Stop and the
// other controls while the thread is stopped; Start takes a copy of what the user interface may
// change meanwhile (ports, mute states, settings). While the thread runs it reads the song
// without a lock: whoever changes the song stops the player first. What the two threads share
// while the player runs is lock-free: the fast-forward switch, the stop flag and the queue of
// progress and end messages. No lock is held while a message is sent.

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "foundation/WorkThread.h"
#include "midi/PlaybackHost.h"
#include "song/EventBase.h"

class CCindelData;
class CTrack;
class CModule;
class CMidiOutDevice;
class CMidiSyncMTCMaster;
class CMidiSyncTimingClockMaster;

class CPerformThread : public CWorkThread, private IPlaybackSchedule {
public:
    static constexpr int kPortCount = 16;
    static constexpr int kChannelCount = 16;
    // The track index of a metronome click's note-off.
    static constexpr WORD kMetronomeTrack = 0xFFFF;
    // At most one progress message in this time.
    static constexpr std::uint64_t kProgressIntervalMicroseconds = 50000;
    // A metronome click sounds this many ticks.
    static constexpr int kClickLength = 10;
    // The run waits for the next event at most this long at a time, so that a stop, the
    // fast-forward key and the progress messages are never held up longer.
    static constexpr DWORD kMaximumWaitMicroseconds = 1000;
    // The longest look-ahead, in microseconds.
    static constexpr DWORD kMaximumLookAhead = 5000;

    // A note-off that is due at tick.
    struct NOTEOFF {
        int tick;
        CMidiOutDevice* device;
        BYTE key;
        BYTE channel;
        WORD trackIndex; // kMetronomeTrack for a click
    };

    CPerformThread();
    CPerformThread(const CPerformThread&) = delete;
    CPerformThread& operator=(const CPerformThread&) = delete;
    ~CPerformThread() override;

    // The view's side (ports, settings); null plays to no device. The clock (null: the system
    // clock). Set while stopped.
    void SetHost(IPlaybackHost* host) { m_host = host; }
    void SetClock(IPlaybackClock* clock);
    IPlaybackClock& GetClock() const { return *m_clock; }

    // Fields set by the owner while the thread is stopped.
    void SetSong(CCindelData* song) { m_song = song; }
    CCindelData* GetSong() const { return m_song; }
    // The song position in ticks; advanced by the run, left where it was when the thread stops.
    // Read it only while stopped; while playing the progress messages carry it.
    void SetPosition(double position) { m_position = position; }
    double GetPosition() const { return m_position; }
    // Percent; 100 plays at the tempo.
    void SetSpeed(WORD percent) { m_speed = percent; }
    // -1 none; above 0 stop when reached; any other value (0, -2...) plays until stopped.
    void SetStopTick(int tick) { m_stopTick = tick; }
    // The notes of this track index are not sounded; -1 none.
    void SetSilencedTrack(int track) { m_silencedTrack = track; }
    // Solo: only this track index and the conductor tracks play; -1 all.
    void SetSingleTrack(int track) { m_singleTrack = track; }
    // The next run credits the time from timestamp (the player's clock, GetClock()) to its start,
    // so that the position keeps pace with the clock across a pause for an edit.
    void SetResumeTimestamp(std::uint64_t microseconds);
    void ClearResumeTimestamp() { m_hasResumeTimestamp = false; }

    // Messages go to listener with these ids; an id of 0 or less is not posted.
    void SetNotify(IPlaybackListener* listener, int progressMessage, int endMessage);
    // Loop end 0 = no loop; -1 = repeat the song from loopStart when it ends; above 0 = jump from
    // loopEnd back to loopStart. (0, 0) = no loop.
    void SetLoop(int loopStart, int loopEnd);
    void SetMetronome(bool on, BYTE port, BYTE channel, BYTE keyFirstBeat, BYTE keyOtherBeats);
    // Kept only when it is enabled and its device sends, else none.
    void SetMTCMaster(CMidiSyncMTCMaster* master);
    // Kept only when it is enabled, else none.
    void SetTimingClockMaster(CMidiSyncTimingClockMaster* master);

    // The fast-forward key (F12): while on, the position advances three times as fast. Set by
    // the user-interface thread at any time, read by the playback thread.
    void SetFastForward(bool on) { m_fastForward.store(on, std::memory_order_relaxed); }

    // Copies what the run needs of the user interface's state, then starts a new run from the
    // position at the highest priority.
    bool Start() override;
    // Stops the run (cooperatively: a system-exclusive send in progress is cut short) and
    // removes every progress and end message still waiting, so that no message of the stopped
    // run arrives afterwards.
    void Stop() override;
    int GetPriority() override { return THREAD_PRIORITY_HIGHEST; }
    // Stop; with flush also FlushNoteOffs.
    void StopPlayback(bool flush);
    // Sends every pending note-off (80H | channel, key, 0) in order and empties the list; then a
    // pedal release (B0H | channel, 64, 0) to the device of view port p for every port and
    // channel whose pedal playback left down. Only while stopped.
    void FlushNoteOffs();
    // After the owner changed track mute states during playback: stops the run, releases the
    // notes of tracks that no longer play and the pedals that no playing track holds, and goes
    // on from the position. Nothing while no run is in progress.
    void ApplyMute();

    // User-interface thread: hands every waiting message to the listener, in the order posted.
    void DispatchMessages();

    // What a stopped run left behind (the owner's view of it, and tests).
    const std::vector<NOTEOFF>& GetPendingNoteOffs() const { return m_noteOffs; }
    bool IsPedalDown(int port, int channel) const { return m_pedals[(port & 15) * 16 + (channel & 15)] != 0; }

protected:
    void Run() override;

private:
    // One track being played, or a measure link replaying a bar of it.
    struct SCursor {
        CTrack* track = nullptr;
        WORD trackIndex = 0;
        CMidiOutDevice* device = nullptr;
        const CModule* module = nullptr;
        int next = 0; // the next event
        int end = 0;  // exclusive
        BYTE channel = 0;
        BYTE port = 0;
        int playOffset = 0;      // ticks, may be negative
        int offsetStartTick = 0; // the play offset applies to events from this tick on
        int baseShift = 0;       // 0 for a track cursor
        int keyShift = 0;
        int gatePercentage = 100;
        bool link = false;
        bool conductor = false;
        bool rhythm = false;
        bool play = true; // the track's playing flag when the run started
        SPerformContext context;
    };
    struct SMessage {
        int message;
        int tick;
        float tempo;
    };
    // A note-off or a pedal change handed over ahead of its time, kept until that time has
    // passed so that a stop can take it back.
    struct SSentNoteOff {
        NOTEOFF noteOff;
        std::uint64_t due;
    };
    struct SSentPedal {
        int index; // into m_pedals
        BYTE previous;
        std::uint64_t due;
    };
    // A tempo in force from a tick on, within the look-ahead.
    struct STempoChange {
        double tick;
        float tempo;
    };
    static constexpr int kMaximumTempoChanges = 32;
    static constexpr unsigned kMessageCapacity = 64;

    bool IsStopping() const { return m_stopping.load(std::memory_order_relaxed) || IsStopRequested(); }
    // The time of an event of the cursor at tick (base shift and play offset applied).
    static long long EventTime(const SCursor& cursor, int tick);
    void BuildCursors();
    // The cursor that replays the bar a measure link at linkTick names, for step ticks.
    SCursor MakeLinkCursor(const SCursor& parent, const CEventBase* link, int step) const;
    void Seek();
    // Sends the events of cursor whose time is at most due; a measure link inserts its cursor
    // after at.
    void PlayCursor(std::list<SCursor>::iterator at, long long due, float& tempo);
    void PlayNote(SCursor& cursor, int index, const CEventBase* event, long long time);
    // The look-ahead of a step: the rate at the position, the tempo changes in the window, the
    // horizon (clipped at limit, a tick that must not be reached).
    void PlanWindow(float tempo, double limit);
    double GetTicksPerMicrosecond(float tempo) const;
    // IPlaybackSchedule, for the sync masters and the sends of this step.
    double GetHorizon() const override { return m_horizon; }
    std::uint64_t GetDueTime(double position) const override;
    // After a stop: drops what the devices hold for later than the last step and takes back the
    // note-offs and pedal changes among it.
    void DropAhead();
    void ForgetSentAhead(std::uint64_t before);
    bool HasNoteOffAhead() const;
    void InsertNoteOff(const NOTEOFF& noteOff);
    bool HasPendingNoteOff(WORD trackIndex, BYTE key) const;
    // Sends the note-offs due by tick, each with its due time.
    void SendDueNoteOffs(long long tick);
    void FlushNoteOffs(CMidiOutDevice* const* portDevices);
    // How long the run may wait after a step: until the earliest of the next note-off, the next
    // event of a playing cursor, the next click (nextClick -1: none), the loop end, the stop
    // tick, the song's end and the sync masters' next messages is due at the current rate;
    // 1 us to kMaximumWaitMicroseconds.
    DWORD GetWaitMicroseconds(float tempo, long long nextClick, long long previousTick) const;
    void SendAt(CMidiOutDevice* device, DWORD message, std::uint64_t due);
    void PostMessage(int message, int tick, float tempo);
    void ClearMessages();
    static void Send(CMidiOutDevice* device, DWORD message);

    // Set by the owner.
    IPlaybackHost* m_host = nullptr;
    IPlaybackClock* m_clock;
    std::uint64_t m_resumeTimestamp = 0;
    bool m_hasResumeTimestamp = false;
    double m_position = 0.0;
    CCindelData* m_song = nullptr;
    int m_progressMessage = -1;
    int m_endMessage = 0;
    IPlaybackListener* m_listener = nullptr;
    int m_loopStart = 0;
    int m_loopEnd = 0;
    WORD m_speed = 100;
    bool m_metronome = false;
    BYTE m_metronomePort = 0;
    BYTE m_metronomeChannel = 9;
    BYTE m_metronomeKeyFirstBeat = 67;
    BYTE m_metronomeKeyOtherBeats = 68;
    int m_stopTick = -1;
    int m_silencedTrack = -1;
    int m_singleTrack = -1;
    CMidiSyncMTCMaster* m_mtcMaster = nullptr;
    CMidiSyncTimingClockMaster* m_timingClockMaster = nullptr;

    // Owned by the run while it runs and by the owner while stopped.
    std::vector<NOTEOFF> m_noteOffs; // ascending by tick
    BYTE m_pedals[kPortCount * kChannelCount] = {};

    // Taken by Start from the user interface.
    CMidiOutDevice* m_portDevices[kPortCount] = {};
    CModule* m_portModules[kPortCount] = {};
    std::vector<char> m_trackPlays;
    bool m_useTie = false;
    DWORD m_lookAhead = 0;

    // The run's working state.
    std::list<SCursor> m_cursors;
    long long m_songEnd = 0;
    // The step being made: its clock reading, its real position (N) and the window ahead of it.
    std::uint64_t m_stepTime = 0;
    long long m_dueTick = 0;
    double m_horizon = 0.0;
    double m_rate = 0.0; // ticks a microsecond at the position
    STempoChange m_windowTempos[kMaximumTempoChanges] = {};
    int m_windowTempoCount = 0;
    // Tempo events handed over ahead, in force once the position reaches them.
    std::vector<STempoChange> m_pendingTempos;
    std::vector<SSentNoteOff> m_noteOffsAhead;
    std::vector<SSentPedal> m_pedalsAhead;
    bool m_sentAhead = false; // the last run handed messages over ahead

    // Shared with the user-interface thread.
    std::atomic<bool> m_fastForward{false};
    std::atomic<bool> m_stopping{false};
    SMessage m_messages[kMessageCapacity] = {};
    std::atomic<unsigned> m_messageWrite{0};
    std::atomic<unsigned> m_messageRead{0};
    std::atomic<bool> m_endWaiting{false};
    SMessage m_endMessageData = {};
    std::atomic<bool> m_doorbellRung{false};
};
