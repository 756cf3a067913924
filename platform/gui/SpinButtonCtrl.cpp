#include "platform/gui/SpinButtonCtrl.h"

#include <algorithm>
#include <cstdlib>

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/VirtualKeys.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 0x5350;
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 60;

CSpinButtonCtrl* SpinOf(HWND handle) {
    return dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(handle));
}

// The leading integer of a buddy's text in the given base; false when there is none.
bool ParseBuddyInteger(const CString& text, UINT base, int& value) {
    CString digits;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != ',')
            digits += text[i];
    }
    digits.Trim();
    if (digits.IsEmpty())
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(digits.GetString(), &end, static_cast<int>(base));
    if (end == digits.GetString() || *end != 0)
        return false;
    value = static_cast<int>(std::clamp<long>(parsed, -0x7FFFFFFFL - 1, 0x7FFFFFFFL));
    return true;
}

} // namespace

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "msctls_updown32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CSpinButtonCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
    auto* widget = new TControlWidget<QWidget>(parentWidget);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

void CSpinButtonCtrl::BindControl() {
    const HWND handle = m_hWnd;
    if (IControlWidget* control = ControlWidgetOf(this)) {
        control->m_ownerPaint = [handle](QPaintEvent*) {
            if (CSpinButtonCtrl* self = SpinOf(handle))
                self->Paint();
            return true;
        };
    }
    if (GetStyle() & UDS_AUTOBUDDY) {
        if (CWnd* previous = GetWindow(GW_HWNDPREV))
            SetBuddy(previous);
    }
}

int CSpinButtonCtrl::Clamp(int position) const {
    return std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    m_position = Clamp(m_position);
}

DWORD CSpinButtonCtrl::GetRange() const {
    return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    lower = m_lower;
    upper = m_upper;
}

int CSpinButtonCtrl::SetPos(int position) {
    return SetPos32(static_cast<short>(position));
}

int CSpinButtonCtrl::SetPos32(int position) {
    const int old = m_position;
    m_position = Clamp(position);
    WriteBuddy();
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    BOOL error = FALSE;
    const int position = GetPos32(&error);
    return static_cast<int>(MAKELONG(static_cast<WORD>(position), error ? 1 : 0));
}

int CSpinButtonCtrl::GetPos32(LPBOOL error) const {
    if (error)
        *error = FALSE;
    CWnd* buddy = GetBuddy();
    if ((GetStyle() & UDS_SETBUDDYINT) && buddy) {
        CString text;
        buddy->GetWindowText(text);
        int value = 0;
        if (ParseBuddyInteger(text, m_base, value))
            return Clamp(value);
        if (error)
            *error = TRUE;
    }
    return m_position;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    CWnd* old = GetBuddy();
    m_buddy = buddy ? buddy->GetSafeHwnd() : nullptr;
    AlignToBuddy();
    WatchBuddyKeys();
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(m_buddy);
}

BOOL CSpinButtonCtrl::SetAccel(int count, const UDACCEL* accel) {
    if (count <= 0 || !accel)
        return FALSE;
    m_accel.assign(accel, accel + count);
    return TRUE;
}

UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const {
    for (int i = 0; accel && i < count && i < static_cast<int>(m_accel.size()); ++i)
        accel[i] = m_accel[static_cast<size_t>(i)];
    return static_cast<UINT>(m_accel.size());
}

int CSpinButtonCtrl::SetBase(int base) {
    if (base != 10 && base != 16)
        return 0;
    const int old = static_cast<int>(m_base);
    m_base = static_cast<UINT>(base);
    return old;
}

void CSpinButtonCtrl::ReadBuddy() {
    BOOL error = FALSE;
    const int position = GetPos32(&error);
    if (!error)
        m_position = position;
}

