#include "ui/controls/ColorWnd.h"

#include "platform/gui/CommonDialogs.h"
#include "platform/gui/DC.h"
#include "ui/controls/WindowHelpers.h"

BOOL CColorWnd::Create(CDialog* parent, int placeholderId, DWORD exStyle) {
    const CRect rect = placeholderId == -1 ? CRect(0, 0, 0, 0) : GetDlgItemRectAndHide(parent, placeholderId);
    return CreateEx(exStyle, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent,
                    0);
}

void CColorWnd::SetColor(COLORREF color) {
    m_color = color;
    if (GetSafeHwnd())
        Invalidate();
}

void CColorWnd::Enable(BOOL enable) {
    if (!GetSafeHwnd() || (IsWindowEnabled() != FALSE) == (enable != FALSE))
        return;
    EnableWindow(enable);
    Invalidate();
}

BOOL CColorWnd::ChooseColor() {
    CColorDialog dialog(m_color, CC_RGBINIT | CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SetColor(dialog.GetColor());
    return TRUE;
}

void CColorWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, IsWindowEnabled() ? m_color : GetSysColor(COLOR_BTNFACE));
}
