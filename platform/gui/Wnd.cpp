#include "platform/gui/Wnd.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/core/Thread.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/DCInternal.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Resource.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WindowProps.h"
#include "platform/gui/WndInternal.h"

// --- Registries ------------------------------------------------------------------------------

namespace {

struct SWindowClass {
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// Handles are numbers that are never reused; the map is read by PostMessage from any thread.
struct SWindowRegistry {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> windows;
    std::uintptr_t next = 0x10000;
    unsigned long long serial = 0;
};

SWindowRegistry& Registry() {
    static SWindowRegistry registry;
    return registry;
}

std::unordered_map<QWidget*, HWND>& WidgetWindows() {
    static std::unordered_map<QWidget*, HWND> windows;
    return windows;
}

std::map<std::string, SWindowClass>& WindowClasses() {
    static std::map<std::string, SWindowClass> classes;
    return classes;
}

SWindowClass ClassOf(LPCTSTR name) {
    if (!name)
        return SWindowClass{CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW), nullptr};
    auto found = WindowClasses().find(name);
    if (found != WindowClasses().end())
        return found->second;
    return SWindowClass{0, LoadCursor(nullptr, IDC_ARROW), nullptr};
}

// The state of the pointer and keyboard that the system keeps for all windows.
HWND g_capture = nullptr;
HWND g_hover = nullptr;
QPointer<QWidget> g_cursorTarget;
POINT g_pointer;
int g_eventDepth = 0;
MSG g_currentMessage;
PreTranslateHook g_preTranslateHook = nullptr;

// Posted messages, in order, for the user-interface thread.
struct SPostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};
std::mutex g_queueMutex;
std::deque<SPostedMessage> g_queue;
bool g_wakePending = false;
bool g_paintPending = false;

// While a long job holds the program's own work (BeginHoldingWindowWork): what arrived for later.
// User-interface thread only.
int g_holdDepth = 0;
bool g_postedHeld = false;
bool g_paintHeld = false;
bool g_geometryHeld = false;
std::vector<HWND> g_closesHeld;

const QEvent::Type kPostedEvent = static_cast<QEvent::Type>(QEvent::User + 0x4310);
const QEvent::Type kPaintEvent = static_cast<QEvent::Type>(QEvent::User + 0x4311);

bool OnUiThread() {
    return qApp && QThread::currentThread() == qApp->thread();
}

bool WalkPreTranslate(MSG* message) {
    HWND current = message->hwnd;
    while (CWnd* window = CWnd::FromHandle(current)) {
        const bool topLevel = !(window->GetStyle() & WS_CHILD);
        CWnd* parent = topLevel ? nullptr : window->GetParent();
        const HWND parentHandle = parent ? parent->m_hWnd : nullptr;
        if (window->PreTranslateMessage(message))
            return true;
        if (topLevel)
            break;
        current = parentHandle;
    }
    return g_preTranslateHook && g_preTranslateHook(message);
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void SyncModifierStates(Qt::KeyboardModifiers modifiers) {
    SetKeyStateDown(VK_SHIFT, modifiers & Qt::ShiftModifier);
    SetKeyStateDown(VK_CONTROL, modifiers & Qt::ControlModifier);
    SetKeyStateDown(VK_MENU, modifiers & Qt::AltModifier);
}

void SyncButtonStates(Qt::MouseButtons buttons) {
    SetKeyStateDown(VK_LBUTTON, buttons & Qt::LeftButton);
    SetKeyStateDown(VK_RBUTTON, buttons & Qt::RightButton);
    SetKeyStateDown(VK_MBUTTON, buttons & Qt::MiddleButton);
}

void SchedulePaint();

} // namespace

void DispatchPendingPaints();

// The widget of a window made by the layer: it shows the client surface and hands every event
// to its window.
class CWndWidget : public QWidget {
public:
    CWndWidget(CWnd* owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_owner(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    CWnd* m_owner;

protected:
    bool event(QEvent* event) override {
        ++g_eventDepth;
        bool handled = m_owner && m_owner->TranslateWidgetEvent(event);
        if (!handled)
            handled = QWidget::event(event);
        --g_eventDepth;
        return handled;
    }
};

// Receives the wake-up events of the posted-message queue and of the pending paints, and the
// application's activation changes.
class CMessageDispatcher : public QObject {
public:
    static CMessageDispatcher* Instance() {
        static CMessageDispatcher* dispatcher = [] {
            auto* created = new CMessageDispatcher;
            created->moveToThread(qApp->thread());
            qApp->installEventFilter(created);
            return created;
        }();
        return dispatcher;
    }

    static void DrainPosted(bool all) {
        size_t budget;
        {
            std::lock_guard<std::mutex> lock(g_queueMutex);
            if (g_holdDepth > 0) {
                // The wake stays pending, so nothing else is posted until the hold ends.
                g_postedHeld = true;
                return;
            }
            g_wakePending = false;
            budget = all ? static_cast<size_t>(-1) : g_queue.size();
        }
        while (budget-- > 0) {
            SPostedMessage posted;
            {
                std::lock_guard<std::mutex> lock(g_queueMutex);
                if (g_queue.empty())
                    return;
                posted = g_queue.front();
                g_queue.pop_front();
            }
            CWnd* window = CWnd::FromHandle(posted.window);
            if (!window)
                continue;
            MSG message{posted.window, posted.message, posted.wParam, posted.lParam, posted.time, g_pointer};
            if (!WalkPreTranslate(&message))
                window->SendMessage(message.message, message.wParam, message.lParam);
        }
        // Messages posted while these were handled wait for the next turn of the event loop.
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (!g_queue.empty() && !g_wakePending) {
            g_wakePending = true;
            QCoreApplication::postEvent(Instance(), new QEvent(kPostedEvent));
        }
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == kPostedEvent) {
            DrainPosted(false);
            return true;
        }
        if (event->type() == kPaintEvent) {
            if (g_holdDepth > 0) {
                g_paintHeld = true;
                return true;
            }
            g_paintPending = false;
            DispatchPendingPaints();
            return true;
        }
        return QObject::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationStateChange) {
            const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
            std::vector<HWND> topLevels;
            {
                std::lock_guard<std::mutex> lock(Registry().mutex);
                for (const auto& [handle, window] : Registry().windows) {
                    if (!(window->GetStyle() & WS_CHILD))
                        topLevels.push_back(handle);
                }
            }
            for (HWND handle : topLevels)
                ::SendMessage(handle, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
        }
        return false;
    }
};

bool IsDeferredPaintEvent(int eventType) {
    return eventType == kPaintEvent;
}

void BeginHoldingWindowWork() {
    ++g_holdDepth;
}

int SuspendHoldingWindowWork() {
    const int depth = g_holdDepth;
    if (depth > 0) {
        g_holdDepth = 1;
        EndHoldingWindowWork();
    }
    return depth;
}

void ResumeHoldingWindowWork(int depth) {
    g_holdDepth += std::max(depth, 0);
}

void EndHoldingWindowWork() {
    if (g_holdDepth <= 0 || --g_holdDepth > 0)
        return;
    if (g_postedHeld) {
        g_postedHeld = false;
        std::lock_guard<std::mutex> lock(g_queueMutex);
        g_wakePending = true;
        QCoreApplication::postEvent(CMessageDispatcher::Instance(), new QEvent(kPostedEvent));
    }
    if (g_geometryHeld) {
        g_geometryHeld = false;
        std::vector<HWND> handles;
        {
            std::lock_guard<std::mutex> lock(Registry().mutex);
            for (const auto& [handle, window] : Registry().windows)
                handles.push_back(handle);
        }
        for (HWND handle : handles)
            if (CWnd* window = CWnd::FromHandle(handle))
                window->NoteGeometry();
    }
    std::vector<HWND> closes;
    closes.swap(g_closesHeld);
    for (HWND handle : closes)
        ::PostMessage(handle, WM_CLOSE, 0, 0);
    if (g_paintHeld) {
        g_paintHeld = false;
        g_paintPending = false;
        SchedulePaint();
    }
}

namespace {

void SchedulePaint() {
    if (g_paintPending || !qApp)
        return;
    g_paintPending = true;
    QCoreApplication::postEvent(CMessageDispatcher::Instance(), new QEvent(kPaintEvent),
                                Qt::LowEventPriority);
}

} // namespace

// Paints every visible window whose update region is not empty, older windows first.
void DispatchPendingPaints() {
    std::vector<std::pair<unsigned long long, HWND>> pending;
    {
        std::lock_guard<std::mutex> lock(Registry().mutex);
        for (const auto& [handle, window] : Registry().windows) {
            if (window->m_updateRegion && !window->m_updateRegion->isEmpty())
                pending.emplace_back(window->m_serial, handle);
        }
    }
    std::sort(pending.begin(), pending.end());
    for (const auto& entry : pending) {
        CWnd* window = CWnd::FromHandle(entry.second);
        if (window && window->IsWindowVisible() && !window->m_redrawOff)
            window->DispatchPaint();
    }
}

QWidget* CursorTargetWidget() {
    return g_cursorTarget.data();
}
void SetCursorTargetWidget(QWidget* widget) {
    g_cursorTarget = widget;
}
POINT LastPointerPosition() {
    return g_pointer;
}
bool UsesEventPointerPosition() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, void*) {
    return FALSE;
}

