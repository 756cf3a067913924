// Bulk edits of a large selection through the selection builders, with undo and redo: the cost
// must grow linearly with the number of events. The song holds one track of 2N notes: N
// selected notes (key 60) interleaved with N unselected ones (key 40), so every edit works in
// front of a long tail of events that do not move. The edits are the tests' stand-ins for the
// transforms: each deletes every selected note and inserts its changed copy, or swaps it for the
// copy in place.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>

#include <unistd.h>

#include "bench/BenchScratchFolder.h"
#include "editing/CommandManager.h"
#include "editing/CommandTransform.h"
#include "editing/EditingCindelHost.h"
#include "editing/SelectionKey.h"
#include "editing/SelectionTrack.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/editing/TestCommands.h"

namespace {

class CBenchHost : public CEditingCindelHost {
public:
    explicit CBenchHost(int selectedNotes) {
        m_song = std::make_unique<CCindelData>();
        CTrack* conductor = m_song->InsertTrack(0);
        conductor->SetConductor(true);
        conductor->AppendEvent(std::make_unique<CEventEndOfTrack>());
        CTrack* track = m_song->InsertTrack(1);
        for (int i = 0; i < selectedNotes; ++i) {
            // Ticks off the sixteenth grid, so that quantize moves every selected note.
            track->AppendEvent(MakeNote(i * 240 + 7, 60));
            track->AppendEvent(MakeNote(i * 240 + 127, 40));
        }
        auto end = std::make_unique<CEventEndOfTrack>();
        end->SetTick(selectedNotes * 240 + 480);
        track->AppendEvent(std::move(end));
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
        m_selection = std::make_unique<CSelectionKey>(1, 50, 128);
        m_selection->ApplyMarks(false);
    }
    ~CBenchHost() override { CCindelAccessor::SetHost(nullptr); }

    CCindelData* GetData() override { return m_song.get(); }
    CSelection* GetSelection() override { return m_selection.get(); }
    CCommandManager* GetCommandManager() override { return &m_manager; }

    CCommandManager m_manager;

private:
    static std::unique_ptr<CEventBase> MakeNote(int tick, int key) {
        auto note = std::make_unique<CEventNote>(key, 100, 60);
        note->SetTick(tick);
        return note;
    }

    std::unique_ptr<CCindelData> m_song;
    std::unique_ptr<CSelection> m_selection;
};

template <class MakeCommand> void RunEditUndoRedo(benchmark::State& state, MakeCommand makeCommand) {
    const int notes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<CBenchHost>(notes);
        state.ResumeTiming();
        if (!host->m_manager.Execute(makeCommand(), false, true))
            state.SkipWithError("the edit was refused");
        host->m_manager.Undo(nullptr);
        host->m_manager.Redo(nullptr);
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * notes);
    state.SetComplexityN(notes);
}

void BM_TransposeByMove(benchmark::State& state) {
    RunEditUndoRedo(state, [] { return std::make_unique<CTestShiftCommand>(0, 1); });
}

void BM_QuantizeByMove(benchmark::State& state) {
    // The sixteenth-note grid.
    RunEditUndoRedo(state, [] { return std::make_unique<CTestSnapCommand>(11); });
}

void BM_TransposeByPropertySwap(benchmark::State& state) {
    RunEditUndoRedo(state, [] { return std::make_unique<CTestNotePropertyCommand>(0, 1); });
}

} // namespace

