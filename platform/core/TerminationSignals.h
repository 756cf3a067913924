#pragma once

// SIGTERM and SIGINT ask the program to end. The handler only wakes the user-interface thread
// (one byte on a pipe), which ends the program in order once it gets to it. While that thread is
// busy (a long load or command) nothing more would happen, so a second signal within
// kForcedEndSeconds of the one before ends the process at once, as terminal programs do, after
// one line on standard error: what the orderly end would have kept is lost.

constexpr int kForcedEndSeconds = 5;

// Installs the handlers; each signal writes one byte to wakeDescriptor (a non-blocking pipe).
// A second install replaces the descriptor.
void InstallTerminationSignals(int wakeDescriptor);
// The default actions again; nothing is written any more.
void RemoveTerminationSignals();
