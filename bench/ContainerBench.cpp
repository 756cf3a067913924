// The cost of the compressed container next to plain zlib on the same bytes: a song-like chunk
// stream of about 10 MB (tracks of many small event chunks) saved to and loaded from memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <zlib.h>

#include "foundation/ChunkSerializer.h"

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

} // namespace

BENCHMARK(BM_ContainerSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerLoadSkippingTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
