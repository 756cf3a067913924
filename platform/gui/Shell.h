#pragma once

// What the program asks of the desktop: opening a web address or a file with the desktop's
// handler, starting a program (its own executable again among them) with an argument vector,
// and dragging a file out to another program. No shell ever runs: arguments reach the started
// program exactly as given.

#include "platform/core/Collections.h"
#include "platform/gui/Handles.h"

class CWnd;

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;

// A web address (http:, https:, mailto:, file:) or an existing file or folder; false when there
// is nothing to open or no handler took it.
bool OpenWithDesktop(const CString& target);
// Starts an executable with these arguments and does not wait for it; false when it could not
// be started.
bool StartProgram(const CString& path, const CStringArray& arguments);
// Starts the program's own executable again.
bool RelaunchProgram(const CStringArray& arguments);
// Opens an existing file as plain text in the desktop's text editor: the default application
// for text/plain (the desktop's mimeapps.list), else the first known graphical editor on the
// PATH, else the desktop's handler for the file. The path is the editor's one argument.
bool OpenInTextEditor(const CString& path);
// Splits a command line the way the other platform's programs read theirs: blanks separate
// arguments, double quotes group blanks into one and are removed, backslashes before a quote
// escape it in pairs.
CStringArray SplitCommandLine(const CString& commandLine);
// The desktop's form of the other platform's call: a program file (the program's own executable
// or any executable) is started with parameters split by SplitCommandLine, anything else is
// opened with OpenWithDesktop. Returns a value above 32 on success, as the system's call does.
INT_PTR ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, int show);

// Drags an existing file out of source (offered as a file address and as a file list) and
// returns the effect the target chose, DROPEFFECT_NONE when none took it or the file is missing.
DWORD DragFileOut(CWnd* source, const CString& path, DWORD allowedEffects);