struct HICON__ {
    QIcon icon;
    bool owned = false; // made by ImageList_GetIcon, freed by DestroyIcon
};

HICON ImageList_GetIcon(const CImageList* list, int index, UINT) {
    if (!list || !qApp)
        return nullptr;
    const QImage image = list->GetImage(index);
    if (image.isNull())
        return nullptr;
    auto* icon = new HICON__;
    icon->icon = QIcon(QPixmap::fromImage(image));
    icon->owned = true;
    return icon;
}

BOOL DestroyIcon(HICON icon) {
    if (!icon || !icon->owned)
        return FALSE;
    delete icon;
    return TRUE;
}

HICON LoadIconResource(UINT id) {
    static std::map<UINT, std::unique_ptr<HICON__>> loaded;
    auto found = loaded.find(id);
    if (found != loaded.end())
        return found->second.get();
    const SIconTemplate* resource = FindIconTemplate(id);
    if (!resource || !resource->rows || resource->rowCount <= 0 || !qApp)
        return nullptr;
    const QPixmap picture(resource->rows);
    if (picture.isNull())
        return nullptr;
    auto icon = std::make_unique<HICON__>();
    icon->icon = QIcon(picture);
    return (loaded[id] = std::move(icon)).get();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
    return reinterpret_cast<HICON>(
        const_cast<CWnd*>(this)->SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // A system colour index + 1 in place of a brush stands for that colour's brush.
    const auto value = reinterpret_cast<std::uintptr_t>(background);
    if (value != 0 && value <= 64)
        background = GetSysColorBrush(static_cast<int>(value) - 1);
    const CString name = FormatText("Cindel:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                                    static_cast<void*>(background), static_cast<void*>(icon));
    auto inserted = WindowClasses().emplace(name.Str(), SWindowClass{classStyle, cursor, background});
    return inserted.first->first.c_str();
}

// --- CWnd: life -------------------------------------------------------------------------------

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

CWnd::CWnd(HWND specialHandle) : m_hWnd(specialHandle), m_special(true) {}

CWnd::~CWnd() {
    // The special insert-after windows outlive the registry at exit and own nothing.
    if (!m_special && m_hWnd && FromHandle(m_hWnd) == this)
        DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    std::lock_guard<std::mutex> lock(Registry().mutex);
    auto found = Registry().windows.find(window);
    return found == Registry().windows.end() ? nullptr : found->second;
}

CWnd* CWnd::FromWidget(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        auto found = WidgetWindows().find(widget);
        if (found != WidgetWindows().end())
            return FromHandle(found->second);
    }
    return nullptr;
}

const MSG* CWnd::GetCurrentMessage() {
    return &g_currentMessage;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param) {
    return CreateEx(0, className, windowName, style, rect, parent, id, param);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

QWidget* CWnd::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    Qt::WindowFlags flags = Qt::Widget;
    if (!(create.style & WS_CHILD)) {
        // An owned window stays above its owner: the toolkit makes only dialog and tool windows
        // transient for their parent (WM_TRANSIENT_FOR on X11), never a plain window.
        flags = parentWidget ? Qt::Dialog : Qt::Window;
        if (create.dwExStyle & WS_EX_TOOLWINDOW)
            flags = Qt::Tool;
        if ((create.style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        if (create.dwExStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
    }
    return new CWndWidget(this, parentWidget, flags);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    if (m_hWnd || !qobject_cast<QApplication*>(QCoreApplication::instance()) || !OnUiThread())
        return FALSE;
    if ((style & WS_CHILD) && !(parent && parent->m_hWnd && parent->m_widget))
        return FALSE;
    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.hwndParent = parent ? parent->m_hWnd : nullptr;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    if (!PreCreateWindow(create))
        return FALSE;
    const SWindowClass windowClass = ClassOf(create.lpszClass);
    m_style = static_cast<DWORD>(create.style);
    m_exStyle = create.dwExStyle;
    m_id = (m_style & WS_CHILD) ? id : 0;
    m_classStyle = windowClass.style;
    m_classCursor = windowClass.cursor;
    m_classBackground = windowClass.background;
    m_className = create.lpszClass ? create.lpszClass : "";
    m_text = create.lpszName ? create.lpszName : "";
    if (!(m_style & WS_CHILD))
        m_owner = parent;
    CMessageDispatcher::Instance();

    QWidget* parentWidget = parent ? parent->m_widget : nullptr;
    QWidget* widget = CreateWidget(parentWidget, create);
    if (!widget)
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(Registry().mutex);
        SWindowRegistry& registry = Registry();
        m_hWnd = reinterpret_cast<HWND>(registry.next);
        registry.next += 4;
        m_serial = ++registry.serial;
        registry.windows[m_hWnd] = this;
    }
    AttachWidget(widget);
    m_ownWidget = dynamic_cast<CWndWidget*>(widget) != nullptr;
    m_updateRegion = std::make_unique<QRegion>();
    UpdateInset();
    if (m_style & WS_CHILD) {
        const int parentInset = parent->m_inset;
        widget->setGeometry(create.x + parentInset, create.y + parentInset, std::max(create.cx, 0),
                            std::max(create.cy, 0));
    } else {
        widget->move(create.x, create.y);
        widget->resize(std::max(create.cx, 1), std::max(create.cy, 1));
        widget->setWindowTitle(QString::fromStdU16String(Cp932ToUtf16(m_text)));
    }
    if (m_style & WS_DISABLED)
        widget->setEnabled(false);
    const HWND handle = m_hWnd;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        if (FromHandle(handle) == this)
            DestroyWindow();
        return FALSE;
    }
    if (FromHandle(handle) != this)
        return FALSE;
    NoteGeometry();
    Invalidate(TRUE);
    if (m_style & WS_VISIBLE)
        m_widget->show();
    else
        m_widget->hide();
    return TRUE;
}

void CWnd::AttachWidget(QWidget* widget) {
    m_widget = widget;
    // Every window hears the pointer move over it, pressed or not (hover effects of controls).
    if (widget)
        widget->setMouseTracking(true);
    WidgetWindows()[widget] = m_hWnd;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd || FromHandle(m_hWnd) != this)
        return FALSE;
    const HWND handle = m_hWnd;
    SendMessage(WM_DESTROY);
    if (FromHandle(handle) != this)
        return TRUE;
    // Child and owned windows go after their parent has heard of its end.
    std::vector<HWND> children;
    if (m_widget) {
        for (QObject* object : m_widget->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            auto found = widget ? WidgetWindows().find(widget) : WidgetWindows().end();
            if (found != WidgetWindows().end())
                children.push_back(found->second);
        }
    }
    for (HWND child : children) {
        if (CWnd* window = FromHandle(child))
            window->DestroyWindow();
    }
    if (FromHandle(handle) != this)
        return TRUE;
    for (auto& [id, timer] : m_timers) {
        timer->stop();
        timer->deleteLater();
    }
    m_timers.clear();
    if (g_capture == handle)
        ReleaseCapture();
    if (g_hover == handle)
        g_hover = nullptr;
    RemovePostedMessages(handle, 0, 0);
    SendMessage(WM_NCDESTROY);
    {
        std::lock_guard<std::mutex> lock(Registry().mutex);
        Registry().windows.erase(handle);
    }
    m_hWnd = nullptr;
    if (m_widget) {
        WidgetWindows().erase(m_widget);
        if (auto* own = dynamic_cast<CWndWidget*>(m_widget))
            own->m_owner = nullptr;
        m_widget->hide();
        if (m_ownWidget) {
            // A widget whose events are being handled further up the stack goes later.
            if (g_eventDepth > 0)
                m_widget->deleteLater();
            else
                delete m_widget;
        }
        m_widget = nullptr;
    }
    m_surface.reset();
    m_updateRegion.reset();
    m_clientWidth = m_clientHeight = -1;
    m_trackLeave = false;
    PostNcDestroy();
    return TRUE;
}

void CWnd::PostNcDestroy() {}

// --- Messages --------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The current message lives outside the window, which a handler may delete.
    const MSG saved = g_currentMessage;
    g_currentMessage = MSG{m_hWnd, message, wParam, lParam, timeGetTime(), g_pointer};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    g_currentMessage = saved;
    return result;
}

