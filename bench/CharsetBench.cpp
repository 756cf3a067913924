// The conversions text takes on every paint and every path on every file call.

#include <benchmark/benchmark.h>

#include "platform/core/Charset.h"

namespace {

// A track name as the event list draws it, and a path with characters CP932 lacks.
const CString kTrackName("ピアノ Piano 右手 - メロディー");

CString ForeignPath() {
    return FromNativePath(reinterpret_cast<const char*>(u8"/home/jürgen/Musik/한국어 곡 🎹 Straße.zms"));
}

void BM_TrackNameToToolkit(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp932ToUtf16(kTrackName));
}
BENCHMARK(BM_TrackNameToToolkit);

void BM_ForeignPathToFileSystem(benchmark::State& state) {
    const CString path = ForeignPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ToNativePath(path));
}
BENCHMARK(BM_ForeignPathToFileSystem);

void BM_ForeignPathFromToolkit(benchmark::State& state) {
    const std::u16string shown = Cp932ToUtf16(ForeignPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf16ToCp932(shown));
}
BENCHMARK(BM_ForeignPathFromToolkit);

} // namespace
