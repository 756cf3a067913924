#pragma once

// Commands that work in steps, the tick distance from an event to the next: the step change of
// the event list, and the undo steps of step recording (one step's notes, and the tie that
// lengthens the last step's notes).

#include <memory>
#include <unordered_set>
#include <vector>

#include "editing/Command.h"
#include "editing/CommandEventMulti.h"
#include "platform/core/Collections.h"

class CCommandEventMoveEndofTrack;
class CEventNote;

// Sets the step of the event at the event-list cursor of the current track and moves every
// later event by the difference; a step lock after the cursor event keeps the events from the
// lock on (and the End of Track) in place.
class CCommandEventStep : public CCommandEventMultiMoveUtility {
public:
    explicit CCommandEventStep(int newStep);
    ~CCommandEventStep() override;

    // Refuses a row without an event, the last event, an unchanged or negative step.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    // "Step変更" and the position of the cursor event.
    CString GetName() const override;

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    // Rests that automatic rest insertion put between a measure link and its next event while
    // the events moved are taken out again.
    void RemoveRestsAfterLinks(const std::vector<int>& linkSteps);

    int m_newStep;
    int m_delta = 0;
    WORD m_track;
    std::unique_ptr<CCommandEventMoveEndofTrack> m_endMove;
    std::unique_ptr<CCommandList> m_restDeletions;
    int m_cursorRow = -1;
    int m_cursorTick = 0;
    // The events at the cursor tick after the cursor row; they move with the later ones. Only
    // while Execute runs.
    std::unordered_set<const CEventBase*> m_movingAtCursorTick;
};

// The notes entered for one step of step recording. The recording dialog adds the notes (they
// go into the current track at once), sets the positions and hands the command over; undo and
// redo move the play position back and forth while the dialog is open.
class CCommandEventStepRecord : public CCommandEvent {
public:
    CCommandEventStepRecord();

    // Inserts a new note into the current track; false when the insert is refused.
    bool AddNote(int tick, int key, int velocity, int gate);
    // Gives every note of the step the gate (1..65535) in place; nothing for gate <= 0.
    void SetGate(int gate);
    // out receives the keys of the step's notes, in the order entered.
    void GetChordKeys(CByteArray* out) const;
    void SetPositionBefore(int tick) { m_positionBefore = tick; }
    void SetPositionAfter(int tick) { m_positionAfter = tick; }

    // The notes are in the track already: forgets the step's notes and succeeds.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "ステップ録音"; }

    // Only for the outermost command while the step-recording dialog is open: stops playback
    // and puts the play position at tick.
    static void MovePlayPosition(const CCommand& command, int tick);

private:
    int m_positionBefore = 0;
    int m_positionAfter = 0;
    CCommandList m_list;
    std::vector<CEventNote*> m_lastChord; // owned by the track
};

// The tie of step recording: the notes at tick whose keys were the last step's and whose gate
// is still the old gate get the new gate.
class CCommandEventStepRecordAfterTie : public CCommandEvent {
public:
    CCommandEventStepRecordAfterTie(int tick, const CByteArray* keys, int oldGate, int newGate,
                                    int positionBefore, int positionAfter);

    // Refuses when no note changed.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "ステップ録音 タイ"; }

private:
    int m_tick;
    int m_oldGate;
    int m_newGate;
    int m_positionBefore;
    int m_positionAfter;
    CCommandList m_list;
    std::unique_ptr<CByteArray> m_keys; // freed once executed
};
