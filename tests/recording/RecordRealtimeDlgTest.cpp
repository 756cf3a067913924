#include "recording/RecordRealtimeDlg.h"

#include "editing/CommandManager.h"
#include "foundation/IniFile.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RealtimeRecorder.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordRealtimeConfigDlg.h"
#include "resources/CommandIds.h"
#include "tests/recording/RecordingTestSupport.h"

std::vector<std::vector<int>> RecordingTest::Controls() {
    std::vector<std::vector<int>> controls;
    for (int i = 0; i < Track()->GetEventCount(); ++i) {
        const CEventBase* event = Track()->GetEvent(i);
        if (event->GetType() == kEventTypeControlChange) {
            const auto* control = static_cast<const CEventControlChange*>(event);
            controls.push_back({control->GetTick(), control->GetId(), control->GetValue()});
        }
    }
    return controls;
}

namespace {

CEdit* Field(CDialog& dialog, int id) {
    return static_cast<CEdit*>(dialog.GetDlgItem(id));
}

} // namespace

TEST(RealtimeRecorderTick, IsStampedWithSinglePrecisionConstantsInTheFixedOrder) {
    // Exact arithmetic would give 240, 960, 1000 and 480: the constants 0.01f and 1/60000f make
    // each one tick less.
    struct SCase {
        int position;
        float tempo;
        WORD speed;
        DWORD elapsed;
        int tick;
    };
    const SCase cases[] = {
        {0, 120.0f, 100, 250, 239}, {0, 120.0f, 100, 1000, 959},    {0, 125.0f, 100, 1000, 999},
        {0, 120.0f, 50, 1000, 479}, {7780, 120.0f, 100, 250, 8019}, {100, 120.0f, 100, 0, 100},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CRealtimeRecorder::ComputeTick(c.position, c.tempo, c.speed, 480, c.elapsed), c.tick)
            << c.position << " " << c.tempo << " " << c.speed << " " << c.elapsed;
}

TEST_F(RecordingTest, ATakeFromCountInRecordsNotesAtTheInterpolatedTicksAsOneUndoStep) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const int start = Song()->MeasureToTick(5) + 100;
    dialog->CheckDlgButton(IDC_RECRT_START_CHECK, BST_UNCHECKED);
    View().SetPlayPosition(start, FALSE, nullptr, FALSE);
    Field(*dialog, IDC_RECRT_COUNT_IN)->SetWindowText("2");
    const int undoBefore = History().GetUndoCount();
    Press(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    // Two bars earlier at the same offset.
    EXPECT_EQ(View().GetPlayPosition(), Song()->MeasureToTick(3) + 100);
    const int p = View().GetPlayPosition();
    const float tempo = View().GetTempo();
    ASSERT_EQ(tempo, 120.0f);
    Send(Short(0x90, 60, 90), 250);
    Send(Short(0x90, 64, 80), 500);
    Send(Short(0x80, 60, 0), 1000);
    Send(Short(0x90, 64, 0), 1000); // a note-on of velocity 0 ends the note
    Send(Short(0x91, 67, 80), 500); // another channel than the receive channel
    EXPECT_TRUE(Notes().empty()) << "nothing reaches the song while the take records";
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_FALSE(View().IsPlaying());
    const int on60 = p + 239, on64 = p + 479, off = p + 959;
    EXPECT_EQ(Notes(), (std::vector<SNote>{{on60, 60, off - on60, 90}, {on64, 64, off - on64, 80}}));
    ASSERT_EQ(History().GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("リアルタイム録音"));
}

TEST_F(RecordingTest, ACountInBeforeTheFirstMeasureIsPlayedBeforeTheSongsStart) {
    // Bars before bar 1 have bar 1's length (4/4 at 480 ticks a quarter note): the player runs
    // from before tick 0 while the view's position waits at 0; a stop returns to the start.
    struct SCase {
        bool startChecked;
        int position;
        const char* countIn;
        int playerStart;
    };
    const SCase cases[] = {
        {true, 0, "1", -1920},
        {false, 300, "2", 300 - 2 * 1920},
        {false, 1920 + 300, "2", 300 - 1920},
    };
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const SCase& test : cases) {
        dialog->CheckDlgButton(IDC_RECRT_START_CHECK, test.startChecked ? BST_CHECKED : BST_UNCHECKED);
        if (test.startChecked)
            Field(*dialog, IDC_RECRT_BEGIN)->SetWindowText("1:0");
        View().SetPlayPosition(test.position, FALSE, nullptr, FALSE);
        Field(*dialog, IDC_RECRT_COUNT_IN)->SetWindowText(test.countIn);
        Press(*dialog, IDC_RECRT_START);
        ASSERT_TRUE(View().IsPlaying()) << test.position;
        EXPECT_EQ(View().GetPlayPosition(), 0) << test.position;
        // The stepped clock never moves, so the player stays where the run began.
        View().StopPlayback(TRUE);
        EXPECT_EQ(View().GetPerformThread()->GetPosition(), test.playerStart) << test.position;
    }
}

