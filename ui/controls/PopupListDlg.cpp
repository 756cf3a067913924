#include "ui/controls/PopupListDlg.h"

#include "resources/ResourceIds.h"
#include "ui/controls/WindowHelpers.h"

void PopupWindowAt(CWnd* popup, int left, int top, int right, int bottom, int cx, int cy) {
    if (!popup || !popup->GetSafeHwnd())
        return;
    ShowPopupInWorkArea(popup, left, top, right, bottom, cx, cy);
    ForceForegroundWindow(popup);
}

BOOL CPopupListDlg::Create(CWnd* parent) {
    return CDialog::Create(IDD_POPUP_LIST, parent);
}

BOOL CPopupListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_POPUP_LIST, this);
    m_list.InsertColumn(0, "");
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
    // The row under the pointer is highlighted at once.
    m_list.SendMessage(LVM_SETHOVERTIME, 0, 1);
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

void CPopupListDlg::SelectItem(int index) {
    m_list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(index, FALSE);
}

void CPopupListDlg::SelectOrAddItem(const CString& text, int image) {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (m_list.GetItemText(i, 0) == text) {
            SelectItem(i);
            return;
        }
    }
    const int index = m_list.InsertItem(m_list.GetItemCount(), text, image);
    if (index >= 0)
        SelectItem(index);
}

void CPopupListDlg::Choose(int index) {
    // A click below the last row hits nothing and chooses nothing.
    if (index < 0 || index >= m_list.GetItemCount())
        return;
    m_chosenIndex = index;
    m_chosenText = m_list.GetItemText(index, 0);
    if (m_notifyWindow && IsWindow(m_notifyWindow->GetSafeHwnd()))
        m_notifyWindow->SendMessage(m_notifyMessage, reinterpret_cast<WPARAM>(this), 0);
}

void CPopupListDlg::CloseItself() {
    ShowWindow(SW_HIDE);
    if (m_notifyWindow && IsWindow(m_notifyWindow->GetSafeHwnd()))
        m_notifyWindow->PostMessage(m_notifyMessage, reinterpret_cast<WPARAM>(this), 1);
}

BOOL CPopupListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) == IDC_POPUP_LIST && header->code == NM_CLICK) {
        Choose(m_list.HitTest(GetCursorClientPos(&m_list)));
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CPopupListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && IsWindowVisible()) {
        CloseItself();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPopupListDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!m_list.GetSafeHwnd())
        return;
    m_list.MoveWindow(0, 0, cx, cy);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.SetColumnWidth(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 4);
}

void CPopupListDlg::OnOK() {
    Choose(m_list.GetNextItem(-1, LVNI_SELECTED));
}

void CPopupListDlg::OnCancel() {
    CloseItself();
}
