#include "ui/controls/TreeComboBox.h"

#include "platform/gui/DC.h"
#include "ui/controls/WindowHelpers.h"

CTreeComboBox::~CTreeComboBox() {
    ClosePopup();
    if (GetSafeHwnd())
        DestroyWindow();
    m_retired.clear();
}

BOOL CTreeComboBox::Create(CWnd* parent, const RECT& rect, UINT id, CTreeComboBoxEvent* listener) {
    m_listener = listener;
    // No visual styles here: the classic look with its sunken edge.
    return CreateEx(WS_EX_CLIENTEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CTreeComboBox::SetText(const CString& text) {
    m_text = text;
    if (GetSafeHwnd())
        Invalidate();
}

void CTreeComboBox::SetEnabled(BOOL enabled) {
    m_enabled = enabled ? TRUE : FALSE;
    if (GetSafeHwnd())
        Invalidate();
}

void CTreeComboBox::SetFaceEnabled(BOOL enabled) {
    m_faceEnabled = enabled ? TRUE : FALSE;
    if (GetSafeHwnd())
        Invalidate();
}

void CTreeComboBox::ClosePopup() {
    if (!m_popup)
        return;
    // Its deactivation while going must not reach this combo as a message of the open pop-up.
    m_popup->SetNotify(nullptr, 0);
    if (m_popup->GetSafeHwnd())
        m_popup->DestroyWindow();
    m_retired.push_back(std::move(m_popup));
    if (GetSafeHwnd())
        PostMessage(kDeleteRetired);
}

void CTreeComboBox::DropDown() {
    ClosePopup();
    auto popup = std::make_unique<CPopupTreeDlg>();
    if (!popup->Create(this))
        return;
    popup->SetNotify(this, kPopupMessage);
    m_popup = std::move(popup);
    if (m_listener)
        m_listener->OnTreeComboDropDown(this, m_popup.get());
}

void CTreeComboBox::OnPopupMessage(CPopupTreeDlg* popup, LPARAM code) {
    // A message of a pop-up that was closed or replaced since it was posted.
    if (!popup || popup != m_popup.get())
        return;
    if (code == 0) {
        if (m_listener && m_listener->OnTreeComboSelect(this, popup))
            ClosePopup();
    } else {
        ClosePopup();
    }
}

LRESULT CTreeComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPopupMessage) {
        OnPopupMessage(reinterpret_cast<CPopupTreeDlg*>(wParam), lParam);
        return 0;
    }
    if (message == kDeleteRetired) {
        m_retired.clear();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTreeComboBox::OnLButtonDown(UINT, CPoint) {
    const HWND self = m_hWnd;
    SetFocus();
    if (!IsWindow(self) || !m_enabled)
        return;
    m_pressed = TRUE;
    Invalidate();
    UpdateWindow();
    DropDown();
    if (IsWindow(self))
        SetTimer(kPressTimer, kPressMilliseconds);
}

void CTreeComboBox::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CTreeComboBox::OnTimer(UINT_PTR id) {
    if (id != kPressTimer) {
        CWnd::OnTimer(id);
        return;
    }
    KillTimer(kPressTimer);
    m_pressed = FALSE;
    Invalidate();
}

CRect CTreeComboBox::GetButtonRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right, client.bottom);
}

CRect CTreeComboBox::GetFaceRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.left + 2, client.top + 2, GetButtonRect().left, client.bottom - 2);
}

BOOL CTreeComboBox::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CTreeComboBox::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(m_faceEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
    CRect button = GetButtonRect();
    UINT state = DFCS_SCROLLCOMBOBOX;
    if (m_pressed)
        state |= DFCS_PUSHED | DFCS_FLAT;
    if (!m_enabled)
        state |= DFCS_INACTIVE;
    dc.DrawFrameControl(&button, DFC_SCROLL, state);
    CRect face = GetFaceRect();
    dc.FillSolidRect(&face, GetSysColor(m_faceEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
    CFont* old = dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(m_faceEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // The text takes the whole height inside the border: a font taller than the face (CJK
    // faces have a tall line) keeps its descenders.
    CRect text(face.left + 1, client.top, face.right, client.bottom);
    dc.DrawText(m_text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old)
        dc.SelectObject(old);
}
