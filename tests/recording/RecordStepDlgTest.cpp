// The step-recording dialog on a real frame: chords from the MIDI input with the step list's
// length and the gate percentage, lengthened while held and tied after the commit.

#include "recording/RecordStepDlg.h"

#include "editing/Quantize.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordStepConfigDlg.h"
#include "resources/EditDialogIds.h"
#include "tests/recording/RecordingTestSupport.h"
#include "ui/controls/WindowHelpers.h"

namespace {

class RecordStepDlgTest : public RecordingTest {
protected:
    CRecordStepDlg* OpenStep() {
        m_frame->OnCmdMsg(CRecordStepDlg::kCommandId, CN_COMMAND, nullptr, nullptr);
        auto* dialog = dynamic_cast<CRecordStepDlg*>(m_frame->GetRecordDialog());
        if (dialog)
            dialog->SelectRow(8); // eighth
        View().SetPlayPosition(960, FALSE, nullptr, TRUE);
        return dialog;
    }
    void Key(BYTE key, bool down) { Send(Short(down ? 0x90 : 0x80, key, down ? 100 : 0), 0); }
    // A PC key pressed or released in the dialog; true when the dialog consumed it.
    static bool PcKey(CRecordStepDlg& dialog, UINT message, BYTE key) {
        MSG msg;
        msg.hwnd = dialog.GetSafeHwnd();
        msg.message = message;
        msg.wParam = key;
        return dialog.PreTranslateMessage(&msg) != FALSE;
    }
    static CString KeyColumn(CRecordStepDlg& dialog, int gridRow) {
        CListCtrl& list = dialog.GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (static_cast<int>(list.GetItemData(i)) == gridRow)
                return list.GetItemText(i, 1);
        return "?";
    }
};

} // namespace

TEST_F(RecordStepDlgTest, AChordOfEighthsTakesEightyPercentAndAdvancesOneStep) {
    ASSERT_EQ(Song()->GetResolution(), 480);
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    const int undo = History().GetUndoCount();
    for (BYTE key : {60, 64, 67})
        Key(key, true);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{960, 60, 192, 100}, {960, 64, 192, 100}, {960, 67, 192, 100}}));
    for (BYTE key : {60, 64, 67})
        Key(key, false);
    EXPECT_EQ(View().GetPlayPosition(), 960 + 240);
    ASSERT_EQ(History().GetUndoCount(), undo + 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("ステップ録音"));
}

TEST_F(RecordStepDlgTest, NextWhileHeldLengthensAndForwardToNothingLeavesNoStep) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    const int undo = History().GetUndoCount();
    Key(60, true);
    Click(*dialog, IDC_RECSTEP_NEXT);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{960, 60, 384, 100}}));
    Click(*dialog, IDC_RECSTEP_BACK);
    Click(*dialog, IDC_RECSTEP_BACK);
    EXPECT_TRUE(Notes().empty());
    Key(60, false);
    EXPECT_EQ(History().GetUndoCount(), undo);
    EXPECT_EQ(View().GetPlayPosition(), 960);
}

TEST_F(RecordStepDlgTest, NextAfterLengtheningGivesFourHundredEightyTicksAndTiesExtendTheLastChord) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    Key(60, true);
    Click(*dialog, IDC_RECSTEP_NEXT);
    Key(60, false);
    EXPECT_EQ(View().GetPlayPosition(), 960 + 480);

    View().SetPlayPosition(0, FALSE, nullptr, TRUE);
    dialog = OpenStep(); // reopened: a fresh last chord
    ASSERT_EQ(dialog, nullptr) << "the command toggles the dialog closed";
    dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    Key(72, true);
    Key(72, false);
    dialog->OnAfterTie();
    EXPECT_EQ(View().GetPlayPosition(), 960 + 480);
    dialog->OnAfterTie();
    EXPECT_EQ(View().GetPlayPosition(), 960 + 720);
    std::vector<int> gates;
    for (const SNote& note : Notes())
        if (note.key == 72)
            gates.push_back(note.gate);
    EXPECT_EQ(gates, (std::vector<int>{576}));
}

TEST_F(RecordStepDlgTest, TheWheelStepsOncePerExcursion) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    for (int value : {50, 150, 4000, 8000})
        dialog->OnPitchBend(nullptr, value);
    EXPECT_EQ(View().GetPlayPosition(), 960 + 240);
    dialog->OnPitchBend(nullptr, 0);
    dialog->OnPitchBend(nullptr, -200);
    EXPECT_EQ(View().GetPlayPosition(), 960);
    dialog->ToggleTriplet();
    EXPECT_EQ(dialog->GetSelectedRow(), 9);
    dialog->ToggleDotted();
    EXPECT_EQ(dialog->GetSelectedRow(), 7);
}

