#pragma once

// MIDI Time Code. The master sends quarter frames (F1H and one data byte) to one chosen output
// device while the song plays: eight of them carry one time label, one every quarter of a frame.
// It is driven from the playback thread; its settings live in "MidiSync.ini", section
// "MTCMaster".
//
// Time labels are counted from the frames that have passed: at 29.97 frames per second the
// drop-frame kind skips the labels 0 and 1 of every minute not divisible by ten, and the
// non-drop kind numbers the frames 30 to a label second, so that in both the labels agree with
// the quarter frames a receiver counts.

#include <cstdint>

#include "platform/core/String.h"

class CCindelData;
class CMidiOutDevice;
class IPlaybackClock;

// One row of the frame kinds ("FrameKind" 0..4).
struct SMtcFrameKind {
    const char* name;
    double framesPerSecond;
    int rateCode;   // the two-bit SMPTE type sent in the last quarter frame
    bool dropFrame; // labels skip as SMPTE drop-frame does
};

class CMidiSyncMTC {
public:
    static constexpr int kFrameKindCount = 5;

    // The row of kind; a kind outside 0..4 gives row 1 (30 frames per second), the default.
    static const SMtcFrameKind& GetFrameKind(int kind);
    // hours x 3600 + minutes x 60 + seconds + frames / fps(typeCode), for SMPTE type codes
    // 0 = 24, 1 = 25, 2 = 29.97 drop frame, 3 = 30; a drop-frame label is first turned into the
    // frames that have passed. False for a type code outside 0..3.
    static bool SmpteToSeconds(int typeCode, int hours, int minutes, int seconds, int frames, double* result);
};

class CMidiSyncMTCMaster : public CMidiSyncMTC {
public:
    CMidiSyncMTCMaster() = default;
    CMidiSyncMTCMaster(const CMidiSyncMTCMaster&) = delete;
    CMidiSyncMTCMaster& operator=(const CMidiSyncMTCMaster&) = delete;
    // Releases the held device.
    ~CMidiSyncMTCMaster();

    // User-interface thread: exchanges "MidiDeviceName", "FrameKind" and "Enable" of section
    // "MTCMaster" of "MidiSync.ini"; then releases the held device and, when enabled, opens or
    // shares the device named (with the output line "MIDI出力デバイス「%s」が開けませんでした。"
    // for a name that does not open).
    void Exchange(bool save);
    // Uses device (not owned, never released) in place of a named one; the preview of a
    // setting and tests use it. Null forgets it.
    void AttachDevice(CMidiOutDevice* device);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const CString& GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const CString& name) { m_deviceName = name; }
    int GetFrameKindIndex() const { return m_frameKind; }
    void SetFrameKindIndex(int kind) { m_frameKind = kind; }
    // Enabled, with a device that sends: only then does the playback thread take the master.
    bool IsUsable() const;

    // Playback thread, once when a run begins: the time of position, and the first quarter
    // frame (type 0). The clock is the player's; song answers the tick-to-seconds questions.
    void Start(const CCindelData* song, double position, IPlaybackClock& clock);
    // Playback thread, after each step: sends the quarter frames that have come due by the clock,
    // and with a look-ahead (microseconds) also those due within it, each with its due time.
    void Update(double position, DWORD lookAheadMicroseconds = 0);
    // The time label from seconds of song time.
    void SetTime(double seconds);
    // Milliseconds from the latest Update until the next quarter frame is due.
    double GetMillisecondsToNextQuarterFrame() const { return m_nextQuarterFrame - m_elapsed; }

    // The current label (tests, and the sync preference page's display).
    int GetHours() const { return m_hours; }
    int GetMinutes() const { return m_minutes; }
    int GetSeconds() const { return m_seconds; }
    int GetFrames() const { return m_frames; }

private:
    // due as CMidiOutDevice::SendShortAt.
    void SendQuarterFrame(std::uint64_t due = 0);
    void ReleaseDevice();

    CMidiOutDevice* m_device = nullptr;
    bool m_ownsDevice = false;
    CString m_deviceName;
    int m_frameKind = 1;
    bool m_enabled = false;

    // Running state, reset by Start.
    const CCindelData* m_song = nullptr;
    IPlaybackClock* m_clock = nullptr;
    double m_elapsed = 0.0;        // milliseconds since Start
    std::uint64_t m_lastClock = 0; // microseconds of the clock
    double m_nextQuarterFrame = 0.0;
    double m_currentTime = 0.0; // seconds of song time of the label
    double m_lastPosition = 0.0;
    double m_position = 0.0; // the position of the latest Update
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    int m_frames = 0;
    int m_nextType = 0;
};
