#include <gtest/gtest.h>

#include <memory>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "editing/Quantize.h"
#include "editing/SelectionTrack.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PenChord.h"
#include "panes/pianoroll/PianoRollChordDlg.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/Menu.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/PianoRollChord.h"
#include "song/PianoRollOnionskin.h"
#include "song/ScaleChord.h"
#include "song/Track.h"
#include "ui/frame/CustomToolBar.h"

namespace {

// The position of "Tools" in the menu bar and of the edit toolbar among the frame's bars.
constexpr int kToolsMenu = 5;
constexpr int kEditToolBar = 1;

class TrackSheetCommandsTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        View().HideOutputPane();
        View().SetWindowPos(nullptr, 0, 0, 800, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override {
        ResetSimulatedInput();
        CPenChordManager::GetInstance()->SetCurrentIndex(CPenChordManager::kNoChord);
        CAppTest::TearDown();
    }

    CTrackSheet& Sheet() { return *View().GetTrackSheet(); }
    CPianoRollWnd& Roll() { return *Sheet().GetPianoRoll(); }
    CCindelData& Song() { return *View().GetData(); }
    CTrack& Track() { return *Song().GetCurrentTrack(); }
    DWORD ToolId() { return Roll().GetTool() ? Roll().GetTool()->GetToolId() : 0; }
    void Run(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }
    // The check mark the update handler gives the command (-1 when nobody handles it).
    int CheckOf(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return state.DoUpdate(m_frame.get(), FALSE) ? state.m_check : -1;
    }
    bool EnabledOf(UINT id) { return IsCommandEnabled(m_frame.get(), id, TRUE) != FALSE; }

    class CTestCmdUI : public CCmdUI {
    public:
        void Enable(BOOL on) override { m_enabled = on != FALSE; }
        void SetCheck(int check) override { m_check = check; }
        bool m_enabled = true;
        int m_check = 0;
    };
};

} // namespace

// --- Tools --------------------------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, F5SwitchesBetweenThePenAndTheSelectTool) {
    ASSERT_EQ(ToolId(), static_cast<DWORD>(kToolIdPen));
    SimulateKey(&Roll(), VK_F5, true);
    SimulateKey(&Roll(), VK_F5, false);
    EXPECT_EQ(ToolId(), static_cast<DWORD>(kToolIdSelect));
    SimulateKey(&Roll(), VK_F5, true);
    SimulateKey(&Roll(), VK_F5, false);
    EXPECT_EQ(ToolId(), static_cast<DWORD>(kToolIdPen));

    // From the eraser the switch goes to the pen.
    Run(ID_TOOLS_ERASER);
    SimulateKey(&Roll(), VK_F5, true);
    EXPECT_EQ(ToolId(), static_cast<DWORD>(kToolIdPen));
}

TEST_F(TrackSheetCommandsTest, TheToolsMenuChoosesEachToolAndChecksIt) {
    for (UINT chosen : {ID_TOOLS_SELECT, ID_TOOLS_ERASER, ID_TOOLS_PEN}) {
        HMENU tools = OpenMenuBarPopup(m_frame.get(), kToolsMenu);
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(TriggerShownMenuItem(tools, chosen)) << chosen;
        ProcessEvents(20);
        EXPECT_EQ(ToolId(), chosen);

        tools = OpenMenuBarPopup(m_frame.get(), kToolsMenu);
        for (UINT id : {ID_TOOLS_PEN, ID_TOOLS_SELECT, ID_TOOLS_ERASER}) {
            CString text;
            bool enabled = false;
            bool checked = false;
            ASSERT_TRUE(GetShownMenuItem(tools, id, &text, &enabled, &checked));
            EXPECT_TRUE(enabled);
            EXPECT_EQ(checked, id == chosen) << chosen << " " << id;
        }
        bool toggleEnabled = false;
        ASSERT_TRUE(GetShownMenuItem(tools, ID_TOOLS_PEN_SELECT_TOGGLE, nullptr, &toggleEnabled, nullptr));
        EXPECT_TRUE(toggleEnabled);
    }
    // The installed tool is what the sheet stores as "DefTool".
    Run(ID_TOOLS_SELECT);
    EXPECT_EQ(Sheet().GetSettings().defTool, ID_TOOLS_SELECT);
}

