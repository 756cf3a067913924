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
    // With a wake handler, a Drain that has run this long leaves the rest to the wake-up it calls.
    static constexpr int kDrainMilliseconds = 100;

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

    // Called on an input thread, with no lock of the queue held, when a message arrives and no
    // wake-up is outstanding (none was called since the last Drain began or found the queue
    // empty): the program posts itself a wake-up there and drains on its own thread. Whatever
    // arrives after a wake-up is delivered by the Drain that wake-up leads to.
    void SetWakeHandler(std::function<void()> handler);

    // Delivers messages one by one in arrival order until the queue is empty, also those that
    // arrive meanwhile (with a wake handler, at most for kDrainMilliseconds: then the handler is
    // called for the rest), and returns how many. A callback may open and close devices (messages of a
    // device closed meanwhile are not delivered) and may run a message loop that drains again.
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
    bool m_wakePending = false;
    std::shared_ptr<const std::function<void()>> m_wake;
};
