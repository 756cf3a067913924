#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WindowProps.h"
#include "tests/platform/core/TempFolder.h"
#include "ui/frame/Accelerator.h"

namespace {

constexpr BYTE kS = CAccelerator::kShift;
constexpr BYTE kC = CAccelerator::kControl;
constexpr BYTE kA = CAccelerator::kAlt;

std::string ReadBytes(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const CString& path, const std::string& bytes) {
    std::ofstream(path.GetString(), std::ios::binary) << bytes;
}

// The file header for n bindings, then the bindings as (command, vk, modifiers).
std::string FileBytes(DWORD n, const std::vector<CAccelerator::DefaultKey>& keys) {
    std::string bytes = "Cindel";
    bytes += std::string("\0\0", 2);
    for (int i = 0; i < 4; i++)
        bytes += static_cast<char>(n >> (8 * i));
    for (const auto& key : keys) {
        bytes += static_cast<char>(key.command & 0xFF);
        bytes += static_cast<char>(key.command >> 8);
        bytes += static_cast<char>(key.vk);
        bytes += static_cast<char>(key.modifiers);
    }
    return bytes;
}

class AcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyStates(); }
    void TearDown() override { ResetKeyStates(); }

    void Hold(BYTE modifiers) {
        SetKeyStateDown(VK_CONTROL, modifiers & kC);
        SetKeyStateDown(VK_MENU, modifiers & kA);
        SetKeyStateDown(VK_SHIFT, modifiers & kS);
    }
    void InitFromFile() { m_table.Init(CAccelerator::GetDefaultTable(), m_path); }

    CTempFolder m_folder;
    CString m_path = m_folder.File("Accelerator.dat");
    CMessageRecorder m_messages;
    CAccelerator m_table;
};

