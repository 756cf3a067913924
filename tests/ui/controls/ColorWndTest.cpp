#include <gtest/gtest.h>

#include "platform/gui/CommonDialogs.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/ColorWnd.h"

namespace {

constexpr int kPlaceholder = 1001;

const SDialogItemTemplate kItems[] = {
    LText("", kPlaceholder, 10, 10, 40, 20),
    DefPushButton("OK", IDOK, 10, 40, 40, 14),
};
const SDialogTemplate kTemplate =
    DialogResource(0, "Colour", 0, 0, 120, 70, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));

class ColorWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.CreateIndirect(&kTemplate));
        ASSERT_TRUE(m_swatch.Create(&m_dialog, kPlaceholder, WS_EX_STATICEDGE));
        ShowAndActivate(&m_dialog);
    }
    void TearDown() override { m_dialog.DestroyWindow(); }
    COLORREF Shown() {
        FlushWindow(&m_swatch);
        return GetSurfacePixel(&m_swatch, 3, 3);
    }
    CDialog m_dialog;
    CColorWnd m_swatch;
};

TEST_F(ColorWndTest, TheSwatchTakesThePlaceholdersPlaceAndHidesIt) {
    CWnd* placeholder = m_dialog.GetDlgItem(kPlaceholder);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->IsWindowVisible());
    CRect expected, actual;
    placeholder->GetWindowRect(&expected);
    m_swatch.GetWindowRect(&actual);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(m_swatch.GetDlgCtrlID(), 0);
    EXPECT_EQ(m_swatch.GetColor(), RGB(255, 255, 255));
}

TEST_F(ColorWndTest, ADisabledSwatchShowsTheButtonFaceAndKeepsItsColour) {
    m_swatch.SetColor(RGB(10, 200, 30));
    EXPECT_EQ(Shown(), RGB(10, 200, 30));
    m_swatch.Enable(FALSE);
    EXPECT_EQ(Shown(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(m_swatch.GetColor(), RGB(10, 200, 30));
    m_swatch.Enable(TRUE);
    EXPECT_EQ(Shown(), RGB(10, 200, 30));
}

TEST_F(ColorWndTest, TheColourDialogChangesTheColourOnlyOnOk) {
    m_swatch.SetColor(RGB(1, 2, 3));
    RunLater(0, [] {
        auto* dialog = dynamic_cast<CColorDialog*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SetCurrentColor(RGB(200, 100, 50));
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_TRUE(m_swatch.ChooseColor());
    EXPECT_EQ(m_swatch.GetColor(), RGB(200, 100, 50));
    RunLater(0, [] {
        auto* dialog = dynamic_cast<CColorDialog*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SetCurrentColor(RGB(9, 9, 9));
        dialog->SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_FALSE(m_swatch.ChooseColor());
    EXPECT_EQ(m_swatch.GetColor(), RGB(200, 100, 50));
}

} // namespace