TEST_F(RecordingTest, InputDuringACountInBeforeTheFirstMeasureIsStampedAtZeroAndTheClockRunsFromThere) {
    // One bar of 4/4 at 120 quarter notes a minute before tick 0: two seconds in which the
    // view's position waits at 0.
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(IDC_RECRT_START_CHECK, BST_CHECKED);
    Field(*dialog, IDC_RECRT_BEGIN)->SetWindowText("1:0");
    Field(*dialog, IDC_RECRT_COUNT_IN)->SetWindowText("1");
    Press(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(View().IsPlaying());
    ASSERT_EQ(View().GetTempo(), 120.0f);
    Send(Short(0x90, 60, 90), 1000);
    Send(Short(0x80, 60, 0), 1500);
    Send(Short(0x90, 64, 80), 2250);
    Send(Short(0x80, 64, 0), 2500);
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 60, 1, 90}, {239, 64, 240, 80}}));
}

TEST_F(RecordingTest, InputEventsFollowTheTableOfStatuses) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Past the song's own set-up events.
    View().SetPlayPosition(Song()->MeasureToTick(3), FALSE, nullptr, FALSE);
    Press(*dialog, IDC_RECRT_START);
    const int p = View().GetPlayPosition();
    ASSERT_GT(p, 0);
    Send(Short(0xC0, 5, 0), 0);     // program 6
    Send(Short(0xB0, 7, 100), 0);   // a declared controller without offset
    Send(Short(0xB0, 10, 64), 0);   // panpot, declared with the offset 64: the centre is 0
    Send(Short(0x90, 62, 70), 250); // note-on and note-off at the same tick: gate 1
    Send(Short(0x80, 62, 0), 250);
    SetKeyStateDown(VK_CONTROL, true);
    Send(Short(0x90, 65, 70), 250);
    Send(Short(0x80, 65, 0), 500); // released with Ctrl down: dropped
    Send(Short(0xC0, 9, 0), 500);  // program changes are recorded anyway
    SetKeyStateDown(VK_CONTROL, false);
    Send(Short(0x90, 67, 70), 500); // still held at the stop: not recorded
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{p + 239, 62, 1, 70}}));
    std::vector<int> programs;
    for (int i = 0; i < Track()->GetEventCount(); ++i)
        if (Track()->GetEvent(i)->GetType() == kEventTypeProgramChange &&
            Track()->GetEvent(i)->GetTick() >= p)
            programs.push_back(static_cast<const CEventProgramChange*>(Track()->GetEvent(i))->GetProgram());
    EXPECT_EQ(programs, (std::vector<int>{6, 10}));
    std::vector<std::vector<int>> controls;
    for (const std::vector<int>& control : Controls())
        if (control[0] >= p)
            controls.push_back(control);
    EXPECT_EQ(controls, (std::vector<std::vector<int>>{{p, 7, 100}, {p, 10, 0}}));
}

TEST_F(RecordingTest, ALoopFoldsNoteStartsBeyondTheEndIntoTheRange) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(IDC_RECRT_START_CHECK, BST_CHECKED);
    dialog->CheckDlgButton(IDC_RECRT_END_CHECK, BST_CHECKED);
    Field(*dialog, IDC_RECRT_BEGIN)->SetWindowText("1:0");
    Field(*dialog, IDC_RECRT_END)->SetWindowText("2:0");
    dialog->CheckDlgButton(IDC_RECRT_LOOP, BST_CHECKED);
    Press(*dialog, IDC_RECRT_START);
    ASSERT_EQ(View().GetPlayPosition(), 0);
    // 2500 ms at 120 BPM is 2399 ticks: 479 into the second lap of the bar of 1920 ticks.
    Send(Short(0x90, 60, 100), 2500);
    Send(Short(0x80, 60, 0), 2750);
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{479, 60, 2639 - 479, 100}}));
}

