#pragma once

// The toolkit widgets behind the standard controls. Only the layer's own sources include this
// header. A control widget hands every input event to its window first, as window messages; the
// widget's own behaviour runs only when the window's handler passes the message on to the
// default handling (CControlWnd::DefWindowProc), which is what subclassing a control means on the
// other platform. Keys that type text run their default with the WM_CHAR messages, the other keys
// with WM_KEYDOWN, so that a handler that swallows characters also keeps them out of the control.

#include <functional>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/gui/ControlWnd.h"

// What the window side asks of a control widget, whatever toolkit class it derives from.
class IControlWidget {
public:
    virtual ~IControlWidget() = default;
    // Runs the toolkit's own handling of the event being translated when message stands for it;
    // true when it ran.
    virtual bool RunDefault(UINT message, WPARAM wParam) = 0;
    virtual QWidget* Widget() = 0;
    virtual void SetWindow(HWND window) = 0;
    // A painter for the whole widget replaces the toolkit's painting while it answers true.
    std::function<bool(QPaintEvent*)> m_ownerPaint;
    // Drawn over the toolkit's painting (insert marks and the like).
    std::function<void(QPaintEvent*)> m_afterPaint;
    // Called for every event before the window sees it; true consumes it.
    std::function<bool(QEvent*)> m_eventHook;
};

// The control widget of a given toolkit class.
template <class Base> class TControlWidget : public Base, public IControlWidget {
public:
    template <class... Args> explicit TControlWidget(Args&&... args) : Base(std::forward<Args>(args)...) {}

    void SetWindow(HWND window) override { m_window = window; }
    QWidget* Widget() override { return this; }

    bool RunDefault(UINT message, WPARAM wParam) override {
        QEvent* event = m_pending.event;
        if (!event || m_pending.done)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN && message != WM_MBUTTONDOWN &&
                message != WM_LBUTTONDBLCLK && message != WM_RBUTTONDBLCLK && message != WM_MBUTTONDBLCLK)
                return false;
            break;
        case QEvent::MouseButtonRelease:
            if (message != WM_LBUTTONUP && message != WM_RBUTTONUP && message != WM_MBUTTONUP)
                return false;
            break;
        case QEvent::MouseMove:
            if (message != WM_MOUSEMOVE)
                return false;
            break;
        case QEvent::Wheel:
            if (message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL)
                return false;
            break;
        case QEvent::KeyRelease:
            if (message != WM_KEYUP && message != WM_SYSKEYUP)
                return false;
            break;
        case QEvent::KeyPress: {
            const bool typing = TypesText(static_cast<QKeyEvent*>(event));
            // Alt and a letter types nothing: it is an access key of the window.
            if (message == WM_SYSCHAR)
                return false;
            if (message == WM_CHAR) {
                if (!typing)
                    return false;
                m_pending.characters += static_cast<char>(static_cast<BYTE>(wParam));
                return true;
            }
            if ((message != WM_KEYDOWN && message != WM_SYSKEYDOWN) || typing)
                return false;
            break;
        }
        default:
            return false;
        }
        m_pending.done = true;
        DispatchDefault(event, m_pending.viewport);
        return true;
    }

protected:
    // Input of the widget (or, with viewport set, of a scroll area's viewport, whose event the
    // window sees as translated) goes to the window; true when it was input.
    bool TranslateInput(QEvent* event, QEvent* translated, bool viewport) {
        CWnd* owner = CWnd::FromHandle(m_window);
        if (!owner)
            return false;
        const SPending saved = m_pending;
        m_pending = SPending{event, false, CString(), viewport};
        QPointer<QWidget> self(this);
        owner->TranslateWidgetEvent(translated);
        if (!self)
            return true;
        if (event->type() == QEvent::KeyPress && !m_pending.done && !m_pending.characters.IsEmpty()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const CString all = Utf16ToCp932(key->text().toStdU16String());
            if (all == m_pending.characters) {
                DispatchDefault(event, viewport);
            } else {
                QKeyEvent typed(QEvent::KeyPress, 0, key->modifiers(),
                                QString::fromStdU16String(Cp932ToUtf16(m_pending.characters)));
                DispatchDefault(&typed, viewport);
            }
        }
        m_pending = saved;
        event->accept();
        return true;
    }

    static bool IsInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }

    virtual void DispatchDefault(QEvent* event, bool) { Base::event(event); }

    bool event(QEvent* event) override {
        if (m_eventHook && m_eventHook(event))
            return true;
        if (IsInput(event->type())) {
            if (TranslateInput(event, event, false))
                return true;
            return Base::event(event);
        }
        if (event->type() == QEvent::ShortcutOverride)
            return Base::event(event);
        CWnd* owner = CWnd::FromHandle(m_window);
        if (owner && owner->TranslateWidgetEvent(event))
            return true;
        return Base::event(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (m_ownerPaint && m_ownerPaint(event))
            return;
        Base::paintEvent(event);
        if (m_afterPaint)
            m_afterPaint(event);
    }

    struct SPending {
        QEvent* event = nullptr;
        bool done = false;
        CString characters;
        bool viewport = false;
    };

    // Keys whose default is typing (their WM_CHAR messages run it); the others run it with
    // WM_KEYDOWN. Delete types no WM_CHAR.
    static bool TypesText(QKeyEvent* key) {
        const QString text = key->text();
        return !text.isEmpty() && text != QStringLiteral("\x7f");
    }

    HWND m_window = nullptr;
    SPending m_pending;
};

