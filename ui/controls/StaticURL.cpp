#include "ui/controls/StaticURL.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/Shell.h"
#include "ui/controls/WindowHelpers.h"

namespace {

bool IsWebAddress(const CString& text) {
    return text.Left(7) == "http://" || text.Left(8) == "https://";
}

} // namespace

BOOL CStaticURL::Create(CWnd* parent, CRect rect) {
    if (!CreateEx(0, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    LOGFONT logFont;
    HFONT parentFont = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
    if (!parentFont)
        parentFont = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!parentFont || ::GetObject(parentFont, sizeof(logFont), &logFont) == 0)
        logFont = LOGFONT();
    logFont.lfUnderline = 1;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&logFont);
    return TRUE;
}

void CStaticURL::SetText(CString text) {
    m_text = text;
    m_linkRect = CRect(0, 0, 0, 0);
    if (!GetSafeHwnd())
        return;
    {
        CClientDC dc(this);
        CFont* oldFont = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
        const CSize extent = dc.GetTextExtent(m_text);
        if (oldFont)
            dc.SelectObject(oldFont);
        m_linkRect = CRect(0, 0, extent.cx, extent.cy);
    }
    Invalidate();
}

BOOL CStaticURL::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_linkRect.PtInRect(GetCursorClientPos(this))) {
        ::SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CStaticURL::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CFont* oldFont = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.TextOut(0, 0, m_text);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CStaticURL::OnLButtonDown(UINT flags, CPoint point) {
    if (m_linkRect.PtInRect(point) && IsWebAddress(m_text))
        ShellExecute(nullptr, "open", m_text, "", "", SW_SHOW);
    CWnd::OnLButtonDown(flags, point);
}
