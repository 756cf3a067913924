#include "ui/controls/HeaderWnd.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "ui/controls/WindowHelpers.h"

CHeaderWnd::~CHeaderWnd() {
    RemoveAllColumns(FALSE);
    DestroyWindow();
}

BOOL CHeaderWnd::Create(CRect rect, CWnd* parent, CHeaderWndEvent* listener) {
    m_listener = listener;
    return CreateEx(0, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0);
}

void CHeaderWnd::AddColumn(const CString& title, int width, BYTE alignment, BOOL visible) {
    auto column = std::make_unique<CColumn>();
    column->m_title = title;
    column->m_width = width;
    column->m_defaultWidth = width;
    column->m_alignment = alignment;
    column->m_visible = visible ? 1 : 0;
    m_columns.push_back(std::move(column));
    if (GetSafeHwnd())
        Invalidate();
}

void CHeaderWnd::RemoveAllColumns(BOOL redraw) {
    m_columns.clear();
    m_resizing = -1;
    if (redraw && GetSafeHwnd())
        Invalidate();
}

void CHeaderWnd::ResetColumnWidths() {
    for (const auto& column : m_columns)
        column->m_width = column->m_defaultWidth;
    if (GetSafeHwnd())
        Invalidate();
}

const CHeaderWnd::CColumn* CHeaderWnd::GetColumn(int column) const {
    return IsValid(column) ? m_columns[column].get() : nullptr;
}

void CHeaderWnd::SetColumnWidth(int column, int width) {
    if (!IsValid(column))
        return;
    m_columns[column]->m_width = std::max(width, kMinColumnWidth);
    if (GetSafeHwnd())
        Invalidate();
}

void CHeaderWnd::SetColumnVisible(int column, BOOL visible) {
    if (!IsValid(column))
        return;
    m_columns[column]->m_visible = visible ? 1 : 0;
    if (GetSafeHwnd())
        Invalidate();
}

CRect CHeaderWnd::GetColumnRect(int column) const {
    if (!IsValid(column) || !m_columns[column]->m_visible)
        return CRect(0, 0, 0, 0);
    int x = 0;
    for (int i = 0; i < column; ++i) {
        if (m_columns[i]->m_visible)
            x += m_columns[i]->m_width;
    }
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    return CRect(x, client.top, x + m_columns[column]->m_width, client.bottom - 1);
}

int CHeaderWnd::GetTotalWidth() const {
    int total = 0;
    for (const auto& column : m_columns) {
        if (column->m_visible)
            total += column->m_width;
    }
    return total;
}

int CHeaderWnd::HitTestColumn(CPoint point, BOOL clamp) const {
    if (clamp) {
        CRect client(0, 0, 0, 0);
        if (GetSafeHwnd())
            GetClientRect(&client);
        // With every column hidden the range is [0, -1]: x becomes -1 and nothing is hit. y is
        // held to the columns' rows, which end one row above the client's bottom, so that a
        // point below the header still finds its column.
        ClampInt(&point.x, 0, GetTotalWidth() - 1);
        ClampInt(&point.y, 0, client.bottom - 2);
    }
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (m_columns[i]->m_visible && GetColumnRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

int CHeaderWnd::HitTestBorder(CPoint point) const {
    int edge = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (!m_columns[i]->m_visible)
            continue;
        edge += m_columns[i]->m_width;
        if (edge - 4 <= point.x && point.x < edge + 2)
            return i;
    }
    return -1;
}

void CHeaderWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFont* oldFont = m_font ? dc.SelectObject(m_font) : nullptr;
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(client.left, client.top, client.Width(), client.Height() - 1,
                     GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < GetColumnCount(); ++i) {
        const CColumn& column = *m_columns[i];
        if (!column.m_visible)
            continue;
        const CRect rect = GetColumnRect(i);
        dc.FillSolidRect(rect.right - 2, rect.top + 1, 1, rect.Height() - 2, shadow);
        dc.FillSolidRect(rect.right - 1, rect.top + 1, 1, rect.Height() - 2, highlight);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        if (column.m_alignment == kAlignCenter)
            format |= DT_CENTER;
        else if (column.m_alignment == kAlignRight)
            format |= DT_RIGHT;
        else
            format |= DT_LEFT;
        CRect title(rect.left + 2, rect.top + 1, rect.right - 4, rect.bottom);
        dc.DrawText(column.m_title, &title, format);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
}

BOOL CHeaderWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (hitTest == HTCLIENT && HitTestBorder(GetCursorClientPos(this)) >= 0) {
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CHeaderWnd::OnLButtonDown(UINT, CPoint point) {
    const int column = HitTestBorder(point);
    if (column < 0)
        return;
    SetCapture();
    m_resizing = column;
    m_grabOffset = point.x - GetColumnRect(column).right;
}

void CHeaderWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CHeaderWnd::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this || !IsValid(m_resizing))
        return;
    CColumn& column = *m_columns[m_resizing];
    const int width = std::max(point.x - m_grabOffset - GetColumnRect(m_resizing).left, kMinColumnWidth);
    if (width == column.m_width)
        return;
    column.m_width = width;
    Invalidate();
    if (m_listener)
        m_listener->OnHeaderColumnResized(this, m_resizing);
}

void CHeaderWnd::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
}
