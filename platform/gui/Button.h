#pragma once

// Buttons: push buttons, check boxes (two or three states), radio buttons, group boxes and
// owner-drawn buttons (BS_OWNERDRAW, also when a class adds the style after creation). Automatic
// check boxes and radio buttons change their state when clicked; an automatic radio button
// unchecks the other radio buttons of its group (the siblings from the last one with WS_GROUP up
// to the next one with WS_GROUP). Every click sends BN_CLICKED; a double click on a radio button,
// an owner-drawn button or a button with BS_NOTIFY also sends BN_DOUBLECLICKED.

#include "platform/gui/ControlWnd.h"

class QAbstractButton;

class CButton : public CControlWnd {
public:
    CButton() = default;

    using CControlWnd::Create;
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    // The check state with BST_PUSHED while the button is held down and BST_FOCUS with the focus.
    UINT GetState() const;
    // Shows the button pushed (TRUE) or released.
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // A copy of the bitmap is shown instead of the text (BS_BITMAP); returns the previous bitmap.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }
    // Clicks the button as the user would.
    void Click();

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString GetControlText() const override;
    void SetControlText(const CString& text) override;
    void BindControl() override;

private:
    DWORD Type() const { return GetStyle() & BS_TYPEMASK; }
    void OnToolkitClicked();
    void UncheckGroupSiblings();
    bool Paint();

    QAbstractButton* m_button = nullptr;
    class QGroupBox* m_group = nullptr;
    HBITMAP m_bitmap = nullptr;
    bool m_pushedLook = false;
    int m_checkBeforeClick = BST_UNCHECKED;
};
