#pragma once

// What playback and MIDI sync need of the program around them: the clock, the view's output
// ports and settings, the view's transport (for remote control by MMC) and a listener for the
// player's progress and end messages. The view implements the host and the listener; tests
// install fakes.

#include <cstdint>

#include "platform/core/Types.h"

class CCindelData;
class CModule;
class CMidiOutDevice;
class CMidiInEventListenerManager;

// The time base of playback. The system clock is the default; tests inject a clock of their
// own so that they can check which bytes go out at which millisecond.
class IPlaybackClock {
public:
    virtual ~IPlaybackClock() = default;
    // Microseconds of a monotonic clock with any origin; never goes back. Any thread.
    virtual std::uint64_t NowMicroseconds() = 0;
    // Waits about microseconds (1 to 1000); called on the playback thread until the next event
    // is due. Returning early is harmless.
    virtual void Wait(DWORD microseconds) = 0;
};

// The due times of the positions the player has reached ahead of the clock: what the sync masters
// need to send their messages of the next few milliseconds ahead, at their own time.
class IPlaybackSchedule {
public:
    virtual ~IPlaybackSchedule() = default;
    // The furthest position (ticks) whose messages go out now.
    virtual double GetHorizon() const = 0;
    // The due time (microseconds of the playback clock) of a position up to the horizon.
    virtual std::uint64_t GetDueTime(double position) const = 0;
};

// CLOCK_MONOTONIC and a plain sleep; the clock of due times (platform/midi/Midi.h).
class CSystemPlaybackClock : public IPlaybackClock {
public:
    std::uint64_t NowMicroseconds() override;
    void Wait(DWORD microseconds) override;
    // The one system clock of the process.
    static CSystemPlaybackClock& GetInstance();
};

// Receives a player's progress and end messages. The player never calls into the user
// interface with its messages: it puts them on a lock-free queue and rings once
// (OnPlaybackMessagesWaiting, on the playback thread); the receiver then calls
// CPerformThread::DispatchMessages on the user-interface thread, which hands each waiting
// message to OnPlaybackMessage there, in the order posted.
class IPlaybackListener {
public:
    virtual ~IPlaybackListener() = default;
    // Playback thread: messages wait. Rung once until the next DispatchMessages; the view posts
    // itself a window message here. Must not block.
    virtual void OnPlaybackMessagesWaiting() = 0;
    // User-interface thread, from DispatchMessages: message is the id given to SetNotify
    // (progress or end), tick the position truncated to an int, tempo the tempo in force.
    virtual void OnPlaybackMessage(int message, int tick, float tempo) = 0;
};

// The view's side. Every function runs on the user-interface thread unless it says otherwise.
class IPlaybackHost {
public:
    virtual ~IPlaybackHost() = default;

    // The output device of view port 0..15 (A..P); null when the port has no device that
    // sends (no name, or a device that could not be opened).
    virtual CMidiOutDevice* GetOutputDevice(int port) = 0;
    // The instrument definition of view port 0..15; null when none.
    virtual CModule* GetPortModule(int port) = 0;
    // The setting "UseTie": a note sounds for its tied length.
    virtual bool UseTie() { return false; }
    // How far ahead of its time the player hands an event to its device, with its due time, in
    // microseconds (0 to CPerformThread::kMaximumLookAhead): so much lateness of the player's
    // thread costs nothing. 0 sends each event when its time has come.
    virtual DWORD GetLookAheadMicroseconds() { return 0; }

    // The transport, for the MMC slave. The song the view plays; null when none.
    virtual CCindelData* GetData() { return nullptr; }
    virtual bool IsPlaying() { return false; }
    // The view's loop-mode setting.
    virtual bool IsLoopMode() { return false; }
    virtual void StartPlayback(bool loop, bool solo, bool resumePause, bool preroll) {
        (void)loop, (void)solo, (void)resumePause, (void)preroll;
    }
    // Stops playback (releasing sounding notes); the position follows the view's stop rule
    // unless keepPosition.
    virtual void StopPlayback(bool keepPosition) { (void)keepPosition; }
    // The command Performance > Pause (33048), which resumes from a paused position.
    virtual void OnPauseCommand() {}
    virtual void SetPlayPosition(int tick, bool follow) { (void)tick, (void)follow; }
    // The main frame's listener list of MIDI input; null when there is none.
    virtual CMidiInEventListenerManager* GetMidiInListeners() { return nullptr; }
};
