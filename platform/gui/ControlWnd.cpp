#include "platform/gui/ControlWnd.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiInternal.h"
#include "platform/gui/VirtualKeys.h"

QString ToQtMnemonicText(const CString& text, bool prefixes) {
    QString converted = ToQString(text);
    if (!prefixes)
        converted.replace(QLatin1Char('&'), QLatin1String("&&"));
    return converted;
}

QString StripMnemonics(const CString& text) {
    const QString source = ToQString(text);
    QString stripped;
    stripped.reserve(source.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == QLatin1Char('&') && i + 1 < source.size()) {
            ++i;
            stripped += source[i];
            continue;
        }
        if (source[i] != QLatin1Char('&'))
            stripped += source[i];
    }
    return stripped;
}

int Utf16PositionOfOffset(const CString& text, int offset) {
    if (offset <= 0)
        return 0;
    if (offset >= text.GetLength())
        return static_cast<int>(ToQString(text).size());
    // An offset inside a double-byte character counts as after it.
    int end = 0;
    while (end < offset)
        end += std::max(text.CharLength(end), 1);
    return static_cast<int>(ToQString(text.Left(end)).size());
}

int OffsetOfUtf16Position(const QString& text, int position) {
    if (position <= 0)
        return 0;
    return FromQString(text.left(position)).GetLength();
}

QFont QtFontOf(HFONT font) {
    if (font && font->font)
        return *font->font;
    return QApplication::font();
}

QImage QImageOfBitmap(HBITMAP bitmap) {
    const SSurface surface = SurfaceOfBitmap(bitmap);
    if (!surface.IsValid())
        return QImage();
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int y = 0; y < surface.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < surface.width; ++x) {
            const COLORREF color = PixelToColor(surface, ReadPixel(surface, x, y));
            line[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        }
    }
    return image;
}

bool PaintOwnerDrawnItem(CControlWnd* control, QPainter& painter, DRAWITEMSTRUCT& drawItem,
                         COLORREF background) {
    const CRect item(drawItem.rcItem);
    if (!control || item.Width() <= 0 || item.Height() <= 0 || item.Width() > 8192 || item.Height() > 8192)
        return false;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, item.Width(), item.Height()))
        return false;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* font = control->GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.FillSolidRect(0, 0, item.Width(), item.Height(), background);
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetViewportOrg(-item.left, -item.top);
    drawItem.hwndItem = control->GetSafeHwnd();
    drawItem.hDC = dc.GetSafeHdc();
    const bool drawn = control->RequestDrawItem(drawItem);
    dc.SetViewportOrg(0, 0);
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    if (drawn)
        painter.drawImage(QPoint(item.left, item.top), QImageOfBitmap(bitmap));
    return drawn;
}

bool PaintOwnerDrawnListItem(CControlWnd* control, UINT controlType, QPainter& painter,
                             const QStyleOptionViewItem& option, int row, DWORD_PTR data,
                             bool hotIsSelected) {
    DRAWITEMSTRUCT drawItem;
    drawItem.CtlType = controlType;
    drawItem.CtlID = static_cast<UINT>(control->GetDlgCtrlID());
    drawItem.itemID = static_cast<UINT>(row);
    drawItem.itemAction = ODA_DRAWENTIRE;
    UINT state = 0;
    const QStyle::State selected = hotIsSelected ? (QStyle::State_Selected | QStyle::State_MouseOver)
                                                 : QStyle::State(QStyle::State_Selected);
    if (option.state & selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    drawItem.itemState = state;
    drawItem.rcItem =
        RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
    drawItem.itemData = data;
    return PaintOwnerDrawnItem(control, painter, drawItem, GetSysColor(COLOR_WINDOW));
}

bool PreTranslateEmbeddedKey(CWnd* window, QKeyEvent* key) {
    if (!window || (key->type() != QEvent::KeyPress && key->type() != QEvent::KeyRelease))
        return false;
    const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
    const UINT virtualKey = VirtualKeyFromQtKey(key->key(), keypad);
    if (!virtualKey)
        return false;
    const bool press = key->type() == QEvent::KeyPress;
    const bool alt = (key->modifiers() & Qt::AltModifier) != 0;
    const UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    DWORD lParam = 1;
    if (!press)
        lParam |= (1u << 30) | (1u << 31);
    MSG msg{window->GetSafeHwnd(), message, virtualKey, static_cast<LPARAM>(lParam), 0, POINT{}};
    for (CWnd* current = window; current;) {
        const bool topLevel = !(current->GetStyle() & WS_CHILD);
        CWnd* parent = topLevel ? nullptr : current->GetParent();
        if (current->PreTranslateMessage(&msg))
            return true;
        if (topLevel)
            break;
        current = parent;
    }
    return false;
}

LPCTSTR ControlWindowClass(LPCTSTR cursor) {
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, cursor), nullptr, nullptr);
}

