#include "ui/controls/ScrollWnd.h"

#include <algorithm>
#include <cstdint>

#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "ui/controls/BmpDC.h"

namespace {

// The two track brushes of all scroll bars: 8 x 8 checks of two system colours.
CBrush* TrackBrush(bool dark) {
    static CBrush brushes[2];
    CBrush& brush = brushes[dark ? 1 : 0];
    if (!brush.GetSafeHandle()) {
        const COLORREF base = GetSysColor(dark ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT);
        const COLORREF other = GetSysColor(dark ? COLOR_BTNSHADOW : COLOR_BTNFACE);
        CBitmap pattern;
        pattern.CreateCompatibleBitmap(nullptr, 8, 8);
        {
            CBmpDC dc(&pattern);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    dc.SetPixel(x, y, ((x ^ y) & 1) ? other : base);
        }
        brush.CreatePatternBrush(&pattern);
    }
    return &brush;
}

// Directions of the arrow figure.
enum EDirection { kLeft, kRight, kUp, kDown };

} // namespace

CScrollWnd::~CScrollWnd() {
    if (m_theme)
        GetThemeManager()->CloseThemeData(m_theme);
    DestroyWindow();
}

BOOL CScrollWnd::Create(CRect rect, CWnd* parent, BOOL horizontal, CScrollWndEvent* listener) {
    static const LPCTSTR className =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    m_horizontal = horizontal ? 1 : 0;
    m_listener = listener;
    if (!CreateEx(0, className, "", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    TrackBrush(false);
    TrackBrush(true);
    if (m_theme)
        GetThemeManager()->CloseThemeData(m_theme);
    m_theme = GetThemeManager()->OpenThemeData(m_hWnd, u"SCROLLBAR");
    return TRUE;
}

void CScrollWnd::SetScrollInfo(int min, int max, int pos, int page, int lineStep, int pageStep, BOOL notify) {
    m_min = min;
    m_max = max;
    m_page = page;
    m_lineStep = lineStep;
    m_pageStep = pageStep;
    SetPos(pos, notify);
    if (m_hWnd)
        Invalidate();
}

int CScrollWnd::ClampPos(int pos) const {
    if (m_min >= m_max || pos < m_min)
        return m_min;
    return pos > m_max ? m_max : pos;
}

BOOL CScrollWnd::SetPos(int pos, BOOL notify) {
    const int clamped = ClampPos(pos);
    if (clamped == m_pos)
        return FALSE;
    m_pos = clamped;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (notify && m_listener)
        m_listener->OnScroll(this);
    return TRUE;
}

int CScrollWnd::GetArrowSize() const {
    const int metric = GetSystemMetrics(m_horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
    return std::min(metric, Length() / 2);
}

int CScrollWnd::GetTrackLength() const {
    return Length() - 2 * GetArrowSize();
}

int CScrollWnd::GetThumbLength() const {
    const int track = GetTrackLength();
    if (IsRangeEmpty() || track < kMinimumThumb)
        return 0;
    if (m_page == 0)
        return kMinimumThumb;
    // Wide ranges (ticks of long songs) overflow int in the products.
    const std::int64_t span = static_cast<std::int64_t>(m_page) + m_max - m_min;
    std::int64_t length = span > 0 ? static_cast<std::int64_t>(track) * m_page / span : track;
    length = std::clamp<std::int64_t>(length, kMinimumThumb, track);
    return static_cast<int>(length);
}

int CScrollWnd::GetThumbStart() const {
    const int arrow = GetArrowSize();
    const int thumb = GetThumbLength();
    if (thumb == 0)
        return arrow;
    const std::int64_t room = GetTrackLength() - thumb;
    return arrow + static_cast<int>(static_cast<std::int64_t>(m_pos - m_min) * room / (m_max - m_min));
}

int CScrollWnd::HitTest(CPoint point) const {
    const int p = Along(point);
    const int arrow = GetArrowSize();
    const int length = Length();
    const int thumbStart = GetThumbStart();
    const int thumbEnd = thumbStart + GetThumbLength();
    if (p >= 0 && p < arrow)
        return kFirstArrow;
    if (p >= length - arrow && p < length)
        return kSecondArrow;
    if (p >= thumbStart && p < thumbEnd)
        return kThumb;
    if (p >= arrow && p < thumbStart)
        return kTrackBefore;
    if (p >= thumbEnd && p < arrow + GetTrackLength())
        return kTrackAfter;
    return kNone;
}

void CScrollWnd::Repaint() {
    Invalidate(FALSE);
    UpdateWindow();
}

void CScrollWnd::StepPressedPart() {
    switch (m_pressedPart) {
    case kFirstArrow:
        SetPos(m_pos - m_lineStep, TRUE);
        break;
    case kSecondArrow:
        SetPos(m_pos + m_lineStep, TRUE);
        break;
    case kTrackBefore:
        SetPos(m_pos - m_pageStep, TRUE);
        break;
    case kTrackAfter:
        SetPos(m_pos + m_pageStep, TRUE);
        break;
    default:
        break;
    }
}

void CScrollWnd::Press(CPoint point) {
    if (IsRangeEmpty())
        return;
    const int part = HitTest(point);
    if (part == kNone)
        return;
    SetCapture();
    m_pressedPart = part;
    if (part == kThumb) {
        m_grabOffset = Along(point) - GetThumbStart();
        if (m_theme)
            Repaint();
        return;
    }
    const HWND self = m_hWnd;
    StepPressedPart();
    if (!IsWindow(self))
        return;
    Repaint();
    SetTimer(kRepeatTimer, kFirstRepeatDelay);
}

void CScrollWnd::OnLButtonDown(UINT, CPoint point) {
    Press(point);
}

void CScrollWnd::OnLButtonDblClk(UINT, CPoint point) {
    Press(point);
}

void CScrollWnd::EndPress() {
    // The repeat ends with the press; the next press starts it again.
    m_pressedPart = kNone;
    KillTimer(kRepeatTimer);
    Repaint();
    if (m_listener)
        m_listener->OnScrollEnd(this);
}

void CScrollWnd::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() != this)
        return;
    // Cleared first, so that the capture change below does not end the press a second time.
    m_pressedPart = kNone;
    ReleaseCapture();
    EndPress();
}

void CScrollWnd::OnCaptureChanged(CWnd* window) {
    // A press that lost the mouse to another window (a message box, a menu) ends here, so that
    // the repeat does not page on without a button held.
    if (window != this && m_pressedPart != kNone)
        EndPress();
}

void CScrollWnd::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this || m_pressedPart != kThumb)
        return;
    const int room = GetTrackLength() - GetThumbLength();
    if (room <= 0)
        return;
    const std::int64_t offset = Along(point) - m_grabOffset - GetArrowSize();
    const std::int64_t position = m_min + offset * (static_cast<std::int64_t>(m_max) - m_min) / room;
    SetPos(static_cast<int>(std::clamp<std::int64_t>(position, INT32_MIN, INT32_MAX)), TRUE);
}

