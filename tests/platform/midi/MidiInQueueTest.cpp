// The hand-over of MIDI input from the layer's input threads to the thread that drains: no
// wake-up is ever lost, whatever arrives while a drain runs, and a burst that does not fit is
// dropped and counted without wedging the queue.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/midi/MidiInQueue.h"

namespace {

struct SCounter {
    CMidiInQueue* queue = nullptr;
    int delivered = 0;
    // Messages the first delivery pushes, as an input thread would while the drain runs.
    int pushDuringFirst = 0;
    DWORD lastParam = 0;
    bool inOrder = true;
};

void OnEntry(HMIDIIN, UINT, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    auto* counter = reinterpret_cast<SCounter*>(instance);
    if (counter->delivered > 0 && param1 != counter->lastParam + 1)
        counter->inOrder = false;
    counter->lastParam = static_cast<DWORD>(param1);
    if (counter->delivered++ == 0) {
        for (int i = 1; i <= counter->pushDuringFirst; ++i)
            counter->queue->Push({nullptr, &OnEntry, reinterpret_cast<DWORD_PTR>(counter), MIM_DATA,
                                  static_cast<DWORD_PTR>(param1 + i), 0});
    }
}

CMidiInQueue::SEntry Entry(SCounter* counter, DWORD param) {
    return {nullptr, &OnEntry, reinterpret_cast<DWORD_PTR>(counter), MIM_DATA, param, 0};
}

} // namespace

TEST(MidiInQueueTest, MessagesThatArriveWhileADrainRunsAreDeliveredByThatDrain) {
    CMidiInQueue queue;
    int wakes = 0;
    queue.SetWakeHandler([&] { ++wakes; });
    SCounter counter{&queue, 0, 36};
    queue.Push(Entry(&counter, 48));
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(queue.Drain(), 37);
    EXPECT_EQ(counter.delivered, 37);
    EXPECT_TRUE(counter.inOrder);
    EXPECT_TRUE(queue.IsEmpty());
    // The first push during the drain asked for a wake-up (a callback may run a message loop of
    // its own); it finds nothing left.
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(queue.Drain(), 0);

    // The queue is alive: the next message wakes the owner again.
    counter = {&queue, 0, 0};
    queue.Push(Entry(&counter, 1));
    EXPECT_EQ(wakes, 3);
    queue.Push(Entry(&counter, 2));
    EXPECT_EQ(wakes, 3) << "one wake-up is outstanding";
    EXPECT_EQ(queue.Drain(), 2);
}

TEST(MidiInQueueTest, ABurstBeyondTheCapacityIsDroppedAndCountedAndInputGoesOn) {
    CMidiInQueue queue;
    int wakes = 0;
    queue.SetWakeHandler([&] { ++wakes; });
    SCounter counter{&queue};
    for (int i = 0; i < CMidiInQueue::kCapacity + 10; ++i)
        queue.Push(Entry(&counter, static_cast<DWORD>(i)));
    EXPECT_EQ(queue.GetDroppedCount(), 10);
    EXPECT_EQ(wakes, 1);
    // A slow machine (or a sanitizer) may need more than one drain's time: each one that runs out
    // of time asks for another wake-up, and the drains together deliver everything kept.
    int delivered = 0;
    for (int drained = queue.Drain(); drained > 0; drained = queue.Drain())
        delivered += drained;
    EXPECT_EQ(delivered, CMidiInQueue::kCapacity);
    EXPECT_TRUE(counter.inOrder);
    const int wakesBefore = wakes;
    queue.Push(Entry(&counter, CMidiInQueue::kCapacity));
    EXPECT_EQ(wakes, wakesBefore + 1);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(queue.GetDroppedCount(), 10);
}

TEST(MidiInQueueTest, ThreadedBurstsAreAllDeliveredByTheWokenThread) {
    // An input thread sends bursts of 1,000 messages while the owner's thread drains whenever it
    // is woken, as the frame does: every message arrives, none is left behind.
    CMidiInQueue queue;
    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    queue.SetWakeHandler([&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++wakes;
        woken.notify_one();
    });
    SCounter counter{&queue};
    constexpr int kBursts = 20;
    constexpr int kBurst = 1000;
    std::atomic<bool> sent{false};
    std::thread input([&] {
        DWORD param = 0;
        for (int burst = 0; burst < kBursts; ++burst) {
            for (int i = 0; i < kBurst; ++i)
                queue.Push(Entry(&counter, param++));
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (burst % 3)));
        }
        sent = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int handled = 0;
    while (counter.delivered < kBursts * kBurst && std::chrono::steady_clock::now() < deadline) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            woken.wait_for(lock, std::chrono::seconds(2), [&] { return wakes > handled; });
            if (wakes == handled)
                break; // a wake-up was lost: the queue would wait for good
            handled = wakes;
        }
        queue.Drain();
    }
    input.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(counter.delivered, kBursts * kBurst) << "a wake-up was lost";
    EXPECT_EQ(queue.GetDroppedCount(), 0);
    EXPECT_TRUE(counter.inOrder);
}