void CSpinButtonCtrl::WriteBuddy() {
    CWnd* buddy = GetBuddy();
    if (!(GetStyle() & UDS_SETBUDDYINT) || !buddy)
        return;
    CString text;
    if (m_base == 16) {
        text.Format("0x%04X", static_cast<unsigned>(m_position));
    } else {
        text.Format("%d", m_position);
        if (!(GetStyle() & UDS_NOTHOUSANDS)) {
            // Groups of three digits, as the system writes them.
            const int sign = text[0] == '-' ? 1 : 0;
            for (int at = text.GetLength() - 3; at > sign; at -= 3)
                text.Insert(at, ',');
        }
    }
    buddy->SetWindowText(text);
}

void CSpinButtonCtrl::AlignToBuddy() {
    CWnd* buddy = GetBuddy();
    const DWORD style = GetStyle();
    if (!buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    CRect buddyRect, own;
    buddy->GetWindowRect(&buddyRect);
    GetWindowRect(&own);
    if (CWnd* parent = GetParent()) {
        parent->ScreenToClient(&buddyRect);
    }
    int width = own.Width();
    if (width <= 5)
        width = GetSystemMetrics(SM_CXVSCROLL);
    // The buddy gives up the room the arrows take, as the system's control does.
    if (style & UDS_ALIGNRIGHT) {
        buddy->MoveWindow(buddyRect.left, buddyRect.top, std::max(buddyRect.Width() - width + 2, 0),
                          buddyRect.Height());
        MoveWindow(buddyRect.right - width, buddyRect.top, width, buddyRect.Height());
    } else {
        buddy->MoveWindow(buddyRect.left + width - 2, buddyRect.top,
                          std::max(buddyRect.Width() - width + 2, 0), buddyRect.Height());
        MoveWindow(buddyRect.left, buddyRect.top, width, buddyRect.Height());
    }
}

void CSpinButtonCtrl::WatchBuddyKeys() {
    CWnd* buddy = GetBuddy();
    if (!buddy || !buddy->GetWidget() || !(GetStyle() & UDS_ARROWKEYS))
        return;
    // The filter belongs to the buddy's widget and acts only while it is this control's buddy.
    struct CKeyFilter : QObject {
        HWND spin;
        HWND buddy;
        CKeyFilter(HWND handle, HWND buddyHandle, QObject* parent)
            : QObject(parent), spin(handle), buddy(buddyHandle) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::KeyPress || !SpinOf(spin) || SpinOf(spin)->m_buddy != buddy)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            const bool horizontal = SpinOf(spin) && (SpinOf(spin)->GetStyle() & UDS_HORZ);
            const int up = horizontal ? Qt::Key_Right : Qt::Key_Up;
            const int down = horizontal ? Qt::Key_Left : Qt::Key_Down;
            if (key->key() != up && key->key() != down)
                return false;
            if (CSpinButtonCtrl* self = SpinOf(spin)) {
                self->Step(key->key() == up);
                if (CSpinButtonCtrl* still = SpinOf(spin))
                    still->EndScroll();
            }
            return true;
        }
    };
    buddy->GetWidget()->installEventFilter(new CKeyFilter(m_hWnd, m_buddy, buddy->GetWidget()));
}

void CSpinButtonCtrl::Step(BOOL up) {
    ReadBuddy();
    const int increment = static_cast<int>(m_accel.empty() ? 1 : std::max<UINT>(m_accel[0].nInc, 1));
    // Up goes towards the upper end of the range, whichever way round it is.
    const int direction = (m_upper >= m_lower) == static_cast<bool>(up) ? 1 : -1;
    int delta = direction * increment;
    NMUPDOWN info;
    info.iPos = m_position;
    info.iDelta = delta;
    const HWND self = m_hWnd;
    if (NotifyParent(info.hdr, UDN_DELTAPOS) != 0 || !IsWindow(self))
        return;
    delta = info.iDelta;
    int position = m_position + delta;
    const int low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
    if (position > high)
        position = (GetStyle() & UDS_WRAP) ? low : high;
    else if (position < low)
        position = (GetStyle() & UDS_WRAP) ? high : low;
    m_position = position;
    WriteBuddy();
    if (!IsWindow(self))
        return;
    CWnd* parent = GetParent();
    if (parent)
        parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                            MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), m_position),
                            reinterpret_cast<LPARAM>(self));
}

