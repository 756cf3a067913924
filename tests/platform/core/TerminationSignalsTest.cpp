#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/core/TerminationSignals.h"

namespace {

struct SEnd {
    int status = -1; // the exit status; the child's own status is the number of wake-ups it read
    std::string error;
};

// Raises signals one after the other in a child that never gets to its wake-up pipe, as a busy
// user-interface thread does not.
SEnd RaiseInChild(const std::vector<int>& signals) {
    int wake[2];
    int error[2];
    if (::pipe2(wake, O_NONBLOCK) != 0 || ::pipe(error) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(error[1], STDERR_FILENO);
        InstallTerminationSignals(wake[1]);
        for (int signal : signals)
            ::raise(signal);
        int wakeUps = 0;
        char byte;
        while (::read(wake[0], &byte, 1) == 1)
            ++wakeUps;
        ::_exit(wakeUps);
    }
    ::close(error[1]);
    SEnd end;
    char buffer[256];
    ssize_t count;
    while ((count = ::read(error[0], buffer, sizeof buffer)) > 0)
        end.error.append(buffer, static_cast<size_t>(count));
    int status = 0;
    ::waitpid(child, &status, 0);
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    for (int descriptor : {wake[0], wake[1], error[0]})
        ::close(descriptor);
    return end;
}

} // namespace

TEST(TerminationSignalsTest, OneSignalOnlyWakesTheLoopAndASecondSoonAfterEndsTheProcessAtOnce) {
    const struct {
        std::vector<int> signals;
        int status;
    } cases[] = {
        {{SIGTERM}, 1},
        {{SIGINT}, 1},
        {{SIGTERM, SIGTERM}, 128 + SIGTERM},
        {{SIGINT, SIGINT}, 128 + SIGINT},
        {{SIGTERM, SIGINT}, 128 + SIGINT},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.signals.size() == 1 ? strsignal(test.signals[0]) : "two signals");
        const SEnd end = RaiseInChild(test.signals);
        EXPECT_EQ(end.status, test.status);
        if (test.signals.size() == 1) {
            EXPECT_EQ(end.error, "");
        } else {
            // One whole line that says what is lost.
            EXPECT_EQ(end.error.find('\n'), end.error.size() - 1) << end.error;
            EXPECT_NE(end.error.find("at once"), std::string::npos) << end.error;
        }
    }
}
