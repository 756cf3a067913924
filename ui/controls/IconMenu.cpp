#include "ui/controls/IconMenu.h"

#include "platform/gui/ImageList.h"
#include "ui/controls/ThemeManager.h"

namespace {

struct SItemFacts {
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    DWORD_PTR data = 0;
    CString text;
};

SItemFacts ReadItem(CMenu* menu, UINT position) {
    SItemFacts facts;
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    if (menu->GetMenuItemInfo(position, &info, TRUE)) {
        facts.type = info.fType;
        facts.state = info.fState;
        facts.id = info.wID;
        facts.subMenu = info.hSubMenu;
        facts.data = info.dwItemData;
    }
    menu->GetMenuString(position, facts.text, MF_BYPOSITION);
    return facts;
}

} // namespace

// --- CIconMenu ----------------------------------------------------------------------------------

CIconMenu::CIconMenu() = default;

CIconMenu::~CIconMenu() = default;

BOOL CIconMenu::Init(CImageList* images, const WORD* pairs) {
    m_images = images;
    int cx = 0;
    int cy = 0;
    if (images && images->GetImageCount() > 0 && images->GetIconSize(&cx, &cy))
        m_iconSize = CSize(cx, cy);
    m_imageMap.clear();
    for (const WORD* pair = pairs; pair && pair[0] != 0; pair += 2)
        m_imageMap[pair[0]] = pair[1];
    return TRUE;
}

void CIconMenu::FreeItemData(DWORD_PTR data) {
    for (auto it = m_subMenuRecords.begin(); it != m_subMenuRecords.end(); ++it) {
        if (reinterpret_cast<DWORD_PTR>(it->get()) == data) {
            m_subMenuRecords.erase(it);
            return;
        }
    }
}

void CIconMenu::UpdateShortcutTexts() {
    if (!m_shortcutTable)
        return;
    for (auto& [command, record] : m_commandRecords)
        record->shortcutText = m_shortcutTable(command);
}

DWORD_PTR CIconMenu::CreateItemData(CString text, UINT command) {
    ITEMINFO* record = nullptr;
    if (command == static_cast<UINT>(-1)) {
        m_subMenuRecords.push_back(std::make_unique<ITEMINFO>());
        record = m_subMenuRecords.back().get();
        record->command = static_cast<WORD>(-1);
        record->image = -1;
    } else {
        auto& slot = m_commandRecords[static_cast<WORD>(command)];
        if (!slot)
            slot = std::make_unique<ITEMINFO>();
        record = slot.get();
        record->command = static_cast<WORD>(command);
        record->image = static_cast<short>(GetCommandImage(command));
    }
    const int tab = text.Find('\t');
    record->text = tab >= 0 ? text.Left(tab) : text;
    if (m_shortcutTable && command != static_cast<UINT>(-1))
        record->shortcutText = m_shortcutTable(static_cast<WORD>(command));
    return reinterpret_cast<DWORD_PTR>(record);
}

BOOL CIconMenu::DrawItem(LPDRAWITEMSTRUCT) {
    return FALSE;
}

BOOL CIconMenu::MeasureItem(LPMEASUREITEMSTRUCT) {
    return FALSE;
}

int CIconMenu::GetCommandImage(UINT command) const {
    if (command > 0xFFFF)
        return -1;
    const auto found = m_imageMap.find(static_cast<WORD>(command));
    return found == m_imageMap.end() ? -1 : found->second;
}

const CIconMenu::ITEMINFO* CIconMenu::GetCommandRecord(UINT command) const {
    const auto found = m_commandRecords.find(static_cast<WORD>(command));
    return found == m_commandRecords.end() ? nullptr : found->second.get();
}

BOOL CIconMenu::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        auto* drawItem = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (!drawItem || drawItem->CtlType != ODT_MENU || !DrawItem(drawItem))
            return FALSE;
    } else if (message == WM_MEASUREITEM) {
        auto* measureItem = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (!measureItem || measureItem->CtlType != ODT_MENU || !MeasureItem(measureItem))
            return FALSE;
    } else if (message == WM_INITMENUPOPUP) {
        CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
        if (!OnInitMenuPopup(menu, LOWORD(lParam), HIWORD(lParam)))
            return FALSE;
    } else {
        return FALSE;
    }
    if (result)
        *result = 1;
    return TRUE;
}

BOOL CIconMenu::OnInitMenuPopup(CMenu* menu, UINT, BOOL systemMenu) {
    if (!menu || systemMenu)
        return FALSE;
    if (menu->GetMenuItemCount() > 0 && menu->GetMenuItemID(0) == SC_RESTORE)
        return FALSE;
    ConvertMenu(menu);
    return TRUE;
}

