#pragma once

// What dialogs and dialog bars share: the template's font and base units and the making of the
// controls. Only the layer's own sources include this header.

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Wnd.h"

// The font of a template and its base units (average letter width and height in pixels).
void MakeTemplateFont(const SDialogTemplate* dialogTemplate, CFont& font, int& baseX, int& baseY);
// Dialog units to pixels with the base units.
void MapDialogUnits(LPRECT rect, int baseX, int baseY);
// Makes the template's controls on window in the font; returns the first control that takes the
// focus and sets defaultId to a default push button's id when the template has one.
CWnd* CreateTemplateControls(CWnd* window, const SDialogTemplate* dialogTemplate, CFont& font, int baseX,
                             int baseY, UINT* defaultId);
// The window class of dialogs: double clicks, the arrow and the face colour.
LPCTSTR DialogWindowClass();