TEST_F(RecordingTest, RecordOnInputStartsTheTakeAtTheStartPositionWithTheFirstNote) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Check(*dialog, IDC_RECRT_RECORD_ON_INPUT);
    dialog->CheckDlgButton(IDC_RECRT_START_CHECK, BST_CHECKED);
    Field(*dialog, IDC_RECRT_BEGIN)->SetWindowText("3:0");
    ASSERT_FALSE(View().IsPlaying());
    Send(Short(0x90, 72, 100), 4000); // elapsed counts as 0 for the note that starts the take
    ASSERT_TRUE(View().IsPlaying());
    Send(Short(0x80, 72, 0), 500);
    Press(*dialog, IDC_RECRT_STOP);
    const int start = Song()->MeasureToTick(3);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{start, 72, 479, 100}}));
    EXPECT_EQ(Stored("Dialog\\RecordRT.ini", "General", "RecOnInput"), CString("1"));
}

TEST_F(RecordingTest, AnEditElsewhereCommitsTheTakeFirstAndStartingAgainDiscardsIt) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, IDC_RECRT_START);
    Send(Short(0x90, 60, 100), 250);
    Send(Short(0x80, 60, 0), 500);
    Press(*dialog, IDC_RECRT_START); // discards the note
    Send(Short(0x90, 61, 100), 250);
    Send(Short(0x80, 61, 0), 500);
    const int undoBefore = History().GetUndoCount();
    View().SetCurrentTrack(2, FALSE); // an edit: the take is committed before it
    EXPECT_FALSE(View().IsPlaying());
    ASSERT_EQ(History().GetUndoCount(), undoBefore + 1);
    View().SetCurrentTrack(1, FALSE);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0].key, 61);
}

TEST_F(RecordingTest, ImmediateReflectionInsertsEachNoteAsItsOwnStepAndTheTakeGoesOn) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(IDC_RECRT_IMMEDIATE, BST_CHECKED);
    const int undoBefore = History().GetUndoCount();
    Press(*dialog, IDC_RECRT_START);
    Send(Short(0x90, 60, 100), 250);
    Send(Short(0x80, 60, 0), 500);
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_EQ(Notes().size(), 1u);
    Send(Short(0x90, 62, 100), 500);
    Send(Short(0x80, 62, 0), 750);
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(Notes().size(), 2u);
    EXPECT_EQ(History().GetUndoCount(), undoBefore + 2) << "the empty take leaves no step of its own";
}

TEST_F(RecordingTest, ClosingTheDialogDuringATakeCommitsIt) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, IDC_RECRT_START);
    Send(Short(0x90, 60, 100), 250);
    Send(Short(0x80, 60, 0), 500);
    m_frame->OnCmdMsg(CRecordRealtimeDlg::kCommandId, CN_COMMAND, nullptr, nullptr); // toggles it off
    EXPECT_EQ(m_frame->GetRecordDialog(), nullptr);
    EXPECT_FALSE(View().IsPlaying());
    EXPECT_EQ(Notes().size(), 1u);
}

TEST_F(RecordingTest, TheMenuItemTogglesTheDialogWhichReopensWhereItWasClosed) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetIcon(FALSE), nullptr);
    CTestCmdUI check(CRecordRealtimeDlg::kCommandId);
    m_frame->OnUpdateRecordDialog(&check);
    EXPECT_EQ(check.m_checked, 1);
    CTestCmdUI step(32801);
    m_frame->OnUpdateRecordDialog(&step);
    EXPECT_EQ(step.m_checked, 0);
    dialog->SetWindowPos(nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect closed;
    dialog->GetWindowRect(&closed);
    m_frame->OnCmdMsg(CRecordRealtimeDlg::kCommandId, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_frame->GetRecordDialog(), nullptr);
    EXPECT_NE(Stored(CMainFrame::GetWindowIniName(), "RecRT", "WinPos"), CString("<none>"));
    for (int reopening = 0; reopening < 2; ++reopening) {
        dialog = Open();
        ASSERT_NE(dialog, nullptr);
        CRect rect;
        dialog->GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), closed.TopLeft());
        m_frame->CloseRecordDialog();
    }
}