void CIconMenu::ConvertMenu(CMenu* menu) {
    if (!menu)
        return;
    const UINT count = menu->GetMenuItemCount();
    for (UINT position = 0; position < count; ++position) {
        const SItemFacts item = ReadItem(menu, position);
        if (item.type & MF_SEPARATOR) {
            menu->ModifyMenu(position, MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0, nullptr);
            continue;
        }
        if (item.text.IsEmpty())
            continue;
        const UINT keptState = item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
        const UINT keptType = item.type & MF_RADIOCHECK;
        if (item.subMenu) {
            // A sub-menu item counts as converted while it carries its record. Its state is kept
            // (a grayed sub-menu stays grayed).
            if (item.data != 0)
                continue;
            const DWORD_PTR data = CreateItemData(item.text, static_cast<UINT>(-1));
            menu->ModifyMenu(position, MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP | keptState | keptType,
                             reinterpret_cast<UINT_PTR>(item.subMenu), reinterpret_cast<LPCTSTR>(data));
            continue;
        }
        // An update handler that set a text made the item a plain string again: convert anew.
        if (item.type & MF_OWNERDRAW) {
            if (const auto* record = reinterpret_cast<const ITEMINFO*>(item.data))
                ApplyRecord(menu, position, *record);
            continue;
        }
        const DWORD_PTR data = CreateItemData(item.text, item.id);
        menu->ModifyMenu(position, MF_BYPOSITION | MF_OWNERDRAW | keptState | keptType, item.id,
                         reinterpret_cast<LPCTSTR>(data));
        ApplyRecord(menu, position, *reinterpret_cast<const ITEMINFO*>(data));
    }
}

void CIconMenu::ApplyRecord(CMenu* menu, UINT position, const ITEMINFO& record) {
    menu->SetItemImage(position, m_images, record.image, TRUE);
    // An empty shortcut still cuts the resource's hint after the tab.
    menu->SetItemShortcutText(position, m_mainMenu ? record.shortcutText.GetString() : "", TRUE);
}

void CIconMenu::FreeMenuItemData(CMenu* menu) {
    if (!menu)
        return;
    const UINT count = menu->GetMenuItemCount();
    for (UINT position = 0; position < count; ++position) {
        const SItemFacts item = ReadItem(menu, position);
        if (!item.subMenu)
            continue;
        if (item.data != 0) {
            FreeItemData(item.data);
            MENUITEMINFO info;
            info.fMask = MIIM_DATA;
            info.dwItemData = 0;
            menu->SetMenuItemInfo(position, &info, TRUE);
        }
        FreeMenuItemData(CMenu::FromHandle(item.subMenu));
    }
}

void CIconMenu::RemeasureMenu(CMenu* menu) {
    if (!menu)
        return;
    const UINT count = menu->GetMenuItemCount();
    for (UINT position = 0; position < count; ++position) {
        const SItemFacts item = ReadItem(menu, position);
        if (item.subMenu) {
            RemeasureMenu(CMenu::FromHandle(item.subMenu));
            continue;
        }
        if ((item.type & MF_OWNERDRAW) && item.data != 0)
            ApplyRecord(menu, position, *reinterpret_cast<const ITEMINFO*>(item.data));
    }
}

// --- CIconMenuClassic ---------------------------------------------------------------------------

BOOL CIconMenuClassic::Init(CImageList* images, const WORD* pairs) {
    if (!CIconMenu::Init(images, pairs))
        return FALSE;
    m_cellSize = CSize(m_iconSize.cx + 3, m_iconSize.cy + 3);
    return TRUE;
}

// --- CIconMenuVista -----------------------------------------------------------------------------

BOOL CIconMenuVista::Init(CImageList* images, const WORD* pairs) {
    CThemeManager* themes = GetThemeManager();
    HTHEME theme = themes ? themes->OpenThemeData(nullptr, u"MENU") : nullptr;
    if (!theme)
        return FALSE;
    themes->CloseThemeData(theme);
    return CIconMenu::Init(images, pairs);
}

// --- CIconContextMenu ---------------------------------------------------------------------------

CIconContextMenu::CIconContextMenu(CIconMenu* renderer) : m_renderer(renderer) {
    if (m_renderer)
        m_renderer->SetMainMenu(FALSE);
}

CIconContextMenu::~CIconContextMenu() {
    if (m_renderer) {
        m_renderer->SetMainMenu(TRUE);
        m_renderer->FreeMenuItemData(this);
    }
    DestroyMenu();
}
