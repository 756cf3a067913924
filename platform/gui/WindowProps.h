#pragma once

// Window properties: named values that the program attaches to its windows (the main frame
// marks itself so that it can be found), and the top-level windows of the process. Other
// processes reach a running instance through the single-instance socket (InstanceChannel.h).

#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Handles.h"

using HANDLE = void*;

// Names are compared without regard to case, as the system does.
BOOL SetProp(HWND window, LPCTSTR name, HANDLE value);
// Null when the window has no such property.
HANDLE GetProp(HWND window, LPCTSTR name);
// Removes the property and returns its value.
HANDLE RemoveProp(HWND window, LPCTSTR name);
// Whether a top-level window is minimised or maximised.
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Where a top-level window lies: its show state and its normal (restored) rectangle. Stored by
// the program as a 44-byte record, so the layout is fixed.
struct WINDOWPLACEMENT {
    UINT length = 44;
    UINT flags = 0;
    UINT showCmd = 1; // SW_SHOWNORMAL, SW_SHOWMINIMIZED (2) or SW_SHOWMAXIMIZED (3)
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition{0, 0, 0, 0};
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Applies the normal rectangle (moved onto a screen when it lies off every screen) and the show
// state; a rectangle without width or height is not applied. False when there is no such window.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
// Brings a top-level window (or the window of a child) to the front and activates it.
BOOL SetForegroundWindow(HWND window);
// Opens or closes the input method for a window: closed, the window takes no composed text.
// False when there is no such window.
BOOL ImmSetOpenStatus(HWND window, BOOL open);
// The text the input method committed, read while a WM_IME_COMPOSITION with GCS_RESULTSTR is
// handled; empty at any other time. User-interface thread only.
CString ImmGetResultString();
// Set by the layer around the delivery of a committed text.
void SetImeResultString(const CString& text);
// The top-level windows of the layer in the toolkit's order.
std::vector<HWND> GetTopLevelWindows();
