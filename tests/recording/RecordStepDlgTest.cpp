// The step-recording dialog on a real frame: chords from the MIDI input with the step list's
// length and the gate percentage, lengthened while held and tied after the commit.

#include "recording/RecordStepDlg.h"
#include "recording/RecordKeyTable.h"
#include "tests/recording/RecordingTestSupport.h"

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
