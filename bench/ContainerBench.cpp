// The cost of the compressed container next to plain zlib on the same bytes: a song-like chunk
// stream of about 10 MB (tracks of many small event chunks) saved to and loaded from memory.
// And the peak memory of loading a song file of about 1 MB whose stream inflates to one unknown
// chunk of 1 GiB.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <zlib.h>

#include "foundation/ChunkSerializer.h"
#include "song/CindelData.h"

namespace {

constexpr size_t kTargetStreamBytes = 10u << 20;
constexpr int kTrackCount = 16;

// An event as the song stores it: a nested chunk 2000 + type with the tick and the kind's fields.
class CBenchEvent : public CChunkSerializer {
public:
    CBenchEvent() = default;
    CBenchEvent(BYTE type, int tick, BYTE key, BYTE velocity, int gate)
        : m_type(type), m_tick(tick), m_key(key), m_velocity(velocity), m_gate(gate) {}

    void Write(CChunkFile& file) const override {
        file.WriteDwordChunk(1001, static_cast<DWORD>(m_tick));
        file.WriteByteChunk(2001, m_key);
        file.WriteByteChunk(2002, m_velocity);
        file.WriteDwordChunk(2003, static_cast<DWORD>(m_gate));
    }
    void ReadChunk(CFileUtility& file, WORD id, DWORD) override {
        switch (id) {
        case 1001:
            m_tick = static_cast<int>(file.ReadDword());
            break;
        case 2001:
            m_key = file.ReadByte();
            break;
        case 2002:
            m_velocity = file.ReadByte();
            break;
        case 2003:
            m_gate = static_cast<int>(file.ReadDword());
            break;
        }
    }

    BYTE m_type = 0;
    int m_tick = 0;
    BYTE m_key = 0;
    BYTE m_velocity = 0;
    int m_gate = 0;
};

class CBenchTrack : public CChunkSerializer {
public:
    void Write(CChunkFile& file) const override {
        file.WriteStringChunk(1, m_name);
        for (const CBenchEvent& event : m_events)
            file.WriteObjectChunk(static_cast<WORD>(2000 + event.m_type), &event);
    }
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override {
        if (id == 1) {
            m_name = file.ReadString(static_cast<int>(size));
        } else if (id >= 2000 && id < 2256) {
            m_events.emplace_back();
            m_events.back().m_type = static_cast<BYTE>(id - 2000);
            m_events.back().ReadChunks(file, size);
        }
    }
    void OnBeginRead() override { m_events.clear(); }

    CString m_name;
    std::vector<CBenchEvent> m_events;
};

class CBenchSong : public CChunkSerializer {
public:
    void Write(CChunkFile& file) const override {
        file.WriteDwordChunk(1, 480);
        for (const auto& track : m_tracks)
            file.WriteObjectChunk(3000, track.get());
    }
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override {
        if (id == 3000) {
            m_tracks.push_back(std::make_unique<CBenchTrack>());
            m_tracks.back()->ReadChunks(file, size);
        }
    }
    void OnBeginRead() override { m_tracks.clear(); }
    CString GetFormatId() const override { return "CindelSequenceData"; }

    std::vector<std::unique_ptr<CBenchTrack>> m_tracks;
};

// Events with the irregularity of played music: ticks advance by varying steps, keys wander,
// velocities and gates scatter. Each event takes 6 + 34 bytes of the stream.
std::unique_ptr<CBenchSong> MakeSong() {
    auto song = std::make_unique<CBenchSong>();
    DWORD state = 2024;
    auto next = [&state](int range) {
        state = state * 1664525 + 1013904223;
        return static_cast<int>((state >> 8) % static_cast<DWORD>(range));
    };
    const size_t eventCount = kTargetStreamBytes / 40;
    for (int t = 0; t < kTrackCount; ++t) {
        auto track = std::make_unique<CBenchTrack>();
        track->m_name.Format("Track %d", t + 1);
        int tick = 0;
        int key = 48 + t;
        for (size_t i = 0; i < eventCount / kTrackCount; ++i) {
            tick += (next(4) + 1) * 60;
            key = std::clamp(key + next(7) - 3, 24, 108);
            const BYTE type = next(8) == 0 ? 2 : 1;
            track->m_events.emplace_back(type, tick, static_cast<BYTE>(key), static_cast<BYTE>(60 + next(68)),
                                         30 + next(450));
        }
        song->m_tracks.push_back(std::move(track));
    }
    return song;
}

std::vector<BYTE> StreamOf(const CBenchSong& song) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    song.Write(file);
    return std::vector<BYTE>(memory.GetData(), memory.GetData() + memory.GetLength());
}

struct SFixture {
    std::unique_ptr<CBenchSong> song = MakeSong();
    std::vector<BYTE> stream = StreamOf(*song);
    std::vector<BYTE> container = [this] {
        CMemFile memory;
        song->Save(memory, nullptr);
        return std::vector<BYTE>(memory.GetData(), memory.GetData() + memory.GetLength());
    }();
};

const SFixture& Fixture() {
    static const SFixture fixture;
    return fixture;
}

