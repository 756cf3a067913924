// Every test process runs in a temporary world of its own: TMPDIR, the home folder and the
// desktop's per-user folders (configuration, cache, data, state, run time) all point into one new
// folder below the caller's TMPDIR, removed when the process ends. So the toolkit's
// QtProject.conf, font caches and the program's instance socket never reach the real home, and
// two runs, or two users, never share a file. Child processes that a test starts inherit the
// folder and leave it to their parent.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* kFolderVariable = "CINDEL_TEST_RUN_FOLDER";

class CTestRunFolder {
public:
    CTestRunFolder() {
        if (const char* inherited = std::getenv(kFolderVariable); inherited && *inherited)
            return;
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/cindel-tests-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return;
        m_folder = pattern;
        m_owner = ::getpid();
        ::setenv(kFolderVariable, m_folder.c_str(), 1);
        Point("TMPDIR", "tmp");
        ::unsetenv("TEST_TMPDIR");
        Point("HOME", "home");
        Point("XDG_CONFIG_HOME", "home/.config");
        Point("XDG_CACHE_HOME", "home/.cache");
        Point("XDG_DATA_HOME", "home/.local/share");
        Point("XDG_STATE_HOME", "home/.local/state");
        Point("XDG_RUNTIME_DIR", "run");
    }
    ~CTestRunFolder() {
        // A forked child that exits through here must not take its parent's folder away.
        if (m_folder.empty() || ::getpid() != m_owner)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CTestRunFolder(const CTestRunFolder&) = delete;
    CTestRunFolder& operator=(const CTestRunFolder&) = delete;

private:
    void Point(const char* variable, const char* sub) {
        const std::string path = m_folder + "/" + sub;
        std::error_code ignored;
        std::filesystem::create_directories(path, ignored);
        ::chmod(path.c_str(), 0700);
        ::setenv(variable, path.c_str(), 1);
    }

    std::string m_folder;
    pid_t m_owner = 0;
};

// Before every other static object of the test program, so that none of them sees the real home.
CTestRunFolder g_runFolder __attribute__((init_priority(101)));

} // namespace
