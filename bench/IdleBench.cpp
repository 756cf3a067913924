// The main frame at rest: resident memory before and after 30 s of the message loop with its idle
// time (offscreen platform, every output port without a device). A program at rest does not
// grow: the growth counter should stay under 1 MB.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CindelApp.h"
#include "app/MainFrm.h"
#include "bench/BenchScratchFolder.h"
#include "foundation/HostServices.h"
#include "midi/MidiEventKinds.h"
#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/WinApp.h"

namespace {

long ResidentKilobytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof(line), status)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes;
}

void BM_IdleMainFrameResidentMemory(benchmark::State& state) {
    EnsureGuiApplication();
    RegisterMidiEventKinds();
    const CBenchScratchFolder scratch("idle-bench.");
    if (scratch.Path().empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const CString folder = FromNativePath(scratch.Path()) + "/";
    SetIniFolder(folder);
    CreateIniFolders();
    {
        CFile file;
        const char ini[] = "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n";
        if (file.Open(folder + "MidiOut.ini", CFile::modeCreate | CFile::modeWrite)) {
            file.Write(ini, sizeof(ini) - 1);
            file.Close();
        }
    }
    CMessageRecorder messages;
    CWinApp app;
    auto frame = std::make_unique<CMainFrame>();
    app.m_pMainWnd = frame.get();
    if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr)) {
        state.SkipWithError("the frame could not be made");
        return;
    }
    frame->RestoreWindowState();
    RunMessageLoopFor(app, 3000);
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        before = ResidentKilobytes();
        RunMessageLoopFor(app, 30000);
        after = ResidentKilobytes();
    }
    state.counters["rss_before_kB"] = static_cast<double>(before);
    state.counters["rss_after_kB"] = static_cast<double>(after);
    state.counters["growth_kB"] = static_cast<double>(after - before);
    state.counters["idle_passes"] = static_cast<double>(GetIdlePassCount());
    if (after - before >= 1024)
        state.SkipWithError("resident memory grew by 1 MB or more while idle");
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    RunMessageLoopFor(app, 100);
    frame.reset();
    SetIniFolder("");
}

} // namespace

BENCHMARK(BM_IdleMainFrameResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);
