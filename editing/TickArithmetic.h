#pragma once

// Tick arithmetic of the commands that shift or rescale events. Results are worked out in 64
// bits (or in double precision) and a result beyond the int range refuses the edit instead of
// wrapping round.

#include <memory>

#include "editing/Command.h"

// value as an int tick; false when it lies outside the int range.
bool ToTick(long long value, int* tick);
// value truncated toward zero; false when it is not a number or lies outside the int range.
bool ToTick(double value, int* tick);

// A sub-command that always refuses. A multi-move builder handed one puts back everything it
// deleted and reports failure, so a leaf refuses an event it cannot place without losing it.
std::unique_ptr<CCommand> CreateRefusedCommand();
