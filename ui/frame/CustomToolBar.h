#pragma once

// The application's toolbars: CCustomToolBar windows whose buttons the user can rearrange and
// rename and whose slots may hold child controls (ToolBarChildren.h), and the one process-wide
// CCustomToolBarManager that knows every command that may stand on a toolbar (the button table,
// ToolBarButtons.h), builds toolbars from lists of command ids, creates and tracks the child
// controls, broadcasts to every copy of a control by its id, and keeps two toolbar settings.
//
// A customised toolbar keeps its layout in "CustomToolBar\<name>.dat" in the per-user folder
// (little-endian, no identifier): DWORD n, n bytes of title (CP932, no terminator), DWORD count,
// then count WORDs, one command per slot (0 = separator). The file exists only for a toolbar whose
// title or buttons differ from its defaults.
//
// The toolkit lays the buttons out (docked at any side, wrapped, floating) and keeps each child
// control on its slot; what the toolbars add is the repositioning of the controls' labels and
// up-down controls after a layout. User-interface thread only.

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/gui/ToolBar.h"
#include "ui/frame/ToolBarButtons.h"
#include "ui/frame/ToolBarChildren.h"

class CCmdUI;
class CIniFile;
class CImageList;

// An owning array of pointers: the objects are deleted with the array or when removed.
template <class T> class CAutoDeletePtrArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    T* GetAt(int index) const { return m_items[static_cast<size_t>(index)].get(); }
    T* operator[](int index) const { return GetAt(index); }
    int Add(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return GetSize() - 1;
    }
    // Deletes the object at index.
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

using CToolBarChildArray = CAutoDeletePtrArray<CCustomToolBarChild>;

// The toolkit's toolbar with a layout step that derived bars can follow (CalcLayout), and a double
// click that reaches the toolbar only on a button.
class CToolBarBugfix : public CToolBar {
public:
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    // The bar's size for the mode (LM_...) and length; derived bars call it first.
    virtual CSize CalcLayout(DWORD mode, int length);

protected:
    void OnLButtonDblClk(UINT flags, CPoint point) override;
};

class CCustomToolBar : public CToolBarBugfix {
public:
    CCustomToolBar();

    // The built-in list of the bar (ends with kToolBarListEnd; null when there is none).
    const UINT* GetDefaultButtons() const { return m_defaultButtons; }
    // "CustomToolBar\<name>.dat", relative to the per-user folder.
    const CString& GetLayoutPath() const { return m_layoutPath; }
    const CString& GetDefaultTitle() const { return m_defaultTitle; }
    char GetMenuLetter() const { return m_menuLetter; }
    // The window text while the window exists, else the default title.
    CString GetTitle() const;

    // The slots a layout file may hold. The button table has 246 commands and a real bar holds a
    // few dozen; every slot is a widget, and a file of more slots is no layout anyone made.
    // LoadLayout keeps the first ones and tells the output pane how many it left out.
    static constexpr DWORD kMaxLayoutButtons = 1024;

    // The layout file. SaveLayout writes the file whole or not at all; a failure is shown in a
    // message box and answers FALSE. LoadLayout appends the stored commands to commands (at most
    // kMaxLayoutButtons); a missing file answers FALSE silently, a damaged one after a message box.
    BOOL SaveLayout(const CUIntArray& commands, CString title);
    BOOL LoadLayout(CUIntArray& commands, CString& title);

    // The bar's show/hide menu item: checked while the bar is visible, disabled while it has no
    // window or no button; its text is the title with the menu letter as mnemonic.
    void UpdateMenuItem(CCmdUI* cmdUI);

    CSize CalcLayout(DWORD mode, int length) override;
    // Lays the bar out anew for its current docking (after a rebuild).
    void CommitLayout();

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    friend class CCustomToolBarManager;
    void RepositionChildren();

    const UINT* m_defaultButtons = nullptr; // not owned
    CString m_layoutPath;
    CString m_defaultTitle;
    char m_menuLetter = '0';
};

class CCustomToolBarManager {
public:
    // Registers the manager as the process's.
    CCustomToolBarManager();
    CCustomToolBarManager(const CCustomToolBarManager&) = delete;
    CCustomToolBarManager& operator=(const CCustomToolBarManager&) = delete;
    virtual ~CCustomToolBarManager();

