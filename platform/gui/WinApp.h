#pragma once

// The application object: one per process, made before the program's entry runs. AfxWinMain
// makes the toolkit's application on the desktop's platform, installs the message-box sink that
// shows real boxes and the clipboard host, then runs InitInstance, Run and ExitInstance. Between
// the messages, when the loop is about to wait, OnIdle updates the buttons of the frames' bars.

#include "platform/core/String.h"
#include "platform/gui/Wnd.h"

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

// The program's entry (main calls it).
int AfxWinMain(int argc, char** argv);
// Ends the message loop with exitCode once the current message is handled.
void PostQuitMessage(int exitCode);
