#pragma once

// What the tests read of the pictures the toolkit shows in menus. No toolkit header, so files
// with CP932 literals can use it.

#include <cstdint>
#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Messages.h"

// The picture of the shown command id of a prepared menu, as cx x cy pixels (0xAARRGGBB, rows
// from the top) in the normal or the disabled mode; false when the item shows no picture.
bool GetShownMenuItemPicture(HMENU menu, UINT id, bool disabled, int cx, int cy,
                             std::vector<uint32_t>* pixels);
// The shown item at position of a prepared menu: its text and whether it opens a sub-menu and
// is enabled; false when there is no such item.
bool GetShownMenuItemAt(HMENU menu, int position, CString* text, bool* subMenu, bool* enabled);
// Opens a prepared menu as a user does (its update handlers run first) and chooses the shown item
// of command id; false when no enabled item has that id.
bool ChooseShownMenuItem(HMENU menu, UINT id);
// The title of the menu that the menu bar shows open now (without its "&"), empty when none.
CString GetOpenMenuBarMenuTitle();
// A key press (and release) for the menu that is open now: a letter chooses its item by access key.
bool PressKeyInOpenMenu(char letter);
