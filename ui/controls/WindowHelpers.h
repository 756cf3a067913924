#pragma once

// The window helpers that the controls of this folder need: the plain window class of the
// custom-drawn windows, the placeholder rectangle of a dialog control and the screen's depth.

#include "platform/gui/Wnd.h"

// The class with double clicks, the arrow cursor, no background brush and no icon that every
// custom-drawn window of the program is created with.
LPCTSTR RegisterPlainWndClass();
// The rectangle of the dialog's control id in the dialog's client coordinates; the control is
// hidden, as it only marks where a custom window goes. An empty rectangle when there is no such
// control.
CRect GetDlgItemRectAndHide(CWnd* dialog, int id);
// Bits per pixel of the screen.
int GetScreenBitDepth();
