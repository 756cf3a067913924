#pragma once

// Threads, locks, the clock and the C runtime's random generator, in the forms the engine uses.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/Types.h"

constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr DWORD INFINITE = 0xFFFFFFFF;

// One thread of the process. Create starts it suspended or running; the routine runs once.
// Threads are never killed: the destructor waits until the routine has returned.
class CThread {
public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    ~CThread();

    // Priorities above normal ask for SCHED_FIFO and fall back to the normal policy where the
    // process may not use it. Returns false when the system cannot create a thread.
    bool Create(std::function<unsigned()> routine, int priority, bool suspended);
    void Resume();
    // Waits up to milliseconds (INFINITE for no limit) for the routine to return.
    bool Wait(DWORD milliseconds);
    bool IsFinished() const { return m_finished.load(); }
    bool IsStarted() const { return m_thread.joinable(); }
    unsigned GetExitCode() const { return m_exitCode; }
    // Whether the last Create obtained real-time scheduling.
    bool HasRealtimePriority() const { return m_realtime.load(); }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_resumed = false;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_realtime{false};
    unsigned m_exitCode = 0;
};

// A plain, non-recursive lock.
class CSyncObject {
public:
    virtual ~CSyncObject() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
public:
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }
    bool TryLock() { return m_mutex.try_lock(); }

private:
    std::mutex m_mutex;
};

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, bool initialLock = false) : m_object(object) {
        if (initialLock)
            Lock();
    }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock() { Unlock(); }
    void Lock() {
        if (m_object && !m_locked) {
            m_object->Lock();
            m_locked = true;
        }
    }
    void Unlock() {
        if (m_object && m_locked) {
            m_object->Unlock();
            m_locked = false;
        }
    }
    bool IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    bool m_locked = false;
};

void Sleep(DWORD milliseconds);
// Milliseconds of the monotonic clock; wraps like a DWORD.
DWORD timeGetTime();

// The Windows C runtime's generator: values 0 to 32767, one state per thread (seed 1 at start).
constexpr int kCrtRandMax = 32767;
int CrtRand();
void CrtSrand(unsigned seed);
