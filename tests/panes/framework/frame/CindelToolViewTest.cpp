// The common actions, the status texts and the stored quantize settings against a real main
// frame and view.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/CommandEventSingle.h"
#include "foundation/HostServices.h"
#include "midi/MidiEventKinds.h"
#include "panes/framework/CindelTool.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/TestSupport.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "tests/TestTempFolder.h"

namespace {

void WriteFile(const CString& path, const std::string& text) {
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadFile(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CindelToolViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMidiEventKinds(); }

    void SetUp() override {
        EnsureGuiApplication();
        std::string pattern = TempPattern("cindel-toolview-test-");
        const char* made = mkdtemp(pattern.data());
        ASSERT_NE(made, nullptr);
        m_folder = CString(made) + "/";
        SetIniFolder(m_folder + "ini/");
        CreateIniFolders();
        // Every port without a device: nothing sounds.
        WriteFile(GetIniFolder() + "MidiOut.ini", "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n");
        m_messages = std::make_unique<CMessageRecorder>();
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        m_frame->RestoreWindowState();
        ProcessEvents(20);
        m_savedRow = CTrackTool::s_quantize.GetRow();
    }
    void TearDown() override {
        CTrackTool::s_quantize.SetRow(m_savedRow);
        g_bTickQuantize = TRUE;
        g_bGateQuantize = TRUE;
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        ProcessEvents(10);
        m_frame.reset();
        m_messages.reset();
        SetIniFolder("");
        const std::string command = "rm -rf '" + std::string(m_folder.GetString()) + "'";
        [[maybe_unused]] const int result = std::system(command.c_str());
    }

    CCindelView& View() { return m_frame->GetView(); }
    CString Message() const { return m_frame->GetPaneText(CMainFrame::kPaneMessage); }

    CString m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CMainFrame> m_frame;
    int m_savedRow = 11;
};

TEST_F(CindelToolViewTest, UndoAndRedoActionsRunTheUndoManagerAndAnnounceIt) {
    auto note = std::make_unique<CEventNote>();
    note->SetKey(60);
    note->SetGate(120);
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, std::move(note), -1), TRUE, TRUE, TRUE));
    ASSERT_EQ(View().GetCommandManager()->GetUndoCount(), 1);

    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionUndo));
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), 0);
    EXPECT_EQ(View().GetCommandManager()->GetRedoCount(), 1);
    EXPECT_EQ(Message().Find("元に戻しました : "), 0) << Message().GetString();
    EXPECT_FALSE(View().IsModified());

    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionRedo));
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), 1);
    EXPECT_EQ(Message().Find("やり直しました : "), 0) << Message().GetString();

    // Nothing left to redo: handled, and the message stays as it was.
    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionRedo));
    EXPECT_EQ(Message().Find("やり直しました : "), 0);
}

TEST_F(CindelToolViewTest, PlayStartsOnlyWhenStoppedAndStopAndSoloPlayDriveTheView) {
    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionPlay));
    ASSERT_TRUE(View().IsPlaying());
    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionPlay)) << "while playing: handled, nothing happens";
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionStop));
    EXPECT_FALSE(View().IsPlaying());

    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionSoloPlay));
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_TRUE(CCindelTool::DoCommonAction(kActionStop));
    EXPECT_FALSE(View().IsPlaying());
}

TEST_F(CindelToolViewTest, StatusTextsShowPositionsInTheViewsForm) {
    CCindelData* song = View().GetData();
    ASSERT_NE(song, nullptr);
    const int tick = song->MeasureToTick(2) + 7;
    int measure = 0, inMeasure = 0;
    song->TickToMeasureTick(tick, &measure, &inMeasure);
    CString expected;
    expected.Format("%d : %d", measure, inMeasure);
    EXPECT_EQ(CCindelTool::FormatPosition(tick), expected);
    EXPECT_EQ(CCindelTool::FormatPosition(tick, TRUE), " " + expected);

    View().GetSettings().useBeat = true;
    int beat = 0, inBeat = 0;
    song->TickToMeasureBeatTick(tick, &measure, &beat, &inBeat);
    expected.Format("%d : %d : %d", measure, beat, inBeat);
    EXPECT_EQ(CCindelTool::FormatPosition(tick), expected);

    CCindelTool tool;
    tool.ShowMoveStatus(-3);
    EXPECT_EQ(Message(), CString("移動 (-3)"));
    tool.ShowRangeStatus(tick, tick, nullptr);
    EXPECT_EQ(Message(), "選択 (" + expected + ") → (" + expected + ")");
    tool.ShowRangeStatus(tick, tick, "配置");
    EXPECT_EQ(Message().Find("配置 ("), 0);
}

TEST_F(CindelToolViewTest, TheSongCarriesTheQuantizeSettingsBothWays) {
    CTrackTool::s_quantize.SetRow(5);
    g_bTickQuantize = FALSE;
    CCindelData* song = View().GetData();
    song->ExchangeToolSettings(false);
    EXPECT_EQ(song->GetToolSettings().toolQuantize, 5);
    EXPECT_FALSE(song->GetToolSettings().tickQuantize);
    EXPECT_TRUE(song->GetToolSettings().gateQuantize);

    SToolSettings stored = song->GetToolSettings();
    stored.toolQuantize = 8;
    stored.tickQuantize = true;
    stored.gateQuantize = false;
    song->SetToolSettings(stored);
    song->ExchangeToolSettings(true);
    EXPECT_EQ(CTrackTool::s_quantize.GetRow(), 8);
    EXPECT_TRUE(g_bTickQuantize);
    EXPECT_FALSE(g_bGateQuantize);

    // A row outside the grid in a song is not taken.
    stored.toolQuantize = 99;
    song->SetToolSettings(stored);
    song->ExchangeToolSettings(true);
    EXPECT_EQ(CTrackTool::s_quantize.GetRow(), 8);
}

TEST_F(CindelToolViewTest, TheToolQuantizeIsKeptInTrackIniAndABadValueIsIgnored) {
    const CString path = GetIniFolder() + "MouseTool/Track.ini";
    CTrackTool::s_quantize.SetRow(7);
    ExchangeToolQuantize(TRUE);
    EXPECT_NE(ReadFile(path).find("Quan=7"), std::string::npos) << ReadFile(path);
    CTrackTool::s_quantize.SetRow(3);
    ExchangeToolQuantize(FALSE);
    EXPECT_EQ(CTrackTool::s_quantize.GetRow(), 7);

    for (const char* bad : {"99", "-1", "18"}) {
        WriteFile(path, std::string("[General]\r\nQuan=") + bad + "\r\n");
        ExchangeToolQuantize(FALSE);
        EXPECT_EQ(CTrackTool::s_quantize.GetRow(), 7) << bad;
    }
    std::remove(path.GetString());
    ExchangeToolQuantize(FALSE);
    EXPECT_EQ(CTrackTool::s_quantize.GetRow(), 7);
}

} // namespace
