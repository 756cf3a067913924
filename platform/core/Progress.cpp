#include "platform/core/Progress.h"

#include <atomic>
#include <thread>

namespace {

// Both are written by the installing thread only; other threads read the owner to see that the
// sink is not theirs.
std::atomic<IProgressSink*> g_sink{nullptr};
std::atomic<std::thread::id> g_owner{};
thread_local unsigned t_reports = 0;

} // namespace

IProgressSink* SetProgressSink(IProgressSink* sink) {
    g_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return g_sink.exchange(sink);
}

void ReportProgress(long long done, long long total) {
    if (++t_reports % kProgressReportInterval == 0)
        ReportCoarseProgress(done, total);
}

void ReportCoarseProgress(long long done, long long total) {
    IProgressSink* sink = g_sink.load(std::memory_order_acquire);
    if (sink && g_owner.load(std::memory_order_relaxed) == std::this_thread::get_id())
        sink->OnProgress(done, total);
}
