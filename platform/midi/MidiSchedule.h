#pragma once

// What a real-time consumer (the JACK process callback, the synthesizer's audio callback) holds
// between taking a message from its queue and playing it: the messages in the order of their
// stamps (a frame or a sample), messages with equal stamps in the order they came, and the drop
// requests that may remove them meanwhile. Nothing allocates after construction and nobody waits.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Drop requests of any thread, read by the consumer. A request raises the generation and names
// the stamp after which held messages go (or every one); a message carries the generation at
// which it was handed over, so that the consumer drops only what came before the request.
class CMidiDropRequest {
public:
    struct SState {
        std::uint32_t generation;
        bool all;
        std::uint64_t after; // a stamp of the consumer's time base
    };

    // Any thread.
    std::uint32_t GetGeneration() const { return m_generation.load(std::memory_order_acquire); }
    void Request(std::uint64_t after, bool all) {
        // The stamp is stored before the generation moves, so that a consumer that sees the new
        // generation sees its stamp too.
        m_after.store(after, std::memory_order_relaxed);
        m_all.store(all, std::memory_order_relaxed);
        m_generation.fetch_add(1, std::memory_order_release);
    }
    // The consumer.
    SState Read() const {
        const std::uint32_t generation = m_generation.load(std::memory_order_acquire);
        return {generation, m_all.load(std::memory_order_relaxed), m_after.load(std::memory_order_relaxed)};
    }

private:
    std::atomic<std::uint64_t> m_after{0};
    std::atomic<bool> m_all{false};
    std::atomic<std::uint32_t> m_generation{0};
};

// T has the fields stamp (an unsigned integer), scheduled (bool: handed over with a due time,
// the only kind a drop removes), generation (std::uint32_t) and dropped (bool), and a static
// IsEarlier(a, b) that compares two stamps. The consumer's thread only.
template <class T> class CMidiScheduleBuffer {
public:
    explicit CMidiScheduleBuffer(std::size_t capacity) : m_entries(capacity) {}
    CMidiScheduleBuffer(const CMidiScheduleBuffer&) = delete;
    CMidiScheduleBuffer& operator=(const CMidiScheduleBuffer&) = delete;

    bool IsEmpty() const { return m_count == 0; }
    bool IsFull() const { return m_count == m_entries.size(); }
    T& Front() { return m_entries[m_begin]; }
    void PopFront() {
        ++m_begin;
        if (--m_count == 0)
            m_begin = 0;
    }

    // Inserts after every entry whose stamp is not later; marks it dropped when the latest drop
    // request applies to it. False when full.
    bool Insert(T value, const CMidiDropRequest::SState& drop) {
        if (IsFull())
            return false;
        value.dropped = value.dropped || Applies(value, drop);
        if (m_begin + m_count == m_entries.size()) {
            for (std::size_t index = 0; index < m_count; ++index)
                m_entries[index] = m_entries[m_begin + index];
            m_begin = 0;
        }
        std::size_t at = m_begin + m_count;
        while (at > m_begin && T::IsEarlier(value.stamp, m_entries[at - 1].stamp)) {
            m_entries[at] = m_entries[at - 1];
            --at;
        }
        m_entries[at] = value;
        ++m_count;
        return true;
    }
    // Marks the held entries that a new drop request removes. They stay in place, so that the
    // bytes of dropped blocks are skipped in their order, and go when their stamp comes.
    void ApplyDrop(const CMidiDropRequest::SState& drop) {
        if (drop.generation == m_seenGeneration)
            return;
        m_seenGeneration = drop.generation;
        for (std::size_t index = m_begin; index < m_begin + m_count; ++index)
            if (Applies(m_entries[index], drop))
                m_entries[index].dropped = true;
    }

private:
    static bool Applies(const T& value, const CMidiDropRequest::SState& drop) {
        return value.scheduled && value.generation != drop.generation &&
               (drop.all || T::IsEarlier(drop.after, value.stamp));
    }

    std::vector<T> m_entries;
    std::size_t m_begin = 0;
    std::size_t m_count = 0;
    std::uint32_t m_seenGeneration = 0;
};
