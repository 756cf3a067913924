#include "ui/controls/SplitterBar.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "ui/controls/WindowHelpers.h"

CSplitterBar::~CSplitterBar() {
    DestroyWindow();
}

BOOL CSplitterBar::Create(CWnd* parent, CSplitterBarEvent* listener, CRect rect, UINT flags) {
    m_flags = flags;
    m_listener = listener;
    if (!CreateEx(0, RegisterPlainWndClass(), "splitter", WS_CHILD | WS_CLIPSIBLINGS, rect, parent, 0))
        return FALSE;
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    m_toolTip.SetMaxTipWidth(500);
    if (flags & kHorizontalMove)
        m_toolTip.AddTool(this, "ドラッグで左右に動かせます。\nダブルクリックで初期値に戻せます。");
    else if (flags & kVerticalMove)
        m_toolTip.AddTool(this, "ドラッグで上下に動かせます。\nダブルクリックで初期値に戻せます。");
    return TRUE;
}

BOOL CSplitterBar::PreTranslateMessage(MSG* message) {
    m_toolTip.RelayEvent(message);
    return CWnd::PreTranslateMessage(message);
}

BOOL CSplitterBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (hitTest == HTCLIENT) {
        const bool both = (m_flags & kHorizontalMove) && (m_flags & kVerticalMove);
        LPCTSTR shape = nullptr;
        if (both)
            shape = IDC_SIZEALL;
        else if (m_flags & kHorizontalMove)
            shape = IDC_SIZEWE;
        else if (m_flags & kVerticalMove)
            shape = IDC_SIZENS;
        if (shape) {
            ::SetCursor(LoadCursor(nullptr, shape));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CSplitterBar::OnLButtonDown(UINT, CPoint point) {
    SetCapture();
    m_grab = point;
    m_last = point;
}

void CSplitterBar::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
}

void CSplitterBar::OnLButtonDblClk(UINT, CPoint) {
    if (m_listener)
        m_listener->OnSplitterReset(this);
}

void CSplitterBar::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this)
        return;
    if (!(m_flags & kHorizontalMove))
        point.x = m_last.x;
    if (!(m_flags & kVerticalMove))
        point.y = m_last.y;
    if (point == m_last)
        return;
    m_last = point;
    POINT topLeft = point - m_grab;
    MapWindowPoints(GetParent(), &topLeft, 1);
    CRect client;
    GetClientRect(&client);
    if (m_listener)
        m_listener->OnSplitterMove(this, topLeft.x, topLeft.y, topLeft.x + client.Width(),
                                   topLeft.y + client.Height());
}

void CSplitterBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const int width = client.Width(), height = client.Height();
    if (m_flags & kVerticalMove) {
        // A bar that moves up and down: two embossed columns and a row of dots.
        const int d = width / 2;
        dc.FillSolidRect(d - 21, 0, 1, height, shadow);
        dc.FillSolidRect(d - 20, 0, 1, height, light);
        dc.FillSolidRect(d + 20, 0, 1, height, shadow);
        dc.FillSolidRect(d + 21, 0, 1, height, light);
        const int y = (height - 2) / 2;
        for (int i = 0, x = (width - 26) / 2 + 1; i < 7; ++i, x += 4) {
            dc.SetPixelV(x - 1, y, light);
            dc.SetPixelV(x, y + 1, dark);
        }
    } else {
        const int c = height / 2;
        dc.FillSolidRect(0, c - 21, width, 1, shadow);
        dc.FillSolidRect(0, c - 20, width, 1, light);
        dc.FillSolidRect(0, c + 20, width, 1, shadow);
        dc.FillSolidRect(0, c + 21, width, 1, light);
        const int x = (width - 2) / 2;
        for (int i = 0, y = (height - 26) / 2 + 1; i < 7; ++i, y += 4) {
            dc.SetPixelV(x, y - 1, light);
            dc.SetPixelV(x + 1, y, dark);
        }
    }
}