LRESULT CWnd::Default() {
    return DefWindowProc(g_currentMessage.message, g_currentMessage.wParam, g_currentMessage.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT flags = static_cast<UINT>(wParam);
    const UINT repeat = LOWORD(static_cast<DWORD_PTR>(lParam));
    const UINT keyFlags = HIWORD(static_cast<DWORD_PTR>(lParam));
    *result = 0;
    switch (message) {
    case WM_CREATE:
        *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_NCDESTROY:
        OnNcDestroy();
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_ERASEBKGND:
        *result = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case WM_SIZE:
        OnSize(flags, LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        return TRUE;
    case WM_MOVE:
        OnMove(point.x, point.y);
        return TRUE;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        return TRUE;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        return TRUE;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        return TRUE;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        return TRUE;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, point);
        return TRUE;
    case WM_MBUTTONDOWN:
        OnMButtonDown(flags, point);
        return TRUE;
    case WM_MBUTTONUP:
        OnMButtonUp(flags, point);
        return TRUE;
    case WM_MBUTTONDBLCLK:
        OnMButtonDblClk(flags, point);
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        return TRUE;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return TRUE;
    case WM_MOUSEWHEEL:
        *result = OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point);
        return TRUE;
    case WM_MOUSEHWHEEL:
        OnMouseHWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point);
        return TRUE;
    case WM_SETCURSOR:
        *result = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)),
                              LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
        return TRUE;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_KEYDOWN:
        OnKeyDown(flags, repeat, keyFlags);
        return TRUE;
    case WM_KEYUP:
        OnKeyUp(flags, repeat, keyFlags);
        return TRUE;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(flags, repeat, keyFlags);
        return TRUE;
    case WM_SYSKEYUP:
        OnSysKeyUp(flags, repeat, keyFlags);
        return TRUE;
    case WM_CHAR:
        OnChar(flags, repeat, keyFlags);
        return TRUE;
    case WM_SYSCHAR:
        OnSysChar(flags, repeat, keyFlags);
        return TRUE;
    case WM_GETDLGCODE:
        *result = OnGetDlgCode();
        return TRUE;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return TRUE;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), point);
        return TRUE;
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, result);
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_DRAWITEM:
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    case WM_ACTIVATEAPP:
        OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        return TRUE;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* parent = (m_style & WS_CHILD) ? GetParent() : nullptr;
    switch (message) {
    case WM_SETCURSOR: {
        if (parent && parent->SendMessage(WM_SETCURSOR, wParam, lParam))
            return TRUE;
        const UINT hitTest = LOWORD(static_cast<DWORD_PTR>(lParam));
        if (hitTest == HTCLIENT) {
            if (m_classCursor)
                ::SetCursor(m_classCursor);
        } else {
            ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        // Unhandled, these go to the parent, as the system passes them on.
        return parent ? parent->SendMessage(message, wParam, lParam) : 0;
    case WM_SYSCHAR:
        // Unhandled, an access key (Alt and a letter) goes to the top-level window, whose menu
        // bar opens the menu it names, whichever child has the focus.
        if (parent) {
            CWnd* top = GetTopLevelParent();
            return top && top != this ? top->SendMessage(message, wParam, lParam) : 0;
        }
        return 0;
    case WM_RBUTTONUP: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&point);
        return SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(&paint);
        EndPaint(&paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (!m_classBackground || !wParam)
            return 0;
        CRect client;
        GetClientRect(&client);
        CDC::FromHandle(reinterpret_cast<HDC>(wParam))
            ->FillRect(&client, CBrush::FromHandle(m_classBackground));
        return 1;
    }
    case WM_SETICON: {
        const int size = wParam == ICON_BIG ? 1 : 0;
        HICON previous = m_icons[size];
        m_icons[size] = reinterpret_cast<HICON>(lParam);
        if (m_widget && !(m_style & WS_CHILD)) {
            HICON shown = m_icons[1] ? m_icons[1] : m_icons[0];
            m_widget->setWindowIcon(shown ? shown->icon : QIcon());
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(m_icons[wParam == ICON_BIG ? 1 : 0]);
    case WM_SETTEXT:
        m_text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
        if (m_widget && !(m_style & WS_CHILD))
            m_widget->setWindowTitle(QString::fromStdU16String(Cp932ToUtf16(m_text)));
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        const int count = std::min(m_text.GetLength(), static_cast<int>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), m_text.GetString(), static_cast<size_t>(count));
        reinterpret_cast<char*>(lParam)[count] = 0;
        return count;
    }
    case WM_GETTEXTLENGTH:
        return m_text.GetLength();
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETREDRAW:
        m_redrawOff = !wParam;
        if (m_widget)
            m_widget->setUpdatesEnabled(wParam != 0);
        if (wParam && !m_updateRegion->isEmpty())
            SchedulePaint();
        return 0;
    default:
        return 0;
    }
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseHWheel(UINT, short, CPoint) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CWnd*) {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}

