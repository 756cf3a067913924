#include <gtest/gtest.h>

#include <memory>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "app/OutputWnd.h"
#include "foundation/IniFile.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"
#include "ui/frame/ToolBarChildren.h"

namespace {

// A tool of the piano roll that can hold a drag (and so the mouse capture) and takes keys.
class CRollTestTool : public CCindelTool {
public:
    CWnd* GetWnd() override { return g_pPianoRollWnd; }
    BOOL OnKey(UINT virtualKey, BOOL down) override {
        m_lastKey = virtualKey;
        m_lastDown = down;
        return virtualKey == 'Q';
    }
    UINT m_lastKey = 0;
    BOOL m_lastDown = FALSE;
};

class TrackSheetTest : public CAppTest {
protected:
    CTrackSheet& Sheet() { return *View().GetTrackSheet(); }
    CPianoRollWnd& Roll() { return *Sheet().GetPianoRoll(); }
    CTrack* CurrentTrack() { return View().GetData()->GetCurrentTrack(); }

    // Lays the view out at a fixed size; the sheet fills it while the output pane is hidden.
    void SizeView(int width, int height) {
        View().HideOutputPane();
        View().SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The play position where the play cursor stands at roll-area x (left edge at tick 0).
    int TickAtX(int x) { return x * View().GetData()->GetResolution() / Roll().m_nBeatWidth; }
    void PlayAt(int tick) { View().SetPlayPosition(tick, TRUE, nullptr, FALSE); }
};

} // namespace

// --- Layout -------------------------------------------------------------------------------------

TEST(TrackSheetLayoutTest, APaneShrinksSoThatFourteenPixelsRemainBesideIt) {
    struct SCase {
        int clientWidth;
        int position;
        int width;
        int expected;
    } const cases[] = {
        {400, STrackSheetSlots::kTrackSelectLeft, 100, 100},
        {110, STrackSheetSlots::kTrackSelectLeft, 100, 96},
        {110, STrackSheetSlots::kTrackSelectRight, 100, 96},
        {10, STrackSheetSlots::kTrackSelectLeft, 100, 0},
    };
    for (const SCase& c : cases) {
        STrackSheetSlots slots;
        slots.trackSelectShown = true;
        slots.trackSelectPosition = c.position;
        slots.trackSelectWidth = c.width;
        slots.scrollBarHeight = 17;
        const STrackSheetPlacement p = ComputeTrackSheetLayout(CRect(0, 0, c.clientWidth, 300), slots);
        EXPECT_EQ(p.trackSelect.Width(), c.expected) << c.clientWidth << " " << c.position;
        EXPECT_EQ(p.trackSelectSplitter.Width(), CTrackSheet::kSplitterSize);
    }

    // The event list measures its room after the track-select pane at the left.
    STrackSheetSlots slots;
    slots.trackSelectShown = true;
    slots.eventListShown = true;
    slots.eventListWidth = 300;
    slots.scrollBarHeight = 17;
    const STrackSheetPlacement p = ComputeTrackSheetLayout(CRect(0, 0, 250, 300), slots);
    EXPECT_EQ(p.trackSelect, CRect(0, 0, 100, 300));
    EXPECT_EQ(p.eventList, CRect(104, 0, 104 + 250 - 104 - 14, 300));
    EXPECT_EQ(p.roll.left, p.eventListSplitter.right);
}

TEST(TrackSheetLayoutTest, TheTrackSelectPaneBelowTheEventListSharesItsColumn) {
    STrackSheetSlots slots;
    slots.eventListShown = true;
    slots.eventListWidth = 200;
    slots.eventListHeight = 300;
    slots.trackSelectShown = true;
    slots.trackSelectPosition = STrackSheetSlots::kTrackSelectBelowList;
    slots.graphShown[0] = true;
    slots.graphHeight[0] = 140;
    slots.graphToolBarHeight[0] = 26;
    slots.scrollBarHeight = 17;
    const STrackSheetPlacement p = ComputeTrackSheetLayout(CRect(0, 0, 800, 250), slots);
    EXPECT_EQ(p.eventList, CRect(0, 0, 200, 236));
    EXPECT_EQ(p.eventListBottomSplitter, CRect(0, 236, 200, 240));
    EXPECT_EQ(p.trackSelect, CRect(0, 240, 200, 250));
    EXPECT_EQ(p.hscroll, CRect(204, 233, 800 - 34, 250));
    EXPECT_EQ(p.zoomOut, CRect(800 - 17, 233, 800, 250));
    EXPECT_EQ(p.graph[0], CRect(204, 93, 800, 233));
    EXPECT_EQ(p.graphToolBar[0], CRect(204, 67, 800, 93));
    EXPECT_EQ(p.graphSplitter[0], CRect(204, 63, 800, 67));
    EXPECT_EQ(p.roll, CRect(204, 0, 800, 63));

    // Without the event list the pane that would sit below it is not placed.
    slots.eventListShown = false;
    EXPECT_FALSE(ComputeTrackSheetLayout(CRect(0, 0, 800, 250), slots).trackSelectPlaced);
}

TEST_F(TrackSheetTest, TheRollFillsTheSheetAboveTheScrollBarAndTheZoomButtons) {
    SizeView(600, 400);
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    const STrackSheetPlacement& p = Sheet().GetPlacement();
    // The event list (shown by default, 300 pixels wide) and its splitter sit at the left;
    // event-graph pane 1 is shown below the roll, 140 pixels high, with its toolbar and its
    // splitter above it.
    const int left = 300 + CTrackSheet::kSplitterSize;
    const int graph = CTrackSheet::kDefaultGraphHeight;
    EXPECT_EQ(p.eventList, CRect(0, 0, 300, 400));
    EXPECT_EQ(p.graph[0], CRect(left, 400 - h - graph, 600, 400 - h));
    EXPECT_TRUE(p.graph[1].IsRectEmpty());
    // The pane's toolbar sits between the pane and its splitter.
    const int bar = p.graphToolBar[0].Height();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(p.graphToolBar[0], CRect(left, 400 - h - graph - bar, 600, 400 - h - graph));
    EXPECT_EQ(p.roll, CRect(left, 0, 600, 400 - h - graph - bar - CTrackSheet::kSplitterSize));
    EXPECT_EQ(p.hscroll, CRect(left, 400 - h, 600 - 2 * h, 400));
    EXPECT_EQ(p.zoomIn, CRect(600 - 2 * h, 400 - h, 600 - h, 400));
    CRect roll;
    Roll().GetWindowRect(&roll);
    Sheet().ScreenToClient(&roll);
    EXPECT_EQ(roll, p.roll);
    EXPECT_TRUE(Roll().IsWindowVisible());
    EXPECT_TRUE(Sheet().GetHScrollWnd()->IsWindowVisible());
    // For a person to look at (only when CINDEL_SNAPSHOT_DIR is set).
    FlushWindow(m_frame.get());
    SaveWindowSnapshot(m_frame.get(), "track-sheet");
}

TEST_F(TrackSheetTest, SplitterDragsNeverMakeAPaneSmallerThanSixteenPixels) {
    SizeView(600, 400);
    STrackSheetSlots& slots = Sheet().GetLayout();
    Sheet().OnSplitterMove(Sheet().GetSplitter(CTrackSheet::kEventListSplitter), 5, 0, 9, 400);
    EXPECT_EQ(slots.eventListWidth, 16);
    Sheet().OnSplitterMove(Sheet().GetSplitter(CTrackSheet::kEventListSplitter), 120, 0, 124, 400);
    EXPECT_EQ(slots.eventListWidth, 120);
    Sheet().OnSplitterMove(Sheet().GetSplitter(CTrackSheet::kEventListBottomSplitter), 0, 3, 120, 7);
    EXPECT_EQ(slots.eventListHeight, 16);
    slots.trackSelectPosition = STrackSheetSlots::kTrackSelectRight;
    Sheet().OnSplitterMove(Sheet().GetSplitter(CTrackSheet::kTrackSelectSplitter), 590, 0, 594, 400);
    EXPECT_EQ(slots.trackSelectWidth, 16);
    Sheet().OnSplitterMove(Sheet().GetSplitter(CTrackSheet::kGraphSplitter0), 0, 390, 600, 394);
    EXPECT_EQ(slots.graphHeight[0], 16);

    // A double click restores the default size.
    Sheet().OnSplitterReset(Sheet().GetSplitter(CTrackSheet::kEventListSplitter));
    Sheet().OnSplitterReset(Sheet().GetSplitter(CTrackSheet::kGraphSplitter0));
    EXPECT_EQ(slots.eventListWidth, 300);
    EXPECT_EQ(slots.graphHeight[0], 140);
}

// --- Horizontal position ------------------------------------------------------------------------

TEST_F(TrackSheetTest, PositionsCountTwentyTicksPerUnitAtResolution480) {
    ASSERT_EQ(View().GetData()->GetResolution(), 480);
    CScrollWnd* bar = Sheet().GetHScrollWnd();
    bar->SetPos(1, FALSE);
    EXPECT_EQ(Sheet().GetLeftTick(), 20);
    EXPECT_EQ(GetTrackSheetLeftTick(), 20);
    EXPECT_TRUE(Sheet().ScrollToTick(479, FALSE));
    EXPECT_EQ(bar->GetPos(), 23);
    EXPECT_FALSE(Sheet().ScrollToTick(470, FALSE));
}

TEST_F(TrackSheetTest, ASongEndingAtTickZeroGetsTheRangeOfOneMarginFromTheStart) {
    CScrollWnd* bar = Sheet().GetHScrollWnd();
    Sheet().ScrollToTick(4800, FALSE);
    ASSERT_GT(bar->GetPos(), 0);
    const CString path = m_folder->File("empty.zms");
    CCindelData song;
    song.InsertTrack(0)->SetConductor(true);
    song.InsertTrack(1)->InsertEvent(0, std::make_unique<CEventEndOfTrack>());
    ASSERT_TRUE(song.SaveToFile(path, nullptr));
    ASSERT_TRUE(View().OpenFile(path));
    EXPECT_EQ(bar->GetMin(), 0);
    EXPECT_EQ(bar->GetMax(), 768);
    EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(TrackSheetTest, TheRangeGrowsWithThePlayPositionAndAtItsEnd) {
    CScrollWnd* bar = Sheet().GetHScrollWnd();
    Sheet().UpdateHScroll(TRUE);
    const int max = bar->GetMax();
    // The play position 100 beats in: its unit 2400 plus the margin.
    View().SetPlayPosition(48000, FALSE, nullptr, FALSE);
    Sheet().UpdateHScroll(FALSE);
    EXPECT_EQ(bar->GetMax(), std::max(max, 2400 + 768));
    // Scrolled to within the margin of the end, the range grows by one margin.
    const int grown = bar->GetMax();
    bar->SetPos(grown - 10, FALSE);
    Sheet().OnScrollEnd(bar);
    EXPECT_EQ(bar->GetMax(), grown + 768);
}

// --- Play cursor --------------------------------------------------------------------------------

TEST_F(TrackSheetTest, ThePageTurnsWhenThePlayCursorComesWithinFortyPixelsOfTheRightEdge) {
    SizeView(700, 400);
    ASSERT_TRUE(Sheet().GetSettings().autoNextPage);
    const int width = Roll().GetRollRect().Width();
    ASSERT_GT(width, 200);
    PlayAt(TickAtX(width - 41));
    EXPECT_EQ(Sheet().GetLeftTick(), 0);
    const int turnAt = TickAtX(width - 40);
    PlayAt(turnAt);
    EXPECT_GT(Sheet().GetLeftTick(), turnAt - 20);
    EXPECT_LE(Sheet().GetLeftTick(), turnAt);

    // Without automatic page turning only a forced position change turns the page.
    Sheet().ScrollToTick(0, FALSE);
    Sheet().GetSettings().autoNextPage = false;
    PlayAt(turnAt + 20);
    EXPECT_EQ(Sheet().GetLeftTick(), 0);
    View().SetPlayPosition(turnAt + 40, TRUE, nullptr, TRUE);
    EXPECT_GT(Sheet().GetLeftTick(), 0);
}

TEST_F(TrackSheetTest, ARollNarrowerThanTheJudgeWidthTurnsOnlyAtItsEdge) {
    // The sheet is just wide enough for the keyboard, the roll's scroll bar and 30 pixels of roll.
    SizeView(600, 400);
    const int extra = 600 - Roll().GetRollRect().Width();
    SizeView(extra + 30, 400);
    ASSERT_EQ(Roll().GetRollRect().Width(), 30);
    PlayAt(TickAtX(29));
    EXPECT_EQ(Sheet().GetLeftTick(), 0);
    PlayAt(TickAtX(30));
    EXPECT_GT(Sheet().GetLeftTick(), 0);
}

TEST_F(TrackSheetTest, NoPageTurnsWhileAToolDragsOrTheScrollBarIsHeld) {
    SizeView(700, 400);
    const int beyond = TickAtX(Roll().GetRollRect().Width() + 100);
    auto tool = std::make_unique<CRollTestTool>();
    CRollTestTool* dragging = tool.get();
    Roll().SetTool(std::move(tool));
    dragging->BeginDrag(kButtonLeft, 1);
    PlayAt(beyond);
    EXPECT_EQ(Sheet().GetLeftTick(), 0);
    dragging->EndDrag();

    Sheet().GetHScrollWnd()->SetCapture();
    PlayAt(beyond + 480);
    EXPECT_EQ(Sheet().GetLeftTick(), 0);
    ReleaseCapture();
    PlayAt(beyond);
    EXPECT_GT(Sheet().GetLeftTick(), 0);
}

// --- Tools --------------------------------------------------------------------------------------

TEST_F(TrackSheetTest, SetToolWithTheInstalledToolsIdKeepsTheToolAndItsDrag) {
    auto tool = std::make_unique<CRollTestTool>();
    CRollTestTool* installed = tool.get();
    installed->SetToolId(kToolIdSelect);
    Roll().SetTool(std::move(tool));
    installed->BeginDrag(kButtonRight, 3);
    Sheet().SetTool(kToolIdSelect);
    EXPECT_EQ(Roll().GetTool(), installed);
    EXPECT_TRUE(installed->IsDragging(kButtonRight));
    installed->EndDrag();

    // An id that names no tool changes nothing, not even the stored one.
    const WORD stored = Sheet().GetSettings().defTool;
    Sheet().SetTool(ID_VIEW_TRACK_LIST);
    EXPECT_EQ(Roll().GetTool(), installed);
    EXPECT_EQ(Sheet().GetSettings().defTool, stored);
}

TEST_F(TrackSheetTest, ToolKeysReachTheRollsToolBeforeTheShortcuts) {
    auto tool = std::make_unique<CRollTestTool>();
    CRollTestTool* installed = tool.get();
    Roll().SetTool(std::move(tool));
    MSG message{};
    message.hwnd = Roll().GetSafeHwnd();
    message.message = WM_KEYUP;
    message.wParam = 'Q';
    EXPECT_TRUE(View().PreTranslateMessage(&message));
    EXPECT_EQ(installed->m_lastKey, static_cast<UINT>('Q'));
    EXPECT_FALSE(installed->m_lastDown);
    message.message = WM_KEYDOWN;
    message.wParam = 'W';
    View().PreTranslateMessage(&message);
    EXPECT_EQ(installed->m_lastKey, static_cast<UINT>('W'));
    EXPECT_TRUE(installed->m_lastDown);
}

// --- Settings -----------------------------------------------------------------------------------

TEST(TrackSheetSettingsTest, DynaMarkNeedsEightValuesAndKeepsSevenBitsOfEach) {
    struct SCase {
        const char* text;
        BYTE first;
        BYTE last;
    } const cases[] = {
        {"1,2,3,4,5,6,7", 8, 120},       // seven parts: the previous values stay
        {"200,2,3,4,5,6,7,9", 72, 9},    // 200 AND 0x7F
        {"1, 2,3,4,5,6,7,8,99", 1, 8},   // the first eight of more
        {"-1,x,,3,4,5,6,127", 127, 127}, // unreadable parts read as 0
        {"", 8, 120},
    };
    for (const SCase& c : cases) {
        STrackSheetSettings settings;
        ParseDynaMark(c.text, settings.dynaMark);
        EXPECT_EQ(settings.dynaMark[0], c.first) << c.text;
        EXPECT_EQ(settings.dynaMark[7], c.last) << c.text;
    }
    const BYTE marks[8] = {8, 24, 40, 56, 72, 88, 104, 120};
    EXPECT_EQ(FormatDynaMark(marks), CString("8,24,40,56,72,88,104,120"));
}

class TrackSheetIniTest : public TrackSheetTest {
protected:
    void SetUp() override {
        m_deferFrame = true;
        TrackSheetTest::SetUp();
    }
};

TEST_F(TrackSheetIniTest, AStoredToolIdThatNamesNoToolStartsWithThePen) {
    CIniFile ini("TrackSheet.ini", CIniFile::kUserFolder);
    ini.WriteInt("General", "DefTool", 40000);
    ini.WriteString("General", "DynaMark", "200,20,30,40,50,60,70,80");
    MakeFrame();
    EXPECT_EQ(Sheet().GetSettings().defTool, kToolIdPen);
    EXPECT_EQ(Roll().GetTool()->GetToolId(), static_cast<DWORD>(kToolIdPen));
    EXPECT_EQ(Sheet().GetSettings().dynaMark[0], 72);
    DestroyFrame();
    EXPECT_EQ(ini.GetInt("General", "DefTool", 0), kToolIdPen);
    EXPECT_EQ(ini.GetString("General", "DynaMark", ""), CString("72,20,30,40,50,60,70,80"));
}

// --- Default velocity and gate ------------------------------------------------------------------

TEST(TrackSheetDefaultsTest, VelocityStepsGoToTheNextMultipleWithinOneTo127) {
    struct SCase {
        int velocity;
        int step;
        BOOL increase;
        int expected;
    } const cases[] = {
        {100, 8, TRUE, 104}, {104, 8, TRUE, 112}, {100, 8, FALSE, 96},
        {96, 8, FALSE, 88},  {127, 8, TRUE, 127}, {124, 8, TRUE, 127},
        {1, 8, FALSE, 1},    {8, 8, FALSE, 1},    {100, 0, TRUE, 101}, // a step of 0 counts as 1
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CTrackSheet::StepVelocity(c.velocity, c.step, c.increase), c.expected)
            << c.velocity << (c.increase ? " up by " : " down by ") << c.step;
}

TEST(TrackSheetDefaultsTest, GateStepsNeverGoBelowOneGridLength) {
    EXPECT_EQ(CTrackSheet::StepGate(480, 120, FALSE), 360);
    EXPECT_EQ(CTrackSheet::StepGate(130, 120, FALSE), 120);
    EXPECT_EQ(CTrackSheet::StepGate(120, 120, FALSE), 120);
    EXPECT_EQ(CTrackSheet::StepGate(60, 120, FALSE), 120);
    EXPECT_EQ(CTrackSheet::StepGate(120, 120, TRUE), 240);
    EXPECT_EQ(CTrackSheet::StepGate(5, 0, FALSE), 5);
    EXPECT_EQ(CTrackSheet::StepGate(0, 0, FALSE), 1);
}

TEST_F(TrackSheetTest, TheDefaultsChangeTheCurrentTrackOrEveryTrackAndShowInTheToolBar) {
    CCindelData* song = View().GetData();
    CTrack* other = song->GetTrack(song->GetCurrentTrackIndex() + 1);
    ASSERT_NE(other, nullptr);
    CurrentTrack()->SetDefaultVelocity(100);
    other->SetDefaultVelocity(50);
    Sheet().StepDefaultVelocity(TRUE);
    EXPECT_EQ(CurrentTrack()->GetDefaultVelocity(), 104);
    EXPECT_EQ(other->GetDefaultVelocity(), 50);
    CToolBarChildArray& fields = CCustomToolBarManager::GetInstance()->GetChildren(kToolBarChildVelocity);
    for (int i = 0; i < fields.GetSize(); ++i)
        EXPECT_EQ(dynamic_cast<CCustomToolBarEditInt*>(fields[i])->GetValue(), 104);

    // The tools' automatic offers are refused while "ChangeDefVelGateAuto" is off.
    Sheet().GetSettings().changeDefVelGateAuto = false;
    EXPECT_FALSE(CCindelAccessor::GetHost()->SetDefaultVelocityGate(90, 240, true));
    EXPECT_EQ(CurrentTrack()->GetDefaultVelocity(), 104);
    Sheet().GetSettings().saveDefGateVelPerTrack = false;
    EXPECT_TRUE(CCindelAccessor::GetHost()->SetDefaultVelocityGate(90, -1, false));
    EXPECT_EQ(other->GetDefaultVelocity(), 90);
    EXPECT_EQ(CurrentTrack()->GetDefaultVelocity(), 90);
}

TEST_F(TrackSheetTest, DefaultGateStepsByTheToolQuantizeRowAndTheMenuUsesTheRatio) {
    CTrackTool::s_quantize.SetRow(11); // sixteenth: 120 ticks at 480
    CurrentTrack()->SetDefaultGate(130);
    Sheet().StepDefaultGate(FALSE);
    EXPECT_EQ(CurrentTrack()->GetDefaultGate(), 120);
    Sheet().StepDefaultGate(FALSE);
    EXPECT_EQ(CurrentTrack()->GetDefaultGate(), 120);
    Sheet().StepDefaultGate(TRUE);
    EXPECT_EQ(CurrentTrack()->GetDefaultGate(), 240);

    // Row 5 (quarter note) at 75 percent; the tool quantize follows when asked to.
    Sheet().GetSettings().defGateRatio = 75;
    Sheet().GetSettings().toolQuantizeSyncDefGate = true;
    Sheet().SetDefaultGateRow(5);
    EXPECT_EQ(CurrentTrack()->GetDefaultGate(), 360);
    EXPECT_EQ(Sheet().GetQuantize(), 5);
    // Choosing a quantize row then sets the plain grid length.
    Sheet().SetQuantize(8);
    EXPECT_EQ(CurrentTrack()->GetDefaultGate(), 240);
    CTrackTool::s_quantize.SetRow(11);
}

// --- View switches ------------------------------------------------------------------------------

TEST_F(TrackSheetTest, ThePlayMonitorReplacesTheTrackListAndLeavingItShowsTheTrackSheet) {
    CCindelViewSheet* trackSheet = View().GetActiveSheet();
    ASSERT_EQ(trackSheet, static_cast<CCindelViewSheet*>(View().GetTrackSheet()));
    View().OnCmdMsg(ID_VIEW_TRACK_LIST, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(View().IsTrackListShown());
    EXPECT_FALSE(Sheet().IsWindowVisible());
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(View().IsTrackListShown());
    EXPECT_TRUE(View().IsPlayMonitorShown());
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(View().GetActiveSheet(), trackSheet);
    EXPECT_TRUE(Sheet().IsWindowVisible());

    View().OnCmdMsg(ID_VIEW_TRACK_LIST, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(View().ShowTrackSheet());
    EXPECT_EQ(View().GetActiveSheet(), trackSheet);
    EXPECT_FALSE(View().ShowTrackSheet());
}

TEST_F(TrackSheetTest, StepLockInBarModeSetsAndThenClearsTheLockAtTheSamePlace) {
    View().GetSettings().stepLockMode = 1;
    View().SetPlayPosition(500, FALSE, nullptr, FALSE);
    View().OnCmdMsg(ID_EDIT_STEP_LOCK, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(View().GetData()->GetStepLock(), 1920);
    View().OnCmdMsg(ID_EDIT_STEP_LOCK, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(View().GetData()->GetStepLock(), 0);
}

TEST_F(TrackSheetTest, AnOnionColourThatIsAlreadySetRecordsNoCommand) {
    const int undo = View().GetCommandManager()->GetUndoCount();
    View().OnCmdMsg(ID_TRACK_ONION_RED, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(CurrentTrack()->GetOnionSkinColor(), 0);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undo + 1);
    View().OnCmdMsg(ID_TRACK_ONION_RED, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undo + 1);
}

TEST_F(TrackSheetTest, NextTrackOfTheSameColourWrapsAroundAndAloneStaysPut) {
    CCindelData* song = View().GetData();
    ASSERT_GE(song->GetTrackCount(), 4);
    const int last = song->GetTrackCount() - 1;
    for (int i = 0; i <= last; ++i)
        song->GetTrack(i)->SetOnionSkinColor(255);
    song->GetTrack(1)->SetOnionSkinColor(3);
    song->GetTrack(last)->SetOnionSkinColor(3);
    View().SetCurrentTrack(last, TRUE);
    View().OnCmdMsg(ID_TRACK_NEXT_SAME_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(song->GetCurrentTrackIndex(), 1);
    View().OnCmdMsg(ID_TRACK_PREVIOUS_SAME_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(song->GetCurrentTrackIndex(), last);
    song->GetTrack(1)->SetOnionSkinColor(4);
    View().OnCmdMsg(ID_TRACK_NEXT_SAME_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(song->GetCurrentTrackIndex(), last);
}

TEST_F(TrackSheetTest, TheWheelOverTheRollScrollsItsKeysAndWithShiftTheTime) {
    SizeView(600, 400);
    FlushWindow(m_frame.get());
    const CRect& area = Roll().GetRollRect();
    CPoint point((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    Roll().ClientToScreen(&point);
    ASSERT_EQ(CWnd::WindowFromPoint(point), &Roll());
    CScrollWnd* keys = Roll().GetVScrollWnd();
    keys->SetPos(10, FALSE);
    EXPECT_TRUE(Sheet().OnSheetMouseWheel(0, -120, point.x, point.y));
    EXPECT_EQ(keys->GetPos(), 14);
    EXPECT_TRUE(Sheet().OnSheetMouseWheel(MK_SHIFT, -120, point.x, point.y));
    EXPECT_EQ(Sheet().GetHScrollWnd()->GetPos(), 40);
    // Anywhere else the frame's own handling runs.
    CPoint outside(0, 0);
    Sheet().GetHScrollWnd()->ClientToScreen(&outside);
    EXPECT_FALSE(Sheet().OnSheetMouseWheel(0, -120, outside.x + 30, outside.y + 2));
}

TEST_F(TrackSheetTest, ResetPaneSizesResetsTheSheetsPanesWhenTheOutputPaneIsAlready100High) {
    View().GetOutputWnd()->SetHeight(100);
    STrackSheetSlots& slots = Sheet().GetLayout();
    slots.eventListWidth = 50;
    slots.eventListHeight = 60;
    slots.trackSelectWidth = 70;
    slots.graphHeight[1] = 80;
    View().OnCmdMsg(ID_VIEW_RESET_PANE_SIZES, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(slots.eventListWidth, 300);
    EXPECT_EQ(slots.eventListHeight, 300);
    EXPECT_EQ(slots.trackSelectWidth, 100);
    EXPECT_EQ(slots.graphHeight[1], 140);
}

TEST_F(TrackSheetTest, AMouseMoveOverTheRollTakesTheFocusBackFromAnEventGraphToolbar) {
    ShowAndActivate(m_frame.get());
    CCustomToolBar* bar = Sheet().GetGraphToolBar(0);
    ASSERT_TRUE(bar && bar->GetSafeHwnd());
    // A control of the toolbar that takes the focus (the content combo, the value fields).
    CWnd* control = nullptr;
    for (CWnd* child = bar->GetWindow(GW_CHILD); child && !control; child = child->GetWindow(GW_HWNDNEXT)) {
        child->SetFocus();
        if (CWnd::GetFocus() == child || child->IsChild(CWnd::GetFocus()))
            control = child;
    }
    ASSERT_NE(control, nullptr);
    SimulateMouse(&Roll(), WM_MOUSEMOVE, CPoint(40, 40));
    EXPECT_EQ(CWnd::GetFocus(), &Roll());
}
