// A redraw of an event-graph pane as the user sees it after a scroll or an edit: the 8-bit back
// buffer rendered from the song, blitted to the window and shown. The pane is 1920 x 1080; the
// current track holds 100,000 events: notes for the velocity graph, or control changes of eight
// controllers for a controller graph with anchors and an onion skin of the other seven. The cost
// must follow what is on screen, not the track's length: the left edge at the start, middle and
// end should cost the same.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/BenchSupport.h"
#include "midi/EventControlChange.h"
#include "midi/MidiEventKinds.h"
#include "panes/eventgraph/EventGraphOnionskin.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kEvents = 100000;

class CBenchGraph : public CEventGraphWnd {
public:
    int GetLeftTick() const override { return m_leftTick; }
    int m_leftTick = 0;
};

struct SScene : SBenchWindowScene {
    SScene() {
        RegisterMidiEventKinds();
        CCindelData* song = Song();
        song->InsertTrack(0)->SetConductor(true);
        std::mt19937 random(1);
        std::uniform_int_distribution<int> value(0, 127);
        // Five notes every 96 ticks, about 1,000 measures.
        CTrack* notes = song->InsertTrack(1);
        for (int i = 0; i < kEvents; ++i) {
            auto note = std::make_unique<CEventNote>(60, value(random) | 1, 200);
            note->SetTick((i / 5) * 96);
            notes->AppendEvent(std::move(note));
        }
        notes->NormalizeEvents();
        // Eight controllers, each every 8 x 19 ticks, over the same length.
        CTrack* controllers = song->InsertTrack(2);
        const int ids[] = {1, 7, 10, 11, 64, 71, 74, 91};
        for (int i = 0; i < kEvents; ++i) {
            auto event = std::make_unique<CEventControlChange>(ids[i % 8], 0, value(random));
            event->SetTick(i * 19);
            controllers->AppendEvent(std::move(event));
        }
        controllers->NormalizeEvents();
        song->SetCurrentTrackIndex(1);
        endTick = song->GetEndTick();

        CreateFrame(kWidth + 104, kHeight + 4);
        graph = std::make_unique<CBenchGraph>();
        graph->Create(&frame, 0);
        for (int i = 1; i < 8; ++i)
            graph->GetOnionskin()->Add(
                std::make_unique<CEventGraphOnionskin::CSkinData>(ids[i], RGB(40 * i, 90, 200), 1));
        graph->ShowWindow(SW_SHOW);
        // The graph is the client area right of the margin; the edge is measured once the window
        // has a size.
        for (int pass = 0; pass < 2; ++pass)
            SizeClientArea(graph.get(), kWidth + graph->GetMarginWidth(), kHeight);
        graph->UpdatePalette(FALSE);
        FlushWindow(&frame);
    }
    std::unique_ptr<CBenchGraph> graph;
    int endTick = 0;
};

// Arguments: where the left edge lies (percent of the song), 0 velocity or 1 controller.
bool Configure(benchmark::State& state, SScene& scene) {
    CBenchGraph& graph = *scene.graph;
    graph.m_leftTick = static_cast<int>(static_cast<long long>(scene.endTick) * state.range(0) / 100);
    const bool controller = state.range(1) != 0;
    scene.host.m_song->SetCurrentTrackIndex(controller ? 2 : 1);
    graph.m_anchor = controller;
    graph.SetCCMacroID(controller ? 1 : kEventGraphVelocity);
    graph.UpdateKindTitle();
    const CDibSection_8* buffer = graph.GetBackBuffer();
    return CheckSize(state, "graph", CSize(buffer->GetWidth(), buffer->GetHeight()), kWidth, kHeight);
}

// One frame: the back buffer rendered, blitted and shown on the widget.
void BM_EventGraphFullRedraw(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    if (!Configure(state, scene))
        return;
    for (auto _ : state) {
        scene.graph->RenderGraph();
        scene.graph->Repaint(TRUE, TRUE);
        FlushWindow(scene.graph.get());
    }
}
BENCHMARK(BM_EventGraphFullRedraw)
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({95, 0})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Args({95, 1})
    ->Unit(benchmark::kMillisecond);

// The 8-bit rendering alone.
void BM_EventGraphRenderOnly(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    if (!Configure(state, scene))
        return;
    for (auto _ : state)
        scene.graph->RenderGraph();
}
BENCHMARK(BM_EventGraphRenderOnly)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

} // namespace
