// The blit of a full-screen 8-bit pane surface (1920 x 1080) to a window on the offscreen
// platform, as every pane does once per change: through a client device context, converting the
// palette indices to the window's colours, then shown on the widget.

#include <benchmark/benchmark.h>

#include "platform/gui/DC.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"
#include "ui/controls/DibSection_8.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct SScene {
    SScene() {
        EnsureGuiApplication();
        window.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0);
        surface.Create(kWidth, kHeight, 8);
        RGBQUAD table[256];
        for (int i = 0; i < 128; ++i) {
            table[i] = RGBQUAD{static_cast<BYTE>(i * 2), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
            table[i + 128] =
                RGBQUAD{static_cast<BYTE>(255 - i * 2), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0};
        }
        surface.SetColorTable(table);
        for (int y = 0; y < kHeight; y += 12)
            surface.FillRect(0, y, kWidth, 12, static_cast<BYTE>((y / 12) % 100));
        for (int x = 0; x < kWidth; x += 40)
            surface.DrawVLineDotted(x, 0, kHeight, 120);
        FlushWindow(&window);
    }
    CWnd window;
    CDibSection_8 surface;
};

SScene& Scene() {
    static SScene scene;
    return scene;
}

// One frame as the user sees it: blit, then the widget shows the new pixels.
void BM_BlitFullScreen8BitSurfaceToWindow(benchmark::State& state) {
    SScene& scene = Scene();
    for (auto _ : state) {
        {
            CClientDC dc(&scene.window);
            scene.surface.Draw(dc, 0, 0);
        }
        FlushWindow(&scene.window);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlitFullScreen8BitSurfaceToWindow)->Unit(benchmark::kMillisecond);

// The blit alone: palette conversion into the window's surface.
void BM_BlitFullScreen8BitSurfaceOnly(benchmark::State& state) {
    SScene& scene = Scene();
    for (auto _ : state) {
        CClientDC dc(&scene.window);
        scene.surface.Draw(dc, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlitFullScreen8BitSurfaceOnly)->Unit(benchmark::kMillisecond);

} // namespace
