#pragma once

// Insert marks: the line that shows where a dragged row or item will go in a list or tree
// control. The toolkit paints those controls' items itself, so a line inverted into the window's
// device context would never show over them; instead the control keeps the mark as its own state
// and shows it on top of its items until it is moved or hidden. User-interface thread only.

#include "platform/gui/Gdi.h"

class CWnd;

// Shows the mark over rect (client coordinates of control) in the colour of the window text;
// a null or empty rect hides it.
void SetInsertMarkRect(CWnd* control, const RECT* rect);
// The client rectangle of the shown mark; false (and rect untouched) while none is shown.
bool GetInsertMarkRect(CWnd* control, RECT* rect);

// For tests: the colour the user sees at a client point of control (its children included);
// CLR_INVALID outside it.
COLORREF GetShownPixel(CWnd* control, POINT point);
