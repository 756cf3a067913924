#include "platform/gui/Menu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QAction>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/DisabledImage.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/MenuInternal.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Wnd.h"

struct SMenuItem {
    UINT id = 0;
    UINT type = 0;  // MF_SEPARATOR, MF_OWNERDRAW, MF_RADIOCHECK, MF_BITMAP, MF_POPUP
    UINT state = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT, MF_HILITE
    CString text;
    HMENU subMenu = nullptr;
    ULONG_PTR data = 0;
    QImage image;
    CString shortcut;
    bool hasShortcut = false;
};

struct HMENU__ {
    bool bar = false;
    std::vector<SMenuItem> items;
    QPointer<QMenu> qtMenu;
    HWND owner = nullptr;
    HMENU parent = nullptr;
    int position = 0;
    std::unique_ptr<CMenu> borrowed;
};

namespace {

std::unordered_set<HMENU>& Menus() {
    static std::unordered_set<HMENU> menus;
    return menus;
}

std::unordered_map<HWND, HMENU>& WindowMenus() {
    static std::unordered_map<HWND, HMENU> menus;
    return menus;
}

std::function<UINT(HMENU)> g_trackHook;

bool Valid(HMENU menu) {
    return menu && Menus().count(menu);
}

HMENU NewMenu(bool bar) {
    auto* menu = new HMENU__;
    menu->bar = bar;
    Menus().insert(menu);
    return menu;
}

// The item an id or position names; by command the sub-menus are searched too.
SMenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, int* index = nullptr) {
    if (!Valid(menu))
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        if (index)
            *index = static_cast<int>(item);
        return &menu->items[item];
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        SMenuItem& candidate = menu->items[i];
        if (!(candidate.type & MF_POPUP) && !(candidate.type & MF_SEPARATOR) && candidate.id == item) {
            if (owner)
                *owner = menu;
            if (index)
                *index = static_cast<int>(i);
            return &candidate;
        }
        if (candidate.subMenu) {
            if (SMenuItem* found = FindItem(candidate.subMenu, item, flags, owner, index))
                return found;
        }
    }
    return nullptr;
}

// The fields of an item as AppendMenu, InsertMenu and ModifyMenu set them.
void ApplyFlags(SMenuItem& item, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text, bool keepText) {
    item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_RADIOCHECK | MF_BITMAP | MF_POPUP);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
    if (flags & MF_POPUP) {
        item.subMenu = reinterpret_cast<HMENU>(idOrSubMenu);
        item.id = static_cast<UINT>(-1);
    } else {
        item.subMenu = nullptr;
        item.id = (flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(idOrSubMenu);
    }
    if (flags & MF_OWNERDRAW) {
        // The text argument of an owner-drawn item is its data.
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (flags & MF_BITMAP) {
        item.image = QImageOfBitmap(reinterpret_cast<HBITMAP>(const_cast<char*>(text)));
    } else if (!(flags & MF_SEPARATOR) && !keepText) {
        item.text = text ? text : "";
    } else if (!(flags & MF_SEPARATOR) && text) {
        item.text = text;
    }
}

HWND RootOwner(HMENU menu) {
    while (Valid(menu) && Valid(menu->parent) && !menu->owner)
        menu = menu->parent;
    return Valid(menu) ? menu->owner : nullptr;
}

bool InBar(HMENU menu) {
    for (HMENU at = menu; Valid(at); at = at->parent) {
        if (at->bar)
            return true;
    }
    return false;
}

QString ItemText(const SMenuItem& item) {
    CString text = item.text;
    if (item.hasShortcut) {
        const int tab = text.Find('\t');
        if (tab >= 0)
            text = text.Left(tab);
        if (!item.shortcut.IsEmpty())
            text += "\t" + item.shortcut;
    }
    return ToQString(text);
}

// The command of a chosen item of a menu bar goes to the bar's window.
void PostCommand(HMENU menu, UINT id) {
    const HWND owner = RootOwner(menu);
    if (owner && id)
        ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
}

void ConnectMenu(HMENU menu, QMenu* qtMenu) {
    QObject::connect(qtMenu, &QMenu::aboutToShow, qtMenu, [menu] {
        if (Valid(menu))
            PrepareMenuForShow(menu, RootOwner(menu), menu->position);
    });
    QObject::connect(qtMenu, &QMenu::hovered, qtMenu, [menu](QAction* action) {
        if (!Valid(menu))
            return;
        const HWND owner = RootOwner(menu);
        const UINT id = action->menu() ? static_cast<UINT>(action->data().toInt()) : action->data().toUInt();
        UINT flags = MF_HILITE | MF_MOUSESELECT;
        if (action->menu())
            flags |= MF_POPUP;
        if (!action->isEnabled())
            flags |= MF_GRAYED;
        if (owner)
            ::SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(static_cast<int>(id), static_cast<int>(flags)),
                          reinterpret_cast<LPARAM>(menu));
    });
}

