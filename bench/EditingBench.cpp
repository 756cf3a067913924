// Bulk edits of a large selection through the selection builders, with undo and redo: the cost
// must grow linearly with the number of events. The song holds one track of 2N notes: N
// selected notes (key 60) interleaved with N unselected ones (key 40), so every edit works in
// front of a long tail of events that do not move. The edits are the tests' stand-ins for the
// transforms: each deletes every selected note and inserts its changed copy, or swaps it for the
// copy in place.

#include <benchmark/benchmark.h>

#include <memory>

#include "editing/CommandManager.h"
#include "editing/EditingCindelHost.h"
#include "editing/SelectionKey.h"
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
