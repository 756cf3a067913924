#pragma once

// List boxes, with the check list (a check box before every item) and the drag list (items
// moved by dragging) built on them. Items keep their text (CP932, unchanged) and a data value;
// LBS_SORT inserts added items in order without regard to case. Selection is single unless
// LBS_MULTIPLESEL (a click toggles) or LBS_EXTENDEDSEL (Shift and Ctrl extend) say otherwise.
// With LBS_NOTIFY the parent hears LBN_SELCHANGE when the user changed the selection (never for
// SetCurSel or SetSel), LBN_DBLCLK, LBN_SETFOCUS and LBN_KILLFOCUS. Owner-drawn list boxes
// (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) draw through DrawItem or the parent's WM_DRAWITEM.

#include "platform/gui/StringListControl.h"

class QListWidget;

// An item of a list box; height is that of an item of an LBS_OWNERDRAWVARIABLE box, check and
// enabled belong to check lists.
struct SListBoxItem {
    CString text;
    DWORD_PTR data = 0;
    int height = 0;
    int check = 0;
    bool enabled = true;
};

class CListBox : public TStringListControl<SListBoxItem, LBS_SORT> {
public:
    CListBox() = default;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items (indices from 0, LB_ERR for failures): see TStringListControl for the rest.
    // Returns the number of items left.
    int DeleteString(UINT index);
    void ResetContent();
    int GetText(int index, CString& text) const { return GetItemText(index, text); }
    int GetText(int index, LPTSTR buffer) const { return GetItemText(index, buffer); }
    int GetTextLen(int index) const { return GetItemTextLength(index); }
    int SelectString(int start, LPCTSTR text);

    // Single selection: the selected item, -1 when none. Multiple selection: the focused item.
    int GetCurSel() const;
    // Single selection only (LB_ERR otherwise); -1 clears the selection.
    int SetCurSel(int index);
    // Multiple selection: whether the item is selected; SetSel of index -1 applies to all.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    // Up to maximum selected indices into items; returns how many.
    int GetSelItems(int maximum, int* items) const;
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);

    int GetTopIndex() const;
    int SetTopIndex(int index);
    // The item's rectangle in client coordinates; LB_ERR for an index out of range.
    int GetItemRect(int index, LPRECT rect) const;
    // The item nearest to a client point; outside is TRUE when the point lies on no item.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BindControl() override;
    // Check lists show a check box before every item.
    virtual bool HasCheckBoxes() const { return false; }
    virtual UINT CheckBoxStyle() const { return BS_AUTOCHECKBOX; }
    // Called when the user changed the check box of an item (check lists).
    virtual void OnUserCheckChanged(int index);
    // Repaints the list (drag lists draw their insert mark over it).
    void RepaintList();
    // Paints over the list after the toolkit (client coordinates of the viewport).
    virtual void PaintOverlay(class QPainter& painter);

    friend class CListBoxDelegate;
    bool IsOwnerDrawn() const { return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasStrings() const override {
        return !IsOwnerDrawn() || (GetStyle() & LBS_HASSTRINGS) || HasCheckBoxes();
    }
    bool IsMultiple() const { return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    int InsertItem(int index, LPCTSTR text) override;
    void ApplyItemFlags(int index);
    int MeasureItemHeight(int index);
    void OnToolkitSelectionChanged();

    QListWidget* m_list = nullptr;
    int m_itemHeight = 0;
    bool m_programmatic = false;
};

// A list box with a check box before every item. CLBN_CHKCHANGE goes to the parent when the user
// changed one.
class CCheckListBox : public CListBox {
public:
    // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_AUTO3STATE or BS_3STATE.
    void SetCheckStyle(UINT style);
    UINT GetCheckStyle() const { return m_checkStyle; }
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    void Enable(int index, BOOL enable = TRUE);
    BOOL IsEnabled(int index) const;

protected:
    bool HasCheckBoxes() const override { return true; }
    UINT CheckBoxStyle() const override { return m_checkStyle; }
    void OnUserCheckChanged(int index) override;

private:
    UINT m_checkStyle = BS_AUTOCHECKBOX;
};

// A list box whose items the user moves by dragging them with the left button. The points are
// in screen coordinates, as the framework's drag list passes them. The defaults move the dragged
// item to the place of the insert mark.
class CDragListBox : public CListBox {
public:
    // The item at a screen point: an item index, the count below the last item, -1 outside.
    int ItemFromPt(CPoint screenPoint, BOOL autoScroll = TRUE) const;

    // The drag starts; FALSE refuses it.
    virtual BOOL BeginDrag(CPoint point);
    virtual void CancelDrag(CPoint point);
    // The pointer moved while dragging; returns DL_STOPCURSOR, DL_COPYCURSOR or DL_MOVECURSOR.
    virtual UINT Dragging(CPoint point);
    virtual void Dropped(int sourceIndex, CPoint point);
    // Shows the insert mark before item index (-1 removes it).
    virtual void DrawInsert(int index);

    bool IsDragging() const { return m_dragging; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintOverlay(class QPainter& painter) override;

private:
    int m_lastInsert = -1;
    int m_dragIndex = -1;
    CPoint m_pressPoint;
    bool m_pressed = false;
    bool m_dragging = false;
};
