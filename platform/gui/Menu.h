#pragma once

// Menus: a menu is a list of items (command items with an id, separators, and popup items that
// open a sub-menu), kept by the layer behind an HMENU and shown by the toolkit's menus. Menus come
// from the menu resources of resources/ (LoadMenu) or are built by the program. Before a popup
// menu opens, its owner window gets WM_INITMENUPOPUP (wParam the menu, low word of lParam its
// position in the parent), and the frames run their update handlers then (CmdUI.h); what the
// handlers changed is what the user sees. Choosing an item posts WM_COMMAND with the item's id
// (low word) and 0 (high word) to the owner. Hovering an item sends WM_MENUSELECT. Item texts
// use "&" for access keys and "\t" before a shortcut text, which the toolkit shows at the right.
// Owner-drawn items (MF_OWNERDRAW) are shown by the toolkit with their text and image
// (SetItemImage).

#include <functional>

#include "platform/core/String.h"
#include "platform/gui/Messages.h"

class CImageList;
class CWnd;
class QMenu;
class QImage;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_RADIOCHECK = 0x0200;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;

constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_BITMAP = MF_BITMAP;
constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
constexpr UINT MFT_RADIOCHECK = MF_RADIOCHECK;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = MF_CHECKED;
constexpr UINT MFS_HILITE = MF_HILITE;
constexpr UINT MFS_DEFAULT = MF_DEFAULT;

constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// The flags of WM_MENUSELECT's high word; 0xFFFF with a null menu: the menu closed.
constexpr UINT MF_MOUSESELECT = 0x8000;

using ULONG_PTR = std::uintptr_t;

struct MENUITEMINFO {
    UINT cbSize = sizeof(MENUITEMINFO);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    ULONG_PTR dwItemData = 0;
    LPSTR dwTypeData = nullptr;
    UINT cch = 0;
};
using LPMENUITEMINFO = MENUITEMINFO*;

// The free forms. Positions count from 0; an id names the first item with it, searched through
// the sub-menus too, as the system does.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its sub-menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// The menu resource id of resources/; null when there is none.
HMENU LoadMenu(HINSTANCE instance, UINT id);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCTSTR text);
// Removes an item; a sub-menu it opened stays (DeleteMenu destroys it).
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Both return the previous state (MF_GRAYED/MF_DISABLED or MF_CHECKED bits), -1 without the item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// 0 for a separator, -1 (0xFFFFFFFF) for a popup item or a position out of range.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int maximum, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info);
BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// Shows a popup menu at a screen point for window, which gets WM_INITMENUPOPUP and the chosen
// command (posted WM_COMMAND, or the id as the result with TPM_RETURNCMD); returns whether an
// item was chosen (or its id).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND window, LPCRECT rect);
// The menu bar of a frame window (CFrameWnd shows it).
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
BOOL DrawMenuBar(HWND window);

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys an attached menu that this object created or loaded.
    virtual ~CMenu();

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    BOOL Attach(HMENU menu);
    HMENU Detach();
    // A wrapper that borrows the handle; it lives as long as the menu.
    static CMenu* FromHandle(HMENU menu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    int GetMenuString(UINT item, LPTSTR buffer, int maximum, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE) const;
    BOOL SetMenuItemInfo(UINT item, const MENUITEMINFO* info, BOOL byPosition = FALSE);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect = nullptr);

    // The layer's own: the picture shown before an item, from an image list (image -1 removes
    // it), and a shortcut text shown at the right (replacing what follows "\t" in the text).
    BOOL SetItemImage(UINT item, CImageList* images, int image, BOOL byPosition = FALSE);
    BOOL SetItemShortcutText(UINT item, LPCTSTR shortcut, BOOL byPosition = FALSE);

    HMENU m_hMenu = nullptr;

private:
    bool m_borrowed = false;
};

// --- For the layer and its tests -----------------------------------------------------------------

// The toolkit's menu that shows a popup menu, built from the items as they are now.
QMenu* QtMenuOf(HMENU menu);
// Runs what happens before the menu opens (WM_INITMENUPOPUP to owner, then the toolkit's items
// follow the menu's); position is the menu's place in its parent.
void PrepareMenuForShow(HMENU menu, HWND owner, int position);
// Makes the toolkit's items follow the menu's items (without telling the owner).
void SyncQtMenu(HMENU menu);
// Whether a menu is a menu bar (made by CreateMenu or a resource's top level).
bool IsMenuBar(HMENU menu);
