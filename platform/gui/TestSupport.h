#pragma once

// Support for tests, benchmarks and tools: the application object on the offscreen platform,
// input sent through the toolkit's events (so that it takes the same road as a user's), pixels of
// window surfaces, and pictures written for a person to look at. The header includes no toolkit
// header, so files with CP932 literals can use it.

#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Messages.h"

class CWnd;

// Creates the process's application object once (on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise). Safe to call again.
void EnsureGuiApplication();

// Mouse messages carry no Alt flag; SimulateMouse takes this one to hold Alt with the event.
constexpr UINT kSimulatedAlt = 0x0100;

// Sends one mouse event to window at a client point: message is WM_MOUSEMOVE or a button
// message (WM_LBUTTONDBLCLK sends the toolkit's double click); keyFlags MK_SHIFT, MK_CONTROL and
// kSimulatedAlt hold the modifiers. The buttons held are remembered between calls.
void SimulateMouse(CWnd* window, UINT message, CPoint point, UINT keyFlags = 0);
// A wheel turn of delta (120 per notch) at a client point.
void SimulateWheel(CWnd* window, CPoint point, int delta, UINT keyFlags = 0);
// The pointer leaves the window.
void SimulateMouseLeave(CWnd* window);
// A key press or release for window's widget; text is what the key types (CP932).
void SimulateKey(CWnd* window, UINT virtualKey, bool press, bool shift = false, bool control = false,
                 bool alt = false, const char* text = nullptr, bool autoRepeat = false);
// What the input method sends to window's widget: its preedit text (empty when the composition
// ends) and the text it commits (CP932 both; empty for none).
void SimulateComposition(CWnd* window, const CString& preedit, const CString& commit);
// Releases every button that SimulateMouse holds and forgets the modifiers.
void ResetSimulatedInput();

// What the window system does to a window's widget: gives it a new size, or asks it to close.
void SimulateWidgetResize(CWnd* window, int width, int height);
void SimulateCloseRequest(CWnd* window);
// Shows a top-level window and makes it the active one, as a user's click would.
void ShowAndActivate(CWnd* window);
// Runs the event loop for about milliseconds (timers fire, posted messages and paints are
// dispatched).
void ProcessEvents(int milliseconds);
// Runs app's message loop, idle time included, for milliseconds of real time.
class CWinApp;
void RunMessageLoopFor(CWinApp& app, int milliseconds);
// Counts the paints of the widgets inside toolbars from Begin to End (which answers the count).
void BeginCountingToolBarPaints();
int EndCountingToolBarPaints();
// Paints what is pending and shows the window's surface on its widget at once.
void FlushWindow(CWnd* window);

// A pixel of the window's client surface; CLR_INVALID outside it.
COLORREF GetSurfacePixel(CWnd* window, int x, int y);

// The window as the user sees it (child windows included), in client pixels: the toolkit's
// drawing of controls as well as the window's own surface.
struct SShownPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? CLR_INVALID
                                                           : pixels[static_cast<size_t>(y * width + x)];
    }
};
SShownPicture GrabShownPicture(CWnd* window);

// Writes the window as the user sees it (border and child windows included), or a bitmap (8-bit
// ones through their colour table), as a PNG file. False when it cannot be written.
bool WriteWindowPng(CWnd* window, const CString& path);
bool WriteBitmapPng(HBITMAP bitmap, const CString& path);
// The same into the folder that CINDEL_SNAPSHOT_DIR names, as name + ".png"; nothing (false)
// when the variable is not set.
bool SaveWindowSnapshot(CWnd* window, const char* name);
bool SaveBitmapSnapshot(HBITMAP bitmap, const char* name);
