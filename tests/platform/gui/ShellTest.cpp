#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Shell.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"
#include "tests/TestTempFolder.h"

namespace {

constexpr const char* kOutputVariable = "CINDEL_RELAUNCH_OUTPUT";

std::vector<CString> Split(const CString& line) {
    const CStringArray parts = SplitCommandLine(line);
    std::vector<CString> result;
    for (int i = 0; i < parts.GetSize(); ++i)
        result.push_back(parts[i]);
    return result;
}

TEST(ShellCommandLine, SplitsAsTheOtherPlatformsProgramsRead) {
    struct SCase {
        const char* line;
        std::vector<CString> arguments;
    };
    const SCase cases[] = {
        {"/config\"C:\\My Songs\\a.zmc\" /wp12 /exportconfig",
         {"/configC:\\My Songs\\a.zmc", "/wp12", "/exportconfig"}},
        {"  one   two  ", {"one", "two"}},
        {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"表示 \"ソ\\フト\"", {"表示", "ソ\\フト"}},
        {"", {}},
    };
    for (const SCase& entry : cases)
        EXPECT_EQ(Split(entry.line), entry.arguments) << entry.line;
}

TEST(ShellOpen, AddressesAndExistingFilesGoToTheDesktopsHandler) {
    std::vector<CString> opened;
    SetDesktopOpenHook([&](const CString& target) {
        opened.push_back(target);
        return true;
    });
    EXPECT_TRUE(OpenWithDesktop("https://example.org/manual/index.htm"));
    const CString file =
        FromNativePath(std::string(::getenv("CINDEL_SOURCE_DIR") ? ::getenv("CINDEL_SOURCE_DIR") : "/tmp") +
                       "/CMakeLists.txt");
    const bool fileExists = PathFileExists(file);
    if (fileExists) {
        EXPECT_TRUE(OpenWithDesktop(file));
    }
    EXPECT_FALSE(OpenWithDesktop("/no/such/file.htm"));
    EXPECT_FALSE(OpenWithDesktop(""));
    SetDesktopOpenHook(nullptr);
    ASSERT_EQ(opened.size(), fileExists ? 2u : 1u);
    EXPECT_EQ(opened[0], "https://example.org/manual/index.htm");
    if (fileExists) {
        EXPECT_EQ(opened[1].Left(8), "file:///");
    }
}

// The relaunched program: it writes the arguments it was given, one per line.
TEST(RelaunchChild, WritesItsArguments) {
    const char* output = std::getenv(kOutputVariable);
    if (!output)
        GTEST_SKIP() << "runs when ShellRelaunch starts the program again";
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    std::stringstream bytes;
    bytes << commandLine.rdbuf();
    const std::string all = bytes.str();
    std::ofstream file(std::string(output) + ".part", std::ios::binary);
    size_t start = all.find('\0') + 1; // after the program itself
    while (start < all.size()) {
        const size_t end = all.find('\0', start);
        file << all.substr(start, end - start) << "\n";
        start = end + 1;
    }
    file.close();
    std::rename((std::string(output) + ".part").c_str(), output);
}

class ShellRelaunch : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("cindel-relaunch-");
        const int descriptor = ::mkstemp(pattern.data());
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
        ::unlink(pattern.c_str());
        m_output = pattern;
        ::setenv(kOutputVariable, m_output.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv(kOutputVariable);
        ::unlink(m_output.c_str());
    }
    // The arguments the started program saw (CP932), after it wrote them.
    std::vector<CString> WaitForArguments() {
        for (int waited = 0; waited < 30000 && ::access(m_output.c_str(), F_OK) != 0; waited += 20)
            ProcessEvents(20);
        std::ifstream file(m_output, std::ios::binary);
        std::vector<CString> arguments;
        std::string line;
        while (std::getline(file, line))
            arguments.push_back(Utf8ToCp932(line));
        return arguments;
    }
    std::string m_output;
};

TEST_F(ShellRelaunch, TheProgramStartsAgainWithExactlyItsArguments) {
    CStringArray arguments;
    arguments.Add("--gtest_filter=RelaunchChild.*");
    arguments.Add("/config\"x y\"");
    arguments.Add("曲 ; $(rm -rf /)");
    ASSERT_TRUE(RelaunchProgram(arguments));
    const std::vector<CString> seen = WaitForArguments();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "/config\"x y\"");
    EXPECT_EQ(seen[2], "曲 ; $(rm -rf /)");
}

TEST_F(ShellRelaunch, ShellExecuteOfAProgramSplitsItsParametersWithoutAShell) {
    const INT_PTR result = ShellExecute(nullptr, "open", GetModuleFileName(),
                                        "--gtest_filter=RelaunchChild.* /config\"a b\" /wp12", nullptr, 1);
    EXPECT_GT(result, 32);
    const std::vector<CString> seen = WaitForArguments();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "/configa b");
    EXPECT_EQ(seen[2], "/wp12");
}

TEST(ShellDrag, DraggingOutAMissingFileDoesNothing) {
    CWnd window;
    ASSERT_TRUE(
        window.CreateEx(0, nullptr, "drag", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    EXPECT_EQ(DragFileOut(&window, "/no/such/song.mid", DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_EQ(DragFileOut(nullptr, "/etc/hostname", DROPEFFECT_COPY), DROPEFFECT_NONE);
    // On the offscreen platform nobody takes the drop; the drag ends at once.
    if (PathFileExists("/etc/hostname")) {
        EXPECT_EQ(DragFileOut(&window, "/etc/hostname", DROPEFFECT_COPY), DROPEFFECT_NONE);
    }
}

} // namespace
