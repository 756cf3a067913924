#pragma once

// Waiting for another process of this program to end. The process is held by a process file
// descriptor (pidfd) from the moment it is found, so a process id that is reused while we wait
// can never be mistaken for the process we wait for; a process id that already names some
// other program (the old one ended and its id was reused before we looked) is not waited for.

#include "platform/core/Types.h"

enum class ProcessWaitResult {
    notRunning, // no such process, or it runs another program: nothing to wait for
    ended,      // it ended within the time
    stillRunning,
};

// Waits at most timeoutMilliseconds for processId to end. Only a process that runs the same
// executable file as this one is waited for.
ProcessWaitResult WaitForProcessEnd(DWORD processId, DWORD timeoutMilliseconds);
