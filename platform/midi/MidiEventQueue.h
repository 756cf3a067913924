#pragma once

// A bounded lock-free queue for many producers and one consumer (after D. Vyukov's bounded queue):
// the senders of short messages push from any thread, a real-time consumer (an audio or JACK
// process callback) takes. Nothing allocates after construction and nobody waits: a full queue
// refuses, and a slot whose producer is still writing simply stops the consumer until its next turn.

#include <atomic>
#include <cstddef>
#include <memory>

template <class T> class CMidiEventQueue {
public:
    // capacity is rounded up to a power of two.
    explicit CMidiEventQueue(std::size_t capacity) {
        std::size_t size = 2;
        while (size < capacity)
            size <<= 1;
        m_mask = size - 1;
        m_cells = std::make_unique<SCell[]>(size);
        for (std::size_t index = 0; index < size; ++index)
            m_cells[index].sequence.store(index, std::memory_order_relaxed);
    }
    CMidiEventQueue(const CMidiEventQueue&) = delete;
    CMidiEventQueue& operator=(const CMidiEventQueue&) = delete;

    // Any thread. False when the queue is full.
    bool TryPush(const T& value) {
        std::size_t position = m_enqueue.load(std::memory_order_relaxed);
        SCell* cell;
        for (;;) {
            cell = &m_cells[position & m_mask];
            const std::size_t sequence = cell->sequence.load(std::memory_order_acquire);
            const auto difference =
                static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position);
            if (difference == 0) {
                if (m_enqueue.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
                    break;
            } else if (difference < 0) {
                return false;
            } else {
                position = m_enqueue.load(std::memory_order_relaxed);
            }
        }
        cell->value = value;
        cell->sequence.store(position + 1, std::memory_order_release);
        return true;
    }

    // The consumer only: the oldest complete entry, or null.
    T* Peek() {
        const std::size_t position = m_dequeue.load(std::memory_order_relaxed);
        SCell& cell = m_cells[position & m_mask];
        if (cell.sequence.load(std::memory_order_acquire) != position + 1)
            return nullptr;
        return &cell.value;
    }
    // The consumer only, after a Peek that returned an entry.
    void Pop() {
        const std::size_t position = m_dequeue.load(std::memory_order_relaxed);
        m_cells[position & m_mask].sequence.store(position + m_mask + 1, std::memory_order_release);
        m_dequeue.store(position + 1, std::memory_order_relaxed);
    }

private:
    struct SCell {
        std::atomic<std::size_t> sequence{0};
        T value{};
    };
    std::unique_ptr<SCell[]> m_cells;
    std::size_t m_mask = 0;
    alignas(64) std::atomic<std::size_t> m_enqueue{0};
    alignas(64) std::atomic<std::size_t> m_dequeue{0};
};

// A lock-free byte ring for one producer and one consumer, for the bytes of blocks and of input
// that travel beside the events of a CMidiEventQueue. Writes are all or nothing.
class CMidiByteRing {
public:
    explicit CMidiByteRing(std::size_t capacity) {
        std::size_t size = 2;
        while (size < capacity)
            size <<= 1;
        m_mask = size - 1;
        m_bytes = std::make_unique<unsigned char[]>(size);
    }
    CMidiByteRing(const CMidiByteRing&) = delete;
    CMidiByteRing& operator=(const CMidiByteRing&) = delete;

    std::size_t GetCapacity() const { return m_mask + 1; }

    // The producer only: room that only grows until its next write.
    std::size_t GetWritable() const {
        return GetCapacity() -
               (m_head.load(std::memory_order_relaxed) - m_tail.load(std::memory_order_acquire));
    }
    bool Write(const void* data, std::size_t length) {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        const std::size_t tail = m_tail.load(std::memory_order_acquire);
        if (GetCapacity() - (head - tail) < length)
            return false;
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t index = 0; index < length; ++index)
            m_bytes[(head + index) & m_mask] = bytes[index];
        m_head.store(head + length, std::memory_order_release);
        return true;
    }

    // The consumer only.
    std::size_t GetReadable() const {
        return m_head.load(std::memory_order_acquire) - m_tail.load(std::memory_order_relaxed);
    }
    // Copies length bytes without taking them; false when fewer are there.
    bool PeekBytes(void* data, std::size_t length) const {
        if (GetReadable() < length)
            return false;
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        auto* bytes = static_cast<unsigned char*>(data);
        for (std::size_t index = 0; index < length; ++index)
            bytes[index] = m_bytes[(tail + index) & m_mask];
        return true;
    }
    bool Read(void* data, std::size_t length) {
        if (!PeekBytes(data, length))
            return false;
        Skip(length);
        return true;
    }
    void Skip(std::size_t length) {
        m_tail.store(m_tail.load(std::memory_order_relaxed) + length, std::memory_order_release);
    }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    std::size_t m_mask = 0;
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};
