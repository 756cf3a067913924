#pragma once

// The single-event commands, building blocks of every larger edit: insert, delete, replace in
// place, move (delete and re-insert), append at the End of Track, and insert in step input.
// Each ORs the update flags of the event's kind into the song's pending flags before it
// notifies. A track argument of -1 means the song's current track, resolved in the constructor.
// Refusals are silent.

#include <cstddef>
#include <memory>
#include <vector>

#include "editing/Command.h"
#include "song/EventBase.h"

class CRestAutoInsert;
class CTrack;
class CEventRest;

// Process-wide switches, user-interface thread only.
// On: a note may start at the same tick as a note of the same key ("EnableSameNote").
extern bool g_bEnableSameNote;
// Raised by commands that close gaps, so that notes may meet on the way.
extern bool g_bSuspendSameNoteCheck;
// Raised while an insert or delete runs its automatic rests, so that those add none of their own.
extern bool g_bInsertRestGuard;
extern bool g_bDeleteRestGuard;
// Lowered while a delete-and-close-up command builds: its deletes leave no rests.
extern bool g_bDeleteRestEnabled;

// The rest event of automatic insertion: key 40, velocity 0, gate 0.
std::unique_ptr<CEventRest> CreateAutoRest();

// Index modes of CCommandEventInsertSingle; n >= 0 inserts before the event at index n with
// its tick.
enum EInsertIndexMode : int {
    kInsertByTick = -2, // after every event at the tick, before an End of Track there
    kInsertPlaced = -1, // by tick with the event list's note placement
};

class CCommandEventInsertSingle : public CCommandEvent {
public:
    CCommandEventInsertSingle(int tick, std::unique_ptr<CEventBase> event, int track = -1,
                              int indexMode = kInsertPlaced);
    ~CCommandEventInsertSingle() override;
    // From the commands' own pages (CommandPool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override;

    int GetTick() const { return m_tick; }
    WORD GetTrack() const { return m_track; }
    // Where the event went; valid after Execute.
    int GetInsertedIndex() const { return m_insertedIndex; }
    // After a refused Execute: whether the only obstacle is a note of the same key that already
    // starts at the tick in the track, and that key.
    bool IsRefusedAsSameNote(int* key = nullptr) const;

private:
    friend class CCommandEventRecord;
    void Insert(CTrack* track);

    // Small members first: they share the base's last word.
    BYTE m_noteOrder = 0;
    WORD m_track;
    int m_tick;
    int m_insertedIndex = -1;
    int m_indexMode;
    int m_oldEndOfTrackTick = 0;
    bool m_endOfTrackMoved = false;
    std::unique_ptr<CEventBase> m_event; // owned while outside the track
    std::unique_ptr<CRestAutoInsert> m_rests;
};

class CCommandEventDeleteSingle : public CCommandEvent {
public:
    explicit CCommandEventDeleteSingle(int eventIndex, int track = -1);
    ~CCommandEventDeleteSingle() override;
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override;

    int GetEventIndex() const { return m_eventIndex; }

private:
    friend class CCommandEventRecord;
    WORD m_track;
    int m_eventIndex;
    std::unique_ptr<CEventBase> m_removed; // owned while the deletion is in force
    std::unique_ptr<CRestAutoInsert> m_rests;
};

// Swaps a changed copy in for the event at an index; the copy keeps the old event's tick (a
// change of tick goes through CCommandEventMoveSingle). Refuses an index outside the track.
class CCommandEventPropertySingle : public CCommandEvent {
public:
    CCommandEventPropertySingle(std::unique_ptr<CEventBase> newEvent, int eventIndex, int track = -1);

    bool Execute() override;
    void Undo() override { Exchange(); }
    void Redo() override { Exchange(); }
    int GetSize() const override;
    CString GetName() const override;

private:
    friend class CCommandEventRecord;
    void Exchange();

    WORD m_track;
    int m_eventIndex;
    // First the new event, after Execute or Redo the old one, after Undo the new one again.
    std::unique_ptr<CEventBase> m_held;
};