void BM_ContainerSave(benchmark::State& state) {
    const SFixture& fixture = Fixture();
    for (auto _ : state) {
        CMemFile memory;
        if (!fixture.song->Save(memory, nullptr))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(memory.GetData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.stream.size()));
    state.counters["compressed"] = static_cast<double>(fixture.container.size());
}

void BM_ContainerLoad(benchmark::State& state) {
    const SFixture& fixture = Fixture();
    for (auto _ : state) {
        CMemFile memory(fixture.container.data(), static_cast<UINT>(fixture.container.size()));
        CBenchSong song;
        if (!song.Load(memory, nullptr))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(song.m_tracks.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.stream.size()));
}

// The container alone: the same load into an object that skips its tracks unread, so that the
// difference to BM_ContainerLoad is the cost of reading the chunks.
void BM_ContainerLoadSkippingTracks(benchmark::State& state) {
    class CSkippingSong : public CChunkSerializer {
    public:
        CString GetFormatId() const override { return "CindelSequenceData"; }
    };
    const SFixture& fixture = Fixture();
    for (auto _ : state) {
        CMemFile memory(fixture.container.data(), static_cast<UINT>(fixture.container.size()));
        CSkippingSong song;
        if (!song.Load(memory, nullptr))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.stream.size()));
}

void BM_ZlibDeflate(benchmark::State& state) {
    const SFixture& fixture = Fixture();
    std::vector<BYTE> output(compressBound(static_cast<uLong>(fixture.stream.size())));
    for (auto _ : state) {
        uLongf length = output.size();
        if (compress2(output.data(), &length, fixture.stream.data(), fixture.stream.size(),
                      Z_DEFAULT_COMPRESSION) != Z_OK)
            state.SkipWithError("deflate failed");
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.stream.size()));
}

void BM_ZlibInflate(benchmark::State& state) {
    const SFixture& fixture = Fixture();
    std::vector<BYTE> compressed(compressBound(static_cast<uLong>(fixture.stream.size())));
    uLongf compressedLength = compressed.size();
    compress2(compressed.data(), &compressedLength, fixture.stream.data(), fixture.stream.size(),
              Z_DEFAULT_COMPRESSION);
    for (auto _ : state) {
        std::vector<BYTE> output(fixture.stream.size());
        uLongf length = output.size();
        if (uncompress(output.data(), &length, compressed.data(), compressedLength) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.stream.size()));
}

// A song container whose stream is one chunk of an id no reader knows with 1 GiB of payload.
std::vector<BYTE> MakeHugeUnknownChunkSong() {
    constexpr DWORD kPayload = 1u << 30;
    const CString formatId = CCindelData().GetFormatId();
    std::vector<BYTE> file(formatId.GetString(), formatId.GetString() + formatId.GetLength());
    const DWORD length = kPayload + 6;
    for (int i = 0; i < 4; ++i)
        file.push_back(static_cast<BYTE>(length >> (8 * i)));
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<BYTE> input(1u << 20, 0);
    std::vector<BYTE> output(1u << 16);
    auto feed = [&](const BYTE* data, size_t size, int flush) {
        stream.next_in = const_cast<BYTE*>(data);
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            deflate(&stream, flush);
            file.insert(file.end(), output.data(), output.data() + (output.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    const BYTE header[6] = {0x30, 0x75, 0, 0, 0, 0x40}; // id 30000, 1 GiB
    feed(header, sizeof header, Z_NO_FLUSH);
    for (DWORD done = 0; done < kPayload; done += static_cast<DWORD>(input.size()))
        feed(input.data(), input.size(), Z_NO_FLUSH);
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return file;
}

// The load runs in a child process; its peak resident size (ru_maxrss) is compared with its size
// before the load.
void BM_PeakMemoryOfA1GiBUnknownChunk(benchmark::State& state) {
    static const std::vector<BYTE> file = MakeHugeUnknownChunkSong();
    struct SResult {
        long before_kB;
        long peak_kB;
        bool loaded;
    } result{};
    for (auto _ : state) {
        int ends[2];
        if (pipe(ends) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            SResult measured{usage.ru_maxrss, 0, false};
            CMemFile memory(file.data(), static_cast<UINT>(file.size()));
            CCindelData song;
            CString error;
            measured.loaded = song.Load(memory, &error);
            getrusage(RUSAGE_SELF, &usage);
            measured.peak_kB = usage.ru_maxrss;
            const ssize_t written = write(ends[1], &measured, sizeof measured);
            _exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
        }
        close(ends[1]);
        const ssize_t got = read(ends[0], &result, sizeof result);
        close(ends[0]);
        waitpid(child, nullptr, 0);
        if (got != static_cast<ssize_t>(sizeof result) || !result.loaded)
            state.SkipWithError("the load failed");
    }
    state.counters["file_MB"] = static_cast<double>(file.size()) / (1024.0 * 1024.0);
    state.counters["rss_before_MB"] = static_cast<double>(result.before_kB) / 1024.0;
    state.counters["rss_peak_MB"] = static_cast<double>(result.peak_kB) / 1024.0;
    state.counters["load_peak_MB"] = static_cast<double>(result.peak_kB - result.before_kB) / 1024.0;
}

} // namespace

BENCHMARK(BM_ContainerSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerLoadSkippingTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryOfA1GiBUnknownChunk)->Unit(benchmark::kMillisecond)->Iterations(1);
