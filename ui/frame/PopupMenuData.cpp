// The customisable popup menus: their menus and trees, and the program's three instances.

#include "ui/frame/PopupMenuData.h"

#include <unordered_map>

#include "platform/gui/Menu.h"
#include "platform/gui/TreeCtrl.h"
#include "preferences/archive/ConfigManager.h"
#include "resources/CommandIds.h"
#include "ui/controls/IconMenu.h"

namespace {

constexpr char kSeparatorText[] = "-----------------";

// The texts of the command menu's commands by id, gathered in one walk of the menu, so that a
// menu or a tree of n items costs n look-ups rather than n searches of the command menu. The
// first item of an id wins, as a search by command finds it.
class CCommandTexts {
public:
    explicit CCommandTexts(CMenu* commandMenu) {
        if (commandMenu && commandMenu->GetSafeHmenu())
            Gather(commandMenu);
    }
    CString Get(WORD id) const {
        const auto found = m_texts.find(id);
        return found == m_texts.end() ? CString() : found->second;
    }

private:
    void Gather(CMenu* menu) {
        const int count = static_cast<int>(menu->GetMenuItemCount());
        for (int position = 0; position < count; ++position) {
            if (CMenu* sub = menu->GetSubMenu(position)) {
                Gather(sub);
                continue;
            }
            const UINT id = menu->GetMenuItemID(position);
            if (id == 0 || id > 0xFFFF || m_texts.count(static_cast<WORD>(id)))
                continue;
            CString text;
            menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
            m_texts.emplace(static_cast<WORD>(id), text);
        }
    }

    std::unordered_map<WORD, CString> m_texts;
};

CString ItemText(const CPopupMenuData::MenuItem& item, const CCommandTexts& texts) {
    if (item.id == CPopupMenuData::kSeparatorId)
        return kSeparatorText;
    if (item.id == CPopupMenuData::kSubMenuId)
        return item.children ? item.children->title : CString();
    return texts.Get(item.id);
}

void AddTreeItems(const CPopupMenuData::MenuItemList& list, CTreeCtrl* tree, HTREEITEM parent,
                  const CCommandTexts& texts) {
    for (int i = 0; i < list.count; ++i) {
        const CPopupMenuData::MenuItem& item = list.items[i];
        const HTREEITEM inserted = tree->InsertItem(TVIF_TEXT | TVIF_PARAM, ItemText(item, texts), 0, 0, 0, 0,
                                                    item.id, parent, TVI_LAST);
        if (inserted && item.children)
            AddTreeItems(*item.children, tree, inserted, texts);
    }
}

HMENU BuildMenu(const CPopupMenuData::MenuItemList& list, const CCommandTexts& texts) {
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < list.count; ++i) {
        const CPopupMenuData::MenuItem& item = list.items[i];
        if (item.id == CPopupMenuData::kSeparatorId) {
            ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.id == CPopupMenuData::kSubMenuId) {
            HMENU sub = item.children ? BuildMenu(*item.children, texts) : ::CreatePopupMenu();
            ::AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), ItemText(item, texts));
        } else {
            ::AppendMenu(menu, MF_STRING, item.id, texts.Get(item.id));
        }
    }
    return menu;
}

HTREEITEM FirstChild(CTreeCtrl* tree, HTREEITEM parent) {
    return !parent || parent == TVI_ROOT ? tree->GetRootItem() : tree->GetChildItem(parent);
}

} // namespace

void CPopupMenuData::MenuItemList::BuildFromMenu(CMenu* menu) {
    items.reset();
    count = 0;
    const int n = menu ? static_cast<int>(menu->GetMenuItemCount()) : 0;
    if (n <= 0)
        return;
    auto built = std::make_unique<MenuItem[]>(static_cast<size_t>(n));
    for (int position = 0; position < n; ++position) {
        MenuItem& item = built[position];
        if (CMenu* sub = menu->GetSubMenu(position)) {
            item.id = kSubMenuId;
            item.children = std::make_unique<MenuItemList>();
            menu->GetMenuString(static_cast<UINT>(position), item.children->title, MF_BYPOSITION);
            item.children->BuildFromMenu(sub);
        } else {
            item.id = static_cast<WORD>(menu->GetMenuItemID(position));
        }
    }
    items = std::move(built);
    count = n;
}

void CPopupMenuData::MenuItemList::FillTreeItems(CTreeCtrl* tree, HTREEITEM parent,
                                                 CMenu* commandMenu) const {
    if (tree)
        AddTreeItems(*this, tree, parent, CCommandTexts(commandMenu));
}