// --- Relations -------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const {
    if (!m_widget)
        return nullptr;
    if (!(m_style & WS_CHILD))
        return m_owner;
    return FromWidget(m_widget->parentWidget());
}

CWnd* CWnd::GetTopLevelParent() const {
    const CWnd* window = this;
    while (window && (window->m_style & WS_CHILD))
        window = window->GetParent();
    return const_cast<CWnd*>(window);
}

BOOL CWnd::IsChild(const CWnd* window) const {
    for (const CWnd* current = window; current && (current->m_style & WS_CHILD);
         current = current->GetParent()) {
        if (current->GetParent() == this)
            return TRUE;
    }
    return FALSE;
}

CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_widget)
        return nullptr;
    for (QObject* object : m_widget->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        auto found = widget ? WidgetWindows().find(widget) : WidgetWindows().end();
        if (found == WidgetWindows().end())
            continue;
        CWnd* child = FromHandle(found->second);
        if (child && (child->m_style & WS_CHILD) && static_cast<int>(child->m_id) == id)
            return child;
    }
    return nullptr;
}

int CWnd::SetDlgCtrlID(int id) {
    const int old = static_cast<int>(m_id);
    m_id = static_cast<UINT>(id);
    return old;
}

CWnd* CWnd::GetWindow(UINT relation) const {
    const auto childrenOf = [](QWidget* widget) {
        std::vector<CWnd*> windows;
        if (!widget)
            return windows;
        for (QObject* object : widget->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            auto found = child ? WidgetWindows().find(child) : WidgetWindows().end();
            if (found == WidgetWindows().end())
                continue;
            CWnd* window = FromHandle(found->second);
            if (window && (window->m_style & WS_CHILD))
                windows.push_back(window);
        }
        return windows;
    };
    switch (relation) {
    case GW_CHILD: {
        const std::vector<CWnd*> children = childrenOf(m_widget);
        return children.empty() ? nullptr : children.front();
    }
    case GW_OWNER:
        return (m_style & WS_CHILD) ? nullptr : m_owner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        CWnd* parent = (m_style & WS_CHILD) ? GetParent() : nullptr;
        if (!parent)
            return nullptr;
        const std::vector<CWnd*> siblings = childrenOf(parent->m_widget);
        auto self = std::find(siblings.begin(), siblings.end(), this);
        if (self == siblings.end())
            return nullptr;
        if (relation == GW_HWNDFIRST)
            return siblings.front();
        if (relation == GW_HWNDLAST)
            return siblings.back();
        if (relation == GW_HWNDNEXT)
            return self + 1 == siblings.end() ? nullptr : *(self + 1);
        return self == siblings.begin() ? nullptr : *(self - 1);
    }
    default:
        return nullptr;
    }
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    const DWORD old = m_style;
    m_style = (m_style & ~remove) | add;
    if ((old ^ m_style) & WS_BORDER) {
        UpdateInset();
        NoteGeometry();
        if (m_widget)
            m_widget->update();
    }
    if (flags & SWP_FRAMECHANGED)
        NoteGeometry();
    return old != m_style;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    const DWORD old = m_exStyle;
    m_exStyle = (m_exStyle & ~remove) | add;
    if ((old ^ m_exStyle) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
        UpdateInset();
        NoteGeometry();
        if (m_widget)
            m_widget->update();
    }
    if (flags & SWP_FRAMECHANGED)
        NoteGeometry();
    return old != m_exStyle;
}

// --- Geometry --------------------------------------------------------------------------------

void CWnd::UpdateInset() {
    int inset = 0;
    const bool framedTopLevel = !(m_style & WS_CHILD) && (m_style & WS_CAPTION) == WS_CAPTION;
    if ((m_style & WS_BORDER) && !framedTopLevel)
        inset += 1;
    if (m_exStyle & WS_EX_CLIENTEDGE)
        inset += 2;
    if (m_exStyle & WS_EX_STATICEDGE)
        inset += 1;
    m_inset = inset;
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect)
        return;
    *rect = RECT{0, 0, std::max(m_clientWidth, 0), std::max(m_clientHeight, 0)};
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect)
        return;
    if (!m_widget) {
        *rect = RECT{};
        return;
    }
    // A top-level window is placed by its frame (MoveWindow moves the frame), so its rectangle
    // starts there too and a position read back and set again does not creep by the frame.
    const QPoint topLeft = m_widget->isWindow() ? m_widget->pos() : m_widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + m_widget->width(), topLeft.y() + m_widget->height()};
}

void CWnd::ClientToScreen(LPPOINT point) const {
    if (!point || !m_widget)
        return;
    const QPoint global = m_widget->mapToGlobal(QPoint(point->x + m_inset, point->y + m_inset));
    *point = POINT{global.x(), global.y()};
}

void CWnd::ClientToScreen(LPRECT rect) const {
    if (!rect)
        return;
    POINT topLeft{rect->left, rect->top};
    ClientToScreen(&topLeft);
    const int dx = topLeft.x - rect->left, dy = topLeft.y - rect->top;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
}

void CWnd::ScreenToClient(LPPOINT point) const {
    if (!point || !m_widget)
        return;
    const QPoint local = m_widget->mapFromGlobal(QPoint(point->x, point->y)) - QPoint(m_inset, m_inset);
    *point = POINT{local.x(), local.y()};
}

