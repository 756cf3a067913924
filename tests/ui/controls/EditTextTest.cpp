#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/EditText.h"

namespace {

constexpr int kField = 100;

const SDialogItemTemplate kItems[] = {EditText(kField, 7, 7, 60, 14)};
const SDialogTemplate kTemplate =
    DialogResource(9604, "text", 0, 0, 120, 40, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));

// A dialog that records each change of its field's text with whether the owner should take it.
class CTextDialog : public CDialog {
public:
    struct SChange {
        CString text;
        BOOL ready;
    };
    CEditText m_field;
    std::vector<SChange> m_changes;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_field.SubclassDlgItem(kField, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kField && HIWORD(wParam) == EN_CHANGE) {
            m_changes.push_back({m_field.GetText(), m_field.IsReady()});
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

class EditTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.CreateIndirect(&kTemplate));
        ShowAndActivate(&m_dialog);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    CEditText& Field() { return m_dialog.m_field; }

    CTextDialog m_dialog;
};

TEST_F(EditTextTest, TheProgramsTextIsQuietAndTheUsersIsNot) {
    EXPECT_TRUE(Field().IsReady());
    Field().SetTextQuiet("Preset");
    ASSERT_EQ(m_dialog.m_changes.size(), 1u);
    EXPECT_FALSE(m_dialog.m_changes[0].ready);
    EXPECT_TRUE(Field().IsReady());
    Field().SetFocus();
    Field().SetSel(-1, -1);
    SimulateKey(&Field(), 0, true, false, false, false, "ア");
    EXPECT_EQ(Field().GetText(), "Presetア");
    ASSERT_EQ(m_dialog.m_changes.size(), 2u);
    EXPECT_TRUE(m_dialog.m_changes[1].ready);
}

TEST_F(EditTextTest, ARightDragChangesAPlainNumberWithinTheDragRange) {
    Field().SetRightDrag(TRUE);
    Field().SetTextQuiet("64");
    const CPoint start(10, 8);
    SimulateMouse(&Field(), WM_RBUTTONDOWN, start);
    EXPECT_EQ(CWnd::GetCapture(), &Field());
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENS));
    struct SStep {
        int dy;
        UINT keys;
        const char* shown;
    };
    const SStep steps[] = {
        {-3, 0, "67"},           {12, 0, "52"},    {-17, MK_SHIFT, "80"},
        {-13, MK_CONTROL, "75"}, {-200, 0, "127"}, {100, 0, "0"},
    };
    for (const SStep& step : steps) {
        SimulateMouse(&Field(), WM_MOUSEMOVE, CPoint(start.x, start.y + step.dy), step.keys);
        EXPECT_EQ(Field().GetText(), step.shown) << step.dy;
        // Written as the user's text, so the owner takes it.
        EXPECT_TRUE(m_dialog.m_changes.back().ready);
    }
    SimulateMouse(&Field(), WM_RBUTTONUP, CPoint(start.x, start.y + 100));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SimulateMouse(&Field(), WM_MOUSEMOVE, CPoint(start.x, start.y - 30));
    EXPECT_EQ(Field().GetText(), "0");

    Field().SetDragRange(-10, 10);
    Field().SetTextQuiet("-3");
    SimulateMouse(&Field(), WM_RBUTTONDOWN, start);
    SimulateMouse(&Field(), WM_MOUSEMOVE, CPoint(start.x, start.y + 50));
    EXPECT_EQ(Field().GetText(), "-10");
    SimulateMouse(&Field(), WM_RBUTTONUP, start);
}

TEST_F(EditTextTest, NoDragWithoutTheSwitchOrWithoutAPlainNumber) {
    struct SCase {
        BOOL enabled;
        const char* text;
    };
    const SCase cases[] = {{FALSE, "64"}, {TRUE, "12a"}, {TRUE, "１２"}, {TRUE, " 5"}};
    const CPoint start(10, 8);
    for (const SCase& entry : cases) {
        Field().SetRightDrag(entry.enabled);
        Field().SetTextQuiet(entry.text);
        SimulateMouse(&Field(), WM_RBUTTONDOWN, start);
        EXPECT_NE(CWnd::GetCapture(), &Field()) << entry.text;
        SimulateMouse(&Field(), WM_MOUSEMOVE, CPoint(start.x, start.y - 20));
        SimulateMouse(&Field(), WM_RBUTTONUP, CPoint(start.x, start.y - 20));
        EXPECT_EQ(Field().GetText(), entry.text);
        ReleaseCapture();
    }
}

} // namespace
