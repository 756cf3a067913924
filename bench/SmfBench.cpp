// Importing and exporting Standard MIDI Files, and the import next to midicsv (Debian's package,
// an independent reader that prints every event as a line of text), like with like:
// - whole process against whole process: the project's own import program (smf_import, built
//   beside this benchmark) against a midicsv run, both on the same 1 MB file, both started and
//   waited for in the same way, their output to /dev/null;
// - in process against midicsv's parse alone: midicsv has no library, so its parse is estimated
//   as its run on the 1 MB file less its run on a file of one empty track (its start-up).
// The counters "vs_midicsv_*" are midicsv's time divided by ours: above 1 we are faster.
// Export is timed in format 1 and in format 0 on 1 MB and 10 MB files.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchScratchFolder.h"
#include "instruments/Module.h"
#include "midi/SmfSerializer.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

extern char** environ;

namespace {

constexpr int kTracks = 16;
constexpr size_t kMegabyte = 1024 * 1024;
constexpr const char* kMidicsv = "/usr/bin/midicsv";

double Now() {
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

void Put(std::vector<BYTE>& out, std::initializer_list<int> bytes) {
    for (const int byte : bytes)
        out.push_back(static_cast<BYTE>(byte));
}

void PutVarLen(std::vector<BYTE>& out, unsigned value) {
    BYTE bytes[4];
    int count = 0;
    do {
        bytes[count++] = static_cast<BYTE>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count > 1)
        out.push_back(bytes[--count] | 0x80);
    out.push_back(bytes[0]);
}

void PutDword(std::vector<BYTE>& out, size_t value) {
    Put(out, {static_cast<int>(value >> 24), static_cast<int>(value >> 16), static_cast<int>(value >> 8),
              static_cast<int>(value)});
}

// Format 1, a conductor with tempo changes and sixteen tracks of notes, controllers, pitch
// bends and a system-exclusive message every bar, about targetBytes in all.
std::vector<BYTE> MakeFile(size_t targetBytes) {
    std::vector<BYTE> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, kTracks + 1, 0x01, 0xE0};
    std::vector<BYTE> conductor;
    for (int bar = 0; bar < 2000; ++bar) {
        PutVarLen(conductor, bar == 0 ? 0 : 1920);
        const unsigned tempo = 400000 + static_cast<unsigned>(bar % 50) * 2000;
        Put(conductor, {0xFF, 0x51, 0x03, static_cast<int>(tempo >> 16), static_cast<int>(tempo >> 8),
                        static_cast<int>(tempo)});
    }
    Put(conductor, {0x00, 0xFF, 0x2F, 0x00});
    Put(file, {'M', 'T', 'r', 'k'});
    PutDword(file, conductor.size());
    file.insert(file.end(), conductor.begin(), conductor.end());
    const size_t perTrack = targetBytes / kTracks;
    for (int t = 0; t < kTracks; ++t) {
        std::vector<BYTE> track;
        Put(track, {0x00, 0xC0 | t, t * 5});
        for (int step = 0; track.size() < perTrack; ++step) {
            const int key = 36 + (step * 7 + t) % 60;
            Put(track, {0x00, 0x90 | t, key, 100});
            if (step % 4 == 0)
                Put(track, {0x00, 0xB0 | t, 7, 60 + step % 60});
            if (step % 8 == 0)
                Put(track, {0x00, 0xE0 | t, step % 128, 64});
            if (step % 16 == 0)
                Put(track, {0x00, 0xF0, 0x07, 0x41, 0x10, 0x42, 0x12, t, step % 128, 0xF7});
            Put(track, {0x78, 0x80 | t, key, 0x00});
            PutVarLen(track, 120);
            Put(track, {0xB0 | t, 11, 100});
        }
        Put(track, {0x00, 0xFF, 0x2F, 0x00});
        Put(file, {'M', 'T', 'r', 'k'});
        PutDword(file, track.size());
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

class CBenchHost : public ICindelHost {
public:
    CBenchHost() { m_module.Load(ModulePath().c_str()); }
    CModule* GetPortModule(int) override { return &m_module; }

private:
    static std::string ModulePath() {
        const std::string source = __FILE__;
        return source.substr(0, source.rfind('/')) + "/../data/Module/GM.xml";
    }
    CModule m_module;
};

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// The files on disk (1 MB, 10 MB and one of a single empty track), the host and a recorder that
// keeps the warnings away from the console.
struct SFixture {
    SFixture() {
        CCindelAccessor::SetHost(&host);
        directory = scratch.Path().empty() ? std::string("/tmp") : scratch.Path();
        for (const int megabytes : {1, 10}) {
            inputs[megabytes] = directory + "/input" + std::to_string(megabytes) + ".mid";
            const std::vector<BYTE> bytes = MakeFile(static_cast<size_t>(megabytes) * kMegabyte);
            sizes[megabytes] = bytes.size();
            WriteFile(inputs[megabytes], bytes);
        }
        empty = directory + "/empty.mid";
        WriteFile(empty, {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 1,    0,    1,    0x01,
                          0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00});
        output = directory + "/output.mid";
    }
    ~SFixture() { CCindelAccessor::SetHost(nullptr); }

    CBenchScratchFolder scratch{"smf-bench-"};
    CMessageRecorder messages;
    CBenchHost host;
    std::string directory;
    std::map<int, std::string> inputs; // by size in MB
    std::map<int, size_t> sizes;
    std::string empty;
    std::string output;
};

SFixture& Fixture() {
    static SFixture fixture;
    return fixture;
}

// One run of program with the argument, output and errors to /dev/null; false when it could not
// be started or failed.
bool Run(const char* program, const std::string& argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string path = argument;
    char* const arguments[] = {const_cast<char*>(program), path.data(), nullptr};
    pid_t child = 0;
    int status = -1;
    const bool started = posix_spawn(&child, program, &actions, nullptr, arguments, environ) == 0;
    if (started)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds per whole run of program on path, the mean of ten; 0 when it cannot be run.
double WholeRunSeconds(const char* program, const std::string& path) {
    if (access(program, X_OK) != 0 || !Run(program, path))
        return 0.0;
    constexpr int kRuns = 10;
    const double start = Now();
    for (int run = 0; run < kRuns; ++run)
        Run(program, path);
    return (Now() - start) / kRuns;
}

struct SMidicsv {
    double whole = 0;   // seconds of a run on the 1 MB file
    double startup = 0; // seconds of a run on the file of one empty track
    double Parse() const { return whole - startup; }
};

const SMidicsv& Midicsv() {
    static const SMidicsv midicsv = [] {
        SMidicsv times;
        times.whole = WholeRunSeconds(kMidicsv, Fixture().inputs[1]);
        times.startup = WholeRunSeconds(kMidicsv, Fixture().empty);
        return times;
    }();
    return midicsv;
}

void BM_ImportSmfInProcess(benchmark::State& state) {
    SFixture& fixture = Fixture();
    const SMidicsv& midicsv = Midicsv();
    double seconds = 0;
    for (auto _ : state) {
        const double start = Now();
        {
            // Reading the file into a new song and deleting the song again.
            CCindelData song;
            CSerializerSMF serializer;
            benchmark::DoNotOptimize(serializer.Load(&song, fixture.inputs[1].c_str()));
        }
        seconds += Now() - start;
        state.PauseTiming();
        fixture.messages.Clear();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(fixture.sizes[1]) / kMegabyte;
    if (midicsv.whole > 0) {
        state.counters["midicsv_parse_ms"] = midicsv.Parse() * 1000.0;
        state.counters["vs_midicsv_parse"] =
            midicsv.Parse() / (seconds / static_cast<double>(state.iterations()));
    }
}
BENCHMARK(BM_ImportSmfInProcess)->Unit(benchmark::kMillisecond);

void BM_ImportSmfWholeProcess(benchmark::State& state) {
    SFixture& fixture = Fixture();
    const SMidicsv& midicsv = Midicsv();
    if (!Run(CINDEL_SMF_IMPORT_TOOL, fixture.inputs[1])) {
        state.SkipWithError("smf_import failed");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const double start = Now();
        Run(CINDEL_SMF_IMPORT_TOOL, fixture.inputs[1]);
        seconds += Now() - start;
    }
    state.counters["startup_ms"] = WholeRunSeconds(CINDEL_SMF_IMPORT_TOOL, fixture.empty) * 1000.0;
    if (midicsv.whole > 0) {
        state.counters["midicsv_whole_ms"] = midicsv.whole * 1000.0;
        state.counters["vs_midicsv_whole"] =
            midicsv.whole / (seconds / static_cast<double>(state.iterations()));
    }
}
BENCHMARK(BM_ImportSmfWholeProcess)->Unit(benchmark::kMillisecond);

// midicsv's own runs: arg 1 the 1 MB file, arg 0 the file of one empty track (its start-up).
void BM_MidicsvWholeProcess(benchmark::State& state) {
    const std::string path = state.range(0) ? Fixture().inputs[1] : Fixture().empty;
    if (access(kMidicsv, X_OK) != 0) {
        state.SkipWithError("midicsv is not installed (Debian package midicsv)");
        return;
    }
    for (auto _ : state)
        Run(kMidicsv, path);
}
BENCHMARK(BM_MidicsvWholeProcess)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Export of the file read back, format (arg 0) 1 or 0, file size (arg 1) in MB. Format 0 merges
// the sixteen tracks into one chunk.
void BM_ExportSmf(benchmark::State& state) {
    SFixture& fixture = Fixture();
    const int format = static_cast<int>(state.range(0));
    const int megabytes = static_cast<int>(state.range(1));
    CCindelData song;
    CSerializerSMF reader;
    reader.Load(&song, fixture.inputs[megabytes].c_str());
    for (auto _ : state) {
        CSerializerSMF serializer;
        const bool written = format == 0 ? serializer.WriteSmfFormat0(&song, fixture.output.c_str())
                                         : serializer.WriteSmfFormat1(&song, fixture.output.c_str());
        benchmark::DoNotOptimize(written);
    }
    state.counters["file_MB"] = static_cast<double>(fixture.sizes[megabytes]) / kMegabyte;
    fixture.messages.Clear();
}
BENCHMARK(BM_ExportSmf)
    ->ArgNames({"format", "MB"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 10})
    ->Args({0, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
