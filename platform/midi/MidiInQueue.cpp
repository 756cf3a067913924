#include "platform/midi/MidiInQueue.h"

#include "platform/core/Thread.h"

#include <algorithm>
#include <condition_variable>

CMidiInQueue& CMidiInQueue::GetUserInterfaceQueue() {
    static CMidiInQueue queue;
    return queue;
}

void CMidiInQueue::SetWakeHandler(std::function<void()> handler) {
    auto shared = handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wake = std::move(shared);
    // A new handler owes a wake-up for what waits already.
    m_wakePending = false;
}

void CMidiInQueue::Push(const SEntry& entry) {
    std::shared_ptr<const std::function<void()>> wake;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool isShort = entry.message != MIM_LONGDATA;
        if (isShort && m_shortCount >= kCapacity) {
            ++m_dropped;
            return;
        }
        if (isShort)
            ++m_shortCount;
        m_entries.push_back(entry);
        if (!m_wakePending && m_wake) {
            m_wakePending = true;
            wake = m_wake;
        }
        // Under the lock: a drainer may destroy the queue as soon as the lock is free.
        m_arrived.notify_all();
    }
    if (wake)
        (*wake)();
}

int CMidiInQueue::Drain() {
    {
        // From here on, a message that arrives calls the wake handler again, so that a callback
        // which runs a message loop of its own still sees input.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wakePending = false;
    }
    int delivered = 0;
    const DWORD started = timeGetTime();
    // One entry at a time, so that a callback which closes a device purges its later entries.
    for (;;) {
        SEntry entry;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_entries.empty()) {
                // Empty under the lock: the next message wakes the owner again.
                m_wakePending = false;
                break;
            }
            if (delivered > 0 && timeGetTime() - started >= static_cast<DWORD>(kDrainMilliseconds) &&
                m_wake) {
                // Input faster than its handling: the owner is woken again for the rest, and its
                // thread gets to paint and to read the user's input meanwhile. A wake-up called
                // since this Drain began serves as well.
                std::shared_ptr<const std::function<void()>> wake;
                if (!m_wakePending) {
                    m_wakePending = true;
                    wake = m_wake;
                }
                lock.unlock();
                if (wake)
                    (*wake)();
                break;
            }
            entry = m_entries.front();
            m_entries.pop_front();
            if (entry.message != MIM_LONGDATA)
                --m_shortCount;
        }
        if (entry.callback)
            entry.callback(entry.handle, entry.message, entry.instance, entry.param1, entry.param2);
        ++delivered;
    }
    return delivered;
}

bool CMidiInQueue::Wait(DWORD milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto ready = [this] { return !m_entries.empty(); };
    if (milliseconds == INFINITE)
        m_arrived.wait(lock, ready);
    else
        m_arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    return !m_entries.empty();
}

bool CMidiInQueue::IsEmpty() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.empty();
}

int CMidiInQueue::GetDroppedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dropped;
}

void CMidiInQueue::Purge(HMIDIIN handle) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto first = std::remove_if(m_entries.begin(), m_entries.end(), [&](const SEntry& entry) {
        if (entry.handle != handle)
            return false;
        if (entry.message != MIM_LONGDATA)
            --m_shortCount;
        return true;
    });
    m_entries.erase(first, m_entries.end());
}
