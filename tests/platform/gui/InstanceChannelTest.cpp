#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/InstanceChannel.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/WindowProps.h"
#include "platform/gui/Wnd.h"
#include "tests/TestTempFolder.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "CINDEL_INSTANCE_CHILD";

struct stat StatOf(mode_t type, mode_t permissions, uid_t owner) {
    struct stat info {};
    info.st_mode = type | permissions;
    info.st_uid = owner;
    return info;
}

// A temporary folder for the sockets of one test.
class CTemporaryFolder {
public:
    CTemporaryFolder() {
        std::string pattern = TempPattern("cindel-test-");
        m_path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~CTemporaryFolder() {
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
    }
    const std::string& Path() const { return m_path; }
    CString Sub(const char* name) const { return FromNativePath(m_path + "/" + name); }

private:
    std::string m_path;
};

// The window of the running instance: it keeps the command lines it is handed.
class CInstanceWnd : public CWnd {
public:
    std::vector<CString> m_handedOver;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            m_handedOver.emplace_back(static_cast<const char*>(copy->lpData),
                                      static_cast<int>(copy->cbData) - 1);
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(InstanceChannelRules, TheSocketFolderMustBeAPrivateDirectoryOfTheUser) {
    const uid_t me = 1000, other = 1001;
    struct SCase {
        struct stat info;
        bool accepted;
    };
    const SCase cases[] = {
        {StatOf(S_IFDIR, 0700, me), true},  {StatOf(S_IFDIR, 0500, me), true},
        {StatOf(S_IFDIR, 0750, me), false}, {StatOf(S_IFDIR, 0701, me), false},
        {StatOf(S_IFDIR, 0777, me), false}, {StatOf(S_IFDIR, 0700, other), false},
        {StatOf(S_IFLNK, 0700, me), false}, {StatOf(S_IFREG, 0700, me), false},
    };
    for (const SCase& entry : cases)
        EXPECT_EQ(IsPrivateFolder(entry.info, me), entry.accepted) << std::oct << entry.info.st_mode;
}

TEST(InstanceChannelRules, OnlyAPeerOfTheSameUserIsAccepted) {
    EXPECT_TRUE(IsSameUserPeer(1000, 1000));
    EXPECT_FALSE(IsSameUserPeer(0, 1000));
    EXPECT_FALSE(IsSameUserPeer(1001, 1000));
    // The credentials of a real connected socket are this process's user.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    uid_t peer = 12345;
    EXPECT_TRUE(GetPeerUser(pair[0], &peer));
    EXPECT_EQ(peer, ::geteuid());
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(GetPeerUser(-1, &peer));
}

TEST(InstanceChannelRules, TheFolderIsCreatedPrivateAndAnOpenOneIsRefused) {
    CTemporaryFolder temporary;
    const CString fresh = temporary.Sub("fresh");
    EXPECT_TRUE(PreparePrivateFolder(fresh, ::geteuid()));
    struct stat info {};
    ASSERT_EQ(::lstat(ToNativePath(fresh).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const CString open = temporary.Sub("open");
    ASSERT_EQ(::mkdir(ToNativePath(open).c_str(), 0700), 0);
    ::chmod(ToNativePath(open).c_str(), 0755);
    EXPECT_FALSE(PreparePrivateFolder(open, ::geteuid()));
    // A link to a private folder is no private folder.
    const CString link = temporary.Sub("link");
    ASSERT_EQ(::symlink(ToNativePath(fresh).c_str(), ToNativePath(link).c_str()), 0);
    EXPECT_FALSE(PreparePrivateFolder(link, ::geteuid()));
}

TEST(InstanceChannelRules, OnlyAnExistingRegularFileBetweenQuotesIsHandedOver) {
    CTemporaryFolder temporary;
    const CString file = temporary.Sub("song.zms");
    {
        const int descriptor = ::open(ToNativePath(file).c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
    }
    const CString folder = FromNativePath(temporary.Path());
    CString path;
    EXPECT_TRUE(ExtractHandedOverPath("cindel \"" + file + "\" /more", &path));
    EXPECT_EQ(path, file);
    const CString refused[] = {
        "cindel " + file,                  // no quotes
        "cindel \"" + file,                // one quote
        "cindel \"" + folder + "\"",       // a folder
        "cindel \"" + file + ".missing\"", // missing
        "cindel \"\"",                     // empty
        "cindel \"/dev/null\"",            // not a regular file
    };
    for (const CString& line : refused)
        EXPECT_FALSE(ExtractHandedOverPath(line, &path)) << line.GetString();
}

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, "instance", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                                      nullptr, 0));
        ShowAndActivate(&m_window);
        m_folder = temporary.Sub("sockets");
    }
    CTemporaryFolder temporary;
    CInstanceWnd m_window;
    CString m_folder;
};

TEST_F(InstanceChannelTest, ASecondListenerOfTheSameNameIsRefusedAndALeftSocketIsReplaced) {
    CInstanceServer first, second;
    ASSERT_TRUE(first.Listen("Cindel", m_window.GetSafeHwnd(), m_folder));
    EXPECT_FALSE(second.Listen("Cindel", m_window.GetSafeHwnd(), m_folder));
    const std::string socket = ToNativePath(first.GetSocketPath());
    first.Close();
    // A socket file that nobody answers any more, as a crashed instance leaves it.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
    ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::close(descriptor);
    EXPECT_TRUE(second.Listen("Cindel", m_window.GetSafeHwnd(), m_folder));
}

TEST_F(InstanceChannelTest, AFolderOfAnotherUserIsRefusedByBothEnds) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_TRUE(PreparePrivateFolder(m_folder, ::geteuid()));
    ASSERT_EQ(::chown(ToNativePath(m_folder).c_str(), 65534, 65534), 0);
    CInstanceServer server;
    EXPECT_FALSE(server.Listen("Cindel", m_window.GetSafeHwnd(), m_folder));
    CRunningInstance client;
    EXPECT_FALSE(client.Connect("Cindel", m_folder, 200));
}

