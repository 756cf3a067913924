#pragma once

// What the window code shares with the cursor and test-support code of the layer.

#include "platform/gui/Messages.h"

class QWidget;

// The widget that SetCursor changes: the one under the pointer, or the capture window's.
QWidget* CursorTargetWidget();
void SetCursorTargetWidget(QWidget* widget);
// The pointer position the layer last saw in an event, in screen coordinates.
POINT LastPointerPosition();
// Whether the platform's pointer position is unknown (offscreen, minimal), so that the position
// seen in events stands for it.
bool UsesEventPointerPosition();
// Whether an event of this type is the layer's own deferred painting (no message of its own).
bool IsDeferredPaintEvent(int eventType);
// While a long job runs on the user-interface thread (CBusyScope), the program's own work waits:
// posted messages, the windows' WM_PAINT passes, their size changes and close requests. The end
// of the outermost hold delivers what arrived meanwhile. Calls nest.
void BeginHoldingWindowWork();
void EndHoldingWindowWork();
// A modal loop inside a long job (a message box the job shows) needs the program's work: the
// hold is lifted, delivering what it kept, and taken up again when the loop ends.
int SuspendHoldingWindowWork();
void ResumeHoldingWindowWork(int depth);
