#include "dialogs/BatchChangeDlg.h"
#include "DialogTestSupport.h"
#include "editing/CommandBatchChange.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"

namespace {

class BatchChangeDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddNote(0, 60, 120, 100);
        AddNote(480, 64, 120, 90);
        Select(0, 960);
    }
};

} // namespace

TEST_F(BatchChangeDlgTest, VelocityAndGateRulesKeepTheEventsInPlaceAndOtherRulesMoveThem) {
    RunCommand(ID_EVENTS_BULK_CHANGES, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_BATCH_VALUE), "");
        dialog.SetDlgItemText(IDC_BATCH_VALUE, "-5");
        dialog.SetDlgItemText(IDC_BATCH_GATE, "50%");
        Click(dialog, IDC_PREVIEW_AUDITION);
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(Notes()[0].velocity, 95) << "two auditions apply the rule once";
        return IDOK;
    });
    EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 60, 60, 95}, {480, 64, 60, 85}}));
    ASSERT_EQ(History().GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<CCommandEventBatchChange_Property*>(History().GetUndoCommand()), nullptr);

    RunCommand(ID_EVENTS_BULK_CHANGES, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_BATCH_VALUE), "") << "the fields start empty every time";
        dialog.SetDlgItemText(IDC_BATCH_NOTE, "+2");
        return IDOK;
    });
    ASSERT_EQ(History().GetUndoCount(), 2);
    EXPECT_NE(dynamic_cast<CCommandEventBatchChange*>(History().GetUndoCommand()), nullptr);
    EXPECT_EQ(Notes()[1].key, 66);
}

TEST_F(BatchChangeDlgTest, TheRuleLettersMoveTheFocusInsteadOfTyping) {
    RunCommand(ID_EVENTS_BULK_CHANGES, [&](CDialog& dialog) {
        ShowAndActivate(&dialog);
        CWnd* value = dialog.GetDlgItem(IDC_BATCH_VALUE);
        value->SetFocus();
        const struct {
            UINT key;
            int field;
        } cases[] = {{'G', IDC_BATCH_GATE},
                     {'N', IDC_BATCH_NOTE},
                     {'S', IDC_BATCH_STEP},
                     {'T', IDC_BATCH_TICK},
                     {'V', IDC_BATCH_VALUE}};
        for (const auto& test : cases) {
            const char text[2] = {static_cast<char>(test.key + 'a' - 'A'), 0};
            SimulateKey(CWnd::GetFocus(), test.key, true, false, false, false, text);
            SimulateKey(CWnd::GetFocus(), test.key, false);
            ProcessEvents(5);
            EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(test.field)) << static_cast<char>(test.key);
        }
        for (int id : {IDC_BATCH_VALUE, IDC_BATCH_STEP, IDC_BATCH_GATE, IDC_BATCH_NOTE, IDC_BATCH_TICK})
            EXPECT_EQ(Text(dialog, id), "");
        return IDCANCEL;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
}
