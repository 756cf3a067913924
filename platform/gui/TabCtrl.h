#pragma once

// Tab controls: a row of tabs (or buttons with TCS_BUTTONS, flat ones with TCS_FLATBUTTONS) with
// texts, images from an image list and item data; the pages below them are the owner's windows.
// The selection may be empty (-1). A tab that the user presses and that is not the selected one
// asks TCN_SELCHANGING (a non-zero answer keeps the old selection), becomes selected and sends
// TCN_SELCHANGE; SetCurSel sends nothing. Clicks also send NM_CLICK and NM_RCLICK (then
// WM_CONTEXTMENU unless the parent answered non-zero). A single row that does not fit scrolls
// with two arrow buttons at its right end. An owner-drawn control (TCS_OWNERDRAWFIXED) asks its
// parent to draw each tab with WM_DRAWITEM (ODT_TAB; the item data is the tab's).

#include <vector>

#include "platform/gui/ControlWnd.h"

class CImageList;
class QPainter;
class QRect;

class CTabCtrl : public CControlWnd {
public:
    CTabCtrl() = default;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    LONG InsertItem(int index, LPCTSTR text);
    LONG InsertItem(int index, LPCTSTR text, int image);
    LONG InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM data);
    LONG InsertItem(int index, const TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, const TCITEM* item);

    int GetCurSel() const { return m_selected; }
    // Returns the previous selection; -1 removes it. No notification.
    int SetCurSel(int index);
    int GetCurFocus() const { return m_focused; }
    void SetCurFocus(int index);

    // Client coordinates of a tab; FALSE for an index out of range or a scrolled-away tab.
    BOOL GetItemRect(int index, LPRECT rect) const;
    int HitTest(TCHITTESTINFO* info) const;
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const { return m_images; }
    // -1 restores the default minimum; returns the previous one.
    int SetMinTabWidth(int width);
    // The size of fixed-width tabs (TCS_FIXEDWIDTH) and the height of all tabs; returns the old.
    CSize SetItemSize(CSize size);
    void SetPadding(CSize padding);
    int GetRowCount() const;
    // larger: from a display rectangle to the window rectangle that holds it; else the reverse.
    void AdjustRect(BOOL larger, LPRECT rect) const;
    DWORD GetExtendedStyle() const { return m_extendedStyle; }
    DWORD SetExtendedStyle(DWORD newStyle, DWORD mask = 0);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BindControl() override;

private:
    struct SItem {
        CString text;
        int image = -1;
        LPARAM data = 0;
        DWORD state = 0;
    };
    struct SPlace {
        CRect rect;
        bool visible = false;
    };
    std::vector<SPlace> Layout() const;
    int TabHeight() const;
    int TabWidth(int index) const;
    int RowHeightTotal() const;
    bool Overflows() const;
    CRect ArrowRect(bool right) const;
    void Paint();
    void PaintOwnerDrawnTab(QPainter& painter, int index, const QRect& rect, bool selected);
    void PressTab(int index);
    LRESULT NotifySimple(UINT code);

    std::vector<SItem> m_items;
    int m_selected = -1;
    int m_focused = -1;
    int m_firstVisible = 0;
    int m_minWidth = -1;
    CSize m_itemSize;
    CSize m_padding = CSize(6, 3);
    DWORD m_extendedStyle = 0;
    CImageList* m_images = nullptr;
};
