#include "dialogs/SelectDlg.h"

#include "editing/SelectionEventList.h"
#include "editing/SelectionRoll.h"
#include "platform/gui/ComboBox.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

constexpr int kBar = 1920; // 4/4 at 480 ticks per quarter

class SelectDlgTest : public DialogTest {
protected:
    // Types the two positions and presses button. An OK that applied closes the dialog and stores
    // the kind; one that did not (refused true) must leave it open, and the fixture cancels it.
    void Select(const char* from, const char* to, int button, const std::function<void(CDialog&)>& setUp = {},
                bool refused = false) {
        RunCommand(ID_EDIT_SELECT_RANGE, [&](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_SELECT_FROM, from);
            dialog.SetDlgItemText(IDC_SELECT_TO, to);
            if (setUp)
                setUp(dialog);
            if (!refused)
                return button;
            Click(dialog, button);
            return kStaysOpen;
        });
    }
    struct SRange {
        std::vector<UINT> tracks;
        int from = 0;
        int to = 0;
    };
    SRange Range() {
        SRange range;
        CUIntArray tracks;
        if (!View().GetSelection()->GetTracksAndRange(&tracks, &range.from, &range.to))
            return {};
        for (int i = 0; i < tracks.GetSize(); ++i)
            range.tracks.push_back(tracks[i]);
        return range;
    }
    static void ChooseTracks(CDialog& dialog, int first, int last) {
        Check(dialog, IDC_SELECT_TRACK_RANGE);
        static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SELECT_FIRST_TRACK))->SetCurSel(first);
        static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SELECT_LAST_TRACK))->SetCurSel(last);
    }
};

} // namespace

TEST_F(SelectDlgTest, StartsFromThePlayPositionAndEnablesTheTrackControlsByKind) {
    View().SetPlayPosition(kBar + 240, FALSE, nullptr, TRUE);
    RunCommand(ID_EDIT_SELECT_RANGE, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_SELECT_FROM), "2:240");
        EXPECT_EQ(Text(dialog, IDC_SELECT_TO), "3");
        EXPECT_TRUE(Enabled(dialog, IDC_SELECT_TRACK_CURRENT));
        EXPECT_FALSE(Enabled(dialog, IDC_SELECT_FIRST_TRACK));
        Check(dialog, IDC_SELECT_TRACK_RANGE);
        EXPECT_TRUE(Enabled(dialog, IDC_SELECT_FIRST_TRACK));
        EXPECT_TRUE(Enabled(dialog, IDC_SELECT_LAST_LABEL));
        Check(dialog, IDC_SELECT_KIND_EVENT_LIST);
        EXPECT_FALSE(Enabled(dialog, IDC_SELECT_TRACK_GROUP));
        EXPECT_FALSE(Enabled(dialog, IDC_SELECT_TRACK_ALL));
        EXPECT_FALSE(Enabled(dialog, IDC_SELECT_FIRST_TRACK));
        auto* first = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SELECT_FIRST_TRACK));
        EXPECT_EQ(first->GetCount(), Song()->GetTrackCount());
        EXPECT_EQ(first->GetCurSel(), 1);
        SaveWindowSnapshot(&dialog, "SelectDialog");
        return IDCANCEL;
    });
}

TEST_F(SelectDlgTest, AReversedRangeSelectsWholeBarsOfTheCurrentTrackAndOkStoresTheKind) {
    Select("5", "3", IDOK);
    EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
    const SRange range = Range();
    EXPECT_EQ(range.tracks, std::vector<UINT>{1});
    EXPECT_EQ(range.from, 2 * kBar);
    EXPECT_EQ(range.to, 4 * kBar);
    EXPECT_EQ(Stored("Dialog\\Select.ini", "General", "Kind"), "0");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SelectDlgTest, TrackRangesAndAllTracksTakeTheTracksTheUserChose) {
    Select("1", "2", IDOK, [](CDialog& dialog) { ChooseTracks(dialog, 2, 1); });
    EXPECT_EQ(Range().tracks, (std::vector<UINT>{1, 2}));
    Select("1", "2", IDOK, [](CDialog& dialog) { ChooseTracks(dialog, 1, 2); });
    EXPECT_EQ(Range().tracks, (std::vector<UINT>{1, 2}));
    Select("1:480", "2", IDOK, [](CDialog& dialog) { Check(dialog, IDC_SELECT_TRACK_ALL); });
    EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionAllTrack);
    EXPECT_EQ(Range().from, 480);
    EXPECT_EQ(Range().to, kBar);
}

