// Settings of an earlier version, kept beside the program, move to the settings folder once;
// the write test of the settings folder tells what failed and how to mend it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/CindelApp.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "tests/TestTempFolder.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class MoveLegacySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("legacy-");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_old = m_root / "prog" / "IniFiles" / "user";
        m_new = m_root / "config" / "cindel";
        WriteText(m_old / "System.ini", "old");
        WriteText(m_old / "Dialog" / "Quantize.ini", "dialog");
    }
    void TearDown() override { fs::remove_all(m_root); }

    bool Move() {
        return MoveLegacySettings(FromNativePath(m_old.string() + "/"), FromNativePath(m_new.string() + "/"));
    }

    CMessageRecorder m_messages;
    fs::path m_root;
    fs::path m_old;
    fs::path m_new;
};

TEST_F(MoveLegacySettingsTest, OldSettingsMoveWholeAndTheOldFolderGoes) {
    EXPECT_TRUE(Move());
    EXPECT_EQ(ReadText(m_new / "System.ini"), "old");
    EXPECT_EQ(ReadText(m_new / "Dialog" / "Quantize.ini"), "dialog");
    EXPECT_FALSE(fs::exists(m_old.parent_path())) << "the empty IniFiles folder goes too";
}

TEST_F(MoveLegacySettingsTest, AnEmptySettingsFolderTakesTheOldSettings) {
    fs::create_directories(m_new);
    EXPECT_TRUE(Move());
    EXPECT_EQ(ReadText(m_new / "System.ini"), "old");
}

TEST_F(MoveLegacySettingsTest, SettingsAlreadyInTheNewFolderAreKeptAndTheOldOnesStay) {
    WriteText(m_new / "System.ini", "new");
    EXPECT_FALSE(Move());
    EXPECT_EQ(ReadText(m_new / "System.ini"), "new");
    EXPECT_EQ(ReadText(m_old / "System.ini"), "old");
}

TEST_F(MoveLegacySettingsTest, AnotherUsersOldSettingsStayBesideTheProgram) {
    WriteText(m_old.parent_path() / "other" / "System.ini", "other");
    EXPECT_TRUE(Move());
    EXPECT_EQ(ReadText(m_old.parent_path() / "other" / "System.ini"), "other");
    EXPECT_FALSE(fs::exists(m_old));
}

TEST_F(MoveLegacySettingsTest, WithoutOldSettingsNothingHappens) {
    fs::remove_all(m_root / "prog");
    EXPECT_FALSE(Move());
    EXPECT_FALSE(fs::exists(m_new));
}

using SettingsFolderTest = MoveLegacySettingsTest;

TEST_F(SettingsFolderTest, AWritableSettingsFolderPassesTheWriteTestSilentlyAndKeepsNoTestFile) {
    fs::create_directories(m_new);
    EXPECT_TRUE(TestWritable(FromNativePath((m_new / "Test.dat").string())));
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_TRUE(fs::is_empty(m_new));
}

// The settings folder in place of a file, in a folder nobody may write (not even root) and
// where no folder can be made: the box names the folder and the system's reason, says that
// nothing is kept and how to choose another folder.
TEST_F(SettingsFolderTest, AFailedWriteTestNamesTheFolderItsCauseAndTheWayOut) {
    WriteText(m_root / "file", "");
    const struct {
        std::string folder;
        int error;
    } cases[] = {
        {(m_root / "file").string() + "/", ENOTDIR},
        {"/sys/", EACCES},
        {"/sys/cindel/", EPERM},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.folder);
        m_messages.Clear();
        EXPECT_FALSE(TestWritable(FromNativePath(test.folder + "Test.dat")));
        ASSERT_EQ(m_messages.m_boxes.size(), 1u);
        // As the program holds it (CP932, as the literals here).
        const std::string text = m_messages.m_boxes[0].text.GetString();
        EXPECT_EQ(text.find("データの書き込みテストに失敗しました。\n"), 0u) << Cp932ToUtf8(text.c_str());
        EXPECT_NE(text.find(test.folder + " : " + std::generic_category().message(test.error) + "\n"),
                  std::string::npos)
            << Cp932ToUtf8(text.c_str());
        EXPECT_NE(text.find("この実行中の設定は保存されません。"), std::string::npos)
            << Cp932ToUtf8(text.c_str());
        EXPECT_NE(text.find("XDG_CONFIG_HOME"), std::string::npos) << Cp932ToUtf8(text.c_str());
        EXPECT_EQ(text.find("Program Files"), std::string::npos) << Cp932ToUtf8(text.c_str());
    }
}

} // namespace
