#pragma once

// The end of the keyboard's add-or-remove drag: the key selection becomes an arbitrary set of
// keys. A plain key selection holds one contiguous run; any other set is held by a key selection
// that keeps its own mask and answers every question of the selection from it.

#include "platform/core/Types.h"

class CCindelView;

// Makes the key selection of track exactly the keys set in mask (non-zero = selected) and marks
// its notes with redraw; with no key left the selection is cleared (with notification).
void ReplaceKeySelection(CCindelView& view, WORD track, const BYTE mask[128]);
