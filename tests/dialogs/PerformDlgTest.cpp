#include "DialogTestSupport.h"
#include "dialogs/PerformOnlyDlg.h"
#include "dialogs/PerformTimeDlg.h"
#include "midi/PerformThread.h"
#include "panes/framework/TrackSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorWnd.h"
#include "platform/gui/ComboBox.h"
#include "resources/CommandIds.h"
#include "resources/PerformDialogIds.h"

// The default song: 480 ticks a quarter, 4/4 and 120 quarters a minute, so a measure lasts two
// seconds.
namespace {

constexpr int kMeasure = 1920;

class PerformDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The song ends after ten measures: 20 seconds.
        AddNote(10 * kMeasure, 60, kMeasure / 2, 100, false);
    }
};

} // namespace

TEST_F(PerformDlgTest, PlayingTimeShowsTheSongThePositionAndTheSelectedRange) {
    ASSERT_EQ(Song()->GetEndTick(), 10 * kMeasure);
    View().SetPlayPosition(3 * kMeasure + 960, FALSE, nullptr, TRUE);
    Select(kMeasure, 32 * kMeasure);
    RunCommand(ID_PLAY_CALCULATE_TIME, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_OVERALL), "0 分 20 秒");
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_PLAY_POSITION), "0 分 7 秒");
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_RANGE), "1 分 2 秒");
        return IDOK;
    });
    View().SetSelection(nullptr);
    RunCommand(ID_PLAY_CALCULATE_TIME, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_RANGE), "") << "no selection, no range time";
        return IDOK;
    });
}

TEST_F(PerformDlgTest, TimeConvertsToTheFirstMeasureNotStartingBeforeItAlsoPastTheSongsEnd) {
    const int first = Song()->MeasureToTick(1) == 0 ? 1 : 0; // the number of the measure starting at 0 s
    struct SCase {
        const char* minutes;
        const char* seconds;
        int measure;
    };
    const SCase cases[] = {
        {"0", "0", 0},                // the start: measure 0
        {"0", "4", first + 2},        // exactly a measure start
        {"0", "5", first + 3},        // inside a measure: the next one
        {"0", "20", first + 10},      // the song's end
        {"1", "0", first + 30},       // past the end: its last measure length and tempo go on
        {"999", "60", first + 30000}, // the longest time the fields allow
    };
    RunCommand(ID_PLAY_CALCULATE_TIME, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_MINUTES), "0");
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_SECONDS), "0");
        EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_MEASURE), "0");
        for (const SCase& c : cases) {
            dialog.SetDlgItemText(IDC_PERFORM_TIME_MINUTES, c.minutes);
            dialog.SetDlgItemText(IDC_PERFORM_TIME_SECONDS, c.seconds);
            const CString expected = c.measure < 0 ? CString("該当なし") : FormatText("%d", c.measure);
            EXPECT_EQ(Text(dialog, IDC_PERFORM_TIME_MEASURE), expected) << c.minutes << ":" << c.seconds;
        }
        return IDOK;
    });
}

TEST(PerformTimeDlgSearchTest, ASongWithoutMeasuresOrConductorTrackStillGivesAMeasure) {
    CCindelData empty;
    EXPECT_EQ(CPerformTimeDlg::FindMeasureAtTime(empty, 0), 0);
    // No measure starts at or after 10 minutes: the search ends at the song's measure limit.
    EXPECT_EQ(CPerformTimeDlg::FindMeasureAtTime(empty, 600), CPerformTimeDlg::kNoMeasure);

    // Every measure of a song without conductor track starts at 0 seconds.
    CCindelData song;
    song.InsertTrack(0);
    song.RebuildMeasures();
    EXPECT_EQ(CPerformTimeDlg::FindMeasureAtTime(song, 600), CPerformTimeDlg::kNoMeasure);
    EXPECT_EQ(CPerformTimeDlg::FindMeasureAtTime(song, 0), 0);
}