TEST_F(RecordingTest, StoredVelocityOctaveAndPlaceOutsideTheirRangesOpenAPlayableDialogOnTheScreen) {
    const struct {
        const char* velocity;
        const char* octave;
        int heldVelocity;
        int heldOctave;
    } cases[] = {{"128", "-100", 127, -1}, {"-2147483648", "77", 1, 9}, {"0", "2147483647", 1, 9}};
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    for (const auto& c : cases) {
        CIniFile ini("Dialog\\RecordRT.ini", CIniFile::kUserFolder);
        ini.WriteString("General", "Velocity", c.velocity);
        ini.WriteString("General", "Octave", c.octave);
        CIniFile(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder)
            .WriteString("RecRT", "WinPos", "-30000,-30000");
        CRecordRealtimeDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetVelocity(), c.heldVelocity) << c.velocity;
        EXPECT_EQ(dialog->GetOctave(), c.heldOctave) << c.octave;
        CRect rect;
        dialog->GetWindowRect(&rect);
        EXPECT_TRUE(CRect().IntersectRect(rect, CRect(work))) << rect.left << "," << rect.top;
        m_frame->CloseRecordDialog();
    }
}

TEST_F(RecordingTest, PcKeysPlayNotesIntoTheTakeAndHeldKeysEndWhenTheDialogLosesTheFocus) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Check(*dialog, IDC_RECRT_PC_KEYBOARD);
    Field(*dialog, IDC_RECRT_OCTAVE)->SetWindowText("4");
    ProcessEvents(10);
    SaveWindowSnapshot(dialog, "RecordRealtimeWithPcKeyboard");
    Press(*dialog, IDC_RECRT_START);
    const int p = View().GetPlayPosition();
    auto key = [&](UINT message, BYTE vk, DWORD elapsed) {
        m_now = View().GetPositionChangeTime() + elapsed;
        MSG msg;
        msg.hwnd = dialog->GetSafeHwnd();
        msg.message = message;
        msg.wParam = vk;
        return dialog->PreTranslateMessage(&msg);
    };
    EXPECT_TRUE(key(WM_KEYDOWN, 'Z', 250));
    EXPECT_TRUE(key(WM_KEYDOWN, 'Z', 300)); // auto-repeat sends nothing
    EXPECT_TRUE(key(WM_KEYUP, 'Z', 500));
    SetKeyStateDown(VK_SHIFT, true);
    key(WM_KEYDOWN, 'X', 500);
    SetKeyStateDown(VK_SHIFT, false);
    // Held when the dialog is deactivated: its note-off comes then.
    m_now = View().GetPositionChangeTime() + 750;
    dialog->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{p + 239, 57, 240, dialog->GetVelocity()},
                                           {p + 479, 71, 240, dialog->GetVelocity()}}));
}

TEST_F(RecordingTest, TheOctaveKeysWorkWithoutThePcKeyboardAndTheNoteKeysDoNot) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(IDC_RECRT_PC_KEYBOARD, BST_UNCHECKED);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECRT_PC_KEYBOARD, BN_CLICKED), 0);
    GetRealtimeKeyTable().GetRow(kRealtimeKeyOctavePlus).virtualKey = VK_F2;
    MSG msg;
    msg.hwnd = dialog->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F2;
    const int octave = dialog->GetOctave();
    EXPECT_TRUE(dialog->PreTranslateMessage(&msg));
    EXPECT_EQ(dialog->GetOctave(), std::min(octave + 1, 9));
    msg.wParam = 'Z';
    EXPECT_FALSE(dialog->PreTranslateMessage(&msg));
    GetRealtimeKeyTable().GetRow(kRealtimeKeyOctavePlus).virtualKey = 0;
}

TEST_F(RecordingTest, TheKeyRInTheMainWindowStartsATake) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->PreTranslateKey('R'));
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_TRUE(dialog->GetRecorder().IsRecording());
    EXPECT_FALSE(dialog->PreTranslateKey('Q'));
}

