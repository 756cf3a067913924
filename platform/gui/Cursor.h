#pragma once

// Mouse cursors: the standard shapes and cursors made from AND and XOR planes, as the program's
// own cursor sheet needs them. SetCursor shows a cursor over the window that is handling the
// current mouse message.

#include <vector>

#include "platform/gui/Handles.h"

class QCursor;

inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32512});
inline const LPCTSTR IDC_IBEAM = reinterpret_cast<LPCTSTR>(std::uintptr_t{32513});
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(std::uintptr_t{32514});
inline const LPCTSTR IDC_CROSS = reinterpret_cast<LPCTSTR>(std::uintptr_t{32515});
inline const LPCTSTR IDC_UPARROW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32516});
inline const LPCTSTR IDC_SIZENWSE = reinterpret_cast<LPCTSTR>(std::uintptr_t{32642});
inline const LPCTSTR IDC_SIZENESW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32643});
inline const LPCTSTR IDC_SIZEWE = reinterpret_cast<LPCTSTR>(std::uintptr_t{32644});
inline const LPCTSTR IDC_SIZENS = reinterpret_cast<LPCTSTR>(std::uintptr_t{32645});
inline const LPCTSTR IDC_SIZEALL = reinterpret_cast<LPCTSTR>(std::uintptr_t{32646});
inline const LPCTSTR IDC_NO = reinterpret_cast<LPCTSTR>(std::uintptr_t{32648});
inline const LPCTSTR IDC_HAND = reinterpret_cast<LPCTSTR>(std::uintptr_t{32649});
inline const LPCTSTR IDC_APPSTARTING = reinterpret_cast<LPCTSTR>(std::uintptr_t{32650});
inline const LPCTSTR IDC_HELP = reinterpret_cast<LPCTSTR>(std::uintptr_t{32651});

// A standard cursor (instance null, one of the IDC_ names); shared, never destroyed. Null for
// names the layer does not know.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
// A cursor of width x height pixels from two planes of rows padded to 2 bytes, most significant
// bit first: AND 1 XOR 0 transparent, 0 0 black, 0 1 white, 1 1 inverted screen.
HCURSOR CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane);
BOOL DestroyCursor(HCURSOR cursor);
// Shows cursor (null hides it) over the window of the current mouse message; returns the cursor
// shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The pointer position in screen coordinates.
BOOL GetCursorPos(LPPOINT point);

// What a cursor was made of (for tests and tools): the hot spot and the two planes as given to
// CreateCursor. False for standard cursors.
bool GetCursorShape(HCURSOR cursor, POINT* hotSpot, std::vector<BYTE>* andPlane, std::vector<BYTE>* xorPlane);
const QCursor* GetQtCursor(HCURSOR cursor);

// The wait cursor over the whole program for the object's life (long work on the user-interface
// thread). Nested ones show it once; it goes when the outermost ends.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // For tests: how many wait cursors were made since the process started.
    static long GetShownCount();

private:
    bool m_shown = false;
};
