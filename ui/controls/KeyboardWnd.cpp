#include "ui/controls/KeyboardWnd.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"

namespace {

// By pitch class: the white-key index within the octave and whether the key is black.
constexpr int kWhiteIndex[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr bool kIsBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
// The pitch class of white-key index 0..6.
constexpr int kWhitePitch[7] = {0, 2, 4, 5, 7, 9, 11};

bool IsKey(int key) {
    return key >= 0 && key < CKeyboardWnd::kKeyCount;
}

RGBQUAD Quad(COLORREF color) {
    RGBQUAD quad{};
    quad.rgbRed = GetRValue(color);
    quad.rgbGreen = GetGValue(color);
    quad.rgbBlue = GetBValue(color);
    return quad;
}

} // namespace

CKeyboardWnd::~CKeyboardWnd() {
    DestroyWindow();
}

int CKeyboardWnd::GetKeyboardWidth() {
    // The right edge of key 127 (G of octave 10, white index 4).
    return kWhiteKeyWidth * (7 * 10 + 4 + 1);
}

BOOL CKeyboardWnd::Create(CWnd* parent, CRect rect, CKeyboardWndEvent* listener) {
    m_listener = listener;
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    CRect keys = client;
    keys.bottom -= scrollHeight;
    if (keys.IsRectEmpty()) {
        DestroyWindow();
        return FALSE;
    }
    if (!m_surface.Create(keys.Width(), keys.Height(), 8)) {
        DestroyWindow();
        return FALSE;
    }
    RGBQUAD palette[256] = {};
    palette[kColorBackground] = Quad(GetSysColor(COLOR_BTNFACE));
    palette[kColorBlack] = Quad(RGB(0, 0, 0));
    palette[kColorWhite] = Quad(RGB(255, 255, 255));
    palette[kColorCorner] = Quad(RGB(128, 128, 128));
    palette[kColorPressed] = Quad(RGB(0x3D, 0x80, 0xDF));
    palette[kColorMarked] = Quad(RGB(0xFF, 0x32, 0x32));
    m_surface.SetColorTable(palette);
    m_blackKeyHeight = static_cast<int>(keys.Height() * 0.6);
    const int width = client.Width();
    if (!m_scroll.Create(CRect(0, keys.bottom, client.right, client.bottom), this, TRUE, this)) {
        DestroyWindow();
        return FALSE;
    }
    const int max = GetKeyboardWidth() - width;
    m_scroll.SetScrollInfo(0, max, max > 0 ? max / 2 : 0, width, 10, width, FALSE);
    DrawAll();
    return TRUE;
}

// --- Geometry -----------------------------------------------------------------------------------

CRect CKeyboardWnd::GetKeyRect(int key) const {
    if (!IsKey(key))
        return CRect(0, 0, 0, 0);
    const int p = key % 12;
    const int o = key / 12;
    const int k = kWhiteIndex[p];
    const int x0 = ScrollX();
    if (kIsBlack[p]) {
        const int left = (k + 7 * o + 1) * kWhiteKeyWidth - x0 - kBlackKeyWidth / 2;
        return CRect(left, 0, left + kBlackKeyWidth, m_blackKeyHeight);
    }
    const int left = kWhiteKeyWidth * (7 * o + k) - x0;
    return CRect(left, 0, left + kWhiteKeyWidth, m_surface.GetHeight());
}

int CKeyboardWnd::KeyFromPoint(CPoint point) const {
    const int x0 = ScrollX();
    if (point.y < 0 || point.y >= m_surface.GetHeight() || x0 + point.x < 0)
        return -1;
    const int column = (x0 + point.x) / kWhiteKeyWidth;
    const int base = 12 * (column / 7);
    if (point.y >= m_blackKeyHeight) {
        const int key = base + kWhitePitch[column % 7];
        return IsKey(key) ? key : -1;
    }
    for (bool black : {true, false}) {
        for (int p = 0; p < 12; ++p) {
            const int key = base + p;
            if (kIsBlack[p] == black && IsKey(key) && GetKeyRect(key).PtInRect(point))
                return key;
        }
    }
    return -1;
}

// --- Drawing ------------------------------------------------------------------------------------

void CKeyboardWnd::DrawKeyOnly(int key) {
    if (!IsKey(key) || !m_surface.GetBitmap())
        return;
    const CRect r = GetKeyRect(key);
    const BYTE fill = key == m_pressedKey  ? kColorPressed
                      : key == m_markKey   ? kColorMarked
                      : kIsBlack[key % 12] ? kColorBlack
                                           : kColorWhite;
    if (kIsBlack[key % 12]) {
        m_surface.FillRect(r.left, r.top, r.Width(), r.Height(), fill);
        m_surface.SetPixel(r.left, r.bottom - 1, kColorCorner);
        m_surface.SetPixel(r.right - 1, r.bottom - 1, kColorCorner);
        return;
    }
    m_surface.DrawVLine(r.left, r.top, r.Height(), kColorBlack);
    m_surface.DrawHLine(r.left, r.bottom - 1, r.Width(), kColorBlack);
    m_surface.FillRect(r.left + 1, r.top, r.Width() - 1, r.Height() - 1, fill);
    m_surface.SetPixel(r.left + 1, r.bottom - 2, kColorCorner);
    m_surface.SetPixel(r.right - 1, r.bottom - 2, kColorCorner);
}

CRect CKeyboardWnd::DrawKey(int key) {
    if (!IsKey(key))
        return CRect(0, 0, 0, 0);
    DrawKeyOnly(key);
    CRect area = GetKeyRect(key);
    // The black keys that overlap a white key are drawn again over it.
    const int p = key % 12;
    const bool below = p == 2 || p == 4 || p == 7 || p == 9 || p == 11;
    const bool above = p == 0 || p == 2 || p == 5 || p == 7 || p == 9;
    for (int neighbour : {below ? key - 1 : -1, above ? key + 1 : -1}) {
        if (IsKey(neighbour)) {
            DrawKeyOnly(neighbour);
            area.UnionRect(area, GetKeyRect(neighbour));
        }
    }
    return area;
}

void CKeyboardWnd::DrawAll() {
    if (!m_surface.GetBitmap())
        return;
    m_surface.ResetClip();
    m_surface.FillRect(0, 0, m_surface.GetWidth(), m_surface.GetHeight(), kColorBackground);
    for (bool black : {false, true}) {
        for (int key = 0; key < kKeyCount; ++key) {
            if (kIsBlack[key % 12] == black)
                DrawKeyOnly(key);
        }
    }
    Blit(CRect(0, 0, m_surface.GetWidth(), m_surface.GetHeight()));
}

void CKeyboardWnd::Blit(const CRect& rect) {
    CRect area = rect;
    area.IntersectRect(area, CRect(0, 0, m_surface.GetWidth(), m_surface.GetHeight()));
    if (!GetSafeHwnd() || area.IsRectEmpty() || !m_surface.GetBitmap())
        return;
    CClientDC dc(this);
    CBmpDC source(m_surface.GetBitmap());
    dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &source, area.left, area.top, SRCCOPY);
}

void CKeyboardWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_surface.GetBitmap())
        m_surface.Draw(dc.GetSafeHdc(), 0, 0);
}

void CKeyboardWnd::SetMarkKey(int key) {
    if (!IsKey(key))
        key = -1;
    if (key == m_markKey)
        return;
    const int previous = m_markKey;
    m_markKey = key;
    CRect area = DrawKey(previous);
    const CRect marked = DrawKey(key);
    if (area.IsRectEmpty())
        area = marked;
    else if (!marked.IsRectEmpty())
        area.UnionRect(area, marked);
    Blit(area);
}

void CKeyboardWnd::OnScroll(CScrollWnd*) {
    DrawAll();
}

void CKeyboardWnd::OnScrollEnd(CScrollWnd*) {}

// --- Mouse --------------------------------------------------------------------------------------

void CKeyboardWnd::PressKey(int key) {
    if (!IsKey(key))
        key = -1;
    if (key == m_pressedKey)
        return;
    CRect area(0, 0, 0, 0);
    if (m_pressedKey != -1) {
        const int up = m_pressedKey;
        m_pressedKey = -1;
        if (m_listener)
            m_listener->OnKeyboardKeyUp(this, up);
        area = DrawKey(up);
    }
    if (key != -1) {
        m_pressedKey = key;
        if (m_listener)
            m_listener->OnKeyboardKeyDown(this, key);
        const CRect down = DrawKey(key);
        if (area.IsRectEmpty())
            area = down;
        else
            area.UnionRect(area, down);
    }
    Blit(area);
}

BOOL CKeyboardWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (hitTest == HTCLIENT) {
        ::SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CKeyboardWnd::OnLButtonDown(UINT, CPoint point) {
    const int key = KeyFromPoint(point);
    if (key == -1)
        return;
    SetCapture();
    PressKey(key);
}

void CKeyboardWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CKeyboardWnd::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() != this)
        return;
    const int key = m_pressedKey;
    // Losing the capture lets the key go up.
    ::ReleaseCapture();
    PressKey(-1);
    if (m_listener)
        m_listener->OnKeyboardClick(this, key);
}

void CKeyboardWnd::OnRButtonDown(UINT, CPoint point) {
    if (GetCapture() == this) {
        // The left drag ends without a click.
        ::ReleaseCapture();
        PressKey(-1);
        return;
    }
    const int key = KeyFromPoint(point);
    if (key != -1 && m_listener)
        m_listener->OnKeyboardRightClick(this, key);
}

void CKeyboardWnd::OnRButtonDblClk(UINT flags, CPoint point) {
    OnRButtonDown(flags, point);
}

void CKeyboardWnd::OnMouseMove(UINT, CPoint point) {
    const int key = KeyFromPoint(point);
    if (key != m_hoverKey) {
        m_hoverKey = key;
        if (m_listener)
            m_listener->OnKeyboardHover(this, key);
    }
    if (GetCapture() == this)
        PressKey(key);
}

void CKeyboardWnd::OnCaptureChanged(CWnd* window) {
    // A held key must not keep sounding once the drag can no longer end here.
    PressKey(-1);
    CWnd::OnCaptureChanged(window);
}

void CKeyboardWnd::OnDestroy() {
    PressKey(-1);
    CWnd::OnDestroy();
}