void CScrollWnd::OnTimer(UINT_PTR id) {
    if (id != kRepeatTimer) {
        CWnd::OnTimer(id);
        return;
    }
    SetTimer(kRepeatTimer, kRepeatInterval);
    StepPressedPart();
}

BOOL CScrollWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (hitTest == HTCLIENT) {
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CScrollWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    m_clientWidth = cx;
    m_clientHeight = cy;
    Invalidate();
}

CRect CScrollWnd::PartRect(int start, int end) const {
    return m_horizontal ? CRect(start, 0, end, m_clientHeight) : CRect(0, start, m_clientWidth, end);
}

void CScrollWnd::DrawArrowButton(CDC& dc, const CRect& rect, int direction, bool pressed) {
    // A one-pixel 3-D frame, sunken while pressed, filled with the face colour.
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    dc.Draw3dRect(&rect, pressed ? shadow : light, pressed ? light : shadow);
    CRect inside = rect;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, GetSysColor(COLOR_BTNFACE));

    const int buttonLength = m_horizontal ? rect.Width() : rect.Height();
    const int size = std::min(4, buttonLength / 2);
    const int half = size / 2, reach = size - 1;
    const int centreX = (rect.left + rect.right - 1) / 2 + (pressed ? 1 : 0);
    const int centreY = (rect.top + rect.bottom - 1) / 2 + (pressed ? 1 : 0);
    // The filled triangle: column (or row) i from the tip spans 2i + 1 pixels.
    const auto triangle = [&](int cx, int cy, COLORREF color) {
        for (int i = 0; i <= reach; ++i) {
            switch (direction) {
            case kLeft:
                dc.FillSolidRect(cx - half + i, cy - i, 1, 2 * i + 1, color);
                break;
            case kRight:
                dc.FillSolidRect(cx + half - i, cy - i, 1, 2 * i + 1, color);
                break;
            case kUp:
                dc.FillSolidRect(cx - i, cy - half + i, 2 * i + 1, 1, color);
                break;
            default:
                dc.FillSolidRect(cx - i, cy + half - i, 2 * i + 1, 1, color);
                break;
            }
        }
    };
    if (IsRangeEmpty()) {
        triangle(centreX + 1, centreY + 1, light);
        triangle(centreX, centreY, shadow);
    } else {
        triangle(centreX, centreY, GetSysColor(COLOR_WINDOWTEXT));
    }
}

void CScrollWnd::OnPaint() {
    CPaintDC dc(this);
    const int arrow = GetArrowSize();
    const int length = Length();
    const int trackEnd = arrow + GetTrackLength();
    DrawArrowButton(dc, PartRect(0, arrow), m_horizontal ? kLeft : kUp, m_pressedPart == kFirstArrow);
    DrawArrowButton(dc, PartRect(length - arrow, length), m_horizontal ? kRight : kDown,
                    m_pressedPart == kSecondArrow);
    const int thumb = GetThumbLength();
    if (GetTrackLength() <= 0)
        return;
    if (thumb == 0) {
        const CRect track = PartRect(arrow, trackEnd);
        dc.FillRect(&track, TrackBrush(false));
        return;
    }
    const int thumbStart = GetThumbStart();
    const CRect before = PartRect(arrow, thumbStart);
    dc.FillRect(&before, TrackBrush(m_pressedPart == kTrackBefore));
    const CRect thumbRect = PartRect(thumbStart, thumbStart + thumb);
    dc.Draw3dRect(&thumbRect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CRect face = thumbRect;
    face.DeflateRect(1, 1);
    dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
    const CRect after = PartRect(thumbStart + thumb, trackEnd);
    dc.FillRect(&after, TrackBrush(m_pressedPart == kTrackAfter));
}
