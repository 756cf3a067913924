// The command line of a start: which parameter is the file to open.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CindelApp.h"
#include "platform/core/Charset.h"

namespace {

CCindelCommandLineInfo Parse(std::vector<const char*> parameters) {
    parameters.insert(parameters.begin(), "cindel");
    std::vector<char*> argv;
    for (const char* parameter : parameters)
        argv.push_back(const_cast<char*>(parameter));
    CCindelCommandLineInfo info;
    info.Parse(static_cast<int>(argv.size()), argv.data());
    return info;
}

} // namespace

TEST(CindelCommandLineInfoTest, TheRelaunchSwitchesOfAPreferencesExportOrImportAreNoFile) {
    struct SCase {
        std::vector<const char*> parameters;
        const char* fileName;
    };
    const SCase cases[] = {
        {{"/config/home/user/prefs.zmc", "/wp1234", "/exportconfig"}, ""},
        {{"/config/home/user/prefs.zmc", "/wp1234"}, ""},
        {{"/config/home/user/prefs.zmc", "/wp1234", "/home/user/song.zms"}, "/home/user/song.zms"},
        // Without a process to wait for there is no relaunch: a path is a path.
        {{"/configs/song.zms"}, "/configs/song.zms"},
        {{"/wp/song.zms"}, "/wp/song.zms"},
        {{"-x", "/home/user/a.mid", "/home/user/b.mid"}, "/home/user/a.mid"},
    };
    for (const SCase& c : cases) {
        const CCindelCommandLineInfo info = Parse(c.parameters);
        EXPECT_EQ(info.m_strFileName, c.fileName) << c.parameters.front();
        if (*c.fileName == '\0') {
            EXPECT_EQ(info.m_commandLine.Find("/config"), -1);
        }
    }
}

TEST(CindelCommandLineInfoTest, ARelativeNameIsTakenFromTheStartFolderAndKeptAbsolute) {
    const std::string folder = std::filesystem::current_path().string();
    const CString expected = FromNativePath(folder == "/" ? "/song.zms" : folder + "/song.zms");
    for (const char* parameter : {"song.zms", "./song.zms"}) {
        const CCindelCommandLineInfo info = Parse({parameter});
        EXPECT_EQ(info.m_strFileName, expected) << parameter;
        EXPECT_EQ(info.m_commandLine, "\"" + expected + "\"") << parameter;
    }
}
