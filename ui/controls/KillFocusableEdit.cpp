#include "ui/controls/KillFocusableEdit.h"

CKillFocusableEdit::~CKillFocusableEdit() {
    // Destroyed by its owner without Close: the owner is going, so nobody is told.
    m_closing = TRUE;
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKillFocusableEdit::Close() {
    if (m_closing)
        return;
    m_closing = TRUE;
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKillFocusableEdit::OnKillFocus(CWnd* newWindow) {
    CEdit::OnKillFocus(newWindow);
    if (!m_closing && m_listener)
        m_listener->OnEditKillFocus(this);
}
