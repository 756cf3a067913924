#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/Gdi.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MenuTestSupport.h"
#include "tests/ui/controls/ButtonTestSupport.h"
#include "ui/controls/IconMenu.h"

namespace {

constexpr UINT kSave = 100;
constexpr UINT kCopy = 101;
constexpr UINT kPlain = 102;

// A window that hands its menus to a renderer after its own (empty) update step, as the frame
// does.
class CMenuOwner : public CWnd {
public:
    explicit CMenuOwner(CIconMenu& renderer) : m_renderer(renderer) {}
    int m_initCount = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (CIconMenu::IsInitMenuPopup(message)) {
            ++m_initCount;
            LRESULT result = 0;
            m_renderer.HandleMessage(message, wParam, lParam, &result);
            return result;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CIconMenu& m_renderer;
};

class IconMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTestImages(m_images);
        // kSave has picture 0, kCopy first 0 and then 1 (the later pair wins), kPlain none.
        const WORD pairs[] = {kSave, 0, kCopy, 0, kCopy, 1, 0};
        ASSERT_TRUE(m_renderer.Init(&m_images, pairs));
        m_renderer.SetShortcutTable([](WORD command) -> CString {
            if (command == kSave)
                return "Ctrl+S";
            if (command == kCopy)
                return "Ctrl+C";
            return "";
        });
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    // Fills menu with: Save (hint "Ctrl+Q" after a tab), a separator, Copy, Plain, a sub-menu.
    void Fill(CMenu& menu) {
        menu.AppendMenu(MF_STRING, kSave, "&Save\tCtrl+Q");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kCopy, "&Copy");
        menu.AppendMenu(MF_STRING, kPlain, "&Plain");
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenu(sub, MF_STRING, kSave, "Save again");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    }
    static std::string Text(HMENU menu, UINT id) {
        CString text;
        bool enabled = false;
        bool checked = false;
        return GetShownMenuItem(menu, id, &text, &enabled, &checked) ? text.GetString() : "<none>";
    }
    static bool HasPicture(HMENU menu, UINT id) {
        return GetShownMenuItemPicture(menu, id, false, 16, 16, nullptr);
    }
    static uint32_t Argb(COLORREF color) {
        return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    }

    CImageList m_images;
    CIconMenuClassic m_renderer;
    CMenuOwner m_owner{m_renderer};
};

TEST_F(IconMenuTest, AMainMenuShowsEachCommandsPictureAndTheTablesShortcut) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Fill(menu);
    PrepareMenuForShow(menu, m_owner.GetSafeHwnd(), 0);
    EXPECT_EQ(m_owner.m_initCount, 1);

    // The resource's hint after the tab gives way to the table's key.
    EXPECT_EQ(Text(menu, kSave), "&Save\tCtrl+S");
    EXPECT_EQ(Text(menu, kCopy), "&Copy\tCtrl+C");
    EXPECT_EQ(Text(menu, kPlain), "&Plain");
    EXPECT_TRUE(HasPicture(menu, kSave));
    EXPECT_FALSE(HasPicture(menu, kPlain));
    // Copy's later pair chose the all-blue picture.
    std::vector<uint32_t> copy;
    ASSERT_TRUE(GetShownMenuItemPicture(menu, kCopy, false, 16, 16, &copy));
    EXPECT_EQ(copy[0], 0xFF0000FFu);
    EXPECT_EQ(m_renderer.GetCommandImage(kCopy), 1);
    EXPECT_EQ(m_renderer.GetCellSize(), CSize(19, 19));

    const CIconMenu::ITEMINFO* record = m_renderer.GetCommandRecord(kSave);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text, CString("&Save"));
    EXPECT_EQ(record->shortcutText, CString("Ctrl+S"));
    EXPECT_EQ(record->image, 0);
    // The separator stays a separator; the sub-menu item got a record of its own.
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(m_renderer.GetSubMenuRecordCount(), 1);

    // Opening again neither duplicates records nor loses the pictures.
    PrepareMenuForShow(menu, m_owner.GetSafeHwnd(), 0);
    EXPECT_EQ(m_renderer.GetSubMenuRecordCount(), 1);
    EXPECT_TRUE(HasPicture(menu, kSave));
}

TEST_F(IconMenuTest, APopupShowsPicturesWithoutShortcutsAndFreesItsSubMenuRecords) {
    {
        CIconContextMenu popup(&m_renderer);
        EXPECT_FALSE(m_renderer.IsMainMenu());
        ASSERT_TRUE(popup.CreatePopupMenu());
        Fill(popup);
        PrepareMenuForShow(popup, m_owner.GetSafeHwnd(), 0);
        EXPECT_EQ(Text(popup, kSave), "&Save");
        EXPECT_TRUE(HasPicture(popup, kSave));
        EXPECT_EQ(m_renderer.GetSubMenuRecordCount(), 1);
    }
    EXPECT_TRUE(m_renderer.IsMainMenu());
    EXPECT_EQ(m_renderer.GetSubMenuRecordCount(), 0);

    // The same command in a main menu shows its key.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Fill(menu);
    PrepareMenuForShow(menu, m_owner.GetSafeHwnd(), 0);
    EXPECT_EQ(Text(menu, kSave), "&Save\tCtrl+S");
}

