#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "foundation/HostServices.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/TreeCtrl.h"
#include "resources/CommandIds.h"
#include "ui/controls/IconMenu.h"
#include "ui/frame/PopupMenuData.h"

namespace {

using MenuItemList = CPopupMenuData::MenuItemList;

// A list of ids; each 0xFFFF takes the next title and sub-list from subs in order.
struct SListSpec {
    const char* title;
    std::vector<WORD> ids;
    std::vector<SListSpec> subs;
};

std::unique_ptr<MenuItemList> MakeList(const SListSpec& spec) {
    auto list = std::make_unique<MenuItemList>();
    list->title = spec.title;
    list->count = static_cast<int>(spec.ids.size());
    if (list->count > 0)
        list->items = std::make_unique<CPopupMenuData::MenuItem[]>(spec.ids.size());
    size_t sub = 0;
    for (size_t i = 0; i < spec.ids.size(); ++i) {
        list->items[i].id = spec.ids[i];
        if (spec.ids[i] == CPopupMenuData::kSubMenuId)
            list->items[i].children = MakeList(spec.subs.at(sub++));
    }
    return list;
}

std::string ReadAll(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return "<none>";
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void WriteAll(const CString& path, const std::string& bytes) {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

std::string Word(WORD value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

class PopupMenuDataTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, CRect(0, 0, 200, 300),
                                  m_frame.get(), 4000));
    }
    void TearDown() override {
        m_tree.DestroyWindow();
        CAppTest::TearDown();
    }
    // A menu like the piano roll's, reading its file from this test's folder.
    CPopupMenuData& Menu() {
        m_menu.ClearCustomItems();
        m_menu.LoadFile();
        return m_menu;
    }
    // The shown texts of a popup as "text|text|>title[...]", separators as "-".
    static std::string Shown(HMENU menu) {
        std::string shown;
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            if (!shown.empty())
                shown += "|";
            if (HMENU sub = GetSubMenu(menu, position)) {
                char title[256] = {};
                GetMenuString(menu, static_cast<UINT>(position), title, sizeof(title), MF_BYPOSITION);
                shown += std::string(">") + title + "[" + Shown(sub) + "]";
            } else if (GetMenuItemID(menu, position) == 0) {
                shown += "-";
            } else {
                char text[256] = {};
                GetMenuString(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
                shown += text;
            }
        }
        return shown;
    }
    // What a right click through the frame shows; choose is the command picked (0 none).
    std::string ShowThroughFrame(CPopupMenuData& menu, UINT choose = 0) {
        std::string shown = "<not shown>";
        SetMenuTrackHook([&](HMENU popup) -> UINT {
            shown = Shown(popup);
            return choose;
        });
        m_frame->ShowCustomPopupMenu(&menu);
        SetMenuTrackHook(nullptr);
        return shown;
    }

    CPopupMenuData m_menu{"PianoRoll.dat", IDR_POPUP_MENUS, kPopupPianoRoll, IDR_MAIN_MENU};
    CTreeCtrl m_tree;
};

TEST_F(PopupMenuDataTest, TheFileHoldsTheIdentifierTheVersionAndTheItemTree) {
    CPopupMenuData& menu = Menu();
    menu.SetCustomItems(MakeList({"",
                                  {static_cast<WORD>(ID_EDIT_COPY), 0, 0xFFFF, 0xFFFF},
                                  {{"Sub", {static_cast<WORD>(ID_EDIT_PASTE)}, {}}, {"", {}, {}}}}));
    ASSERT_TRUE(menu.SaveFile());
    const std::string expected = std::string("CINDELPOPUPMENUDATA") + Word(1) + Word(4) + Word(ID_EDIT_COPY) +
                                 Word(0) + Word(0xFFFF) + std::string("\x03\0\0\0Sub", 7) + Word(1) +
                                 Word(ID_EDIT_PASTE) + Word(0xFFFF) + std::string(4, '\0') + Word(0);
    EXPECT_EQ(ReadAll(m_folder->File("ini/CustomPopupMenu/PianoRoll.dat")), expected);
    EXPECT_EQ(menu.GetFilePath(), GetIniFolder() + "CustomPopupMenu/PianoRoll.dat");
}

