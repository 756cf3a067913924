#pragma once

// What the window benchmarks share: a settings folder of their own, a song that the program's
// accessor reaches, a frame to hold the pane, a window sized by its client area and the check
// that it got that size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "bench/BenchScratchFolder.h"
#include "foundation/HostServices.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "ui/controls/DibSection_8.h"

// A scratch folder that holds the program's settings while it exists.
class CBenchIniFolder : public CBenchScratchFolder {
public:
    CBenchIniFolder() { SetIniFolder(Path().empty() ? "" : (Path() + "/").c_str()); }
    ~CBenchIniFolder() { SetIniFolder(""); }
};

// The host of the song a benchmark builds.
class CBenchSongHost : public ICindelHost {
public:
    CCindelData* GetData() override { return m_song.get(); }
    std::unique_ptr<CCindelData> m_song = std::make_unique<CCindelData>();
};

// What a window benchmark's scene stands on: the toolkit, the settings folder, the song, which
// the accessor reaches while the scene lives, and the frame. The derived scene's own windows are
// its members, so they are gone before the song's host is unset.
struct SBenchWindowScene {
    SBenchWindowScene() {
        EnsureGuiApplication();
        CCindelAccessor::SetHost(&host);
    }
    SBenchWindowScene(const SBenchWindowScene&) = delete;
    SBenchWindowScene& operator=(const SBenchWindowScene&) = delete;
    ~SBenchWindowScene() { CCindelAccessor::SetHost(nullptr); }

    CCindelData* Song() { return host.m_song.get(); }
    // The frame, shown, at the top-left corner of the screen.
    void CreateFrame(int width, int height) {
        frame.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    }

    CBenchIniFolder folder;
    CBenchSongHost host;
    CWnd frame;
};

// The one scene of its kind, made on first use and kept for every benchmark of the program.
template <class T> T& BenchScene() {
    static T scene;
    return scene;
}

// Moves window to the top-left corner of its parent with a client area of width x height.
inline void SizeClientArea(CWnd* window, int width, int height) {
    CRect outer;
    CRect client;
    window->GetWindowRect(&outer);
    window->GetClientRect(&client);
    window->MoveWindow(0, 0, width + outer.Width() - client.Width(),
                       height + outer.Height() - client.Height(), TRUE);
}

// Skips the benchmark, saying what size the named pane got, unless it is width x height.
inline bool CheckSize(benchmark::State& state, const char* what, CSize size, int width, int height) {
    if (size.cx == width && size.cy == height)
        return true;
    state.SkipWithError((std::string("the ") + what + " did not get its size: " + std::to_string(size.cx) +
                         " x " + std::to_string(size.cy))
                            .c_str());
    return false;
}

// The same for window's client area, which must also have its surface drawn into.
inline bool CheckClientSize(benchmark::State& state, const char* what, CWnd* window,
                            const CDibSection_8* surface, int width, int height) {
    CRect client;
    window->GetClientRect(&client);
    if (!CheckSize(state, what, client.Size(), width, height))
        return false;
    if (!surface || !surface->GetPixels()) {
        state.SkipWithError((std::string("the ") + what + " has no surface").c_str());
        return false;
    }
    return true;
}
