// Resident memory of the built-in synthesizer at start-up, before a note is played.
//
// BM_SynthesizerOpen opens the synthesizer with the default General MIDI font, as the program does
// at start, and records how long the opener waited, how long the font took to load on its thread,
// and how much resident memory the synthesizer added. BM_ProgramStartup starts the program beside
// this benchmark on the offscreen platform and records its resident memory one second after the
// start (target: under 100 MB with the default font), and how much it grew idling one more second.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchScratchFolder.h"
#include "platform/core/MessageSink.h"
#include "platform/midi/SynthBackend.h"

extern char** environ;

namespace {

// Resident memory of a process in MB, from /proc; 0 when it cannot be read.
double ResidentMegabytes(const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// Milliseconds on the monotonic clock. (<chrono> cannot be used here: its micro sign has no CP932 form.)
double Milliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_SynthesizerOpen(benchmark::State& state) {
    if (!std::filesystem::exists(CSynthBackend::kDefaultSoundFont)) {
        state.SkipWithError("no General MIDI sound font (Debian package fluid-soundfont-gm)");
        return;
    }
    CMessageRecorder messages;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        const double start = Milliseconds();
        auto synth = std::make_unique<CSynthBackend>(true);
        MMRESULT result = MMSYSERR_NOERROR;
        auto connection = synth->OpenOutput(SMidiDeviceInfo(), result);
        const double openMilliseconds = Milliseconds() - start;
        if (!connection || !synth->WaitForSoundFont(60000) || !synth->HasSoundFont()) {
            state.SkipWithError("the synthesizer did not load its sound font");
            return;
        }
        state.counters["open_ms"] = openMilliseconds;
        state.counters["loaded_ms"] = Milliseconds() - start;
        state.counters["synth_rss_mb"] = ResidentMegabytes() - before;
        state.counters["process_rss_mb"] = ResidentMegabytes();
        connection.reset();
        synth.reset();
    }
}
BENCHMARK(BM_SynthesizerOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProgramStartup(benchmark::State& state) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cindel";
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("the program is not built beside the benchmark");
        return;
    }
    for (auto _ : state) {
        // A home of its own, so that the started program neither reads nor writes the real one.
        CBenchScratchFolder home("cindel-bench-home-");
        std::vector<std::string> variables = {
            "QT_QPA_PLATFORM=offscreen",      "HOME=" + home.Path(),
            "XDG_CONFIG_HOME=" + home.Path(), "XDG_CACHE_HOME=" + home.Path(),
            "XDG_RUNTIME_DIR=" + home.Path(), "TMPDIR=" + home.Path()};
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (name != "QT_QPA_PLATFORM" && name != "HOME" && name.rfind("XDG_", 0) != 0 && name != "TMPDIR")
                variables.push_back(text);
        }
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        std::string path = program.string();
        char* arguments[] = {path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int failed =
            posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            state.SkipWithError("the program did not start");
            return;
        }
        // Up: the window is shown and the font's loader is done well within a second. The second
        // second shows whether an idle program still grows.
        ::sleep(1);
        const double started = ResidentMegabytes(std::to_string(child));
        ::sleep(1);
        state.counters["program_rss_mb"] = started;
        state.counters["idle_growth_mb"] = ResidentMegabytes(std::to_string(child)) - started;
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}
BENCHMARK(BM_ProgramStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
