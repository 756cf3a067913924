#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "foundation/IniFile.h"
#include "platform/gui/Edit.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "preferences/ConfigSheetTable.h"

namespace {

// The integer fields of the settings pages as the user works them: the spin's arrows and the Up
// and Down keys step them, and a typed number is checked when the field is left.
class ConfigSheetIntFieldTest : public CAppTest {
protected:
    struct SField {
        const char* name;
        int page;
        int edit;
        int spin;
        int min;
        int max;
    };
    static CString TextOf(CWnd* window) {
        CString text;
        window->GetWindowText(text);
        return text;
    }
    static void Type(CWnd* edit, const char* digits) {
        for (const char* at = digits; *at; ++at) {
            const char text[2] = {*at, 0};
            SimulateKey(edit, static_cast<UINT>(*at), true, false, false, false, text);
            SimulateKey(edit, static_cast<UINT>(*at), false);
        }
    }
};

} // namespace

TEST_F(ConfigSheetIntFieldTest, SpinsAndArrowKeysStepTheFieldsAndATypedNumberIsCheckedWhenTheFieldIsLeft) {
    const SField fields[] = {
        {"font size", 10, 1343, 1342, 6, 256},
        {"MIDI-IN channel", 2, 1011, 1012, 1, 16},
        {"gate of sliced notes", 1, 1302, 1303, 1, 100},
    };
    for (const SField& field : fields) {
        SCOPED_TRACE(field.name);
        OnPreferencesPage<CConfigSheetTable>(
            field.page,
            [&](CConfigSheetTable* page) {
                CWnd* edit = page->GetDlgItem(field.edit);
                auto* spin = dynamic_cast<CSpinButtonCtrl*>(page->GetDlgItem(field.spin));
                ASSERT_NE(edit, nullptr);
                ASSERT_NE(spin, nullptr);
                int lower = 0, upper = 0;
                spin->GetRange32(lower, upper);
                EXPECT_EQ(lower, field.min);
                EXPECT_EQ(upper, field.max);
                page->SetDlgItemText(field.edit, FormatText("%d", field.min + 1));
                spin->Step(TRUE);
                EXPECT_EQ(TextOf(edit), FormatText("%d", field.min + 2)) << "the spin's up arrow";
                spin->Step(FALSE);
                EXPECT_EQ(TextOf(edit), FormatText("%d", field.min + 1)) << "the spin's down arrow";
                edit->SetFocus();
                SimulateKey(edit, VK_UP, true);
                SimulateKey(edit, VK_UP, false);
                EXPECT_EQ(TextOf(edit), FormatText("%d", field.min + 2)) << "the Up key";
                SimulateKey(edit, VK_DOWN, true);
                SimulateKey(edit, VK_DOWN, false);
                EXPECT_EQ(TextOf(edit), FormatText("%d", field.min + 1)) << "the Down key";
                // A number typed digit by digit, its first digit below the range.
                page->SetDlgItemText(field.edit, "");
                Type(edit, "14");
                EXPECT_EQ(TextOf(edit), "14");
                // A number past the range is held to it when the field is left.
                page->SetDlgItemText(field.edit, "");
                Type(edit, "999");
                spin->SetFocus();
                EXPECT_EQ(TextOf(edit), FormatText("%d", std::min(field.max, 999)));
                page->SetDlgItemText(field.edit, "");
                Type(edit, "14");
                spin->SetFocus();
            },
            true);
    }
    EXPECT_EQ(
        CIniFile(CConfigDlg::GetLayoutFileName(), CIniFile::kUserFolder).GetInt("EventList", "FontSize", 0),
        14);
}