void CSpinButtonCtrl::EndScroll() {
    CWnd* parent = GetParent();
    if (parent)
        parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                            MAKEWPARAM(static_cast<int>(SB_ENDSCROLL), m_position),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

int CSpinButtonCtrl::ArrowAt(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return 0;
    if (GetStyle() & UDS_HORZ)
        return point.x >= client.Width() / 2 ? 1 : -1;
    return point.y < client.Height() / 2 ? 1 : -1;
}

void CSpinButtonCtrl::Paint() {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QPainter painter(widget);
    QStyle* style = widget->style();
    const bool horizontal = (GetStyle() & UDS_HORZ) != 0;
    const QRect all = widget->rect();
    for (int arrow : {1, -1}) {
        QRect part;
        if (horizontal)
            part = arrow > 0 ? QRect(all.width() / 2, 0, all.width() - all.width() / 2, all.height())
                             : QRect(0, 0, all.width() / 2, all.height());
        else
            part = arrow > 0 ? QRect(0, 0, all.width(), all.height() / 2)
                             : QRect(0, all.height() / 2, all.width(), all.height() - all.height() / 2);
        QStyleOptionButton button;
        button.initFrom(widget);
        button.rect = part;
        button.state |= (m_pressed == arrow) ? QStyle::State_Sunken : QStyle::State_Raised;
        style->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, widget);
        QStyleOption indicator;
        indicator.initFrom(widget);
        indicator.rect = part.adjusted(2, 2, -2, -2);
        const QStyle::PrimitiveElement element =
            horizontal ? (arrow > 0 ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft)
                       : (arrow > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
        style->drawPrimitive(element, &indicator, &painter, widget);
    }
}

LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const HWND self = m_hWnd;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int arrow = ArrowAt(point);
        if (!arrow || !IsWindowEnabled())
            return 0;
        m_pressed = arrow;
        SetCapture();
        GetWidget()->update();
        Step(arrow > 0);
        if (IsWindow(self))
            SetTimer(kRepeatTimer, kFirstDelay);
        return 0;
    }
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return CControlWnd::DefWindowProc(message, wParam, lParam);
        if (m_pressed) {
            SetTimer(kRepeatTimer, kRepeatDelay);
            Step(m_pressed > 0);
        } else {
            KillTimer(kRepeatTimer);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (m_pressed) {
            m_pressed = 0;
            KillTimer(kRepeatTimer);
            if (message == WM_LBUTTONUP && GetCapture() == this)
                ReleaseCapture();
            if (IsWindow(self) && GetWidget())
                GetWidget()->update();
            if (IsWindow(self))
                EndScroll();
        }
        return 0;
    case UDM_SETRANGE:
        SetRange32(static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam))),
                   static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))));
        return 0;
    case UDM_SETRANGE32:
        SetRange32(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(GetRange());
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_upper;
        return 0;
    case UDM_SETPOS:
        return SetPos(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case UDM_SETPOS32:
        return SetPos32(static_cast<int>(lParam));
    case UDM_GETPOS:
        return GetPos();
    case UDM_GETPOS32:
        return GetPos32(reinterpret_cast<LPBOOL>(lParam));
    case UDM_SETBUDDY: {
        CWnd* old = SetBuddy(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return reinterpret_cast<LRESULT>(old ? old->GetSafeHwnd() : nullptr);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETACCEL:
        return SetAccel(static_cast<int>(wParam), reinterpret_cast<const UDACCEL*>(lParam));
    case UDM_GETACCEL:
        return static_cast<LRESULT>(GetAccel(static_cast<int>(wParam), reinterpret_cast<UDACCEL*>(lParam)));
    case UDM_SETBASE:
        return SetBase(static_cast<int>(wParam));
    case UDM_GETBASE:
        return static_cast<LRESULT>(GetBase());
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