TEST_F(RecordingTest, TheMetronomeDialogHandsItsValuesBackOnlyOnOk) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    bool shown = false;
    RunLater(0, [&] {
        auto* metronome = dynamic_cast<CDialog*>(GetActiveModalWindow());
        ASSERT_NE(metronome, nullptr);
        shown = true;
        EXPECT_EQ(Text(*metronome, IDC_METRONOME_CHANNEL), CString("10"));
        EXPECT_EQ(Text(*metronome, IDC_METRONOME_FIRST), CString("67"));
        static_cast<CEdit*>(metronome->GetDlgItem(IDC_METRONOME_FIRST))->SetWindowText("75");
        Click(*metronome, IDOK);
    });
    Press(*dialog, IDC_RECRT_METRONOME_SETUP);
    ASSERT_TRUE(shown);
    EXPECT_EQ(dialog->GetRecorder().Settings().keyFirstBeat, 75);
    EXPECT_EQ(dialog->GetRecorder().Settings().metronomeChannel, 9);
    RunLater(0, [&] {
        auto* metronome = dynamic_cast<CDialog*>(GetActiveModalWindow());
        ASSERT_NE(metronome, nullptr);
        static_cast<CEdit*>(metronome->GetDlgItem(IDC_METRONOME_CHANNEL))->SetWindowText("3");
        Click(*metronome, IDCANCEL);
    });
    Press(*dialog, IDC_RECRT_METRONOME_SETUP);
    EXPECT_EQ(dialog->GetRecorder().Settings().metronomeChannel, 9);
}

TEST_F(RecordingTest, AKeyAssignedInTheSettingsListIsTakenFromItsOldRow) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const int c0 = kRealtimeKeyFirstNote;       // "C  0"
    const int cs1 = kRealtimeKeyFirstNote + 13; // "C# 1", F by default
    ASSERT_EQ(GetRealtimeKeyTable().GetKey(cs1), 'F');
    RunLater(0, [&] {
        auto* settings = dynamic_cast<CRecordRealtimeConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(settings, nullptr);
        CListCtrl* list = &settings->GetList();
        list->SetItemState(c0, LVIS_SELECTED, LVIS_SELECTED);
        list->SetFocus();
        MSG msg;
        msg.hwnd = list->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = 'F';
        EXPECT_TRUE(settings->PreTranslateMessage(&msg));
        Check(*settings, IDC_RECCFG_LAYOUT_HORIZONTAL);
        Click(*settings, IDOK);
    });
    Press(*dialog, IDC_RECRT_KEY_CONFIG);
    EXPECT_EQ(GetRealtimeKeyTable().GetKey(c0), 'F');
    EXPECT_EQ(GetRealtimeKeyTable().GetKey(cs1), 0);
    EXPECT_EQ(Stored("Dialog\\RecordRT.ini", "KeyConfig", "C0"), CString("70"));
    EXPECT_EQ(Boxes(), (std::vector<CString>{
                           "レイアウトを反映させるには、リアルタイム録音画面を再表示させてください。"}));
    EXPECT_TRUE(dialog->IsHorizontalLayout());
    // Back to the defaults for the other tests of this process.
    GetRealtimeKeyTable().GetRow(c0).virtualKey = 0;
    GetRealtimeKeyTable().GetRow(cs1).virtualKey = 'F';
}

TEST_F(RecordingTest, AutoCloseOnStopClosesTheDialogOnceTheTakeIsCommitted) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetAutoCloseOnStop(true);
    Press(*dialog, IDC_RECRT_START);
    Send(Short(0x90, 60, 100), 250);
    Send(Short(0x80, 60, 0), 500);
    Press(*dialog, IDC_RECRT_STOP);
    ProcessEvents(20);
    EXPECT_EQ(m_frame->GetRecordDialog(), nullptr);
    EXPECT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Stored("Dialog\\RecordRT.ini", "General", "AutoCloseOnStop"), CString("1"));
}

TEST_F(RecordingTest, TheDialogHearsOfEveryStartAlsoOfBarSoloAndBarLoop) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const UINT id : {ID_PLAY_BAR_SOLO, ID_PLAY_BAR_LOOP}) {
        ASSERT_TRUE(dialog->GetDlgItem(IDC_RECRT_PLAY)->IsWindowEnabled()) << id;
        View().OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
        ASSERT_TRUE(View().IsPlaying()) << id;
        EXPECT_FALSE(dialog->GetDlgItem(IDC_RECRT_PLAY)->IsWindowEnabled()) << id;
        EXPECT_TRUE(dialog->GetDlgItem(IDC_RECRT_STOP)->IsWindowEnabled()) << id;
        View().StopPlayback(FALSE);
        ProcessEvents(10);
    }
}