TEST_F(TrackSheetCommandsTest, TheToolbarButtonsChooseEachToolAndShowWhichIsOn) {
    CCustomToolBar* bar = m_frame->GetToolBar(kEditToolBar);
    ASSERT_NE(bar, nullptr);
    for (UINT chosen : {ID_TOOLS_ERASER, ID_TOOLS_SELECT, ID_TOOLS_PEN}) {
        ASSERT_TRUE(ClickToolBarButton(bar, chosen)) << chosen;
        ProcessEvents(20);
        EXPECT_EQ(ToolId(), chosen);
        m_frame->OnIdleUpdateCmdUI();
        for (UINT id : {ID_TOOLS_PEN, ID_TOOLS_SELECT, ID_TOOLS_ERASER}) {
            bool checked = false;
            ASSERT_TRUE(GetShownToolBarButton(bar, id, nullptr, &checked));
            EXPECT_EQ(checked, id == chosen) << chosen << " " << id;
        }
    }
}

TEST_F(TrackSheetCommandsTest, TheQuantizeSwitchesAndPageTurningToggle) {
    struct SCase {
        UINT id;
        bool (*read)(CTrackSheet&);
    } const cases[] = {
        {ID_TOOLS_TICK_QUANTIZE, [](CTrackSheet&) { return g_bTickQuantize != FALSE; }},
        {ID_TOOLS_GATE_QUANTIZE, [](CTrackSheet&) { return g_bGateQuantize != FALSE; }},
        {ID_TOOLS_QUANTIZE_DEFAULT_GATE,
         [](CTrackSheet& s) { return s.GetSettings().toolQuantizeSyncDefGate; }},
        {ID_VIEW_AUTO_PAGE_TURN, [](CTrackSheet& s) { return s.GetSettings().autoNextPage; }},
    };
    for (const SCase& c : cases) {
        const bool before = c.read(Sheet());
        EXPECT_EQ(CheckOf(c.id), before ? 1 : 0) << c.id;
        Run(c.id);
        EXPECT_EQ(c.read(Sheet()), !before) << c.id;
        EXPECT_EQ(CheckOf(c.id), before ? 0 : 1) << c.id;
        Run(c.id);
        EXPECT_EQ(c.read(Sheet()), before) << c.id;
    }
}

// --- Scrolling ----------------------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, TheScrollCommandsMoveSeventyPercentOfAPage) {
    CScrollWnd* vscroll = Roll().GetVScrollWnd();
    vscroll->SetPos(40, FALSE);
    const int vpage = vscroll->GetPage();
    ASSERT_GT(vpage, 0);
    Run(ID_VIEW_SCROLL_UP);
    EXPECT_EQ(vscroll->GetPos(), std::max(vscroll->GetMin(), 40 - vpage * 70 / 100));
    Run(ID_VIEW_SCROLL_DOWN);
    Run(ID_VIEW_SCROLL_DOWN);
    EXPECT_GT(vscroll->GetPos(), 40);

    CScrollWnd* hscroll = Sheet().GetHScrollWnd();
    const int hpage = hscroll->GetPage();
    ASSERT_GT(hpage, 0);
    Run(ID_VIEW_SCROLL_RIGHT);
    EXPECT_EQ(hscroll->GetPos(), hpage * 70 / 100);
    Run(ID_VIEW_SCROLL_LEFT);
    Run(ID_VIEW_SCROLL_LEFT);
    EXPECT_EQ(hscroll->GetPos(), 0);
}

// --- Default velocity and gate ------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, DefaultVelocityItemsSetTheMarkAndStepByTheOffset) {
    Run(ID_TOOLS_DEFAULT_VELOCITY_FIRST + 4); // Mezzo Forte, 72
    EXPECT_EQ(Track().GetDefaultVelocity(), 72);
    EXPECT_EQ(CheckOf(ID_TOOLS_DEFAULT_VELOCITY_FIRST + 4), 1);
    EXPECT_EQ(CheckOf(ID_TOOLS_DEFAULT_VELOCITY_FIRST + 5), 0);
    Run(ID_TOOLS_DEFAULT_VELOCITY_INCREASE);
    EXPECT_EQ(Track().GetDefaultVelocity(), 80);
    EXPECT_EQ(CheckOf(ID_TOOLS_DEFAULT_VELOCITY_FIRST + 4), 0);
    Run(ID_TOOLS_DEFAULT_VELOCITY_DECREASE);
    Run(ID_TOOLS_DEFAULT_VELOCITY_DECREASE);
    EXPECT_EQ(Track().GetDefaultVelocity(), 64);
}

