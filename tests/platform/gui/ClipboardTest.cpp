#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ClipboardBlock.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "CINDEL_CLIPBOARD_CHILD";

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { InstallGuiClipboard(&m_host); }
    void TearDown() override { InstallGuiClipboard(nullptr); }

    std::vector<BYTE> Read(UINT format) {
        std::vector<BYTE> bytes;
        if (!m_host.Open())
            return bytes;
        CGlobalMemory block(m_host.GetData(format), false);
        if (const auto* data = static_cast<const BYTE*>(block.Lock()))
            bytes.assign(data, data + block.GetSize());
        block.Unlock();
        m_host.Close();
        return bytes;
    }

    CQtClipboardHost m_host;
};

TEST_F(ClipboardTest, TextTravelsAsUnicodeWithTheDesktopsLineBreaks) {
    CopyTextToClipboard("あいう\r\n2行目");
    EXPECT_EQ(GetDesktopClipboardText(), Cp932ToUtf8("あいう\n2行目"));
    const std::vector<BYTE> text = Read(CF_TEXT);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(CString(reinterpret_cast<const char*>(text.data())), "あいう\r\n2行目");
    // Text that another program placed comes back in CP932 with CR LF.
    SetDesktopClipboardText(Cp932ToUtf8("外から\nの文字"));
    const std::vector<BYTE> outside = Read(CF_TEXT);
    ASSERT_FALSE(outside.empty());
    EXPECT_EQ(CString(reinterpret_cast<const char*>(outside.data())), "外から\r\nの文字");
    EXPECT_EQ(outside.back(), 0);
}

TEST_F(ClipboardTest, ThePrivateFormatKeepsItsBytesExactly) {
    const UINT format = RegisterClipboardFormat("MidiCindelSequence");
    ASSERT_GE(format, 0xC000u);
    EXPECT_EQ(CQtClipboardHost::MimeTypeOf(format), "application/x-cindel-MidiCindelSequence");
    const BYTE song[] = {'Z', 'M', 0, 1, 0xFF, 0x80, 0, 7};
    ASSERT_TRUE(m_host.Open());
    ASSERT_TRUE(m_host.Empty());
    CGlobalMemory block;
    ASSERT_TRUE(block.Alloc(GMEM_MOVEABLE | kGlobalMemoryShare, sizeof(song)));
    std::memcpy(block.Lock(), song, sizeof(song));
    ASSERT_TRUE(m_host.SetData(format, block.Detach()));
    m_host.Close();
    ASSERT_TRUE(m_host.Open());
    EXPECT_TRUE(m_host.IsFormatAvailable(format));
    EXPECT_FALSE(m_host.IsFormatAvailable(CF_TEXT));
    EXPECT_EQ(m_host.GetData(CF_TEXT), nullptr);
    m_host.Close();
    const std::vector<BYTE> read = Read(format);
    EXPECT_EQ(read, std::vector<BYTE>(song, song + sizeof(song)));
}

TEST_F(ClipboardTest, TheClipboardRefusesCallsOutsideOpenAndClose) {
    const UINT format = RegisterClipboardFormat("MidiCindelSequence");
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_FALSE(m_host.SetData(format, block)); // not open: the caller still owns the block
    GlobalFree(block);
    EXPECT_EQ(m_host.GetData(format), nullptr);
    ASSERT_TRUE(m_host.Open());
    EXPECT_FALSE(m_host.Open());
    EXPECT_EQ(m_host.GetData(0xBFFF), nullptr); // no registered format has this id
    m_host.Close();
}

// The helper process: a fresh program whose clipboard is its own on the offscreen platform.
TEST(ClipboardChildProcess, SeesItsOwnClipboardOnly) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs as the helper process of ClipboardTest";
    CQtClipboardHost host;
    InstallGuiClipboard(&host);
    const UINT format = RegisterClipboardFormat("MidiCindelSequence");
    ASSERT_TRUE(host.Open());
    EXPECT_FALSE(host.IsFormatAvailable(format));
    EXPECT_EQ(host.GetData(format), nullptr);
    host.Close();
    CopyTextToClipboard("child");
    ASSERT_TRUE(host.Open());
    CGlobalMemory block(host.GetData(CF_TEXT), false);
    EXPECT_STREQ(static_cast<const char*>(block.Lock()), "child");
    block.Unlock();
    host.Close();
    InstallGuiClipboard(nullptr);
}

TEST_F(ClipboardTest, AnotherProcessOnTheOffscreenPlatformHasAClipboardOfItsOwn) {
    const UINT format = RegisterClipboardFormat("MidiCindelSequence");
    ASSERT_TRUE(m_host.Open());
    m_host.Empty();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    ASSERT_TRUE(m_host.SetData(format, block));
    m_host.Close();

    const std::string program = ToNativePath(GetModuleFileName());
    std::string filter = "--gtest_filter=ClipboardChildProcess.*";
    char* arguments[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at)
        variables.emplace_back(*at);
    variables.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // What the helper placed did not replace this process's data.
    EXPECT_EQ(Read(format), std::vector<BYTE>({'a', 'b', 'c'}));
}

} // namespace
