#pragma once

// Helpers of the playback and sync tests: a clock that the test moves (the player's thread runs
// up to a given millisecond and waits there), an output device that writes down which bytes
// arrived at which millisecond, and a host with a small song, a device per port and a recorder
// of the player's messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/MidiOutDevice.h"
#include "midi/PerformThread.h"
#include "midi/PlaybackHost.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/midi/HexBytes.h"

namespace playback_test {

// Time stands still until the player waits; each wait moves it on by the time waited, but never
// beyond the limit the test sets. At the limit the player's thread waits until the test moves the
// limit or releases the clock; released, a wait returns at once and time no longer moves.
class CSteppedClock : public IPlaybackClock {
public:
    static constexpr std::uint64_t kOrigin = 5000000; // microseconds; 0 would hide mistakes

    std::uint64_t NowMicroseconds() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now;
    }
    void Wait(DWORD microseconds) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_now >= m_limit && !m_released) {
            m_parked = true;
            m_parkedAt = m_limit;
            m_changed.notify_all();
            m_changed.wait(lock);
        }
        m_parked = false;
        if (!m_released) {
            m_now = std::min(m_now + std::max<std::uint64_t>(microseconds, m_minimumStep), m_limit);
            return;
        }
        // Released: a real pause, so that a player of real-time priority that waits for its
        // stop does not keep the test's thread from running.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    // Since the origin; milliseconds truncated.
    int NowMilliseconds() { return static_cast<int>(NowSinceOrigin() / 1000); }
    std::uint64_t NowSinceOrigin() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now - kOrigin;
    }
    // Lets the player run until millisecond (from the origin) and waits until it waits there or
    // until finished() tells that its run has ended.
    template <class Finished> void RunUntil(int millisecond, Finished finished) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_limit = kOrigin + static_cast<std::uint64_t>(millisecond) * 1000;
        m_changed.notify_all();
        for (int waited = 0; waited < 10000; ++waited) {
            if ((m_parked && m_parkedAt == m_limit) || finished())
                return;
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the player did not reach millisecond " << millisecond;
    }
    // Every wait returns at once from now on; for stopping the player.
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // Moves time on while the player is stopped (a pause for an edit).
    void Advance(int milliseconds) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += static_cast<std::uint64_t>(milliseconds) * 1000;
        if (m_limit < m_now)
            m_limit = m_now;
    }
    // Every wait lasts at least this long, as on a clock that the player can only poll.
    void SetMinimumStep(int microseconds) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_minimumStep = static_cast<std::uint64_t>(microseconds);
    }
    void Unrelease() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_now = kOrigin;
    std::uint64_t m_limit = kOrigin;
    std::uint64_t m_parkedAt = 0;
    std::uint64_t m_minimumStep = 1;
    bool m_parked = false;
    bool m_released = false;
};

// One message with the millisecond at which it went out.
struct STimedMessage {
    int millisecond; // truncated
    std::vector<BYTE> bytes;
    std::uint64_t microsecond = 0; // from the clock's origin; not compared
    bool operator==(const STimedMessage& other) const {
        return millisecond == other.millisecond && bytes == other.bytes;
    }
};

using midi_bytes::Hex;

inline std::ostream& operator<<(std::ostream& out, const STimedMessage& message) {
    return out << message.millisecond << ": " << Hex(message.bytes);
}

// Records what is sent with the clock's millisecond. Sends come from the player's thread and the
// test's; a lock keeps the record whole.
class CTimedCaptureDevice : public CMidiOutDevice {
public:
    explicit CTimedCaptureDevice(CSteppedClock& clock) : m_clock(clock) {}

    bool SendShort(DWORD message) override {
        static const int kLengths[16] = {1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 2, 2, 3, 1};
        const BYTE status = static_cast<BYTE>(message & 0xFF);
        int length = kLengths[status >> 4];
        if (status == 0xF1 || status == 0xF3)
            length = 2;
        else if (status == 0xF2)
            length = 3;
        std::vector<BYTE> bytes;
        for (int index = 0; index < length; ++index)
            bytes.push_back(static_cast<BYTE>(message >> (8 * index)));
        Record(std::move(bytes));
        // As a real device does, so that the monitors see what was sent.
        GetState().Update(message);
        return true;
    }
    bool SendLong(const BYTE* data, DWORD length) override {
        Record(std::vector<BYTE>(data, data + length));
        return true;
    }