TEST_F(PopupMenuDataTest, SavingAndLoadingGivesAnEqualTreeWithMultibyteAndEmptyTitles) {
    CPopupMenuData& menu = Menu();
    const std::unique_ptr<MenuItemList> layout = MakeList(
        {"",
         {0xFFFF, static_cast<WORD>(ID_EDIT_CUT), 0xFFFF, 54321},
         {{"編集(&E)", {0xFFFF, 0}, {{"表示ソ", {static_cast<WORD>(ID_EDIT_COPY)}, {}}}}, {"", {0}, {}}}});
    menu.SetCustomItems(std::make_unique<MenuItemList>(*layout));
    ASSERT_TRUE(menu.SaveFile());
    menu.ClearCustomItems();
    ASSERT_TRUE(menu.LoadFile());
    ASSERT_NE(menu.GetCustomItems(), nullptr);
    EXPECT_TRUE(*menu.GetCustomItems() == *layout);
    EXPECT_EQ(menu.GetCustomItems()->GetNesting(), 2);
    EXPECT_TRUE(m_messages->m_boxes.empty());

    // The texts come from the main menu; an unknown command keeps its place with an empty text.
    EXPECT_EQ(ShowThroughFrame(menu), ">編集(&E)[>表示ソ[&Copy]|-]|Cu&t|>[-]|");
}

TEST_F(PopupMenuDataTest, ADamagedOrForeignFileIsReportedOnceAndTheDefaultMenuIsUsed) {
    const std::string good = std::string("CINDELPOPUPMENUDATA") + Word(1) + Word(2) + Word(ID_EDIT_COPY) +
                             Word(0xFFFF) + std::string("\x02\0\0\0AB", 6) + Word(1) + Word(ID_EDIT_PASTE);
    // Sub-menus nested one level deeper than allowed.
    std::string deep = std::string("CINDELPOPUPMENUDATA") + Word(1);
    for (int level = 0; level <= CPopupMenuData::kMaxNesting; ++level)
        deep += Word(1) + Word(0xFFFF) + std::string(4, '\0');
    deep += Word(0);
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut in the identifier", good.substr(0, 10),
         "ポップアップメニューカスタマイズファイルではありません"},
        {"another program's file", "CINDELSHORTCUTKEYDA" + good.substr(19),
         "ポップアップメニューカスタマイズファイルではありません"},
        {"cut before the list", good.substr(0, 21), "CustomPopupMenu/PianoRoll.dat"},
        {"cut inside the items", good.substr(0, 25), "CustomPopupMenu/PianoRoll.dat"},
        {"cut inside a title", good.substr(0, 31), "CustomPopupMenu/PianoRoll.dat"},
        {"cut before the last item", good.substr(0, good.size() - 2), "CustomPopupMenu/PianoRoll.dat"},
        {"nested too deep", deep, "CustomPopupMenu/PianoRoll.dat"},
    };
    const std::string defaultMenu = ShowThroughFrame(Menu());
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        WriteAll(m_folder->File("ini/CustomPopupMenu/PianoRoll.dat"), damaged.bytes);
        m_messages->Clear();
        CPopupMenuData& menu = Menu();
        EXPECT_EQ(menu.GetCustomItems(), nullptr);
        ASSERT_EQ(m_messages->m_boxes.size(), 1u);
        EXPECT_NE(m_messages->m_boxes[0].text.Find(damaged.message), -1)
            << m_messages->m_boxes[0].text.GetString();
        EXPECT_EQ(ShowThroughFrame(menu), defaultMenu);
    }
    WriteAll(m_folder->File("ini/CustomPopupMenu/PianoRoll.dat"), good);
    m_messages->Clear();
    EXPECT_EQ(ShowThroughFrame(Menu()), "&Copy|>AB[&Paste]");
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(PopupMenuDataTest, AFileOfMoreItemsThanTheCapKeepsTheFirstInFileOrderAndSaysHowManyWereLeftOut) {
    constexpr int kCap = CPopupMenuData::kMaxItems;
    // kCap - 2 commands, a sub-menu of three of which only the first fits, then ten more.
    std::string file = std::string("CINDELPOPUPMENUDATA") + Word(1) + Word(kCap - 2 + 1 + 10);
    for (int i = 0; i < kCap - 2; ++i)
        file += Word(ID_EDIT_CUT);
    file += Word(0xFFFF) + std::string("\x03\0\0\0Sub", 7) + Word(3) + Word(ID_EDIT_PASTE) +
            Word(ID_EDIT_COPY) + Word(ID_EDIT_PASTE);
    for (int i = 0; i < 10; ++i)
        file += Word(ID_EDIT_COPY);
    WriteAll(m_folder->File("ini/CustomPopupMenu/PianoRoll.dat"), file);
    m_messages->Clear();
    CPopupMenuData& menu = Menu();
    ASSERT_NE(menu.GetCustomItems(), nullptr);
    EXPECT_TRUE(m_messages->m_boxes.empty());
    ASSERT_EQ(m_messages->m_lines.size(), 1u);
    EXPECT_NE(m_messages->m_lines[0].text.Find("残りの 12 個"), -1)
        << m_messages->m_lines[0].text.GetString();
    EXPECT_NE(m_messages->m_lines[0].text.Find("CustomPopupMenu/PianoRoll.dat"), -1);

    int shown = -1;
    std::string sub;
    SetMenuTrackHook([&](HMENU popup) -> UINT {
        shown = GetMenuItemCount(popup);
        if (HMENU last = GetSubMenu(popup, shown - 1))
            sub = Shown(last);
        return 0;
    });
    m_frame->ShowCustomPopupMenu(&menu);
    SetMenuTrackHook(nullptr);
    EXPECT_EQ(shown, kCap - 1);
    EXPECT_EQ(sub, "&Paste");

    // What lies past the cap is still read: a file cut there is damaged, not quietly short.
    WriteAll(m_folder->File("ini/CustomPopupMenu/PianoRoll.dat"), file.substr(0, file.size() - 1));
    m_messages->Clear();
    EXPECT_EQ(Menu().GetCustomItems(), nullptr);
    EXPECT_EQ(m_messages->m_boxes.size(), 1u);
}

