#include "panes/monitors/MonitorThread.h"

#include "platform/gui/Wnd.h"

void CMonitorThread::Run() {
    while (!IsStopRequested()) {
        Sleep(kFrameMilliseconds);
        if (IsStopRequested())
            break;
        CRect dirty;
        DrawFrame(&dirty);
        if (!dirty.IsRectEmpty())
            PostDirty(dirty);
    }
}

void CMonitorThread::PostDirty(const CRect& rect) {
    std::lock_guard<std::mutex> lock(m_dirtyMutex);
    m_pendingDirty.UnionRect(m_pendingDirty, rect);
    if (m_dirtyPosted)
        return;
    m_dirtyPosted = true;
    if (m_window->GetSafeHwnd())
        m_window->PostMessage(m_message);
}

bool CMonitorThread::TakeDirty(UINT message, CRect* rect) {
    if (message != m_message)
        return false;
    std::lock_guard<std::mutex> lock(m_dirtyMutex);
    *rect = m_pendingDirty;
    m_pendingDirty.SetRectEmpty();
    m_dirtyPosted = false;
    return true;
}
