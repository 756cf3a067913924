#pragma once

// A child window drawn like a drop-down combo box whose drop-down is a CPopupTreeDlg. What the
// tree holds and what a choice means is its listener's business. Only the pop-up that is open
// counts: it is replaced on every press, and a message of a pop-up that has gone is ignored. A
// closed pop-up is deleted once its handlers have returned. User-interface thread only.

#include <memory>
#include <vector>

#include "platform/gui/Wnd.h"
#include "ui/controls/PopupTreeDlg.h"

class CTreeComboBox;

class CTreeComboBoxEvent {
public:
    virtual ~CTreeComboBoxEvent() = default;
    // Fills the pop-up's tree, selects the current value and places the pop-up.
    virtual void OnTreeComboDropDown(CTreeComboBox* combo, CPopupTreeDlg* popup) = 0;
    // Takes the chosen item; TRUE closes the pop-up.
    virtual BOOL OnTreeComboSelect(CTreeComboBox* combo, CPopupTreeDlg* popup) = 0;
};

class CTreeComboBox : public CWnd {
public:
    // The message from the pop-up: wParam the pop-up, lParam 0 chosen, 1 closed itself.
    static constexpr UINT kPopupMessage = WM_APP + 1;
    // The pressed look's timer and its time.
    static constexpr UINT_PTR kPressTimer = 103;
    static constexpr UINT kPressMilliseconds = 200;

    CTreeComboBox() = default;
    ~CTreeComboBox() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, const RECT& rect, UINT id, CTreeComboBoxEvent* listener);

    void SetText(const CString& text);
    const CString& GetText() const { return m_text; }
    // Presses open the pop-up and the button is drawn enabled.
    void SetEnabled(BOOL enabled);
    BOOL IsEnabled() const { return m_enabled; }
    // The face's colours.
    void SetFaceEnabled(BOOL enabled);
    BOOL IsFaceEnabled() const { return m_faceEnabled; }
    BOOL IsPressedLook() const { return m_pressed; }

    // The open pop-up; null when none.
    CPopupTreeDlg* GetPopup() const { return m_popup.get(); }
    // Closes the open pop-up; its object is deleted later.
    virtual void ClosePopup();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    // The face: the client area left of the button, less 2 pixels at left, top and bottom.
    CRect GetFaceRect() const;
    CRect GetButtonRect() const;

private:
    static constexpr UINT kDeleteRetired = WM_APP + 0x120;

    void DropDown();
    void OnPopupMessage(CPopupTreeDlg* popup, LPARAM code);

    CString m_text;
    CTreeComboBoxEvent* m_listener = nullptr;
    BYTE m_enabled = TRUE;
    BYTE m_faceEnabled = TRUE;
    BYTE m_pressed = FALSE;
    std::unique_ptr<CPopupTreeDlg> m_popup;
    // Closed pop-ups waiting for their deletion.
    std::vector<std::unique_ptr<CPopupTreeDlg>> m_retired;
};
