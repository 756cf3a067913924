#pragma once

// The undo step of one real-time recording take: the recording dialog queues the notes,
// controller values and other events it receives as inserts and, in the note-modify mode, the
// events of the current track that they replace as deletes. Executing runs them all as one
// step; in its immediate mode the dialog hands each pending edit to the view as a step of its
// own instead.

#include <memory>

#include "editing/Command.h"
#include "platform/core/Collections.h"

class CEventBase;

class CCommandEventRealtimeRecord : public CCommandEvent {
public:
    CCommandEventRealtimeRecord();
    ~CCommandEventRealtimeRecord() override;

    // Queue a new note (key, velocity, gate) or control change (id, gate 0, value) at tick on
    // track, through AddEvent.
    void AddNote(int track, int tick, int key, int velocity, int gate);
    void AddControlChange(int track, int tick, int id, int value);
    // Queues an insert of event (ownership passes) at tick on track, by tick with the note
    // placement; not executed yet.
    void AddEvent(int track, int tick, std::unique_ptr<CEventBase> event);
    // For every event of the current track whose flag byte is not 0, a delete is queued before
    // everything queued so far, the highest index first, so that the lower indexes stay valid.
    void AddDeletes(const CByteArray* flags);
    // Hands every pending edit, oldest first, to the view as an undo step of its own (the
    // sounding notes are not cut); the list ends empty.
    void ExecutePending();

    // Runs the queued edits; refused ones are dropped. Refuses when none is left.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "リアルタイム録音"; }

    const CCommandList& GetList() const { return m_list; }

private:
    CCommandList m_list;
};
