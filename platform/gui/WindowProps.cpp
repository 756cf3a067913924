#include "platform/gui/WindowProps.h"

#include <QGuiApplication>
#include <QScreen>

#include <map>

#include <QApplication>
#include <QWidget>

#include "platform/gui/Wnd.h"

namespace {

struct SNoCase {
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

// Handles are never reused, so the properties of a destroyed window are simply never found
// again; they are dropped when the window is seen gone.
std::map<HWND, std::map<CString, HANDLE, SNoCase>>& Properties() {
    static std::map<HWND, std::map<CString, HANDLE, SNoCase>> properties;
    return properties;
}

void DropDeadWindows() {
    auto& properties = Properties();
    for (auto it = properties.begin(); it != properties.end();) {
        if (!IsWindow(it->first))
            it = properties.erase(it);
        else
            ++it;
    }
}

} // namespace

BOOL SetProp(HWND window, LPCTSTR name, HANDLE value) {
    if (!IsWindow(window) || !name || !*name)
        return FALSE;
    DropDeadWindows();
    Properties()[window][CString(name)] = value;
    return TRUE;
}

HANDLE GetProp(HWND window, LPCTSTR name) {
    if (!IsWindow(window) || !name)
        return nullptr;
    auto found = Properties().find(window);
    if (found == Properties().end())
        return nullptr;
    auto value = found->second.find(CString(name));
    return value == found->second.end() ? nullptr : value->second;
}

HANDLE RemoveProp(HWND window, LPCTSTR name) {
    auto found = Properties().find(window);
    if (found == Properties().end() || !name)
        return nullptr;
    auto value = found->second.find(CString(name));
    if (value == found->second.end())
        return nullptr;
    HANDLE old = value->second;
    found->second.erase(value);
    return old;
}

std::vector<HWND> GetTopLevelWindows() {
    std::vector<HWND> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        CWnd* window = CWnd::FromWidget(widget);
        if (window && window->GetWidget() == widget && !(window->GetStyle() & WS_CHILD))
            windows.push_back(window->GetSafeHwnd());
    }
    return windows;
}

BOOL IsIconic(HWND window) {
    CWnd* target = CWnd::FromHandle(window);
    QWidget* widget = target && target->GetWidget() ? target->GetWidget()->window() : nullptr;
    return widget && widget->isMinimized();
}

BOOL IsZoomed(HWND window) {
    CWnd* target = CWnd::FromHandle(window);
    QWidget* widget = target && target->GetWidget() ? target->GetWidget()->window() : nullptr;
    return widget && widget->isMaximized();
}

namespace {

QWidget* TopLevelWidget(HWND window) {
    CWnd* target = CWnd::FromHandle(window);
    return target && target->GetWidget() ? target->GetWidget()->window() : nullptr;
}

} // namespace

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    QWidget* widget = TopLevelWidget(window);
    if (!widget || !placement)
        return FALSE;
    *placement = WINDOWPLACEMENT();
    placement->showCmd = widget->isMinimized() ? 2 : widget->isMaximized() ? 3 : 1;
    const QRect normal = widget->normalGeometry().isValid() ? widget->normalGeometry() : widget->geometry();
    placement->rcNormalPosition =
        RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    QWidget* widget = TopLevelWidget(window);
    if (!widget || !placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (rect.width() > 0 && rect.height() > 0) {
        // A rectangle left from another screen layout is brought back onto the primary screen.
        bool visible = false;
        for (QScreen* screen : QGuiApplication::screens())
            visible = visible || screen->availableGeometry().intersects(rect);
        if (!visible && QGuiApplication::primaryScreen())
            rect.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        widget->setGeometry(rect);
    }
    switch (placement->showCmd) {
    case 3:
        widget->showMaximized();
        break;
    case 2:
    case 6:
    case 7:
        widget->showMinimized();
        break;
    default:
        widget->showNormal();
        break;
    }
    return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
    CWnd* target = CWnd::FromHandle(window);
    QWidget* widget = target && target->GetWidget() ? target->GetWidget()->window() : nullptr;
    if (!widget)
        return FALSE;
    widget->raise();
    widget->activateWindow();
    return TRUE;
}

namespace {
CString& ImeResult() {
    static CString result;
    return result;
}
} // namespace

CString ImmGetResultString() {
    return ImeResult();
}

void SetImeResultString(const CString& text) {
    ImeResult() = text;
}

BOOL ImmSetOpenStatus(HWND window, BOOL open) {
    CWnd* target = CWnd::FromHandle(window);
    QWidget* widget = target ? target->GetWidget() : nullptr;
    if (!widget)
        return FALSE;
    widget->setAttribute(Qt::WA_InputMethodEnabled, open != 0);
    return TRUE;
}
