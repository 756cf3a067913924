#pragma once

// The right-click menus that the user can rearrange: the piano roll's, the event list's and the
// track list's measure area. A CPopupMenuData knows where its default layout comes from (a
// sub-menu of a menu resource), where its customised layout is stored ("CustomPopupMenu\<file>"
// in the per-user folder), which menu gives the commands their texts, and the customised item
// tree when the user has made one. A layout equal to the default is never kept: such a menu has
// no custom items and no file.
//
// The settings file (little-endian): the 19 bytes "CINDELPOPUPMENUDATA" (no length, no
// terminator), WORD 1 (the format version, read and ignored), then the top-level list. A list is
// WORD n and n items; an item is WORD id (0 separator, 0xFFFF sub-menu, else a command), and a
// sub-menu item is followed by its title (DWORD byte count, the bytes) and its own list.
//
// The program's three menus are process-wide objects whose files are read on first use or when
// the application starts (LoadProgramMenus), after the pending preferences import is applied and
// once message boxes can be shown. User-interface thread only.

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Handles.h"

class CFileUtility;
class CIconMenu;
class CMenu;
class CTreeCtrl;
class CWnd;

class CPopupMenuData {
public:
    static constexpr WORD kSeparatorId = 0;
    static constexpr WORD kSubMenuId = 0xFFFF;
    // The item data of the placeholder that the customisation dialog puts into an empty sub-menu.
    static constexpr WORD kPlaceholderId = 1;
    // Sub-menus nest at most this deep (a top-level sub-menu is level 1). The main menu's own
    // sub-menus reach level 3, and one of them dragged into a sub-menu of the user's reaches 4.
    static constexpr int kMaxNesting = 8;
    // The items a settings file may hold in all its lists together. The command menu that the
    // customisation dialog offers has a few hundred commands and a real menu a few dozen items;
    // a file of more is no layout anyone made. The reader keeps the first ones in file order and
    // counts the rest, and LoadFile tells the output pane how many it left out.
    static constexpr int kMaxItems = 2048;

    struct MenuItemList;

    struct MenuItem {
        WORD id = kSeparatorId;
        // Only sub-menu items have children (whose title is the sub-menu's text).
        std::unique_ptr<MenuItemList> children;

        bool operator==(const MenuItem& other) const;
    };

    struct MenuItemList {
        CString title;
        std::unique_ptr<MenuItem[]> items; // null for a list without items
        int count = 0;

        MenuItemList() = default;
        MenuItemList(const MenuItemList& other);
        MenuItemList& operator=(const MenuItemList& other);
        bool operator==(const MenuItemList& other) const;
        bool operator!=(const MenuItemList& other) const { return !(*this == other); }

        // One item per position of menu, sub-menus recursively (their text, ampersands kept, is
        // the title).
        void BuildFromMenu(CMenu* menu);
        // Inserts every item last under parent with its text and its id as item data.
        void FillTreeItems(CTreeCtrl* tree, HTREEITEM parent, CMenu* commandMenu) const;
        // The children of parent in order; placeholders are skipped and a sub-menu is kept only
        // when it keeps something.
        void BuildFromTree(CTreeCtrl* tree, HTREEITEM parent);
        // A new popup menu of the items (the caller owns it).
        HMENU CreateMenu(CMenu* commandMenu) const;
        void Write(CFileUtility& file) const;
        // The room left for items while a file is read, and the items left out for want of it.
        struct SReadLimit {
            int room = kMaxItems;
            int leftOut = 0;
        };
        // Replaces the items with those read, at most limit's room (kMaxItems without a limit);
        // the items past it are read through and counted in limit. A list nested deeper than
        // kMaxNesting throws CFileException(invalidFile); a file that ends early throws
        // (endOfFile).
        void Read(CFileUtility& file, int level = 0, SReadLimit* limit = nullptr);
        // The deepest level of sub-menus below and including this list's items (0 for none).
        int GetNesting() const;
        // Replaces the items with those of kept, moved out of it.
        void TakeItems(std::vector<MenuItem>& kept);
    };

    // An empty object for working copies.
    CPopupMenuData();
    // Sets the members only; the file is read on first use (EnsureLoaded).
    CPopupMenuData(LPCSTR fileName, WORD menuId, BYTE subMenuIndex, WORD commandMenuId);
    CPopupMenuData(const CPopupMenuData&) = delete;
    CPopupMenuData& operator=(const CPopupMenuData&) = delete;
    virtual ~CPopupMenuData();

    // Takes every member and a deep copy of the other's custom items.
    CPopupMenuData& Copy(const CPopupMenuData& other);
    // The default layout is in effect again.
    void ClearCustomItems();
    const MenuItemList* GetCustomItems() const { return m_customItems.get(); }
    void SetCustomItems(std::unique_ptr<MenuItemList> items) { m_customItems = std::move(items); }

    const CString& GetFileName() const { return m_fileName; }
    // The per-user folder, "CustomPopupMenu/" and the file name.
    CString GetFilePath() const;

    // The command menu with one separator appended to its top level; FALSE without the resource.
    BOOL LoadCommandMenu(CMenu* menu) const;
    // The default layout (caller owns it); null when the resource or the sub-menu is missing.
    std::unique_ptr<MenuItemList> BuildDefaultItems() const;
    // The custom items, else the default layout, in place of the tree's items.
    void FillTree(CTreeCtrl* tree) const;
    // Appends the whole command menu (with its trailing separator) to the tree.
    void FillCommandTree(CTreeCtrl* tree) const;
    // Takes the layout shown in the tree; FALSE (nothing changes) when it keeps no item.
    BOOL SetFromTree(CTreeCtrl* tree);
    // Shows the menu at (x, y) through the renderer; commands go to target. A custom layout
    // without items shows nothing.
    void TrackPopupMenu(CIconMenu* renderer, UINT flags, int x, int y, CWnd* target, LPCRECT rect = nullptr);

    // The settings file. SaveFile writes nothing without custom items (FALSE) and replaces the
    // file whole otherwise. LoadFile answers FALSE silently when there is no file; a foreign or
    // damaged file is reported and leaves the default layout. DeleteFile answers FALSE only when
    // an existing file could not be removed.
    BOOL SaveFile();
    BOOL LoadFile();
    BOOL DeleteFile();
    // Reads the file once, after the pending preferences import; later calls do nothing.
    void EnsureLoaded();

    // The file's contents for the layout (identifier, version and list).
    static std::vector<BYTE> Serialize(const MenuItemList& items);
    // Reads a file's contents from its start: null for a foreign identifier; a damaged file
    // (cut short, nested too deep) throws CFileException and nothing of it is kept. *leftOut,
    // when given, gets the number of items past kMaxItems that were left out.
    static std::unique_ptr<MenuItemList> ReadContents(CFileUtility& file, int* leftOut = nullptr);

    // Reads the files of the program's menus (at the application's start).
    static void LoadProgramMenus();

private:
    std::unique_ptr<MenuItemList> m_customItems;
    WORD m_menuId = 0;
    BYTE m_subMenuIndex = 0;
    CString m_fileName;
    WORD m_commandMenuId = 0;
    bool m_loaded = true;
};

// The program's customisable menus: the piano roll's ("PianoRoll.dat"), the event list's
// ("EventList.dat") and the track list measure area's ("TrackListRoll.dat"). Each reads its file
// on first use.
CPopupMenuData& GetPianoRollPopupMenu();
CPopupMenuData& GetEventListPopupMenu();
CPopupMenuData& GetTrackListRollPopupMenu();