// The control widget of a scroll area (list, tree, multi-line edit): the viewport's input goes to
// the window too, in the coordinates of the whole control.
template <class Base> class TControlScrollWidget : public TControlWidget<Base> {
public:
    using TControlWidget<Base>::TControlWidget;

protected:
    void DispatchDefault(QEvent* event, bool viewport) override {
        if (viewport)
            Base::viewportEvent(event);
        else
            Base::event(event);
    }

    // Mouse input sent to the area itself (by the layer's tests and tools) belongs to the
    // viewport when it lies inside it, as the toolkit would have delivered it.
    bool event(QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint offset = this->viewport()->mapTo(this, QPoint(0, 0));
            const QPointF inside = mouse->position() - QPointF(offset);
            if (this->viewport()->rect().contains(inside.toPoint())) {
                QMouseEvent moved(type, inside, mouse->scenePosition(), mouse->globalPosition(),
                                  mouse->button(), mouse->buttons(), mouse->modifiers());
                QCoreApplication::sendEvent(this->viewport(), &moved);
                event->setAccepted(moved.isAccepted());
                return true;
            }
        } else if (type == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint offset = this->viewport()->mapTo(this, QPoint(0, 0));
            const QPointF inside = wheel->position() - QPointF(offset);
            if (this->viewport()->rect().contains(inside.toPoint())) {
                QWheelEvent moved(inside, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                                  wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
                QCoreApplication::sendEvent(this->viewport(), &moved);
                return true;
            }
        }
        return TControlWidget<Base>::event(event);
    }

    bool viewportEvent(QEvent* event) override {
        if (this->m_eventHook && this->m_eventHook(event))
            return true;
        if (!this->IsInput(event->type()) || event->type() == QEvent::KeyPress ||
            event->type() == QEvent::KeyRelease)
            return Base::viewportEvent(event);
        const QPoint offset = this->viewport()->mapTo(this, QPoint(0, 0));
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            QWheelEvent moved(wheel->position() + offset, wheel->globalPosition(), wheel->pixelDelta(),
                              wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                              wheel->inverted());
            if (this->TranslateInput(event, &moved, true))
                return true;
            return Base::viewportEvent(event);
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        QMouseEvent moved(mouse->type(), mouse->position() + offset, mouse->scenePosition(),
                          mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        if (this->TranslateInput(event, &moved, true))
            return true;
        return Base::viewportEvent(event);
    }
};

// The control widget of a window; null for other windows.
inline IControlWidget* ControlWidgetOf(const CWnd* window) {
    return window ? dynamic_cast<IControlWidget*>(window->GetWidget()) : nullptr;
}

// The toolkit's text of a CP932 text and back.
inline QString ToQString(const CString& text) {
    return QString::fromStdU16String(Cp932ToUtf16(text));
}
inline CString FromQString(const QString& text) {
    return Utf16ToCp932(text.toStdU16String());
}
// A program path as a "file:" address and back, by the path's bytes, so that a name that is not
// UTF-8 survives too (the toolkit's own local-file conversions replace such bytes). An address
// that is no local file gives an empty path.
inline QUrl LocalFileUrl(const CString& path) {
    const QByteArray bytes = QByteArray::fromStdString(ToNativePath(path));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}
inline CString PathFromLocalFileUrl(const QUrl& url) {
    if (!url.isLocalFile())
        return CString();
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return FromNativePath(bytes.toStdString());
}
// The label of a text with access keys: "&x" underlines x in the toolkit's form, "&&" is one
// "&"; without prefixes every "&" is doubled so that the toolkit shows it.
QString ToQtMnemonicText(const CString& text, bool prefixes);
// A text with access keys without them, as a label shows it ("&&" becomes "&").
QString StripMnemonics(const CString& text);

// CP932 byte offsets of a text and the toolkit's character positions.
int Utf16PositionOfOffset(const CString& text, int offset);
int OffsetOfUtf16Position(const QString& text, int position);

// The font of a window as the toolkit's; the application's font when the window has none.
QFont QtFontOf(HFONT font);

// The pixels of a bitmap as the toolkit's image.
QImage QImageOfBitmap(HBITMAP bitmap);

// Draws one owner-drawn item of control: a memory device context of the item's size (in the
// control's font, the item rectangle in the control's client coordinates, the face colour
// under it) goes to the control's DrawItem or its parent's WM_DRAWITEM, and what was drawn is
// painted at the item rectangle. False when nobody drew.
bool PaintOwnerDrawnItem(CControlWnd* control, QPainter& painter, DRAWITEMSTRUCT& drawItem,
                         COLORREF background);

// Draws the item at row of an owner-drawn list (a list box, a combo box's list) through
// PaintOwnerDrawnItem at the view's place for it, in the state the view gives it. controlType is
// ODT_LISTBOX or ODT_COMBOBOX; hotIsSelected draws the item under the pointer as selected too.
bool PaintOwnerDrawnListItem(CControlWnd* control, UINT controlType, QPainter& painter,
                             const QStyleOptionViewItem& option, int row, DWORD_PTR data, bool hotIsSelected);

// The window class of the standard controls: double clicks and the given cursor.
LPCTSTR ControlWindowClass(LPCTSTR cursor);

// Offers a key event of a widget inside a control (the edit of a combo box, a label editor) to
// the pre-translation of the control's window and its parents, as the message loop would; true
// when one of them consumed it.
bool PreTranslateEmbeddedKey(CWnd* window, QKeyEvent* key);
