// The menus and the string table as the program finds them: menu 128 (the menu bar and the list
// of commands), the context menus of resource 130 and the command strings.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/gui/ControlBar.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resource.h"
#include "resources/CommandIds.h"

namespace {

// The commands of the toolbar button table (its command rows, without the blank and the child
// controls): the customisation dialog lists a button only when the main menu has it, and every
// button shows the tooltip part of its string.
const UINT kToolBarCommands[] = {
    57600, 57601, 57603, 57604, 32792, 32794, 33323, 32793, 57643, 57644, 57635, 57634, 57637, 32795, 57642,
    33087, 33045, 33124, 32797, 32805, 32806, 32798, 32799, 33358, 32800, 32801, 32802, 32807, 32808, 32809,
    32810, 32821, 32813, 32814, 32817, 32818, 33019, 33049, 33122, 33125, 33333, 32816, 33079, 33098, 33099,
    33100, 33101, 33102, 33114, 33115, 33116, 33117, 33118, 33119, 33316, 33351, 33352, 33353, 33354, 33355,
    33121, 33105, 33106, 33107, 33108, 33109, 33110, 33111, 33112, 33113, 32973, 33260, 32819, 32988, 32989,
    32990, 32991, 32992, 32993, 32994, 32995, 32996, 32974, 33261, 32820, 32977, 32979, 32980, 32982, 32983,
    32984, 32985, 32986, 32987, 32826, 32827, 32828, 33046, 32829, 32830, 33036, 33037, 32831, 32997, 32832,
    33314, 33123, 32803, 33335, 33336, 33277, 33278, 33279, 33280, 33281, 33282, 33283, 32838, 32839, 32848,
    32840, 32842, 32844, 32845, 32846, 32843, 32849, 32841, 33097, 33273, 33324, 33325, 33328, 33329, 33315,
    33338, 33289, 33294, 33317, 33313, 33095, 33344, 32850, 32851, 32852, 32853, 33359, 33000, 33001, 33002,
    33003, 33004, 33005, 33006, 33007, 33008, 33009, 33010, 33011, 33012, 33013, 33014, 33015, 33295, 33052,
    33053, 33054, 33055, 33056, 33057, 33058, 33059, 33060, 33061, 33062, 33063, 33064, 33065, 33066, 33067,
    33068, 33069, 33070, 33071, 33072, 33073, 33074, 33075, 32855, 32856, 32857, 32858, 32859, 32861, 33337,
    32862, 32863, 32885, 33320, 33319, 33331, 33332, 32886, 33048, 33131, 32887, 33339, 32894, 32998, 32895,
    32896, 32976, 32889, 32890, 32891, 32892, 32893, 32897, 32898, 32899, 32900, 32901, 33330, 32905, 32906,
    32904, 33298, 33299, 33300, 33301, 33302, 33303, 33304, 32941, 33020, 33021,
};

// The command ids of a menu and of its sub-menus, in order; separators and sub-menu items are
// left out.
void CollectCommands(const CMenu* menu, std::vector<UINT>* ids) {
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i))) {
            CollectCommands(sub, ids);
            continue;
        }
        const UINT id = menu->GetMenuItemID(static_cast<int>(i));
        if (id != 0)
            ids->push_back(id);
    }
}

std::vector<UINT> CommandsOf(const CMenu* menu) {
    std::vector<UINT> ids;
    CollectCommands(menu, &ids);
    return ids;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_mainMenu.LoadMenu(IDR_MAIN_MENU));
        ASSERT_TRUE(m_popupMenus.LoadMenu(IDR_POPUP_MENUS));
        const std::vector<UINT> ids = CommandsOf(&m_mainMenu);
        m_mainCommands.insert(ids.begin(), ids.end());
    }

    CMenu m_mainMenu;
    CMenu m_popupMenus;
    std::set<UINT> m_mainCommands;
};

TEST(ResourceTemplatesTest, BothMenusAreFoundAndEverySubMenuIsClosed) {
    for (UINT id : {IDR_MAIN_MENU, IDR_POPUP_MENUS}) {
        const SMenuTemplate* menu = FindMenuTemplate(id);
        ASSERT_NE(menu, nullptr) << id;
        int depth = 0;
        for (int i = 0; i < menu->itemCount; ++i) {
            if (menu->items[i].flags & kMenuPopup)
                ++depth;
            if (menu->items[i].flags & kMenuEnd)
                --depth;
            ASSERT_GE(depth, 0) << "menu " << id << " closes a sub-menu it never opened at row " << i;
        }
        EXPECT_EQ(depth, 0) << "menu " << id << " leaves a sub-menu open";
    }
}

