#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FontEnum.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "tests/ui/controls/ButtonTestSupport.h"
#include "ui/controls/ComboBoxIL.h"

namespace {

constexpr UINT kBoxId = 300;

class ComboBoxILTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTestImages(m_images);
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "combos", WS_POPUP, CRect(0, 0, 320, 240), nullptr, 0));
        ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                     CBS_HASSTRINGS | CBS_SORT,
                                 CRect(10, 10, 200, 200), &m_parent, kBoxId));
        m_box.SetImageList(&m_images);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    int SelectionChanges() const {
        return static_cast<int>(
            std::count_if(m_parent.m_commands.begin(), m_parent.m_commands.end(),
                          [](const auto& c) { return c.id == kBoxId && c.code == CBN_SELCHANGE; }));
    }
    void Draw(int item, UINT state) {
        DRAWITEMSTRUCT draw = m_canvas.Item(state);
        draw.CtlType = ODT_COMBOBOX;
        draw.itemID = static_cast<UINT>(item);
        m_box.DrawItem(&draw);
    }

    CImageList m_images;
    CCommandRecorderWnd m_parent;
    CComboBoxIL m_box;
    CItemCanvas m_canvas{120, 20};
};

TEST_F(ComboBoxILTest, ImagesFollowTheItemsThroughSortingDeletingAndResetting) {
    EXPECT_EQ(m_box.AddItem("melody", 0, 10), 0);
    EXPECT_EQ(m_box.AddItem("bass", 1, 20), 0);
    EXPECT_EQ(m_box.AddItem("drums", -1, 30), 1);
    // bass, drums, melody.
    EXPECT_EQ(m_box.GetItemImage(0), 1);
    EXPECT_EQ(m_box.GetItemImage(1), -1);
    EXPECT_EQ(m_box.GetItemImage(2), 0);
    EXPECT_EQ(m_box.GetCurSelData(99), 99u);

    EXPECT_EQ(m_box.DeleteString(0), 2);
    EXPECT_EQ(m_box.GetItemImage(0), -1);
    EXPECT_EQ(m_box.GetItemImage(1), 0);
    // A plain string takes its sorted place without a picture.
    EXPECT_EQ(m_box.AddString("anthem"), 0);
    EXPECT_EQ(m_box.GetItemImage(0), -1);
    EXPECT_EQ(m_box.GetItemImage(2), 0);
    m_box.ResetContent();
    EXPECT_EQ(m_box.AddItem("solo", 1, 40), 0);
    EXPECT_EQ(m_box.GetItemImage(0), 1);
    EXPECT_EQ(m_box.GetItemImage(1), -1);
}

TEST_F(ComboBoxILTest, TheArrowKeyChoosesTheNextItemAndItsDataIsRead) {
    m_box.AddItem("a", 0, 10);
    m_box.AddItem("b", 1, 20);
    m_box.SetCurSel(0);
    EXPECT_EQ(SelectionChanges(), 0);
    m_box.SetFocus();
    SimulateKey(&m_box, VK_DOWN, true);
    SimulateKey(&m_box, VK_DOWN, false);
    EXPECT_EQ(SelectionChanges(), 1);
    EXPECT_EQ(m_box.GetCurSelData(0), 20u);
}

TEST_F(ComboBoxILTest, AnItemShowsItsPictureLeftOfTheHighlightedTextArea) {
    m_box.AddItem("bass", 0, 20);
    m_box.SetCurSel(0);
    // The selection field (item -1) leaves the picture column alone.
    Draw(-1, 0);
    EXPECT_EQ(m_canvas.Pixel(4, 6), RGB(1, 2, 3));
    EXPECT_EQ(m_canvas.Pixel(110, 10), GetSysColor(COLOR_WINDOW));
    Draw(0, ODS_SELECTED);
    // Picture 0's red square starts 4 pixels into it; the picture's top is 20 / 2 - 8 = 2.
    EXPECT_EQ(m_canvas.Pixel(4, 6), RGB(255, 0, 0));
    EXPECT_EQ(m_canvas.Pixel(16, 1), RGB(1, 2, 3));
    EXPECT_EQ(m_canvas.Pixel(110, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(m_canvas.Contains(GetSysColor(COLOR_HIGHLIGHTTEXT)));

    // Disabled: all of it in the button face, the picture embossed.
    Draw(0, ODS_DISABLED);
    EXPECT_EQ(m_canvas.Pixel(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(m_canvas.Pixel(4, 6), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_FALSE(m_canvas.Contains(RGB(255, 0, 0)));
}

TEST_F(ComboBoxILTest, TheFontBoxListsTheInstalledFacesWithTheirTypeAndItsSizes) {
    CFontComboBox fonts;
    ASSERT_TRUE(fonts.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                                 CBS_SORT,
                             CRect(10, 40, 200, 200), &m_parent, kBoxId + 1));
    const int noto = fonts.FindStringExact(-1, "Noto Sans CJK JP");
    ASSERT_GE(noto, 0);
    EXPECT_EQ(fonts.GetItemData(noto), TRUETYPE_FONTTYPE);
    EXPECT_EQ(fonts.GetItemHeight(0), CFontComboBox::kItemHeight);
    EXPECT_EQ(fonts.GetItemHeight(-1),
              static_cast<int>(HIWORD(static_cast<DWORD>(GetDialogBaseUnits())) * 0.7875));
    EXPECT_EQ(fonts.GetDroppedWidth(), CFontComboBox::kDroppedWidth);

    // With an image list a scalable face shows its image one pixel in; without, none.
    CItemCanvas canvas(200, 25);
    DRAWITEMSTRUCT draw = canvas.Item(0);
    draw.CtlType = ODT_COMBOBOX;
    draw.itemID = static_cast<UINT>(noto);
    fonts.DrawItem(&draw);
    EXPECT_EQ(canvas.Pixel(5, 8), RGB(1, 2, 3));
    fonts.SetImageList(&m_images, 1);
    fonts.DrawItem(&draw);
    EXPECT_EQ(canvas.Pixel(1, 12), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(0, 12), RGB(1, 2, 3));
    EXPECT_TRUE(canvas.Contains(GetSysColor(COLOR_WINDOWTEXT)));
    fonts.DestroyWindow();
}

} // namespace