void CWnd::ScreenToClient(LPRECT rect) const {
    if (!rect)
        return;
    POINT topLeft{rect->left, rect->top};
    ScreenToClient(&topLeft);
    const int dx = topLeft.x - rect->left, dy = topLeft.y - rect->top;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    for (UINT i = 0; points && i < count; ++i) {
        ClientToScreen(&points[i]);
        if (to)
            to->ScreenToClient(&points[i]);
    }
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
    if (!rect)
        return;
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    MapWindowPoints(to, corners, 2);
    *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CWnd::NoteGeometry() {
    if (!m_widget || !m_hWnd)
        return;
    const HWND handle = m_hWnd;
    const int width = std::max(m_widget->width() - 2 * m_inset, 0);
    const int height = std::max(m_widget->height() - 2 * m_inset, 0);
    const bool first = m_clientWidth < 0;
    if (width != m_clientWidth || height != m_clientHeight) {
        const int oldWidth = std::max(m_clientWidth, 0), oldHeight = std::max(m_clientHeight, 0);
        m_clientWidth = width;
        m_clientHeight = height;
        ResizeSurface(width, height);
        if (first || (m_classStyle & (CS_HREDRAW | CS_VREDRAW))) {
            Invalidate(TRUE);
        } else {
            QRegion exposed(0, 0, width, height);
            exposed -= QRegion(0, 0, oldWidth, oldHeight);
            if (!exposed.isEmpty()) {
                *m_updateRegion |= exposed;
                m_erasePending = true;
                SchedulePaint();
            }
        }
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
        if (FromHandle(handle) != this)
            return;
    }
    CPoint position(m_widget->x(), m_widget->y());
    if (m_style & WS_CHILD) {
        const int parentInset = GetParent() ? GetParent()->m_inset : 0;
        position.Offset(-parentInset, -parentInset);
    }
    position.Offset(m_inset, m_inset);
    if (first || position.x != m_lastX || position.y != m_lastY) {
        m_lastX = position.x;
        m_lastY = position.y;
        SendMessage(WM_MOVE, 0, MAKELPARAM(position.x, position.y));
    }
}

void CWnd::ResizeSurface(int width, int height) {
    COLORREF background = GetSysColor(COLOR_WINDOW);
    if (m_classBackground && m_classBackground->style == BS_SOLID)
        background = m_classBackground->color;
    auto surface = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    surface->fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    if (m_surface) {
        QPainter painter(surface.get());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), *m_surface);
    }
    m_surface = std::move(surface);
}

namespace {

// Where a top-level window of the given rectangle may stand: where it is when enough of its top
// (its caption) lies on some screen, else moved onto the screen nearest to it, as far inside as
// it fits. A position restored from another screen layout, or from a file edited by hand, so
// never puts a window where it cannot be seen or grabbed.
QPoint KeepOnScreen(int x, int y, int width, int height) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QPoint(x, y);
    constexpr long long kVisible = 32;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const long long needWidth = std::min<long long>(width, kVisible);
    const long long needHeight = std::min<long long>(height, kVisible);
    const long long left = x, top = y, right = left + width,
                    bottom = top + std::max<long long>(needHeight, 1);
    QScreen* nearest = screens.front();
    double nearestDistance = -1;
    for (QScreen* screen : screens) {
        const QRect available = screen->availableGeometry();
        const long long shownWidth = std::min<long long>(right, available.left() + available.width()) -
                                     std::max<long long>(left, available.left());
        const long long shownHeight = std::min<long long>(bottom, available.top() + available.height()) -
                                      std::max<long long>(top, available.top());
        if (shownWidth >= needWidth && shownHeight >= needHeight)
            return QPoint(x, y);
        const long long dx = available.center().x() - (left + width / 2);
        const long long dy = available.center().y() - (top + height / 2);
        // The differences reach about 2^32, whose squares would overflow 64 bits.
        const double distance = static_cast<double>(dx) * static_cast<double>(dx) +
                                static_cast<double>(dy) * static_cast<double>(dy);
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    const QRect available = nearest->availableGeometry();
    const auto inside = [](int position, int size, int low, int extent) {
        return size >= extent ? low : std::clamp(position, low, low + extent - size);
    };
    return QPoint(inside(x, width, available.left(), available.width()),
                  inside(y, height, available.top(), available.height()));
}

} // namespace

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!m_widget)
        return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (!(m_style & WS_CHILD)) {
        const QPoint kept = KeepOnScreen(x, y, width, height);
        x = kept.x();
        y = kept.y();
    }
    if (m_style & WS_CHILD) {
        const int parentInset = GetParent() ? GetParent()->m_inset : 0;
        m_widget->setGeometry(x + parentInset, y + parentInset, width, height);
    } else {
        m_widget->move(x, y);
        m_widget->resize(std::max(width, 1), std::max(height, 1));
    }
    const int oldWidth = m_clientWidth, oldHeight = m_clientHeight;
    NoteGeometry();
    if (repaint && m_hWnd && (oldWidth != m_clientWidth || oldHeight != m_clientHeight))
        Invalidate(TRUE);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!m_widget)
        return FALSE;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        CRect rect;
        GetWindowRect(&rect);
        if (m_style & WS_CHILD) {
            if (CWnd* parent = GetParent())
                parent->ScreenToClient(&rect);
        }
        // Position and size apart, so that a position near the int limits cannot overflow.
        const int left = (flags & SWP_NOMOVE) ? rect.left : x;
        const int top = (flags & SWP_NOMOVE) ? rect.top : y;
        const int width = (flags & SWP_NOSIZE) ? rect.Width() : cx;
        const int height = (flags & SWP_NOSIZE) ? rect.Height() : cy;
        MoveWindow(left, top, width, height, !(flags & SWP_NOREDRAW));
    }
    if (!(flags & SWP_NOZORDER) && insertAfter && m_widget) {
        if (insertAfter->m_hWnd == HWND_TOP || insertAfter->m_hWnd == HWND_TOPMOST)
            m_widget->raise();
        else if (insertAfter->m_hWnd == HWND_BOTTOM)
            m_widget->lower();
        else if (CWnd* sibling = FromHandle(insertAfter->m_hWnd); sibling && sibling->m_widget)
            m_widget->stackUnder(sibling->m_widget);
    }
    if (flags & SWP_FRAMECHANGED) {
        UpdateInset();
        NoteGeometry();
        if (m_widget)
            m_widget->update();
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOWNA);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CWnd::ShowWindow(int command) {
    if (!m_widget)
        return FALSE;
    const BOOL wasVisible = (m_style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    if (show != static_cast<bool>(wasVisible))
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!m_widget)
        return wasVisible;
    if (show)
        m_style |= WS_VISIBLE;
    else
        m_style &= ~WS_VISIBLE;
    switch (command) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_widget->showMaximized();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        m_widget->showMinimized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (m_style & WS_CHILD)
            m_widget->show();
        else
            m_widget->showNormal();
        break;
    default:
        m_widget->show();
        break;
    }
    if (show) {
        NoteGeometry();
        if (m_updateRegion && !m_updateRegion->isEmpty())
            SchedulePaint();
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return m_widget && m_widget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!m_widget)
        return FALSE;
    const BOOL wasDisabled = (m_style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        m_style &= ~WS_DISABLED;
    else
        m_style |= WS_DISABLED;
    m_widget->setEnabled(enable != 0);
    if (wasDisabled != !enable)
        SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_widget && !(m_style & WS_DISABLED);
}