// Deletes the event at an index and inserts newEvent at newEvent's tick. Refused as a whole
// when the insert is refused, so the event is never lost.
class CCommandEventMoveSingle : public CCommandEvent {
public:
    CCommandEventMoveSingle(std::unique_ptr<CEventBase> newEvent, int eventIndex, int track = -1,
                            bool moveListCursor = false);
    ~CCommandEventMoveSingle() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの移動"; }

private:
    WORD m_track;
    int m_eventIndex;
    std::unique_ptr<CEventBase> m_newEvent;
    std::unique_ptr<CCommandEventDeleteSingle> m_delete;
    std::unique_ptr<CCommandEventInsertSingle> m_insert;
    bool m_moveListCursor;
};

// Appends event just before the End of Track at tick (the End of Track's tick) and moves the
// End of Track on by step.
class CCommandEventAddToLast : public CCommandEvent {
public:
    CCommandEventAddToLast(int tick, std::unique_ptr<CEventBase> event, int step, int track = -1);

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの追加"; }

private:
    void ExchangeEndOfTrackTick();

    CCommandList m_list;
    int m_savedEndOfTrackTick = 0;
    bool m_endOfTrackChanged = false;
    int m_tick;
    int m_step;
    std::unique_ptr<CEventBase> m_event;
    WORD m_track;
};

// Inserts an event in step input of the event list: with step 0 before the event at the index
// (same tick), with a negative step nothing. A positive step first opens a gap of step ticks
// with the event list's time insert, which the time commands provide; until then such a command
// refuses.
class CCommandEventInsertSingleStep : public CCommandEvent {
public:
    CCommandEventInsertSingleStep(int tick, int eventIndex, std::unique_ptr<CEventBase> event, int step);

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの挿入"; }

private:
    CCommandList m_list;
};

// The executed inserts, deletes and swaps of a large edit, kept as runs instead of a command
// each: a whole-song edit makes them by the million, mostly at neighbouring indexes of one
// track. A run is a kind, a track, a first index, a count and a step of -1, 0 or +1. The events
// outside the song lie on two stacks, since a record is always undone or redone whole: the
// events that deletes and swaps took out while the record is done, and those that inserts and
// swaps took out while it is undone. A command that needs more to be taken back (rests of its
// own, an End of Track it moved) or of another kind stays whole, in its place in the order.
// Undo runs last first, like the list it replaces; part of another command, which notifies
// for it.
class CCommandEventRecord : public CCommand {
public:
    // Executed commands, in the order they ran.
    explicit CCommandEventRecord(std::vector<std::unique_ptr<CCommand>> commands);
    ~CCommandEventRecord() override;

    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    void Notify() override {}
    using CCommand::GetSize;

    // The commands recorded, and the runs and whole commands they are kept as.
    long long GetCount() const { return m_count; }
    int GetRunCount() const { return static_cast<int>(m_runs.size()); }
    int GetWholeCount() const { return static_cast<int>(m_whole.size()); }

private:
    enum EKind : BYTE { kInsert, kDelete, kSwap, kWhole };
    struct SRun {
        int index = 0; // the first index in the track; for kWhole the place in m_whole
        int count = 1;
        WORD track = 0;
        BYTE kind = kWhole;
        signed char step = 0;
    };
    void Append(BYTE kind, WORD track, int index);
    void Apply(BYTE kind, WORD track, int index, bool undo);

    std::vector<SRun> m_runs;
    std::vector<std::unique_ptr<CCommand>> m_whole;
    // Held while done (deletes, swaps' old events) and while undone (inserts, swaps' new ones),
    // in the order the pass that took them out met them.
    std::vector<std::unique_ptr<CEventBase>> m_heldDone;
    std::vector<std::unique_ptr<CEventBase>> m_heldUndone;
    long long m_count = 0;
    long long m_undoneHolders = 0; // inserts and swaps
};

// Helpers shared by the event commands.
// The track index a constructor stores: -1 becomes the song's current track.
WORD ResolveTrackIndex(int track);
// The song's track, null when there is no song or no such track.
CTrack* GetSongTrack(WORD track);
bool IsEndOfTrackEvent(const CEventBase* event);
// Puts event at exactly index, keeping its tick (index = count appends).
void InsertEventAtIndex(CTrack* track, int index, std::unique_ptr<CEventBase> event);
// The current selection recomputes the mark of one event after a command put it into a track.
void UpdateSelectionMark(WORD track, int eventIndex);
// Ors the kind's update flags into the song's pending flags.
void AddEventUpdateFlags(const CEventBase* event);
