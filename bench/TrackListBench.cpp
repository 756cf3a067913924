// A full redraw of the track list as the user sees it after a scroll or an edit: the roll and
// label surfaces drawn from a 256-track song, blitted to the window and shown. The sheet's client
// area is 1920 x 1080 with rows of the smallest zoom step (20 pixels), so that every visible
// track of the screen is drawn; each track holds 4,000 notes (about 4 per beat over 1,000
// measures) and a measure link, the conductor track a tempo change every beat. The cost must
// follow what is on screen: the left edge at the song's start, middle and end should cost the
// same, with and without the lit cells.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/BenchSupport.h"
#include "panes/tracklist/TrackListSheet.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTracks = 256;
constexpr int kNotesPerTrack = 4000;

void FillTrack(CTrack* track, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> key(36, 96);
    std::uniform_int_distribution<int> gate(30, 960);
    for (int i = 0; i < kNotesPerTrack; ++i) {
        auto note = std::make_unique<CEventNote>(key(random), 100, gate(random));
        note->SetTick(i * 480);
        track->AppendEvent(std::move(note));
    }
    auto link = std::make_unique<CEventMeasureLink>();
    link->SetTick(kNotesPerTrack * 480);
    link->SetLinkedBar(1);
    track->AppendEvent(std::move(link));
    track->NormalizeEvents();
}

struct SScene : SBenchWindowScene {
    SScene() {
        CCindelData* song = Song();
        CTrack* conductor = song->InsertTrack(0);
        conductor->SetConductor(true);
        for (int i = 0; i < kNotesPerTrack; ++i) {
            auto tempo = std::make_unique<CEventTempo>(static_cast<float>(60 + i % 120));
            tempo->SetTick(i * 480);
            conductor->AppendEvent(std::move(tempo));
        }
        conductor->NormalizeEvents();
        for (int i = 1; i < kTracks; ++i)
            FillTrack(song->InsertTrack(i), static_cast<unsigned>(i));
        song->SetCurrentTrackIndex(1);
        endTick = song->GetEndTick();

        CreateFrame(kWidth + 40, kHeight + 40);
        sheet = std::make_unique<CTrackListSheet>();
        sheet->Create(&frame);
        // Smallest rows: the most tracks on the screen.
        while (sheet->Zoom(CTrackListSheet::kZoomYOutCommand)) {
        }
        // The edge is known once the window has a size.
        sheet->MoveWindow(0, 0, kWidth, kHeight, TRUE);
        SizeClientArea(sheet.get(), kWidth, kHeight);
        sheet->ShowWindow(SW_SHOW);
        sheet->UpdateHScrollRange(true);
        FlushWindow(&frame);
    }
    std::unique_ptr<CTrackListSheet> sheet;
    int endTick = 0;
};

// Arguments: where the left edge lies (percent of the song), lit cells on (1) or off (0).
void Configure(benchmark::State& state, SScene& scene) {
    scene.sheet->ScrollToTick(static_cast<int>(static_cast<long long>(scene.endTick) * state.range(0) / 100),
                              false);
    scene.sheet->GetSettings().bgLightOnEventMeasure = state.range(1) != 0;
}

// One frame: both surfaces drawn, blitted and shown on the widget.
void BM_TrackListFullRedraw(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    Configure(state, scene);
    if (!CheckClientSize(state, "sheet", scene.sheet.get(), scene.sheet->GetRollSurface(), kWidth, kHeight))
        return;
    for (auto _ : state) {
        scene.sheet->DrawRoll();
        scene.sheet->DrawLabels();
        scene.sheet->Blit(true, true);
        FlushWindow(scene.sheet.get());
    }
}
BENCHMARK(BM_TrackListFullRedraw)
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({95, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond);

// The 8-bit drawing alone.
void BM_TrackListDrawOnly(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    Configure(state, scene);
    for (auto _ : state) {
        scene.sheet->DrawRoll();
        scene.sheet->DrawLabels();
    }
}
BENCHMARK(BM_TrackListDrawOnly)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

} // namespace
