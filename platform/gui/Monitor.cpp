#include "platform/gui/Monitor.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

RECT ToRect(const QRect& rect) {
    return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

QScreen* ScreenOf(HMONITOR monitor) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (reinterpret_cast<HMONITOR>(screen) == monitor)
            return screen;
    }
    return nullptr;
}

} // namespace

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    if (!QGuiApplication::instance())
        return nullptr;
    if (QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y)))
        return reinterpret_cast<HMONITOR>(screen);
    if (flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    QScreen* chosen = QGuiApplication::primaryScreen();
    if (flags == MONITOR_DEFAULTTONEAREST) {
        long long best = -1;
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect area = screen->geometry();
            const long long dx = point.x < area.left()    ? area.left() - point.x
                                 : point.x > area.right() ? point.x - area.right()
                                                          : 0;
            const long long dy = point.y < area.top()      ? area.top() - point.y
                                 : point.y > area.bottom() ? point.y - area.bottom()
                                                           : 0;
            const long long distance = dx * dx + dy * dy;
            if (best < 0 || distance < best) {
                best = distance;
                chosen = screen;
            }
        }
    }
    return reinterpret_cast<HMONITOR>(chosen);
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    QScreen* screen = ScreenOf(monitor);
    if (!screen || !info)
        return FALSE;
    info->rcMonitor = ToRect(screen->geometry());
    info->rcWork = ToRect(screen->availableGeometry());
    info->dwFlags = screen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, void* parameter, UINT) {
    if (action != SPI_GETWORKAREA || !parameter || !QGuiApplication::primaryScreen())
        return FALSE;
    *static_cast<RECT*>(parameter) = ToRect(QGuiApplication::primaryScreen()->availableGeometry());
    return TRUE;
}

int GetPrimaryScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

CString GetDisplayPlatformName() {
    return CString(QGuiApplication::platformName().toStdString());
}
