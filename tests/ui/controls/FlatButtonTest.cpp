#include <gtest/gtest.h>

#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/TestSupport.h"
#include "tests/ui/controls/ButtonTestSupport.h"
#include "ui/controls/ButtonDrawing.h"
#include "ui/controls/FlatButton.h"

namespace {

constexpr UINT kButtonId = 2001;
constexpr int kDialogButton = 1002;

const SDialogItemTemplate kItems[] = {
    PushButton("Preset", kDialogButton, 10, 10, 14, 14, WS_TABSTOP),
};
const SDialogTemplate kTemplate =
    DialogResource(0, "Presets", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));

class FlatButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "buttons", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        ShowAndActivate(&m_parent);
        MakeTestImages(m_images);
        ASSERT_TRUE(m_button.CreateWithImage(CRect(1, 2, 19, 20), &m_parent, kButtonId, &m_images, 0));
    }
    void TearDown() override { ResetSimulatedInput(); }

    // The pointer's move over the button as the window hears it (the toolkit reports moves over
    // standard controls only while a button is held).
    void MoveOver(CPoint point) { m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y)); }

    // Draws the 18 x 18 button in state into a fresh canvas.
    void Draw(UINT state) {
        DRAWITEMSTRUCT item = m_canvas.Item(state);
        m_button.DrawItem(&item);
    }

    CCommandRecorderWnd m_parent;
    CImageList m_images;
    CFlatButton m_button;
    CItemCanvas m_canvas{18, 18};
    const COLORREF m_face = GetSysColor(COLOR_BTNFACE);
    const COLORREF m_shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF m_highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
};

TEST_F(FlatButtonTest, TheFrameAppearsOnlyWhileThePointerIsOverTheButton) {
    Draw(0);
    EXPECT_EQ(m_canvas.Pixel(0, 0), m_face);
    EXPECT_EQ(m_canvas.Pixel(17, 17), m_face);
    // The image is centred: its red square starts at 18 / 2 - 16 / 2 + 4 = 5.
    EXPECT_EQ(m_canvas.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(m_canvas.Pixel(4, 4), m_face);

    MoveOver(CPoint(5, 5));
    EXPECT_TRUE(m_button.IsHot());
    Draw(0);
    EXPECT_EQ(m_canvas.Pixel(0, 0), m_highlight);
    EXPECT_EQ(m_canvas.Pixel(17, 17), m_shadow);

    m_button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_button.IsHot());
    // Outside the button a move clears the hot state too.
    MoveOver(CPoint(5, 5));
    EXPECT_TRUE(m_button.IsHot());
    MoveOver(CPoint(30, 5));
    EXPECT_FALSE(m_button.IsHot());
    Draw(0);
    EXPECT_EQ(m_canvas.Pixel(0, 0), m_face);
}

TEST_F(FlatButtonTest, APressedButtonIsSunkenWithItsImageMovedDownRight) {
    Draw(ODS_SELECTED);
    EXPECT_EQ(m_canvas.Pixel(0, 0), m_shadow);
    EXPECT_EQ(m_canvas.Pixel(17, 17), m_highlight);
    EXPECT_EQ(m_canvas.Pixel(5, 5), m_face);
    EXPECT_EQ(m_canvas.Pixel(6, 6), RGB(255, 0, 0));
}

TEST_F(FlatButtonTest, TheAlwaysRaisedStyleKeepsItsFrameAndHasNoHoverWithoutATheme) {
    m_button.SetStyle(m_button.GetFlatStyle() | CFlatButton::kStyleAlwaysRaised);
    Draw(0);
    EXPECT_EQ(m_canvas.Pixel(0, 0), m_highlight);
    EXPECT_EQ(m_canvas.Pixel(17, 17), m_shadow);
    MoveOver(CPoint(5, 5));
    EXPECT_FALSE(m_button.IsHot());
}

TEST_F(FlatButtonTest, ACheckedButtonIsSunkenOnALighterFaceAndNeverBecomesHot) {
    m_button.SetChecked(TRUE);
    MoveOver(CPoint(5, 5));
    EXPECT_FALSE(m_button.IsHot());
    Draw(0);
    EXPECT_EQ(m_canvas.Pixel(0, 0), m_shadow);
    EXPECT_EQ(m_canvas.Pixel(2, 2), AverageColor(m_face, m_highlight));
    EXPECT_EQ(m_canvas.Pixel(6, 6), RGB(255, 0, 0));
}

TEST_F(FlatButtonTest, ADisabledImageIsEmbossedInTheShadowAndHighlightColours) {
    Draw(ODS_DISABLED);
    EXPECT_FALSE(m_canvas.Contains(RGB(255, 0, 0)));
    // The square (5..12) in shadow, its copy one pixel right and down in highlight.
    EXPECT_EQ(m_canvas.Pixel(5, 5), m_shadow);
    EXPECT_EQ(m_canvas.Pixel(12, 12), m_shadow);
    EXPECT_EQ(m_canvas.Pixel(13, 13), m_highlight);
    EXPECT_EQ(m_canvas.Pixel(4, 4), m_face);
}

