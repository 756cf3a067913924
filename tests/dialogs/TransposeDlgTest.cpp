#include "dialogs/TransposeDlg.h"
#include "DialogTestSupport.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"

namespace {

class TransposeDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddNote(0, 60, 120, 100);
        AddNote(480, 64, 120, 100, false);
        Select(0, 480);
    }
    CListBox* List(CDialog& dialog) { return static_cast<CListBox*>(dialog.GetDlgItem(IDC_TRANSPOSE_LIST)); }
    CString Item(CDialog& dialog, int index) {
        CString text;
        List(dialog)->GetText(index, text);
        return text;
    }
    bool Checked(CDialog& dialog, int id) {
        return static_cast<CButton*>(dialog.GetDlgItem(id))->GetCheck() == BST_CHECKED;
    }
};

} // namespace

TEST_F(TransposeDlgTest, ListsTwentyFiveIntervalsFromUpAnOctaveToDownAnOctaveAndStartsAtZero) {
    RunCommand(ID_EVENTS_TRANSPOSE, [&](CDialog& dialog) {
        EXPECT_EQ(List(dialog)->GetCount(), 25);
        EXPECT_EQ(Item(dialog, 0), " +12  完全8度");
        EXPECT_EQ(Item(dialog, 6), "  +6  増4度/減5度");
        EXPECT_EQ(Item(dialog, 12), "   0  完全1度");
        EXPECT_EQ(Item(dialog, 13), "  -1  短2度");
        EXPECT_EQ(Item(dialog, 24), " -12  完全8度");
        EXPECT_EQ(List(dialog)->GetCurSel(), 12);
        EXPECT_TRUE(Checked(dialog, IDC_TRANSPOSE_SELECTION));
        EXPECT_TRUE(Enabled(dialog, IDC_TRANSPOSE_SELECTION));
        SaveWindowSnapshot(&dialog, "TransposeDialog");
        return IDCANCEL;
    });
    View().ClearSelection(FALSE);
    RunCommand(ID_EVENTS_TRANSPOSE, [&](CDialog& dialog) {
        EXPECT_TRUE(Checked(dialog, IDC_TRANSPOSE_WHOLE_SONG));
        EXPECT_FALSE(Enabled(dialog, IDC_TRANSPOSE_SELECTION));
        return IDCANCEL;
    });
}

TEST_F(TransposeDlgTest, ZeroIsRefusedOnOkWithoutAMessageButAuditions) {
    RunCommand(ID_EVENTS_TRANSPOSE, [&](CDialog& dialog) {
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_TRUE(View().IsPlaying()) << "the unchanged notes play";
        return IDOK;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_TRUE(m_messages->m_boxes.empty());
    EXPECT_FALSE(View().IsPlaying());
    EXPECT_EQ(Notes()[0].key, 60);
}

TEST_F(TransposeDlgTest, OkMovesTheSelectedNotesOrTheWholeSongAsOneStep) {
    RunCommand(ID_EVENTS_TRANSPOSE, [&](CDialog& dialog) {
        List(dialog)->SetCurSel(10); // +2
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(Notes()[0].key, 62);
        return IDOK;
    });
    EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 62, 120, 100}, {480, 64, 120, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 1);

    RunCommand(ID_EVENTS_TRANSPOSE, [&](CDialog& dialog) {
        Check(dialog, IDC_TRANSPOSE_WHOLE_SONG);
        List(dialog)->SetCurSel(13); // -1
        return IDOK;
    });
    EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 61, 120, 100}, {480, 63, 120, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 2);
}

TEST_F(TransposeDlgTest, SpaceStopsAPlayingSongAndOtherwiseAuditions) {
    RunCommand(ID_EVENTS_TRANSPOSE, [&](CDialog& dialog) {
        ShowAndActivate(&dialog);
        List(dialog)->SetFocus();
        List(dialog)->SetCurSel(11); // +1
        SimulateKey(List(dialog), VK_SPACE, true, false, false, false, " ");
        SimulateKey(List(dialog), VK_SPACE, false);
        ProcessEvents(20);
        EXPECT_EQ(Notes()[0].key, 61);
        EXPECT_TRUE(View().IsPlaying());
        SimulateKey(List(dialog), VK_SPACE, true, false, false, false, " ");
        SimulateKey(List(dialog), VK_SPACE, false);
        ProcessEvents(20);
        EXPECT_FALSE(View().IsPlaying());
        EXPECT_EQ(Notes()[0].key, 61) << "stopping keeps the audition";
        Click(dialog, IDC_PREVIEW_CANCEL);
        EXPECT_EQ(Notes()[0].key, 60);
        return IDCANCEL;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
}