TEST_F(RecordingTest, CancelClosesTheDialogAndCtrlTabHopsBetweenItAndTheMainWindow) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    SetKeyStateDown(VK_CONTROL, true);
    EXPECT_TRUE(dialog->PreTranslateKey(VK_TAB));
    ProcessEvents(10);
    EXPECT_TRUE(CWnd::GetFocus() == dialog || dialog->IsChild(CWnd::GetFocus()));
    MSG msg;
    msg.hwnd = dialog->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_TRUE(dialog->PreTranslateMessage(&msg));
    ProcessEvents(10);
    EXPECT_FALSE(CWnd::GetFocus() == dialog || dialog->IsChild(CWnd::GetFocus()));
    SetKeyStateDown(VK_CONTROL, false);
    EXPECT_FALSE(View().IsPlaying()) << "Ctrl+Tab starts nothing";
    Click(*dialog, IDCANCEL);
    EXPECT_EQ(m_frame->GetRecordDialog(), nullptr);
    ProcessEvents(10);
    EXPECT_NE(Open(), nullptr) << "the dialog opens again after its own close";
}

TEST_F(RecordingTest, ATakeInProgressIsAskedAboutAndCancelKeepsSongAndTake) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    size_t notes = 0;
    for (const SLeaveSong& way : WaysToLeaveTheSong()) {
        View().SetPlayPosition(Song()->MeasureToTick(3), FALSE, nullptr, FALSE);
        Press(*dialog, IDC_RECRT_START);
        ASSERT_TRUE(dialog->GetRecorder().IsRecording()) << way.name;
        const BYTE key = static_cast<BYTE>(60 + notes);
        Send(Short(0x90, key, 100), 250);
        Send(Short(0x80, key, 0), 500);
        ++notes;
        const int undo = History().GetUndoCount();
        m_messages->Clear();
        m_messages->QueueReply(IDCANCEL);
        way.run();
        ProcessEvents(20);
        ASSERT_TRUE(m_frame->GetSafeHwnd()) << way.name << ": closed without asking";
        EXPECT_TRUE(AskedToSave()) << way.name;
        EXPECT_FALSE(View().IsPlaying()) << way.name;
        EXPECT_EQ(Notes().size(), notes) << way.name;
        ASSERT_EQ(History().GetUndoCount(), undo + 1) << way.name;
        EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("リアルタイム録音")) << way.name;
    }
}

TEST_F(RecordingTest, APositionFieldKeepsTheKeysItTypesWhileThePcKeyboardIsOn) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Check(*dialog, IDC_RECRT_PC_KEYBOARD);
    ShowAndActivate(dialog);
    CEdit* begin = Field(*dialog, IDC_RECRT_BEGIN);
    begin->SetFocus();
    begin->SetWindowText("");
    ProcessEvents(10);
    ASSERT_EQ(CWnd::GetFocus(), begin);
    // ',' '.' '/' ':' and the letters are note keys of the default table.
    const std::pair<BYTE, const char*> keys[] = {{'2', "2"},           {VK_OEM_1, ":"}, {'1', "1"},
                                                 {VK_OEM_PERIOD, "."}, {'0', "0"},      {VK_OEM_COMMA, ","},
                                                 {'Z', "z"},           {VK_OEM_2, "/"}, {'2', "2"}};
    for (const auto& [key, text] : keys) {
        SimulateKey(begin, key, true, false, false, false, text);
        SimulateKey(begin, key, false);
    }
    EXPECT_EQ(Text(*dialog, IDC_RECRT_BEGIN), CString("2:1.0,z/2"));
    EXPECT_FALSE(View().IsPlaying());
    // Outside the field the same keys play.
    Press(*dialog, IDC_RECRT_START);
    dialog->GetDlgItem(IDC_RECRT_STOP)->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(IDC_RECRT_STOP));
    m_now = View().GetPositionChangeTime() + 250;
    MSG msg{dialog->GetSafeHwnd(), WM_KEYDOWN, 'Z', 0, 0, {}};
    EXPECT_TRUE(dialog->PreTranslateMessage(&msg));
    msg.message = WM_KEYUP;
    m_now += 250;
    EXPECT_TRUE(dialog->PreTranslateMessage(&msg));
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(Notes().size(), 1u);
    // A number field keeps its digits and minus sign.
    CEdit* octave = Field(*dialog, IDC_RECRT_OCTAVE);
    octave->SetFocus();
    octave->SetWindowText("");
    SimulateKey(octave, VK_OEM_MINUS, true, false, false, false, "-");
    SimulateKey(octave, '1', true, false, false, false, "1");
    EXPECT_EQ(Text(*dialog, IDC_RECRT_OCTAVE), CString("-1"));
}
