#pragma once

// The application object and its start-up: folders, the single-instance rule, the write test,
// the main frame and the first file; and the folder functions every settings file uses.

#include <memory>

#include "platform/core/String.h"
#include "platform/gui/WinApp.h"

// Moves the settings folder of an earlier version (beside the program) to the settings folder
// once: only when from is a folder and to is missing or empty. A failed move leaves from whole.
// TRUE when the settings were moved; the move and a failure are reported as output lines.
bool MoveLegacySettings(const CString& from, const CString& to);
// Creates the per-user folder and its
// "Dialog", "CustomToolBar", "MouseTool" and "CustomPopupMenu" folders; existing folders are fine.
void CreateIniFolders();
// "MultiBoot" of "System.ini" (section "General"): a second start runs as its own instance.
BOOL ReadMultiBootSetting();
void WriteMultiBootSetting(BOOL allow);
// Writes and deletes one byte at path; FALSE when that fails, after telling the user which folder
// could not be written and why, that this run keeps no settings, and how to name another folder.
BOOL TestWritable(const CString& path);

// The command line: the first parameter that is not a flag names the file to open.
class CMainFrame;

class CCindelCommandLineInfo {
public:
    void ParseParam(const char* parameter, BOOL flag, BOOL last);
    void Parse(int argc, char** argv);

    CString m_strFileName;
    // The parameters as one text, each in double quotes (what a second start hands over).
    CString m_commandLine;
};

class CCindelApp : public CWinApp {
public:
    CCindelApp();
    ~CCindelApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    // The process's arguments, set by main before the framework starts.
    static void SetArguments(int argc, char** argv);

    // TRUE: start-up goes on; FALSE: a running instance took over.
    BOOL ActivateRunningInstance();
    void OnAppAbout(UINT id);

private:
    CCindelCommandLineInfo m_commandLine;
    // The main frame; its window is gone when the message loop ends, the object goes at exit.
    std::unique_ptr<CMainFrame> m_frame;
};