TEST_F(PopupMenuDataTest, AnEmptyStoredMenuShowsNothingOnARightClick) {
    WriteAll(m_folder->File("ini/CustomPopupMenu/PianoRoll.dat"),
             std::string("CINDELPOPUPMENUDATA") + Word(1) + Word(0));
    CPopupMenuData& menu = Menu();
    ASSERT_NE(menu.GetCustomItems(), nullptr);
    EXPECT_EQ(ShowThroughFrame(menu), "<not shown>");
}

TEST_F(PopupMenuDataTest, TheDefaultLayoutTakenFromATreeKeepsNoCustomItemsAndNoFile) {
    CPopupMenuData& menu = Menu();
    menu.FillTree(&m_tree);
    const HTREEITEM first = m_tree.GetRootItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_tree.GetItemText(first), CString("&Undo"));
    EXPECT_EQ(m_tree.GetItemData(first), ID_EDIT_UNDO);
    EXPECT_EQ(m_tree.GetItemText(m_tree.GetNextSiblingItem(m_tree.GetNextSiblingItem(first))),
              CString("-----------------"));

    ASSERT_TRUE(menu.SetFromTree(&m_tree));
    EXPECT_EQ(menu.GetCustomItems(), nullptr);
    EXPECT_FALSE(menu.SaveFile());
    EXPECT_FALSE(PathFileExists(menu.GetFilePath()));

    // Any change becomes the custom layout, which the file then holds.
    m_tree.DeleteItem(first);
    ASSERT_TRUE(menu.SetFromTree(&m_tree));
    ASSERT_NE(menu.GetCustomItems(), nullptr);
    EXPECT_EQ(menu.GetCustomItems()->items[0].id, ID_EDIT_REDO);
    EXPECT_TRUE(menu.SaveFile());
    EXPECT_TRUE(menu.DeleteFile());
    EXPECT_FALSE(PathFileExists(menu.GetFilePath()));
    EXPECT_TRUE(menu.DeleteFile());
}

TEST_F(PopupMenuDataTest, SubMenusThatKeepNothingAreDroppedAndAnEmptyTreeIsRefused) {
    CPopupMenuData& menu = Menu();
    const auto insert = [&](const char* text, DWORD_PTR data, HTREEITEM parent) {
        return m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, data, parent, TVI_LAST);
    };
    EXPECT_FALSE(menu.SetFromTree(&m_tree));

    const HTREEITEM outer = insert("Outer", 0xFFFF, TVI_ROOT);
    insert("(placeholder)", CPopupMenuData::kPlaceholderId, outer);
    const HTREEITEM inner = insert("Inner", 0xFFFF, outer);
    insert("(placeholder)", CPopupMenuData::kPlaceholderId, inner);
    insert("Empty", 0xFFFF, TVI_ROOT);
    EXPECT_FALSE(menu.SetFromTree(&m_tree));
    EXPECT_EQ(menu.GetCustomItems(), nullptr);

    insert("-----------------", 0, TVI_ROOT);
    ASSERT_TRUE(menu.SetFromTree(&m_tree));
    ASSERT_NE(menu.GetCustomItems(), nullptr);
    EXPECT_EQ(menu.GetCustomItems()->count, 1);
    EXPECT_EQ(menu.GetCustomItems()->items[0].id, 0);

    insert("Paste", ID_EDIT_PASTE, inner);
    ASSERT_TRUE(menu.SetFromTree(&m_tree));
    EXPECT_EQ(ShowThroughFrame(menu), ">Outer[>Inner[&Paste]]|-");
}

