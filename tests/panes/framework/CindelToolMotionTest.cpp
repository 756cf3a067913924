#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/HostServices.h"
#include "panes/framework/CindelTool.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "preferences/archive/ConfigManager.h"
#include "tests/TestTempFolder.h"

namespace {

// Twelve situations; the 100 row's unused fourth column holds 9, and a second 101 row replaces
// the first.
const ToolMotionDefaultRow kTwelve[] = {
    {100, {0, 0}, {1, 2, 3, 9}}, ToolMotionRow(101, 7, 7, 7),
    ToolMotionRow(101, 4, 5, 6), ToolMotionRow(102, 0, 0, 0),
    ToolMotionRow(103, 0, 0, 0), ToolMotionRow(104, 150, 151, 152),
    ToolMotionRow(105, 0, 0, 0), ToolMotionRow(200, 10, 11, 12),
    ToolMotionRow(201, 0, 0, 0), ToolMotionRow(202, 0, 0, 0),
    ToolMotionRow(203, 0, 0, 0), ToolMotionRow(204, 0, 0, 0),
    ToolMotionRow(205, 0, 0, 0), kToolMotionEnd,
};
const ToolMotionDefaultRow kSix[] = {
    ToolMotionRow(100, 1, 0, 0),
    ToolMotionRow(101, 0, 0, 0),
    ToolMotionRow(102, 0, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 0, 0, 0),
    ToolMotionRow(105, 0, 0, 0),
    kToolMotionEnd,
};

std::string ReadBytes(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const CString& path, const std::string& bytes) {
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Entry(WORD situation, DWORD columns) {
    std::string bytes;
    bytes += static_cast<char>(situation & 0xFF);
    bytes += static_cast<char>(situation >> 8);
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(columns >> (8 * i) & 0xFF);
    return bytes;
}

const std::string kEnd("\xFF\xFF", 2);

class CindelToolMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("cindel-tool-test-");
        const char* made = mkdtemp(pattern.data());
        ASSERT_NE(made, nullptr);
        m_folder = CString(made) + "/";
        SetIniFolder(m_folder);
        CreateDirectories(m_folder + "MouseTool");
        // The relaunch step has nothing to do in a test process; run it once here.
        CConfigManager::GetInstance()->Startup(CStringArray());
    }
    void TearDown() override {
        SetIniFolder("");
        const std::string command = "rm -rf '" + std::string(m_folder.GetString()) + "'";
        [[maybe_unused]] const int result = std::system(command.c_str());
    }
    CString PathOf(const char* name) const { return m_folder + "MouseTool/" + name; }

    CString m_folder;
    CMessageRecorder m_messages;
};

TEST_F(CindelToolMotionTest, DefaultsFillThreeColumnsAndALaterRowReplacesAnEarlierOne) {
    CCindelToolMotion table(kTwelve, "Test.dat");
    EXPECT_EQ(table.GetDefaultRowCount(), 13);
    EXPECT_EQ(table.GetAction(100, kModifierNone), 1);
    EXPECT_EQ(table.GetAction(100, kModifierCtrl), 2);
    EXPECT_EQ(table.GetAction(100, kModifierShift), 3);
    EXPECT_EQ(table.GetAction(100, 3), 0) << "the unused column is stored as 0";
    EXPECT_EQ(table.GetAction(101, kModifierNone), 4);
    EXPECT_EQ(table.GetAction(104, kModifierShift), 152);
    EXPECT_EQ(table.GetAction(106, kModifierNone), -1);
    EXPECT_EQ(table.GetAction(100, 4), -1);
    EXPECT_EQ(table.GetAction(100, -1), -1);
    EXPECT_TRUE(table.IsLoaded()) << "the first use read the (missing) file";
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_EQ(table.GetFilePath(), m_folder + "MouseTool\\Test.dat");

    table.SetAction(300, kModifierShift, 77);
    EXPECT_EQ(table.GetAction(300, kModifierShift), 77);
    EXPECT_EQ(table.GetAction(300, kModifierNone), 0);
    table.SetAction(100, kModifierCtrl, 99);
    EXPECT_EQ(table.GetAction(100, kModifierCtrl), 99);
    EXPECT_EQ(table.GetAction(100, kModifierNone), 1);
}