CWnd* CWnd::WindowFromPoint(POINT screenPoint) {
    return FromWidget(QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y)));
}

// --- Painting --------------------------------------------------------------------------------

QWidget* CWnd::GetWidget() const {
    return m_widget;
}

QImage& CWnd::GetSurfaceImage() {
    if (!m_surface)
        m_surface = std::make_unique<QImage>();
    return *m_surface;
}

void CWnd::ShowSurfaceArea(const QRect& clientRect) {
    if (!m_widget || m_redrawOff)
        return;
    const QRect area = clientRect.translated(m_inset, m_inset);
    if (m_flushNow && m_widget->isVisible())
        m_widget->repaint(area);
    else
        m_widget->update(area);
}

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    if (!m_updateRegion)
        return;
    const QRect client(0, 0, std::max(m_clientWidth, 0), std::max(m_clientHeight, 0));
    QRect area = client;
    if (rect)
        area = QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top) & client;
    if (area.isEmpty())
        return;
    *m_updateRegion |= area;
    if (erase)
        m_erasePending = true;
    SchedulePaint();
}

void CWnd::ValidateRect(LPCRECT rect) {
    if (!m_updateRegion)
        return;
    if (!rect) {
        *m_updateRegion = QRegion();
        return;
    }
    *m_updateRegion -= QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}

BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL) const {
    if (!m_updateRegion || m_updateRegion->isEmpty()) {
        if (rect)
            *rect = RECT{};
        return FALSE;
    }
    if (rect) {
        const QRect box = m_updateRegion->boundingRect();
        *rect = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    }
    return TRUE;
}

void CWnd::DispatchPaint() {
    if (!m_updateRegion || m_updateRegion->isEmpty() || m_inPaint)
        return;
    m_inPaint = true;
    const HWND handle = m_hWnd;
    SendMessage(WM_PAINT);
    if (FromHandle(handle) == this)
        m_inPaint = false;
}

void CWnd::UpdateWindow() {
    if (!m_updateRegion || m_updateRegion->isEmpty() || !IsWindowVisible() || m_redrawOff)
        return;
    const HWND handle = m_hWnd;
    m_flushNow = true;
    DispatchPaint();
    if (FromHandle(handle) == this)
        m_flushNow = false;
}

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) {
    if (!m_hWnd)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE)
        ValidateRect(rect);
    if ((flags & RDW_ALLCHILDREN) && m_widget) {
        for (QObject* object : m_widget->children()) {
            if (CWnd* child = FromWidget(qobject_cast<QWidget*>(object)); child && child != this)
                child->RedrawWindow(nullptr, nullptr, flags);
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow();
    return TRUE;
}

void CWnd::SetRedraw(BOOL redraw) {
    SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
}

HDC CWnd::BeginPaint(LPPAINTSTRUCT paint) {
    if (!paint || !m_hWnd)
        return nullptr;
    const QRegion region = m_updateRegion ? *m_updateRegion : QRegion();
    if (m_updateRegion)
        *m_updateRegion = QRegion();
    const bool erase = m_erasePending;
    m_erasePending = false;
    HDC dc = CreateWindowDC(m_hWnd, true, region);
    paint->hdc = dc;
    const QRect box = region.boundingRect();
    paint->rcPaint =
        region.isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    paint->fErase = erase ? TRUE : FALSE;
    if (erase && SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0))
        paint->fErase = FALSE;
    return dc;
}

void CWnd::EndPaint(LPPAINTSTRUCT paint) {
    if (!paint || !paint->hdc)
        return;
    ReleaseWindowDC(paint->hdc);
    paint->hdc = nullptr;
}

CDC* CWnd::GetDC() {
    HDC handle = ::GetDC(m_hWnd);
    if (!handle)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(handle);
    return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc)
        return 0;
    HDC handle = dc->Detach();
    delete dc;
    return ::ReleaseDC(m_hWnd, handle);
}

// --- Text and font ---------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR text) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void CWnd::GetWindowText(CString& text) const {
    auto* self = const_cast<CWnd*>(this);
    const int length = static_cast<int>(self->SendMessage(WM_GETTEXTLENGTH));
    if (length <= 0) {
        text.Empty();
        return;
    }
    char* buffer = text.GetBuffer(length + 1);
    const int copied = static_cast<int>(
        self->SendMessage(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer)));
    text.ReleaseBuffer(std::max(copied, 0));
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    if (!buffer || maxCount <= 0)
        return 0;
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                                                 reinterpret_cast<LPARAM>(buffer)));
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr),
                redraw ? TRUE : FALSE);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)));
}

// --- Input -----------------------------------------------------------------------------------

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    if (!m_widget)
        return old;
    if (QWidget* top = m_widget->window(); top && top->isVisible() && !top->isActiveWindow())
        top->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
    return old;
}

BOOL CWnd::SetForegroundWindow() {
    QWidget* top = m_widget ? m_widget->window() : nullptr;
    if (!top || !top->isVisible())
        return FALSE;
    top->raise();
    top->activateWindow();
    return TRUE;
}

CWnd* CWnd::GetFocus() {
    return FromWidget(QApplication::focusWidget());
}

CWnd* CWnd::SetCapture() {
    const HWND old = g_capture;
    g_capture = m_hWnd;
    // Platforms without a pointer of their own cannot grab; the layer routes the events itself.
    if (m_widget && m_widget->isVisible() && !UsesEventPointerPosition())
        m_widget->grabMouse();
    SetCursorTargetWidget(m_widget);
    if (old && old != m_hWnd) {
        if (CWnd* previous = FromHandle(old); previous && previous->m_widget)
            previous->m_widget->releaseMouse();
        ::SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    return FromHandle(old);
}

CWnd* CWnd::GetCapture() {
    return FromHandle(g_capture);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    if (!m_hWnd)
        return 0;
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        const HWND handle = m_hWnd;
        QObject::connect(timer, &QTimer::timeout, [handle, id] {
            if (!CWnd::FromHandle(handle))
                return;
            MSG message{handle, WM_TIMER, id, 0, timeGetTime(), g_pointer};
            if (!WalkPreTranslate(&message))
                ::SendMessage(handle, WM_TIMER, id, 0);
        });
    }
    // The system's shortest interval is 10 ms.
    timer->start(static_cast<int>(std::max<UINT>(elapse, 10)));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    auto found = m_timers.find(id);
    if (found == m_timers.end() || !found->second->isActive())
        return FALSE;
    found->second->stop();
    return TRUE;
}

UINT CWnd::GetTimerElapse(UINT_PTR id) const {
    auto found = m_timers.find(id);
    if (found == m_timers.end() || !found->second->isActive())
        return 0;
    return static_cast<UINT>(found->second->interval());
}