TEST_F(IconMenuTest, AGrayedItemShowsAnEmbossedPictureAndAGrayedSubMenuStaysGrayed) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Fill(menu);
    menu.EnableMenuItem(kSave, MF_BYCOMMAND | MF_GRAYED);
    menu.EnableMenuItem(4, MF_BYPOSITION | MF_GRAYED);
    menu.CheckMenuItem(kCopy, MF_BYCOMMAND | MF_CHECKED);
    PrepareMenuForShow(menu, m_owner.GetSafeHwnd(), 0);

    CString text;
    bool enabled = true;
    bool checked = false;
    ASSERT_TRUE(GetShownMenuItem(menu, kSave, &text, &enabled, &checked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(GetShownMenuItem(menu, kCopy, &text, &enabled, &checked));
    EXPECT_TRUE(checked);
    bool subMenu = false;
    ASSERT_TRUE(GetShownMenuItemAt(menu, 4, &text, &subMenu, &enabled));
    EXPECT_TRUE(subMenu);
    EXPECT_FALSE(enabled);

    // Picture 0 is a red square from (4, 4) to (11, 11): the shadow colour in place, the
    // highlight colour one pixel right and down, nothing of the red.
    std::vector<uint32_t> disabled;
    ASSERT_TRUE(GetShownMenuItemPicture(menu, kSave, true, 16, 16, &disabled));
    const auto at = [&](int x, int y) { return disabled[static_cast<size_t>(y * 16 + x)]; };
    EXPECT_EQ(at(4, 4), Argb(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(at(11, 11), Argb(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(at(12, 12), Argb(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(at(2, 2) >> 24, 0u);
    EXPECT_EQ(at(13, 13) >> 24, 0u);
}

TEST_F(IconMenuTest, ASystemMenuIsNeverConverted) {
    CMenu system;
    ASSERT_TRUE(system.CreatePopupMenu());
    system.AppendMenu(MF_STRING, SC_RESTORE, "&Restore");
    system.AppendMenu(MF_STRING, kSave, "&Save");
    LRESULT result = 0;
    EXPECT_FALSE(m_renderer.HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system.GetSafeHmenu()),
                                          MAKELPARAM(0, 0), &result));
    CMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    other.AppendMenu(MF_STRING, kSave, "&Save");
    EXPECT_FALSE(m_renderer.HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(other.GetSafeHmenu()),
                                          MAKELPARAM(0, 1), &result));
    EXPECT_EQ(m_renderer.GetCommandRecord(kSave), nullptr);
    EXPECT_EQ(system.GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW, 0u);

    EXPECT_TRUE(m_renderer.HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(other.GetSafeHmenu()),
                                         MAKELPARAM(0, 0), &result));
    EXPECT_EQ(result, 1);
    EXPECT_NE(m_renderer.GetCommandRecord(kSave), nullptr);
    // Other messages are the frame's.
    EXPECT_FALSE(m_renderer.HandleMessage(WM_MENUSELECT, 0, 0, &result));
}

TEST_F(IconMenuTest, ChangedKeysReachAnOpenedMenuAfterRefreshAndRemeasure) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Fill(menu);
    PrepareMenuForShow(menu, m_owner.GetSafeHwnd(), 0);
    m_renderer.SetShortcutTable([](WORD command) -> CString { return command == kSave ? "F2" : ""; });
    m_renderer.UpdateShortcutTexts();
    m_renderer.RemeasureMenu(&menu);
    SyncQtMenu(menu);
    EXPECT_EQ(Text(menu, kSave), "&Save\tF2");
    EXPECT_EQ(Text(menu, kCopy), "&Copy");
}

TEST_F(IconMenuTest, TheThemedRendererRefusesWithoutAThemeAndTheClassicOneServes) {
    CIconMenuVista themed;
    const WORD pairs[] = {kSave, 0, 0};
    EXPECT_FALSE(themed.Init(&m_images, pairs));
    CIconMenuClassic classic;
    EXPECT_TRUE(classic.Init(&m_images, pairs));
    EXPECT_EQ(classic.GetIconSize(), CSize(16, 16));
    // Nothing asks the renderers to draw or measure: the toolkit's style draws the menus.
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    LRESULT result = 0;
    EXPECT_FALSE(classic.HandleMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), &result));
}

} // namespace
