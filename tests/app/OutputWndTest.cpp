#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "app/OutputWnd.h"
#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "foundation/IniFile.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/controls/FlatButton.h"

namespace {

// An option that counts its instances and runs.
class CCountedOption : public COutputOption {
public:
    CCountedOption() { ++s_alive; }
    ~CCountedOption() override { --s_alive; }
    void Execute() override { ++s_executed; }
    static inline int s_alive = 0;
    static inline int s_executed = 0;
};

// The pane in a plain parent, without a view: it keeps its shown flag itself.
class OutputWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        InstallOutputSink();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "view", WS_POPUP, CRect(0, 0, 320, 140), nullptr, 0));
        ShowAndActivate(&m_parent);
        m_pane = std::make_unique<COutputWnd>();
        ASSERT_TRUE(m_pane->Create(nullptr, &m_parent));
        // Lines that earlier tests left in the start-up log go.
        m_pane->ReplayStartupLog();
        m_pane->Clear();
        m_pane->SetShown(false);
        CCountedOption::s_executed = 0;
    }
    void TearDown() override {
        m_pane.reset();
        ResetSimulatedInput();
    }
    // Places the pane as the view would while it is shown.
    void ShowPlaced() {
        m_pane->SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
        DispatchPostedMessages();
    }
    CPoint LineCentre(int index) {
        CRect rect;
        EXPECT_TRUE(m_pane->GetList().GetItemRect(index, &rect, LVIR_BOUNDS));
        return rect.CenterPoint();
    }

    CWnd m_parent;
    std::unique_ptr<COutputWnd> m_pane;
};

TEST_F(OutputWndTest, ThreeHundredLinesKeepTheLast257AndDeleteTheOptionsOfTheOthers) {
    for (int i = 1; i <= 300; ++i)
        OutputMessageWithOption(new CCountedOption, MB_ICONINFORMATION, "line %d", i);
    EXPECT_EQ(m_pane->GetLineCount(), 257);
    EXPECT_EQ(m_pane->GetList().GetItemCount(), 257);
    EXPECT_EQ(m_pane->GetLineText(0), CString("line 44"));
    EXPECT_EQ(m_pane->GetLineText(256), CString("line 300"));
    EXPECT_EQ(CCountedOption::s_alive, 257);
    // The item data is the line's option.
    EXPECT_EQ(reinterpret_cast<COutputOption*>(m_pane->GetList().GetItemData(0)), m_pane->GetLineOption(0));
    m_pane->Clear();
    EXPECT_EQ(CCountedOption::s_alive, 0);
    EXPECT_EQ(m_pane->GetList().GetItemCount(), 0);
}

TEST_F(OutputWndTest, LineBreaksBecomeOneBlank) {
    struct SCase {
        const char* text;
        const char* shown;
    } cases[] = {{"one\r\ntwo", "one two"}, {"one\ntwo", "one two"}, {"one\rtwo", "onetwo"}, {"\r\n", " "}};
    for (const SCase& c : cases) {
        OutputMessage(0, "%s", c.text);
        EXPECT_EQ(m_pane->GetLineText(m_pane->GetLineCount() - 1), CString(c.shown)) << c.shown;
    }
}

TEST_F(OutputWndTest, IconFlagsChooseThePictureOfTheLine) {
    struct SCase {
        UINT flags;
        int image;
    } cases[] = {{MB_ICONWARNING, 24}, {MB_ICONINFORMATION, 25},
                 {MB_ICONERROR, 26},   {0, 0},
                 {MB_ICONQUESTION, 0}, {MB_ICONINFORMATION | MB_ICONERROR, 25},
                 {MB_YESNO, 0}};
    for (const SCase& c : cases) {
        EXPECT_EQ(GetOutputImage(c.flags), c.image) << c.flags;
        OutputMessage(c.flags, "flags %u", c.flags);
        EXPECT_EQ(m_pane->GetLineImage(m_pane->GetLineCount() - 1), c.image) << c.flags;
    }
    EXPECT_EQ(m_pane->GetLineImage(99), 0);
    EXPECT_EQ(m_pane->GetLineOption(-1), nullptr);
}

