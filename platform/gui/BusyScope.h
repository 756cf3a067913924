#pragma once

// Long work on the user-interface thread that keeps the windows painted. While a scope lives,
// the program's own work waits (posted messages, the windows' WM_PAINT passes, size changes and
// close requests; see WndInternal.h), and Pump lets the toolkit serve the window system: exposed
// areas are shown again from what the windows last drew, and the toolkit's own controls (the
// status bar's texts) repaint. Input, timers and socket notifiers wait too, so no handler of the
// program runs inside the job. Everything held is delivered when the outermost scope ends.
// User-interface thread only; scopes nest.

class CBusyScope {
public:
    CBusyScope();
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

    // Handles what the window system has sent meanwhile, without waiting for more.
    void Pump();

    // For tests: how many pumps ran, and how many widgets they painted, since the process started.
    static long GetPumpCount();
    static long GetPaintCount();
};