// An item's picture, with the embossed form that a grayed item shows.
QIcon MenuIcon(const QImage& image) {
    QIcon icon(QPixmap::fromImage(image));
    icon.addPixmap(QPixmap::fromImage(MakeDisabledImage(image)), QIcon::Disabled);
    return icon;
}

} // namespace

void SetMenuTrackHook(std::function<UINT(HMENU)> hook) {
    g_trackHook = std::move(hook);
}

QMenu* QtMenuOf(HMENU menu) {
    if (!Valid(menu))
        return nullptr;
    if (!menu->qtMenu) {
        auto* qtMenu = new QMenu;
        menu->qtMenu = qtMenu;
        ConnectMenu(menu, qtMenu);
        SyncQtMenu(menu);
    }
    return menu->qtMenu.data();
}

void SyncQtMenu(HMENU menu) {
    if (!Valid(menu) || !menu->qtMenu)
        return;
    QMenu* qtMenu = menu->qtMenu.data();
    qtMenu->clear();
    for (size_t i = 0; i < menu->items.size(); ++i) {
        SMenuItem& item = menu->items[i];
        if (item.type & MF_SEPARATOR) {
            qtMenu->addSeparator();
            continue;
        }
        if ((item.type & MF_POPUP) && Valid(item.subMenu)) {
            item.subMenu->parent = menu;
            item.subMenu->position = static_cast<int>(i);
            QMenu* child = QtMenuOf(item.subMenu);
            child->setTitle(ItemText(item));
            QAction* action = qtMenu->addMenu(child);
            action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
            action->setData(static_cast<int>(-1));
            if (!item.image.isNull())
                action->setIcon(MenuIcon(item.image));
            continue;
        }
        QAction* action = qtMenu->addAction(ItemText(item));
        action->setData(item.id);
        action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
        if (item.state & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (!item.image.isNull())
            action->setIcon(MenuIcon(item.image));
        if (item.state & MF_DEFAULT) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [menu, id] {
            // A bar's menus send their commands themselves; tracked popups answer through exec.
            if (Valid(menu) && InBar(menu))
                PostCommand(menu, id);
        });
    }
}

void PrepareMenuForShow(HMENU menu, HWND owner, int position) {
    if (!Valid(menu))
        return;
    if (owner)
        ::SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, 0));
    if (Valid(menu)) {
        QtMenuOf(menu);
        SyncQtMenu(menu);
    }
}

bool IsMenuBar(HMENU menu) {
    return Valid(menu) && menu->bar;
}

void BuildQtMenuBar(HMENU menu, QMenuBar* bar, HWND owner) {
    if (!bar)
        return;
    bar->clear();
    if (!Valid(menu))
        return;
    menu->owner = owner;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        SMenuItem& item = menu->items[i];
        if (item.type & MF_SEPARATOR)
            continue;
        if ((item.type & MF_POPUP) && Valid(item.subMenu)) {
            item.subMenu->parent = menu;
            item.subMenu->position = static_cast<int>(i);
            QMenu* child = QtMenuOf(item.subMenu);
            child->setTitle(ItemText(item));
            QAction* action = bar->addMenu(child);
            action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
            continue;
        }
        QAction* action = bar->addAction(ItemText(item));
        action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [owner, id] {
            ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
        });
    }
}

// --- Free functions ------------------------------------------------------------------------------

HMENU CreateMenu() {
    return NewMenu(true);
}

HMENU CreatePopupMenu() {
    return NewMenu(false);
}

