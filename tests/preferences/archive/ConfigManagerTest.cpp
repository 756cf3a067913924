#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "foundation/HostServices.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "preferences/archive/ConfigManager.h"
#include "tests/platform/core/TempFolder.h"
#include "tests/preferences/archive/CraftedArchive.h"

namespace {

namespace fs = std::filesystem;
// Milliseconds on the monotonic clock.
long long Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file and folder below folder with its content ("/" for a folder).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_directory() ? "/" : ReadBytes(entry.path());
    }
    return files;
}

// A child process of this program that ends after milliseconds (or never, with -1).
pid_t StartChild(int milliseconds) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (milliseconds < 0)
            for (;;)
                ::pause();
        ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
        ::_exit(0);
    }
    return child;
}

void EndChild(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

class ConfigManagerImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = fs::path(m_folder.Native()) / "IniFiles" / "user";
        SetIniFolder(FromNativePath(m_user.string()));
        WriteBytes(m_user / "System.ini", "[General]\r\nMultiBoot=1\r\n");
        WriteBytes(m_user / "Dialog" / "Quantize.ini", "[Default]\r\nGrid=120\r\n");
        WriteBytes(m_user / "CustomToolBar" / "ToolBar0.dat", std::string("\x01\x02\x00\x03", 4));
        WriteBytes(m_user / "MouseTool" / "PianoRoll.ini", "x");
        WriteBytes(m_user / "CustomPopupMenu" / "EventList.dat", std::string(5000, 'p'));
        fs::create_directories(m_user / "Empty");
    }
    void TearDown() override { SetIniFolder(""); }

    CString ArchivePath() const { return m_folder.File("settings.zmc"); }
    // What the folder of the per-user folders holds: nothing may be left beside it.
    std::vector<std::string> Siblings() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_user.parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    CTempFolder m_folder;
    fs::path m_user;
    CMessageRecorder m_messages;
};

TEST_F(ConfigManagerImportTest, ExportThenImportOnACleanFolderRestoresEveryFileByteForByte) {
    const auto before = Snapshot(m_user);
    ASSERT_TRUE(CConfigManager::ExportConfig(ArchivePath()));

    // A clean start: no per-user folder at all.
    fs::remove_all(m_user.parent_path());
    ASSERT_TRUE(CConfigManager::ImportConfig(ArchivePath()));
    EXPECT_EQ(Snapshot(m_user), before);

    // Over changed settings: what the archive does not hold is gone afterwards.
    WriteBytes(m_user / "System.ini", "changed");
    WriteBytes(m_user / "Dialog" / "New.ini", "new");
    ASSERT_TRUE(CConfigManager::ImportConfig(ArchivePath()));
    EXPECT_EQ(Snapshot(m_user), before);
    EXPECT_EQ(Siblings(), std::vector<std::string>{"user"});
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(ConfigManagerImportTest, SettingsAndAnArchiveNamedOutsideCp932ExportAndImportByTheirOwnNames) {
    // u8 literals are not touched by the execution character set.
    const std::string preset = reinterpret_cast<const char*>(u8"Café ü 한국어.ini");
    const std::string archive =
        m_folder.Native() + "/" + reinterpret_cast<const char*>(u8"Einstellungen € 🎹.zmc");
    WriteBytes(m_user / "Dialog" / preset, "[Default]\r\n");
    WriteBytes(m_user / "Dialog" / "bad\xFF.ini", "y");
    const auto before = Snapshot(m_user);
    // The path as the relaunched program reads it from its arguments.
    CStringArray arguments;
    arguments.Add(FromNativePath("/config" + archive));
    const CString archivePath = CConfigManager::ParseArguments(arguments).archivePath;
    EXPECT_EQ(ToNativePath(archivePath), archive);
    ASSERT_TRUE(CConfigManager::ExportConfig(archivePath));
    ASSERT_TRUE(fs::is_regular_file(archive));
    fs::remove_all(m_user.parent_path());
    ASSERT_TRUE(CConfigManager::ImportConfig(archivePath));
    EXPECT_EQ(Snapshot(m_user), before);
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(ConfigManagerImportTest, AnArchiveThatEscapesIsTruncatedOrABombLeavesTheOldSettingsUntouched) {
    ASSERT_TRUE(CConfigManager::ExportConfig(ArchivePath()));
    const std::string whole = ReadBytes(ToNativePath(ArchivePath()));

    CCraftedArchive escaping;
    escaping.AddFile(escaping.Root(), "System.ini", "replaced");
    escaping.AddFile(escaping.Root(), "../escaped.ini", "outside");
    CCraftedArchive bomb;
    bomb.AddFile(bomb.Root(), "System.ini", std::string(8u << 20, 'b')).m_size = 64;

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"escaping", escaping.Finish()},
        {"truncated", whole.substr(0, whole.size() - 3)},
        {"bomb", bomb.Finish()},
        {"no archive", "[General]\r\n"},
    };
    const auto before = Snapshot(m_user);
    for (const auto& test : cases) {
        WriteBytes(ToNativePath(ArchivePath()), test.bytes);
        m_messages.Clear();
        EXPECT_FALSE(CConfigManager::ImportConfig(ArchivePath())) << test.what;
        EXPECT_EQ(Snapshot(m_user), before) << test.what;
        EXPECT_EQ(Siblings(), std::vector<std::string>{"user"}) << test.what;
        EXPECT_FALSE(fs::exists(m_user.parent_path() / "escaped.ini"));
        ASSERT_EQ(m_messages.m_boxes.size(), 1u) << test.what;
        EXPECT_EQ(m_messages.m_boxes[0].text, "インポートに失敗しました。");
    }
}