TEST_F(AcceleratorTest, TheDefaultsBindTheirKeysWithExactModifierSets) {
    m_table.Init(CAccelerator::GetDefaultTable(), "");
    EXPECT_EQ(m_table.m_custom, 0);
    const struct {
        BYTE vk;
        BYTE modifiers;
        int command;
    } cases[] = {
        {'S', kC, 57603},        {'S', kC | kS, 57604},    {'S', 0, -1},
        {'S', kC | kA, -1},      {'Z', kC, 57643},         {'Z', kS, 32807},
        {'Z', kC | kS, -1},      {VK_DELETE, 0, 32795},    {VK_DELETE, kS, 33136},
        {VK_UP, kC | kA, 33274}, {VK_ADD, kC | kS, 33347}, {VK_SUBTRACT, kC | kA, 33350},
        {VK_TAB, kS, 33125},     {VK_SPACE, 0, 32886},     {VK_NEXT, kC, 32906},
        {VK_F1, 0, 33020},       {VK_F12, 0, 32793},       {VK_F10, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_table.FindCommand(c.vk, c.modifiers), c.command) << int(c.vk) << " " << int(c.modifiers);

    int rows = 0;
    for (const CAccelerator::DefaultKey* row = CAccelerator::GetDefaultTable(); row->command; row++)
        rows++;
    EXPECT_EQ(rows, 55);
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(AcceleratorTest, KeyTextsNameEveryBindingOrOnlyTheFirst) {
    m_table.Init(CAccelerator::GetDefaultTable(), "");
    EXPECT_EQ(m_table.GetKeyText(57604, TRUE), "Ctrl+Shift+S");
    EXPECT_EQ(m_table.GetKeyText(33350, TRUE), "Ctrl+Alt+Num'-'");
    EXPECT_EQ(m_table.GetKeyText(32895, TRUE), "Ctrl+←");
    EXPECT_EQ(m_table.GetKeyText(12345, FALSE), "");
    m_table.AddKey(32795, VK_DELETE, kS);
    m_table.AddKey(32795, VK_F9, kC | kA | kS);
    EXPECT_EQ(m_table.GetKeyText(32795, FALSE), "Del, Shift+Del, Ctrl+Alt+Shift+F9");
    EXPECT_EQ(m_table.GetKeyText(32795, TRUE), "Del");

    const struct {
        BYTE vk;
        const char* name;
    } names[] = {{8, "BS"},    {25, "Xfer"},    {38, "↑"},     {'0', "0"},     {'Q', "Q"},
                 {96, "Num0"}, {107, "Num'+'"}, {126, "F15"},  {127, "[127]"}, {146, "Num'='"},
                 {186, "':'"}, {220, "'\\'"},   {226, "'\\'"}, {250, "[250]"}, {0, "[0]"}};
    for (const auto& n : names)
        EXPECT_EQ(CAccelerator::GetKeyName(n.vk), n.name) << int(n.vk);
    int named = 0;
    for (int vk = 0; vk < 256; vk++)
        named += CAccelerator::GetKeyName(static_cast<BYTE>(vk))[0] != '[';
    EXPECT_EQ(named, 109);
}

TEST_F(AcceleratorTest, RemovingOneBindingLeavesTheOthersOfTheCommand) {
    m_table.Init(CAccelerator::GetDefaultTable(), "");
    m_table.AddKey(57643, 'Z', kS | 0x01);  // the stray bit is dropped
    m_table.RemoveKey(57643, 'Z', kC | kA); // no such binding: nothing happens
    EXPECT_EQ(m_table.GetKeyText(57643, FALSE), "Ctrl+Z, Shift+Z");
    // Shift+Z is bound to zoom-in first, so it keeps winning.
    EXPECT_EQ(m_table.FindCommand('Z', kS), 32807);
    m_table.RemoveKey(32807, 'Z', kS);
    EXPECT_EQ(m_table.FindCommand('Z', kS), 57643);
    m_table.RemoveKey(57643, 'Z', kS);
    EXPECT_EQ(m_table.FindCommand('Z', kS), -1);
    EXPECT_EQ(m_table.FindCommand('Z', kC), 57643);
    EXPECT_EQ(m_table.GetCommandKeys(32807), nullptr);

    m_table.RemoveCommand(57643);
    EXPECT_EQ(m_table.FindCommand('Z', kC), -1);
    EXPECT_EQ(m_table.GetKeyText(57643, FALSE), "");
}

TEST_F(AcceleratorTest, SaveWritesTheBindingsByBucketAndLoadReadsThemBack) {
    m_table.Init(nullptr, m_path);
    // Commands 16 and 17 share bucket 1 (the later one comes first), 5 is in bucket 0.
    m_table.AddKey(16, 'A', kC);
    m_table.AddKey(17, 'B', 0);
    m_table.AddKey(16, VK_F3, kA | kS);
    m_table.AddKey(5, VK_SPACE, kS);
    m_table.Save();
    EXPECT_EQ(ReadBytes(m_path),
              FileBytes(4, {{5, VK_SPACE, kS}, {17, 'B', 0}, {16, 'A', kC}, {16, VK_F3, kA | kS}}));

    CAccelerator loaded;
    loaded.Init(CAccelerator::GetDefaultTable(), m_path);
    EXPECT_EQ(loaded.m_custom, 1);
    EXPECT_EQ(loaded.GetKeyText(16, FALSE), "Ctrl+A, Alt+Shift+F3");
    EXPECT_EQ(loaded.FindCommand('B', 0), 17);
    EXPECT_EQ(loaded.FindCommand('S', kC), -1); // no defaults beside a loaded file
    EXPECT_TRUE(m_messages.m_boxes.empty());

    loaded.ResetToDefault();
    EXPECT_EQ(loaded.m_custom, 0);
    EXPECT_EQ(loaded.FindCommand('S', kC), 57603);
    EXPECT_EQ(loaded.FindCommand('B', 0), -1);
    loaded.DeleteFile();
    EXPECT_FALSE(PathFileExists(m_path));
    loaded.DeleteFile(); // already gone: silent
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(AcceleratorTest, DamagedFilesAreReportedAndNeverOverrunTheirData) {
    const char* const kNotOurs = "このファイルはショートカットキー設定ファイルではありません。\n\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* message; // start of the box text, null for the file-error box, "" for none
        BYTE custom;
        const char* keys; // GetKeyText(100, FALSE)
        int saveCommand;  // FindCommand('S', Ctrl)
    } cases[] = {
        {"wrong identifier", "Cindex" + FileBytes(0, {}).substr(6), kNotOurs, 0, "", 57603},
        {"shorter than the identifier", "Cin", kNotOurs, 0, "", 57603},
        {"empty", "", kNotOurs, 0, "", 57603},
        {"identifier only", "Cindel", nullptr, 1, "", -1},
        {"no bindings", FileBytes(0, {}), "", 1, "", -1},
        {"count beyond the data", FileBytes(0xFFFFFFFF, {{100, 'A', kC}, {100, 'B', 0xFF}}), nullptr, 1,
         "Ctrl+A, Ctrl+Alt+Shift+B", -1},
        {"binding cut short", FileBytes(2, {{100, 'A', kC}}) + std::string("\x64\x00\x42", 3), nullptr, 1,
         "Ctrl+A", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        WriteBytes(m_path, c.bytes);
        InitFromFile();
        EXPECT_EQ(m_table.m_custom, c.custom);
        EXPECT_EQ(m_table.GetKeyText(100, FALSE), c.keys);
        EXPECT_EQ(m_table.FindCommand('S', kC), c.saveCommand);
        if (c.message && !*c.message) {
            EXPECT_TRUE(m_messages.m_boxes.empty());
            continue;
        }
        ASSERT_EQ(m_messages.m_boxes.size(), 1u);
        if (c.message)
            EXPECT_EQ(m_messages.m_boxes[0].text, CString(c.message) + m_path);
        else
            EXPECT_FALSE(m_messages.m_boxes[0].text.IsEmpty());
    }
}

TEST_F(AcceleratorTest, AFileWithMoreBindingsThanAnyTableStopsAtTheLimit) {
    WriteBytes(m_path, FileBytes(65537, std::vector<CAccelerator::DefaultKey>(65537, {100, 'A', 0})));
    InitFromFile();
    EXPECT_EQ(m_table.m_custom, 1);
    ASSERT_NE(m_table.GetCommandKeys(100), nullptr);
    EXPECT_EQ(m_table.GetCommandKeys(100)->size(), 65536u);
    EXPECT_EQ(m_messages.m_boxes.size(), 1u);
}

TEST_F(AcceleratorTest, AMissingOrUnreadableFileGivesTheDefaults) {
    InitFromFile(); // missing: no message
    EXPECT_EQ(m_table.m_custom, 0);
    EXPECT_EQ(m_table.FindCommand('S', kC), 57603);
    EXPECT_TRUE(m_messages.m_boxes.empty());

    CreateDirectory(m_path); // exists but cannot be read as a file
    InitFromFile();
    EXPECT_EQ(m_table.m_custom, 0);
    EXPECT_EQ(m_table.FindCommand('S', kC), 57603);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
}

TEST_F(AcceleratorTest, ASaveThatCannotCreateTheFileSaysSoAndKeepsTheTable) {
    m_table.Init(CAccelerator::GetDefaultTable(), m_folder.File("missing/Accelerator.dat"));
    m_table.AddKey(100, 'K', kC);
    m_table.Save();
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "キー設定をファイルに書き出せませんでした。");
    EXPECT_EQ(m_table.FindCommand('K', kC), 100);
}

TEST_F(AcceleratorTest, CopyTakesTheBindingsPathAndCustomFlag) {
    CAccelerator source;
    source.Init(CAccelerator::GetDefaultTable(), m_path);
    source.AddKey(100, 'K', kC);
    source.m_custom = 1;
    m_table.AddKey(200, 'J', 0);
    m_table.Copy(source);
    EXPECT_EQ(m_table.m_custom, 1);
    EXPECT_EQ(m_table.GetPath(), m_path);
    EXPECT_EQ(m_table.FindCommand('K', kC), 100);
    EXPECT_EQ(m_table.FindCommand('S', kC | kS), 57604);
    EXPECT_EQ(m_table.FindCommand('J', 0), -1);
    m_table.Copy(m_table); // copying onto itself keeps everything
    EXPECT_EQ(m_table.FindCommand('K', kC), 100);
    m_table.ResetToDefault(); // the copied default table
    EXPECT_EQ(m_table.FindCommand('K', kC), -1);
    EXPECT_EQ(m_table.FindCommand('N', kC), 57600);
}

TEST_F(AcceleratorTest, IsCommandKeyDownNeedsTheKeyAndExactlyItsModifiers) {
    m_table.Init(CAccelerator::GetDefaultTable(), "");
    EXPECT_FALSE(m_table.IsCommandKeyDown(57643));
    SetKeyStateDown('Z', true);
    EXPECT_FALSE(m_table.IsCommandKeyDown(57643));
    Hold(kC);
    EXPECT_TRUE(m_table.IsCommandKeyDown(57643));
    Hold(kC | kS);
    EXPECT_FALSE(m_table.IsCommandKeyDown(57643));
    Hold(kS);
    EXPECT_TRUE(m_table.IsCommandKeyDown(32807));
    EXPECT_FALSE(m_table.IsCommandKeyDown(12345));
}

// A frame that runs command 100, disables 101 through its update handler and has no handler for
// anything else.
class CShortcutFrame : public CFrameWnd {
public:
    std::vector<UINT> m_run;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (code == CN_UPDATE_COMMAND_UI && id == 101) {
            static_cast<CCmdUI*>(extra)->Enable(FALSE);
            return TRUE;
        }
        if (code == CN_COMMAND && (id == 100 || id == 101)) {
            if (!handlerInfo)
                m_run.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

class AcceleratorFrameTest : public AcceleratorTest {
protected:
    void SetUp() override {
        AcceleratorTest::SetUp();
        ASSERT_TRUE(
            m_frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, nullptr));
        m_table.Init(CAccelerator::GetDefaultTable(), "");
    }
    void TearDown() override {
        m_frame.DestroyWindow();
        AcceleratorTest::TearDown();
    }
    WORD Translate(UINT message, WPARAM key, BYTE modifiers) {
        Hold(modifiers);
        MSG msg;
        msg.hwnd = m_frame.GetSafeHwnd();
        msg.message = message;
        msg.wParam = key;
        return m_table.TranslateKey(&m_frame, &msg);
    }
    BOOL Send(WPARAM key, BYTE modifiers) {
        Hold(modifiers);
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return m_table.TranslateAndSend(&m_frame, &msg);
    }

    CShortcutFrame m_frame;
};

TEST_F(AcceleratorFrameTest, KeyDownsTranslateOnlyWithTheExactModifiers) {
    m_table.AddKey(300, VK_CONTROL, kC);
    m_table.AddKey(301, VK_SHIFT, 0);
    m_table.AddKey(302, VK_F10, 0);
    m_table.AddKey(303, VK_MENU, kA);
    const struct {
        UINT message;
        WPARAM key;
        BYTE modifiers;
        WORD command;
    } cases[] = {
        {WM_KEYDOWN, 'S', kC, 57603},
        {WM_KEYDOWN, 'S', kC | kS, 57604},
        {WM_KEYDOWN, 'S', kC | kS | kA, 0},
        {WM_KEYDOWN, 'Z', kC | kS, 0},
        {WM_SYSKEYDOWN, VK_F10, 0, 302},
        {WM_SYSKEYDOWN, VK_UP, kC | kA, 33274},
        {WM_KEYUP, 'S', kC, 0},
        {WM_CHAR, 'S', kC, 0},
        {WM_KEYDOWN, 'S' + 256, kC, 0},
        {WM_KEYDOWN, VK_CONTROL, kC, 0},
        {WM_KEYDOWN, VK_SHIFT, 0, 0},
        {WM_SYSKEYDOWN, VK_MENU, kA, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translate(c.message, c.key, c.modifiers), c.command)
            << std::hex << c.message << " " << c.key << " " << int(c.modifiers);
}

TEST_F(AcceleratorFrameTest, NoShortcutFiresWhileAWindowHasTheCaptureOrTheFrameIsMinimised) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_frame, 1));
    child.SetCapture();
    EXPECT_EQ(Translate(WM_KEYDOWN, 'S', kC), 0);
    ReleaseCapture();
    EXPECT_EQ(Translate(WM_KEYDOWN, 'S', kC), 57603);
    m_frame.ShowWindow(SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(m_frame.GetSafeHwnd()));
    EXPECT_EQ(Translate(WM_KEYDOWN, 'S', kC), 0);
}

TEST_F(AcceleratorFrameTest, TranslateAndSendRunsEnabledCommandsAndTellsWhetherTheKeyWasTaken) {
    m_table.AddKey(100, 'K', kC);
    m_table.AddKey(101, 'K', 0);
    m_table.AddKey(102, 'J', kC);
    EXPECT_TRUE(Send('K', kC));
    EXPECT_TRUE(Send('K', 0));   // disabled: taken, but does not run
    EXPECT_FALSE(Send('J', kC)); // nobody handles it: the key goes on
    EXPECT_FALSE(Send('J', 0));  // no binding
    EXPECT_EQ(m_frame.m_run, std::vector<UINT>({100}));
}

} // namespace
