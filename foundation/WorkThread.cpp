#include "foundation/WorkThread.h"

#include "platform/core/MessageSink.h"

CWorkThread::~CWorkThread() {
    CWorkThread::Stop();
}

bool CWorkThread::Start() {
    Stop();
    auto thread = std::make_unique<CThread>();
    m_running = true;
    if (!thread->Create([this] { return ThreadProc(); }, GetPriority(), true)) {
        m_running = false;
        return false;
    }
    m_thread = std::move(thread);
    m_thread->Resume();
    return true;
}

void CWorkThread::Stop() {
    if (!m_thread)
        return;
    m_stop = true;
    if (!m_thread->Wait(m_stopWarningMilliseconds)) {
        OutputMessage(MB_ICONWARNING, "スレッドが %u ミリ秒以内に停止しませんでした。停止するまで待ちます。",
                      static_cast<unsigned>(m_stopWarningMilliseconds));
        m_thread->Wait(INFINITE);
    }
    m_thread.reset();
    m_stop = false;
    m_running = false;
}

unsigned CWorkThread::ThreadProc() {
    m_running = true;
    try {
        Run();
    } catch (...) {
        // An exception ends the thread silently.
    }
    m_running = false;
    return 0;
}
