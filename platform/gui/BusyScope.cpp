#include "platform/gui/BusyScope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include "platform/gui/WndInternal.h"

namespace {

long g_pumps = 0;
long g_paints = 0;

// Counts the widgets painted while a pump runs.
class CPaintCounter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++g_paints;
        return false;
    }
};

} // namespace

CBusyScope::CBusyScope() {
    BeginHoldingWindowWork();
}

CBusyScope::~CBusyScope() {
    EndHoldingWindowWork();
}

void CBusyScope::Pump() {
    ++g_pumps;
    if (!QCoreApplication::instance())
        return;
    // Posted events still arrive; the layer's own are held, and Qt's (repaints of its controls,
    // queued calls from other threads, which may wait for an answer) are safe to deliver.
    CPaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(&counter);
}

long CBusyScope::GetPumpCount() {
    return g_pumps;
}

long CBusyScope::GetPaintCount() {
    return g_paints;
}