    std::vector<STimedMessage> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<STimedMessage> messages;
        messages.swap(m_messages);
        return messages;
    }

private:
    void Record(std::vector<BYTE> bytes) {
        const std::uint64_t microsecond = m_clock.NowSinceOrigin();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.push_back({static_cast<int>(microsecond / 1000), std::move(bytes), microsecond});
    }

    CSteppedClock& m_clock;
    std::mutex m_mutex;
    std::vector<STimedMessage> m_messages;
};

inline STimedMessage At(int millisecond, std::initializer_list<int> values) {
    STimedMessage message{millisecond, {}, 0};
    for (const int value : values)
        message.bytes.push_back(static_cast<BYTE>(value));
    return message;
}

// The view's side: two devices (port A and port B), no definitions unless given, and the
// player's messages written down. Also the song's host, so that events find their port's
// definition when they perform.
class CPlaybackTestHost : public IPlaybackHost, public IPlaybackListener, public ICindelHost {
public:
    struct SReceived {
        int message;
        int tick;
        float tempo;
    };

    CPlaybackTestHost() : m_portA(m_clock), m_portB(m_clock) {
        CCindelAccessor::SetHost(this);
        m_player.SetHost(this);
        m_player.SetClock(&m_clock);
        m_player.SetSong(&m_song);
        m_player.SetNotify(this, kProgress, kEnd);
    }
    ~CPlaybackTestHost() override {
        StopPlayer();
        CCindelAccessor::SetHost(nullptr);
    }
    CPlaybackTestHost(const CPlaybackTestHost&) = delete;
    CPlaybackTestHost& operator=(const CPlaybackTestHost&) = delete;

    static constexpr int kProgress = 0x8001;
    static constexpr int kEnd = 0x8002;

    // A conductor track and count normal tracks on port A, channels 0, 1...; each ends at endTick.
    void MakeSong(int count, int endTick) {
        m_song.DeleteAllTracks();
        for (int index = 0; index <= count; ++index) {
            CTrack* track = m_song.InsertTrack(index);
            track->SetConductor(index == 0);
            track->SetChannel(index == 0 ? 0 : index - 1);
            track->InsertEvent(endTick, std::make_unique<CEventEndOfTrack>());
        }
        m_song.SetPendingUpdates(kUpdateAll);
        m_song.RebuildDerivedLists();
    }
    CTrack* Track(int index) { return m_song.GetTrack(index); }
    void AddNote(int track, int tick, int key, int velocity, int gate) {
        Track(track)->InsertEvent(tick, std::make_unique<CEventNote>(key, velocity, gate));
    }

    // Starts the player and runs it until millisecond (from the clock's origin).
    void Play(int untilMillisecond) {
        m_player.Start();
        RunUntil(untilMillisecond);
    }
    void RunUntil(int millisecond) {
        m_clock.RunUntil(millisecond, [this] { return !m_player.IsRunning(); });
    }
    // Stops the run (leaving the clock where it is) and lets the clock move again afterwards.
    void StopPlayer(bool flush = false) {
        m_clock.Release();
        m_player.StopPlayback(flush);
        m_clock.Unrelease();
    }

    // IPlaybackHost.
    CMidiOutDevice* GetOutputDevice(int port) override {
        if (port == 1)
            return m_portBIsA ? &m_portA : &m_portB;
        return port == 0 ? &m_portA : nullptr;
    }
    CModule* GetPortModule(int port) override { return m_modules[port & 15]; }
    bool UseTie() override { return m_useTie; }
    CCindelData* GetData() override { return &m_song; }
    DWORD GetLookAheadMicroseconds() override { return m_lookAhead; }

    // IPlaybackListener.
    void OnPlaybackMessagesWaiting() override { ++m_doorbells; }
    void OnPlaybackMessage(int message, int tick, float tempo) override {
        m_received.push_back({message, tick, tempo});
    }
    std::vector<SReceived> TakeReceived() {
        m_player.DispatchMessages();
        std::vector<SReceived> received;
        received.swap(m_received);
        return received;
    }

    CSteppedClock m_clock;
    CCindelData m_song;
    CTimedCaptureDevice m_portA;
    CTimedCaptureDevice m_portB;
    CModule* m_modules[16] = {};
    bool m_useTie = false;
    DWORD m_lookAhead = 0;
    bool m_portBIsA = false; // both ports name the same device
    std::atomic<int> m_doorbells{0};
    std::vector<SReceived> m_received;
    CPerformThread m_player;
};

} // namespace playback_test
