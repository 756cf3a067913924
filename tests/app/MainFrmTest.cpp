#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/OutputWnd.h"
#include "dialogs/SearchDlg.h"
#include "editing/CommandEventSingle.h"
#include "foundation/HostServices.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/core/Thread.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/InstanceChannel.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/frame/CustomToolBar.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "CINDEL_TEST_SECOND_START";

std::unique_ptr<CEventNote> MakeNote(int tick, int key) {
    auto note = std::make_unique<CEventNote>();
    note->SetTick(tick);
    note->SetKey(key);
    note->SetGate(240);
    note->SetVelocity(100);
    return note;
}

// Writes a small song of its own title to path.
void WriteSong(const CString& path, const char* title) {
    CCindelData song;
    for (int i = 0; i < 2; ++i) {
        CTrack* track = song.InsertTrack(i);
        track->SetConductor(i == 0);
        track->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    }
    song.SetTitle(title);
    ASSERT_TRUE(song.SaveToFile(path, nullptr));
}

void RunLoopFor(CWinApp& app, int milliseconds) {
    RunMessageLoopFor(app, milliseconds);
}

// The frame's instance socket goes to a folder of the test's own, so that the frames of other
// test processes neither reach it nor are reached by it.
class CPrivateInstanceFolderTest : public CAppTest {
protected:
    void SetUp() override {
        m_deferFrame = true;
        CAppTest::SetUp();
        m_runtime = ToNativePath(m_folder->File("run"));
        ASSERT_EQ(::mkdir(m_runtime.c_str(), 0700), 0);
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        m_previousRuntime = previous ? previous : "";
        m_hadRuntime = previous != nullptr;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        BeforeFrame();
        MakeFrame();
    }
    void TearDown() override {
        CAppTest::TearDown();
        if (m_hadRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_previousRuntime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    virtual void BeforeFrame() {}

    std::string m_runtime;
    std::string m_previousRuntime;
    bool m_hadRuntime = false;
};

class MainFrameTest : public CPrivateInstanceFolderTest {};

TEST_F(MainFrameTest, AFrameAtRestRunsFewIdlePassesAndRepaintsNoToolbar) {
    CWinApp app;
    ASSERT_GE(m_frame->GetToolBar(0)->GetCount(), 1);
    // The start: first paints and the first idle updates.
    RunLoopFor(app, 500);
    const long startPasses = GetIdlePassCount();
    BeginCountingToolBarPaints();
    RunLoopFor(app, 2000);
    const int paints = EndCountingToolBarPaints();
    const long passes = GetIdlePassCount() - startPasses;
    // Each real message (the end timer of the loop) may start idle time once; idle work that
    // repaints must not start it again.
    EXPECT_LE(passes, 10) << "idle passes in 2 s";
    EXPECT_LE(paints, 2) << "toolbar repaints in 2 s";
    EXPECT_GE(passes, 1);
}

TEST_F(MainFrameTest, IdleUpdatesShowAStateChangeOnTheToolbarOnce) {
    CWinApp app;
    RunLoopFor(app, 300);
    CCustomToolBar* bar = m_frame->GetToolBar(0);
    const int undo = bar->CommandToIndex(ID_EDIT_UNDO);
    ASSERT_GE(undo, 0) << "the main toolbar has Undo";
    EXPECT_TRUE(bar->GetButtonStyle(undo) & TBBS_DISABLED);
    const long before = GetIdlePassCount();
    // A posted message is a real one: idle time runs once after it, and shows the new state.
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 60), 1), TRUE, TRUE, TRUE));
    m_frame->PostMessage(WM_NULL);
    RunLoopFor(app, 300);
    EXPECT_FALSE(bar->GetButtonStyle(undo) & TBBS_DISABLED);
    EXPECT_LE(GetIdlePassCount() - before, 20);
}

TEST_F(MainFrameTest, AfterClicksOnToolbarButtonsSpacePlaysAndPressesNoButton) {
    CWinApp app;
    ShowAndActivate(m_frame.get());
    RunLoopFor(app, 300);
    // No button of a bar can take the focus, neither by click nor by Tab.
    EXPECT_EQ(CountFocusableBarButtons(m_frame.get()), 0);
    CCustomToolBar* bar = m_frame->GetToolBar(0);
    for (const UINT id : {ID_FILE_NEW, ID_EDIT_UNDO, ID_FILE_NEW}) {
        if (bar->CommandToIndex(id) < 0)
            continue;
        PressToolBarButtonWithMouse(bar, id);
        RunLoopFor(app, 100);
        EXPECT_FALSE(IsFocusOnBarButton()) << id;
    }
    ASSERT_FALSE(IsMessageBoxOpen());
    TypeKeyWhereFocused(VK_SPACE);
    RunLoopFor(app, 100);
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_FALSE(IsMessageBoxOpen());
    View().StopPlayback(FALSE);
}

