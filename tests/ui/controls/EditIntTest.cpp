#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/Paths.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "tests/platform/core/TempFolder.h"
#include "ui/controls/EditInt.h"

namespace {

constexpr int kEdit = 100;
constexpr int kSpin = 101;

const SDialogItemTemplate kItems[] = {
    EditText(kEdit, 7, 7, 60, 14),
    Control("", kSpin, "msctls_updown32", UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_AUTOBUDDY, 67, 7, 10, 14),
};
const SDialogTemplate kTemplate =
    DialogResource(9602, "numbers", 0, 0, 120, 40, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));

// A dialog that hands its field's EN_CHANGE to the field, as the program's dialogs do, and
// remembers the answers.
class CNumberDialog : public CDialog {
public:
    CEditInt m_field;
    std::vector<BOOL> m_changes;

    CString Text() const {
        CString text;
        m_field.GetWindowText(text);
        return text;
    }
    // Replaces the text as the user's typing does (the owner hears EN_CHANGE).
    void Type(const char* text) { m_field.SetWindowText(text); }
    int Changes() const {
        int count = 0;
        for (const BOOL changed : m_changes)
            count += changed ? 1 : 0;
        return count;
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_field.SubclassDlgItem(kEdit, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kEdit && HIWORD(wParam) == EN_CHANGE) {
            m_changes.push_back(m_field.OnChange());
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

class EditIntTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.CreateIndirect(&kTemplate));
        ShowAndActivate(&m_dialog);
    }
    void TearDown() override { ResetSimulatedInput(); }
    CEditInt& Field() { return m_dialog.m_field; }
    void Selection(int& start, int& end) { Field().GetSel(start, end); }

    CNumberDialog m_dialog;
};

TEST_F(EditIntTest, TypedTextIsRewrittenIntoTheNumberWithinTheRange) {
    struct SCase {
        int min, max, start;
        const char* typed;
        const char* shown;
        bool changed;
        int selectionStart, selectionEnd; // -1: not checked
    };
    const SCase cases[] = {
        {-64, 63, 5, "-", "-", false, -1, -1},          // the start of a negative number
        {0, 127, 5, "-", "5", false, 0, 1},             // no number: the old value, selected
        {0, 127, 5, "abc", "5", false, 0, 1},           //
        {1, 100, 5, "", "1", true, 0, 1},               // empty: the minimum, selected
        {-10, 10, 5, "", "0", true, 0, 1},              // empty with negatives allowed: 0
        {0, 127, 5, "007", "7", true, 1, 1},            // leading zeros
        {0, 127, 5, "12xy", "12", true, 2, 2},          // trailing characters
        {0, 127, 5, " +9", "9", true, 1, 1},            // blanks and a plus sign
        {0, 127, 5, "500", "127", true, 3, 3},          // above the maximum: caret after it
        {10, 127, 50, "3", "10", true, 0, 2},           // below the minimum: selected
        {0, 127, 5, "５", "5", false, 1, 1},            // a full-width digit, same value
        {-64, 63, 0, "－３", "-3", true, 2, 2},         // full-width minus
        {0, 127, 5, "9a\x88\x9f", "9", true, -1, -1},   // other double-byte characters go
        {-5, 5, 0, "99999999999999", "5", true, 1, 1},  // beyond int: held, then clamped
        {-5, 5, 0, "-99999999999999", "-5", true, 0, 2} //
    };
    for (const SCase& entry : cases) {
        Field().Init(nullptr, nullptr, nullptr, entry.start, entry.min, entry.max);
        m_dialog.m_changes.clear();
        m_dialog.Type(entry.typed);
        ASSERT_FALSE(m_dialog.m_changes.empty()) << entry.typed;
        // The field's own corrections come in nested, before the answer to the user's text.
        EXPECT_EQ(m_dialog.m_changes.back() != FALSE, entry.changed) << entry.typed;
        EXPECT_EQ(m_dialog.Changes(), entry.changed ? 1 : 0) << entry.typed; // corrections are quiet
        EXPECT_EQ(m_dialog.Text(), entry.shown) << entry.typed;
        if (entry.selectionStart >= 0) {
            int start = 0, end = 0;
            Selection(start, end);
            EXPECT_EQ(start, entry.selectionStart) << entry.typed;
            EXPECT_EQ(end, entry.selectionEnd) << entry.typed;
        }
    }
}

