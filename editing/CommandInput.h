#pragma once

// Commands that collect the edits caused by one input action into one undo step: a MIDI message
// arriving at the event list, a function key, the keys held on the MIDI input, a chord drawn
// with the piano-roll pen, and a system-exclusive recording. Each holds a list of single-event
// commands that its creator or its own code fills.

#include <memory>

#include "editing/Command.h"

class CEventBase;

// The edits of the event list's MIDI input handling.
class CCommandEventEventListMidiIn : public CCommandEvent {
public:
    CCommandEventEventListMidiIn();
    ~CCommandEventEventListMidiIn() override;

    // Sets the sub-command's notify flag and appends it without executing it.
    void AddSubCommand(std::unique_ptr<CCommand> command, bool notify);
    bool IsEmpty() const { return m_list.IsEmpty(); }

    // Runs the sub-commands (refused ones are dropped); refuses when none is left.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントリストMIDI入力"; }

private:
    CCommandList m_list;
};

// A function key of the event list: changes the gates of the notes at the cursor tick and
// optionally the step of the last of them.
class CCommandEventFunctionKey : public CCommandEvent {
public:
    // Gate modes of Fill.
    enum EGateMode : int {
        kGateUnchanged = -1,
        kGateToNextSameKey = -2,
        kGateToNextNote = -3,
    };

    CCommandEventFunctionKey();
    ~CCommandEventFunctionKey() override;

    // Fills the list for the events at the event-list cursor's tick of the current track, from
    // the cursor row on: gateMode -1 keeps the gates, -2 sets each note's gate to reach the next
    // note of its key, -3 to reach the next note, n >= 0 sets it to n (0 turns the note into a
    // rest). With the single-note option and the cursor in the gate column only the cursor
    // event is changed. step >= 0 then sets the step of the last processed event. The cursor is
    // left on the last processed row.
    void Fill(int step, int gateMode);
    // Appends a sub-command unexecuted, its notify flag cleared (the notes a key enters).
    void AddSubCommand(std::unique_ptr<CCommand> command);
    bool IsEmpty() const { return m_list.IsEmpty(); }

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "Fキーによる編集"; }

private:
    CCommandList m_list;
};

// The notes of a chord drawn with the piano-roll pen.
class CCommandEventInsertMulti : public CCommandEvent {
public:
    CCommandEventInsertMulti();
    ~CCommandEventInsertMulti() override;

    // Queues an insert of event (ownership passes) in front of the earlier ones, so that the
    // inserts run in the reverse order of adding; index as CCommandEventInsertSingle's.
    void AddEvent(int tick, std::unique_ptr<CEventBase> event, int track, int index);

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの挿入"; }

private:
    CCommandList m_list;
};

// Inserts a chord of the keys held on the MIDI input at the insert tick of the current track.
class CCommandEventInsertNoteFromMidiIn : public CCommandEvent {
public:
    CCommandEventInsertNoteFromMidiIn();
    ~CCommandEventInsertNoteFromMidiIn() override;

    // Refuses with a message while the MIDI thru is not active, and when no key is held.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "MIDI INからノート挿入"; }

private:
    CCommandList m_list;
};

// The messages of a system-exclusive recording, inserted into the current track while the
// recording runs. Undo and redo move the play position to the first message or back to where
// the recording ended while the recording dialog is open.
class CCommandEventExclusiveRecord : public CCommandEvent {
public:
    CCommandEventExclusiveRecord();
    ~CCommandEventExclusiveRecord() override;

    // Inserts event (ownership passes) at tick into the current track at once; false when the
    // insert is refused.
    bool AddEvent(int tick, std::unique_ptr<CEventBase> event);

    // At the end of the recording: remembers the play position. Refuses when nothing was
    // recorded.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "エクスクルーシブ受信"; }

private:
    void MovePlayPosition(int tick);

    int m_firstTick = 0;
    int m_endPosition = 0;
    CCommandList m_list;
};