BOOL CControlWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                           const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
    m_controlClass = className ? className : "";
    if (!CWnd::CreateEx(exStyle, ControlWindowClass(ControlCursor()), windowName, style, rect, parent, id,
                        param))
        return FALSE;
    if (IControlWidget* control = ControlWidgetOf(this))
        control->SetWindow(m_hWnd);
    m_creating = true;
    m_controlText = windowName ? windowName : "";
    if (!m_controlText.IsEmpty())
        SetControlText(m_controlText);
    m_creating = false;
    ApplyControlFont();
    BindControl();
    PreSubclassWindow();
    return TRUE;
}

void CControlWnd::PreSubclassWindow() {}

void CControlWnd::BindControl() {}

LPCTSTR CControlWnd::ControlCursor() const {
    return IDC_ARROW;
}

BOOL CControlWnd::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        m_baseDrawItemCalled = false;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result)
            *result = TRUE;
        return !m_baseDrawItemCalled;
    }
    if (message == WM_MEASUREITEM) {
        m_baseMeasureItemCalled = false;
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (result)
            *result = TRUE;
        return !m_baseMeasureItemCalled;
    }
    return FALSE;
}

void CControlWnd::DrawItem(LPDRAWITEMSTRUCT) {
    m_baseDrawItemCalled = true;
}

void CControlWnd::MeasureItem(LPMEASUREITEMSTRUCT) {
    m_baseMeasureItemCalled = true;
}

LRESULT CControlWnd::NotifyCommand(UINT code) {
    const HWND self = m_hWnd;
    if (!self)
        return 0;
    const WPARAM wParam = MAKEWPARAM(GetDlgCtrlID(), static_cast<int>(code));
    const LPARAM lParam = reinterpret_cast<LPARAM>(self);
    LRESULT result = 0;
    if (OnChildNotify(WM_COMMAND, wParam, lParam, &result))
        return result;
    if (!IsWindow(self))
        return 0;
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_COMMAND, wParam, lParam) : 0;
}

LRESULT CControlWnd::NotifyParent(NMHDR& header, UINT code) {
    const HWND self = m_hWnd;
    if (!self)
        return 0;
    header.hwndFrom = self;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = code;
    const WPARAM wParam = static_cast<WPARAM>(GetDlgCtrlID());
    const LPARAM lParam = reinterpret_cast<LPARAM>(&header);
    LRESULT result = 0;
    if (OnChildNotify(WM_NOTIFY, wParam, lParam, &result))
        return result;
    if (!IsWindow(self))
        return 0;
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
}

bool CControlWnd::RequestDrawItem(DRAWITEMSTRUCT& drawItem) {
    LRESULT result = 0;
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
    if (OnChildNotify(WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&drawItem), &result))
        return true;
    CWnd* parent = GetParent();
    if (!parent)
        return false;
    parent->SendMessage(WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&drawItem));
    return true;
}

void CControlWnd::RequestMeasureItem(MEASUREITEMSTRUCT& measureItem) {
    LRESULT result = 0;
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
    if (OnChildNotify(WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measureItem), &result))
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measureItem));
}

bool CControlWnd::RunControlDefault(UINT message, WPARAM wParam) {
    IControlWidget* control = ControlWidgetOf(this);
    return control && control->RunDefault(message, wParam);
}

CString CControlWnd::GetControlText() const {
    return m_controlText;
}

void CControlWnd::SetControlText(const CString&) {}

void CControlWnd::ApplyControlFont() {
    if (QWidget* widget = GetWidget())
        widget->setFont(QtFontOf(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))));
}

LRESULT CControlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A window of this kind whose widget is the layer's own (a bar's dialog) behaves as any window.
    if (!ControlWidgetOf(this))
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
        RunControlDefault(message, wParam);
        return 0;
    case WM_SYSCHAR:
        // An access key no handler of the control took opens the menu of its top-level window.
        if (RunControlDefault(message, wParam))
            return 0;
        return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_RBUTTONUP: {
        const HWND self = m_hWnd;
        RunControlDefault(message, wParam);
        return IsWindow(self) ? CWnd::DefWindowProc(message, wParam, lParam) : 0;
    }
    case WM_SETTEXT: {
        const CString text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
        m_controlText = text;
        SetControlText(text);
        return TRUE;
    }
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        const CString text = GetControlText();
        const int count = std::min(text.GetLength(), static_cast<int>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(), static_cast<size_t>(count));
        reinterpret_cast<char*>(lParam)[count] = 0;
        return count;
    }
    case WM_GETTEXTLENGTH:
        return GetControlText().GetLength();
    case WM_SETFONT: {
        const LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
        ApplyControlFont();
        return result;
    }
    case WM_PAINT:
        // The toolkit paints the control; the update region only has to be emptied.
        ValidateRect(nullptr);
        if (QWidget* widget = GetWidget())
            widget->update();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_NCDESTROY:
        // The window is going: its widget goes later, when no event of it is being handled.
        if (QWidget* widget = GetWidget()) {
            if (ControlWidgetOf(this))
                widget->deleteLater();
        }
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
