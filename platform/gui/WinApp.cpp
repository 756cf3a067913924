#include "platform/gui/WinApp.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <memory>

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
// The write end of the pipe that carries SIGTERM and SIGINT to the user-interface thread.
int g_signalPipe = -1;
// A signal asked the program to end: a loop that starts later (the main loop after a box shown
// at start) does not run.
bool g_endRequested = false;

void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending end.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe, &byte, 1);
    errno = saved;
}

// SIGTERM (a logout without a session manager, kill) and SIGINT (Ctrl+C in a terminal) end the
// program as a session end without interaction does: the main window keeps what it can without
// asking (WM_ENDSESSION), then every loop ends and the application closes as after a quit.
class CTerminationSignals {
public:
    CTerminationSignals() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_read = ends[0];
        g_signalPipe = ends[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_read, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Deliver(); });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT})
            ::sigaction(signal, &action, nullptr);
    }
    ~CTerminationSignals() {
        if (m_read < 0)
            return;
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        for (int signal : {SIGTERM, SIGINT})
            ::sigaction(signal, &action, nullptr);
        m_notifier.reset();
        ::close(g_signalPipe);
        ::close(m_read);
        g_signalPipe = -1;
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
