#pragma once

// Bases of the commands that act on many events at once (every event of the selection, or of
// some tracks within a tick range). They turn the edit into single-event commands, so that a
// leaf decides only which events take part and what each becomes, and keep what those did as a
// compact record (CCommandEventRecord).
//
// CCommandEventMultiMoveUtility, for edits that may change an event's tick, key order or
// track: each event that takes part is deleted while the command is built, and its changed
// copy is inserted when building ends, all inserts after all deletes.
// CCommandEventMultiPropertyUtility, for edits that keep every event at its index: each event
// that takes part is swapped for a changed copy in place.
//
// A leaf implements Execute (preparations, Build, Notify), GetSize (its own size plus the lists)
// and GetName. Undo and Redo run the lists, then Notify; a leaf with more to take back
// overrides them.

#include <memory>

#include "editing/Command.h"
#include "platform/core/Collections.h"

class CCommandEventRecord;
class CEventBase;

class CCommandEventMultiMoveUtility : public CCommandEvent {
public:
    CCommandEventMultiMoveUtility();
    ~CCommandEventMultiMoveUtility() override;

    // Whether the event takes part; the default: it is selected.
    virtual bool Filter(const CEventBase* event, int track);
    // The command that puts the changed copy in place, normally an insert of a clone (index
    // mode -1); null when the event is only removed. The event is still in its track during the
    // call and must not be changed.
    virtual std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track);
    // Runs after all deletes, before the inserts execute.
    virtual void OnBuilt();

    // Walks each track of tracks from the end of [from, to) down to from (to <= 0: to the end
    // of the track), deletes every event that takes part and inserts the copies. noDelete keeps
    // the old events (copies). True when the song changed. A copy that lands on a note of the
    // same key at the same tick is left out (the note there stays, so a moved note merges into
    // it) and an output line names the first such note. When the insert of the copy of a deleted
    // event is refused for any other reason, everything is put back, the last command error
    // names the event and the answer is false, so no event is lost.
    bool Build(const CUIntArray* tracks, int from, int to, bool noDelete);
    // Build over the current selection's tracks and range; false without a selection.
    bool BuildFromSelection();
    // UndoLists or RedoLists, then Notify.
    void Undo() override;
    void Redo() override;
    // The insert list's Undo, then the delete list's.
    void UndoLists();
    // The delete list's Redo, then the insert list's.
    void RedoLists();
    int GetListsSize() const;

private:
    // What Build did, each list kept compact.
    std::unique_ptr<CCommandEventRecord> m_deleteList;
    std::unique_ptr<CCommandEventRecord> m_insertList;
};

class CCommandEventMultiPropertyUtility : public CCommandEvent {
public:
    CCommandEventMultiPropertyUtility();
    ~CCommandEventMultiPropertyUtility() override;

    // Whether the event takes part; the default: it is selected.
    virtual bool Filter(const CEventBase* event, int track);
    // The changed copy for the event at eventIndex (ownership passes to the builder); null
    // leaves the event unchanged.
    virtual std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track);
    virtual void OnBuilt();

    // Swaps a copy in for every event of the current selection that takes part. True when at
    // least one swap was made (copies equal to their event are dropped).
    bool BuildFromSelection();
    // UndoList or RedoList, then Notify.
    void Undo() override;
    void Redo() override;
    void UndoList();
    void RedoList();
    int GetListSize() const;

private:
    std::unique_ptr<CCommandEventRecord> m_list;
};
