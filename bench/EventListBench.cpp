// The event list as the user sees it on a full-screen pane (client area 1920 x 1080) over a
// track of 100,000 events (notes with control changes between them): a full redraw (all visible
// rows rendered into the 8-bit surface, blitted and shown) and the scroll by one row that the
// scroll bar's arrow makes. Both must fit one frame; their cost must follow the visible rows,
// not the track's length, so the top row at the start, middle and end should cost the same.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/BenchSupport.h"
#include "midi/MidiEventKinds.h"
#include "panes/eventlist/EventListWnd.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kEvents = 100000;

void FillTrack(CTrack* track) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> key(36, 96);
    std::uniform_int_distribution<int> gate(30, 960);
    std::uniform_int_distribution<int> velocity(1, 127);
    // Chords of four notes every 120 ticks, about 1,300 measures.
    for (int i = 0; i < kEvents - 1; ++i) {
        auto note = std::make_unique<CEventNote>(key(random), velocity(random), gate(random));
        note->SetTick((i / 4) * 120);
        track->AppendEvent(std::move(note));
    }
    auto end = std::make_unique<CEventEndOfTrack>();
    end->SetTick(((kEvents - 1) / 4 + 1) * 120);
    track->AppendEvent(std::move(end));
    track->NormalizeEvents();
}

struct SScene : SBenchWindowScene {
    SScene() {
        RegisterMidiEventKinds();
        CCindelData* song = Song();
        song->InsertTrack(0)->SetConductor(true);
        FillTrack(song->InsertTrack(1));
        song->SetCurrentTrackIndex(1);

        CreateFrame(kWidth + 8, kHeight + 8);
        list = std::make_unique<CEventListWnd>();
        list->Create(CRect(0, 0, 10, 10), &frame, 1);
        // Wide columns, so that the whole width carries text.
        const int widths[] = {80, 60, 80, 80, 700, 80, 200, 400};
        for (int column = 0; column < CEventListWnd::kColumnCount; ++column)
            list->GetHeader().SetColumnWidth(column, widths[column]);
        list->ShowWindow(SW_SHOW);
        SizeClientArea(list.get(), kWidth, kHeight);
        list->UpdateScrollBar();
        FlushWindow(&frame);
    }
    std::unique_ptr<CEventListWnd> list;
};

bool Ready(benchmark::State& state, SScene& scene) {
    return CheckClientSize(state, "list", scene.list.get(), scene.list->GetListSurface(), kWidth, kHeight);
}

// Argument: the top row, in percent of the track.
void BM_EventListFullRedraw(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    if (!Ready(state, scene))
        return;
    scene.list->GetScrollBar().SetPos(
        static_cast<int>(static_cast<long long>(kEvents) * state.range(0) / 100), FALSE);
    for (auto _ : state) {
        scene.list->RenderList(FALSE);
        scene.list->BlitList();
        FlushWindow(scene.list.get());
    }
    state.counters["rows"] = scene.list->GetVisibleRowCount();
}
BENCHMARK(BM_EventListFullRedraw)->Arg(0)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond);

// The scroll bar's arrow: one row further, then what the pane's scroll listener does.
void BM_EventListScrollOneRow(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    if (!Ready(state, scene))
        return;
    CScrollWnd& bar = scene.list->GetScrollBar();
    bar.SetPos(kEvents / 2, FALSE);
    int step = 1;
    for (auto _ : state) {
        if (!bar.SetPos(bar.GetPos() + step, FALSE))
            step = -step;
        scene.list->OnScroll(&bar);
        FlushWindow(scene.list.get());
    }
}
BENCHMARK(BM_EventListScrollOneRow)->Unit(benchmark::kMillisecond);

// The rendering into the 8-bit surface alone.
void BM_EventListRenderOnly(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    if (!Ready(state, scene))
        return;
    scene.list->GetScrollBar().SetPos(kEvents / 2, FALSE);
    for (auto _ : state)
        scene.list->RenderList(FALSE);
}
BENCHMARK(BM_EventListRenderOnly)->Unit(benchmark::kMillisecond);

} // namespace
