#include "platform/core/TerminationSignals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

namespace {

std::atomic<int> g_wakeDescriptor{-1};
// When the last signal came, in milliseconds of the monotonic clock; 0: none yet.
std::atomic<std::int64_t> g_lastSignal{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

constexpr char kForcedEndLine[] = "cindel: a second signal while busy: ending at once, without keeping the "
                                  "song or the settings\n";

// Only async-signal-safe calls: clock_gettime, write and _exit.
void OnTerminationSignal(int signal) {
    const int saved = errno;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Never 0, so that a signal in the clock's first millisecond still counts as one.
    const std::int64_t milliseconds =
        static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + 1;
    const std::int64_t last = g_lastSignal.exchange(milliseconds);
    if (last != 0 && milliseconds - last <= kForcedEndSeconds * 1000) {
        [[maybe_unused]] const ssize_t told =
            ::write(STDERR_FILENO, kForcedEndLine, sizeof kForcedEndLine - 1);
        ::_exit(128 + signal);
    }
    const char byte = 1;
    // A full pipe already holds a pending end.
    [[maybe_unused]] const ssize_t written = ::write(g_wakeDescriptor.load(), &byte, 1);
    errno = saved;
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
    for (int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

void InstallTerminationSignals(int wakeDescriptor) {
    g_wakeDescriptor.store(wakeDescriptor);
    g_lastSignal.store(0);
    SetHandler(OnTerminationSignal);
}

void RemoveTerminationSignals() {
    SetHandler(SIG_DFL);
    g_wakeDescriptor.store(-1);
}
