#pragma once

// Command factories of the paste, track, move, transform, batch-change, End of Track, step and
// time commands for the undo/redo check. They expect the host to be a CViewTestHost and change
// its view state (cursor, focus, insert tick, labels) at random before they build a command.

#include <vector>

#include "tests/editing/CommandChecker.h"
#include "tests/editing/ViewTestHost.h"

std::vector<CommandFactory> GetEndOfTrackFactories();
std::vector<CommandFactory> GetStepFactories();
std::vector<CommandFactory> GetTimeFactories();
// Puts random song data (sometimes damaged bytes) on the clipboard or in a parts file first.
std::vector<CommandFactory> GetPasteFactories(CSongClipboard* clipboard);
std::vector<CommandFactory> GetTrackFactories();
std::vector<CommandFactory> GetSelectionMoveFactories();
std::vector<CommandFactory> GetTransformFactories();
std::vector<CommandFactory> GetBatchChangeFactories();

// A selection of a random kind that copes with any number of tracks (only the conductor too).
void SelectAnything(CEditingTestHost& host, std::mt19937& random);
// Lists some tracks in the onion skins of others (mode 2), so that track moves have references
// to keep.
void AddOnionskinLists(CCindelData& song, unsigned seed);