TEST_F(PopupMenuDataTest, TheCommandTreeOffersTheWholeMainMenuAndASeparator) {
    Menu().FillCommandTree(&m_tree);
    const HTREEITEM file = m_tree.GetRootItem();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(m_tree.GetItemText(file), CString("&File"));
    EXPECT_EQ(m_tree.GetItemData(file), 0xFFFFu);
    HTREEITEM last = file;
    while (HTREEITEM next = m_tree.GetNextSiblingItem(last))
        last = next;
    EXPECT_EQ(m_tree.GetItemData(last), 0u);
    EXPECT_EQ(m_tree.GetItemText(last), CString("-----------------"));
}

TEST_F(PopupMenuDataTest, TheDefaultMenuIsAPopupOfTheRendererWithoutKeys) {
    CPopupMenuData& menu = Menu();
    bool popupMode = false;
    std::string shown;
    SetMenuTrackHook([&](HMENU popup) -> UINT {
        popupMode = !m_frame->GetIconMenu()->IsMainMenu();
        shown = Shown(popup);
        return 0;
    });
    m_frame->ShowCustomPopupMenu(&menu);
    SetMenuTrackHook(nullptr);
    EXPECT_TRUE(popupMode);
    EXPECT_NE(shown.find("|-|Cu&t|&Copy|&Paste|"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 23), "|-|&Pen|&Select|&Eraser");
    EXPECT_TRUE(m_frame->GetIconMenu()->IsMainMenu());
}

} // namespace

// The comparison decides whether a layout is the default, whose file is then deleted: a layout
// that differs in any title, command or nesting is another layout.
TEST(PopupMenuLayoutComparisonTest, LayoutsAreEqualOnlyWithTheSameTitlesCommandsAndNesting) {
    const WORD cut = static_cast<WORD>(ID_EDIT_CUT);
    const WORD copy = static_cast<WORD>(ID_EDIT_COPY);
    const SListSpec base{"", {cut, 0xFFFF}, {{"Edit", {copy, 0xFFFF}, {{"Inner", {cut}, {}}}}}};
    struct SCase {
        const char* what;
        SListSpec other;
        bool equal;
    };
    const SCase cases[] = {
        {"the same layout", base, true},
        {"a renamed sub-menu",
         {"", {cut, 0xFFFF}, {{"Edit2", {copy, 0xFFFF}, {{"Inner", {cut}, {}}}}}},
         false},
        {"a renamed nested sub-menu",
         {"", {cut, 0xFFFF}, {{"Edit", {copy, 0xFFFF}, {{"inner", {cut}, {}}}}}},
         false},
        {"another command inside",
         {"", {cut, 0xFFFF}, {{"Edit", {copy, 0xFFFF}, {{"Inner", {copy}, {}}}}}},
         false},
        {"one command more inside",
         {"", {cut, 0xFFFF}, {{"Edit", {copy, 0xFFFF}, {{"Inner", {cut, 0}, {}}}}}},
         false},
        {"another root title",
         {"x", {cut, 0xFFFF}, {{"Edit", {copy, 0xFFFF}, {{"Inner", {cut}, {}}}}}},
         false},
        {"the order changed", {"", {0xFFFF, cut}, {{"Edit", {copy, 0xFFFF}, {{"Inner", {cut}, {}}}}}}, false},
    };
    const std::unique_ptr<MenuItemList> left = MakeList(base);
    for (const SCase& c : cases) {
        const std::unique_ptr<MenuItemList> right = MakeList(c.other);
        EXPECT_EQ(*left == *right, c.equal) << c.what;
        EXPECT_EQ(*right == *left, c.equal) << c.what;
    }
}
