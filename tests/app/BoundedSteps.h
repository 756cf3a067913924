#pragma once

// The steps of a long test that a fault could hang: a step that passes its time writes the test's
// and the step's names on standard error and ends the process, so that a hang fails the run
// instead of stalling it. The bound is for hangs only, never a measure of speed.

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

class CBoundedSteps {
public:
    CBoundedSteps(const char* test, unsigned seconds) : m_seconds(seconds) {
        s_test = test;
        std::signal(SIGALRM, StopHungStep);
    }
    ~CBoundedSteps() {
        alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }
    CBoundedSteps(const CBoundedSteps&) = delete;
    CBoundedSteps& operator=(const CBoundedSteps&) = delete;

    void Run(const char* name, const std::function<void()>& action) {
        s_step = name;
        alarm(m_seconds);
        action();
        alarm(0);
    }

private:
    // In the signal handler: only write(2) and _exit.
    static void Write(const char* text) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
    }
    static void StopHungStep(int) {
        Write("A step of the ");
        Write(s_test);
        Write(" hung: ");
        Write(s_step);
        Write("\n");
        _exit(2);
    }

    static inline const char* volatile s_test = "";
    static inline const char* volatile s_step = "";
    unsigned m_seconds;
};
