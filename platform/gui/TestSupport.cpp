#include "platform/gui/TestSupport.h"

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/GdiInternal.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/Wnd.h"

namespace {

Qt::MouseButtons g_buttons = Qt::NoButton;

Qt::KeyboardModifiers ModifiersOf(UINT keyFlags) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (keyFlags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    if (keyFlags & kSimulatedAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

QPoint WidgetPoint(CWnd* window, CPoint point) {
    return QPoint(point.x + window->GetClientInset(), point.y + window->GetClientInset());
}

QString FromUtf8Path(const CString& path) {
    return QString::fromStdString(ToNativePath(path));
}

CString SnapshotPath(const char* name) {
    const char* folder = std::getenv("CINDEL_SNAPSHOT_DIR");
    if (!folder || !*folder)
        return CString();
    QDir().mkpath(QString::fromUtf8(folder));
    return FromNativePath(std::string(folder) + "/" + name + ".png");
}

} // namespace

void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cindel";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void SimulateMouse(CWnd* window, UINT message, CPoint point, UINT keyFlags) {
    if (!window || !window->GetWidget())
        return;
    QWidget* widget = window->GetWidget();
    const QPoint local = WidgetPoint(window, point);
    const QPoint global = widget->mapToGlobal(local);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        button = Qt::LeftButton;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        button = Qt::RightButton;
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        button = Qt::MiddleButton;
        break;
    default:
        break;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        type = QEvent::MouseButtonPress;
        g_buttons |= button;
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick;
        g_buttons |= button;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        type = QEvent::MouseButtonRelease;
        g_buttons &= ~Qt::MouseButtons(button);
        break;
    default:
        break;
    }
    QMouseEvent event(type, QPointF(local), QPointF(global), button, g_buttons, ModifiersOf(keyFlags));
    QCoreApplication::sendEvent(widget, &event);
}

void SimulateWheel(CWnd* window, CPoint point, int delta, UINT keyFlags) {
    if (!window || !window->GetWidget())
        return;
    QWidget* widget = window->GetWidget();
    const QPoint local = WidgetPoint(window, point);
    QWheelEvent event(QPointF(local), QPointF(widget->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                      g_buttons, ModifiersOf(keyFlags), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

void SimulateMouseLeave(CWnd* window) {
    if (!window || !window->GetWidget())
        return;
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(window->GetWidget(), &event);
}

void SimulateKey(CWnd* window, UINT virtualKey, bool press, bool shift, bool control, bool alt,
                 const char* typed, bool autoRepeat) {
    if (!window || !window->GetWidget())
        return;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    if (alt)
        modifiers |= Qt::AltModifier;
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE)
        modifiers |= Qt::KeypadModifier;
    const QString text = typed ? QString::fromStdU16String(Cp932ToUtf16(CString(typed))) : QString();
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyFromVirtualKey(virtualKey), modifiers,
                    text, autoRepeat);
    QCoreApplication::sendEvent(window->GetWidget(), &event);
}

void ResetSimulatedInput() {
    g_buttons = Qt::NoButton;
    ResetKeyStates();
}

void ShowAndActivate(CWnd* window) {
    if (!window || !window->GetWidget())
        return;
    window->ShowWindow(SW_SHOW);
    QWidget* top = window->GetWidget()->window();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QCoreApplication::processEvents();
}

void ProcessEvents(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        DispatchPostedMessages();
    } while (elapsed.elapsed() < milliseconds);
}

void FlushWindow(CWnd* window) {
    DispatchPostedMessages();
    if (window && window->GetWidget())
        window->GetWidget()->repaint();
}

COLORREF GetSurfacePixel(CWnd* window, int x, int y) {
    if (!window)
        return CLR_INVALID;
    const QImage& image = window->GetSurfaceImage();
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return CLR_INVALID;
    CRect client;
    window->GetClientRect(&client);
    if (x >= client.right || y >= client.bottom)
        return CLR_INVALID;
    const QRgb pixel = image.pixel(x, y);
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
               static_cast<BYTE>(qBlue(pixel)));
}

SShownPicture GrabShownPicture(CWnd* window) {
    SShownPicture picture;
    if (!window || !window->GetWidget())
        return picture;
    DispatchPostedMessages();
    const QImage image = window->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(RGB(static_cast<BYTE>(qRed(line[x])), static_cast<BYTE>(qGreen(line[x])),
                                         static_cast<BYTE>(qBlue(line[x]))));
    }
    return picture;
}

bool WriteWindowPng(CWnd* window, const CString& path) {
    if (!window || !window->GetWidget())
        return false;
    DispatchPostedMessages();
    const QPixmap picture = window->GetWidget()->grab();
    return picture.save(FromUtf8Path(path), "PNG");
}

bool WriteBitmapPng(HBITMAP bitmap, const CString& path) {
    const QImage image = QImageOfBitmap(bitmap);
    return !image.isNull() && image.save(FromUtf8Path(path), "PNG");
}

bool SaveWindowSnapshot(CWnd* window, const char* name) {
    const CString path = SnapshotPath(name);
    return !path.IsEmpty() && WriteWindowPng(window, path);
}

bool SaveBitmapSnapshot(HBITMAP bitmap, const char* name) {
    const CString path = SnapshotPath(name);
    return !path.IsEmpty() && WriteBitmapPng(bitmap, path);
}

void SimulateWidgetResize(CWnd* window, int width, int height) {
    if (QWidget* widget = window ? window->GetWidget() : nullptr)
        widget->resize(width, height);
}

void SimulateCloseRequest(CWnd* window) {
    if (QWidget* widget = window ? window->GetWidget() : nullptr)
        widget->close();
}

void RunMessageLoopFor(CWinApp& app, int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    app.RunMessageLoop(&loop);
}

namespace {

class CToolBarPaintCounter : public QObject {
public:
    int m_paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
                if (qobject_cast<QToolBar*>(widget)) {
                    ++m_paints;
                    break;
                }
            }
        }
        return false;
    }
};

CToolBarPaintCounter* g_paintCounter = nullptr;

} // namespace

void BeginCountingToolBarPaints() {
    if (g_paintCounter || !qApp)
        return;
    g_paintCounter = new CToolBarPaintCounter;
    qApp->installEventFilter(g_paintCounter);
}

int EndCountingToolBarPaints() {
    if (!g_paintCounter)
        return 0;
    const int paints = g_paintCounter->m_paints;
    qApp->removeEventFilter(g_paintCounter);
    delete g_paintCounter;
    g_paintCounter = nullptr;
    return paints;
}

void SimulateComposition(CWnd* window, const CString& preedit, const CString& commit) {
    if (!window || !window->GetWidget())
        return;
    QInputMethodEvent event(QString::fromStdU16String(Cp932ToUtf16(preedit)), {});
    if (!commit.IsEmpty())
        event.setCommitString(QString::fromStdU16String(Cp932ToUtf16(commit)));
    QCoreApplication::sendEvent(window->GetWidget(), &event);
}
