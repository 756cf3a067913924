#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include "foundation/WorkThread.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"

namespace {

bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    const DWORD start = timeGetTime();
    while (!condition()) {
        if (timeGetTime() - start > static_cast<DWORD>(milliseconds))
            return false;
        Sleep(1);
    }
    return true;
}

// What the test threads report; it outlives them.
struct SProbe {
    std::atomic<int> runs{0};
    std::atomic<int> active{0};
    std::atomic<int> mostActive{0};
    std::atomic<bool> ended{false};
};

// Loops until asked to stop, as the drawing threads do.
class CLoopThread : public CWorkThread {
public:
    explicit CLoopThread(SProbe& probe, int priority = THREAD_PRIORITY_NORMAL)
        : m_probe(probe), m_priority(priority) {}
    ~CLoopThread() override { Stop(); }
    void Run() override {
        ++m_probe.runs;
        const int now = ++m_probe.active;
        int most = m_probe.mostActive;
        while (now > most && !m_probe.mostActive.compare_exchange_weak(most, now)) {
        }
        while (!IsStopRequested())
            Sleep(1);
        --m_probe.active;
        m_probe.ended = true;
    }
    int GetPriority() override { return m_priority; }

private:
    SProbe& m_probe;
    int m_priority;
};

// Returns, or throws, by itself.
class COnceThread : public CWorkThread {
public:
    COnceThread(SProbe& probe, std::function<void()> work) : m_probe(probe), m_work(std::move(work)) {}
    ~COnceThread() override { Stop(); }
    void Run() override {
        ++m_probe.runs;
        m_work();
        m_probe.ended = true;
    }

private:
    SProbe& m_probe;
    std::function<void()> m_work;
};

// Ignores the stop request for a while.
class CStubbornThread : public CWorkThread {
public:
    CStubbornThread(SProbe& probe, DWORD busyMilliseconds) : m_probe(probe), m_busy(busyMilliseconds) {
        m_stopWarningMilliseconds = 50;
    }
    ~CStubbornThread() override { Stop(); }
    void Run() override {
        ++m_probe.runs;
        Sleep(m_busy);
        m_probe.ended = true;
    }

private:
    SProbe& m_probe;
    DWORD m_busy;
};

// Uses nothing of its own, so the base destructor alone may stop it.
class CBaseOnlyThread : public CWorkThread {
public:
    explicit CBaseOnlyThread(std::atomic<int>& state) : m_state(state) {}
    void Run() override {
        std::atomic<int>& state = m_state; // read before the object starts to go
        state = 1;
        while (!IsStopRequested())
            Sleep(1);
        state = 2;
    }

private:
    std::atomic<int>& m_state;
};

} // namespace

TEST(WorkThreadTest, StopWithoutAThreadReturnsAtOnce) {
    CMessageRecorder messages;
    CWorkThread thread;
    thread.Stop();
    EXPECT_FALSE(thread.HasThread());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(messages.m_lines.empty());
}

TEST(WorkThreadTest, StartRunsUntilStopAndStopWaitsForTheEnd) {
    CMessageRecorder messages;
    SProbe probe;
    CLoopThread thread(probe);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_TRUE(thread.HasThread());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1; }));
    Sleep(20);
    EXPECT_TRUE(thread.IsRunning());
    thread.Stop();
    EXPECT_TRUE(probe.ended);
    EXPECT_EQ(probe.active, 0);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.HasThread());
    EXPECT_TRUE(messages.m_lines.empty());
}

TEST(WorkThreadTest, StartingTwiceLeavesExactlyOneThreadRunning) {
    SProbe probe;
    CLoopThread thread(probe);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1; }));
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 2; }));
    // The second run did not see the first one's stop request.
    Sleep(20);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(probe.active, 1);
    EXPECT_EQ(probe.mostActive, 1);
    thread.Stop();
    EXPECT_EQ(probe.active, 0);
}

TEST(WorkThreadTest, ARunThatReturnsByItselfKeepsTheThreadUntilStop) {
    SProbe probe;
    COnceThread thread(probe, [] {});
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
    EXPECT_TRUE(probe.ended);
    EXPECT_TRUE(thread.HasThread());
    thread.Stop();
    EXPECT_FALSE(thread.HasThread());
    // And it can run again.
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 2 && !thread.IsRunning(); }));
}

TEST(WorkThreadTest, AnExceptionEndsTheThreadSilentlyAndALaterStartWorks) {
    CMessageRecorder messages;
    struct Case {
        const char* name;
        std::function<void()> work;
    };
    const Case cases[] = {
        {"standard", [] { throw std::runtime_error("broken"); }},
        {"framework", [] { throw CFileException(CFileException::endOfFile, "x.dat"); }},
        {"anything", [] { throw 42; }},
    };
    for (const Case& item : cases) {
        SProbe probe;
        bool fail = true;
        COnceThread thread(probe, [&] {
            if (fail)
                item.work();
        });
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1 && !thread.IsRunning(); })) << item.name;
        EXPECT_FALSE(probe.ended) << item.name;
        thread.Stop();
        fail = false;
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(WaitUntil([&] { return probe.ended.load(); })) << item.name;
        thread.Stop();
    }
    EXPECT_TRUE(messages.m_lines.empty());
    EXPECT_TRUE(messages.m_boxes.empty());
}

TEST(WorkThreadTest, DestroyingTheObjectStopsItsThreadFirst) {
    SProbe probe;
    auto thread = std::make_unique<CLoopThread>(probe);
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1; }));
    thread.reset();
    EXPECT_TRUE(probe.ended);
    EXPECT_EQ(probe.active, 0);

    std::atomic<int> state{0};
    auto baseOnly = std::make_unique<CBaseOnlyThread>(state);
    ASSERT_TRUE(baseOnly->Start());
    ASSERT_TRUE(WaitUntil([&] { return state == 1; }));
    baseOnly.reset();
    EXPECT_EQ(state, 2);
}

TEST(WorkThreadTest, AThreadThatIgnoresStopIsReportedOnceAndAwaitedNeverKilled) {
    CMessageRecorder messages;
    SProbe probe;
    CStubbornThread thread(probe, 400);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1; }));
    thread.Stop();
    // Stop came back only once the routine had finished its work.
    EXPECT_TRUE(probe.ended);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.HasThread());
    ASSERT_EQ(messages.m_lines.size(), 1u);
    EXPECT_EQ(messages.m_lines[0].iconFlags, MB_ICONWARNING);
    EXPECT_FALSE(messages.m_lines[0].text.IsEmpty());
}

TEST(WorkThreadTest, AThreadThatEndsWithinTheWarningTimeIsNotReported) {
    CMessageRecorder messages;
    SProbe probe;
    CStubbornThread thread(probe, 5);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1; }));
    thread.Stop();
    EXPECT_TRUE(probe.ended);
    EXPECT_TRUE(messages.m_lines.empty());
}

TEST(WorkThreadTest, AHighPriorityThreadRunsWhetherOrNotRealTimeIsAllowed) {
    SProbe probe;
    CLoopThread thread(probe, THREAD_PRIORITY_HIGHEST);
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return probe.runs == 1; }));
    thread.Stop();
    EXPECT_TRUE(probe.ended);
}