TEST_F(RecordStepDlgTest, FunctionKeysOfTheStepTableStepTieAndPickLengths) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    SRecordKeyRow& afterTie = GetStepKeyTable().GetRow(2);
    SRecordKeyRow& quarter = GetStepKeyTable().GetRow(kStepKeyFirstLength + 1 + 5);
    afterTie.virtualKey = 'T';
    quarter.virtualKey = 'Q';
    EXPECT_TRUE(dialog->HandleFunctionKey(' ')); // Next without a chord: one step on
    EXPECT_EQ(View().GetPlayPosition(), 960 + 240);
    Key(60, true);
    Key(60, false);
    EXPECT_TRUE(dialog->HandleFunctionKey('T'));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{1200, 60, 384, 100}}));
    EXPECT_TRUE(dialog->HandleFunctionKey('Q'));
    EXPECT_EQ(dialog->GetSelectedRow(), 5);
    EXPECT_FALSE(dialog->HandleFunctionKey('Z')) << "note keys are not functions";
    afterTie.virtualKey = 0;
    quarter.virtualKey = 0;
}

TEST_F(RecordStepDlgTest, PcKeysAndTheOnScreenKeyboardPlayChordsOnlyWithThePcKeyboardOn) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    if (dialog->IsPcKeyboard())
        Check(*dialog, IDC_RECSTEP_PC_KEYBOARD);
    EXPECT_FALSE(PcKey(*dialog, WM_KEYDOWN, 'Z')) << "without the PC keyboard a note key is an ordinary key";
    EXPECT_TRUE(Notes().empty());
    // The octave keys work all the same.
    GetStepKeyTable().GetRow(8).virtualKey = VK_F2;
    dialog->SetDlgItemText(IDC_RECSTEP_OCTAVE, "3");
    EXPECT_TRUE(PcKey(*dialog, WM_KEYDOWN, VK_F2));
    EXPECT_EQ(dialog->GetOctave(), 4);
    GetStepKeyTable().GetRow(8).virtualKey = 0;

    Check(*dialog, IDC_RECSTEP_PC_KEYBOARD);
    ASSERT_TRUE(dialog->IsPcKeyboard());
    dialog->SetDlgItemText(IDC_RECSTEP_VELOCITY, "90");
    EXPECT_TRUE(PcKey(*dialog, WM_KEYDOWN, 'Z'));
    EXPECT_TRUE(PcKey(*dialog, WM_KEYDOWN, 'Z')); // auto-repeat adds nothing
    EXPECT_TRUE(PcKey(*dialog, WM_KEYDOWN, 'X'));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{960, 57, 192, 90}, {960, 59, 192, 90}}));
    EXPECT_TRUE(PcKey(*dialog, WM_KEYUP, 'Z'));
    EXPECT_EQ(View().GetPlayPosition(), 960) << "X is still held";
    EXPECT_TRUE(PcKey(*dialog, WM_KEYUP, 'X'));
    EXPECT_EQ(View().GetPlayPosition(), 1200);

    // The left C of the on-screen keyboard at octave 4.
    CRecordStepKeyboardWnd& keyboard = dialog->GetKeyboardWnd();
    ASSERT_TRUE(keyboard.GetSafeHwnd());
    EXPECT_TRUE(keyboard.IsWindowVisible());
    SimulateMouse(&keyboard, WM_LBUTTONDOWN, CPoint(5, 90), MK_LBUTTON);
    SimulateMouse(&keyboard, WM_LBUTTONUP, CPoint(5, 90));
    EXPECT_EQ(Notes().back(), (SNote{1200, 48, 192, 90}));
    EXPECT_EQ(View().GetPlayPosition(), 1440);
}

TEST_F(RecordStepDlgTest, ThePcKeyboardWidensTheWindowAndTheFieldsAreStoredOnClosing) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    if (dialog->IsPcKeyboard())
        Check(*dialog, IDC_RECSTEP_PC_KEYBOARD);
    CRect narrow;
    dialog->GetWindowRect(&narrow);
    EXPECT_FALSE(dialog->GetDlgItem(IDC_RECSTEP_OCTAVE)->IsWindowVisible());
    EXPECT_FALSE(dialog->GetKeyboardWnd().IsWindowVisible());
    EXPECT_TRUE(dialog->GetDlgItem(IDC_RECSTEP_KEY_CONFIG)->IsWindowVisible());
    Check(*dialog, IDC_RECSTEP_PC_KEYBOARD);
    CRect wide;
    dialog->GetWindowRect(&wide);
    EXPECT_TRUE(dialog->GetDlgItem(IDC_RECSTEP_OCTAVE)->IsWindowVisible());
    EXPECT_TRUE(dialog->GetKeyboardWnd().IsWindowVisible());
    EXPECT_EQ(wide.Height(), narrow.Height());
    CRect keyboard;
    dialog->GetKeyboardWnd().GetWindowRect(&keyboard);
    EXPECT_GT(wide.right, keyboard.right) << "the whole keyboard fits";
    SaveWindowSnapshot(dialog, "RecordStepWithPcKeyboard");
    dialog->SetDlgItemText(IDC_RECSTEP_VELOCITY, "77");
    dialog->SetDlgItemText(IDC_RECSTEP_OCTAVE, "6");
    dialog->SetDlgItemText(IDC_RECSTEP_GATE, "50");
    m_frame->CloseRecordDialog();
    EXPECT_EQ(Stored("Dialog\\RecordStep.ini", "General", "PCKeyboard"), CString("1"));
    EXPECT_EQ(Stored("Dialog\\RecordStep.ini", "General", "Velocity"), CString("77"));
    EXPECT_EQ(Stored("Dialog\\RecordStep.ini", "General", "Octave"), CString("6"));
    EXPECT_EQ(Stored("Dialog\\RecordStep.ini", "General", "Gate"), CString("50"));
    EXPECT_EQ(Stored("Dialog\\RecordStep.ini", "General", "Step"), CString("8"));
}

