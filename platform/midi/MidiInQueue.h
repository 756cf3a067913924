#pragma once

// The queue through which MIDI input reaches a thread of the program's choice, usually the
// user-interface thread: the layer's input threads append, the owner drains in arrival order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/midi/Midi.h"

class CMidiInQueue {
public:
    // Short messages kept at most while nobody drains; later ones are dropped and counted.
    static constexpr int kCapacity = 65536;

    struct SEntry {
        HMIDIIN handle = nullptr;
        MIDIINPROC callback = nullptr;
        DWORD_PTR instance = 0;
        UINT message = 0;
        DWORD_PTR param1 = 0;
        DWORD_PTR param2 = 0;
    };

    CMidiInQueue() = default;
    CMidiInQueue(const CMidiInQueue&) = delete;
    CMidiInQueue& operator=(const CMidiInQueue&) = delete;

    // The queue that the user-interface thread drains; it lives as long as the process.
    static CMidiInQueue& GetUserInterfaceQueue();

    // Called on an input thread whenever the queue turns from empty to non-empty, with no lock of
    // the queue held: the program posts itself a wake-up there and drains on its own thread.
    void SetWakeHandler(std::function<void()> handler);

    // Delivers the messages queued before the call, one by one in arrival order, and returns how many.
    // A callback may open and close devices; messages of a device closed meanwhile are not delivered.
    int Drain();
    // Waits up to milliseconds (INFINITE for no limit) for a message; true when one is queued.
    bool Wait(DWORD milliseconds);
    bool IsEmpty() const;
    int GetDroppedCount() const;

    // For the layer, from an input thread. Buffers (MIM_LONGDATA) always go in: there are only as
    // many as the owner queued.
    void Push(const SEntry& entry);
    // Removes every entry of the device; called when it closes.
    void Purge(HMIDIIN handle);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<SEntry> m_entries;
    int m_shortCount = 0;
    int m_dropped = 0;
    std::shared_ptr<const std::function<void()>> m_wake;
};
