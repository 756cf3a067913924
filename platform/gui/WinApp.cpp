#include "platform/gui/WinApp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "platform/gui/Clipboard.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/QtMessageBox.h"

namespace {

CWinApp* g_application = nullptr;
bool g_messagesSinceIdle = true;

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
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QMetaObject::Connection awake, blocking;
    if (dispatcher) {
        // The idle time comes when the loop is about to wait after it has handled messages.
        awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake,
                                 [] { g_messagesSinceIdle = true; });
        blocking = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (!g_messagesSinceIdle)
                return;
            g_messagesSinceIdle = false;
            LONG count = 0;
            while (OnIdle(count++) && count < 100) {
            }
        });
    }
    m_exitCode = QApplication::exec();
    if (dispatcher) {
        QObject::disconnect(awake);
        QObject::disconnect(blocking);
    }
    return ExitInstance();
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
    int result = 0;
    if (app->InitInstance())
        result = app->Run();
    else
        result = app->ExitInstance();
    InstallGuiClipboard(nullptr);
    InstallGuiMessageBoxSink(nullptr);
    return result;
}