TEST_F(OutputWndTest, LinesReportedBeforeThePaneHasAWindowAreReplayedInOrderWithTheirOptions) {
    m_pane.reset();
    // A line kept by the platform before any sink exists comes first.
    SetOutputLineSink(nullptr);
    OutputMessage(MB_ICONWARNING, "kept %d", 1);
    COutputWnd pane;
    OutputMessageWithOption(new COutputOptionTickRange(10, 20), MB_ICONINFORMATION, "range");
    OutputMessage(MB_ICONERROR, "error");
    OutputMessageWithOption(new COutputOptionEventJump(2, 5), 0, "jump");
    EXPECT_EQ(COutputWnd::GetStartupLogCount(), 4);
    EXPECT_EQ(pane.GetLineCount(), 0);

    ASSERT_TRUE(pane.Create(nullptr, &m_parent));
    pane.ReplayStartupLog();
    EXPECT_EQ(COutputWnd::GetStartupLogCount(), 0);
    ASSERT_EQ(pane.GetLineCount(), 4);
    EXPECT_EQ(pane.GetLineText(0), CString("kept 1"));
    EXPECT_EQ(pane.GetLineImage(0), 24);
    EXPECT_EQ(pane.GetLineText(1), CString("range"));
    EXPECT_EQ(pane.GetLineImage(1), 25);
    auto* range = dynamic_cast<COutputOptionTickRange*>(pane.GetLineOption(1));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetBegin(), 10);
    EXPECT_EQ(range->GetEnd(), 20);
    EXPECT_EQ(pane.GetLineImage(2), 26);
    auto* jump = dynamic_cast<COutputOptionEventJump*>(pane.GetLineOption(3));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->GetTrack(), 2);
    EXPECT_EQ(jump->GetEventIndex(), 5);
    // The replayed lines opened the pane.
    EXPECT_TRUE(pane.IsShown());
}

TEST_F(OutputWndTest, WithShowWndAutoOffANewLineLeavesAHiddenPaneHidden) {
    m_pane->SetShowWndAuto(false);
    OutputMessage(MB_ICONWARNING, "quiet");
    EXPECT_FALSE(m_pane->IsShown());
    EXPECT_EQ(m_pane->GetLineCount(), 1);
    m_pane->SetShowWndAuto(true);
    OutputMessage(MB_ICONWARNING, "loud");
    EXPECT_TRUE(m_pane->IsShown());
    EXPECT_EQ(m_pane->GetLineText(0), CString("quiet"));
}

TEST_F(OutputWndTest, TheSettingsAreExchangedAndShowThePaneWhenLinesWait) {
    const CString path = CString(::testing::TempDir().c_str()) + "OutputWndTest.ini";
    std::remove(path.GetString());
    CIniFile file(path, 0);
    m_pane->SetShowWndAuto(false);
    m_pane->SetHeight(150);
    m_pane->ExchangeSettings(file, TRUE);
    EXPECT_FALSE(file.GetBool("Output", "ShowWndAuto", true));
    EXPECT_EQ(file.GetInt("Output", "Height", 0), 150);

    OutputMessage(0, "waiting");
    EXPECT_FALSE(m_pane->IsShown());
    file.WriteBool("Output", "ShowWndAuto", true);
    file.WriteString("Output", "Height", "-40");
    m_pane->ExchangeSettings(file, FALSE);
    EXPECT_TRUE(m_pane->IsShowWndAuto());
    EXPECT_TRUE(m_pane->IsShown());
    // A damaged height gives no negative pane.
    EXPECT_EQ(m_pane->GetHeight(), 0);
    std::remove(path.GetString());
}

TEST_F(OutputWndTest, ADoubleClickRunsTheOptionOfTheLineOnlyWhenItHasOne) {
    OutputMessage(0, "plain");
    OutputMessageWithOption(new CCountedOption, 0, "with option");
    ShowPlaced();
    CListCtrl& list = m_pane->GetList();
    for (int line = 0; line < 2; ++line) {
        const CPoint point = LineCentre(line);
        SimulateMouse(&list, WM_LBUTTONDOWN, point);
        SimulateMouse(&list, WM_LBUTTONUP, point);
        SimulateMouse(&list, WM_LBUTTONDBLCLK, point);
        SimulateMouse(&list, WM_LBUTTONUP, point);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), line);
        EXPECT_EQ(CCountedOption::s_executed, line) << line;
    }
}

