// One frame of the play monitor's drawing thread for 32 rows (two ports of sixteen channels)
// of the fourteen default parts, and its copy to the window. The frame period is 33 ms; a frame
// must cost far less, both when every part of every row changes at once (a busy song whose
// channels all move their controllers, bend, program and keys every frame) and when nothing
// changes but the flashes fade.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/HostServices.h"
#include "midi/MidiOutDevice.h"
#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorWnd.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

class CBenchHost : public ICindelHost {
public:
    CCindelData* GetData() override { return &m_song; }
    CCindelData m_song;
};

// Keeps only the mirror.
class CMirrorDevice : public CMidiOutDevice {
public:
    bool SendShort(DWORD message) override {
        GetState().Update(message);
        return true;
    }
};

struct SScene {
    SScene() {
        EnsureGuiApplication();
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/cindel-bench-XXXXXX";
        folder = ::mkdtemp(pattern.data());
        SetIniFolder(folder.c_str());
        CCindelAccessor::SetHost(&host);
        CTrack* conductor = host.m_song.InsertTrack(0);
        conductor->SetConductor(true);
        for (int index = 1; index <= 32; ++index) {
            CTrack* track = host.m_song.InsertTrack(index);
            track->SetPort((index - 1) / 16);
            track->SetChannel((index - 1) % 16);
        }
        CTrackMonitorBar::AddDefaultParts(&strip);
        strip.Layout();
        strip.ResetPalette();
        frame.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1600, 1000), nullptr, 0);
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
    ~SScene() {
        sheet.reset();
        CCindelAccessor::SetHost(nullptr);
        SetIniFolder("");
        std::system(("rm -rf " + folder).c_str());
    }
    std::string folder;
    CBenchHost host;
    CMirrorDevice ports[2];
    CTrackMonitorWnd strip;
    CWnd frame;
    std::unique_ptr<CPlayMonitorSheet> sheet;
};

SScene& Scene() {
    static SScene scene;
    return scene;
}

void Frame(benchmark::State& state, bool busy) {
    SScene& scene = Scene();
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
