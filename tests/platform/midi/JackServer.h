#pragma once

// A JACK server of its own for a test or benchmark: "jackd -n NAME -d dummy -r 48000 -p 256", which
// runs without a sound card, under a name no other test uses. Stopped when the object goes.

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

extern char** environ;

class CJackTestServer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kPeriod = 256;

    static bool IsInstalled() {
        for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
            if (access((std::string(folder) + "jackd").c_str(), X_OK) == 0)
                return true;
        return false;
    }

    CJackTestServer() {
        static std::atomic<int> counter{0};
        m_name = "cindel-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    }
    ~CJackTestServer() { Stop(); }
    CJackTestServer(const CJackTestServer&) = delete;
    CJackTestServer& operator=(const CJackTestServer&) = delete;

    const std::string& GetName() const { return m_name; }

    // Starts the server and waits until it answers: a client joins it and its process callback runs
    // (at most ten seconds, a bound only a hung server reaches).
    bool Start() {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        const std::string rate = std::to_string(kSampleRate);
        const std::string period = std::to_string(kPeriod);
        const char* arguments[] = {"jackd", "-n",         m_name.c_str(), "-d",           "dummy",
                                   "-r",    rate.c_str(), "-p",           period.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&m_pid, "jackd", &actions, nullptr, const_cast<char* const*>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            m_pid = -1;
            return false;
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            jack_status_t status{};
            jack_client_t* probe =
                jack_client_open("probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                 &status, m_name.c_str());
            if (probe) {
                const bool cycling = WaitForCycle(probe);
                jack_client_close(probe);
                if (cycling)
                    return true;
            }
            int exitStatus = 0;
            if (waitpid(m_pid, &exitStatus, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Activates the client and waits until the server has run its process callback.
    static bool WaitForCycle(jack_client_t* client) {
        std::atomic<int> cycles{0};
        jack_set_process_callback(
            client,
            [](jack_nframes_t, void* data) {
                static_cast<std::atomic<int>*>(data)->fetch_add(1);
                return 0;
            },
            &cycles);
        if (jack_activate(client) != 0)
            return false;
        for (int waited = 0; waited < 2000 && cycles.load() < 2; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        jack_deactivate(client);
        return cycles.load() >= 2;
    }

    void Stop() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    std::string m_name;
    pid_t m_pid = -1;
};