    // The process's manager; null when there is none.
    static CCustomToolBarManager* GetInstance();

    // Appends the prototype of a child kind; the manager owns it.
    void RegisterChild(std::unique_ptr<CCustomToolBarChild> prototype);
    // Keeps table (ended by a row of command 0) and images (neither owned) and maps every command
    // to its first row. hashSize is the bucket count the frame asks for; the map needs none.
    void Init(const SToolBarButton* table, UINT hashSize, CImageList* images);

    // The row of command; -1 for command 0, before Init, or when absent.
    int FindButtonRow(UINT command) const;
    // The row's picture, -1 when there is no row.
    int GetButtonImage(UINT command) const;
    BOOL IsChildCommand(UINT command) const;
    const SToolBarButton* GetButtonTable() const { return m_buttons; }
    CImageList* GetImageList() const { return m_images; }

    // Stores the bar's defaults and builds it from its layout file, else from defaultButtons and
    // title. The result is PopulateToolBar's.
    BOOL CreateToolBar(CCustomToolBar* bar, CWnd* parent, const UINT* defaultButtons, CString title,
                       CString layoutPath, DWORD style, BOOL noDocking, char menuLetter, UINT barId);
    // Creates the bar's window when it has none (parent, style, barId), then adds the buttons of
    // the list (ended by kToolBarListEnd) and the child controls of its slots.
    BOOL PopulateToolBar(CCustomToolBar* bar, CWnd* parent, const UINT* buttons, CString title, DWORD style,
                         BOOL noDocking, UINT barId);
    // After customisation: destroys the bar's child controls and buttons and builds it again from
    // its layout file or its defaults.
    BOOL RebuildToolBar(CCustomToolBar* bar, BOOL noDocking);

    // A new control of the first prototype with that id; null when none is registered.
    std::unique_ptr<CCustomToolBarChild> CreateChildInstance(UINT childId) const;
    // The prototype's name; empty when no prototype has the id.
    CString GetChildName(UINT childId) const;
    // The controls of that id on all toolbars (the array exists from the first request on and
    // stays at the same address for the life of the manager).
    CToolBarChildArray& GetChildren(UINT childId);

    // Broadcasts to every control of an id; each returns the number of controls of that id.
    int RefillComboBoxes(UINT childId);
    int SetComboSelection(UINT childId, int index);
    // The index comes from the first combo box (its first item with the data, -1 when none) and
    // is selected in every one.
    int SelectComboByItemData(UINT childId, DWORD_PTR data);
    // SetValue (value, skip if the same) of every integer field; does nothing while a previous
    // call is still running.
    int SetEditIntValue(UINT childId, int value);
    void EnableChildren(UINT childId, BOOL enable);

    // Where the drop-down menu of a button opens: the left bottom corner (one pixel lower) in
    // screen coordinates of the notifying bar's button with the notification's command under the
    // cursor; (0, 0) when there is none.
    CPoint GetDropDownPoint(const NMTOOLBAR* notification) const;

    // "LockBar" and "TBBtnCXOffset" in section of ini.
    void ExchangeSettings(bool save, CIniFile* ini, const char* section);
    // While set, a bar cannot be dragged by its gripper or empty area.
    BOOL IsLockBar() const { return m_lockBar; }
    void SetLockBar(BOOL lock) { m_lockBar = lock ? 1 : 0; }
    // Pixels added to every button's width; takes effect when the bars are rebuilt.
    int GetButtonWidthOffset() const { return m_buttonWidthOffset; }
    void SetButtonWidthOffset(int offset) { m_buttonWidthOffset = offset; }

private:
    CMap<WORD, WORD, WORD, WORD> m_commandMap;
    std::vector<std::unique_ptr<CCustomToolBarChild>> m_prototypes;
    std::map<WORD, CToolBarChildArray> m_instances;
    const SToolBarButton* m_buttons = nullptr; // not owned
    CImageList* m_images = nullptr;            // not owned
    BYTE m_lockBar = 0;
    int m_buttonWidthOffset = 0;
};