TEST_F(InstanceChannelTest, AConnectionFromAnotherUsersProcessIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run a process as another user";
    CInstanceServer server;
    ASSERT_TRUE(server.Listen("Cindel", m_window.GetSafeHwnd(), m_folder));
    // Opened up as if the folder had been tampered with, so that the other user reaches the socket.
    ::chmod(temporary.Path().c_str(), 0755);
    // So are the test process's own temporary folders above it.
    const char* runFolder = std::getenv("CINDEL_TEST_RUN_FOLDER");
    for (std::filesystem::path folder = temporary.Path();
         runFolder && folder.string().size() > std::strlen(runFolder);)
        ::chmod((folder = folder.parent_path()).c_str(), 0755);
    ::chmod(ToNativePath(m_folder).c_str(), 0755);
    ::chmod(ToNativePath(server.GetSocketPath()).c_str(), 0666);
    const std::string socketPath = ToNativePath(server.GetSocketPath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(3);
        const char request[] = {1, 0, 0, 0, 0};
        (void)!::write(descriptor, request, sizeof(request));
        char reply[8];
        // The instance hangs up without an answer.
        ::_exit(::read(descriptor, reply, sizeof(reply)) == 8 ? 4 : 0);
    }
    int status = -1;
    for (int waited = 0; waited < 10000; waited += 10) {
        ProcessEvents(10);
        if (::waitpid(child, &status, WNOHANG) == child)
            break;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(server.GetRefusedCount(), 1);
}

// Runs this test program again as the second start, with a fixed argument vector.
pid_t SpawnSecondStart(const std::string& settings) {
    const std::string program = ToNativePath(GetModuleFileName());
    std::string filter = "--gtest_filter=InstanceChildProcess.*";
    char* arguments[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at) {
        if (std::strncmp(*at, kChildVariable, std::strlen(kChildVariable)) != 0)
            variables.emplace_back(*at);
    }
    variables.push_back(std::string(kChildVariable) + "=" + settings);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t child = -1;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0)
        return -1;
    return child;
}

TEST_F(InstanceChannelTest, ASecondProcessFindsTheFirstAndHandsOverItsCommandLine) {
    const CString song = temporary.Sub("handed over.zms");
    {
        const int descriptor = ::open(ToNativePath(song).c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
    }
    CInstanceServer server;
    ASSERT_TRUE(server.Listen("Cindel", m_window.GetSafeHwnd(), m_folder));
    m_window.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(m_window.GetSafeHwnd()));
    const pid_t child = SpawnSecondStart(ToNativePath(m_folder) + "|" + ToNativePath(song));
    ASSERT_GT(child, 0);
    int status = -1;
    for (int waited = 0; waited < 30000; waited += 10) {
        ProcessEvents(10);
        if (::waitpid(child, &status, WNOHANG) == child)
            break;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the second start did not end";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The window hears of the command line from a posted call after the socket's handler.
    ProcessEvents(50);
    // Only the command line with an existing file reached the window.
    ASSERT_EQ(m_window.m_handedOver.size(), 1u);
    EXPECT_EQ(m_window.m_handedOver[0], "cindel \"" + song + "\"");
    EXPECT_FALSE(IsIconic(m_window.GetSafeHwnd()));
    EXPECT_EQ(server.GetRefusedCount(), 0);
}

// The second start itself: it runs only when the first process spawns it.
TEST(InstanceChildProcess, FindsTheRunningInstanceAndHandsOverAFile) {
    const char* settings = std::getenv(kChildVariable);
    if (!settings)
        GTEST_SKIP() << "runs as the second start of InstanceChannelTest";
    const std::string text(settings);
    const size_t bar = text.find('|');
    ASSERT_NE(bar, std::string::npos);
    const CString folder = FromNativePath(text.substr(0, bar));
    const CString song = FromNativePath(text.substr(bar + 1));
    // The instance answers a command line at once and hangs up: one connection each.
    const char* const kLines[] = {".missing\"", "", "\""};
    const LRESULT kAnswers[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        CRunningInstance instance;
        ASSERT_TRUE(instance.Connect("Cindel", folder));
        if (i == 0) {
            EXPECT_TRUE(instance.Activate());
        }
        const CString line = i == 1 ? "cindel " + song : "cindel \"" + song + kLines[i];
        EXPECT_EQ(instance.SendCommandLine(line), kAnswers[i]) << line.GetString();
    }
    CRunningInstance nobody;
    EXPECT_FALSE(nobody.Connect("Nobody", folder, 200));
}

} // namespace
