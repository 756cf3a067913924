#pragma once

// Tree views: items with text, an image and a selected image from an image list, state images
// (TVSIL_STATE, or the check boxes of TVS_CHECKBOXES: 1 unchecked, 2 checked) shown before the
// image, item data, children that are inserted when an item is first expanded (TVIF_CHILDREN
// with cChildren 1 or I_CHILDRENCALLBACK shows the button before there are children), label
// editing (TVS_EDITLABELS) and dragging. Notifications to the parent: TVN_SELCHANGING (a non-zero
// answer keeps the old selection) and TVN_SELCHANGED, TVN_ITEMEXPANDING (a non-zero answer keeps
// the item as it was) and TVN_ITEMEXPANDED, TVN_DELETEITEM for every item that goes (also when
// the tree is destroyed), TVN_BEGINDRAG and TVN_BEGINRDRAG, TVN_BEGINLABELEDIT and
// TVN_ENDLABELEDIT, TVN_KEYDOWN, NM_CLICK, NM_DBLCLK, NM_RCLICK (then WM_CONTEXTMENU unless the
// parent answered non-zero), NM_RETURN and NM_CUSTOMDRAW (colours). Expanding by the program
// notifies only the first time, as the system does (TVIS_EXPANDEDONCE).

#include <unordered_map>

#include "platform/gui/ControlWnd.h"

class CImageList;
class QTreeWidget;
class QTreeWidgetItem;

class CTreeCtrl : public CControlWnd {
public:
    CTreeCtrl() = default;
    ~CTreeCtrl() override;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Image lists (kept, not copied); returns the previous one.
    CImageList* SetImageList(CImageList* images, int kind);
    CImageList* GetImageList(int kind) const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    UINT GetIndent() const;
    void SetIndent(UINT indent);
    SHORT SetItemHeight(SHORT height);
    SHORT GetItemHeight() const;

    // Insertion. parent TVI_ROOT (or null) for the top level; after TVI_FIRST, TVI_LAST, TVI_SORT
    // or a sibling.
    HTREEITEM InsertItem(const TVINSERTSTRUCT* insert);
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM data, HTREEITEM parent, HTREEITEM after);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();

    // Navigation; null when there is no such item.
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetDropHilightItem() const;
    UINT GetCount() const;
    UINT GetVisibleCount() const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    // Selection, expansion and the drop target.
    BOOL SelectItem(HTREEITEM item);
    BOOL Select(HTREEITEM item, UINT code);
    BOOL SelectDropTarget(HTREEITEM item);
    BOOL SelectSetFirstVisible(HTREEITEM item);
    BOOL Expand(HTREEITEM item, UINT code);
    BOOL EnsureVisible(HTREEITEM item);

    // Item fields.
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItem(TVITEM* item) const;
    BOOL SetItem(TVITEM* item);
    BOOL GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);

    // Geometry (client coordinates).
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* info) const;
    // textOnly: the label; otherwise the item's whole line.
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;

    // Sorting of the children of an item (TVI_ROOT or null: the top level).
    BOOL SortChildren(HTREEITEM item);
    BOOL SortChildrenCB(LPTVSORTCB sort);
    // The same order as SortChildrenCB, but compare receives the two items' handles (as LPARAM)
    // and param; the items' data stays as it is.
    BOOL SortChildrenByHandle(HTREEITEM item, PFNTVCOMPARE compare, LPARAM param);

    // The insert mark (TVM_SETINSERTMARK): a line the tree draws itself across the top of item,
    // or across its bottom when after; null removes it. The mark goes with its item.
    BOOL SetInsertMark(HTREEITEM item, BOOL after = TRUE);
    HTREEITEM GetInsertMark(BOOL* after = nullptr) const;
    COLORREF SetInsertMarkColor(COLORREF color);
    COLORREF GetInsertMarkColor() const { return m_insertMarkColor; }

    // Labels that are menu texts show without their access-key marks ("&Undo" shows "Undo");
    // GetItemText and the label editor keep the marks.
    void SetMenuTextLabels(BOOL menuTexts);

    // Starts editing a label (TVS_EDITLABELS); FALSE when the parent refused it.
    BOOL EditLabel(HTREEITEM item);
    BOOL EndEditLabelNow(BOOL cancel);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BindControl() override;

private:
    friend class CTreeCtrlDelegate;
    struct SItem {
        CString text;
        int image = 0;
        int selectedImage = 0;
        LPARAM data = 0;
        UINT state = 0; // the TVIS_ bits other than selection and expansion
        int children = 0;
    };
    QTreeWidgetItem* ItemOf(HTREEITEM item) const;
    static HTREEITEM HandleOf(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
    void UpdateItemLook(QTreeWidgetItem* item);
    void UpdateIconSize();
    void FillTvItem(QTreeWidgetItem* item, TVITEM& out, UINT mask) const;
    void NotifyDeleteSubtree(QTreeWidgetItem* item);
    void ForgetSubtree(QTreeWidgetItem* item);
    // TVN_ITEMEXPANDING and TVN_ITEMEXPANDED around a change; false when the parent refused.
    bool NotifyExpanding(QTreeWidgetItem* item, UINT action);
    void NotifyExpanded(QTreeWidgetItem* item, UINT action);
    void OnToolkitExpanded(QTreeWidgetItem* item, bool expanded);
    void OnToolkitCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    bool ChangeSelection(QTreeWidgetItem* item, UINT action);
    LRESULT NotifySimple(UINT code);
    UINT StateImageOf(QTreeWidgetItem* item) const;
    // Reorders the children of parent (TVI_ROOT or null: the top level) by less.
    template <class Less> BOOL ReorderChildren(HTREEITEM parent, Less less);
    QImage StateImage(UINT index) const;

    QTreeWidget* m_tree = nullptr;
    std::unordered_map<QTreeWidgetItem*, SItem> m_items;
    CImageList* m_images = nullptr;
    CImageList* m_stateImages = nullptr;
    QTreeWidgetItem* m_dropTarget = nullptr;
    QTreeWidgetItem* m_selected = nullptr;
    int m_programmatic = 0;
    HTREEITEM m_pressItem = nullptr;
    CPoint m_pressPoint;
    UINT m_pressButton = 0;
    bool m_dragStarted = false;
    UINT m_selectionAction = TVC_UNKNOWN;
    LRESULT m_customDrawAnswer = 0;
    QTreeWidgetItem* m_editing = nullptr;
    bool m_menuTexts = false;
    QTreeWidgetItem* m_insertMark = nullptr;
    bool m_insertMarkAfter = true;
    COLORREF m_insertMarkColor = RGB(0, 0, 0);
};
