#include "EditDialogTestSupport.h"
#include "dialogs/SelectionFilterDlg.h"
#include "foundation/IniFile.h"
#include "platform/core/Thread.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/RangeWnd.h"
#include "ui/controls/WindowHelpers.h"

namespace {

class StoredValueRangeTest : public EditDialogTest {
protected:
    int GateAt(int tick) {
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == kEventTypeNote && event->GetTick() == tick)
                return static_cast<const CEventNote*>(event)->GetGate();
        }
        return -1;
    }
};

} // namespace

// Each field shows a stored value outside its range as the nearer end of the range, so that the
// command never sees it.
TEST_F(StoredValueRangeTest, DialogFieldsHoldAStoredValueOutsideTheirRange) {
    const struct {
        UINT command;
        const char* file;
        const char* section;
        const char* key;
        const char* stored;
        int field;
        const char* shown;
    } cases[] = {
        {ID_EDIT_REFINE_RANGE, "Dialog\\SelectionFilter.ini", "General", "ValueMax", "2147483647",
         IDC_SELFILTER_VALUE_MAX, "9999"},
        {ID_EDIT_REFINE_RANGE, "Dialog\\SelectionFilter.ini", "General", "ValueMin", "-2147483648",
         IDC_SELFILTER_VALUE_MIN, "-9999"},
        {ID_EVENTS_CORRECT_OVERLAPPING_NOTES, "Dialog\\CorrectionOverlapNote.ini", "General", "Offset",
         "-2147483648", IDC_OVERLAP_GAP, "0"},
        {ID_EVENTS_HARMONY_PARTS, "Dialog\\Chorus.ini", "General", "Shift0", "-2147483648",
         IDC_CHORUS_SHIFT_FIRST, "1"},
        {ID_EVENTS_STROKE, "Dialog\\Stroke.ini", "Default", "VelMinusStep", "-2147483648",
         IDC_STROKE_VELOCITY_STEP, "127"},
        {ID_INSERT_CONTROL_CHANGES, "Dialog\\InsertCC.ini", "General", "Step", "-2147483647",
         IDC_INSERTCC_STEP, "0"},
        {ID_INSERT_POUR_LYRICS, "Dialog\\PourLyrics.ini", "General", "Step", "-2147483647", IDC_LYRICS_STEP,
         "0"},
    };
    AddNote(480, 60);
    AddNote(480, 64);
    SelectRange(480, 960);
    for (const auto& c : cases) {
        CIniFile(c.file, CIniFile::kUserFolder).WriteString(c.section, c.key, c.stored);
        bool opened = false;
        RunWithDialog(c.command, [&](CDialog& dialog) {
            opened = true;
            EXPECT_EQ(Text(dialog, c.field), c.shown) << c.key;
            dialog.SendMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_TRUE(opened) << c.key;
    }
}

TEST_F(StoredValueRangeTest, ANegativeStoredOverlapGapLengthensNoNote) {
    AddNote(0, 60, 480);
    AddNote(240, 60, 480);
    for (const char* stored : {"-100", "-2147483648"}) {
        CIniFile("Dialog\\CorrectionOverlapNote.ini", CIniFile::kUserFolder)
            .WriteString("General", "Offset", stored);
        RunWithDialog(ID_EVENTS_CORRECT_OVERLAPPING_NOTES,
                      [&](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
        EXPECT_EQ(GateAt(0), 240) << stored;
        EXPECT_EQ(CIniFile("Dialog\\CorrectionOverlapNote.ini", CIniFile::kUserFolder)
                      .GetInt("General", "Offset", -1),
                  0);
    }
}

// Refine Range with a tick kind past its list and an inverted tick range stored: the kind becomes
// the list's default, and the inverted range, shown outside-mode, paints nothing past the bar's
// frame.
TEST_F(StoredValueRangeTest, RefineRangeShowsAStoredTickKindPastItsListAsTheDefaultAndPaintsInsideTheBar) {
    CIniFile ini("Dialog\\SelectionFilter.ini", CIniFile::kUserFolder);
    ini.WriteInt("General", "TickKind", 99);
    ini.WriteInt("General", "TickMin", 9999);
    ini.WriteInt("General", "TickMax", 0);
    ini.WriteInt("General", "TickOutside", 1);
    AddNote(480, 60);
    SelectRange(480, 960);
    RunWithDialog(ID_EDIT_REFINE_RANGE, [&](CDialog& dialog) {
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SELFILTER_TICK_KIND))->GetCurSel(), 0);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SELFILTER_TICK_OUTSIDE), static_cast<UINT>(BST_CHECKED));
        Check(dialog, IDC_SELFILTER_TICK, true);
        CRangeWnd& bar =
            static_cast<CSelectionFilterDlg&>(dialog).GetRangeWnd(CSelectionFilterDlg::kPosition);
        ASSERT_TRUE(bar.IsWindowEnabled());
        CRect inner = bar.GetBarRect();
        inner.DeflateRect(1, 1);
        const CSize size = GetClientSize(&bar);
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        int past = 0;
        CBmpDC surface(bar.GetSurface());
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                past += !inner.PtInRect(CPoint(x, y)) && surface.GetPixel(x, y) == highlight ? 1 : 0;
        EXPECT_EQ(past, 0) << "highlighted pixels outside the bar";
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
}
