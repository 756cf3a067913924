#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "DisplayTestSupport.h"
#include "midi/MidiEventKinds.h"
#include "platform/gui/TestSupport.h"

extern char** environ;

namespace {

bool g_ready = false;

bool HasTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

void Stop(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
}

class CDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (HasTool("Xvfb") && HasTool("openbox") && HasTool("xdotool") && HasTool("xprop"))
            StartDisplay();
        if (!g_ready)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        EnsureGuiApplication();
        RegisterMidiEventKinds();
    }
    void TearDown() override {
        Stop(m_manager);
        Stop(m_server);
    }

private:
    void StartDisplay() {
        int number = 300;
        while (::access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0 ||
               ::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
            ++number;
        const std::string display = ":" + std::to_string(number);
        m_server = Spawn({"Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
        if (!m_server)
            return;
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        bool up = false;
        for (int tries = 0; tries < 100 && !up; ++tries) {
            up = std::system("xdotool getdisplaygeometry >/dev/null 2>&1") == 0;
            if (!up)
                ::usleep(100000);
        }
        if (!up)
            return;
        m_manager = Spawn({"openbox"});
        // The manager announces itself on the root window once it manages the screen.
        for (int tries = 0; tries < 100 && !g_ready; ++tries) {
            g_ready =
                RunDisplayTool("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
            if (!g_ready)
                ::usleep(100000);
        }
        if (g_ready)
            qputenv("QT_QPA_PLATFORM", "xcb");
    }

    pid_t m_server = 0;
    pid_t m_manager = 0;
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CDisplayEnvironment);

} // namespace

bool DisplayIsReady() {
    return g_ready;
}

std::string RunDisplayTool(const std::string& commandLine) {
    std::string output;
    FILE* pipe = ::popen((commandLine + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe))
        output += buffer;
    ::pclose(pipe);
    return output;
}

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (done())
            return true;
        ProcessEvents(20);
    }
    return done();
}

std::vector<unsigned long> StackedClientWindows() {
    const std::string text = RunDisplayTool("xprop -root _NET_CLIENT_LIST_STACKING");
    std::vector<unsigned long> windows;
    const size_t start = text.find('#');
    if (start == std::string::npos)
        return windows;
    std::istringstream list(text.substr(start + 1));
    std::string item;
    while (std::getline(list, item, ','))
        windows.push_back(std::stoul(item, nullptr, 16));
    return windows;
}
