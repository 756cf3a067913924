#pragma once

// What the frame shares with the menus: the menu bar of a frame built from a menu. Only the
// layer's own sources include this header.

#include <QMenuBar>

#include "platform/gui/Menu.h"

// Fills bar with the menu's top-level items; the sub-menus tell owner before they open and the
// chosen commands go to owner.
void BuildQtMenuBar(HMENU menu, QMenuBar* bar, HWND owner);
