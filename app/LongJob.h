#pragma once

// A job of the user-interface thread that may take long: an edit with its undo and redo, a
// load or a save of a song. While it lives it hears the engine's progress reports; once the job
// has run longer than its delay it shows the wait cursor and its progress in the status bar
// ("<caption> ... 45%") and, between steps, keeps the windows painted through CBusyScope
// (nothing of the program runs inside the job). Jobs nest; only the outermost one reports.
// User-interface thread only.

#include <memory>

#include "platform/core/Progress.h"
#include "platform/core/String.h"

class CBusyScope;
class CWaitCursor;

class CLongJob : public IProgressSink {
public:
    // Edits and saves show their progress after 100 ms, loads after half a second.
    static constexpr int kEditDelayMilliseconds = 100;
    static constexpr int kLoadDelayMilliseconds = 500;

    CLongJob(const CString& caption, int delayMilliseconds);
    ~CLongJob() override;
    CLongJob(const CLongJob&) = delete;
    CLongJob& operator=(const CLongJob&) = delete;

    void OnProgress(long long done, long long total) override;

    // For tests: every job shows its progress from its first report when set (false restores
    // the delays); and what the jobs showed since the process started.
    static void SetShowAtOnceForTests(bool atOnce);
    static long GetShownCount();
    static CString GetLastShownText();

private:
    CString m_caption;
    // timeGetTime milliseconds; differences wrap correctly.
    DWORD m_start;
    DWORD m_lastPump = 0;
    DWORD m_delay;
    IProgressSink* m_previous = nullptr;
    bool m_outermost = false;
    int m_lastPercent = -2;
    std::unique_ptr<CWaitCursor> m_waitCursor;
    std::unique_ptr<CBusyScope> m_busy;
};
