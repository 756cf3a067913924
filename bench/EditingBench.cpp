// Bulk edits of a large selection through the selection builders, with undo and redo: the cost
// must grow linearly with the number of events. The song holds one track of 2N notes: N
// selected notes (key 60) interleaved with N unselected ones (key 40), so every edit works in
// front of a long tail of events that do not move.

#include <benchmark/benchmark.h>

#include <memory>

#include "editing/CommandEventMulti.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandManager.h"
#include "editing/EditingCindelHost.h"
#include "editing/Quantize.h"
#include "editing/SelectionKey.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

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

// Transpose and quantize as the transforms do them: delete each selected note, insert its
// changed copy.
class CMoveTransform : public CCommandEventMultiMoveUtility {
public:
    CMoveTransform(int keys, bool quantize) : m_keys(keys), m_quantize(quantize) {}
    bool Execute() override {
        const bool result = BuildFromSelection();
        Notify();
        return result;
    }
    void Undo() override {
        UndoLists();
        Notify();
    }
    void Redo() override {
        RedoLists();
        Notify();
    }
    int GetSize() const override { return static_cast<int>(sizeof(*this)) + GetListsSize(); }
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override {
        auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
        copy->SetKey(copy->GetKey() + m_keys);
        const int tick = m_quantize ? m_grid.SnapTick(CCindelAccessor::GetData(), event->GetTick(), 50, false)
                                    : event->GetTick();
        return std::make_unique<CCommandEventInsertSingle>(tick, std::move(copy), track, kInsertPlaced);
    }

private:
    int m_keys;
    bool m_quantize;
    CQuantize m_grid{11};
};

// Transpose by swapping each selected note for a changed copy in place.
class CPropertyTranspose : public CCommandEventMultiPropertyUtility {
public:
    bool Execute() override {
        const bool result = BuildFromSelection();
        Notify();
        return result;
    }
    void Undo() override {
        UndoList();
        Notify();
    }
    void Redo() override {
        RedoList();
        Notify();
    }
    int GetSize() const override { return static_cast<int>(sizeof(*this)) + GetListSize(); }
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int, int) override {
        auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
        copy->SetKey(copy->GetKey() + 1);
        return copy;
    }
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
    RunEditUndoRedo(state, [] { return std::make_unique<CMoveTransform>(1, false); });
}

void BM_QuantizeByMove(benchmark::State& state) {
    RunEditUndoRedo(state, [] { return std::make_unique<CMoveTransform>(0, true); });
}

void BM_TransposeByPropertySwap(benchmark::State& state) {
    RunEditUndoRedo(state, [] { return std::make_unique<CPropertyTranspose>(); });
}

} // namespace

BENCHMARK(BM_TransposeByMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_QuantizeByMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TransposeByPropertySwap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
