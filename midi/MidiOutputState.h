#pragma once

// A mirror of what was sent to the sixteen channels of one output device: sounding and
// sustained notes, controller values, pitch bend, program and the peak velocity. The track
// monitor and the playback monitor draw from it.
//
// Threads: Update runs on whichever thread sends (the playback thread, auditions and the MIDI
// thru on the user-interface thread), the monitors read on their drawing threads, all without
// a lock. Every field is a relaxed atomic, so readers may see a channel record that is
// momentarily inconsistent but never a torn value.

#include <atomic>

#include "platform/core/Types.h"

class CMidiOutDeviceState {
public:
    static constexpr int kChannelCount = 16;

    // One MIDI channel. Keys and controller numbers are 0..127.
    class CChannel {
    public:
        bool IsSounding(int key) const { return TestBit(m_sounding, key); }
        bool IsSustained(int key) const { return TestBit(m_sustained, key); }
        bool HasSoundingNote() const;
        // Bits 32 * word .. 32 * word + 31 of the sounding set (word 0..3).
        DWORD GetSoundingWord(int word) const { return m_sounding[word & 3].load(std::memory_order_relaxed); }
        DWORD GetSustainedWord(int word) const {
            return m_sustained[word & 3].load(std::memory_order_relaxed);
        }
        BYTE GetController(int number) const {
            return m_controllers[number & 0x7F].load(std::memory_order_relaxed);
        }
        // -8192..8191.
        int GetPitchBend() const { return m_pitchBend.load(std::memory_order_relaxed); }
        // Bits 0-7 the program number, 8-15 controller 0 and 16-23 controller 32 at the time
        // the program change was sent.
        int GetProgram() const { return m_program.load(std::memory_order_relaxed); }
        // The highest note-on velocity since the channel last had no sounding note.
        BYTE GetPeakVelocity() const { return m_peakVelocity.load(std::memory_order_relaxed); }

    private:
        friend class CMidiOutDeviceState;

        static bool TestBit(const std::atomic<DWORD>* set, int key) {
            return (set[(key >> 5) & 3].load(std::memory_order_relaxed) >> (key & 31)) & 1;
        }
        static void SetBit(std::atomic<DWORD>* set, int key) {
            set[(key >> 5) & 3].fetch_or(DWORD{1} << (key & 31), std::memory_order_relaxed);
        }
        static void ClearBit(std::atomic<DWORD>* set, int key) {
            set[(key >> 5) & 3].fetch_and(~(DWORD{1} << (key & 31)), std::memory_order_relaxed);
        }
        static void ClearSet(std::atomic<DWORD>* set) {
            for (int word = 0; word < 4; ++word)
                set[word].store(0, std::memory_order_relaxed);
        }
        void Reset();

        std::atomic<DWORD> m_sounding[4] = {};
        std::atomic<DWORD> m_sustained[4] = {};
        std::atomic<BYTE> m_controllers[128] = {};
        std::atomic<int> m_pitchBend{0};
        std::atomic<int> m_program{0};
        std::atomic<BYTE> m_peakVelocity{0};
    };

    // Every channel starts with the reset values.
    CMidiOutDeviceState();
    CMidiOutDeviceState(const CMidiOutDeviceState&) = delete;
    CMidiOutDeviceState& operator=(const CMidiOutDeviceState&) = delete;

    // Applies one sent short message (status in bits 0-7, data 1 in bits 8-14, data 2 in bits
    // 16-22). Allocates nothing and takes no lock.
    void Update(DWORD message);
    // Both note sets empty, every controller 0 except 7 = 100, 10 = 64, 11 = 127, 71..78 = 64
    // and 91 = 40, pitch bend 0, program 0, peak velocity 0 on every channel.
    void Reset();

    const CChannel& GetChannel(int channel) const { return m_channels[channel & 0x0F]; }

private:
    CChannel m_channels[kChannelCount];
};
