#include "platform/gui/InsertMark.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/Wnd.h"

namespace {

constexpr const char* kMarkName = "cindelInsertMark";

// The mark: a child of the control's widget above every other child (the item view's viewport
// included), transparent for the mouse.
class CInsertMarkWidget : public QWidget {
public:
    explicit CInsertMarkWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(kMarkName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::WindowText));
    }
};

CInsertMarkWidget* FindMark(QWidget* widget) {
    return widget ? widget->findChild<CInsertMarkWidget*>(kMarkName, Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void SetInsertMarkRect(CWnd* control, const RECT* rect) {
    QWidget* widget = control ? control->GetWidget() : nullptr;
    if (!widget)
        return;
    CInsertMarkWidget* mark = FindMark(widget);
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) {
        if (mark)
            mark->hide();
        return;
    }
    if (!mark)
        mark = new CInsertMarkWidget(widget);
    const int inset = control->GetClientInset();
    mark->setGeometry(rect->left + inset, rect->top + inset, rect->right - rect->left,
                      rect->bottom - rect->top);
    mark->raise();
    mark->show();
}

bool GetInsertMarkRect(CWnd* control, RECT* rect) {
    QWidget* widget = control ? control->GetWidget() : nullptr;
    CInsertMarkWidget* mark = FindMark(widget);
    if (!mark || mark->isHidden())
        return false;
    if (rect) {
        const int inset = control->GetClientInset();
        const QRect area = mark->geometry();
        *rect = RECT{area.left() - inset, area.top() - inset, area.right() + 1 - inset,
                     area.bottom() + 1 - inset};
    }
    return true;
}

COLORREF GetShownPixel(CWnd* control, POINT point) {
    QWidget* widget = control ? control->GetWidget() : nullptr;
    if (!widget)
        return CLR_INVALID;
    const int inset = control->GetClientInset();
    const QPoint at(point.x + inset, point.y + inset);
    if (!widget->rect().contains(at))
        return CLR_INVALID;
    const QImage image = widget->grab(QRect(at, QSize(1, 1))).toImage();
    if (image.isNull())
        return CLR_INVALID;
    const QColor color = image.pixelColor(0, 0);
    return RGB(color.red(), color.green(), color.blue());
}