TEST_F(FlatButtonTest, TwoQuickClicksAreTwoPressesAndNoDoubleClick) {
    SimulateMouse(&m_button, WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(&m_button, WM_LBUTTONUP, CPoint(5, 5));
    SimulateMouse(&m_button, WM_LBUTTONDBLCLK, CPoint(5, 5));
    SimulateMouse(&m_button, WM_LBUTTONUP, CPoint(5, 5));
    int clicks = 0, doubleClicks = 0;
    for (const auto& command : m_parent.m_commands) {
        EXPECT_EQ(command.id, kButtonId);
        clicks += command.code == BN_CLICKED;
        doubleClicks += command.code == BN_DOUBLECLICKED;
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubleClicks, 0);
}

TEST_F(FlatButtonTest, AnImageButtonNeedsAListWithPictures) {
    CImageList empty;
    empty.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 0);
    struct SCase {
        CImageList* images;
        BOOL result;
    } cases[] = {{nullptr, FALSE}, {&empty, FALSE}, {&m_images, TRUE}};
    for (const SCase& c : cases) {
        CFlatButton button;
        EXPECT_EQ(button.CreateWithImage(CRect(30, 2, 48, 20), &m_parent, 10, c.images, 1), c.result);
        EXPECT_NE(button.GetSafeHwnd(), nullptr);
        EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        EXPECT_FALSE(button.GetStyle() & WS_TABSTOP);
    }
}

TEST_F(FlatButtonTest, ADialogsButtonIsTakenOverAsAnImageButton) {
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&kTemplate));
    CFlatButton missing;
    EXPECT_FALSE(missing.SubclassWithImage(999, &dialog, &m_images, 0));
    CFlatButton button;
    ASSERT_TRUE(button.SubclassWithImage(kDialogButton, &dialog, &m_images, 1));
    EXPECT_EQ(dialog.GetDlgItem(kDialogButton), &button);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_FALSE(button.GetStyle() & WS_TABSTOP);
    EXPECT_EQ(button.GetImage(), 1);
    dialog.DestroyWindow();
}

TEST_F(FlatButtonTest, TheTooltipShowsItsTextAndASecondOneReplacesIt) {
    m_button.SetToolTip("閉じる");
    ASSERT_NE(m_button.GetToolTip(), nullptr);
    EXPECT_EQ(m_button.GetToolTip()->GetMaxTipWidth(), 500);
    EXPECT_TRUE(m_button.GetToolTip()->IsActive());
    CString tip;
    m_button.GetToolTip()->GetText(tip, &m_button);
    EXPECT_EQ(tip, CString("閉じる"));
    m_button.SetToolTip("other");
    EXPECT_EQ(m_button.GetToolTip()->GetToolCount(), 1);
    m_button.GetToolTip()->GetText(tip, &m_button);
    EXPECT_EQ(tip, CString("other"));
}

TEST_F(FlatButtonTest, TextIsPlacedByItsAlignments) {
    struct SCase {
        BYTE align;
        int minLeft, maxLeft;   // bounds of the text's left edge
        int minRight, maxRight; // bounds of its right edge
    } cases[] = {
        {CFlatButton::kAlignNear, 2, 4, 0, 60},
        {CFlatButton::kAlignFar, 0, 60, 50, 57},
    };
    for (const SCase& c : cases) {
        CFlatButton button;
        ASSERT_TRUE(button.CreateWithText("MM", CRect(0, 30, 60, 50), &m_parent, 11, c.align, c.align));
        CItemCanvas canvas(60, 20);
        DRAWITEMSTRUCT item = canvas.Item(0);
        button.DrawItem(&item);
        const CRect text = canvas.BoundsOfOther(m_face, CRect(1, 1, 59, 19));
        ASSERT_FALSE(text.IsRectEmpty()) << int(c.align);
        EXPECT_GE(text.left, c.minLeft) << int(c.align);
        EXPECT_LE(text.left, c.maxLeft) << int(c.align);
        EXPECT_GE(text.right, c.minRight) << int(c.align);
        EXPECT_LE(text.right, c.maxRight) << int(c.align);
    }
    // Centred text lies about the middle.
    CFlatButton centred;
    ASSERT_TRUE(centred.CreateWithText("MM", CRect(0, 30, 60, 50), &m_parent, 12, 1, 1));
    CItemCanvas canvas(60, 20);
    DRAWITEMSTRUCT item = canvas.Item(0);
    centred.DrawItem(&item);
    const CRect text = canvas.BoundsOfOther(m_face, CRect(1, 1, 59, 19));
    EXPECT_NEAR((text.left + text.right) / 2, 30, 2);
    EXPECT_NEAR((text.top + text.bottom) / 2, 10, 3);
}

} // namespace
