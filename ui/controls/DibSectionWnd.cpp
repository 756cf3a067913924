#include "ui/controls/DibSectionWnd.h"

#include "ui/controls/WindowHelpers.h"

CDibSectionWnd::CDibSectionWnd() : m_dib(std::make_unique<CDibSection>()) {}

CDibSectionWnd::~CDibSectionWnd() {
    DestroyWindow();
}

BOOL CDibSectionWnd::CreateOverControl(int placeholderId, CWnd* parent, int bpp) {
    const CRect rect = GetDlgItemRectAndHide(parent, placeholderId);
    return Create(rect, parent, bpp);
}

BOOL CDibSectionWnd::Create(CRect rect, CWnd* parent, int bpp) {
    if (!CreateEx(0, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    m_dib->Create(client.Width(), client.Height(), bpp);
    return TRUE;
}

void CDibSectionWnd::Redraw() {
    if (!m_dib->GetHeader() || !m_hWnd)
        return;
    CClientDC dc(this);
    m_dib->Draw(dc, 0, 0);
}

void CDibSectionWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_dib->GetHeader())
        m_dib->Draw(dc, 0, 0);
}
