#include "platform/gui/WinApp.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSessionManager>
#include <QSocketNotifier>
#include <memory>

#include "platform/core/TerminationSignals.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/QtMessageBox.h"
#include "platform/gui/WndInternal.h"

namespace {

CWinApp* g_application = nullptr;
// A real message arrived since the idle passes last ran out of work.
bool g_messageSinceIdle = true;
bool g_inIdle = false;
long g_idlePasses = 0;
// A signal asked the program to end: a loop that starts later (the main loop after a box shown
// at start) does not run.
bool g_endRequested = false;

// SIGTERM (a logout without a session manager, kill) and SIGINT (Ctrl+C in a terminal) end the
// program as a session end without interaction does: the main window keeps what it can without
// asking (WM_ENDSESSION), then every loop ends and the application closes as after a quit. A
// second signal while the thread is too busy to get to the first ends the process at once.
class CTerminationSignals {
public:
    CTerminationSignals() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_read = ends[0];
        m_write = ends[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_read, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Deliver(); });
        InstallTerminationSignals(m_write);
    }
    ~CTerminationSignals() {
        if (m_read < 0)
            return;
        RemoveTerminationSignals();
        m_notifier.reset();
        ::close(m_write);
        ::close(m_read);
    }
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

private:
    void Deliver() {
        char bytes[64];
        while (::read(m_read, bytes, sizeof bytes) > 0) {
        }
        if (m_ending)
            return;
        m_ending = true;
        g_endRequested = true;
        EndSessionWithoutInteraction();
        // Every running loop ends, modal ones too, so the application unwinds to its exit.
        QCoreApplication::exit(0);
    }

    int m_read = -1;
    int m_write = -1;
    bool m_ending = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// What starts idle time anew: input, activation, timers, sockets and posted messages. Painting,
// layout and the widgets' own notifications that idle work itself causes do not.
bool IsRealMessage(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
    case QEvent::Timer:
    case QEvent::SockAct:
    case QEvent::SockClose:
    case QEvent::MetaCall:
    case QEvent::FileOpen:
    case QEvent::Quit:
        return true;
    default:
        return type >= QEvent::User && type <= QEvent::MaxUser && !IsDeferredPaintEvent(type);
    }
}

class CIdleWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!g_inIdle && IsRealMessage(event->type()))
            g_messageSinceIdle = true;
        return false;
    }
};

} // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_appName(appName ? appName : "") {
    g_application = this;
}

CWinApp::~CWinApp() {
    if (g_application == this)
        g_application = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

BOOL CWinApp::OnIdle(LONG count) {
    if (count == 0)
        RunIdleUpdates();
    return FALSE;
}

int CWinApp::Run() {
    m_exitCode = g_endRequested ? 0 : RunMessageLoop(nullptr);
    return ExitInstance();
}

int CWinApp::RunMessageLoop(QEventLoop* loop) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    CIdleWatcher watcher;
    QMetaObject::Connection blocking;
    if (dispatcher && qApp) {
        qApp->installEventFilter(&watcher);
        blocking = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (!g_messageSinceIdle || g_inIdle)
                return;
            g_messageSinceIdle = false;
            g_inIdle = true;
            // The bound keeps a handler that always asks for more from holding the loop.
            for (LONG count = 0; count < 100; ++count) {
                ++g_idlePasses;
                if (!OnIdle(count))
                    break;
            }
            g_inIdle = false;
        });
    }
    g_messageSinceIdle = true;
    const int result = loop ? loop->exec() : QApplication::exec();
    if (dispatcher && qApp) {
        QObject::disconnect(blocking);
        qApp->removeEventFilter(&watcher);
    }
    return result;
}

long GetIdlePassCount() {
    return g_idlePasses;
}

BOOL QueryEndSession() {
    CWnd* main = AfxGetMainWnd();
    return main ? (main->SendMessage(WM_QUERYENDSESSION, 0, 0) != 0 ? TRUE : FALSE) : TRUE;
}

void EndSessionWithoutInteraction() {
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_ENDSESSION, TRUE, 0);
}

CWinApp* AfxGetApp() {
    return g_application;
}

CWnd* AfxGetMainWnd() {
    if (!g_application || !g_application->m_pMainWnd || !IsWindow(g_application->m_pMainWnd->GetSafeHwnd()))
        return nullptr;
    return g_application->m_pMainWnd;
}

LPCTSTR AfxGetAppName() {
    return g_application ? g_application->GetAppName().GetString() : "";
}

void PostQuitMessage(int exitCode) {
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
            Qt::QueuedConnection);
}

int AfxWinMain(int argc, char** argv) {
    static int count = argc;
    QApplication application(count, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    CQtMessageBoxSink boxes;
    CQtClipboardHost clipboard;
    InstallGuiMessageBoxSink(&boxes);
    InstallGuiClipboard(&clipboard);
    CTerminationSignals terminationSignals;
    // The end of the desktop session asks as closing the main window does; a cancel asks the
    // session manager to cancel the logout. Without leave to talk to the user nothing is asked.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        if (!manager.allowsInteraction()) {
            EndSessionWithoutInteraction();
            return;
        }
        const BOOL proceed = QueryEndSession();
        manager.release();
        if (!proceed)
            manager.cancel();
    });
    int result = 0;
    if (app->InitInstance())
        result = app->Run();
    else
        result = app->ExitInstance();
    InstallGuiClipboard(nullptr);
    InstallGuiMessageBoxSink(nullptr);
    return result;
}