void CPopupMenuData::MenuItemList::BuildFromTree(CTreeCtrl* tree, HTREEITEM parent) {
    items.reset();
    count = 0;
    std::vector<MenuItem> kept;
    for (HTREEITEM child = FirstChild(tree, parent); child; child = tree->GetNextSiblingItem(child)) {
        const DWORD_PTR data = tree->GetItemData(child);
        if (data == kPlaceholderId)
            continue;
        MenuItem item;
        item.id = static_cast<WORD>(data);
        if (item.id == kSubMenuId) {
            auto children = std::make_unique<MenuItemList>();
            children->BuildFromTree(tree, child);
            if (children->count == 0)
                continue;
            children->title = tree->GetItemText(child);
            item.children = std::move(children);
        }
        kept.push_back(std::move(item));
    }
    TakeItems(kept);
}

HMENU CPopupMenuData::MenuItemList::CreateMenu(CMenu* commandMenu) const {
    return BuildMenu(*this, CCommandTexts(commandMenu));
}

BOOL CPopupMenuData::LoadCommandMenu(CMenu* menu) const {
    if (!menu || !menu->LoadMenu(m_commandMenuId))
        return FALSE;
    menu->AppendMenu(MF_SEPARATOR);
    return TRUE;
}

std::unique_ptr<CPopupMenuData::MenuItemList> CPopupMenuData::BuildDefaultItems() const {
    CMenu resource;
    if (!resource.LoadMenu(m_menuId))
        return nullptr;
    CMenu* sub = resource.GetSubMenu(m_subMenuIndex);
    if (!sub)
        return nullptr;
    auto items = std::make_unique<MenuItemList>();
    items->BuildFromMenu(sub);
    return items;
}

void CPopupMenuData::FillTree(CTreeCtrl* tree) const {
    if (!tree)
        return;
    tree->SetRedraw(FALSE);
    tree->DeleteAllItems();
    CMenu commandMenu;
    LoadCommandMenu(&commandMenu);
    if (m_customItems) {
        m_customItems->FillTreeItems(tree, TVI_ROOT, &commandMenu);
    } else if (std::unique_ptr<MenuItemList> defaults = BuildDefaultItems()) {
        defaults->FillTreeItems(tree, TVI_ROOT, &commandMenu);
    }
    tree->SetRedraw(TRUE);
}

void CPopupMenuData::FillCommandTree(CTreeCtrl* tree) const {
    CMenu commandMenu;
    if (!tree || !LoadCommandMenu(&commandMenu))
        return;
    MenuItemList all;
    all.BuildFromMenu(&commandMenu);
    all.FillTreeItems(tree, TVI_ROOT, &commandMenu);
}

BOOL CPopupMenuData::SetFromTree(CTreeCtrl* tree) {
    if (!tree)
        return FALSE;
    auto built = std::make_unique<MenuItemList>();
    built->BuildFromTree(tree, TVI_ROOT);
    if (built->count == 0)
        return FALSE;
    m_customItems.reset();
    const std::unique_ptr<MenuItemList> defaults = BuildDefaultItems();
    if (!defaults || *defaults != *built)
        m_customItems = std::move(built);
    return TRUE;
}

void CPopupMenuData::TrackPopupMenu(CIconMenu* renderer, UINT flags, int x, int y, CWnd* target,
                                    LPCRECT rect) {
    EnsureLoaded();
    if (m_customItems) {
        if (m_customItems->count == 0)
            return;
        CMenu commandMenu;
        LoadCommandMenu(&commandMenu);
        CIconContextMenu menu(renderer);
        menu.Attach(m_customItems->CreateMenu(&commandMenu));
        menu.TrackPopupMenu(flags, x, y, target, rect);
        return;
    }
    CIconContextMenu menu(renderer);
    if (!menu.LoadMenu(m_menuId))
        return;
    if (CMenu* sub = menu.GetSubMenu(m_subMenuIndex))
        sub->TrackPopupMenu(flags, x, y, target, rect);
}

void CPopupMenuData::EnsureLoaded() {
    if (m_loaded)
        return;
    // A pending preferences import replaces the files first.
    CConfigManager::GetInstance()->Startup();
    LoadFile();
}

void CPopupMenuData::LoadProgramMenus() {
    GetPianoRollPopupMenu();
    GetEventListPopupMenu();
    GetTrackListRollPopupMenu();
}

// Made on first use, never during static construction: reading a file may show a message box.
CPopupMenuData& GetPianoRollPopupMenu() {
    static CPopupMenuData menu("PianoRoll.dat", IDR_POPUP_MENUS, kPopupPianoRoll, IDR_MAIN_MENU);
    menu.EnsureLoaded();
    return menu;
}

CPopupMenuData& GetEventListPopupMenu() {
    static CPopupMenuData menu("EventList.dat", IDR_POPUP_MENUS, kPopupEventList, IDR_MAIN_MENU);
    menu.EnsureLoaded();
    return menu;
}

CPopupMenuData& GetTrackListRollPopupMenu() {
    static CPopupMenuData menu("TrackListRoll.dat", IDR_POPUP_MENUS, kPopupTrackListRoll, IDR_MAIN_MENU);
    menu.EnsureLoaded();
    return menu;
}
