#pragma once

// The menus' command pictures and shortcut texts. The frame owns one renderer and hands it its
// menu messages; when a menu is about to open (WM_INITMENUPOPUP, after the update handlers ran)
// the renderer gives each of its items a record with the item's text (cut before a tab), the
// command's picture from the command image list and, in the main menu only, the command's first
// shortcut. The toolkit draws the menus itself and never asks for items one by one
// (WM_MEASUREITEM and WM_DRAWITEM do not come for menus), so the records are handed to the
// layer's menu as an item image and a shortcut text instead, and the toolkit's style draws
// them: the disabled picture of a grayed item, the frame of a checked one. User-interface thread
// only.

#include <functional>
#include <list>
#include <map>
#include <memory>

#include "platform/core/String.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Messages.h"

class CImageList;

// The first item of a window's system menu.
constexpr UINT SC_RESTORE = 0xF120;

class CIconMenu {
public:
    // The text of the keys of a command (its first binding only), "" for none.
    using ShortcutTable = std::function<CString(WORD command)>;

    CIconMenu();
    CIconMenu(const CIconMenu&) = delete;
    CIconMenu& operator=(const CIconMenu&) = delete;
    virtual ~CIconMenu();

    // Keeps images (not owned); the icon size becomes that of image 0. pairs is a list of
    // {command, image} ending with a command of 0; a later pair for a command replaces an
    // earlier one.
    virtual BOOL Init(CImageList* images, const WORD* pairs);
    // Frees the record of a sub-menu item (data that is not one is ignored).
    virtual void FreeItemData(DWORD_PTR data);
    // Refreshes the shortcut text of every command record from the shortcut table.
    virtual void UpdateShortcutTexts();
    // The record of an item: command -1 is a sub-menu item. Returns the record as item data.
    virtual DWORD_PTR CreateItemData(CString text, UINT command);
    // The toolkit draws the items; these answer FALSE (nothing drawn or measured here).
    virtual BOOL DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual BOOL MeasureItem(LPMEASUREITEMSTRUCT measureItem);

    // A message of the frame's window procedure; TRUE when handled, with *result set.
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL IsInitMenuPopup(UINT message) { return message == WM_INITMENUPOPUP; }
    // FALSE for a system menu (also one whose first item is SC_RESTORE); else converts the menu.
    BOOL OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu);
    // Gives every item of menu (not of its sub-menus) its record, picture and shortcut text.
    void ConvertMenu(CMenu* menu);
    // Frees the records of the sub-menu items of menu and its sub-menus.
    void FreeMenuItemData(CMenu* menu);
    // Shows the records' current texts again in every converted item of menu and its sub-menus
    // (after the shortcut keys changed).
    void RemeasureMenu(CMenu* menu);

    void SetShortcutTable(ShortcutTable table) { m_shortcutTable = std::move(table); }
    // Cleared while a popup menu (CIconContextMenu) exists: popups show no shortcut texts.
    void SetMainMenu(BOOL mainMenu) { m_mainMenu = mainMenu ? 1 : 0; }
    BOOL IsMainMenu() const { return m_mainMenu != 0; }
    CSize GetIconSize() const { return m_iconSize; }
    // The image of a command, -1 when it has none.
    int GetCommandImage(UINT command) const;

    struct ITEMINFO {
        CString text;
        CString shortcutText;
        short image = -1;
        WORD command = 0;
    };
    // The record a command's items share; null before the command was shown.
    const ITEMINFO* GetCommandRecord(UINT command) const;
    int GetSubMenuRecordCount() const { return static_cast<int>(m_subMenuRecords.size()); }

protected:
    // Shows a record in the item at position of menu.
    void ApplyRecord(CMenu* menu, UINT position, const ITEMINFO& record);

    CSize m_iconSize{16, 15};
    CImageList* m_images = nullptr;
    BYTE m_mainMenu = 1;
    ShortcutTable m_shortcutTable;
    std::map<WORD, WORD> m_imageMap;
    std::map<WORD, std::unique_ptr<ITEMINFO>> m_commandRecords;
    std::list<std::unique_ptr<ITEMINFO>> m_subMenuRecords;
};

// The renderer for the classic look: the toolkit's style is that look here, so it adds the cell
// size of its pictures only.
class CIconMenuClassic : public CIconMenu {
public:
    BOOL Init(CImageList* images, const WORD* pairs) override;
    // The picture cell: the icon size plus 3 in each direction.
    CSize GetCellSize() const { return m_cellSize; }

private:
    CSize m_cellSize{19, 18};
};

// The renderer that draws with the system's visual style "MENU". No visual styles exist here:
// its Init answers FALSE and the frame takes the classic renderer.
class CIconMenuVista : public CIconMenu {
public:
    BOOL Init(CImageList* images, const WORD* pairs) override;
};

// A popup menu converted by the frame's renderer; while one exists the renderer shows no
// shortcut texts.
class CIconContextMenu : public CMenu {
public:
    explicit CIconContextMenu(CIconMenu* renderer);
    ~CIconContextMenu() override;

private:
    CIconMenu* m_renderer;
};