BOOL DestroyMenu(HMENU menu) {
    if (!Valid(menu))
        return FALSE;
    for (SMenuItem& item : menu->items) {
        if (item.subMenu)
            DestroyMenu(item.subMenu);
    }
    for (auto it = WindowMenus().begin(); it != WindowMenus().end();) {
        if (it->second == menu)
            it = WindowMenus().erase(it);
        else
            ++it;
    }
    Menus().erase(menu);
    if (menu->qtMenu)
        menu->qtMenu->deleteLater();
    delete menu;
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return Valid(menu);
}

HMENU LoadMenu(HINSTANCE, UINT id) {
    const SMenuTemplate* found = FindMenuTemplate(id);
    if (!found)
        return nullptr;
    HMENU root = CreateMenu();
    std::vector<HMENU> open{root};
    for (int i = 0; i < found->itemCount; ++i) {
        const SMenuItemTemplate& row = found->items[i];
        if (row.flags & kMenuEnd) {
            if (open.size() > 1)
                open.pop_back();
            continue;
        }
        const UINT flags = row.flags & ~(kMenuPopup | kMenuEnd);
        if (row.flags & kMenuPopup) {
            HMENU sub = CreatePopupMenu();
            AppendMenu(open.back(), flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), row.text);
            open.push_back(sub);
            continue;
        }
        if (row.id == 0 && (!row.text || !*row.text))
            AppendMenu(open.back(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenu(open.back(), flags, row.id, row.text);
    }
    return root;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text) {
    return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrSubMenu, text);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text) {
    if (!Valid(menu))
        return FALSE;
    if ((flags & MF_POPUP) && !Valid(reinterpret_cast<HMENU>(idOrSubMenu)))
        return FALSE;
    HMENU target = menu;
    size_t index = menu->items.size();
    if (flags & MF_BYPOSITION) {
        index = std::min<size_t>(position, menu->items.size());
    } else {
        int found = 0;
        if (!FindItem(menu, position, MF_BYCOMMAND, &target, &found))
            return FALSE;
        index = static_cast<size_t>(found);
    }
    SMenuItem item;
    ApplyFlags(item, flags, idOrSubMenu, text, false);
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), item);
    if (item.subMenu)
        item.subMenu->parent = target;
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text) {
    SMenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return FALSE;
    if ((flags & MF_POPUP) && !Valid(reinterpret_cast<HMENU>(idOrSubMenu)))
        return FALSE;
    const HMENU oldSub = item->subMenu;
    ApplyFlags(*item, flags, idOrSubMenu, text, (flags & (MF_OWNERDRAW | MF_BITMAP)) != 0);
    // A sub-menu that the item no longer opens is destroyed, as the system does.
    if (oldSub && oldSub != item->subMenu)
        DestroyMenu(oldSub);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    HMENU owner = nullptr;
    int index = 0;
    if (!FindItem(menu, position, flags, &owner, &index))
        return FALSE;
    if (HMENU sub = owner->items[static_cast<size_t>(index)].subMenu; Valid(sub))
        sub->parent = nullptr;
    owner->items.erase(owner->items.begin() + index);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    HMENU owner = nullptr;
    int index = 0;
    if (!FindItem(menu, position, flags, &owner, &index))
        return FALSE;
    const HMENU sub = owner->items[static_cast<size_t>(index)].subMenu;
    owner->items.erase(owner->items.begin() + index);
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    SMenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return static_cast<UINT>(-1);
    const UINT old = found->state & (MF_GRAYED | MF_DISABLED);
    found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    SMenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return static_cast<DWORD>(-1);
    const DWORD old = found->state & MF_CHECKED;
    found->state = (found->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT item, UINT flags) {
    if (!Valid(menu))
        return FALSE;
    bool found = false;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        SMenuItem& candidate = menu->items[i];
        const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : candidate.id;
        if (key < first || key > last || (candidate.type & MF_SEPARATOR))
            continue;
        if (key == item) {
            candidate.state |= MF_CHECKED;
            candidate.type |= MF_RADIOCHECK;
            found = true;
        } else {
            candidate.state &= ~MF_CHECKED;
        }
    }
    return found;
}