TEST_F(MainFrameTest, WithFileDropModeOneADroppedSongGoesToTheClipboardAndTheFrameComesToTheFront) {
    EXPECT_EQ(CMainFrame::ExchangeFileDropMode(FALSE, 0), 0);
    CMainFrame::ExchangeFileDropMode(TRUE, 1);
    EXPECT_EQ(CMainFrame::ExchangeFileDropMode(FALSE, 0), 1);
    const CString path = m_folder->File("dropped.zms");
    WriteSong(path, "Dropped");
    ShowAndActivate(m_frame.get());
    // Another window of the program is in front when the file comes.
    m_frame->OnCmdMsg(ID_EDIT_SEARCH, CN_COMMAND, nullptr, nullptr);
    ASSERT_NE(m_frame->GetSearchDialog(), nullptr);
    ShowAndActivate(m_frame->GetSearchDialog());
    ASSERT_FALSE(IsActiveTopLevel(m_frame.get()));
    const CString title = View().GetData()->GetTitle();
    SimulateFileDrop(m_frame.get(), path);
    ProcessEvents(20);
    EXPECT_EQ(View().GetData()->GetTitle(), title);
    EXPECT_TRUE(IsActiveTopLevel(m_frame.get()));
}

TEST_F(MainFrameTest, TheEndOfTheSessionAsksToSaveAModifiedSongAndACancelKeepsTheSessionGoing) {
    CWinApp app;
    app.m_pMainWnd = m_frame.get();
    // Nothing to save: no question.
    EXPECT_TRUE(QueryEndSession());
    EXPECT_TRUE(m_messages->m_boxes.empty());
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 60), 1), TRUE, TRUE, TRUE));
    const struct {
        int answer;
        BOOL sessionEnds;
    } kCases[] = {{IDCANCEL, FALSE}, {IDNO, TRUE}};
    for (const auto& test : kCases) {
        m_messages->Clear();
        m_messages->QueueReply(test.answer);
        EXPECT_EQ(QueryEndSession(), test.sessionEnds) << test.answer;
        ASSERT_EQ(m_messages->m_boxes.size(), 1u);
        EXPECT_NE(m_messages->m_boxes[0].text.Find("への変更を保存しますか？"), -1);
        // The frame stays as it was either way: the session manager ends the program.
        EXPECT_TRUE(IsWindow(m_frame->GetSafeHwnd()));
        EXPECT_TRUE(View().IsModified());
    }
    app.m_pMainWnd = nullptr;
}

