#include <vector>

#include "EditDialogTestSupport.h"
#include "dialogs/SelectionFilterCCDetailDlg.h"
#include "dialogs/SelectionFilterDlg.h"
#include "foundation/IniFile.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ListBox.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventText.h"
#include "song/SelectionFilter.h"

namespace {

class SelectionFilterDlgTest : public EditDialogTest {
protected:
    CSelectionFilter* Filter() { return View().GetSelection()->GetFilter(); }
    // The selection states of the events of the current track from tick 480 on.
    std::vector<int> States() {
        std::vector<int> states;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetTick() >= 480 && event->GetType() != kEventTypeEndOfTrack)
                states.push_back(event->GetSelectionState());
        }
        return states;
    }
    static CString ListLine(CDialog& dialog, int index) {
        CString text;
        static_cast<CListBox*>(dialog.GetDlgItem(IDC_SELFILTER_CC_LIST))->GetText(index, text);
        return text;
    }
    static int ListCount(CDialog& dialog) {
        return static_cast<CListBox*>(dialog.GetDlgItem(IDC_SELFILTER_CC_LIST))->GetCount();
    }
};

} // namespace

TEST_F(SelectionFilterDlgTest,
       AFilterWithoutFlagsShowsTheLastRangesWithEveryCheckOffAndOkWritesAnEmptyFilter) {
    CIniFile ini("Dialog\\SelectionFilter.ini", CIniFile::kUserFolder);
    ini.WriteInt("General", "ValueMin", 10);
    ini.WriteInt("General", "ValueMax", 50);
    ini.WriteInt("General", "TickKind", 2);
    AddNote(480, 60);
    SelectRange(480, 960);
    Filter()->m_flags = 0;
    RunWithDialog(ID_EDIT_REFINE_RANGE, [&](CDialog& dialog) {
        auto& filter = static_cast<CSelectionFilterDlg&>(dialog);
        EXPECT_EQ(Text(dialog, IDC_SELFILTER_VALUE_MIN), "10");
        EXPECT_EQ(Text(dialog, IDC_SELFILTER_VALUE_MAX), "50");
        EXPECT_EQ(filter.GetRangeWnd(CSelectionFilterDlg::kValue).GetRange().end, 50);
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SELFILTER_TICK_KIND))->GetCurSel(), 2);
        for (int id :
             {IDC_SELFILTER_VALUE, IDC_SELFILTER_NOTE, IDC_SELFILTER_CONTROL_CHANGE, IDC_SELFILTER_CHORD})
            EXPECT_EQ(dialog.IsDlgButtonChecked(id), static_cast<UINT>(BST_UNCHECKED)) << id;
        // A range's controls follow its check; the controller list its kind.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SELFILTER_VALUE_MIN)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SELFILTER_CC_DETAIL)->IsWindowEnabled());
        EXPECT_EQ(ListLine(dialog, 0), "（全種類）");
        SaveWindowSnapshot(&dialog, "SelectionFilterDlg");
        Check(dialog, IDC_SELFILTER_VALUE, true);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_SELFILTER_VALUE_MIN)->IsWindowEnabled());
        Check(dialog, IDC_SELFILTER_VALUE, false);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(Filter()->m_flags, 0u);
    EXPECT_EQ(States(), (std::vector<int>{kSelected}));
}

