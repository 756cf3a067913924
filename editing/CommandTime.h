#pragma once

// Commands that remove events or open and close gaps in time: deleting the selection, inserting
// and deleting the selected time span, deleting and closing up, the event list's time insert
// and the deletion of the row above the event-list cursor. The song's step lock keeps the
// events at and after it in place when an edit starts before it.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "editing/CommandEventMulti.h"
#include "editing/Selection.h"

class CCommandEventMoveEndofTrack;
class CCommandEventStep;
class CCommandEventDeleteSingle;

// Deletes the selected events.
class CCommandEventDeleteSelection : public CCommandEventMultiMoveUtility {
public:
    // Refuses an empty selection and a selection holding nothing to delete.
    bool Execute() override;
    int GetSize() const override;
    // "範囲の削除" and the selection's position.
    CString GetName() const override;

private:
    SSelectionPosition m_position;
};

// Opens a gap of the selection's length at its start in the selected tracks.
class CCommandEventInsertTime : public CCommandEventMultiMoveUtility {
public:
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "時間挿入"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    int m_shift = 0;
    int m_start = 0;
};

// Removes the selected time span from the selected tracks: the events inside go, the later ones
// and the End of Track move back.
class CCommandEventDeleteTime : public CCommandEventMultiMoveUtility {
public:
    CCommandEventDeleteTime();

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "時間削除"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;
    void OnBuilt() override;

private:
    int m_shift = 0; // negative
    int m_end = 0;
    CCommandList m_endMoves;
};

// Deletes the events of an event-list selection (or, without a selection, the event at the
// event-list cursor) and pulls every later event of the track back by their steps.
class CCommandEventDeleteStep0 : public CCommandEventMultiMoveUtility {
public:
    CCommandEventDeleteStep0();
    ~CCommandEventDeleteStep0() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの削除(詰める)"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    bool ExecuteWithSelection();
    bool ExecuteAtCursor();
    // The new ticks of the events after the deleted ones, walking from index; returns the final
    // shift (the deleted steps, negative).
    long long MapShifts(int track, int index);
    void MoveEndOfTrack(int track, int endTick, long long shift);

    std::unordered_map<const CEventBase*, int> m_newTicks;
    std::unique_ptr<CCommandEventMoveEndofTrack> m_endMove;
    const CEventBase* m_single = nullptr; // the cursor event without a selection
};

// The event list's time insert: moves the event at an index of the current track, and all that
// follow it, later by ticks.
class CCommandEventInsertTimeEL : public CCommandEventMultiMoveUtility {
public:
    CCommandEventInsertTimeEL(int eventIndex, int ticks);
    ~CCommandEventInsertTimeEL() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "時間挿入"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    int m_eventIndex;
    int m_ticks;
    WORD m_track;
    int m_startTick = 0;
    std::unordered_set<const CEventBase*> m_movingAtStart; // only while Execute runs
    std::unique_ptr<CCommandEventMoveEndofTrack> m_endMove;
};

// Deletes the event-list row above the cursor; with closeGap the gap it leaves is closed first.
class CCommandEventDeletePrev : public CCommandEvent {
public:
    explicit CCommandEventDeletePrev(bool closeGap);
    ~CCommandEventDeletePrev() override;

    // Refuses on the first row and when the row above is the End of Track.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの削除"; }

private:
    bool m_closeGap;
    std::unique_ptr<CCommandEventStep> m_step;
    std::unique_ptr<CCommandEventDeleteSingle> m_delete;
};