// --- Event translation -----------------------------------------------------------------------

bool CWnd::TranslateWidgetEvent(QEvent* event) {
    if (!m_hWnd)
        return false;
    const HWND handle = m_hWnd;
    switch (event->type()) {
    case QEvent::Paint: {
        if (!m_ownWidget)
            return false;
        auto* paint = static_cast<QPaintEvent*>(event);
        QPainter painter(m_widget);
        const int width = m_widget->width(), height = m_widget->height();
        const auto line = [&painter](int x, int y, int w, int h, COLORREF color) {
            painter.fillRect(QRect(x, y, w, h), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        };
        // The border, outermost first.
        int edge = 0;
        if (m_inset > 0 && (m_style & WS_BORDER) &&
            !(!(m_style & WS_CHILD) && (m_style & WS_CAPTION) == WS_CAPTION)) {
            const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
            line(0, 0, width, 1, frame);
            line(0, height - 1, width, 1, frame);
            line(0, 0, 1, height, frame);
            line(width - 1, 0, 1, height, frame);
            edge = 1;
        }
        const auto bevel = [&](int at, COLORREF topLeft, COLORREF bottomRight) {
            line(at, at, width - 2 * at, 1, topLeft);
            line(at, at, 1, height - 2 * at, topLeft);
            line(at, height - 1 - at, width - 2 * at, 1, bottomRight);
            line(width - 1 - at, at, 1, height - 2 * at, bottomRight);
        };
        if (m_exStyle & WS_EX_CLIENTEDGE) {
            bevel(edge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            bevel(edge + 1, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
            edge += 2;
        }
        if (m_exStyle & WS_EX_STATICEDGE)
            bevel(edge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        if (m_surface && !m_surface->isNull()) {
            const QRect client(m_inset, m_inset, m_clientWidth, m_clientHeight);
            for (const QRect& part : paint->region()) {
                const QRect target = part & client;
                if (!target.isEmpty())
                    painter.drawImage(target.topLeft(), *m_surface, target.translated(-m_inset, -m_inset));
            }
        }
        return true;
    }
    case QEvent::Resize:
    case QEvent::Move:
        // A size change reaches the handlers, which read what they show, only after a long job.
        if (g_holdDepth > 0)
            g_geometryHeld = true;
        else
            NoteGeometry();
        return false;
    case QEvent::Show:
        if (m_updateRegion && !m_updateRegion->isEmpty())
            SchedulePaint();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return TranslateMouseEvent(event);
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        SyncModifierStates(wheel->modifiers());
        const QPoint global = wheel->globalPosition().toPoint();
        g_pointer = POINT{global.x(), global.y()};
        const UINT flags = MouseFlags(wheel->buttons(), wheel->modifiers());
        const LPARAM position = MAKELPARAM(global.x(), global.y());
        const QPoint delta = wheel->angleDelta();
        if (delta.y() != 0)
            DeliverInput(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(flags), delta.y()), position);
        if (delta.x() != 0 && CWnd::FromHandle(handle) == this)
            DeliverInput(WM_MOUSEHWHEEL, MAKEWPARAM(static_cast<int>(flags), delta.x()), position);
        event->accept();
        return true;
    }
    case QEvent::Leave:
        if (g_hover == handle) {
            g_hover = nullptr;
            if (m_trackLeave) {
                m_trackLeave = false;
                SendMessage(WM_MOUSELEAVE);
            }
        }
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return TranslateKeyEvent(event);
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        static QPointer<QWidget> lastFocus;
        if (event->type() == QEvent::FocusIn) {
            CWnd* old = FromWidget(lastFocus.data());
            lastFocus = m_widget;
            SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old && old != this ? old->m_hWnd : nullptr));
        } else {
            CWnd* next = FromWidget(QApplication::focusWidget());
            SendMessage(WM_KILLFOCUS,
                        reinterpret_cast<WPARAM>(next && next != this ? next->m_hWnd : nullptr));
        }
        return false;
    }
    case QEvent::InputMethod: {
        // The input method's composition: a start when a preedit text first appears, the
        // committed text as a result string, an end when the preedit is gone. Only windows whose
        // input method is open (ImmSetOpenStatus) receive these.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!m_composing && !input->preeditString().isEmpty()) {
            m_composing = true;
            SendMessage(WM_IME_STARTCOMPOSITION);
        }
        if (!input->commitString().isEmpty()) {
            SetImeResultString(Utf16ToCp932(input->commitString().toStdU16String()));
            if (CWnd::FromHandle(handle) == this)
                SendMessage(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
            SetImeResultString(CString());
        }
        if (m_composing && input->preeditString().isEmpty() && CWnd::FromHandle(handle) == this) {
            m_composing = false;
            SendMessage(WM_IME_ENDCOMPOSITION);
        }
        event->accept();
        return true;
    }
    case QEvent::ContextMenu: {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // Mouse context menus come from the right button's release (DefWindowProc); the key
        // sends one with the position -1, -1.
        if (menu->reason() == QContextMenuEvent::Keyboard)
            DeliverInput(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle), MAKELPARAM(-1, -1));
        event->accept();
        return true;
    }
    case QEvent::Close:
        if (g_holdDepth > 0) {
            if (std::find(g_closesHeld.begin(), g_closesHeld.end(), handle) == g_closesHeld.end())
                g_closesHeld.push_back(handle);
        } else {
            SendMessage(WM_CLOSE);
        }
        event->ignore();
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (!(m_style & WS_CHILD)) {
            // Modifiers released over a window of Qt's own (a file dialog) were never seen here.
            // Platforms without a keyboard (offscreen) have nothing to read.
            if (event->type() == QEvent::WindowActivate && !UsesEventPointerPosition())
                SyncModifierStates(QGuiApplication::queryKeyboardModifiers());
            SendMessage(WM_ACTIVATE, event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
        }
        return false;
    default:
        return false;
    }
}

