#pragma once

// Keeps rest events at measure starts after single-event inserts and deletes while the event
// list's automatic-rest option is on: every measure start up to the edited one holds an event,
// a rest when nothing else starts there, and a measure start keeps at most one rest. The object
// exists only when it changed something; its owner undoes it before and redoes it after its
// own change.

#include "editing/Command.h"

class CRestAutoInsert {
public:
    CRestAutoInsert() = default;
    CRestAutoInsert(const CRestAutoInsert&) = delete;
    CRestAutoInsert& operator=(const CRestAutoInsert&) = delete;
    virtual ~CRestAutoInsert() = default;

    // After an event was inserted at tick (track -1 = current). False when nothing changed.
    bool OnInsert(int track, int tick);
    // After an event at tick was deleted. False when nothing changed.
    bool OnDelete(int track, int tick);
    void Undo() { m_list.Undo(); }
    void Redo() { m_list.Redo(); }
    int GetSize() const;

private:
    CCommandList m_list;
};
