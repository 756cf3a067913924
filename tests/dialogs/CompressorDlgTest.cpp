#include "dialogs/CompressorDlg.h"
#include "DialogTestSupport.h"
#include "platform/gui/ComboBox.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"

namespace {

class CompressorDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int velocity : {100, 64, 40})
            AddNote(480 * static_cast<int>(Notes().size()), 60, 120, velocity);
        Select(0, 1920);
    }
    std::vector<int> Velocities() {
        std::vector<int> result;
        for (const SNote& note : Notes())
            result.push_back(note.velocity);
        return result;
    }
    static void ChooseMode(CDialog& dialog, int id, int mode) {
        static_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(mode);
    }
};

} // namespace

TEST_F(CompressorDlgTest, TheDefaultsLeaveEveryVelocityUnchanged) {
    RunCommand(ID_EVENTS_VELOCITY_COMPRESSOR, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_COMPRESSOR_THRESHOLD), "100");
        EXPECT_EQ(Text(dialog, IDC_COMPRESSOR_UPPER_RATIO), "1.0");
        EXPECT_EQ(Text(dialog, IDC_COMPRESSOR_INPUT_GAIN), "0.0");
        SaveWindowSnapshot(&dialog, "CompressorDialog");
        return IDOK;
    });
    EXPECT_EQ(Velocities(), (std::vector<int>{100, 64, 40}));
}

TEST_F(CompressorDlgTest, VelocitiesFollowTheFormulaWithClampedRatiosAndUnreadableGains) {
    struct SCase {
        const char* inputGain;
        int inputMode;
        const char* upper;
        const char* lower;
        const char* outputGain;
        int outputMode;
        std::vector<int> expected;
    };
    // Threshold 64: v' = v + gain or v x gain; above it 64 + (v' - 64) x upper, below it with
    // lower; then + output gain or x output gain.
    const SCase cases[] = {
        {"abc", 0, "0.5", "2", "0.0", 0, {82, 64, 16}},
        {"0", 0, "0.5", "-1", "1.0", 1, {82, 64, 64}}, // a negative ratio counts as 0
        {"0.5", 1, "1", "1", "10", 0, {60, 42, 30}},   // half the input, 10 added at the end
        {"0", 0, "200", "1", "0", 0, {127, 64, 40}},   // 200 is used as 127 (then clamped by the note)
    };
    for (const SCase& test : cases) {
        RunCommand(ID_EVENTS_VELOCITY_COMPRESSOR, [&](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_COMPRESSOR_THRESHOLD, "64");
            dialog.SetDlgItemText(IDC_COMPRESSOR_INPUT_GAIN, test.inputGain);
            ChooseMode(dialog, IDC_COMPRESSOR_INPUT_MODE, test.inputMode);
            dialog.SetDlgItemText(IDC_COMPRESSOR_UPPER_RATIO, test.upper);
            dialog.SetDlgItemText(IDC_COMPRESSOR_LOWER_RATIO, test.lower);
            dialog.SetDlgItemText(IDC_COMPRESSOR_OUTPUT_GAIN, test.outputGain);
            ChooseMode(dialog, IDC_COMPRESSOR_OUTPUT_MODE, test.outputMode);
            Click(dialog, IDC_PREVIEW_AUDITION);
            return IDOK;
        });
        EXPECT_EQ(Velocities(), test.expected) << test.inputGain << " " << test.upper << " " << test.lower;
        ASSERT_TRUE(History().Undo(nullptr));
        EXPECT_EQ(Velocities(), (std::vector<int>{100, 64, 40}));
    }
    // The last values are kept as typed.
    EXPECT_EQ(Stored("Dialog\\Compressor.ini", "Default", "UpperRatio"), "200");
    EXPECT_EQ(Stored("Dialog\\Compressor.ini", "Default", "Threshold"), "64");
    RunCommand(ID_EVENTS_VELOCITY_COMPRESSOR, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_COMPRESSOR_UPPER_RATIO), "200");
        EXPECT_EQ(Text(dialog, IDC_COMPRESSOR_THRESHOLD), "64");
        return IDCANCEL;
    });
}