TEST_F(TrackSheetCommandsTest, DefaultGateItemsFollowTheGridAndAreOffOnARhythmTrack) {
    const int quarter = GetQuantizeLength(&Song(), 5);
    Run(ID_TOOLS_DEFAULT_GATE_FIRST + 5);
    EXPECT_EQ(Track().GetDefaultGate(), quarter);
    EXPECT_EQ(CheckOf(ID_TOOLS_DEFAULT_GATE_FIRST + 5), 1);
    EXPECT_EQ(CheckOf(ID_TOOLS_DEFAULT_GATE_FIRST), 0);

    // The steps move by the tool quantize row's length.
    CTrackTool::s_quantize.SetRow(5);
    Run(ID_TOOLS_DEFAULT_GATE_INCREASE);
    EXPECT_EQ(Track().GetDefaultGate(), 2 * quarter);
    Run(ID_TOOLS_DEFAULT_GATE_DECREASE);
    Run(ID_TOOLS_DEFAULT_GATE_DECREASE);
    EXPECT_EQ(Track().GetDefaultGate(), quarter);

    Track().SetRhythm(true);
    EXPECT_FALSE(EnabledOf(ID_TOOLS_DEFAULT_GATE_FIRST + 5));
    EXPECT_EQ(CheckOf(ID_TOOLS_DEFAULT_GATE_FIRST + 5), 0);
}

// --- Onion skin ---------------------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, OnionSkinItemsSetTheModeAndTurnTheSkinOn) {
    struct SCase {
        UINT id;
        BYTE mode;
    } const cases[] = {
        {ID_VIEW_ONIONSKIN_NEXT_TRACK, CPianoRollOnionskin::kModeNext},
        {ID_VIEW_ONIONSKIN_SAME_COLOR, CPianoRollOnionskin::kModeSameColor},
        {ID_VIEW_ONIONSKIN_PREVIOUS_TRACK, CPianoRollOnionskin::kModePrevious},
    };
    for (const SCase& c : cases) {
        Track().GetOnionskin()->m_bOn = 0;
        Run(c.id);
        EXPECT_EQ(Track().GetOnionskin()->m_nMode, c.mode) << c.id;
        EXPECT_EQ(Track().GetOnionskin()->m_bOn, 1) << c.id;
        EXPECT_EQ(CheckOf(c.id), 1);
    }
    Run(ID_VIEW_ONIONSKIN_USE);
    EXPECT_EQ(Track().GetOnionskin()->m_bOn, 0);
    EXPECT_EQ(CheckOf(ID_VIEW_ONIONSKIN_USE), 0);
}

TEST_F(TrackSheetCommandsTest, TurningPerTrackOnionSkinOffCopiesTheCurrentTrackToAll) {
    Song().InsertTrack(1);
    Song().InsertTrack(2);
    ASSERT_GE(Song().GetTrackCount(), 3);
    View().SetCurrentTrack(1, TRUE);
    ASSERT_TRUE(Sheet().GetSettings().saveOnionskinPerTrack);

    // Per track, a change stays on the current track.
    Run(ID_VIEW_ONIONSKIN_NEXT_TRACK);
    EXPECT_EQ(Song().GetTrack(2)->GetOnionskin()->m_bOn, 0);

    Run(ID_VIEW_ONIONSKIN_PER_TRACK);
    EXPECT_FALSE(Sheet().GetSettings().saveOnionskinPerTrack);
    for (int track = 0; track < Song().GetTrackCount(); ++track) {
        EXPECT_EQ(Song().GetTrack(track)->GetOnionskin()->m_bOn, 1) << track;
        EXPECT_EQ(Song().GetTrack(track)->GetOnionskin()->m_nMode, CPianoRollOnionskin::kModeNext) << track;
    }
    // Turning it on again touches no track.
    Run(ID_VIEW_ONIONSKIN_USE);
    Run(ID_VIEW_ONIONSKIN_PER_TRACK);
    EXPECT_EQ(Song().GetTrack(2)->GetOnionskin()->m_bOn, 0);
    Run(ID_VIEW_ONIONSKIN_USE);
    EXPECT_EQ(Song().GetTrack(1)->GetOnionskin()->m_bOn, 1);
    EXPECT_EQ(Song().GetTrack(2)->GetOnionskin()->m_bOn, 0);
}

TEST_F(TrackSheetCommandsTest, ReplicateOnionSkinNeedsTheSkinOnAndASelectionOfTheCurrentTrack) {
    EXPECT_FALSE(EnabledOf(ID_EVENTS_REPLICATE_ONIONSKIN));
    Track().InsertEvent(0, std::make_unique<CEventNote>(60, 100, 120));
    Run(ID_EDIT_SELECT_ALL);
    EXPECT_FALSE(EnabledOf(ID_EVENTS_REPLICATE_ONIONSKIN));
    Run(ID_VIEW_ONIONSKIN_USE);
    EXPECT_TRUE(EnabledOf(ID_EVENTS_REPLICATE_ONIONSKIN));
}