BENCHMARK(BM_TransposeByMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_QuantizeByMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TransposeByPropertySwap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Whole-song edits of a song of a million notes, as a user makes them with Select All: a
// transpose by a semitone, a quantize to eighths, their undo and redo, and the save of the song.
// Fifteen tracks of notes off the eighth grid follow the conductor; track 10 is the rhythm
// track. The counters give the resident memory after opening, after three edits and after their
// undo.
namespace {

constexpr int kSongTracks = 16;
constexpr int kRhythmTrack = 10;

long long ResidentBytes() {
    long long pages = 0;
    long long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

class CWholeSongHost : public CEditingCindelHost {
public:
    explicit CWholeSongHost(int notes) {
        m_song = std::make_unique<CCindelData>();
        CTrack* conductor = m_song->InsertTrack(0);
        conductor->SetConductor(true);
        conductor->AppendEvent(std::make_unique<CEventEndOfTrack>());
        const int perTrack = notes / (kSongTracks - 1);
        for (int t = 1; t < kSongTracks; ++t) {
            CTrack* track = m_song->InsertTrack(t);
            track->SetRhythm(t == kRhythmTrack);
            for (int i = 0; i < perTrack; ++i) {
                auto note = std::make_unique<CEventNote>(36 + (i + t) % 48, 100, 100);
                note->SetTick(i * 120 + 17);
                track->AppendEvent(std::move(note));
            }
            auto end = std::make_unique<CEventEndOfTrack>();
            end->SetTick(perTrack * 120 + 480);
            track->AppendEvent(std::move(end));
        }
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
        SelectAll();
    }
    ~CWholeSongHost() override { CCindelAccessor::SetHost(nullptr); }

    void SelectAll() {
        m_selection = std::make_unique<CSelectionAllTrack>(0, std::numeric_limits<int>::max());
        m_selection->ApplyMarks(false);
    }

    CCindelData* GetData() override { return m_song.get(); }
    CSelection* GetSelection() override { return m_selection.get(); }
    CCommandManager* GetCommandManager() override { return &m_manager; }

    CCommandManager m_manager;
    std::unique_ptr<CCindelData> m_song;

private:
    std::unique_ptr<CSelection> m_selection;
};

std::unique_ptr<CCommand> MakeTranspose() {
    return std::make_unique<CCommandEventTranspose>(1, 0, 0);
}

std::unique_ptr<CCommand> MakeQuantize() {
    return std::make_unique<CCommandEventQuantize>(CQuantize(8), 100, 0, 50);
}

enum EWholeSongStep { kStepExecute, kStepUndo, kStepRedo };

template <class MakeCommand>
void RunWholeSongStep(benchmark::State& state, MakeCommand makeCommand, EWholeSongStep step) {
    const int notes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<CWholeSongHost>(notes);
        if (step != kStepExecute && !host->m_manager.Execute(makeCommand(), false, true))
            state.SkipWithError("the edit was refused");
        if (step == kStepRedo)
            host->m_manager.Undo(nullptr);
        state.ResumeTiming();
        bool done = false;
        if (step == kStepExecute)
            done = host->m_manager.Execute(makeCommand(), false, true);
        else if (step == kStepUndo)
            done = host->m_manager.Undo(nullptr);
        else
            done = host->m_manager.Redo(nullptr);
        if (!done)
            state.SkipWithError("the step did nothing");
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * notes);
}

void BM_WholeSongTranspose(benchmark::State& state) {
    RunWholeSongStep(state, MakeTranspose, kStepExecute);
}

void BM_WholeSongQuantizeToEighths(benchmark::State& state) {
    RunWholeSongStep(state, MakeQuantize, kStepExecute);
}

void BM_WholeSongTransposeUndo(benchmark::State& state) {
    RunWholeSongStep(state, MakeTranspose, kStepUndo);
}

void BM_WholeSongTransposeRedo(benchmark::State& state) {
    RunWholeSongStep(state, MakeTranspose, kStepRedo);
}

void BM_WholeSongSave(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    CBenchScratchFolder folder;
    const CString path = (folder.Path() + "/song.zms").c_str();
    auto host = std::make_unique<CWholeSongHost>(notes);
    for (auto _ : state) {
        CString error;
        if (!host->m_song->SaveToFile(path, &error))
            state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * notes);
}

// Resident memory, in megabytes, after opening, after a transpose, a quantize and another
// transpose, and after undoing all that the history kept.
void BM_WholeSongEditMemory(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto host = std::make_unique<CWholeSongHost>(notes);
        const double opened = static_cast<double>(ResidentBytes());
        host->m_manager.Execute(MakeTranspose(), false, true);
        host->m_manager.Execute(MakeQuantize(), false, true);
        host->m_manager.Execute(MakeTranspose(), false, true);
        const double edited = static_cast<double>(ResidentBytes());
        while (host->m_manager.Undo(nullptr)) {
        }
        const double undone = static_cast<double>(ResidentBytes());
        state.counters["opened_MB"] = opened / (1 << 20);
        state.counters["edited_MB"] = edited / (1 << 20);
        state.counters["undone_MB"] = undone / (1 << 20);
        state.counters["undone_per_opened"] = undone / opened;
        host.reset();
    }
}

} // namespace

BENCHMARK(BM_WholeSongTranspose)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeSongQuantizeToEighths)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeSongTransposeUndo)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeSongTransposeRedo)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeSongSave)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeSongEditMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