TEST_F(ConfigManagerImportTest, AnArchiveSavedInsideTheSettingsFolderSurvivesItsImport) {
    const auto before = Snapshot(m_user);
    const CString inside = FromNativePath((m_user / "Dialog" / "mine.zmc").string());
    ASSERT_TRUE(CConfigManager::ExportConfig(inside));
    const std::string archive = ReadBytes(ToNativePath(inside));
    WriteBytes(m_user / "System.ini", "changed");
    ASSERT_TRUE(CConfigManager::ImportConfig(inside));
    EXPECT_EQ(ReadBytes(ToNativePath(inside)), archive);
    auto after = Snapshot(m_user);
    after.erase("Dialog/mine.zmc");
    EXPECT_EQ(after, before);
}

TEST_F(ConfigManagerImportTest, AFailedExportIsReported) {
    EXPECT_FALSE(CConfigManager::ExportConfig(m_folder.File("missing/folder/settings.zmc")));
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "書き出しに失敗しました。");
}

TEST_F(ConfigManagerImportTest, AFileWhoseNameTheArchiveCannotHoldStopsTheExportAndIsNamed) {
    const struct {
        std::string name;
        const char* shown; // how the message names it
    } cases[] = {
        {"back\\slash.ini", "Dialog/back\\slash.ini"},
    };
    for (const auto& test : cases) {
        const fs::path odd = m_user / "Dialog" / test.name;
        WriteBytes(odd, "x");
        m_messages.Clear();
        EXPECT_FALSE(CConfigManager::ExportConfig(ArchivePath())) << test.shown;
        EXPECT_FALSE(fs::exists(ToNativePath(ArchivePath())));
        ASSERT_EQ(m_messages.m_boxes.size(), 1u);
        const CString text = m_messages.m_boxes[0].text;
        EXPECT_EQ(text.Find("書き出しに失敗しました。"), 0);
        EXPECT_GE(text.Find(test.shown), 0) << text.GetString();
        fs::remove(odd);
    }
    EXPECT_TRUE(CConfigManager::ExportConfig(ArchivePath()));
}

TEST(ConfigManagerWaitTest, TheWaitEndsWithTheOldProcessAndOnlyWaitsForThisProgram) {
    // A process of this program that ends soon is waited for.
    pid_t child = StartChild(300);
    long long start = Now();
    EXPECT_TRUE(CConfigManager::WaitForProcess(static_cast<DWORD>(child), 5000));
    const long long waited = Now() - start;
    EXPECT_GE(waited, 250);
    EXPECT_LT(waited, 4000);
    ::waitpid(child, nullptr, 0);
    // Its id, now free (or reused), is not waited for.
    start = Now();
    EXPECT_TRUE(CConfigManager::WaitForProcess(static_cast<DWORD>(child), 5000));
    EXPECT_LT(Now() - start, 1000);

    // One that does not end within the time.
    child = StartChild(-1);
    EXPECT_FALSE(CConfigManager::WaitForProcess(static_cast<DWORD>(child), 200));
    EndChild(child);

    // Another program under the id (as after a reuse) is not waited for.
    child = ::fork();
    if (child == 0) {
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::usleep(100 * 1000);
    start = Now();
    EXPECT_TRUE(CConfigManager::WaitForProcess(static_cast<DWORD>(child), 5000));
    EXPECT_LT(Now() - start, 1000);
    EndChild(child);
}

TEST_F(ConfigManagerImportTest, WhileTheOldInstanceStillRunsNeitherExportNorImportHappens) {
    const auto before = Snapshot(m_user);
    ASSERT_TRUE(CConfigManager::ExportConfig(ArchivePath()));
    WriteBytes(m_user / "System.ini", "newer");
    const auto changed = Snapshot(m_user);
    const pid_t child = StartChild(-1);
    SConfigRequest request;
    request.archivePath = ArchivePath();
    request.processId = static_cast<DWORD>(child);
    CConfigManager::GetInstance()->Perform(request, 200);
    EXPECT_EQ(Snapshot(m_user), changed);
    request.exportMode = true;
    request.archivePath = m_folder.File("export.zmc");
    CConfigManager::GetInstance()->Perform(request, 200);
    EXPECT_FALSE(fs::exists(ToNativePath(request.archivePath)));
    EndChild(child);
    ASSERT_EQ(m_messages.m_boxes.size(), 2u);
    EXPECT_EQ(m_messages.m_boxes[0].text,
              "前回のプログラムが終了しないため、環境設定のインポートを中止しました。");
    EXPECT_EQ(m_messages.m_boxes[1].text,
              "前回のプログラムが終了しないため、環境設定の書き出しを中止しました。");

    // Once it has ended, the import goes ahead.
    request.exportMode = false;
    request.archivePath = ArchivePath();
    CConfigManager::GetInstance()->Perform(request, 200);
    EXPECT_EQ(Snapshot(m_user), before);
}

} // namespace
