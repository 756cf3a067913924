// The customisable popup menus: their menus and trees, and the program's three instances.

#include "ui/frame/PopupMenuData.h"

#include "platform/gui/Menu.h"
#include "platform/gui/TreeCtrl.h"
#include "preferences/archive/ConfigManager.h"
#include "resources/CommandIds.h"
#include "ui/controls/IconMenu.h"

namespace {

constexpr char kSeparatorText[] = "-----------------";

CString CommandText(CMenu* commandMenu, WORD id) {
    CString text;
    if (commandMenu && commandMenu->GetSafeHmenu())
        commandMenu->GetMenuString(id, text, MF_BYCOMMAND);
    return text;
}

CString ItemText(const CPopupMenuData::MenuItem& item, CMenu* commandMenu) {
    if (item.id == CPopupMenuData::kSeparatorId)
        return kSeparatorText;
    if (item.id == CPopupMenuData::kSubMenuId)
        return item.children ? item.children->title : CString();
    return CommandText(commandMenu, item.id);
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
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        const HTREEITEM inserted = tree->InsertItem(TVIF_TEXT | TVIF_PARAM, ItemText(item, commandMenu), 0, 0,
                                                    0, 0, item.id, parent, TVI_LAST);
        if (inserted && item.children)
            item.children->FillTreeItems(tree, inserted, commandMenu);
    }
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
    if (kept.empty())
        return;
    items = std::make_unique<MenuItem[]>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        items[i] = std::move(kept[i]);
    count = static_cast<int>(kept.size());
}

HMENU CPopupMenuData::MenuItemList::CreateMenu(CMenu* commandMenu) const {
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        if (item.id == kSeparatorId) {
            ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.id == kSubMenuId) {
            HMENU sub = item.children ? item.children->CreateMenu(commandMenu) : ::CreatePopupMenu();
            ::AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), ItemText(item, commandMenu));
        } else {
            ::AppendMenu(menu, MF_STRING, item.id, CommandText(commandMenu, item.id));
        }
    }
    return menu;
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
