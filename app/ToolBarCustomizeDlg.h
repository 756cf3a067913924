#pragma once

// Edits every custom toolbar at once: the user chooses a toolbar, drags commands of a category of
// the main menu into it, moves and deletes its entries, renames it, resets it to its defaults and
// sets the button width correction. The dialog edits copies (one CToolBarInfo per toolbar); the
// caller reads them back after OK and applies them (CMainFrame::OnCustomizeToolBars).
// User-interface thread only (modal).

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Static.h"
#include "platform/gui/ToolTipCtrl.h"
#include "ui/controls/DragInsertListCtrl.h"
#include "ui/controls/EditInt.h"

class CCustomToolBar;

class CToolBarCustomizeDlg : public CDialog {
public:
    // Pictures of the command image list for the rows that are no button.
    static constexpr int kSeparatorImage = 125;
    static constexpr int kPartImage = 126;
    static constexpr int kMaxWidthCorrection = 32;

    struct CToolBarInfo {
        CCustomToolBar* toolbar = nullptr; // not owned
        CUIntArray commands;               // one per slot, 0 = separator
        CString title;
    };

    // partsMask: matched against the button table's dialog mask for the parts offered;
    // menuId: the menu whose items give categories and command names.
    CToolBarCustomizeDlg(int partsMask, UINT menuId, CWnd* parent = nullptr);
    ~CToolBarCustomizeDlg() override;

    // Before DoModal: the bar's title and (when it has a window) the command of every slot.
    void AddToolBar(CCustomToolBar* bar);
    // The info's title or commands differ from the bar as it is.
    BOOL IsChanged(int index) const;
    // The info equals the bar's defaults (title and commands).
    BOOL IsDefaultLayout(int index) const;

    int GetToolBarCount() const { return static_cast<int>(m_infos.size()); }
    CToolBarInfo* GetToolBarInfo(int index) const { return m_infos[static_cast<size_t>(index)].get(); }

    // The lists and fields, for the owner's tests.
    CListCtrl& GetCommandList() { return m_commandList; }
    CDragInsertListCtrl& GetToolBarList() { return m_toolBarList; }
    CComboBox& GetCategoryCombo() { return m_categoryCombo; }
    CComboBox& GetToolBarCombo() { return m_toolBarCombo; }
    CEditInt& GetWidthField() { return m_widthField; }
    CString GetDescription() const;
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    // The entries' texts: a separator, the blank, a part by name, a command by its menu text.
    CString GetCommandName(UINT command) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;

private:
    void FillCategories();
    void FillCommandList();
    // Appends the listed commands of menu and its sub-menus in menu order.
    void AddMenuCommands(CMenu* menu);
    void AddParts();
    void AddCommandRow(UINT command);
    void InsertToolBarItem(int index, UINT command, BOOL select);
    void ShowToolBarItems();
    void StoreToolBarItems();
    void SelectToolBar(int index);
    void ShowDescription(CListCtrl& list);
    void DeleteSelected();
    void OnReset();
    void OnRename();
    void EndDrag();
    int GetImage(UINT command) const;

    int m_partsMask;
    CMenu m_commandMenu;
    std::vector<std::unique_ptr<CToolBarInfo>> m_infos;
    int m_current = 0;
    CToolTipCtrl m_toolTip;
    CEditInt m_widthField;
    CComboBox m_toolBarCombo;
    CComboBox m_categoryCombo;
    CListCtrl m_commandList;
    CDragInsertListCtrl m_toolBarList;
    CStatic m_description;
    BYTE m_dragging = 0;
};
