#pragma once

// Long loops of the engine (whole-song edits, their undo and redo, loading and saving songs)
// report how far they are, so that the program can show their progress and keep its windows
// painted while the user-interface thread is busy. The program installs a sink around such a
// job; without one a report costs a counter and a test.

class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    // done of total units of the pass under way (0 <= done <= total; total may be 0). Called on
    // the thread that installed the sink, about every kProgressReportInterval reports.
    virtual void OnProgress(long long done, long long total) = 0;
};

// Reports between two calls of the sink: small enough for a few milliseconds of the cheapest
// loop, large enough that the sink's clock read costs nothing.
constexpr unsigned kProgressReportInterval = 1024;

// Installs the sink for the calling thread (null removes it) and answers the one it replaces.
// Reports from any other thread never reach it.
IProgressSink* SetProgressSink(IProgressSink* sink);

// One unit of a loop done: done of total units of the current pass.
void ReportProgress(long long done, long long total);
// The same for a loop whose every turn is a large step (a block of a stream): the sink hears of
// each.
void ReportCoarseProgress(long long done, long long total);
