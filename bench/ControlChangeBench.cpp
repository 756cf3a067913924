// Rendering control-change events into the capture device, as Standard MIDI File export and the
// playback thread do: plain controllers, a Roland-style system-exclusive macro with a checksum
// and a registered-parameter macro. Each benchmark renders 1,000,000 events and counts the heap
// allocations made while rendering (the capture device is cleared, keeping its storage, every
// 4,096 events).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "instruments/Module.h"
#include "instruments/XMLParser.h"
#include "midi/EventControlChange.h"
#include "midi/MidiOutCaptureDevice.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

std::atomic<long long> g_allocations{0};

constexpr int kEvents = 1000000;
constexpr int kClearInterval = 4096;

const char* const kDefinition = R"(<?xml version="1.0" encoding="Shift_JIS"?>
<ModuleData Name="Bench">
<ControlChangeMacroList>
<ccm id="300" name="Reverb Level"><value min="0" max="127"/><data>@SYSEX F0H 41H 10H 42H 12H [ 40H 01H 33H #VL ] F7H</data></ccm>
<ccm id="301" name="Bend Range"><value min="0" max="24"/><data>@RPN 0 0 #VL #NONE</data></ccm>
</ControlChangeMacroList>
</ModuleData>
)";

class CBenchHost : public ICindelHost {
public:
    CBenchHost() : m_song(std::make_unique<CCindelData>()), m_module(std::make_unique<CModule>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->InsertTrack(1);
        m_song->SetCurrentTrackIndex(1);
        CXMLParser root;
        root.LoadFromMemory(kDefinition, static_cast<int>(std::char_traits<char>::length(kDefinition)));
        m_module->ReadDocument(root, "Bench.xml");
        CCindelAccessor::SetHost(this);
    }
    ~CBenchHost() override { CCindelAccessor::SetHost(nullptr); }

    CCindelData* GetData() override { return m_song.get(); }
    CModule* GetPortModule(int) override { return m_module.get(); }

    std::unique_ptr<CCindelData> m_song;
    std::unique_ptr<CModule> m_module;
};

// Renders kEvents events made by makeEvent (one per value 0..127) and reports the time, the
// recorded messages and the allocations per event.
template <class MakeEvent> void RenderEvents(benchmark::State& state, MakeEvent makeEvent) {
    CBenchHost host;
    std::vector<std::unique_ptr<CEventControlChange>> events;
    for (int value = 0; value < 128; ++value)
        events.push_back(makeEvent(value));
    CMidiOutCaptureDevice capture;
    SPerformContext context;
    context.song = host.m_song.get();
    context.device = &capture;
    context.channel = 3;
    context.trackIndex = 1;
    // One warm-up round gives the capture device its storage.
    for (int index = 0; index < kClearInterval; ++index)
        events[static_cast<size_t>(index) & 127]->Perform(context);
    capture.Clear();
    long long allocations = 0;
    long long records = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        for (int index = 0; index < kEvents; ++index) {
            events[static_cast<size_t>(index) & 127]->Perform(context);
            if ((index + 1) % kClearInterval == 0) {
                records += static_cast<long long>(capture.GetCount());
                capture.Clear();
            }
        }
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(capture.GetCount());
        capture.Clear();
    }
    const double rendered = static_cast<double>(state.iterations()) * kEvents;
    state.SetItemsProcessed(static_cast<long long>(rendered));
    // Seconds per event, shown with its SI prefix (n = nanoseconds).
    state.counters["s/event"] =
        benchmark::Counter(rendered, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/event"] = static_cast<double>(allocations) / rendered;
    state.counters["records/event"] = static_cast<double>(records) / rendered;
}

void BM_PlainControllers(benchmark::State& state) {
    RenderEvents(state,
                 [](int value) { return std::make_unique<CEventControlChange>(value % 120, 0, value); });
}
BENCHMARK(BM_PlainControllers)->Unit(benchmark::kMillisecond);

void BM_SysExMacroWithChecksum(benchmark::State& state) {
    RenderEvents(state, [](int value) { return std::make_unique<CEventControlChange>(300, 0, value); });
}
BENCHMARK(BM_SysExMacroWithChecksum)->Unit(benchmark::kMillisecond);

void BM_RegisteredParameterMacro(benchmark::State& state) {
    RenderEvents(state, [](int value) { return std::make_unique<CEventControlChange>(301, 0, value % 25); });
}
BENCHMARK(BM_RegisteredParameterMacro)->Unit(benchmark::kMillisecond);

} // namespace

// Counts every allocation of the process, so that the benchmarks can report the ones made
// while rendering. The replacements pair malloc with free, which the compiler cannot see through
// the inlined global operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
