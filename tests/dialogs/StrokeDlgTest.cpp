#include "dialogs/StrokeDlg.h"
#include "DialogTestSupport.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"

namespace {

class StrokeDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int key : {64, 60, 67})
            AddNote(0, key, 240, 100);
        Select(0, 960);
    }
    std::vector<std::pair<int, int>> KeysAndTicks() {
        std::vector<std::pair<int, int>> result;
        for (const SNote& note : Notes())
            result.emplace_back(note.key, note.tick);
        std::sort(result.begin(), result.end());
        return result;
    }
};

} // namespace

TEST_F(StrokeDlgTest, TheCustomTextKeepsOnlyTheArrowsAndTheLettersUAndD) {
    EXPECT_EQ(CStrokeDlg::ConvertCustomPattern("↑↑↓"), "uud");
    EXPECT_EQ(CStrokeDlg::ConvertCustomPattern("u x ↓ あd"), "udd");
    EXPECT_EQ(CStrokeDlg::ConvertCustomPattern("abc→"), "");
}

TEST_F(StrokeDlgTest, AnUpStrokeWithAFixedStepSpreadsTheChordFromTheBass) {
    RunCommand(ID_EVENTS_STROKE, [&](CDialog& dialog) {
        EXPECT_TRUE(Enabled(dialog, IDC_STROKE_FIXED_STEP));
        EXPECT_FALSE(Enabled(dialog, IDC_STROKE_STEP1));
        EXPECT_FALSE(Enabled(dialog, IDC_STROKE_CUSTOM_TEXT));
        EXPECT_FALSE(Enabled(dialog, IDC_STROKE_VELOCITY_STEP));
        dialog.SetDlgItemText(IDC_STROKE_FIXED_STEP, "7");
        SaveWindowSnapshot(&dialog, "StrokeDialog");
        Click(dialog, IDC_PREVIEW_AUDITION);
        return IDOK;
    });
    EXPECT_EQ(KeysAndTicks(), (std::vector<std::pair<int, int>>{{60, 0}, {64, 7}, {67, 14}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(Stored("Dialog\\Stroke.ini", "Default", "Step"), "7");
}

TEST_F(StrokeDlgTest, ACustomPatternWithoutArrowsIsRefusedAndTheDialogStaysOpen) {
    RunCommand(ID_EVENTS_STROKE, [&](CDialog& dialog) {
        Check(dialog, IDC_STROKE_CUSTOM);
        EXPECT_TRUE(Enabled(dialog, IDC_STROKE_CUSTOM_TEXT));
        dialog.SetDlgItemText(IDC_STROKE_CUSTOM_TEXT, "abc");
        Click(dialog, IDC_PREVIEW_AUDITION);
        Click(dialog, IDOK);
        EXPECT_EQ(ActiveTemplate(), IDD_STROKE);
        EXPECT_EQ(Boxes(), (std::vector<CString>{"カスタムデータを入力してください。",
                                                 "カスタムデータを入力してください。"}));

        // The arrow buttons append to the text; down first makes the chord go from the top.
        Click(dialog, IDC_STROKE_CLEAR);
        Click(dialog, IDC_STROKE_ADD_DOWN);
        Click(dialog, IDC_STROKE_ADD_UP);
        EXPECT_EQ(Text(dialog, IDC_STROKE_CUSTOM_TEXT), "↓↑");
        return IDOK;
    });
    EXPECT_EQ(KeysAndTicks(), (std::vector<std::pair<int, int>>{{60, 10}, {64, 5}, {67, 0}}));
    EXPECT_EQ(Stored("Dialog\\Stroke.ini", "Default", "Mode"), "4");
}

TEST_F(StrokeDlgTest, TheStoredVelocityStepIsShownNegatedAndTheRampUsesIt) {
    WriteFile("Dialog/Stroke.ini", "[Default]\r\nMode=0\r\nVelMinus=1\r\nVelMinusStep=10\r\nStepMode=1\r\n");
    RunCommand(ID_EVENTS_STROKE, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_STROKE_VELOCITY_STEP), "-10");
        EXPECT_TRUE(Enabled(dialog, IDC_STROKE_VELOCITY_STEP));
        EXPECT_TRUE(Enabled(dialog, IDC_STROKE_STEP1));
        EXPECT_FALSE(Enabled(dialog, IDC_STROKE_FIXED_STEP));
        return IDOK;
    });
    // Steps from the velocity: 100 lies between 30 (velocity 1) and 5 (velocity 127).
    const std::vector<SNote> notes = Notes();
    std::vector<int> velocities;
    for (const SNote& note : notes)
        velocities.push_back(note.key == 60 ? 100 : note.key == 64 ? 90 : 80);
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i].velocity, velocities[i]) << notes[i].key;
    EXPECT_EQ(Stored("Dialog\\Stroke.ini", "Default", "VelMinusStep"), "10");
}