TEST_F(ResourcesTest, EveryCommandOfTheMainMenuAppearsOnce) {
    std::vector<UINT> ids = CommandsOf(&m_mainMenu);
    std::sort(ids.begin(), ids.end());
    const auto duplicate = std::adjacent_find(ids.begin(), ids.end());
    EXPECT_EQ(duplicate, ids.end()) << "command " << *duplicate << " appears twice";
}

TEST_F(ResourcesTest, PopupResourceHoldsTheContextMenusInTheirOrder) {
    struct SCase {
        int index;
        UINT command;
    };
    const SCase cases[] = {
        {kPopupOutput, ID_OUTPUT_COPY},          {kPopupCurveShapes, ID_TOOLS_STRAIGHT_LINE},
        {kPopupRecentFiles, ID_FILE_MRU_FIRST},  {kPopupPianoRoll, ID_TOOLS_PEN},
        {kPopupEventList, ID_EVENT_LIST_REEDIT}, {kPopupTrackListRoll, ID_EDIT_SELECT_RANGE},
        {kPopupTrackListLabel, ID_TRACK_ADD},    {kPopupOnionskin, ID_VIEW_ONIONSKIN_USE},
        {kPopupFrame, ID_VIEW_STATUS_BAR},       {kPopupCustomCurves, ID_TOOLS_CUSTOM_CURVE_EDIT},
        {kPopupChord, ID_TOOLS_CHORD_FIRST},     {kPopupTrackSelect, ID_TRACK_ONION_RED},
        {kPopupMarkBar, ID_MARK_EDIT},
    };
    ASSERT_EQ(static_cast<int>(m_popupMenus.GetMenuItemCount()), kPopupCount);
    for (const SCase& c : cases) {
        CMenu* sub = m_popupMenus.GetSubMenu(c.index);
        ASSERT_NE(sub, nullptr) << "position " << c.index << " is not a sub-menu";
        const std::vector<UINT> ids = CommandsOf(sub);
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.command), ids.end())
            << "sub-menu " << c.index << " lacks command " << c.command;
    }
}

TEST_F(ResourcesTest, CustomisablePopupMenusTakeTheirTextsFromTheMainMenu) {
    for (int index : {kPopupPianoRoll, kPopupEventList, kPopupTrackListRoll}) {
        for (UINT id : CommandsOf(m_popupMenus.GetSubMenu(index)))
            EXPECT_TRUE(m_mainCommands.count(id)) << "command " << id << " of sub-menu " << index;
    }
}

TEST_F(ResourcesTest, EveryToolBarCommandIsInTheMainMenuAndHasATooltip) {
    for (UINT id : kToolBarCommands) {
        EXPECT_TRUE(m_mainCommands.count(id)) << "command " << id << " is in no menu category";
        CString text;
        ASSERT_TRUE(LoadResourceString(id, text)) << "command " << id << " has no string";
        const int lineBreak = text.Find('\n');
        ASSERT_GT(lineBreak, 0) << "command " << id << " has no prompt and tooltip: " << text.GetString();
        EXPECT_FALSE(text.Mid(lineBreak + 1).IsEmpty()) << "command " << id << " has an empty tooltip";
    }
}

TEST_F(ResourcesTest, EveryMenuCommandHasAStatusBarPrompt) {
    std::vector<UINT> ids = CommandsOf(&m_popupMenus);
    ids.insert(ids.end(), m_mainCommands.begin(), m_mainCommands.end());
    for (UINT id : ids) {
        CString text;
        EXPECT_TRUE(LoadResourceString(id, text) && !text.IsEmpty()) << "command " << id;
    }
}

TEST_F(ResourcesTest, NumberedMenusStartWithAGreyedPlaceholderWithTheirEmptyText) {
    struct SCase {
        UINT first;
        const char* text;
    };
    const SCase cases[] = {
        {ID_FILE_MRU_FIRST, "最近使ったファイル"},
        {ID_TRACK_FIRST, "指定したトラックの表示"},
        {ID_MARK_FIRST, "指定したマークへ移動"},
        {ID_TOOLS_CUSTOM_CURVE_FIRST, "指定した直線・曲線を使う"},
    };
    for (const SCase& c : cases) {
        CString text;
        m_mainMenu.GetMenuString(c.first, text, MF_BYCOMMAND);
        EXPECT_STREQ(text.GetString(), c.text) << c.first;
        EXPECT_TRUE(m_mainMenu.GetMenuState(c.first, MF_BYCOMMAND) & MF_GRAYED) << c.first;
    }
}

TEST(StringTableTest, ApplicationNameIsString128) {
    EXPECT_STREQ(LoadResourceString(IDS_APP_NAME).GetString(), "Cindel");
}

} // namespace
