#pragma once

// The end of the keyboard's add-or-remove drag: the key selection becomes an arbitrary set of
// keys.

#include "platform/core/Types.h"

class IPaneViewServices;

// Makes the key selection of track exactly the keys set in mask (non-zero = selected) and marks
// its notes with redraw; with no key left the selection is cleared (with notification).
void ReplaceKeySelection(IPaneViewServices& view, WORD track, const BYTE mask[128]);
