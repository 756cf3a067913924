#include "ui/controls/RangeWnd.h"

#include <algorithm>
#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"

namespace {

// The inner area's margins and the handles' box around the value's x.
constexpr int kSideMargin = 11;
constexpr int kBarBottomMargin = 8;
constexpr int kLabelGap = 4;
constexpr int kHandleLeft = 7;
constexpr int kHandleRight = 8;
constexpr int kHandleHeight = 8;
constexpr int kHandleHalfWidth = 6;

// The font the parent uses, as a LOGFONT (the default GUI font when it has none).
LOGFONT ParentLogFont(CWnd* parent) {
    LOGFONT logFont{};
    HFONT font = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
    if (!font)
        font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!font || ::GetObject(font, sizeof(logFont), &logFont) == 0)
        logFont = LOGFONT();
    return logFont;
}

} // namespace

CRangeWnd::~CRangeWnd() {
    DestroyWindow();
}

BOOL CRangeWnd::Create(CWnd* parent, CRect rect, CRangeWndEvent* listener, const SMark* marks, int markCount,
                       CRange range, int min, int max, UINT id) {
    if (!marks || markCount <= 0)
        return FALSE;
    std::vector<SScaleData> sorted;
    for (int i = 0; i < markCount; ++i) {
        SScaleData mark;
        mark.value = marks[i].value;
        mark.showLabel = marks[i].showLabel;
        sorted.push_back(mark);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SScaleData& a, const SScaleData& b) { return a.value < b.value; });
    // Both mappings divide by the span of the scale.
    if (sorted.front().value == sorted.back().value)
        return FALSE;
    m_listener = listener;
    m_range = range;
    m_min = min;
    m_max = max;
    m_marks = std::move(sorted);
    if (!CreateEx(WS_EX_CLIENTEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, parent, id))
        return FALSE;
    LOGFONT logFont = ParentLogFont(parent);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&logFont);
    logFont.lfUnderline = 1;
    m_underlineFont.DeleteObject();
    m_underlineFont.CreateFontIndirect(&logFont);
    const CSize size = GetClientSize(this);
    m_surface.DeleteObject();
    m_surface.CreateCompatibleBitmap(nullptr, std::max(1, static_cast<int>(size.cx)),
                                     std::max(1, static_cast<int>(size.cy)));
    Layout();
    Render();
    return TRUE;
}

// --- Layout and mapping -------------------------------------------------------------------------

void CRangeWnd::Layout() {
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(kSideMargin, 1);
    CBmpDC dc(&m_surface);
    CFont* oldFont = dc.SelectObject(&m_font);
    const int h = dc.GetTextExtent(CString("0")).cy;
    m_barRect = inner;
    m_barRect.top += h + kLabelGap;
    m_barRect.bottom -= kBarBottomMargin;
    for (SScaleData& mark : m_marks) {
        mark.x = ValueToX(mark.value);
        mark.labelRect = CRect(0, 0, 0, 0);
        if (mark.showLabel) {
            const int w = dc.GetTextExtent(FormatText("%d", mark.value)).cx;
            mark.labelRect = CRect(mark.x - w / 2, inner.top, mark.x - w / 2 + w, inner.top + h);
            // The end labels may be wider than the side margins in this font: they are moved in
            // rather than cut by the window's edge.
            if (mark.labelRect.right > inner.right + kSideMargin)
                mark.labelRect.OffsetRect(inner.right + kSideMargin - mark.labelRect.right, 0);
            if (mark.labelRect.left < inner.left - kSideMargin)
                mark.labelRect.OffsetRect(inner.left - kSideMargin - mark.labelRect.left, 0);
        }
    }
    dc.SelectObject(oldFont);
}

int CRangeWnd::ValueToX(int value) const {
    if (m_marks.empty())
        return m_barRect.left;
    const double first = m_marks.front().value;
    const double last = m_marks.back().value;
    if (last == first)
        return m_barRect.left;
    const double t = (value - first) / (last - first);
    // Held to a little beyond the bar, so that a value far outside the marks still gives a
    // coordinate that drawing and integer arithmetic can take.
    const double x = (1 - t) * m_barRect.left + t * (m_barRect.right - 1);
    const double margin = 4.0 * std::max(m_barRect.Width(), 1);
    return static_cast<int>(std::clamp(x, m_barRect.left - margin, m_barRect.right + margin));
}

