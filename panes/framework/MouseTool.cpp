#include "panes/framework/MouseTool.h"

BOOL CMouseTool::OnSetCursor() {
    return FALSE;
}

BOOL CMouseTool::OnLButtonDown(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnLButtonUp(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnLButtonDblClk(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnMButtonDown(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnMButtonUp(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnMButtonDblClk(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnRButtonDown(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnRButtonUp(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnRButtonDblClk(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnMouseMove(UINT&, CPoint&) {
    return FALSE;
}

BOOL CMouseTool::OnMouseLeave() {
    return FALSE;
}

BOOL CMouseTool::OnMouseWheel(UINT, short, CPoint*) {
    return FALSE;
}

BOOL CMouseTool::OnTimer(UINT) {
    return FALSE;
}

CWnd* CMouseTool::GetWnd() {
    return nullptr;
}

void CMouseTool::BeginDrag(BYTE button, WORD operation) {
    m_dragButton = button;
    if (CWnd* window = GetWnd(); window && window->GetSafeHwnd())
        window->SetCapture();
    m_dragOperation = operation;
}

void CMouseTool::EndDrag() {
    m_dragButton = kButtonNone;
    CWnd* window = GetWnd();
    if (window && window->GetSafeHwnd() && ::GetCapture() == window->GetSafeHwnd())
        ReleaseCapture();
}

BOOL CMouseTool::IsDragging(int button) const {
    if (button == kButtonLeft || button == kButtonRight)
        return m_dragButton == button;
    return m_dragButton != kButtonNone;
}