// Nobody answers a box at an end without leave to ask: a settings file that cannot be written
// (every file is held to a byte here, as on a full disk) is told on standard error and the end
// goes on.
TEST_F(MainFrameTest, AnEndWithoutLeaveToAskShowsNoBoxAndTellsAFailedWriteOnStandardError) {
    // Standard error goes to a pipe, which the limit on files does not reach.
    int errorPipe[2];
    ASSERT_EQ(::pipe2(errorPipe, O_NONBLOCK), 0);
    std::fflush(stderr);
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(errorPipe[1], STDERR_FILENO);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousAction = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 1;
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    if (limited)
        m_frame->SendMessage(WM_ENDSESSION, TRUE, 0);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousAction);
    std::fflush(stderr);
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);
    ::close(errorPipe[1]);
    std::string error;
    char buffer[4096];
    for (ssize_t got; (got = ::read(errorPipe[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<size_t>(got));
    ::close(errorPipe[0]);
    ASSERT_TRUE(limited);
    EXPECT_TRUE(m_messages->m_boxes.empty()) << Cp932ToUtf8(m_messages->m_boxes[0].text);
    EXPECT_NE(error.find(CMainFrame::GetWindowBarFileName().GetString()), std::string::npos) << error;
}

TEST_F(MainFrameTest, TheWindowHasTheProgramsLargeIcon) {
    HICON icon = LoadIconResource(IDR_MAINFRAME_ICON);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(m_frame->GetIcon(TRUE), icon);
}

// --- Second start ------------------------------------------------------------------------------

// A box that stays open, as a user who takes their time would keep it: it runs the loop for
// a while (socket events included, as a real modal box does), then answers.
class CSlowBoxSink : public IMessageBoxSink {
public:
    explicit CSlowBoxSink(int milliseconds, int answer) : m_milliseconds(milliseconds), m_answer(answer) {
        m_previous = GetMessageBoxSink();
        SetMessageBoxSink(this);
    }
    ~CSlowBoxSink() override { SetMessageBoxSink(m_previous); }

    int ShowMessageBox(const CString& text, UINT) override {
        m_texts.push_back(text);
        EnterModalState(nullptr);
        const DWORD start = timeGetTime();
        while (static_cast<int>(timeGetTime() - start) < m_milliseconds) {
            ProcessEvents(10);
            if (m_child > 0 && !m_childEnded && ::waitpid(m_child, &m_status, WNOHANG) == m_child)
                m_childEnded = true;
        }
        LeaveModalState(nullptr);
        return m_answer;
    }

    pid_t m_child = -1;
    bool m_childEnded = false;
    int m_status = -1;
    std::vector<CString> m_texts;

private:
    int m_milliseconds;
    int m_answer;
    IMessageBoxSink* m_previous;
};

class SecondStartTest : public CPrivateInstanceFolderTest {
protected:
    void BeforeFrame() override {
        WriteSetting("MultiBoot", "0");
        CInstanceServer::SetConnectionIdleLimit(200);
    }
    void TearDown() override {
        CPrivateInstanceFolderTest::TearDown();
        CInstanceServer::SetConnectionIdleLimit(0);
    }

    // Runs this test program again as a second start of the program with the file; childTest
    // names the test of SecondStartChild that it runs.
    pid_t SpawnSecondStart(const CString& file,
                           const char* childTest = "HandsItsFileToTheRunningInstanceAndEnds") {
        const std::string program = ToNativePath(GetModuleFileName());
        std::string filter = std::string("--gtest_filter=SecondStartChild.") + childTest;
        char* arguments[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
        std::vector<std::string> variables;
        for (char** at = environ; *at; ++at) {
            if (std::strncmp(*at, kChildVariable, std::strlen(kChildVariable)) != 0)
                variables.emplace_back(*at);
        }
        variables.push_back(std::string(kChildVariable) + "=" + ToNativePath(GetIniFolder()) + "|" +
                            ToNativePath(file));
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        pid_t child = -1;
        if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0)
            return -1;
        return child;
    }
};

TEST_F(SecondStartTest, AHandOverWhoseSaveQuestionStaysOpenLeavesTheInstanceAliveAndTheSecondStartEnded) {
    const CString file = m_folder->File("handed over.zms");
    WriteSong(file, "Handed");
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 60), 1), TRUE, TRUE, TRUE));
    // The save question stays open far longer than a connection may stay silent.
    CSlowBoxSink box(1500, IDNO);
    box.m_child = SpawnSecondStart(file);
    ASSERT_GT(box.m_child, 0);
    for (int waited = 0; waited < 20000 && (box.m_texts.empty() || !box.m_childEnded); waited += 10) {
        ProcessEvents(10);
        if (!box.m_childEnded && ::waitpid(box.m_child, &box.m_status, WNOHANG) == box.m_child)
            box.m_childEnded = true;
    }
    ASSERT_TRUE(box.m_childEnded) << "the second start did not end";
    ASSERT_EQ(box.m_texts.size(), 1u) << "the save question";
    ASSERT_TRUE(WIFEXITED(box.m_status));
    EXPECT_EQ(WEXITSTATUS(box.m_status), 0);
    // The answer (do not save) was applied: the handed-over song is open, and the frame lives.
    ProcessEvents(20);
    EXPECT_EQ(View().GetSongPath(), file);
    EXPECT_EQ(View().GetData()->GetTitle(), "Handed");
    EXPECT_TRUE(IsWindow(m_frame->GetSafeHwnd()));
}

TEST_F(SecondStartTest, TheSecondStartEndsBeforeTheRunningInstanceHasAnswered) {
    const CString file = m_folder->File("handed over.zms");
    WriteSong(file, "Handed");
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 60), 1), TRUE, TRUE, TRUE));
    CSlowBoxSink box(1500, IDCANCEL);
    box.m_child = SpawnSecondStart(file);
    ASSERT_GT(box.m_child, 0);
    for (int waited = 0; waited < 20000 && box.m_texts.empty(); waited += 10) {
        ProcessEvents(10);
        if (!box.m_childEnded && ::waitpid(box.m_child, &box.m_status, WNOHANG) == box.m_child)
            box.m_childEnded = true;
    }
    // The child ended while the box was still open (the box noted it), and Cancel kept the song.
    EXPECT_TRUE(box.m_childEnded);
    EXPECT_NE(View().GetSongPath(), file);
    EXPECT_TRUE(View().IsModified());
}

