#pragma once

// List views in report mode (rows of columns; the other view modes show the same rows), with
// small images from an image list, state images or check boxes (LVS_EX_CHECKBOXES: state image 1
// unchecked, 2 checked), item data, and label editing (LVS_EDITLABELS). Every change of an item's
// state (selected, focused, state image), by the user or by the program, sends LVN_ITEMCHANGED
// with the old and new states. Clicks send NM_CLICK, NM_DBLCLK (and LVN_ITEMACTIVATE) and
// NM_RCLICK (then WM_CONTEXTMENU unless the parent answered non-zero); dragging an item with the
// left or right button sends LVN_BEGINDRAG or LVN_BEGINRDRAG; keys send LVN_KEYDOWN; a click on a
// column heading LVN_COLUMNCLICK; NM_CUSTOMDRAW lets the parent choose the colours of items.

#include <vector>

#include "platform/core/Collections.h"
#include "platform/gui/ControlWnd.h"

class CImageList;
class QTreeWidget;
class QTreeWidgetItem;

using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortData);

class CListCtrl : public CControlWnd {
public:
    CListCtrl() = default;
    ~CListCtrl() override;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    DWORD GetExtendedStyle() const { return m_extendedStyle; }
    DWORD SetExtendedStyle(DWORD style);
    // The list keeps the image list (it is not copied); LVSIL_SMALL and LVSIL_NORMAL are the
    // items' images, LVSIL_STATE the state images. Returns the previous one.
    CImageList* SetImageList(CImageList* images, int kind);
    CImageList* GetImageList(int kind) const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetTextBkColor(COLORREF color);

    // Columns.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertColumn(int column, const LVCOLUMN* info);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    // Items.
    int GetItemCount() const;
    int InsertItem(int index, LPCTSTR text, int image = -1);
    int InsertItem(const LVITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR buffer, int length) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItem(const LVITEM* item);
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItemImage(int index, int image);
    // index -1 applies to all items.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    BOOL GetCheck(int index) const;

    // Finding items.
    int GetNextItem(int start, UINT flags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    int GetSelectionMark() const { return m_selectionMark; }
    int SetSelectionMark(int index);
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int HitTest(LVHITTESTINFO* info) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;

    // Geometry and scrolling (client coordinates).
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, UINT code, CRect& rect) const;
    BOOL EnsureVisible(int index, BOOL partialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL Scroll(CSize size);
    BOOL RedrawItems(int first, int last);

    // Sorts the items by their data with compare; the states travel with the items.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData);
    // Starts editing the label of an item (LVS_EDITLABELS); FALSE when the parent refused.
    BOOL EditLabel(int index);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BindControl() override;

private:
    friend class CListCtrlDelegate;
    struct SItem {
        std::vector<CString> texts;
        std::vector<int> images;
        DWORD_PTR data = 0;
        UINT state = 0; // LVIS_ bits kept by the list (selection and focus come from the toolkit)
    };
    QTreeWidgetItem* Row(int index) const;
    void EnsureColumns(int count);
    void ApplyItem(int index);
    void ApplyImages();
    UINT CurrentState(int index) const;
    // Compares the states with the last ones sent and reports each change.
    void ReportStateChanges();
    void SendItemChanged(int index, UINT oldState, UINT newState);
    LRESULT SendItemNotify(UINT code, int index, CPoint point, UINT keyFlags);
    UINT StateImageOf(int index) const;
    bool HasCheckBoxes() const { return (m_extendedStyle & LVS_EX_CHECKBOXES) != 0; }

    QTreeWidget* m_tree = nullptr;
    std::vector<SItem> m_items;
    std::vector<UINT> m_reportedStates;
    int m_columns = 0;
    DWORD m_extendedStyle = 0;
    CImageList* m_smallImages = nullptr;
    CImageList* m_normalImages = nullptr;
    CImageList* m_stateImages = nullptr;
    int m_selectionMark = -1;
    bool m_programmatic = false;
    int m_pressItem = -1;
    CPoint m_pressPoint;
    UINT m_pressButton = 0;
    bool m_dragStarted = false;
    LRESULT m_customDrawAnswer = 0;
    int m_editing = -1;
};
