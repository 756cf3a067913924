#include <gtest/gtest.h>

#include <unistd.h>

#include "AppTestSupport.h"
#include "editing/CommandEventSingle.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorWnd.h"
#include "platform/core/Paths.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/EventNote.h"

namespace {

class MainFrmPreferencesTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        SetProgramStartHook([this](const CString& path, const CStringArray& arguments) {
            m_started = path;
            m_arguments.Copy(arguments);
            return m_startWorks;
        });
    }
    void TearDown() override {
        SetProgramStartHook(nullptr);
        CAppTest::TearDown();
    }
    // Answers the file dialog that the command opens with name, or cancels it; notes its title.
    void AnswerFileDialog(const char* name) {
        RunLater(30, [this, name] {
            CWnd* modal = GetActiveModalWindow();
            ASSERT_NE(modal, nullptr);
            modal->GetWindowText(m_title);
            if (name) {
                modal->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(name));
                modal->SendMessage(WM_COMMAND, IDOK);
            } else {
                modal->SendMessage(WM_COMMAND, IDCANCEL);
            }
        });
    }

    bool m_startWorks = true;
    CString m_started;
    CStringArray m_arguments;
    CString m_title;
};

TEST_F(MainFrmPreferencesTest, ExportAsksForAnUnsavedSongThenRelaunchesWithTheArchiveAndClosesWithoutAsking) {
    auto note = std::make_unique<CEventNote>();
    note->SetKey(60);
    note->SetGate(120);
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, std::move(note), -1), TRUE, TRUE, TRUE));
    m_messages->QueueReply(IDNO);
    const CString folder = m_folder->GetPath();
    const CString name = folder + "my settings";
    AnswerFileDialog(name);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_PREFERENCES);
    ProcessEvents(20);

    EXPECT_EQ(m_title, "環境設定のエクスポート");
    ASSERT_EQ(m_messages->m_boxes.size(), 1u); // the save question, once
    EXPECT_EQ(m_started, GetModuleFileName());
    ASSERT_EQ(m_arguments.GetSize(), 3);
    // The chosen path is one argument after "/config", blank and all, with the extension.
    EXPECT_EQ(m_arguments[0], "/config" + name + ".zmc");
    EXPECT_EQ(m_arguments[1], FormatText("/wp%d", static_cast<int>(::getpid())));
    EXPECT_EQ(m_arguments[2], "/exportconfig");
    EXPECT_FALSE(m_frame->GetSafeHwnd());
}

TEST_F(MainFrmPreferencesTest, ARelaunchThatCannotStartIsReportedAndTheProgramStaysOpen) {
    m_startWorks = false;
    const CString archive = m_folder->File("old.zmc");
    WriteTextFile(archive, "archive");
    AnswerFileDialog(archive);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_IMPORT_PREFERENCES);
    ProcessEvents(20);

    EXPECT_EQ(m_title, "環境設定のインポート");
    ASSERT_EQ(m_arguments.GetSize(), 2);
    EXPECT_EQ(m_arguments[0], "/config" + archive);
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    EXPECT_EQ(m_messages->m_boxes[0].text,
              "プログラムを起動できなかったため、環境設定のインポートを中止しました。");
    EXPECT_TRUE(m_frame->GetSafeHwnd());
    EXPECT_FALSE(m_frame->IsClosingForRelaunch());
}

TEST_F(MainFrmPreferencesTest, ImportRefusesAMissingFileAndKeepsItsDialogOpen) {
    const CString missing = m_folder->File("missing.zmc");
    bool stillOpen = false;
    RunLater(30, [&] {
        CWnd* modal = GetActiveModalWindow();
        ASSERT_NE(modal, nullptr);
        modal->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId,
                           reinterpret_cast<LPARAM>(missing.GetString()));
        modal->SendMessage(WM_COMMAND, IDOK);
        stillOpen = GetActiveModalWindow() == modal;
        modal->SendMessage(WM_COMMAND, IDCANCEL);
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_IMPORT_PREFERENCES);
    ProcessEvents(20);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    EXPECT_EQ(m_messages->m_boxes[0].text.Left(11), "missing.zmc");
    EXPECT_TRUE(m_started.IsEmpty());
    EXPECT_TRUE(m_frame->GetSafeHwnd());
    EXPECT_FALSE(m_frame->IsClosingForRelaunch());
}

TEST_F(MainFrmPreferencesTest, CancellingTheFileDialogStartsNothing) {
    AnswerFileDialog(nullptr);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_IMPORT_PREFERENCES);
    ProcessEvents(20);
    EXPECT_TRUE(m_started.IsEmpty());
    EXPECT_TRUE(m_frame->GetSafeHwnd());
    EXPECT_FALSE(m_frame->IsClosingForRelaunch());
}

TEST_F(MainFrmPreferencesTest, TheHelpMenuOpensTheProblemReportAndTheDefinitionInformation) {
    for (const auto& [command, caption] :
         {std::pair<UINT, const char*>{ID_HELP_BUG_REPORT, "Bug report template"},
          {ID_HELP_SOUND_SOURCE_INFO, "Sound source definition file information"}}) {
        CString shown;
        RunLater(30, [&] {
            if (CWnd* modal = GetActiveModalWindow()) {
                modal->GetWindowText(shown);
                modal->SendMessage(WM_COMMAND, IDCANCEL);
            }
        });
        m_frame->SendMessage(WM_COMMAND, command);
        EXPECT_EQ(shown, caption);
    }
}

} // namespace

TEST_F(MainFrmPreferencesTest, AfterThePreferencesTheTrackMonitorStripRunsAgain) {
    CTrackMonitorBar* bar = m_frame->GetTrackMonitorBar();
    ASSERT_TRUE(bar && bar->GetSafeHwnd());
    m_frame->ShowControlBar(bar, TRUE, FALSE);
    ProcessEvents(10);
    for (const bool ok : {false, true}) {
        bar->StopThread();
        ASSERT_FALSE(bar->GetMonitorWnd()->IsRunning());
        // Pages are built, and applied, under the wait cursor.
        const long waits = CWaitCursor::GetShownCount();
        OnPreferencesPage<CConfigSheet>(
            5, [](CConfigSheet*) {}, ok);
        EXPECT_TRUE(bar->GetMonitorWnd()->IsRunning()) << ok;
        EXPECT_GE(CWaitCursor::GetShownCount(), waits + (ok ? 2 : 1)) << ok;
    }
    bar->StopThread();
}
