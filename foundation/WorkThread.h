#pragma once

// Base of every thread the program starts besides the user-interface thread. It owns the thread,
// starts it suspended with the priority the subclass asks for, runs the subclass's Run with every
// exception swallowed, and stops it cooperatively: Stop sets a flag that Run polls and waits
// until the thread has ended. A thread is never killed; one that does not end within the warning
// time is reported once as an output line and waited for until it ends. It carries no window, so
// a subclass may also derive from a dialog or a window.
//
// Start and Stop are called from the user-interface thread only, never from the worker itself.
// A subclass that posts messages to a window removes the queued ones after Stop returns.

#include <atomic>
#include <memory>

#include "platform/core/Thread.h"

class CWorkThread {
public:
    // How long Stop waits before it reports a thread that has not ended.
    static constexpr DWORD kStopWarningMilliseconds = 10000;

    CWorkThread() = default;
    CWorkThread(const CWorkThread&) = delete;
    CWorkThread& operator=(const CWorkThread&) = delete;
    // Stops the thread. A subclass whose Run uses the subclass's own members calls Stop in its
    // own destructor, since those members are gone by the time this one runs.
    virtual ~CWorkThread();

    // Stops a thread that still runs, then starts a new one with GetPriority(). Each start
    // creates a new thread. False when the system could not create one (the object stays idle).
    virtual bool Start();
    // The subclass's work, on the worker thread: it loops until IsStopRequested() and returns.
    // The base does nothing.
    virtual void Run() {}
    // When a thread exists: requests the stop, waits until the thread has ended (reporting once
    // when that takes longer than the warning time), releases it and clears both flags. Returns
    // at once when no thread was started.
    virtual void Stop();
    // THREAD_PRIORITY_NORMAL; the playback thread answers THREAD_PRIORITY_HIGHEST.
    virtual int GetPriority() { return THREAD_PRIORITY_NORMAL; }

    // True from Start until Run has returned (by itself, by an exception or after Stop).
    bool IsRunning() const { return m_running.load(); }
    // True from Start until Stop, also after Run returned by itself.
    bool HasThread() const { return m_thread != nullptr; }

protected:
    // Polled by Run; read on the worker thread, written by Stop on the user-interface thread.
    bool IsStopRequested() const { return m_stop.load(); }

    // The warning time of Stop; a subclass may shorten it (tests do).
    DWORD m_stopWarningMilliseconds = kStopWarningMilliseconds;

private:
    // The routine of the worker thread.
    unsigned ThreadProc();

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::unique_ptr<CThread> m_thread;
};
