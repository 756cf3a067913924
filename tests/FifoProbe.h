#pragma once

#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Makes a FIFO at nativePath; false when the file system takes none.
inline bool MakeFifo(const std::string& nativePath) {
    return ::mkfifo(nativePath.c_str(), 0600) == 0;
}

// Runs read on the calling thread (the user-interface thread, where the readers run) while
// nothing writes the FIFO at nativePath, and answers whether it came back without help. A
// watchdog releases a read still blocked after a generous wait (only a hang reaches it) by
// opening and closing the FIFO for writing, as often as read opens it again, so that a test
// fails instead of hanging.
inline bool ReturnsWithoutAWriter(const std::string& nativePath, const std::function<void()>& read) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; }))
            return;
        released = true;
        while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            const int writer = ::open(nativePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
    });
    struct SFinish {
        std::mutex& mutex;
        std::condition_variable& finished;
        bool& done;
        std::thread& watchdog;
        ~SFinish() {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                done = true;
            }
            finished.notify_all();
            watchdog.join();
        }
    };
    {
        SFinish finish{mutex, finished, done, watchdog};
        read();
    }
    return !released;
}
