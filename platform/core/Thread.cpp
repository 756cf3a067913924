#include "platform/core/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

CThread::~CThread() {
    if (m_thread.joinable()) {
        Resume();
        m_thread.join();
    }
}

bool CThread::Create(std::function<unsigned()> routine, int priority, bool suspended) {
    if (m_thread.joinable()) {
        Resume();
        m_thread.join();
    }
    m_finished = false;
    m_realtime = false;
    m_resumed = !suspended;
    try {
        m_thread = std::thread([this, routine = std::move(routine), priority] {
            if (priority > THREAD_PRIORITY_NORMAL) {
                sched_param parameter{};
                const int low = sched_get_priority_min(SCHED_FIFO);
                const int high = sched_get_priority_max(SCHED_FIFO);
                parameter.sched_priority = priority >= THREAD_PRIORITY_TIME_CRITICAL ? high : std::min(high, low + 40);
                m_realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter) == 0;
            }
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return m_resumed; });
            }
            const unsigned code = routine();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_exitCode = code;
                m_finished = true;
            }
            m_changed.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CThread::Resume() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_resumed = true;
    }
    m_changed.notify_all();
}

bool CThread::Wait(DWORD milliseconds) {
    if (!m_thread.joinable())
        return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (milliseconds == INFINITE)
        m_changed.wait(lock, [this] { return m_finished.load(); });
    else
        m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_finished.load(); });
    return m_finished;
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

DWORD timeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long milliseconds =
        static_cast<unsigned long long>(now.tv_sec) * 1000ULL + static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
    return static_cast<DWORD>(milliseconds);
}

namespace {
thread_local unsigned g_randState = 1;
}

int CrtRand() {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

void CrtSrand(unsigned seed) { g_randState = seed; }