TEST_F(SelectionFilterDlgTest, NotesWithTheHighestChordToneKeepOnlyTheTopOfEachChord) {
    AddNote(480, 60);
    AddNote(485, 64);
    AddNote(488, 67);
    AddNote(960, 72); // alone
    auto text = std::make_unique<CEventText>("words");
    AddEvent(600, std::move(text));
    SelectRange(480, 1440);
    const int undos = Undos();
    RunWithDialog(ID_EDIT_REFINE_RANGE, [&](CDialog& dialog) {
        Check(dialog, IDC_SELFILTER_NOTE, true);
        Check(dialog, IDC_SELFILTER_CHORD_TOP, true);
        Type(dialog, IDC_SELFILTER_NOTE_ERROR, "10");
        Click(dialog, IDC_SELFILTER_APPLY);
        EXPECT_EQ(States(), (std::vector<int>{kSelectedButFiltered, kSelectedButFiltered, kSelected,
                                              kSelectedButFiltered, kSelectedButFiltered}));
        // Taking the note kind away lets everything pass again; Cancel keeps what Apply wrote.
        Check(dialog, IDC_SELFILTER_CHORD_TOP, false);
        Click(dialog, IDC_SELFILTER_APPLY);
        EXPECT_EQ(States(),
                  (std::vector<int>{kSelected, kSelected, kSelected, kSelectedButFiltered, kSelected}));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(Filter()->m_flags, static_cast<DWORD>(CSelectionFilter::kNote));
    EXPECT_EQ(Filter()->m_noteWindow, 10);
    // The filter is no edit of the song.
    EXPECT_EQ(Undos(), undos);
    EXPECT_TRUE(IsCommandEnabled(&View(), ID_EDIT_REFINE_RANGE, TRUE));
}

TEST_F(SelectionFilterDlgTest, RangesBeyondTheScaleAndDragsInTheWindowsReachTheEditsAndTheFilter) {
    AddNote(480, 60);
    SelectRange(480, 960);
    RunWithDialog(ID_EDIT_REFINE_RANGE, [&](CDialog& dialog) {
        auto& filter = static_cast<CSelectionFilterDlg&>(dialog);
        Check(dialog, IDC_SELFILTER_VALUE, true);
        Type(dialog, IDC_SELFILTER_VALUE_MIN, "-100");
        Type(dialog, IDC_SELFILTER_VALUE_MAX, "200");
        EXPECT_EQ(filter.GetRangeWnd(CSelectionFilterDlg::kValue).GetRange().begin, -100);
        EXPECT_EQ(filter.GetRangeWnd(CSelectionFilterDlg::kValue).GetRange().end, 200);
        Check(dialog, IDC_SELFILTER_GATE, true);
        Check(dialog, IDC_SELFILTER_GATE_OUTSIDE, true);
        EXPECT_TRUE(filter.GetRangeWnd(CSelectionFilterDlg::kGate).GetOutside());
        // What a drag reports.
        filter.GetRangeWnd(CSelectionFilterDlg::kGate).SetRange(CRange(240, 960), TRUE);
        EXPECT_EQ(Text(dialog, IDC_SELFILTER_GATE_MIN), "240");
        EXPECT_EQ(Text(dialog, IDC_SELFILTER_GATE_MAX), "960");
        Type(dialog, IDC_SELFILTER_VALUE_MAX, "99999");
        EXPECT_EQ(Text(dialog, IDC_SELFILTER_VALUE_MAX), "9999");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    const CSelectionFilter* filter = Filter();
    EXPECT_EQ(filter->m_flags, static_cast<DWORD>(CSelectionFilter::kValue | CSelectionFilter::kGate));
    EXPECT_EQ(filter->m_outside, CSelectionFilter::kOutsideGate);
    EXPECT_EQ(filter->m_valueRange.begin, -100);
    EXPECT_EQ(filter->m_valueRange.end, 9999);
    EXPECT_EQ(filter->m_gateRange.begin, 240);
    EXPECT_EQ(filter->m_gateRange.end, 960);
    // The note's gate 120 lies outside the inverted gate range: it passes.
    EXPECT_EQ(States(), (std::vector<int>{kSelected}));
    CIniFile ini("Dialog\\SelectionFilter.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "GateMin", 0), 240);
    EXPECT_EQ(ini.GetInt("General", "GateOutside", 0), 1);
    // The next opening takes the selection's filter over.
    RunWithDialog(ID_EDIT_REFINE_RANGE, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SELFILTER_GATE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SELFILTER_GATE_OUTSIDE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SELFILTER_STEP), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(Text(dialog, IDC_SELFILTER_VALUE_MIN), "-100");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(SelectionFilterDlgTest, TheControllerPickerRefusesAnEmptyIndividualChoiceAndFillsTheList) {
    AddNote(480, 60);
    SelectRange(480, 960);
    RunWithDialog(ID_EDIT_REFINE_RANGE, [&](CDialog& dialog) {
        auto& filter = static_cast<CSelectionFilterDlg&>(dialog);
        Check(dialog, IDC_SELFILTER_CONTROL_CHANGE, true);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_SELFILTER_CC_DETAIL)->IsWindowEnabled());
        RunLater(0, [] {
            auto& detail = *static_cast<CSelectionFilterCCDetailDlg*>(GetActiveModalWindow());
            EXPECT_FALSE(detail.GetDlgItem(IDC_SELFILTER_CC_TREE)->IsWindowEnabled());
            Check(detail, IDC_SELFILTER_CC_INDIVIDUAL, true);
            EXPECT_TRUE(detail.GetDlgItem(IDC_SELFILTER_CC_TREE)->IsWindowEnabled());
            detail.SendMessage(WM_COMMAND, IDOK);
            EXPECT_EQ(GetActiveModalWindow(), &detail);
            // A folder's check reaches its macros; the table follows the tree.
            CSelectionFilterCCTreeCtrl& tree = detail.GetTree();
            const HTREEITEM volume = FindTreeItem(tree, "Volume");
            const HTREEITEM panpot = FindTreeItem(tree, "Panpot");
            ASSERT_NE(volume, nullptr);
            tree.SetCheckRecursive(FindTreeItem(tree, "Pitch Bend and Pressure"), TRUE);
            tree.SetCheckRecursive(volume, TRUE);
            tree.SetCheckRecursive(panpot, TRUE);
            tree.SetCheckRecursive(panpot, FALSE);
            EXPECT_EQ(tree.GetTable()[7], 1);
            EXPECT_EQ(tree.GetTable()[10], 0);
            EXPECT_EQ(tree.GetTable()[1001], 1);
            detail.SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_SELFILTER_CC_DETAIL);
        ASSERT_EQ(ListCount(dialog), 4);
        EXPECT_EQ(ListLine(dialog, 0), "0007: Volume");
        EXPECT_EQ(ListLine(dialog, 1), "1000: Pitch Bend");
        Click(dialog, IDC_SELFILTER_APPLY);
        EXPECT_TRUE(filter.IsIndividually());
        // "Unlock All" and the switch off: the list shows every kind again.
        RunLater(0, [] {
            auto& detail = *static_cast<CSelectionFilterCCDetailDlg*>(GetActiveModalWindow());
            Click(detail, IDC_SELFILTER_CC_UNLOCK);
            EXPECT_EQ(detail.GetTree().GetTable()[7], 0);
            Check(detail, IDC_SELFILTER_CC_INDIVIDUAL, false);
            detail.SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_SELFILTER_CC_DETAIL);
        EXPECT_EQ(ListCount(dialog), 1);
        EXPECT_EQ(ListLine(dialog, 0), "（全種類）");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(BoxShown("一つも選ばれていません。"));
    const CSelectionFilter* filter = Filter();
    EXPECT_EQ(filter->m_flags,
              static_cast<DWORD>(CSelectionFilter::kControlChange | CSelectionFilter::kControlChangeIds));
    ASSERT_TRUE(filter->m_controlChangeIds);
    EXPECT_TRUE(filter->IsControlChangeIdAccepted(7));
    EXPECT_FALSE(filter->IsControlChangeIdAccepted(10));
    // The note is no control change.
    EXPECT_EQ(States(), (std::vector<int>{kSelectedButFiltered}));
}

TEST_F(SelectionFilterDlgTest, BatchChangeConfirmsLikeOkAndAsksForTheBatchDialog) {
    AddNote(480, 60);
    SelectRange(480, 960);
    CSelectionFilterDlg dialog(nullptr);
    EXPECT_EQ(RunModal(dialog,
                       [](CDialog& shown) {
                           Check(shown, IDC_SELFILTER_NOTE, true);
                           Click(shown, IDC_SELFILTER_BATCH);
                       }),
              IDOK);
    EXPECT_TRUE(dialog.IsBatchChangeRequested());
    EXPECT_EQ(Filter()->m_flags, static_cast<DWORD>(CSelectionFilter::kNote));
}

TEST_F(SelectionFilterDlgTest, RefineRangeIsEnabledWithASelectionAndMarkedWhileItsFilterActs) {
    EXPECT_FALSE(IsCommandEnabled(&View(), ID_EDIT_REFINE_RANGE, TRUE));
    SelectRange(480, 960);
    EXPECT_TRUE(IsCommandEnabled(&View(), ID_EDIT_REFINE_RANGE, TRUE));
    EXPECT_EQ(CheckOf(ID_EDIT_REFINE_RANGE), 0);
    Filter()->m_flags = CSelectionFilter::kTempo;
    EXPECT_EQ(CheckOf(ID_EDIT_REFINE_RANGE), 1);
}
