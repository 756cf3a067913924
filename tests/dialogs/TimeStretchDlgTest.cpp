#include "dialogs/TimeStretchDlg.h"
#include "DialogTestSupport.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"

namespace {

class TimeStretchDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddNote(480, 60, 240, 100);
        AddNote(960, 62, 240, 100);
        Select(480, 1440);
    }
};

} // namespace

TEST_F(TimeStretchDlgTest, OpensOnFactorOneAndTheTwoFieldsFollowEachOther) {
    RunCommand(ID_EVENTS_STRETCH_TIME, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_TIME_STRETCH_FACTOR), "1.000000");
        const CString current = Text(dialog, IDC_TIME_STRETCH_CURRENT);
        EXPECT_FALSE(current.IsEmpty());
        EXPECT_EQ(Text(dialog, IDC_TIME_STRETCH_LENGTH), current);

        dialog.SetDlgItemText(IDC_TIME_STRETCH_FACTOR, "0.5");
        const CString half = Text(dialog, IDC_TIME_STRETCH_LENGTH);
        EXPECT_NE(half, current);
        dialog.SetDlgItemText(IDC_TIME_STRETCH_FACTOR, "2");
        const CString twice = Text(dialog, IDC_TIME_STRETCH_LENGTH);
        dialog.SetDlgItemText(IDC_TIME_STRETCH_LENGTH, current);
        EXPECT_EQ(Text(dialog, IDC_TIME_STRETCH_FACTOR), "1.000000");
        dialog.SetDlgItemText(IDC_TIME_STRETCH_LENGTH, twice);
        EXPECT_EQ(Text(dialog, IDC_TIME_STRETCH_FACTOR), "2.000000");
        // A length that does not parse leaves the factor alone.
        dialog.SetDlgItemText(IDC_TIME_STRETCH_LENGTH, "x:y");
        EXPECT_EQ(Text(dialog, IDC_TIME_STRETCH_FACTOR), "2.000000");
        return IDOK;
    });
    // Around the selection's start: 960 -> 480 + 480 x 2, gates doubled.
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 480, 100}, {1440, 62, 480, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(TimeStretchDlgTest, AFactorThatIsNotAboveZeroIsRefusedWithTheMessage) {
    for (const char* factor : {"0", "-1", "", "abc"}) {
        m_messages->m_boxes.clear();
        RunCommand(ID_EVENTS_STRETCH_TIME, [&](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_TIME_STRETCH_FACTOR, factor);
            Click(dialog, IDC_PREVIEW_AUDITION);
            Click(dialog, IDOK);
            EXPECT_EQ(ActiveTemplate(), IDD_TIME_STRETCH);
            return IDCANCEL;
        });
        EXPECT_EQ(Boxes(),
                  (std::vector<CString>{"新しい長さを設定してください。", "新しい長さを設定してください。"}))
            << factor;
        EXPECT_EQ(History().GetUndoCount(), 0);
        EXPECT_EQ(Notes()[1].tick, 960);
    }
}