// --- Pen chords ---------------------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, TheChordMenuShowsEverySlotAndChoosingTheChosenOneClearsIt) {
    CPenChordManager* chords = CPenChordManager::GetInstance();
    for (int slot : {0, 1})
        chords->GetChord(slot)->SetName(CString());
    chords->GetChord(0)->SetText("0 +4 +7");
    chords->GetChord(1)->SetName("Minor");

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAIN_MENU));
    CMenu* tools = menu.GetSubMenu(kToolsMenu);
    CMenu* chordMenu = nullptr;
    for (int i = 0; tools && i < static_cast<int>(tools->GetMenuItemCount()) && !chordMenu; ++i) {
        CMenu* sub = tools->GetSubMenu(i);
        if (sub && sub->GetMenuItemID(sub->GetMenuItemCount() - 1) == ID_TOOLS_CHORD_FIRST)
            chordMenu = sub;
    }
    ASSERT_NE(chordMenu, nullptr);
    UpdateMenuCommandUI(m_frame.get(), chordMenu, TRUE);
    const int first = chordMenu->GetMenuItemCount() - CPenChordManager::kChordCount;
    ASSERT_GE(first, 0);
    EXPECT_EQ(static_cast<UINT>(chordMenu->GetMenuItemID(first + 119)), ID_TOOLS_CHORD_LAST);
    CString text;
    chordMenu->GetMenuString(first, text, MF_BYPOSITION);
    EXPECT_EQ(text, "No.001");
    chordMenu->GetMenuString(first + 1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Minor");
    chordMenu->GetMenuString(first + 2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "No.003");
    EXPECT_TRUE(EnabledOf(ID_TOOLS_CHORD_FIRST));
    EXPECT_FALSE(EnabledOf(ID_TOOLS_CHORD_FIRST + 2));

    EXPECT_FALSE(EnabledOf(ID_TOOLS_CHORD_DEFAULT));
    Run(ID_TOOLS_CHORD_FIRST + 1);
    EXPECT_EQ(chords->GetCurrentIndex(), 1);
    EXPECT_EQ(CheckOf(ID_TOOLS_CHORD_FIRST + 1), 1);
    EXPECT_TRUE(EnabledOf(ID_TOOLS_CHORD_DEFAULT));
    Run(ID_TOOLS_CHORD_FIRST + 1);
    EXPECT_EQ(chords->GetCurrentIndex(), CPenChordManager::kNoChord);
    Run(ID_TOOLS_CHORD_FIRST);
    Run(ID_TOOLS_CHORD_DEFAULT);
    EXPECT_EQ(chords->GetCurrentIndex(), CPenChordManager::kNoChord);
}

// --- Select All ---------------------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, SelectAllTakesTheCurrentTrackUpToItsLastEvent) {
    Track().InsertEvent(0, std::make_unique<CEventNote>(60, 100, 120));
    Track().InsertEvent(960, std::make_unique<CEventNote>(64, 100, 120));
    Run(ID_EDIT_SELECT_ALL);
    auto* selection = dynamic_cast<CSelectionTrack*>(View().GetSelection());
    ASSERT_NE(selection, nullptr);
    int from = -1;
    int to = -1;
    selection->GetTickRange(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, Track().GetEvent(Track().GetEventCount() - 1)->GetTick() + 1);
    for (int i = 0; i < Track().GetEventCount(); ++i) {
        if (Track().GetEvent(i)->GetType() == kEventTypeNote) {
            EXPECT_TRUE(Track().GetEvent(i)->IsSelected()) << i;
        }
    }
}

// --- Scale and chord guide ----------------------------------------------------------------------

TEST_F(TrackSheetCommandsTest, TheGuideDialogOpensFromItsCommandAndANewSongResetsTheColours) {
    bool opened = false;
    RunLater(0, [&] {
        auto* dialog = dynamic_cast<CPianoRollChordDlg*>(GetActiveModalWindow());
        opened = dialog != nullptr;
        if (!dialog)
            return;
        dialog->CheckDlgButton(IDC_GUIDE_SHOW, BST_CHECKED);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GUIDE_SHOW, BN_CLICKED), 0);
        auto* root = static_cast<CListBox*>(dialog->GetDlgItem(IDC_GUIDE_SCALE_ROOT));
        root->SetCurSel(9);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GUIDE_SCALE_ROOT, LBN_SELCHANGE), 0);
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    Run(ID_VIEW_SCALE_CHORD);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Song().GetPianoRollChord()->m_bOn, 1);
    EXPECT_EQ(Roll().m_guideColors[9], CScale::kCodeRoot);

    // The guide belongs to the song: a new song shows the keyboard again.
    m_messages->QueueReply(IDNO);
    Run(ID_FILE_NEW);
    EXPECT_EQ(Song().GetPianoRollChord()->m_bOn, 0);
    EXPECT_EQ(Roll().m_guideColors[9], 5);
    EXPECT_EQ(Roll().m_guideColors[10], 6);
}
