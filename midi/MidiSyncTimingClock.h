#pragma once

// The timing-clock master: MIDI clock (F8H), 24 to a quarter note, to every device of the view's
// output ports while the song plays. No start, stop, continue or song-position messages are sent.
// Driven from the playback thread; its setting lives in "MidiSync.ini", section "TimingClock".

#include <cstdint>
#include <vector>

class CMidiOutDevice;
class IPlaybackSchedule;

class CMidiSyncTimingClockMaster {
public:
    CMidiSyncTimingClockMaster();

    // User-interface thread: exchanges "Enable" of section "TimingClock" of "MidiSync.ini".
    void Exchange(bool save);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // When a run begins (playback thread): the device list is emptied; when enabled, each device
    // of portDevices in order that is not null and not in the list yet is added, and the clock
    // step becomes resolution / 24 ticks.
    void Begin(CMidiOutDevice* const* portDevices, int portCount, int resolution);
    // At the start of each pass of a run (after every loop jump): one clock now.
    void Reset(const double* position);
    // After each step: a clock for every step of the position since the last one. With the
    // player's schedule, every clock up to its horizon instead, each with its due time.
    void Update(const double* position, const IPlaybackSchedule* schedule = nullptr);
    // F8H to each device of the list, in list order; due as CMidiOutDevice::SendShortAt.
    void SendClock(std::uint64_t due = 0);
    // The position in ticks at which the next clock is due.
    double GetNextClockPosition() const { return m_lastClock + m_step; }

    const std::vector<CMidiOutDevice*>& GetDevices() const { return m_devices; }

private:
    std::vector<CMidiOutDevice*> m_devices; // not owned
    bool m_enabled = false;
    double m_lastClock = 0.0; // ticks
    double m_step = 20.0;     // ticks
};
