#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/core/File.h"
#include "tests/platform/core/TempFolder.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

SaveResult Save(const std::string& path, const std::string& text, CFileException* error = nullptr) {
    return SaveFileContent(CString(path.c_str()), text.data(), text.size(), error);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process (for a change of user or of mounts that must not outlive the
// test) and returns what it reports: "" when all went well, "skip: why" when it could not run.
std::string RunInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string report = body();
        ssize_t ignored = ::write(channel[1], report.data(), report.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        report += " (the child died)";
    return report;
}

constexpr uid_t kNobody = 65534;

} // namespace

TEST(SaveFileTest, SavingCreatesAndReplacesAFileAndLeavesNoTemporaryFile) {
    CTempFolder folder;
    const std::string path = folder.Native() + "/song.zms";
    ASSERT_EQ(Save(path, "old"), SaveResult::saved);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(StatOf(path).st_mode & 0777, 0666u & ~mask);
    ASSERT_EQ(Save(path, "new!"), SaveResult::saved);
    EXPECT_EQ(ReadText(path), "new!");
    ASSERT_EQ(Save(path, ""), SaveResult::saved);
    EXPECT_EQ(ReadText(path), "");

    CFileException error;
    EXPECT_EQ(Save(folder.Native() + "/missing/song.zms", "x", &error), SaveResult::notOpened);
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(Save(folder.Native(), "x"), SaveResult::notOpened);
    EXPECT_EQ(NamesIn(folder.Native()), std::vector<std::string>{"song.zms"});
}

TEST(SaveFileTest, SavingThroughASymbolicLinkWritesTheFileItNames) {
    CTempFolder folder;
    const std::string& base = folder.Native();
    std::filesystem::create_directory(base + "/real");
    WriteText(base + "/real/song.zms", "old");
    ASSERT_EQ(::chmod((base + "/real/song.zms").c_str(), 0640), 0);
    // A relative link to a link, and a link whose file does not exist yet.
    ASSERT_EQ(::symlink("real/song.zms", (base + "/first.zms").c_str()), 0);
    ASSERT_EQ(::symlink("first.zms", (base + "/second.zms").c_str()), 0);
    ASSERT_EQ(::symlink("real/new.zms", (base + "/dangling.zms").c_str()), 0);
    ASSERT_EQ(::symlink("loop.zms", (base + "/loop.zms").c_str()), 0);

    ASSERT_EQ(Save(base + "/second.zms", "new"), SaveResult::saved);
    EXPECT_TRUE(S_ISLNK(StatOf(base + "/second.zms").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(base + "/first.zms").st_mode));
    EXPECT_EQ(ReadText(base + "/real/song.zms"), "new");
    EXPECT_EQ(StatOf(base + "/real/song.zms").st_mode & 0777, 0640u);

    ASSERT_EQ(Save(base + "/dangling.zms", "made"), SaveResult::saved);
    EXPECT_TRUE(S_ISLNK(StatOf(base + "/dangling.zms").st_mode));
    EXPECT_EQ(ReadText(base + "/real/new.zms"), "made");

    CFileException error;
    EXPECT_EQ(Save(base + "/loop.zms", "x", &error), SaveResult::notOpened);
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_EQ(NamesIn(base + "/real"), (std::vector<std::string>{"new.zms", "song.zms"}));
}

TEST(SaveFileTest, SavingAHardLinkedFileWritesEveryNameInPlace) {
    CTempFolder folder;
    const std::string first = folder.Native() + "/song.zms";
    const std::string second = folder.Native() + "/backup.zms";
    WriteText(first, "the old and longer content");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    const ino_t inode = StatOf(first).st_ino;

    ASSERT_EQ(Save(first, "new"), SaveResult::saved);
    EXPECT_EQ(ReadText(second), "new");
    EXPECT_EQ(StatOf(first).st_ino, inode);
    EXPECT_EQ(StatOf(first).st_nlink, 2u);
    EXPECT_EQ(NamesIn(folder.Native()), (std::vector<std::string>{"backup.zms", "song.zms"}));
}

TEST(SaveFileTest, AFileWithoutWritePermissionIsRefusedAndKeepsItsContent) {
    CTempFolder folder;
    const std::string path = folder.Native() + "/song.zms";
    // Without any write bit: refused even for a user the system would let write it.
    for (const mode_t mode : {0444, 0400, 0555}) {
        WriteText(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        CFileException error;
        EXPECT_EQ(Save(path, "new", &error), SaveResult::notOpened) << std::oct << mode;
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        EXPECT_EQ(error.m_strFileName, CString(path.c_str()));
        EXPECT_EQ(ReadText(path), "old");
        EXPECT_EQ(StatOf(path).st_mode & 0777, mode);
        ::chmod(path.c_str(), 0644);
    }
}

TEST(SaveFileTest, ReplacingAFileKeepsItsModeOwnerGroupAndAttributes) {
    CTempFolder folder;
    const std::string path = folder.Native() + "/song.zms";
    WriteText(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    // Only root can give the file to another owner; others check their own ownership is kept.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    // Where the file system has user attributes.
    const bool attributes = ::setxattr(path.c_str(), "user.cindel", "kept", 4, 0) == 0;
    const struct stat before = StatOf(path);

    ASSERT_EQ(Save(path, "new"), SaveResult::saved);
    if (attributes) {
        char value[8] = {};
        EXPECT_EQ(::getxattr(path.c_str(), "user.cindel", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    const struct stat after = StatOf(path);
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(NamesIn(folder.Native()), std::vector<std::string>{"song.zms"});
}

// A small file system of its own (in a mount namespace of a child process) that is full.
TEST(SaveFileTest, AFullDiskKeepsTheOldFileAndTheMessageNamesTheUsersFile) {
    CTempFolder folder;
    const std::string mountPoint = folder.Native() + "/disk";
    std::filesystem::create_directory(mountPoint);
    const std::string report = RunInChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return "skip: cannot mount a small file system here";
        std::string failures;
        const std::string big(256 * 1024, 'n');
        // The rename road (a plain file) and the in-place road (a hard-linked file).
        for (const bool linked : {false, true}) {
            const std::string path = mountPoint + "/song.zms";
            std::filesystem::remove_all(mountPoint + "/song.zms");
            std::filesystem::remove_all(mountPoint + "/other.zms");
            WriteText(path, "old content");
            if (linked && ::link(path.c_str(), (mountPoint + "/other.zms").c_str()) != 0)
                return "link failed";
            CFileException error;
            const SaveResult result = Save(path, big, &error);
            const std::string message = error.GetMessage().GetString();
            const std::string road = linked ? "in place: " : "by rename: ";
            if (result != SaveResult::notWritten)
                failures += road + "the save did not fail as not written; ";
            if (error.m_cause != CFileException::diskFull)
                failures += road + "the cause is not a full disk; ";
            if (message.find(path) == std::string::npos || message.find(".tmp") != std::string::npos)
                failures += road + "the message names another file: " + message + "; ";
            if (ReadText(path) != "old content")
                failures += road + "the old content was lost; ";
            const std::vector<std::string> expected = linked
                                                          ? std::vector<std::string>{"other.zms", "song.zms"}
                                                          : std::vector<std::string>{"song.zms"};
            if (NamesIn(mountPoint) != expected)
                failures += road + "a temporary file was left behind; ";
        }
        return failures;
    });
    if (report.rfind("skip:", 0) == 0)
        GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

// Root passes every permission check, so these cases run as the user "nobody".
TEST(SaveFileTest, AnotherUserKeepsTheOwnerAndCannotReplaceWhatItMayNotWrite) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing the user needs root";
    // /tmp is open to every user, unlike this process's own temporary folder.
    CTempFolder folder("/tmp");
    const std::string& base = folder.Native();
    const std::string locked = base + "/locked";
    std::filesystem::create_directory(locked);
    ASSERT_EQ(::chmod(base.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    // Its own file in a folder it cannot write, a file of root's that it may write, and one it may
    // not write in a folder it may write.
    const std::string own = locked + "/own.zms";
    const std::string shared = base + "/shared.zms";
    const std::string foreign = base + "/foreign.zms";
    for (const std::string* path : {&own, &shared, &foreign})
        WriteText(*path, "old");
    ASSERT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(foreign.c_str(), 0644), 0);

    const std::string report = RunInChild([&]() -> std::string {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return "skip: cannot become nobody";
        if (::access(base.c_str(), W_OK | X_OK) != 0)
            return "skip: nobody cannot reach the test folder";
        std::string failures;
        if (Save(own, "new") != SaveResult::saved)
            failures += "its own file was not saved; ";
        if (Save(shared, "new") != SaveResult::saved)
            failures += "the shared file was not saved; ";
        CFileException error;
        if (Save(foreign, "new", &error) != SaveResult::notOpened ||
            error.m_cause != CFileException::accessDenied)
            failures += "the foreign file was not refused; ";
        return failures;
    });
    if (report.rfind("skip:", 0) == 0)
        GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    EXPECT_EQ(ReadText(own), "new");
    EXPECT_EQ(StatOf(own).st_uid, kNobody);
    EXPECT_EQ(ReadText(shared), "new");
    EXPECT_EQ(StatOf(shared).st_uid, 0u);
    EXPECT_EQ(StatOf(shared).st_mode & 0777, 0666u);
    EXPECT_EQ(ReadText(foreign), "old");
    EXPECT_EQ(NamesIn(base), (std::vector<std::string>{"foreign.zms", "locked", "shared.zms"}));
    EXPECT_EQ(NamesIn(locked), std::vector<std::string>{"own.zms"});
}
