#include "panes/eventlist/ListEdit.h"

void CListEdit::Close() {
    m_closing = TRUE;
    if (GetSafeHwnd())
        DestroyWindow();
}

CString CListEdit::GetText() const {
    CString text;
    if (GetSafeHwnd())
        GetWindowText(text);
    return text;
}

void CListEdit::OnKillFocus(CWnd* newWindow) {
    CEdit::OnKillFocus(newWindow);
    if (!m_closing && m_listener)
        m_listener->OnEditKillFocus(this);
}