LRESULT CWnd::DeliverInput(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{m_hWnd, message, wParam, lParam, timeGetTime(), g_pointer};
    if (WalkPreTranslate(&msg))
        return 0;
    return ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool CWnd::TranslateMouseEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    event->accept();
    SyncModifierStates(mouse->modifiers());
    SyncButtonStates(mouse->buttons());
    const QPoint global = mouse->globalPosition().toPoint();
    g_pointer = POINT{global.x(), global.y()};
    const HWND self = m_hWnd;

    CWnd* target = g_capture ? FromHandle(g_capture) : this;
    if (!target || !target->m_widget)
        target = this;
    QPoint local = mouse->position().toPoint() - QPoint(m_inset, m_inset);
    if (target != this)
        local = target->m_widget->mapFromGlobal(global) - QPoint(target->m_inset, target->m_inset);

    UINT message = 0;
    const Qt::MouseButton button = mouse->button();
    const bool doubleClicks = (target->m_classStyle & CS_DBLCLKS) != 0;
    switch (event->type()) {
    case QEvent::MouseMove:
        message = WM_MOUSEMOVE;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const bool dbl = event->type() == QEvent::MouseButtonDblClick && doubleClicks;
        if (button == Qt::LeftButton)
            message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        else if (button == Qt::RightButton)
            message = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        else if (button == Qt::MiddleButton)
            message = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        break;
    }
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton)
            message = WM_LBUTTONUP;
        else if (button == Qt::RightButton)
            message = WM_RBUTTONUP;
        else if (button == Qt::MiddleButton)
            message = WM_MBUTTONUP;
        break;
    default:
        break;
    }
    if (!message)
        return true;

    if (!g_capture) {
        // A window that the pointer left for another hears of it.
        if (g_hover != self) {
            const HWND previous = g_hover;
            g_hover = self;
            if (CWnd* left = FromHandle(previous); left && left->m_trackLeave) {
                left->m_trackLeave = false;
                left->SendMessage(WM_MOUSELEAVE);
            }
            if (FromHandle(self) != this)
                return true;
        }
        SetCursorTargetWidget(m_widget);
        const bool inClient =
            local.x() >= 0 && local.y() >= 0 && local.x() < m_clientWidth && local.y() < m_clientHeight;
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(self),
                    MAKELPARAM(inClient ? HTCLIENT : HTBORDER, static_cast<int>(message)));
        if (FromHandle(self) != this)
            return true;
    } else {
        SetCursorTargetWidget(target->m_widget);
    }
    if (message == WM_MOUSEMOVE) {
        if (local.x() == target->m_lastMouseX && local.y() == target->m_lastMouseY &&
            target->m_lastMouseValid)
            return true;
    }
    target->m_lastMouseX = local.x();
    target->m_lastMouseY = local.y();
    target->m_lastMouseValid = true;
    target->DeliverInput(message, MouseFlags(mouse->buttons(), mouse->modifiers()),
                         MAKELPARAM(local.x(), local.y()));
    return true;
}

bool CWnd::TranslateKeyEvent(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The program's own shortcut table decides; the toolkit's shortcuts never see the keys
        // of the program's windows.
        event->accept();
        return true;
    }
    event->accept();
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && key->isAutoRepeat())
        return true;
    const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
    UINT virtualKey = 0;
    const quint32 scanCode = key->nativeScanCode();
    if (scanCode > 8 && !keypad && QGuiApplication::platformName() == QLatin1String("xcb"))
        virtualKey = VirtualKeyFromScanCode(scanCode - 8);
    if (!virtualKey)
        virtualKey = VirtualKeyFromQtKey(key->key(), keypad);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    SyncModifierStates(modifiers);
    if (virtualKey)
        SetKeyStateDown(virtualKey, press);
    const bool alt = (modifiers & Qt::AltModifier) || (press && virtualKey == VK_MENU);
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    const bool system = (alt && !control) || virtualKey == VK_F10;
    const HWND self = m_hWnd;
    DWORD lParam = 1 | ((scanCode & 0xFF) << 16);
    if (alt)
        lParam |= 1u << 29;
    if (!press)
        lParam |= (1u << 30) | (1u << 31);
    else if (key->isAutoRepeat())
        lParam |= 1u << 30;
    if (virtualKey) {
        MSG msg{
            self,          press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP),
            virtualKey,    static_cast<LPARAM>(lParam),
            timeGetTime(), g_pointer};
        if (WalkPreTranslate(&msg))
            return true;
        ::SendMessage(self, msg.message, msg.wParam, msg.lParam);
    }
    if (!press || !FromHandle(self))
        return true;
    // The characters of the key, as the message loop's translation makes them: CP932 bytes one
    // by one.
    const QString text = key->text();
    if (text.isEmpty() || text == QStringLiteral("\x7f"))
        return true;
    const CString bytes = Utf16ToCp932(text.toStdU16String());
    for (int i = 0; i < bytes.GetLength(); ++i) {
        if (!FromHandle(self))
            break;
        ::SendMessage(self, system ? WM_SYSCHAR : WM_CHAR, static_cast<BYTE>(bytes[i]),
                      static_cast<LPARAM>(lParam));
    }
    return true;
}

// --- Free functions --------------------------------------------------------------------------

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window)
        return 0;
    if (!OnUiThread() && qApp) {
        // Another thread waits until the user-interface thread has handled the message.
        LRESULT result = 0;
        QMetaObject::invokeMethod(
            CMessageDispatcher::Instance(),
            [&] {
                if (CWnd* target = CWnd::FromHandle(window))
                    result = target->WindowProc(message, wParam, lParam);
            },
            Qt::BlockingQueuedConnection);
        return result;
    }
    CWnd* target = CWnd::FromHandle(window);
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || !CWnd::FromHandle(window) || !qApp)
        return FALSE;
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(SPostedMessage{window, message, wParam, lParam, timeGetTime()});
    if (!g_wakePending) {
        g_wakePending = true;
        QCoreApplication::postEvent(CMessageDispatcher::Instance(), new QEvent(kPostedEvent));
    }
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return CWnd::FromHandle(window) != nullptr;
}

HWND GetFocus() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->m_hWnd : nullptr;
}

HWND GetCapture() {
    return CWnd::FromHandle(g_capture) ? g_capture : nullptr;
}

BOOL ReleaseCapture() {
    const HWND old = g_capture;
    g_capture = nullptr;
    if (CWnd* window = CWnd::FromHandle(old)) {
        if (QWidget* widget = window->GetWidget(); widget && QWidget::mouseGrabber() == widget)
            widget->releaseMouse();
        window->SendMessage(WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (!track)
        return FALSE;
    CWnd* window = CWnd::FromHandle(track->hwndTrack);
    if (!window)
        return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        if (track->dwFlags & TME_LEAVE)
            window->m_trackLeave = false;
        return TRUE;
    }
    if (track->dwFlags & TME_LEAVE) {
        if (g_hover != track->hwndTrack) {
            // The pointer is elsewhere already: the system tells at once.
            ::PostMessage(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
        } else {
            window->m_trackLeave = true;
        }
    }
    return TRUE;
}

BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (window && it->window != window)
            continue;
        if ((first || last) && (it->message < first || it->message > last))
            continue;
        if (message)
            *message = MSG{it->window, it->message, it->wParam, it->lParam, it->time, g_pointer};
        if (remove & PM_REMOVE)
            g_queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

int RemovePostedMessages(HWND window, UINT first, UINT last) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    const auto before = g_queue.size();
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [&](const SPostedMessage& posted) {
                                     return posted.window == window &&
                                            (!(first || last) ||
                                             (posted.message >= first && posted.message <= last));
                                 }),
                  g_queue.end());
    return static_cast<int>(before - g_queue.size());
}

void DispatchPostedMessages() {
    if (!OnUiThread())
        return;
    CMessageDispatcher::DrainPosted(true);
    DispatchPendingPaints();
}

void SetPreTranslateHook(PreTranslateHook hook) {
    g_preTranslateHook = hook;
}
