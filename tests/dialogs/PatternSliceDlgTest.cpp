#include <utility>
#include <vector>

#include "EditDialogTestSupport.h"
#include "dialogs/PatternSliceDlg.h"
#include "foundation/IniFile.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

namespace {

class PatternSliceDlgTest : public EditDialogTest {
protected:
    static constexpr int kBar = 1920;
    static std::vector<std::pair<int, int>> Slices(const CSlicePattern& pattern) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < pattern.GetCount(); ++i)
            out.emplace_back(pattern.GetAt(i).tick, pattern.GetAt(i).velocity);
        return out;
    }
    static void Radio(CDialog& dialog, int id) {
        dialog.CheckDlgButton(IDC_SLICE_MODE_CAPTURE,
                              id == IDC_SLICE_MODE_CAPTURE ? BST_CHECKED : BST_UNCHECKED);
        dialog.CheckDlgButton(IDC_SLICE_MODE_REGISTERED,
                              id == IDC_SLICE_MODE_REGISTERED ? BST_CHECKED : BST_UNCHECKED);
        Click(dialog, id);
    }
};

} // namespace

TEST_F(PatternSliceDlgTest, CapturingKeepsTheFirstNoteAndThoseBeyondTheToleranceOfTheNoteBefore) {
    const struct {
        std::vector<int> offsets;
        int tolerance;
        std::vector<int> slices;
    } cases[] = {
        {{0, 5, 12, 30}, 10, {0, 30}},
        {{100, 105}, 10, {100}},
        {{0, 5, 12, 30}, 0, {0, 5, 12, 30}},
        {{}, 10, {}},
    };
    int bar = 2;
    for (const auto& entry : cases) {
        for (int offset : entry.offsets)
            AddNote((bar - 1) * kBar + offset, 60);
        CSlicePattern pattern;
        CPatternSliceDlg::CapturePattern(bar, entry.tolerance, &pattern);
        std::vector<int> ticks;
        for (const auto& slice : Slices(pattern))
            ticks.push_back(slice.first);
        EXPECT_EQ(ticks, entry.slices) << "bar " << bar;
        ++bar;
    }
}

TEST_F(PatternSliceDlgTest, ARegisteredPatternSlicesTheRangeAndIsRememberedAsTheDefault) {
    for (int offset : {0, 5, 12, 30})
        AddNote(kBar + offset, 60, 60);
    AddNote(2 * kBar, 64, 1920);
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_PATTERN_SLICE, [&](CDialog& dialog) {
        // Without a selection: the bar after the play position's bar.
        EXPECT_EQ(Text(dialog, IDC_SLICE_PATTERN_MEASURE), "1");
        EXPECT_EQ(Text(dialog, IDC_SLICE_FIRST), "2");
        EXPECT_EQ(Text(dialog, IDC_SLICE_LAST), "2");
        Type(dialog, IDC_SLICE_PATTERN_MEASURE, "2");
        Type(dialog, IDC_SLICE_TOLERANCE, "10");
        SaveWindowSnapshot(&dialog, "PatternSliceDlg");
        RunLater(0, [] {
            auto* input = static_cast<CDialog*>(GetActiveModalWindow());
            input->SetDlgItemText(IDC_INPUT_TEXT, "Beat");
            input->SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_SLICE_REGISTER);
        Radio(dialog, IDC_SLICE_MODE_REGISTERED);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SLICE_TOLERANCE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_SLICE_PATTERNS)->IsWindowEnabled());
        EXPECT_EQ(static_cast<CPatternSliceDlg&>(dialog).GetPatternList().GetCurSel(), 0);
        Type(dialog, IDC_SLICE_FIRST, "3");
        Type(dialog, IDC_SLICE_LAST, "3");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    CIniFile ini("Dialog\\PatternSlice.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetString("PresetList", "Data000", "", false), "Beat");
    EXPECT_EQ(ini.GetString("Preset\\Beat", "Data", "", false), "t0,v100,t30,v100");
    EXPECT_EQ(ini.GetString("General", "DefPreset", "", false), "Beat");
    EXPECT_EQ(ini.GetInt("General", "SrcMode", 0), 1);
    EXPECT_EQ(Undos(), undos + 1);
    // The whole-bar note of bar 3 was cut at 0 and 30.
    EXPECT_EQ(CountEvents(kEventTypeNote), 6);
    RunWithDialog(ID_EVENTS_PATTERN_SLICE, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SLICE_MODE_REGISTERED), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(static_cast<CPatternSliceDlg&>(dialog).GetPatternList().GetCurSel(), 0);
        // Deleting the pattern removes its section and its name.
        Click(dialog, IDC_SLICE_DELETE);
        EXPECT_EQ(static_cast<CPatternSliceDlg&>(dialog).GetPatternList().GetCount(), 0);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    CIniFile reread("Dialog\\PatternSlice.ini", CIniFile::kUserFolder);
    EXPECT_EQ(reread.GetString("Preset\\Beat", "Data", "gone", false), "gone");
}

TEST_F(PatternSliceDlgTest, TheRegisteredModeWithoutAChoiceAsksForOneAndTheRangeFollowsTheSelection) {
    AddNote(kBar, 60);
    SelectRange(kBar, 3 * kBar);
    CPatternSliceDlg dialog(nullptr);
    const INT_PTR result = RunModal(
        dialog,
        [](CDialog& shown) {
            EXPECT_EQ(Text(shown, IDC_SLICE_FIRST), "2");
            EXPECT_EQ(Text(shown, IDC_SLICE_LAST), "3");
            Radio(shown, IDC_SLICE_MODE_REGISTERED);
            shown.SendMessage(WM_COMMAND, IDOK);
        },
        EEnd::kStaysOpen);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(BoxShown("パターンを選択してください。"));
}

TEST_F(PatternSliceDlgTest, AnEmptyPatternNameIsAskedForAgainAndCancelRegistersNothing) {
    AddNote(0, 60);
    int prompts = 0;
    RunWithDialog(ID_EVENTS_PATTERN_SLICE, [&](CDialog& dialog) {
        // The first prompt is confirmed empty, the second cancelled.
        RunLater(0, [&] {
            ++prompts;
            GetActiveModalWindow()->SendMessage(WM_COMMAND, IDOK);
            RunLater(0, [&] {
                ++prompts;
                GetActiveModalWindow()->SendMessage(WM_COMMAND, IDCANCEL);
            });
        });
        Click(dialog, IDC_SLICE_REGISTER);
        EXPECT_EQ(static_cast<CPatternSliceDlg&>(dialog).GetPatternList().GetCount(), 0);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(BoxShown("パターン名を入力してください。"));
    CIniFile ini("Dialog\\PatternSlice.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetString("PresetList", "Count", "none", false), "none");
}
