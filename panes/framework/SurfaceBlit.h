#pragma once

// Copying part of a pane's off-screen surface to its window.

#include "platform/core/Geometry.h"

class CDibSection;
class CWnd;

// Copies rect of surface (clipped to the surface) to the window's client area at origin + rect;
// nothing when the window or the surface does not exist yet.
void BlitSurfaceRect(CWnd* window, CDibSection* surface, const CPoint& origin, CRect rect);