TEST_F(CindelToolMotionTest, SavingWritesOneEntryPerDefaultRowAndReadsBackIntoAFreshTable) {
    {
        CCindelToolMotion table(kTwelve, "Pen.dat");
        table.SetAction(200, kModifierCtrl, 42);
        table.SetAction(999, kModifierNone, 5); // not a default row: not saved
        ASSERT_TRUE(table.Save());
    }
    const std::string bytes = ReadBytes(PathOf("Pen.dat"));
    // The duplicated 101 row is written twice, as the defaults list it.
    ASSERT_EQ(bytes.size(), 10u + 6 * 13 + 2);
    EXPECT_EQ(bytes.substr(0, 10), "ToolMotion");
    EXPECT_EQ(bytes.substr(10, 6), Entry(100, 0x030201));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), kEnd);

    CCindelToolMotion reread(kTwelve, "Pen.dat");
    EXPECT_EQ(reread.GetAction(200, kModifierCtrl), 42);
    EXPECT_EQ(reread.GetAction(200, kModifierNone), 10);
    EXPECT_EQ(reread.GetAction(999, kModifierNone), -1);

    CCindelToolMotion six(kSix, "EventList.dat");
    ASSERT_TRUE(six.Save());
    EXPECT_EQ(ReadBytes(PathOf("EventList.dat")).size(), 48u);
}

TEST_F(CindelToolMotionTest, TheFileIsReadOnTheFirstUseAndKeepsAllFourColumns) {
    WriteBytes(PathOf("Keys.dat"), "ToolMotion" + Entry(105, 0x04030201) + Entry(500, 0x000000FF) + kEnd);
    CCindelToolMotion table(kSix, "Keys.dat");
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetAction(105, 3), 4);
    EXPECT_EQ(table.GetAction(105, kModifierNone), 1);
    EXPECT_EQ(table.GetAction(500, kModifierNone), 255) << "an unknown situation stays in memory";
    EXPECT_EQ(table.GetAction(100, kModifierNone), 1) << "a default the file lacks stays";
    ASSERT_TRUE(table.Save());
    EXPECT_EQ(ReadBytes(PathOf("Keys.dat")).find(Entry(500, 0xFF)), std::string::npos)
        << "but the next save drops it";
}

