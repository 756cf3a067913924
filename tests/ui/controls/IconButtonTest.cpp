#include <gtest/gtest.h>

#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/TestSupport.h"
#include "tests/ui/controls/ButtonTestSupport.h"
#include "ui/controls/IconButton.h"

namespace {

class IconButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "buttons", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        MakeTestImages(m_images);
        ASSERT_TRUE(m_button.Create("Text", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24),
                                    &m_parent, 5));
    }
    void Draw(UINT state) {
        DRAWITEMSTRUCT item = m_canvas.Item(state);
        m_button.DrawItem(&item);
    }
    // The caption's width as the classic drawing measures it.
    int CaptionWidth() {
        CRect measured(0, 0, 0, 0);
        m_canvas.DC().DrawText("Text", &measured, DT_SINGLELINE | DT_CALCRECT);
        return measured.Width();
    }

    CWnd m_parent;
    CImageList m_images;
    CIconButton m_button;
    CItemCanvas m_canvas{80, 24};
    const COLORREF m_face = GetSysColor(COLOR_BTNFACE);
};

TEST_F(IconButtonTest, TakingOverADialogsButtonMakesItOwnerDrawnWithItsCaption) {
    EXPECT_EQ(m_button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    const SDialogItemTemplate items[] = {PushButton("Text", 1003, 10, 10, 53, 16)};
    const SDialogTemplate dialogTemplate =
        DialogResource(0, "Icons", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, items, CountOf(items));
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&dialogTemplate));
    CIconButton missing;
    EXPECT_FALSE(missing.SubclassWithImage(&dialog, 999, &m_images, 0));
    CIconButton button;
    ASSERT_TRUE(button.SubclassWithImage(&dialog, 1003, &m_images, 1));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(button.GetImage(), 1);
    CString caption;
    button.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Text"));
    dialog.DestroyWindow();
}

TEST_F(IconButtonTest, WithoutAnImageListOnlyTheCaptionIsDrawnCentred) {
    Draw(0);
    EXPECT_EQ(m_canvas.Pixel(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(m_canvas.Pixel(79, 23), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(m_canvas.Pixel(1, 1), GetSysColor(COLOR_3DLIGHT));
    const CRect text = m_canvas.BoundsOfOther(m_face, CRect(3, 3, 77, 21));
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_NEAR((text.left + text.right) / 2, 40, 2);
    EXPECT_FALSE(m_canvas.Contains(RGB(255, 0, 0)));
}

TEST_F(IconButtonTest, TheIconStandsBeforeTheCaptionAndBothAreCentredTogether) {
    m_button.SetImage(&m_images, 0);
    Draw(0);
    const int left = (80 - (16 + 3 + CaptionWidth())) / 2;
    // The red square begins 4 pixels into the icon.
    const CRect square = m_canvas.BoundsOfOther(m_face, CRect(left, 4, left + 16, 20));
    EXPECT_EQ(square.left, left + 4);
    EXPECT_EQ(m_canvas.Pixel(left + 4, (24 - 16) / 2 + 4), RGB(255, 0, 0));
    const CRect text = m_canvas.BoundsOfOther(m_face, CRect(left + 17, 3, 77, 21));
    EXPECT_GE(text.left, left + 16 + 3);
}

TEST_F(IconButtonTest, APressedButtonHasADarkFrameAndItsContentMovedDownRight) {
    m_button.SetImage(&m_images, 0);
    Draw(ODS_SELECTED);
    EXPECT_EQ(m_canvas.Pixel(0, 0), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(m_canvas.Pixel(79, 23), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(m_canvas.Pixel(1, 1), GetSysColor(COLOR_BTNSHADOW));
    const int left = (80 - (16 + 3 + CaptionWidth())) / 2 + 1;
    EXPECT_EQ(m_canvas.Pixel(left + 4, (24 - 16) / 2 + 4 + 1), RGB(255, 0, 0));
    EXPECT_NE(m_canvas.Pixel(left + 3, (24 - 16) / 2 + 4 + 1), RGB(255, 0, 0));
}

TEST_F(IconButtonTest, AFocusedButtonGetsTheTextFrameOutside) {
    Draw(ODS_FOCUS);
    EXPECT_EQ(m_canvas.Pixel(0, 0), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(m_canvas.Pixel(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

} // namespace