TEST_F(PerformDlgTest, PlayPositionSetsTheTrackAndThePositionAndRefusesAnUnreadablePosition) {
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    RunCommand(ID_PLAY_POSITION, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_PERFORM_TICK_POSITION, "1/0:2");
        Click(dialog, IDOK);
        EXPECT_EQ(GetActiveModalWindow(), &dialog) << "an unreadable position keeps the dialog open";
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_PERFORM_TICK_POSITION));
        return kStaysOpen;
    });
    EXPECT_EQ(Boxes().size(), 1u) << "the formula's message";
    EXPECT_EQ(View().GetPlayPosition(), 960);
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 1);

    CString shown;
    RunCommand(ID_PLAY_POSITION, [&](CDialog& dialog) {
        shown = Text(dialog, IDC_PERFORM_TICK_POSITION);
        auto* tracks = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PERFORM_TICK_TRACK));
        EXPECT_EQ(tracks->GetCount(), Song()->GetTrackCount());
        EXPECT_EQ(tracks->GetCurSel(), 1) << "the current track is chosen";
        return IDOK;
    });
    EXPECT_EQ(View().GetPlayPosition(), 960) << "the shown position reads back as it was";
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 1);

    // The text the field shows for a position one measure later, typed into the dialog.
    View().SetPlayPosition(960 + kMeasure, FALSE, nullptr, TRUE);
    CString later;
    RunCommand(ID_PLAY_POSITION, [&](CDialog& dialog) {
        later = Text(dialog, IDC_PERFORM_TICK_POSITION);
        return IDCANCEL;
    });
    ASSERT_NE(later, shown);
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    RunCommand(ID_PLAY_POSITION, [&](CDialog& dialog) {
        static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PERFORM_TICK_TRACK))->SetCurSel(2);
        dialog.SetDlgItemText(IDC_PERFORM_TICK_POSITION, later);
        Click(dialog, IDC_PERFORM_TICK_APPLY);
        EXPECT_EQ(GetActiveModalWindow(), &dialog) << "Apply keeps the dialog open";
        EXPECT_EQ(View().GetPlayPosition(), 960 + kMeasure);
        EXPECT_EQ(Song()->GetCurrentTrackIndex(), 2);
        return IDCANCEL;
    });
    EXPECT_EQ(View().GetPlayPosition(), 960 + kMeasure) << "Cancel after Apply keeps what was applied";
}

TEST_F(PerformDlgTest, ScrollAmountShowsAndStoresTheHorizontalFirstPair) {
    STrackSheetSettings& settings = View().GetTrackSheet()->GetSettings();
    settings.scrollCommandRatio[0] = 30;
    settings.scrollCommandRatio[1] = 50;
    RunCommand(ID_VIEW_SCROLL_AMOUNT, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_SCROLL_CONFIG_VERTICAL), "50");
        EXPECT_EQ(Text(dialog, IDC_SCROLL_CONFIG_HORIZONTAL), "30");
        dialog.SetDlgItemText(IDC_SCROLL_CONFIG_VERTICAL, "5");
        return IDCANCEL;
    });
    EXPECT_EQ(settings.scrollCommandRatio[1], 50) << "Cancel leaves the pair";
    RunCommand(ID_VIEW_SCROLL_AMOUNT, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_SCROLL_CONFIG_VERTICAL, "90");
        dialog.SetDlgItemText(IDC_SCROLL_CONFIG_HORIZONTAL, "20");
        return IDOK;
    });
    EXPECT_EQ(settings.scrollCommandRatio[0], 20);
    EXPECT_EQ(settings.scrollCommandRatio[1], 90);
    EXPECT_EQ(Stored("TrackSheet.ini", "General", "ScrollCmdRatio"), "20,90");
}

TEST_F(PerformDlgTest, LowLoadPlayStartsAtTheSongsStartWhateverThePlayPosition) {
    View().SetPlayPosition(8 * kMeasure, FALSE, nullptr, TRUE);
    CTrackMonitorBar* monitor = CTrackMonitorBar::GetInstance();
    ASSERT_NE(monitor, nullptr);
    monitor->UpdateTarget(FALSE);
    ASSERT_TRUE(monitor->GetMonitorWnd()->IsRunning()) << "the bar draws before the dialog";
    RunCommand(ID_PLAY_LOW_LOAD, [&](CDialog& dialog) {
        EXPECT_FALSE(monitor->GetMonitorWnd()->IsRunning()) << "the track monitor stands still";
        auto* performOnly = dynamic_cast<CPerformOnlyDlg*>(&dialog);
        EXPECT_NE(performOnly, nullptr);
        if (!performOnly)
            return IDOK;
        Click(dialog, IDC_PERFORM_ONLY_PLAY);
        EXPECT_EQ(performOnly->GetThread().GetSong(), Song());
        Click(dialog, IDC_PERFORM_ONLY_STOP);
        EXPECT_LT(performOnly->GetThread().GetPosition(), kMeasure) << "played from tick 0";
        EXPECT_FALSE(View().IsPlaying()) << "the view does not follow";
        return IDOK;
    });
    EXPECT_EQ(View().GetPlayPosition(), 8 * kMeasure);
    EXPECT_TRUE(monitor->GetMonitorWnd()->IsRunning()) << "and draws again afterwards";
}

TEST_F(PerformDlgTest, TheConversionEndsForASongWhoseFirstTrackIsNotAConductorTrack) {
    std::unique_ptr<CTrack> conductor = Song()->RemoveTrack(0);
    Song()->RebuildMeasures();
    RunCommand(ID_PLAY_CALCULATE_TIME, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_PERFORM_TIME_SECONDS, "30");
        const CString measure = Text(dialog, IDC_PERFORM_TIME_MEASURE);
        EXPECT_FALSE(measure.IsEmpty());
        EXPECT_LE(atoi(measure.GetString()), 10000);
        return IDOK;
    });
    Song()->InsertTrack(0, std::move(conductor));
    Song()->RebuildMeasures();
}
