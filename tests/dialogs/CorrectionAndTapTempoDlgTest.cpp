#include "EditDialogTestSupport.h"
#include "dialogs/CorrectionOverlapNoteDlg.h"
#include "dialogs/TapTempoAndFitDlg.h"
#include "editing/Selection.h"
#include "foundation/IniFile.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventTempo.h"

namespace {

class CorrectionAndTapTempoDlgTest : public EditDialogTest {
protected:
    int GateAt(int tick, int key) {
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == kEventTypeNote && event->GetTick() == tick &&
                static_cast<const CEventNote*>(event)->GetKey() == key)
                return static_cast<const CEventNote*>(event)->GetGate();
        }
        return -1;
    }
    int CountTempos() { return CountEvents(kEventTypeTempo, 0); }
    static constexpr int kBar = 1920; // 4/4 at 480 ticks a quarter
};

} // namespace

TEST_F(CorrectionAndTapTempoDlgTest, TheGapShortensEachOverlappingNoteBeforeTheNextOfItsKey) {
    AddNote(0, 60, 480);
    AddNote(240, 60, 480);
    AddNote(0, 64, 100); // another key: untouched
    AddNote(960, 62, 480);
    AddNote(1200, 62, 100);
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_CORRECT_OVERLAPPING_NOTES, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_OVERLAP_GAP), "0");
        Type(dialog, IDC_OVERLAP_GAP, "10");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(GateAt(0, 60), 230);
    EXPECT_EQ(GateAt(0, 64), 100);
    EXPECT_EQ(GateAt(960, 62), 230);
    EXPECT_EQ(Undos(), undos + 1);
    CIniFile ini("Dialog\\CorrectionOverlapNote.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "Offset", -1), 10);
    // Nothing left to correct: the command says so and the dialog still closes.
    CCorrectionOverlapNoteDlg again(nullptr);
    EXPECT_EQ(RunModal(again,
                       [](CDialog& dialog) {
                           EXPECT_EQ(Text(dialog, IDC_OVERLAP_GAP), "10");
                           dialog.SendMessage(WM_COMMAND, IDOK);
                       }),
              IDOK);
    EXPECT_TRUE(BoxShown("重複ノートはありません。"));
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(CorrectionAndTapTempoDlgTest, TapTempoRefusesTheConductorTrackAReversedRangeAndTemposInside) {
    for (int beat = 0; beat < 9; ++beat)
        AddNote(kBar + beat * 500, 36, 60);
    CTapTempoAndFitDlg tapTempo(nullptr);
    const INT_PTR result = RunModal(
        tapTempo,
        [&](CDialog& dialog) {
            // Without a selection: bar 1 to the bar of the song's last tick, the current track.
            EXPECT_EQ(Text(dialog, IDC_TAPTEMPO_FIRST), "1");
            EXPECT_EQ(Text(dialog, IDC_TAPTEMPO_LAST),
                      FormatText("%d", Song()->GetMeasureAt(Song()->GetEndTick() - 1)));
            EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_TAPTEMPO_TRACK))->GetCurSel(), kTrack);
            SaveWindowSnapshot(&dialog, "TapTempoAndFitDlg");
            SelectCombo(dialog, IDC_TAPTEMPO_TRACK, 0);
            dialog.SendMessage(WM_COMMAND, IDOK);
            EXPECT_TRUE(BoxShown("コンダクタートラックは指定できません。"));
            SelectCombo(dialog, IDC_TAPTEMPO_TRACK, kTrack);
            Type(dialog, IDC_TAPTEMPO_FIRST, "3");
            Type(dialog, IDC_TAPTEMPO_LAST, "2");
            dialog.SendMessage(WM_COMMAND, IDOK);
            EXPECT_TRUE(BoxShown("小節範囲を正しく設定してください。"));
            // Bar 1 holds the song's tempo.
            Type(dialog, IDC_TAPTEMPO_FIRST, "1");
            dialog.SendMessage(WM_COMMAND, IDOK);
            EXPECT_TRUE(BoxShown(
                "指定範囲内にテンポイベントが存在します。\nあらかじめ削除した状態で実行してください。"));
        },
        EEnd::kStaysOpen);
    // Every OK was refused: the guard cancelled the dialog.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CorrectionAndTapTempoDlgTest, TapTempoFitsTheSelectedBarsAndATempoAfterThemDoesNotBlock) {
    for (int beat = 0; beat < 9; ++beat)
        AddNote(kBar + beat * 500, 36, 60);
    auto tempo = std::make_unique<CEventTempo>(100.0f);
    tempo->SetTick(3 * kBar);
    Track(0)->InsertEvent(3 * kBar, std::move(tempo));
    SelectRange(kBar, 3 * kBar);
    const int tempos = CountTempos();
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_TAP_TEMPO, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_TAPTEMPO_FIRST), "2");
        EXPECT_EQ(Text(dialog, IDC_TAPTEMPO_LAST), "3");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_GT(CountTempos(), tempos);
}