TEST_F(SecondStartTest, AFileHandedOverWhileADialogIsOpenOpensWhenTheDialogCloses) {
    const CString file = m_folder->File("other.zms");
    WriteSong(file, "Other");
    const CString before = View().GetSongPath();
    bool childEnded = false;
    int status = -1;
    RunLater(30, [&] {
        auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        const pid_t child = SpawnSecondStart(file);
        ASSERT_GT(child, 0);
        for (int waited = 0; waited < 20000 && !childEnded; waited += 10) {
            ProcessEvents(10);
            childEnded = ::waitpid(child, &status, WNOHANG) == child;
        }
        // The dialog may hold the song: nothing replaces it while it is open.
        ProcessEvents(300);
        EXPECT_EQ(View().GetSongPath(), before);
        dialog->EndDialog(IDCANCEL);
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    ASSERT_TRUE(childEnded) << "the second start did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int waited = 0; waited < 5000 && View().GetSongPath() != file; waited += 10)
        ProcessEvents(10);
    EXPECT_EQ(View().GetSongPath(), file);
    EXPECT_EQ(View().GetData()->GetTitle(), "Other");
}

TEST_F(SecondStartTest, ASecondStartThatTheRunningInstanceDoesNotAnswerOpensTheFileItself) {
    const CString file = m_folder->File("kept.zms");
    WriteSong(file, "Kept");
    const CString before = View().GetSongPath();
    const pid_t child = SpawnSecondStart(file, "OpensItsFileItselfWhenTheRunningInstanceDoesNotAnswer");
    ASSERT_GT(child, 0);
    // This instance hangs: its loop does not run until the second start has ended. The bound
    // is reached only when the second start hangs too.
    int status = -1;
    bool ended = false;
    for (int waited = 0; waited < 60000 && !ended; waited += 20) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            ::usleep(20000);
    }
    if (!ended)
        ::kill(child, SIGKILL);
    ASSERT_TRUE(ended) << "the second start did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second start did not open the file itself";
    // Nothing reaches this instance afterwards.
    ProcessEvents(300);
    EXPECT_EQ(View().GetSongPath(), before);
}

// As the second start that SecondStartTest spawns: its settings folder and its command line (the
// file), from the variable the test set; the file's name, or empty (for a skip) in any other run.
std::string TakeSecondStartArguments() {
    const char* settings = std::getenv(kChildVariable);
    if (!settings)
        return {};
    const std::string text(settings);
    const size_t bar = text.find('|');
    if (bar == std::string::npos)
        return {};
    SetIniFolder(FromNativePath(text.substr(0, bar)));
    static std::string program = "cindel";
    static std::string file;
    file = text.substr(bar + 1);
    static char* arguments[] = {program.data(), nullptr, nullptr};
    arguments[1] = file.data();
    CCindelApp::SetArguments(2, arguments);
    return file;
}

// The second start itself: it runs only when SecondStartTest spawns it.
TEST(SecondStartChild, HandsItsFileToTheRunningInstanceAndEnds) {
    if (TakeSecondStartArguments().empty())
        GTEST_SKIP() << "runs as the second start of SecondStartTest";
    CCindelApp app;
    // FALSE: the running instance took the file over, and this start ends.
    EXPECT_FALSE(app.InitInstance());
}

// The second start of SecondStartTest whose running instance does not answer: this start goes
// on as an instance of its own, opens the file and says why.
TEST(SecondStartChild, OpensItsFileItselfWhenTheRunningInstanceDoesNotAnswer) {
    const std::string file = TakeSecondStartArguments();
    if (file.empty())
        GTEST_SKIP() << "runs as the second start of SecondStartTest";
    CMessageRecorder messages;
    CCindelApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ToNativePath(frame->GetView().GetSongPath()), file);
    bool said = false;
    COutputWnd* pane = COutputWnd::GetInstance();
    for (int i = 0; pane && i < pane->GetLineCount(); ++i)
        said = said || pane->GetLineText(i).Find("ファイルを渡せなかった") >= 0;
    EXPECT_TRUE(said);
    app.ExitInstance();
}

} // namespace
