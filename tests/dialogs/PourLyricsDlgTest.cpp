#include <vector>

#include "EditDialogTestSupport.h"
#include "dialogs/PourLyricsDlg.h"
#include "foundation/IniFile.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventText.h"

namespace {

class PourLyricsDlgTest : public EditDialogTest {
protected:
    // {tick, text} of the current track's lyrics.
    std::vector<std::pair<int, CString>> Lyrics() {
        std::vector<std::pair<int, CString>> out;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == kEventTypeLyrics)
                out.emplace_back(event->GetTick(), static_cast<const CEventText*>(event)->GetText());
        }
        return out;
    }
    static void Radio(CDialog& dialog, int id) {
        for (int each : {IDC_LYRICS_MODE_EVEN, IDC_LYRICS_MODE_BEFORE, IDC_LYRICS_MODE_AFTER})
            dialog.CheckDlgButton(each, each == id ? BST_CHECKED : BST_UNCHECKED);
        Click(dialog, id);
    }
};

} // namespace

TEST_F(PourLyricsDlgTest, LinesArePouredAtEvenIntervalsFromTheStartAndTheTextIsRemembered) {
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    const int undos = Undos();
    RunWithDialog(ID_INSERT_POUR_LYRICS, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_LYRICS_STEP), FormatText("%d", Song()->GetResolution()));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LYRICS_DELETE), static_cast<UINT>(BST_CHECKED));
        // The note placements need no interval.
        Radio(dialog, IDC_LYRICS_MODE_BEFORE);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_LYRICS_STEP)->IsWindowEnabled());
        Radio(dialog, IDC_LYRICS_MODE_EVEN);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_LYRICS_STEP)->IsWindowEnabled());
        Type(dialog, IDC_LYRICS_STEP, "240");
        dialog.SetDlgItemText(IDC_LYRICS_TEXT, "la\r\nli\r\nlu");
        SaveWindowSnapshot(&dialog, "PourLyricsDlg");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(Lyrics(), (std::vector<std::pair<int, CString>>{{960, "la"}, {1200, "li"}, {1440, "lu"}}));
    EXPECT_EQ(Undos(), undos + 1);
    CIniFile ini("Dialog\\PourLyrics.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "Step", 0), 240);
    EXPECT_EQ(ini.GetString("General", "LastLyrics", "", false), "la___LF___li___LF___lu");
    RunWithDialog(ID_INSERT_POUR_LYRICS, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_LYRICS_STEP), "240");
        EXPECT_EQ(Text(dialog, IDC_LYRICS_TEXT), "");
        Click(dialog, IDC_LYRICS_RESTORE);
        EXPECT_EQ(Text(dialog, IDC_LYRICS_TEXT), "la\r\nli\r\nlu");
        // From a start after the second lyric only the third comes back; after the last, none.
        dialog.SetDlgItemText(IDC_LYRICS_START, "1:1300");
        Click(dialog, IDC_LYRICS_RECOVER);
        EXPECT_EQ(Text(dialog, IDC_LYRICS_TEXT), "lu\r\n");
        dialog.SetDlgItemText(IDC_LYRICS_START, "2:0");
        Click(dialog, IDC_LYRICS_RECOVER);
        EXPECT_EQ(Text(dialog, IDC_LYRICS_TEXT), "");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(PourLyricsDlgTest, ARefusedOrUnreadableOkKeepsTheDialogOpenAndStoresNothing) {
    CPourLyricsDlg dialog(nullptr);
    const INT_PTR result = RunModal(
        dialog,
        [](CDialog& shown) {
            shown.SetDlgItemText(IDC_LYRICS_START, "1+*:0");
            shown.SetDlgItemText(IDC_LYRICS_TEXT, "la");
            shown.SendMessage(WM_COMMAND, IDOK);
            // Nothing to delete and nothing to pour: the command refuses.
            shown.SetDlgItemText(IDC_LYRICS_START, "1:0");
            shown.SetDlgItemText(IDC_LYRICS_TEXT, "");
            shown.CheckDlgButton(IDC_LYRICS_DELETE, BST_UNCHECKED);
            shown.SendMessage(WM_COMMAND, IDOK);
        },
        EEnd::kStaysOpen);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Lyrics().empty());
    CIniFile ini("Dialog\\PourLyrics.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetString("General", "InsertMode", "none", false), "none");
}
