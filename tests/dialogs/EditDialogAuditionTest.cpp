// The audition of the harmony, pattern slice and lyrics dialogs: applied outside the history,
// taken back by Cancel, and an OK after it leaves exactly one undo step.

#include "EditDialogTestSupport.h"
#include "dialogs/ChorusDlg.h"
#include "dialogs/PatternSliceDlg.h"
#include "dialogs/PourLyricsDlg.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "song/EventScaleChord.h"

namespace {

class EditDialogAuditionTest : public EditDialogTest {};

} // namespace

TEST_F(EditDialogAuditionTest, HarmonyAuditionedTwiceThenConfirmedAddsOneVoiceAndOneUndoStep) {
    auto scale = std::make_unique<CEventScale>();
    scale->SetTick(0);
    Track(0)->InsertEvent(0, std::move(scale));
    Song()->RebuildScales();
    AddNote(480, 60);
    SelectRange(480, 960);
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_HARMONY_PARTS, [&](CDialog& dialog) {
        Type(dialog, IDC_CHORUS_SHIFT_FIRST, "3");
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(CountEvents(kEventTypeNote), 2);
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(CountEvents(kEventTypeNote), 2);
        EXPECT_EQ(Undos(), undos);
        View().StopPlayback(FALSE);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CountEvents(kEventTypeNote), 2);
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(EditDialogAuditionTest, ACancelledSliceAuditionLeavesTheSongAsItWas) {
    AddNote(1920, 60, 60);
    AddNote(1920 + 240, 60, 60);
    AddNote(3840, 64, 1920);
    RunWithDialog(ID_EVENTS_PATTERN_SLICE, [&](CDialog& dialog) {
        Type(dialog, IDC_SLICE_PATTERN_MEASURE, "2");
        Type(dialog, IDC_SLICE_FIRST, "3");
        Type(dialog, IDC_SLICE_LAST, "3");
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(CountEvents(kEventTypeNote), 4);
        View().StopPlayback(FALSE);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CountEvents(kEventTypeNote), 3);
}

TEST_F(EditDialogAuditionTest, TheLyricsAuditionChangesTheSongButLeavesPlaybackAlone) {
    const int undos = Undos();
    RunWithDialog(ID_INSERT_POUR_LYRICS, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_LYRICS_TEXT, "la\r\nli");
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_EQ(CountEvents(kEventTypeLyrics), 2);
        EXPECT_FALSE(View().IsPlaying());
        Click(dialog, IDC_PREVIEW_CANCEL);
        EXPECT_EQ(CountEvents(kEventTypeLyrics), 0);
        Click(dialog, IDC_PREVIEW_AUDITION);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CountEvents(kEventTypeLyrics), 2);
    EXPECT_EQ(Undos(), undos + 1);
}
