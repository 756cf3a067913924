#pragma once

// Monitors and their work areas (the desktop less its panels), as the toolkit's screens report
// them. Coordinates are those of the virtual desktop.

#include "platform/core/String.h"
#include "platform/gui/Handles.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;
constexpr UINT SPI_GETWORKAREA = 0x0030;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
using LPMONITORINFO = MONITORINFO*;

// The monitor that holds point; with MONITOR_DEFAULTTONULL null when none does.
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info);
// SPI_GETWORKAREA only: the primary monitor's work area into the RECT at parameter.
BOOL SystemParametersInfo(UINT action, UINT value, void* parameter, UINT change);

// The primary screen's bits per pixel (0 when there is no screen), and the name of the
// toolkit's display platform ("xcb", "wayland", "offscreen"...).
int GetPrimaryScreenDepth();
CString GetDisplayPlatformName();