int GetMenuItemCount(HMENU menu) {
    return Valid(menu) ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    if (!Valid(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
        return static_cast<UINT>(-1);
    const SMenuItem& item = menu->items[static_cast<size_t>(position)];
    if (item.type & MF_POPUP)
        return static_cast<UINT>(-1);
    return item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    if (!Valid(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
        return nullptr;
    return menu->items[static_cast<size_t>(position)].subMenu;
}

int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int maximum, UINT flags) {
    SMenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return 0;
    if (!buffer || maximum <= 0)
        return found->text.GetLength();
    const int count = std::min(found->text.GetLength(), maximum - 1);
    std::memcpy(buffer, found->text.GetString(), static_cast<size_t>(count));
    buffer[count] = 0;
    return count;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    SMenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return static_cast<UINT>(-1);
    UINT state = found->state | (found->type & ~MF_POPUP);
    if ((found->type & MF_POPUP) && Valid(found->subMenu))
        state |= MF_POPUP | (static_cast<UINT>(std::min<size_t>(found->subMenu->items.size(), 255)) << 8);
    return state;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info) {
    SMenuItem* found = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found || !info)
        return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = found->type & ~MF_POPUP;
    if (info->fMask & MIIM_STATE)
        info->fState = found->state;
    if (info->fMask & MIIM_ID)
        info->wID = found->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = found->subMenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = found->data;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        if (info->dwTypeData && info->cch > 0) {
            const int count = std::min(found->text.GetLength(), static_cast<int>(info->cch) - 1);
            std::memcpy(info->dwTypeData, found->text.GetString(), static_cast<size_t>(count));
            info->dwTypeData[count] = 0;
            info->cch = static_cast<UINT>(count);
        } else {
            info->cch = static_cast<UINT>(found->text.GetLength());
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    SMenuItem* found = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found || !info)
        return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        found->type = (found->type & MF_POPUP) | (info->fType & ~MF_POPUP);
    if (info->fMask & MIIM_STATE)
        found->state = info->fState;
    if (info->fMask & MIIM_ID)
        found->id = info->wID;
    if ((info->fMask & MIIM_SUBMENU) && (!info->hSubMenu || Valid(info->hSubMenu))) {
        found->subMenu = info->hSubMenu;
        found->type = info->hSubMenu ? (found->type | MF_POPUP) : (found->type & ~MF_POPUP);
    }
    if (info->fMask & MIIM_DATA)
        found->data = info->dwItemData;
    if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && !(found->type & (MF_SEPARATOR | MF_OWNERDRAW)))
        found->text = info->dwTypeData ? info->dwTypeData : "";
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    if (!Valid(menu))
        return FALSE;
    for (SMenuItem& candidate : menu->items)
        candidate.state &= ~MF_DEFAULT;
    if (item == static_cast<UINT>(-1))
        return TRUE;
    SMenuItem* found = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return FALSE;
    found->state |= MF_DEFAULT;
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND window, LPCRECT) {
    if (!Valid(menu) || !IsWindow(window))
        return FALSE;
    menu->owner = window;
    menu->parent = nullptr;
    menu->position = 0;
    if (!(flags & TPM_NONOTIFY))
        ::SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    if (!Valid(menu))
        return FALSE;
    UINT chosen = 0;
    if (g_trackHook) {
        PrepareMenuForShow(menu, (flags & TPM_NONOTIFY) ? nullptr : window, 0);
        chosen = g_trackHook(menu);
    } else {
        QMenu* qtMenu = QtMenuOf(menu);
        QPoint at(x, y);
        const QSize size = qtMenu->sizeHint();
        if (flags & TPM_RIGHTALIGN)
            at.rx() -= size.width();
        else if (flags & TPM_CENTERALIGN)
            at.rx() -= size.width() / 2;
        if (flags & TPM_BOTTOMALIGN)
            at.ry() -= size.height();
        else if (flags & TPM_VCENTERALIGN)
            at.ry() -= size.height() / 2;
        QPointer<QMenu> guard(qtMenu);
        QAction* action = qtMenu->exec(at);
        if (action && guard && !action->menu())
            chosen = action->data().toUInt();
    }
    if (IsWindow(window) && !(flags & TPM_NONOTIFY))
        ::SendMessage(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && IsWindow(window))
        ::PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
    return chosen != 0;
}

BOOL SetMenu(HWND window, HMENU menu) {
    if (!IsWindow(window) || (menu && !Valid(menu)))
        return FALSE;
    if (menu)
        WindowMenus()[window] = menu;
    else
        WindowMenus().erase(window);
    DrawMenuBar(window);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    auto found = WindowMenus().find(window);
    if (found == WindowMenus().end() || !Valid(found->second))
        return nullptr;
    return found->second;
}

BOOL DrawMenuBar(HWND window) {
    CWnd* frame = CWnd::FromHandle(window);
    if (!frame)
        return FALSE;
    // The frame's widget keeps the toolkit's bar; frames that have none show no menu.
    if (auto* mainWindow = qobject_cast<QWidget*>(frame->GetWidget())) {
        if (QMenuBar* bar = mainWindow->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
            BuildQtMenuBar(GetMenu(window), bar, window);
    }
    return TRUE;
}

// --- CMenu ---------------------------------------------------------------------------------------

CMenu::~CMenu() {
    if (m_hMenu && !m_borrowed && Valid(m_hMenu))
        ::DestroyMenu(m_hMenu);
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !Valid(menu))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!Valid(menu))
        return nullptr;
    if (!menu->borrowed) {
        menu->borrowed = std::make_unique<CMenu>();
        menu->borrowed->m_hMenu = menu;
        menu->borrowed->m_borrowed = true;
    }
    return menu->borrowed.get();
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT id) {
    HMENU menu = ::LoadMenu(nullptr, id);
    return menu ? Attach(menu) : FALSE;
}

