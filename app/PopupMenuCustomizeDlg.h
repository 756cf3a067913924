#pragma once

// The editor of one customisable popup menu (PopupMenuData.h). The left tree offers every command
// of the main menu with its sub-menus and a separator; the right tree is the menu being edited.
// Items are added and moved by drag and drop, removed by dragging them out or with Delete, and
// sub-menus are made and renamed in place. The dialog edits its own copy; after OK the caller
// copies GetMenuData() (which the tree's layout has updated). Nothing is written to disk here.
// User-interface thread only (modal).

#include "platform/gui/Dialog.h"
#include "ui/controls/FastSelectTreeCtrl.h"
#include "ui/frame/PopupMenuData.h"

class CPopupMenuCustomizeDlg : public CDialog {
public:
    // The marks of a drop target.
    enum EMark { kMarkNone = 0, kMarkBefore = 1, kMarkOnto = 2, kMarkAfter = 3 };
    // Within this distance above or below the menu tree, every second move scrolls it.
    static constexpr int kScrollZone = 48;

    CPopupMenuCustomizeDlg(const CPopupMenuData& menu, CWnd* parent = nullptr);
    ~CPopupMenuCustomizeDlg() override;

    const CPopupMenuData& GetMenuData() const { return m_menu; }
    CTreeCtrl& GetCommandTree() { return m_commandTree; }
    CTreeCtrl& GetMenuTree() { return m_menuTree; }
    CString GetDescription() const;
    // The drop target and its mark while a drag runs (null and kMarkNone otherwise).
    HTREEITEM GetDropTarget() const { return m_target; }
    int GetDropMark() const { return m_mark; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;

private:
    void UpdateButtons();
    void ShowDescription(CTreeCtrl& tree);
    // An item without children gets the placeholder as its only child (never the top level).
    void EnsurePlaceholder(HTREEITEM item);
    void AddPlaceholders(HTREEITEM parent);
    bool IsPlaceholder(HTREEITEM item) const;
    // The sub-menu levels above a new child of parent (0 for the top level).
    int LevelOf(HTREEITEM parent) const;
    // The sub-menu levels item brings (1 for a sub-menu with commands only, 0 for a command).
    int NestingOf(CTreeCtrl& tree, HTREEITEM item) const;

    void BeginDrag(CTreeCtrl* source, HTREEITEM item);
    void MoveDrag();
    void DrawMark(HTREEITEM target, int mark);
    void AutoScroll(CPoint screenPoint);
    // Ends the drag: the capture goes back and the mark is erased.
    void StopDrag();
    void Drop();
    // A copy of item of source at the target with the mark, its children copied in order.
    HTREEITEM InsertAtTarget(CTreeCtrl& source, HTREEITEM item);
    void CopyChildren(CTreeCtrl& source, HTREEITEM from, HTREEITEM to);

    void OnNewSubMenu();
    void OnRename();
    void OnDelete();
    void OnReset();

    CPopupMenuData m_menu;
    CFastSelectTreeCtrl m_commandTree;
    CFastSelectTreeCtrl m_menuTree;
    CTreeCtrl* m_dragSource = nullptr;
    HTREEITEM m_dragItem = nullptr;
    HTREEITEM m_target = nullptr;
    int m_mark = kMarkNone;
    int m_moveCount = 0;
    BYTE m_dragging = 0;
    BYTE m_editingLabel = 0;
};
