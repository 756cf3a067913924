#pragma once

// The drawing thread of the track monitor strip and of the play monitor: a frame every 33 ms, and
// the rectangles the frames changed gathered for the user-interface thread, which is sent one
// message at a time to copy them from the surface to the window.
//
// Threads: Run and the hand-off run on the drawing thread; TakeDirty on the user-interface thread.
// The gathered rectangle and the posted flag are guarded by a mutex of their own, so the drawing
// thread never waits for painting.

#include <mutex>

#include "foundation/WorkThread.h"
#include "platform/core/Geometry.h"

class CWnd;

class CMonitorThread : public CWorkThread {
public:
    static constexpr DWORD kFrameMilliseconds = 33;

    // Drawing thread: one frame; the changed rectangle in *dirty. Also what a test calls instead
    // of running the thread.
    virtual void DrawFrame(CRect* dirty) = 0;
    void Run() final;

protected:
    // window receives message whenever a changed rectangle waits for it.
    CMonitorThread(CWnd* window, UINT message) : m_window(window), m_message(message) {}

    // User-interface thread, from WindowProc: true for the hand-off message, with the rectangle
    // gathered since the last one in *rect (empty when nothing waited).
    bool TakeDirty(UINT message, CRect* rect);

private:
    void PostDirty(const CRect& rect);

    CWnd* m_window;
    UINT m_message;
    std::mutex m_dirtyMutex;
    CRect m_pendingDirty;
    bool m_dirtyPosted = false;
};
