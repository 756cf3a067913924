// A full redraw of the piano roll as the user sees it after a scroll or an edit: the 8-bit roll
// and keyboard surfaces drawn from the song, then blitted to the window and shown. The window's
// client area is 1920 x 1080; the current track holds 100,000 notes (about 25 per beat, chords
// with gates up to two measures) and the onion skin shows a second track of 100,000 notes.
// The cost must follow what is on screen, not the song's length: the left edge at the song's
// start, middle and end should cost the same.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/BenchSupport.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "song/EventNote.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kNotes = 100000;

class CBenchRoll : public CPianoRollWnd {
public:
    int GetLeftTick() const override { return m_leftTick; }
    int m_leftTick = 0;
};

void FillTrack(CTrack* track, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> key(36, 96);
    std::uniform_int_distribution<int> gate(30, 3840);
    std::uniform_int_distribution<int> velocity(1, 127);
    // Five notes every 96 ticks: 100,000 notes over about 1,000 measures.
    for (int i = 0; i < kNotes; ++i) {
        auto note = std::make_unique<CEventNote>(key(random), velocity(random), gate(random));
        note->SetTick((i / 5) * 96);
        track->AppendEvent(std::move(note));
    }
    track->NormalizeEvents();
}

struct SScene : SBenchWindowScene {
    SScene() {
        CCindelData* song = Song();
        song->InsertTrack(0)->SetConductor(true);
        FillTrack(song->InsertTrack(1), 1);
        FillTrack(song->InsertTrack(2), 2);
        song->SetCurrentTrackIndex(1);
        CPianoRollOnionskin* skin = song->GetTrack(1)->GetOnionskin();
        skin->m_bOn = 1;
        skin->m_nMode = CPianoRollOnionskin::kModeNext;
        endTick = song->GetEndTick();

        CreateFrame(kWidth + 4, kHeight + 4);
        roll = std::make_unique<CBenchRoll>();
        roll->Create(&frame);
        SizeClientArea(roll.get(), kWidth, kHeight);
        roll->GetVScrollWnd()->SetPos(40, FALSE);
        FlushWindow(&frame);
    }
    std::unique_ptr<CBenchRoll> roll;
    int endTick = 0;
};

// Arguments: where the left edge lies (percent of the song), pixels per quarter note.
void Configure(benchmark::State& state, SScene& scene) {
    scene.roll->m_leftTick = static_cast<int>(static_cast<long long>(scene.endTick) * state.range(0) / 100);
    scene.roll->m_nBeatWidth = static_cast<int>(state.range(1));
}

// One frame: both surfaces drawn, blitted and shown on the widget.
void BM_PianoRollFullRedraw(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    Configure(state, scene);
    if (!CheckClientSize(state, "roll", scene.roll.get(), scene.roll->GetRollSurface(), kWidth, kHeight))
        return;
    for (auto _ : state) {
        scene.roll->DrawRoll();
        scene.roll->DrawKeyboard();
        scene.roll->Redraw(TRUE, TRUE, FALSE);
        FlushWindow(scene.roll.get());
    }
}
BENCHMARK(BM_PianoRollFullRedraw)
    ->Args({0, 48})
    ->Args({50, 48})
    ->Args({95, 48})
    ->Args({50, 6})
    ->Args({50, 192})
    ->Unit(benchmark::kMillisecond);

// The 8-bit drawing alone.
void BM_PianoRollDrawOnly(benchmark::State& state) {
    SScene& scene = BenchScene<SScene>();
    Configure(state, scene);
    for (auto _ : state) {
        scene.roll->DrawRoll();
        scene.roll->DrawKeyboard();
    }
}
BENCHMARK(BM_PianoRollDrawOnly)->Args({50, 48})->Args({50, 6})->Unit(benchmark::kMillisecond);

} // namespace
