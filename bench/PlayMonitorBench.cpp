// One frame of the play monitor's drawing thread for 32 rows (two ports of sixteen channels)
// of the fourteen default parts, and its copy to the window. The frame period is 33 ms; a frame
// must cost far less, both when every part of every row changes at once (a busy song whose
// channels all move their controllers, bend, program and keys every frame) and when nothing
// changes but the flashes fade.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchSupport.h"
#include "midi/MidiOutDevice.h"
#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorWnd.h"
#include "song/Track.h"

namespace {

// Keeps only the mirror.
class CMirrorDevice : public CMidiOutDevice {
public:
    bool SendShort(DWORD message) override {
        GetState().Update(message);
        return true;
    }
};

struct SScene : SBenchWindowScene {
    SScene() {
        CTrack* conductor = Song()->InsertTrack(0);
        conductor->SetConductor(true);
        for (int index = 1; index <= 32; ++index) {
            CTrack* track = Song()->InsertTrack(index);
            track->SetPort((index - 1) / 16);
            track->SetChannel((index - 1) % 16);
        }
        CTrackMonitorBar::AddDefaultParts(&strip);
        strip.Layout();
        strip.ResetPalette();
        CreateFrame(1600, 1000);
        sheet = std::make_unique<CPlayMonitorSheet>();
        sheet->SetPartSource(&strip);
        sheet->SetPorts({{0, &ports[0], nullptr}, {1, &ports[1], nullptr}});
        sheet->Create(&frame);
        sheet->MoveWindow(0, 0, 1600, 32 * CPlayMonitorSheet::kRowHeight + 60, TRUE);
        sheet->ShowWindow(SW_SHOW);
        sheet->BuildRows();
        sheet->Rebuild();
        FlushWindow(&frame);
    }
    CMirrorDevice ports[2];
    CTrackMonitorWnd strip;
    std::unique_ptr<CPlayMonitorSheet> sheet;
};

void Frame(benchmark::State& state, bool busy) {
    SScene& scene = BenchScene<SScene>();
    if (scene.sheet->GetRowCount() != 32) {
        state.SkipWithError("the sheet has no 32 rows");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        if (busy) {
            ++step;
            for (CMirrorDevice& port : scene.ports) {
                for (DWORD channel = 0; channel < 16; ++channel) {
                    const DWORD value = static_cast<DWORD>((step + channel) & 0x7F);
                    for (DWORD controller : {7u, 11u, 10u, 1u, 64u, 74u, 71u, 91u, 93u, 94u})
                        port.SendShort(0xB0 | channel | (controller << 8) | (value << 16));
                    port.SendShort(0xE0 | channel | (value << 16));
                    port.SendShort(0xC0 | channel | (value << 8));
                    port.SendShort(0x90 | channel | ((36 + value % 48) << 8) | (100 << 16));
                    port.SendShort(0x80 | channel | ((36 + (value + 47) % 48) << 8));
                }
            }
        }
        CRect dirty;
        scene.sheet->DrawFrame(&dirty);
        scene.sheet->InvalidateRect(&dirty, FALSE);
        FlushWindow(scene.sheet.get());
    }
}

void BM_PlayMonitorFrameEverythingChanges(benchmark::State& state) {
    Frame(state, true);
}
void BM_PlayMonitorFrameNothingChanges(benchmark::State& state) {
    Frame(state, false);
}

} // namespace

BENCHMARK(BM_PlayMonitorFrameEverythingChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayMonitorFrameNothingChanges)->Unit(benchmark::kMillisecond);