TEST_F(SelectDlgTest, ApplyLeavesTheDialogOpenAndCancelKeepsTheSelectionWithoutStoringTheKind) {
    RunCommand(ID_EDIT_SELECT_RANGE, [&](CDialog& dialog) {
        Check(dialog, IDC_SELECT_TRACK_ALL);
        dialog.SetDlgItemText(IDC_SELECT_FROM, "2");
        dialog.SetDlgItemText(IDC_SELECT_TO, "3");
        Click(dialog, IDC_SELECT_APPLY);
        EXPECT_EQ(GetActiveModalWindow(), &dialog);
        EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionAllTrack);
        return IDCANCEL;
    });
    EXPECT_EQ(Range().from, kBar);
    EXPECT_EQ(Range().to, 2 * kBar);
    EXPECT_EQ(Stored("Dialog\\Select.ini", "General", "Kind"), "<none>");
}

TEST_F(SelectDlgTest, RangesThatCannotBeSelectedLeaveTheDialogOpenAndTheSelectionAsItWas) {
    struct SCase {
        const char* from;
        const char* to;
        const char* message; // null: the parser's own message
    };
    const SCase cases[] = {
        {"", "3", "小節を指定してください。"},
        {"2", " ", "小節を指定してください。"},
        {"3", "3:0", "小節範囲が空です。"},
        // A bar that does not evaluate is the parser's message, never a selection from tick 0.
        {"2*(", "3", nullptr},
        {"2", "nothing+", nullptr},
    };
    for (const SCase& test : cases) {
        View().SetSelection(new CSelectionAllTrack(5 * kBar, 6 * kBar));
        m_messages->Clear();
        Select(test.from, test.to, IDOK, {}, true);
        ASSERT_EQ(Boxes().size(), 1u) << test.from << " " << test.to;
        if (test.message)
            EXPECT_EQ(Boxes()[0], test.message);
        else
            EXPECT_EQ(Boxes()[0].Find("小節"), -1) << Boxes()[0].GetString();
        EXPECT_EQ(Range().from, 5 * kBar) << test.from << " " << test.to;
    }
    EXPECT_EQ(Stored("Dialog\\Select.ini", "General", "Kind"), "<none>");
}

TEST_F(SelectDlgTest, EventListRowsCoverTheEventsInTheRangeAndAnEmptyRangeSelectsNothing) {
    AddNote(0, 60, 100, 100, false);
    AddNote(kBar, 62, 100, 100, false);
    AddNote(kBar + 960, 64, 100, 100, false);
    AddNote(2 * kBar, 65, 100, 100, false);
    Select("2", "3", IDOK, [](CDialog& dialog) { Check(dialog, IDC_SELECT_KIND_EVENT_LIST); });
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionEventList);
    const auto* rows = static_cast<CSelectionEventList*>(View().GetSelection());
    ASSERT_LT(rows->GetFirstRow(), Track()->GetEventCount());
    EXPECT_EQ(Track()->GetEvent(rows->GetFirstRow())->GetTick(), kBar);
    EXPECT_EQ(rows->GetEndRow() - rows->GetFirstRow(), 2);
    EXPECT_EQ(Stored("Dialog\\Select.ini", "General", "Kind"), "1");

    // Past the last note only End of Track is left, which is never a row: OK does not close.
    CIniFile("Dialog\\Select.ini", CIniFile::kUserFolder).WriteInt("General", "Kind", 0);
    Select(
        "20", "30", IDOK, [](CDialog& dialog) { Check(dialog, IDC_SELECT_KIND_EVENT_LIST); }, true);
    EXPECT_EQ(Stored("Dialog\\Select.ini", "General", "Kind"), "0");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(View().GetSelection(), rows);
}

TEST_F(SelectDlgTest, EventGraphKindsSelectTheGraphsWholeValueRange) {
    Select("1", "2", IDOK, [](CDialog& dialog) { Check(dialog, IDC_SELECT_KIND_GRAPH1); });
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionEventGraph);
    const auto* graph = static_cast<CSelectionEventGraph*>(View().GetSelection());
    EXPECT_EQ(graph->GetContentKind(), CSelectionEventGraph::kContentVelocity);
    EXPECT_EQ(graph->GetRects().GetRect(0), CRect(0, 0, kBar, 128));
    EXPECT_EQ(Stored("Dialog\\Select.ini", "General", "Kind"), "3");

    // On the conductor track the graphs show tempo, 0 to 512.
    View().SetCurrentTrack(0, FALSE);
    Select("1", "2", IDOK, [](CDialog& dialog) { Check(dialog, IDC_SELECT_KIND_GRAPH1); });
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionEventGraph);
    const auto* tempo = static_cast<CSelectionEventGraph*>(View().GetSelection());
    EXPECT_EQ(tempo->GetContentKind(), CSelectionEventGraph::kContentTempo);
    EXPECT_EQ(tempo->GetRects().GetRect(0), CRect(0, 0, kBar, 513));
}