BOOL CMenu::DestroyMenu() {
    const HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::AppendMenu(m_hMenu, flags, id, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::InsertMenu(m_hMenu, position, flags, id, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    return ::ModifyMenu(m_hMenu, position, flags, id, text);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    return ::RemoveMenu(m_hMenu, position, flags);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    return ::DeleteMenu(m_hMenu, position, flags);
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    return ::EnableMenuItem(m_hMenu, item, flags);
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags) {
    return ::CheckMenuItem(m_hMenu, item, flags);
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const {
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    return ::GetMenuState(m_hMenu, item, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    SMenuItem* found = FindItem(m_hMenu, item, flags);
    text = found ? found->text : CString();
    return text.GetLength();
}

int CMenu::GetMenuString(UINT item, LPTSTR buffer, int maximum, UINT flags) const {
    return ::GetMenuString(m_hMenu, item, buffer, maximum, flags);
}

CMenu* CMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition) const {
    return ::GetMenuItemInfo(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, const MENUITEMINFO* info, BOOL byPosition) {
    return ::SetMenuItemInfo(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    return ::SetMenuDefaultItem(m_hMenu, item, byPosition ? 1 : 0);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, window ? window->GetSafeHwnd() : nullptr, rect);
}

BOOL CMenu::SetItemImage(UINT item, CImageList* images, int image, BOOL byPosition) {
    SMenuItem* found = FindItem(m_hMenu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return FALSE;
    found->image = images && image >= 0 ? images->GetImage(image) : QImage();
    return TRUE;
}

BOOL CMenu::SetItemShortcutText(UINT item, LPCTSTR shortcut, BOOL byPosition) {
    SMenuItem* found = FindItem(m_hMenu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return FALSE;
    found->shortcut = shortcut ? shortcut : "";
    found->hasShortcut = true;
    return TRUE;
}

// --- For tests -----------------------------------------------------------------------------------

bool GetShownMenuItem(HMENU menu, UINT id, CString* text, bool* enabled, bool* checked) {
    if (!Valid(menu) || !menu->qtMenu)
        return false;
    for (QAction* action : menu->qtMenu->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        if (action->data().toUInt() != id)
            continue;
        if (text)
            *text = FromQString(action->text());
        if (enabled)
            *enabled = action->isEnabled();
        if (checked)
            *checked = action->isChecked();
        return true;
    }
    return false;
}

int GetShownMenuItemCount(HMENU menu) {
    return Valid(menu) && menu->qtMenu ? static_cast<int>(menu->qtMenu->actions().size()) : -1;
}

bool TriggerShownMenuItem(HMENU menu, UINT id) {
    if (!Valid(menu) || !menu->qtMenu)
        return false;
    for (QAction* action : menu->qtMenu->actions()) {
        if (!action->isSeparator() && !action->menu() && action->data().toUInt() == id &&
            action->isEnabled()) {
            action->trigger();
            return true;
        }
    }
    return false;
}
