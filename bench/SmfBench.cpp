// Importing and exporting a Standard MIDI File of about 1 MB, and for comparison the parse of the
// same file by midicsv (Debian's package, an independent reader that prints every event as a
// line of text). The counter "vs_midicsv" is midicsv's time divided by ours: above 1 we are
// faster.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "instruments/Module.h"
#include "midi/SmfSerializer.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

extern char** environ;

namespace {

constexpr int kTracks = 16;
constexpr size_t kTargetBytes = 1024 * 1024;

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
// bends and a system-exclusive message every bar, about 1 MB in all.
std::vector<BYTE> MakeFile() {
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
    const size_t perTrack = kTargetBytes / kTracks;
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

// The file on disk, the host and a recorder that keeps the warnings away from the console.
struct SFixture {
    SFixture() : bytes(MakeFile()) {
        CCindelAccessor::SetHost(&host);
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/smf-bench-XXXXXX";
        directory = mkdtemp(folder.data()) ? folder : "/tmp";
        input = directory + "/input.mid";
        output = directory + "/output.mid";
        FILE* file = std::fopen(input.c_str(), "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~SFixture() {
        CCindelAccessor::SetHost(nullptr);
        unlink(input.c_str());
        unlink(output.c_str());
        rmdir(directory.c_str());
    }

    CMessageRecorder messages;
    CBenchHost host;
    std::vector<BYTE> bytes;
    std::string directory;
    std::string input;
    std::string output;
};

SFixture& Fixture() {
    static SFixture fixture;
    return fixture;
}

// midicsv's parse of the file with its text going to /dev/null; seconds per run, 0 when it is
// not installed.
double MidicsvSeconds() {
    static const double seconds = [] {
        const char* program = "/usr/bin/midicsv";
        if (access(program, X_OK) != 0)
            return 0.0;
        constexpr int kRuns = 10;
        const double start = Now();
        for (int run = 0; run < kRuns; ++run) {
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            std::string path = Fixture().input;
            char* const arguments[] = {const_cast<char*>("midicsv"), path.data(), nullptr};
            pid_t child = 0;
            if (posix_spawn(&child, program, &actions, nullptr, arguments, environ) == 0)
                waitpid(child, nullptr, 0);
            posix_spawn_file_actions_destroy(&actions);
        }
        return (Now() - start) / kRuns;
    }();
    return seconds;
}

void ReportAgainstMidicsv(benchmark::State& state, double seconds) {
    const double midicsv = MidicsvSeconds();
    state.counters["file_MB"] = static_cast<double>(Fixture().bytes.size()) / (1024.0 * 1024.0);
    if (midicsv > 0) {
        state.counters["midicsv_ms"] = midicsv * 1000.0;
        state.counters["vs_midicsv"] = midicsv / (seconds / static_cast<double>(state.iterations()));
    }
}

void BM_ImportSmf(benchmark::State& state) {
    SFixture& fixture = Fixture();
    MidicsvSeconds();
    double seconds = 0;
    for (auto _ : state) {
        const double start = Now();
        {
            // Reading the file into a new song and deleting the song again.
            CCindelData song;
            CSerializerSMF serializer;
            benchmark::DoNotOptimize(serializer.Load(&song, fixture.input.c_str()));
        }
        seconds += Now() - start;
        state.PauseTiming();
        fixture.messages.Clear();
        state.ResumeTiming();
    }
    ReportAgainstMidicsv(state, seconds);
}
BENCHMARK(BM_ImportSmf)->Unit(benchmark::kMillisecond);

void BM_ExportSmf(benchmark::State& state) {
    SFixture& fixture = Fixture();
    MidicsvSeconds();
    CCindelData song;
    CSerializerSMF reader;
    reader.Load(&song, fixture.input.c_str());
    double seconds = 0;
    for (auto _ : state) {
        const double start = Now();
        CSerializerSMF serializer;
        benchmark::DoNotOptimize(serializer.WriteSmfFormat1(&song, fixture.output.c_str()));
        seconds += Now() - start;
    }
    ReportAgainstMidicsv(state, seconds);
}
BENCHMARK(BM_ExportSmf)->Unit(benchmark::kMillisecond);

void BM_MidicsvParse(benchmark::State& state) {
    MidicsvSeconds();
    if (MidicsvSeconds() == 0) {
        state.SkipWithError("midicsv is not installed");
        return;
    }
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::string path = Fixture().input;
        char* const arguments[] = {const_cast<char*>("midicsv"), path.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, "/usr/bin/midicsv", &actions, nullptr, arguments, environ) == 0)
            waitpid(child, nullptr, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}
BENCHMARK(BM_MidicsvParse)->Unit(benchmark::kMillisecond);

} // namespace
