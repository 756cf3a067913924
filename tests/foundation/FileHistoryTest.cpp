#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/FileHistory.h"
#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"
#include "tests/TestTempFolder.h"

namespace {

class FileHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("cindel-history-");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    CIniFile Ini() const { return CIniFile(CString(m_folder + "/FileHistory.ini"), 0); }
    void WriteRaw(const std::string& text) const {
        std::ofstream file(m_folder + "/FileHistory.ini", std::ios::binary);
        file << text;
    }
    std::string m_folder;
};

TEST_F(FileHistoryTest, AddingPutsThePathFirstAndKeepsTwenty) {
    CFileHistory history;
    for (int i = 0; i < 21; ++i)
        history.Add(FormatText("/songs/%02d.zms", i));
    EXPECT_EQ(history.GetCount(), 20);
    EXPECT_EQ(history.GetAt(0), "/songs/20.zms");
    EXPECT_EQ(history.Find("/songs/00.zms"), -1); // the oldest went
    EXPECT_EQ(history.GetAt(19), "/songs/01.zms");
    // A path that differs only in letter case moves that entry to the front in the new case.
    history.Add("/SONGS/05.ZMS");
    EXPECT_EQ(history.GetCount(), 20);
    EXPECT_EQ(history.GetAt(0), "/SONGS/05.ZMS");
    EXPECT_EQ(history.Find("/songs/05.zms"), 0);
    history.Remove("/songs/20.ZMS");
    EXPECT_EQ(history.Find("/songs/20.zms"), -1);
    EXPECT_EQ(history.GetCount(), 19);
}

TEST_F(FileHistoryTest, DoubleBytePathsCompareExactlyExceptForLetterCase) {
    CFileHistory history;
    history.Add("/曲/ａ.zms");
    EXPECT_EQ(history.Find("/曲/ａ.ZMS"), 0);
    EXPECT_EQ(history.Find("/曲/Ａ.zms"), -1); // full-width letters are no letters to fold
}

TEST_F(FileHistoryTest, SavedListsLoadBackInOrder) {
    CFileHistory history;
    history.Add("/b.zms");
    history.Add("/a.zms");
    CIniFile ini = Ini();
    history.Save("FileHistory", &ini);
    EXPECT_EQ(ini.GetInt("FileHistory", "DataSize", -1), 2);
    EXPECT_EQ(ini.GetString("FileHistory", "Path_00", ""), "/a.zms");
    EXPECT_EQ(ini.GetString("FileHistory", "Path_01", ""), "/b.zms");
    CFileHistory loaded;
    loaded.Add("/old.zms");
    loaded.Load("FileHistory", &ini);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetAt(0), "/a.zms");
    EXPECT_EQ(loaded.GetAt(1), "/b.zms");
}

TEST_F(FileHistoryTest, LoadingBoundsTheStoredCountAndKeepsMissingEntriesEmpty) {
    WriteRaw("[FileHistory]\r\nDataSize=25\r\nPath_00=/first.zms\r\nPath_02=/third.zms\r\n");
    CIniFile ini = Ini();
    CFileHistory history;
    CMessageRecorder messages;
    history.Load("FileHistory", &ini);
    ASSERT_EQ(history.GetCount(), 20);
    // The five entries past the list's length are told, once.
    ASSERT_EQ(messages.m_lines.size(), 1u);
    EXPECT_NE(messages.m_lines[0].text.Find("残りの 5 個"), -1);
    EXPECT_NE(messages.m_lines[0].text.Find("FileHistory.ini"), -1);
    EXPECT_EQ(history.GetAt(0), "/first.zms");
    EXPECT_EQ(history.GetAt(1), "");
    EXPECT_EQ(history.GetAt(2), "/third.zms");
    WriteRaw("[FileHistory]\r\nDataSize=2000000000\r\n");
    history.Load("FileHistory", &ini);
    EXPECT_EQ(history.GetCount(), 20);
    WriteRaw("[FileHistory]\r\nDataSize=-3\r\n");
    messages.Clear();
    history.Load("FileHistory", &ini);
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_TRUE(messages.m_lines.empty());
    history.Load("FileHistory", nullptr);
    EXPECT_EQ(history.GetCount(), 0);
}

} // namespace