TEST_F(EditIntTest, FullWidthDigitsTypedOneByOneBecomeTheNumberWithTheCaretAfterThem) {
    Field().Init(nullptr, nullptr, nullptr, 0, 0, 127);
    Field().SetFocus();
    Field().SetSel(0, -1);
    SimulateKey(&Field(), 0, true, false, false, false, "１");
    SimulateKey(&Field(), 0, true, false, false, false, "２");
    EXPECT_EQ(m_dialog.Text(), "12");
    EXPECT_EQ(Field().GetValue(), 12);
    int start = 0, end = 0;
    Selection(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
}

TEST_F(EditIntTest, TheProgramsOwnTextNeverCountsAsTheUsers) {
    Field().Init(nullptr, nullptr, nullptr, 3, 0, 10);
    Field().SetValue(8, true, false);
    Field().SetValue(50, false, true);
    EXPECT_EQ(Field().GetValue(), 10);
    Field().SetTextQuiet("7");
    EXPECT_EQ(m_dialog.Changes(), 0);
    EXPECT_EQ(Field().GetValue(), 10);
    Field().SetValue(4, false, false);
    EXPECT_EQ(m_dialog.Text(), "4");
    m_dialog.Type("6");
    EXPECT_EQ(m_dialog.Changes(), 1);
    EXPECT_EQ(Field().GetValue(), 6);
}

TEST_F(EditIntTest, AStoredValueIsHeldToTheFieldsRangeWhenItIsRead) {
    CTempFolder folder;
    SetIniFolder(folder.Native().c_str());
    CIniFile ini("Field.ini", CIniFile::kUserFolder);
    ini.WriteInt("Section", "Width", 500);
    Field().Init("Section", "Width", &ini, 20, 0, 127);
    EXPECT_EQ(Field().GetValue(), 127);
    EXPECT_EQ(m_dialog.Text(), "127");
    ini.WriteInt("Section", "Width", -2147483647 - 1);
    ini.ExchangeEditInt(false, "Section", "Width", &Field());
    EXPECT_EQ(Field().GetValue(), 0);
    Field().SetValue(33, false, false);
    Field().SaveValue();
    EXPECT_EQ(ini.GetInt("Section", "Width", 0), 33);
    Field().Init(nullptr, "Missing", &ini, 20, 0, 127);
    EXPECT_EQ(Field().GetValue(), 20);
    SetIniFolder("");
}

TEST_F(EditIntTest, TheUpDownControlGetsTheRangeAndStepsTheField) {
    Field().InitWithSpin(nullptr, nullptr, nullptr, 5, 1, 9, kSpin);
    auto* spin = static_cast<CSpinButtonCtrl*>(m_dialog.GetDlgItem(kSpin));
    int lower = 0, upper = 0;
    spin->GetRange32(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 9);
    EXPECT_EQ(spin->GetBuddy(), &Field());
    spin->Step(TRUE);
    EXPECT_EQ(Field().GetValue(), 6);
    m_dialog.Type("9");
    spin->Step(TRUE);
    EXPECT_EQ(Field().GetValue(), 9);
}

TEST_F(EditIntTest, DraggingWithTheRightButtonChangesTheValueByThePixel) {
    Field().Init(nullptr, nullptr, nullptr, 50, 0, 127);
    const CPoint start(10, 8);
    SimulateMouse(&Field(), WM_RBUTTONDOWN, start);
    EXPECT_EQ(CWnd::GetCapture(), &Field());
    struct SStep {
        int dy;
        UINT keys;
        int value;
    };
    const SStep steps[] = {
        {-1, 0, 51},         {-13, 0, 63},          {7, 0, 43},
        {-17, MK_SHIFT, 60}, {-18, MK_CONTROL, 65}, {-19, MK_SHIFT | MK_CONTROL, 60},
        {-200, 0, 127},      {100, 0, 0},
    };
    for (const SStep& step : steps) {
        SimulateMouse(&Field(), WM_MOUSEMOVE, CPoint(start.x, start.y + step.dy), step.keys);
        EXPECT_EQ(Field().GetValue(), step.value) << step.dy << " keys " << step.keys;
    }
    EXPECT_EQ(m_dialog.Text(), "0");
    SimulateMouse(&Field(), WM_RBUTTONUP, CPoint(start.x, start.y + 100));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SimulateMouse(&Field(), WM_MOUSEMOVE, CPoint(start.x, start.y - 30));
    EXPECT_EQ(Field().GetValue(), 0);
}

TEST_F(EditIntTest, ARightDoubleClickRestoresTheDefault) {
    Field().Init(nullptr, nullptr, nullptr, 64, 0, 127);
    m_dialog.Type("3");
    const CPoint point(10, 8);
    SimulateMouse(&Field(), WM_RBUTTONDOWN, point);
    SimulateMouse(&Field(), WM_RBUTTONUP, point);
    SimulateMouse(&Field(), WM_RBUTTONDBLCLK, point);
    SimulateMouse(&Field(), WM_RBUTTONUP, point);
    EXPECT_EQ(Field().GetValue(), 64);
    EXPECT_EQ(m_dialog.Text(), "64");
}

} // namespace