int CRangeWnd::XToValue(int x) const {
    if (m_marks.empty() || m_barRect.Width() == 0)
        return m_marks.empty() ? 0 : m_marks.front().value;
    const double first = m_marks.front().value;
    const double last = m_marks.back().value;
    const double t = static_cast<double>(x - m_barRect.left) / m_barRect.Width();
    return static_cast<int>(t * last + (1 - t) * first);
}

int CRangeWnd::LabelAt(CPoint point) const {
    for (size_t i = 0; i < m_marks.size(); ++i) {
        if (m_marks[i].showLabel && m_marks[i].labelRect.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

int CRangeWnd::HitTest(CPoint point, int* mark) const {
    if (mark)
        *mark = -1;
    if (m_barRect.PtInRect(point))
        return kHitBar;
    if (point.y < m_barRect.top) {
        const int label = LabelAt(point);
        if (label >= 0) {
            if (mark)
                *mark = label;
            return kHitLabel;
        }
        return kHitNone;
    }
    if (point.y >= m_barRect.bottom) {
        for (int hit : {static_cast<int>(kHitBeginHandle), static_cast<int>(kHitEndHandle)}) {
            const int x = ValueToX(hit == kHitBeginHandle ? m_range.begin : m_range.end);
            const CRect box(x - kHandleLeft, m_barRect.bottom + 1, x + kHandleRight,
                            m_barRect.bottom + kHandleHeight);
            if (box.PtInRect(point))
                return hit;
        }
    }
    return kHitNone;
}

// --- State --------------------------------------------------------------------------------------

void CRangeWnd::SetRange(CRange range, BOOL notify) {
    range.Normalize();
    // Both ends stay inside the limits, so that a range lying wholly outside them still ends up
    // with begin <= end.
    range.begin = std::clamp(range.begin, std::min(m_min, m_max), std::max(m_min, m_max));
    range.end = std::clamp(range.end, std::min(m_min, m_max), std::max(m_min, m_max));
    if (range == m_range)
        return;
    m_range = range;
    Render();
    if (notify && m_listener)
        m_listener->OnRangeChanged(this);
}

void CRangeWnd::SetOutside(BOOL outside) {
    outside = outside ? TRUE : FALSE;
    if (outside == m_outside)
        return;
    m_outside = outside;
    Render();
}

void CRangeWnd::Enable(BOOL enable) {
    EnableWindow(enable);
    Render();
}

// --- Drawing ------------------------------------------------------------------------------------

void CRangeWnd::Render() {
    if (!GetSafeHwnd() || !m_surface.GetSafeHandle())
        return;
    CRect client;
    GetClientRect(&client);
    const BOOL enabled = IsWindowEnabled();
    const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    {
        CBmpDC dc(&m_surface);
        dc.FillSolidRect(&client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        const int beginX = ValueToX(m_range.begin);
        const int endX = ValueToX(m_range.end);
        if (enabled) {
            // A range given reversed (Create stores it as given) is drawn over its normalised
            // span, and every part stays inside the bar's frame, also for values past the scale.
            const int lowX = std::min(beginX, endX);
            const int highX = std::max(beginX, endX);
            const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
            CRect inside = m_barRect;
            inside.DeflateRect(1, 1);
            std::vector<CRect> parts;
            if (!m_outside) {
                parts.emplace_back(lowX, inside.top, highX + 1, inside.bottom);
            } else {
                parts.emplace_back(ValueToX(std::min(m_min, m_max)), inside.top, lowX, inside.bottom);
                parts.emplace_back(highX + 1, inside.top, ValueToX(std::max(m_min, m_max)) + 1,
                                   inside.bottom);
            }
            for (CRect part : parts) {
                part.IntersectRect(part, inside);
                if (!part.IsRectEmpty())
                    dc.FillSolidRect(&part, highlight);
            }
        }
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, ink);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush frame;
        frame.CreateSolidBrush(ink);
        dc.FrameRect(&m_barRect, &frame);
        for (int x : {beginX, endX}) {
            const int top = m_barRect.bottom + 1;
            const int base = m_barRect.bottom + 1 + kHandleHalfWidth;
            const POINT points[] = {
                {x, top}, {x - kHandleHalfWidth, base}, {x + kHandleHalfWidth, base}, {x, top}};
            dc.Polyline(points, 4);
        }
        dc.SelectObject(oldPen);
        dc.SetBkMode(TRANSPARENT);
        CFont* oldFont = dc.SelectObject(&m_font);
        for (size_t i = 0; i < m_marks.size(); ++i) {
            const SScaleData& mark = m_marks[i];
            if (!mark.showLabel) {
                dc.FillSolidRect(mark.x, m_barRect.top - 2, 1, 2, ink);
                continue;
            }
            dc.FillSolidRect(mark.x, m_barRect.top - 4, 1, 4, ink);
            const bool hot = static_cast<int>(i) == m_hotLabel;
            dc.SelectObject(hot ? &m_underlineFont : &m_font);
            dc.SetTextColor(hot ? GetSysColor(COLOR_HIGHLIGHT) : ink);
            CRect labelRect = mark.labelRect;
            dc.DrawText(FormatText("%d", mark.value), &labelRect,
                        DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        }
        dc.SelectObject(oldFont);
    }
    CClientDC target(this);
    CBmpDC source(&m_surface);
    target.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
}

void CRangeWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBmpDC source(&m_surface);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
}

// --- Mouse --------------------------------------------------------------------------------------

void CRangeWnd::ReleaseOwnCapture() {
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CRangeWnd::OnLButtonDown(UINT flags, CPoint point) {
    if (GetCapture() == this) {
        // The other button's drag is cancelled.
        ::ReleaseCapture();
        SetRange(m_savedRange, TRUE);
        return;
    }
    m_dragMode = HitTest(point, nullptr);
    m_savedRange = m_range;
    switch (m_dragMode) {
    case kHitLabel:
        if (m_hotLabel < 0)
            return;
        {
            const int value = m_marks[static_cast<size_t>(m_hotLabel)].value;
            SetRange(CRange(value, std::max(m_range.end, value)), TRUE);
        }
        SetCapture();
        break;
    case kHitBar:
        m_anchor = XToValue(point.x);
        SetCapture();
        OnMouseMove(flags, point);
        break;
    case kHitBeginHandle:
    case kHitEndHandle:
        m_grabOffset = ValueToX(m_dragMode == kHitBeginHandle ? m_range.begin : m_range.end) - point.x;
        SetCapture();
        break;
    default:
        break;
    }
}

void CRangeWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CRangeWnd::OnLButtonUp(UINT, CPoint) {
    ReleaseOwnCapture();
}

void CRangeWnd::OnRButtonDown(UINT, CPoint point) {
    if (GetCapture() == this) {
        ::ReleaseCapture();
        SetRange(m_savedRange, TRUE);
        return;
    }
    m_dragMode = HitTest(point, nullptr);
    m_savedRange = m_range;
    if (m_dragMode == kHitLabel && m_hotLabel >= 0) {
        const int value = m_marks[static_cast<size_t>(m_hotLabel)].value;
        SetRange(CRange(std::min(m_range.begin, value), value), TRUE);
        SetCapture();
    }
}

void CRangeWnd::OnRButtonUp(UINT, CPoint) {
    ReleaseOwnCapture();
}

void CRangeWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_leaveTracking)
        m_leaveTracking = TrackMouseLeave(this) ? 1 : 0;
    if (GetCapture() != this) {
        const int label = point.y < m_barRect.top ? LabelAt(point) : -1;
        if (label != m_hotLabel) {
            m_hotLabel = label;
            Render();
        }
        return;
    }
    switch (m_dragMode) {
    case kHitBar:
        SetRange(CRange(m_anchor, XToValue(point.x)), TRUE);
        break;
    case kHitBeginHandle:
    case kHitEndHandle: {
        CRange range = m_savedRange;
        const int value = XToValue(point.x + m_grabOffset);
        if (m_dragMode == kHitBeginHandle)
            range.begin = value;
        else
            range.end = value;
        SetRange(range, TRUE);
        break;
    }
    default:
        break;
    }
}

void CRangeWnd::OnMouseLeave() {
    m_leaveTracking = 0;
    if (m_hotLabel != -1) {
        m_hotLabel = -1;
        Render();
    }
}

BOOL CRangeWnd::OnSetCursor(CWnd*, UINT hitTest, UINT) {
    LPCTSTR cursor = IDC_ARROW;
    if (hitTest == HTCLIENT) {
        switch (HitTest(GetCursorClientPos(this), nullptr)) {
        case kHitLabel:
            cursor = IDC_HAND;
            break;
        case kHitBar:
        case kHitBeginHandle:
        case kHitEndHandle:
            cursor = IDC_SIZEWE;
            break;
        default:
            break;
        }
    }
    ::SetCursor(LoadCursor(nullptr, cursor));
    return TRUE;
}