TEST_F(OutputWndTest, CopyPutsTheSelectedLineOnTheClipboard) {
    CQtClipboardHost clipboard;
    InstallGuiClipboard(&clipboard);
    SetDesktopClipboardText("before");
    OutputMessage(0, "first");
    OutputMessage(0, "二行目");
    // Nothing selected: nothing copied.
    EXPECT_TRUE(m_pane->OnCmdMsg(ID_OUTPUT_COPY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(GetDesktopClipboardText(), "before");
    m_pane->GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(m_pane->OnCmdMsg(ID_OUTPUT_COPY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(GetDesktopClipboardText(), Cp932ToUtf8(CString("二行目")));
    InstallGuiClipboard(nullptr);

    // Without a clipboard the user hears of it.
    CMessageRecorder messages;
    m_pane->OnCmdMsg(ID_OUTPUT_COPY, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(messages.m_boxes[0].text, CString("クリップボードのオープンに失敗しました。"));
}

TEST_F(OutputWndTest, ClearAndTheCloseButtonAreCommandsOfThePane) {
    OutputMessageWithOption(new CCountedOption, 0, "a");
    OutputMessageWithOption(new CCountedOption, 0, "b");
    EXPECT_TRUE(m_pane->IsShown());
    EXPECT_TRUE(m_pane->OnCmdMsg(ID_OUTPUT_CLEAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_pane->GetLineCount(), 0);
    EXPECT_EQ(CCountedOption::s_alive, 0);

    ShowPlaced();
    CFlatButton* close = m_pane->GetCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetDlgCtrlID(), COutputWnd::kCloseButtonId);
    CString tip;
    ASSERT_NE(close->GetToolTip(), nullptr);
    close->GetToolTip()->GetText(tip, close);
    EXPECT_EQ(tip, CString("閉じる"));
    SimulateMouse(close, WM_LBUTTONDOWN, CPoint(8, 8));
    SimulateMouse(close, WM_LBUTTONUP, CPoint(8, 8));
    EXPECT_FALSE(m_pane->IsShown());
}

TEST_F(OutputWndTest, TheListLeavesTheButtonColumnAndTheEdgeRowsAndItsColumnRoomForAScrollBar) {
    ShowPlaced();
    CRect list;
    m_pane->GetList().GetWindowRect(&list);
    m_pane->ScreenToClient(&list);
    EXPECT_EQ(list, CRect(20, 0, 300, 96));
    CRect inner;
    m_pane->GetList().GetClientRect(&inner);
    EXPECT_EQ(m_pane->GetList().GetColumnWidth(0), inner.Width() - GetSystemMetrics(SM_CXVSCROLL) - 2);
    FlushWindow(m_pane.get());
    EXPECT_EQ(GetSurfacePixel(m_pane.get(), 5, 50), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSurfacePixel(m_pane.get(), 5, 98), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetSurfacePixel(m_pane.get(), 5, 99), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(OutputWndTest, DestroyingThePaneDeletesItsOptionsAndLaterLinesWaitInTheLog) {
    OutputMessageWithOption(new CCountedOption, 0, "a");
    m_pane->DestroyWindow();
    EXPECT_EQ(CCountedOption::s_alive, 0);
    OutputMessage(0, "after");
    EXPECT_EQ(COutputWnd::GetStartupLogCount(), 1);
    m_pane.reset();
    OutputMessage(0, "no pane");
    EXPECT_EQ(COutputWnd::GetStartupLogCount(), 2);
}

TEST_F(OutputWndTest, ALineFromAnotherThreadIsAddedOnTheUserInterfaceThread) {
    std::thread worker([] { OutputMessage(MB_ICONWARNING, "from %s", "worker"); });
    worker.join();
    EXPECT_EQ(m_pane->GetLineCount(), 0);
    ProcessEvents(50);
    ASSERT_EQ(m_pane->GetLineCount(), 1);
    EXPECT_EQ(m_pane->GetLineText(0), CString("from worker"));
    EXPECT_EQ(m_pane->GetLineImage(0), 24);
}

TEST_F(OutputWndTest, OptionsDoNothingWithoutAView) {
    COutputOptionEventJump(0, 0).Execute();
    COutputOptionTickRange(0, 100).Execute();
    COutputOption().Execute();
}

} // namespace

// The pane of a real frame and view.
namespace {

// Records where the event list's cursor is sent.
class CCursorRecordingHost : public IEditingHost {
public:
    void MoveEventListCursorTo(int row, int column, bool, bool, bool, bool, bool) override {
        m_moves.push_back({row, column});
    }
    std::vector<std::pair<int, int>> m_moves;
};

class OutputWndInViewTest : public CAppTest {
protected:
    COutputWnd& Pane() { return *View().GetOutputWnd(); }
    int LastLine() { return Pane().GetLineCount() - 1; }
};

TEST_F(OutputWndInViewTest, ThePaneShowsTheFramesPicturesAndOpensWithItsFirstLine) {
    ASSERT_NE(Pane().GetSafeHwnd(), nullptr);
    EXPECT_EQ(Pane().GetList().GetImageList(LVSIL_SMALL), &m_frame->GetImageList());
    ASSERT_NE(Pane().GetCloseButton(), nullptr);
    EXPECT_EQ(Pane().GetCloseButton()->GetImage(), COutputWnd::kImageClose);
    Pane().Clear();
    View().HideOutputPane();
    OutputMessageWithOption(nullptr, MB_ICONWARNING, "visible");
    EXPECT_TRUE(Pane().IsShown());
    EXPECT_TRUE(Pane().IsWindowVisible());
    EXPECT_TRUE(View().OnCmdMsg(COutputWnd::kCloseButtonId, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(Pane().IsShown());
}

TEST_F(OutputWndInViewTest, ATickRangeLineSelectsTheRangeOnAllTracksAndMovesThePlayPosition) {
    OutputMessageWithOption(new COutputOptionTickRange(480, 960), MB_ICONWARNING, "range");
    ASSERT_NE(Pane().GetLineOption(LastLine()), nullptr);
    Pane().GetLineOption(LastLine())->Execute();
    ASSERT_NE(View().GetSelection(), nullptr);
    EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionAllTrack);
    int from = 0, to = 0;
    View().GetSelection()->GetTickRange(&from, &to);
    EXPECT_EQ(from, 480);
    EXPECT_EQ(to, 960);
    EXPECT_EQ(View().GetPlayPosition(), 480);
}

TEST_F(OutputWndInViewTest, AnEventJumpLineMakesItsTrackCurrentAndMovesTheEventListCursor) {
    CCindelData* song = View().GetData();
    ASSERT_GE(song->GetTrackCount(), 3);
    auto note = std::make_unique<CEventNote>();
    note->SetTick(0);
    note->SetKey(60);
    note->SetGate(120);
    song->GetTrack(2)->InsertEventKeepEnd(0, std::move(note));
    const int events = song->GetTrack(2)->GetEventCount();
    View().SetCurrentTrack(1, FALSE);

    IEditingHost* viewHost = GetEditingHost();
    CCursorRecordingHost host;
    SetEditingHost(&host);
    struct SCase {
        int track;
        int eventIndex;
        int currentAfter;
        bool cursorMoves;
    } cases[] = {
        {2, events - 1, 2, true},             // the cursor goes to the value column of the event
        {1, -1, 1, false},                    // the track only
        {2, events, 2, false},                // an index past the track's events moves no cursor
        {song->GetTrackCount(), 0, 2, false}, // a track that no longer exists changes nothing
    };
    for (const SCase& c : cases) {
        host.m_moves.clear();
        OutputMessageWithOption(new COutputOptionEventJump(c.track, c.eventIndex), 0, "jump");
        Pane().GetLineOption(LastLine())->Execute();
        EXPECT_EQ(song->GetCurrentTrackIndex(), c.currentAfter) << c.track << " " << c.eventIndex;
        ASSERT_EQ(host.m_moves.size(), c.cursorMoves ? 1u : 0u) << c.track << " " << c.eventIndex;
        if (c.cursorMoves) {
            EXPECT_EQ(host.m_moves[0], std::make_pair(c.eventIndex, 7));
        }
    }
    SetEditingHost(viewHost);
}

TEST_F(OutputWndInViewTest, ARightClickOnALineOpensTheOutputMenuWhoseClearReachesThePane) {
    Pane().Clear();
    OutputMessageWithOption(new CCountedOption, MB_ICONINFORMATION, "line");
    ProcessEvents(20);
    bool copyShown = false, clearShown = false;
    SetMenuTrackHook([&](HMENU menu) -> UINT {
        CString text;
        bool enabled = false, checked = false;
        copyShown = GetShownMenuItem(menu, ID_OUTPUT_COPY, &text, &enabled, &checked) && enabled;
        clearShown = GetShownMenuItem(menu, ID_OUTPUT_CLEAR, &text, &enabled, &checked) && enabled;
        return ID_OUTPUT_CLEAR;
    });
    CListCtrl& list = Pane().GetList();
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(0, &rect, LVIR_BOUNDS));
    SimulateMouse(&list, WM_RBUTTONDOWN, rect.CenterPoint());
    SimulateMouse(&list, WM_RBUTTONUP, rect.CenterPoint());
    ProcessEvents(20);
    SetMenuTrackHook(nullptr);
    EXPECT_TRUE(copyShown);
    EXPECT_TRUE(clearShown);
    EXPECT_EQ(Pane().GetLineCount(), 0);
    EXPECT_EQ(CCountedOption::s_alive, 0);
}

} // namespace
