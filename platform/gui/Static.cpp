#include "platform/gui/Static.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "platform/gui/ControlWidget.h"

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "STATIC", text, style | WS_CHILD, rect, parent, id);
}

QWidget* CStatic::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
    auto* label = new TControlWidget<QLabel>(parentWidget);
    label->setTextFormat(Qt::PlainText);
    m_label = label;
    return label;
}

void CStatic::BindControl() {
    ApplyStyle();
    if (IControlWidget* control = ControlWidgetOf(this)) {
        const HWND handle = m_hWnd;
        control->m_ownerPaint = [handle](QPaintEvent* event) {
            auto* self = dynamic_cast<CStatic*>(CWnd::FromHandle(handle));
            return self && self->Paint(event);
        };
    }
}

void CStatic::ApplyStyle() {
    if (!m_label)
        return;
    const DWORD style = GetStyle();
    const DWORD type = style & SS_TYPEMASK;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (type == SS_CENTER)
        alignment = Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        alignment = Qt::AlignRight;
    alignment |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    m_label->setAlignment(alignment);
    m_label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    switch (type) {
    case SS_ETCHEDHORZ:
        m_label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        m_label->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case SS_ETCHEDFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        m_label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKFRAME:
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    default:
        m_label->setFrameStyle((style & SS_SUNKEN) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        break;
    }
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents, !(style & SS_NOTIFY));
}

CString CStatic::GetControlText() const {
    return m_controlText;
}

void CStatic::SetControlText(const CString& text) {
    if (!m_label)
        return;
    const DWORD style = GetStyle();
    m_label->setText((style & SS_NOPREFIX) ? ToQString(text) : StripMnemonics(text));
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    const HBITMAP old = m_bitmap;
    m_bitmap = bitmap;
    if (m_label)
        m_label->setPixmap(bitmap ? QPixmap::fromImage(QImageOfBitmap(bitmap)) : QPixmap());
    return old;
}

bool CStatic::Paint(QPaintEvent*) {
    if (!m_label)
        return false;
    const DWORD style = GetStyle();
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
        QPainter painter(m_label);
        DRAWITEMSTRUCT drawItem;
        drawItem.CtlType = 5; // ODT_STATIC
        drawItem.CtlID = static_cast<UINT>(GetDlgCtrlID());
        drawItem.itemAction = ODA_DRAWENTIRE;
        drawItem.itemState = IsWindowEnabled() ? 0 : ODS_DISABLED;
        drawItem.rcItem = RECT{0, 0, m_label->width(), m_label->height()};
        PaintOwnerDrawnItem(this, painter, drawItem, GetSysColor(COLOR_BTNFACE));
        return true;
    }
    if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        QPainter painter(m_label);
        const COLORREF color = type == SS_BLACKRECT  ? GetSysColor(COLOR_3DDKSHADOW)
                               : type == SS_GRAYRECT ? GetSysColor(COLOR_BTNSHADOW)
                                                     : GetSysColor(COLOR_BTNHIGHLIGHT);
        painter.fillRect(m_label->rect(), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        return true;
    }
    if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS)) {
        // The toolkit's label does not shorten text: draw it elided in one line.
        QPainter painter(m_label);
        painter.setFont(m_label->font());
        painter.setPen(m_label->palette().color(m_label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                QPalette::WindowText));
        const QString text = m_label->text();
        const QString elided =
            QFontMetrics(m_label->font())
                .elidedText(text, (style & SS_PATHELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight,
                            m_label->contentsRect().width());
        painter.drawText(m_label->contentsRect(), static_cast<int>(m_label->alignment()) | Qt::TextSingleLine,
                         elided);
        return true;
    }
    return false;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (GetStyle() & SS_NOTIFY) {
        if (message == WM_LBUTTONUP) {
            CControlWnd::DefWindowProc(message, wParam, lParam);
            NotifyCommand(STN_CLICKED);
            return 0;
        }
        if (message == WM_LBUTTONDBLCLK) {
            CControlWnd::DefWindowProc(message, wParam, lParam);
            NotifyCommand(STN_DBLCLK);
            return 0;
        }
    }
    return CControlWnd::DefWindowProc(message, wParam, lParam);
}
