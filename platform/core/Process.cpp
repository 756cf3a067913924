#include "platform/core/Process.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace {

// Milliseconds on the monotonic clock.
long long NowMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool SameFile(const char* first, const char* second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first, &a) == 0 && ::stat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool RunsThisProgram(pid_t process) {
    const std::string exe = "/proc/" + std::to_string(process) + "/exe";
    return SameFile(exe.c_str(), "/proc/self/exe");
}

// Waits on a pidfd; false when it did not become readable (the process still runs).
bool PollEnd(int descriptor, int milliseconds) {
    pollfd entry{descriptor, POLLIN, 0};
    const long long deadline = NowMilliseconds() + milliseconds;
    for (;;) {
        const long long left = deadline - NowMilliseconds();
        const int result = ::poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (result > 0)
            return true;
        if (result == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

// Kernels without pidfd_open: probe the id until it is gone. A reused id is not detected here.
ProcessWaitResult WaitByProbing(pid_t process, DWORD timeoutMilliseconds) {
    if (::kill(process, 0) != 0 && errno == ESRCH)
        return ProcessWaitResult::notRunning;
    if (!RunsThisProgram(process))
        return ProcessWaitResult::notRunning;
    const long long deadline = NowMilliseconds() + timeoutMilliseconds;
    while (NowMilliseconds() < deadline) {
        if (::kill(process, 0) != 0 && errno == ESRCH)
            return ProcessWaitResult::ended;
        ::usleep(20 * 1000);
    }
    return ProcessWaitResult::stillRunning;
}

} // namespace

ProcessWaitResult WaitForProcessEnd(DWORD processId, DWORD timeoutMilliseconds) {
    const pid_t process = static_cast<pid_t>(processId);
    if (process <= 0 || static_cast<DWORD>(process) != processId || process == ::getpid())
        return ProcessWaitResult::notRunning;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0)
        return errno == ENOSYS ? WaitByProbing(process, timeoutMilliseconds) : ProcessWaitResult::notRunning;
    ProcessWaitResult result = ProcessWaitResult::notRunning;
    // The descriptor now pins the process: if the program check below looked at a newer process
    // of the same id, the held one has ended, and the poll says so at once.
    const bool ours = RunsThisProgram(process);
    if (PollEnd(descriptor, 0))
        result = ProcessWaitResult::notRunning;
    else if (ours)
        result = PollEnd(descriptor, static_cast<int>(timeoutMilliseconds)) ? ProcessWaitResult::ended
                                                                            : ProcessWaitResult::stillRunning;
    ::close(descriptor);
    return result;
}
