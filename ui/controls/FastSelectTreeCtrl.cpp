#include "ui/controls/FastSelectTreeCtrl.h"

void CFastSelectTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
    const HWND self = m_hWnd;
    const bool converted = m_convertedPress;
    m_convertedPress = false;
    if (const HTREEITEM item = HitTest(point)) {
        SelectItem(item);
        if (!IsWindow(self))
            return;
        SetFocus();
    }
    if (!converted && IsWindow(self))
        CTreeCtrl::OnLButtonDown(flags, point);
}

BOOL CFastSelectTreeCtrl::PreTranslateMessage(MSG* message) {
    if (message->message == WM_LBUTTONDBLCLK && message->hwnd == m_hWnd) {
        message->message = WM_LBUTTONDOWN;
        m_convertedPress = true;
    }
    return CTreeCtrl::PreTranslateMessage(message);
}
