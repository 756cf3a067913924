// Loading and saving a large song, loading an older-format song whose mark and key-signature
// lists are stored last measure first, and the time questions on a song with a dense tempo map.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/KeyTable.h"
#include "song/Mark.h"

namespace {

constexpr int kTracks = 16;
constexpr int kNotes = 100000;
constexpr int kTempoChanges = 1000;

// A conductor track and 16 tracks of 6,250 notes each, an eighth note apart.
std::unique_ptr<CCindelData> MakeLargeSong() {
    auto song = std::make_unique<CCindelData>();
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    conductor->InsertEvent(0, std::make_unique<CEventTempo>(120.0f));
    for (int t = 1; t <= kTracks; ++t) {
        CTrack* track = song->InsertTrack(t);
        track->SetChannel(t - 1);
        const int notes = kNotes / kTracks;
        for (int i = 0; i < notes; ++i)
            track->InsertEvent(i * 240, std::make_unique<CEventNote>(36 + (i * 7 + t) % 60, 100, 200));
        track->InsertEvent(notes * 240, std::make_unique<CEventEndOfTrack>());
    }
    conductor->InsertEvent(song->GetEndTick(), std::make_unique<CEventEndOfTrack>());
    return song;
}

// A conductor track with a tempo change every beat and a time signature every other measure.
std::unique_ptr<CCindelData> MakeTempoSong() {
    auto song = std::make_unique<CCindelData>();
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    for (int i = 0; i < kTempoChanges; ++i) {
        conductor->InsertEvent(i * 480, std::make_unique<CEventTempo>(60.0f + static_cast<float>(i % 120)));
        if (i % 8 == 0)
            conductor->InsertEvent(i * 480, std::make_unique<CEventTimeSignature>(i % 16 == 0 ? 4 : 3, 4));
    }
    conductor->InsertEvent(kTempoChanges * 480, std::make_unique<CEventEndOfTrack>());
    song->SetPendingUpdates(kUpdateAll);
    song->RebuildDerivedLists();
    return song;
}

std::vector<BYTE> SaveToMemory(const CCindelData& song) {
    CMemFile memory;
    CString error;
    song.Save(memory, &error);
    return memory.Detach();
}

void BM_SaveSong100kNotes(benchmark::State& state) {
    const std::unique_ptr<CCindelData> song = MakeLargeSong();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = SaveToMemory(*song).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSong100kNotes)->Unit(benchmark::kMillisecond);

void BM_LoadSong100kNotes(benchmark::State& state) {
    const std::vector<BYTE> bytes = SaveToMemory(*MakeLargeSong());
    CMessageRecorder messages;
    for (auto _ : state) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CCindelData song;
        CString error;
        benchmark::DoNotOptimize(song.Load(file, &error));
    }
}
BENCHMARK(BM_LoadSong100kNotes)->Unit(benchmark::kMillisecond);

// A song file of the older format: a conductor track and 100,000 marks and 100,000 key
// signatures, stored in descending measure order.
constexpr int kLegacyRecords = 200000;

std::vector<BYTE> MakeLegacyReversedSong() {
    class CLegacySong : public CChunkSerializer {
    public:
        CString GetFormatId() const override { return CCindelData().GetFormatId(); }
        void Write(CChunkFile& file) const override {
            file.BeginChunk(CCindelData::kChunkTrack);
            file.WriteByteChunk(CTrack::kChunkConductor, 1);
            file.EndChunk();
            for (int measure = kLegacyRecords / 2; measure >= 1; --measure) {
                CMark mark(measure, "M", -1, 0, true);
                file.WriteObjectChunk(CCindelData::kChunkLegacyMark, &mark);
                CKeySignature key(measure, static_cast<BYTE>(measure % 32));
                file.WriteObjectChunk(CCindelData::kChunkLegacyKeySignature, &key);
            }
        }
    };
    CMemFile memory;
    CLegacySong().Save(memory, nullptr);
    return memory.Detach();
}

void BM_LoadLegacyReversed200kRecords(benchmark::State& state) {
    static const std::vector<BYTE> file = MakeLegacyReversedSong();
    for (auto _ : state) {
        CMemFile memory(file.data(), static_cast<UINT>(file.size()));
        CCindelData song;
        if (!song.Load(memory, nullptr) || song.GetMarkCount() != kLegacyRecords / 2)
            state.SkipWithError("load failed");
    }
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
}
BENCHMARK(BM_LoadLegacyReversed200kRecords)->Unit(benchmark::kMillisecond);

void BM_TickToSecondsFromStart(benchmark::State& state) {
    const std::unique_ptr<CCindelData> song = MakeTempoSong();
    int tick = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(song->TickToSeconds(0, tick));
        tick = (tick + 7919) % (kTempoChanges * 480);
    }
}
BENCHMARK(BM_TickToSecondsFromStart);

void BM_TickToSecondsOneBeat(benchmark::State& state) {
    const std::unique_ptr<CCindelData> song = MakeTempoSong();
    int tick = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(song->TickToSeconds(tick, tick + 480));
        tick = (tick + 7919) % (kTempoChanges * 480);
    }
}
BENCHMARK(BM_TickToSecondsOneBeat);

void BM_SecondsToTick(benchmark::State& state) {
    const std::unique_ptr<CCindelData> song = MakeTempoSong();
    const double total = song->TickToSeconds(0, kTempoChanges * 480);
    double seconds = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(song->SecondsToTick(seconds));
        seconds += 1.37;
        if (seconds > total)
            seconds = 0.0;
    }
}
BENCHMARK(BM_SecondsToTick);

void BM_TempoAt(benchmark::State& state) {
    const std::unique_ptr<CCindelData> song = MakeTempoSong();
    int tick = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(song->GetTempoAt(tick, true));
        tick = (tick + 7919) % (kTempoChanges * 480);
    }
}
BENCHMARK(BM_TempoAt);

void BM_MeasureBeatTickLookup(benchmark::State& state) {
    const std::unique_ptr<CCindelData> song = MakeTempoSong();
    int tick = 0;
    for (auto _ : state) {
        int measure = 0, beat = 0, inBeat = 0;
        song->TickToMeasureBeatTick(tick, &measure, &beat, &inBeat);
        benchmark::DoNotOptimize(measure + beat + inBeat);
        tick = (tick + 7919) % (kTempoChanges * 480);
    }
    state.counters["measures_entries"] = song->GetMeasureCount();
}
BENCHMARK(BM_MeasureBeatTickLookup);

} // namespace
