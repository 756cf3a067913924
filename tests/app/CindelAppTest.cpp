// Settings of an earlier version, kept beside the program, move to the settings folder once.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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

} // namespace
