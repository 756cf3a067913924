#pragma once

// The undo/redo check that every command of editing/ must pass. It runs random sequences of
// commands, undos and redos through the undo manager on a fixture song and checks after every
// step that
// - a refused command left the song exactly as it was;
// - an undo restores the song's stored form byte for byte (and the events' selection states)
//   as they were before the command, and a redo reproduces the state after it;
// - every track stays sorted with one End of Track, last;
// - the undo and redo lists hold the commands the model expects;
// and at the end that undoing everything gives back the starting song and redoing everything
// the edited one.
//
// A factory builds one command for the current song (or null when none fits now). Commands of
// later parts add their own factories. Keep fixture songs well below the 10 MB history limit, so
// that no command is dropped from the history during a run.

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/Command.h"
#include "tests/editing/EditingTestHost.h"

using CommandFactory = std::function<std::unique_ptr<CCommand>(CEditingTestHost& host, std::mt19937& random)>;

struct SCommandCheckOptions {
    int steps = 300;
    unsigned seed = 1;
    double undoProbability = 0.2;
    double redoProbability = 0.1;
    // Compare the events' selection states too (off when the selection changes during the run).
    bool compareSelection = true;
    // Called before a step with this probability; may replace the selection (turns off the
    // selection comparison).
    double selectionChangeProbability = 0.0;
    std::function<void(CEditingTestHost& host, std::mt19937& random)> changeSelection;
};

// What the check saw, for the tests to make sure the run did something.
struct SCommandCheckReport {
    int executed = 0;
    int refused = 0;
    int undone = 0;
    int redone = 0;
};

::testing::AssertionResult CheckCommandUndoRedo(CEditingTestHost& host,
                                                const std::vector<CommandFactory>& factories,
                                                const SCommandCheckOptions& options,
                                                SCommandCheckReport* report = nullptr);

// The stored form plus every event's selection state.
struct SSongSnapshot {
    std::vector<BYTE> bytes;
    std::string selection;
    bool operator==(const SSongSnapshot& other) const {
        return bytes == other.bytes && selection == other.selection;
    }
};
SSongSnapshot TakeSnapshot(const CCindelData& song, bool withSelection);
// Empty when every track is sorted by tick and ends with exactly one End of Track at or after
// every other event; else the first fault found.
std::string CheckTrackInvariants(const CCindelData& song);

// Factories for the single-event commands and the selection builders of editing/ (with the
// leaves of TestCommands.h); they also try refused cases (bad indexes, negative ticks, kinds
// not allowed in the track, same-key notes).
std::vector<CommandFactory> GetSingleEventFactories();
std::vector<CommandFactory> GetBuilderFactories();
// Replaces the selection with a random one of the seven kinds.
void SelectRandomly(CEditingTestHost& host, std::mt19937& random);