TEST_F(CindelToolMotionTest, DamagedFilesKeepWhatCanBeTrustedAndComplainOnlyWhenCut) {
    const struct {
        const char* what;
        std::string bytes;
        BOOL loaded;
        size_t boxes;
        int left;   // action of 100 with no modifier afterwards
        int middle; // of 102
    } cases[] = {
        {"foreign header", "ToolMotioX" + Entry(100, 9) + kEnd, FALSE, 0, 1, 0},
        {"header and end mark only", "ToolMotion" + kEnd, TRUE, 0, 1, 0},
        {"five bytes", "ToolM", TRUE, 1, 1, 0},
        {"empty", "", TRUE, 1, 1, 0},
        {"entry cut off", "ToolMotion" + Entry(102, 8) + Entry(100, 9).substr(0, 3), TRUE, 1, 1, 8},
        {"no end mark", "ToolMotion" + Entry(100, 9), TRUE, 1, 9, 0},
        {"end mark cut to one byte", "ToolMotion" + Entry(102, 8) + "\xFF", TRUE, 1, 1, 8},
    };
    for (const auto& c : cases) {
        m_messages.Clear();
        WriteBytes(PathOf("Bad.dat"), c.bytes);
        CCindelToolMotion table(kSix, "Bad.dat");
        EXPECT_EQ(table.Load(), c.loaded) << c.what;
        EXPECT_EQ(m_messages.m_boxes.size(), c.boxes) << c.what;
        EXPECT_EQ(table.GetAction(100, kModifierNone), c.left) << c.what;
        EXPECT_EQ(table.GetAction(102, kModifierNone), c.middle) << c.what;
    }
    // A missing file keeps the defaults silently.
    m_messages.Clear();
    CCindelToolMotion missing(kSix, "Missing.dat");
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.GetAction(100, kModifierNone), 1);
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(CindelToolMotionTest, AHugeFileWithoutAnEndMarkIsReadOnlyUpToOneEntryPerSituation) {
    std::string bytes = "ToolMotion";
    for (int i = 0; i < 0x10000; ++i)
        bytes += Entry(static_cast<WORD>(i), 0x11);
    bytes += Entry(100, 0x22); // beyond the bound: never read
    WriteBytes(PathOf("Huge.dat"), bytes);
    CCindelToolMotion table(kSix, "Huge.dat");
    EXPECT_TRUE(table.Load());
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_EQ(table.GetAction(100, kModifierNone), 0x11);
    EXPECT_EQ(table.GetAction(0xFFFE, kModifierNone), 0x11);
}

TEST_F(CindelToolMotionTest, ASaveThatCannotCreateItsFileAnswersFalseWithoutAMessage) {
    SetIniFolder(m_folder + "no-such-folder/");
    CCindelToolMotion table(kSix, "Lost.dat");
    EXPECT_FALSE(table.Save());
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST(ConfigManagerTest, TheRelaunchArgumentsNeedAPathAndAProcessId) {
    const struct {
        std::vector<const char*> arguments;
        const char* path;
        DWORD id;
        bool exportMode;
        bool valid;
    } cases[] = {
        {{"/config/tmp/a.zmc", "/wp123", "/exportconfig"}, "/tmp/a.zmc", 123, true, true},
        {{"/config/tmp/a.zmc", "/wp123"}, "/tmp/a.zmc", 123, false, true},
        {{"/config/tmp/a.zmc"}, "/tmp/a.zmc", 0, false, false},
        {{"/config/tmp/a.zmc", "/wp0"}, "/tmp/a.zmc", 0, false, false},
        {{"/config", "/wp12"}, "", 12, false, false},
        {{"/config/a", "/wp12x", "/exportconfigX"}, "/a", 12, false, true},
        {{"/wp99999999999", "/config/a"}, "/a", 0, false, false},
        {{"/CONFIG/a", "/wp5", "song.zms"}, "", 5, false, false},
        {{"/config/a", "/config/b", "/wp1", "/wp2"}, "/b", 2, false, true},
    };
    for (const auto& c : cases) {
        CStringArray arguments;
        for (const char* argument : c.arguments)
            arguments.Add(argument);
        const SConfigRequest request = CConfigManager::ParseArguments(arguments);
        EXPECT_EQ(request.archivePath, CString(c.path)) << c.arguments[0];
        EXPECT_EQ(request.processId, c.id) << c.arguments[0];
        EXPECT_EQ(request.exportMode, c.exportMode) << c.arguments[0];
        EXPECT_EQ(request.IsValid(), c.valid) << c.arguments[0];
    }
    // The process's own arguments: this test program's, which hold no request.
    EXPECT_FALSE(CConfigManager::ParseArguments(CConfigManager::ReadProcessArguments()).IsValid());
    // The step runs once.
    CConfigManager* manager = CConfigManager::GetInstance();
    manager->Startup(CStringArray());
    EXPECT_FALSE(manager->IsPending());
    CStringArray later;
    later.Add("/config/x");
    later.Add("/wp7");
    manager->Startup(later);
    EXPECT_FALSE(manager->GetRequest().IsValid());
}

} // namespace
