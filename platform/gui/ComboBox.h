#pragma once

// Combo boxes: a list that drops down (CBS_DROPDOWNLIST) or an edit with a list (CBS_DROPDOWN,
// CBS_SIMPLE). Items keep their text (CP932, unchanged) and a data value; CBS_SORT inserts added
// items in order without regard to case. An owner-drawn combo box (CBS_OWNERDRAWFIXED or
// CBS_OWNERDRAWVARIABLE) asks DrawItem (or its parent's WM_DRAWITEM) for every item and for the
// selection field (item -1 when nothing is selected, with ODS_COMBOBOXEDIT), and MeasureItem for
// the heights. Notifications: CBN_SELCHANGE when the user chose another item (never for
// SetCurSel), CBN_EDITUPDATE and CBN_EDITCHANGE when the user typed, CBN_DROPDOWN, CBN_CLOSEUP,
// CBN_SETFOCUS and CBN_KILLFOCUS.

#include "platform/gui/StringListControl.h"

class QComboBox;

// An item of a combo box; height is that of an item of a CBS_OWNERDRAWVARIABLE box.
struct SComboBoxItem {
    CString text;
    DWORD_PTR data = 0;
    int height = 0;
};

class CComboBox : public TStringListControl<SComboBoxItem, CBS_SORT> {
public:
    CComboBox() = default;

    using CControlWnd::Create;
    // rect's height is that of the dropped-down list; the box itself takes its font's height.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items (indices from 0, CB_ERR for failures): see TStringListControl for the rest.
    // Returns the number of items left.
    int DeleteString(UINT index);
    void ResetContent();
    int GetLBText(int index, CString& text) const { return GetItemText(index, text); }
    int GetLBText(int index, LPTSTR buffer) const { return GetItemText(index, buffer); }
    int GetLBTextLen(int index) const { return GetItemTextLength(index); }
    int SelectString(int start, LPCTSTR text);

    // Selection: -1 when none.
    int GetCurSel() const;
    // -1 clears the selection; an index out of range clears it too and returns CB_ERR.
    int SetCurSel(int index);

    // Heights: index -1 is the selection field, any other the items.
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    void GetDroppedControlRect(LPRECT rect) const;

    // The edit of an editable combo box.
    BOOL LimitText(int maximum);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString GetControlText() const override;
    void SetControlText(const CString& text) override;
    void BindControl() override;
    void ApplyControlFont() override;
    bool HasStrings() const override { return !IsOwnerDrawn() || (GetStyle() & CBS_HASSTRINGS); }
    int InsertItem(int index, LPCTSTR text) override;

private:
    friend class CComboItemDelegate;
    bool IsOwnerDrawn() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    int MeasureItemHeight(int index);
    void UpdateFixedHeight();
    // A box of a dialog widens to what its widest text needs in its font beside the arrow: to
    // the right up to its parent's edge, then to the left up to the text of its neighbour.
    void FitWidthToText();
    int MeasureFontText(const CString& text) const;
    void OnToolkitActivated(int index);
    void OnDropDown();
    void OnCloseUp();
    bool PaintSelectionField();

    QComboBox* m_combo = nullptr;
    int m_listHeight = 0;
    int m_fieldHeight = 0;
    int m_itemHeight = 0;
    int m_droppedWidth = 0;
    // The widest text of the list in the box's font (pixels); not narrowed when items go.
    int m_widestText = 0;
    bool m_programmatic = false;
    bool m_dropped = false;
};