TEST_F(RecordStepDlgTest, TheSettingsListAssignsLengthKeysThatTheKeyColumnShows) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(KeyColumn(*dialog, 8), CString(""));
    EXPECT_EQ(KeyColumn(*dialog, kQuantizeUserRow), CString(""));
    const int eighth = kStepKeyFirstLength + 1 + 8; // "STEP_8BU"
    for (int button : {IDCANCEL, IDOK}) {
        RunLater(0, [&] {
            auto* settings = dynamic_cast<CRecordStepConfigDlg*>(GetActiveModalWindow());
            ASSERT_NE(settings, nullptr);
            CListCtrl* list = &settings->GetList();
            ASSERT_EQ(list->GetItemCount(), GetStepKeyTable().GetCount());
            EXPECT_EQ(list->GetItemText(0, 1), CString("Space"));
            list->SetItemState(eighth, LVIS_SELECTED, LVIS_SELECTED);
            list->SetFocus();
            MSG msg;
            msg.hwnd = list->GetSafeHwnd();
            msg.message = WM_KEYDOWN;
            msg.wParam = 'E';
            EXPECT_TRUE(settings->PreTranslateMessage(&msg));
            Click(*settings, button);
        });
        Click(*dialog, IDC_RECSTEP_KEY_CONFIG);
        EXPECT_EQ(GetStepKeyTable().GetKey(eighth), button == IDOK ? 'E' : 0);
    }
    EXPECT_EQ(KeyColumn(*dialog, 8), CString("E"));
    EXPECT_EQ(Stored("Dialog\\RecordStep.ini", "KeyConfig", "STEP_8BU"), CString("69"));
    dialog->SelectRow(5);
    EXPECT_TRUE(PcKey(*dialog, WM_KEYDOWN, 'E'));
    EXPECT_EQ(dialog->GetSelectedRow(), 8);
    GetStepKeyTable().GetRow(eighth).virtualKey = 0;
}

TEST_F(RecordStepDlgTest, ChoosingTheUserRowOpensTheUserQuantizeDialog) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    UINT opened = 0;
    RunLater(0, [&] {
        opened = ActiveTemplate();
        if (auto* user = dynamic_cast<CDialog*>(GetActiveModalWindow()))
            Click(*user, IDCANCEL);
    });
    SelectListCtrlItemByData(&dialog->GetList(), static_cast<DWORD>(kQuantizeUserRow), false);
    ProcessEvents(5);
    EXPECT_EQ(opened, IDD_QUANTIZE_CUSTOMIZE);
    EXPECT_EQ(dialog->GetSelectedRow(), kQuantizeUserRow);
}

TEST_F(RecordStepDlgTest, IgnoredInputStopsPlaybackAndClosingCommitsTheHeldChord) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    View().StartPlayback(FALSE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(View().IsPlaying());
    SetKeyStateDown(VK_CONTROL, true);
    Key(60, true);
    SetKeyStateDown(VK_CONTROL, false);
    EXPECT_FALSE(View().IsPlaying());
    Send(Short(0x93, 62, 100), 0); // another channel
    EXPECT_TRUE(Notes().empty());
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);

    const int undo = History().GetUndoCount();
    Key(64, true);
    m_frame->CloseRecordDialog();
    EXPECT_EQ(Notes(), (std::vector<SNote>{{960, 64, 192, 100}}));
    EXPECT_EQ(History().GetUndoCount(), undo + 1);
    EXPECT_EQ(View().GetPlayPosition(), 960) << "closing does not step on";
    m_frame->SendMessage(WM_COMMAND, 57643, 0);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(RecordStepDlgTest, AChordStillHeldIsAskedAboutAndCancelKeepsIt) {
    CRecordStepDlg* dialog = OpenStep();
    ASSERT_NE(dialog, nullptr);
    size_t notes = 0;
    for (const SLeaveSong& way : WaysToLeaveTheSong()) {
        const BYTE key = static_cast<BYTE>(60 + notes);
        Key(key, true);
        ++notes;
        const int undo = History().GetUndoCount();
        m_messages->Clear();
        m_messages->QueueReply(IDCANCEL);
        way.run();
        ProcessEvents(20);
        ASSERT_TRUE(m_frame->GetSafeHwnd()) << way.name << ": closed without asking";
        EXPECT_TRUE(AskedToSave()) << way.name;
        EXPECT_EQ(Notes().size(), notes) << way.name;
        ASSERT_EQ(History().GetUndoCount(), undo + 1) << way.name;
        EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("ステップ録音")) << way.name;
        Key(key, false); // the chord is done: its release commits nothing more
        EXPECT_EQ(History().GetUndoCount(), undo + 1) << way.name;
    }
}
