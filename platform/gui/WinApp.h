#pragma once

// The application object: one per process, made before the program's entry runs. AfxWinMain
// makes the toolkit's application on the desktop's platform, installs the message-box sink that
// shows real boxes and the clipboard host, then runs InitInstance, Run and ExitInstance.
//
// Idle time runs as the framework's loop runs it: once the loop has handled every waiting event
// and is about to wait, OnIdle is called with a count from 0 up until it answers FALSE; after that
// it is not called again until a real message arrives (input, a timer, a posted message, socket
// activity, activation). What idle work causes by itself (repaints, layout, the widgets' own
// change notifications) is no such message, so a program at rest does not spin.

#include "platform/core/String.h"
#include "platform/gui/Wnd.h"

class QEventLoop;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    ~CWinApp() override;

    // FALSE ends the program before the loop.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Runs the message loop until PostQuitMessage (the main frame's destruction posts it).
    virtual int Run();
    // Runs loop (the toolkit's main loop when null) with the idle time above until it ends; the
    // loop's result.
    int RunMessageLoop(QEventLoop* loop);
    // count is 0 for the first call after messages were handled; TRUE asks for more calls.
    virtual BOOL OnIdle(LONG count);

    const CString& GetAppName() const { return m_appName; }
    void SetAppName(LPCTSTR name) { m_appName = name ? name : ""; }

    CWnd* m_pMainWnd = nullptr;
    int m_exitCode = 0;

private:
    CString m_appName;
};

// Null before the application object exists.
CWinApp* AfxGetApp();
// The application's main window; null when there is none.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// The idle passes run since the process started (for tests and diagnostics).
long GetIdlePassCount();
// The end of the desktop session asks the main window, as WM_QUERYENDSESSION: FALSE when it
// wants the session to go on (the user cancelled a save question). TRUE without a main window.
BOOL QueryEndSession();
// The session ends without leave to ask the user: the main window is told (WM_ENDSESSION with
// TRUE) so that it keeps its settings and unsaved work without a question.
void EndSessionWithoutInteraction();

// The program's entry (main calls it).
int AfxWinMain(int argc, char** argv);
// Ends the message loop with exitCode once the current message is handled.
void PostQuitMessage(int exitCode);
