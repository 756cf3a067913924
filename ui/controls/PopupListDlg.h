#pragma once

// The drop-down pop-ups: borderless windows with a one-column list (CPopupListDlg) or a tree
// (CPopupTreeDlg, PopupTreeDlg.h) that close themselves when they lose activation. They report to
// an owner window with the owner's message: wParam the pop-up, lParam 0 when a row or item was
// chosen, 1 when the pop-up closed itself. An owner must ignore a message whose pop-up is not its
// open one (a closed pop-up's message may still be queued), and clears the pop-up's notify window
// before it destroys it. User-interface thread only.

#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

// Places a pop-up of cx x cy for an anchor rectangle (screen coordinates) inside the work area
// of the monitor under the cursor: below the anchor, above it, then aligned to the work area's
// right edge (when it would overrun it) or its left edge, below and then above; below the anchor
// when none fits. Shows it at the top and activates it.
void PopupWindowAt(CWnd* popup, int left, int top, int right, int bottom, int cx, int cy);

class CPopupListDlg : public CDialog {
public:
    CPopupListDlg() = default;

    // Creates the hidden pop-up from its template as an owned window of parent.
    using CDialog::Create;
    BOOL Create(CWnd* parent);

    void SetNotify(CWnd* window, UINT message) {
        m_notifyWindow = window;
        m_notifyMessage = message;
    }
    CListCtrl& GetList() { return m_list; }

    // Selects and focuses the first row whose text equals text exactly, else appends a row with
    // the text and image and selects it.
    void SelectOrAddItem(const CString& text, int image);
    void SelectItem(int index);
    void PopupAt(int left, int top, int right, int bottom, int cx, int cy) {
        PopupWindowAt(this, left, top, right, bottom, cx, cy);
    }

    int GetChosenIndex() const { return m_chosenIndex; }
    const CString& GetChosenText() const { return m_chosenText; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    // Enter chooses the selected row; Escape closes the pop-up as a lost activation does.
    void OnOK() override;
    void OnCancel() override;

private:
    void Choose(int index);
    void CloseItself();

    CListCtrl m_list;
    int m_chosenIndex = 0;
    CString m_chosenText;
    CWnd* m_notifyWindow = nullptr;
    UINT m_notifyMessage = 0;
};
