#pragma once

// Commands that change values (velocity, controller value, tempo) rather than times: stepping
// the values of the selected events, dragging an event-graph selection up or down, and applying
// what the pen drew into one of the two event graphs of the track edit sheet (a scratch track of
// pen-draw points, each a tick and a float value, ascending by tick).

#include <memory>

#include "editing/CommandEventMulti.h"
#include "platform/core/Collections.h"

class CEventPenDraw;
class CTrack;

// A pen value truncated toward zero; NaN gives 0 and values beyond the int range are held to it.
int TruncatePenValue(float value);
// The pen-draw points of event graph 0 or 1 as the host keeps them, in track order; empty
// when there are none.
CArray<const CEventPenDraw*> GetPenPoints(int graph);

// The base of the pen commands that replace events: the events of one track that take part
// between the first and the last pen point are deleted (Build), then the events the stroke draws
// are inserted by a list of their own, which undoes first and redoes last. A leaf's GetSize adds
// GetPenListsSize to its own size.
class CCommandEventPenUtility : public CCommandEventMultiMoveUtility {
public:
    CCommandEventPenUtility();
    ~CCommandEventPenUtility() override;

    void Undo() override;
    void Redo() override;

protected:
    // Deletes what takes part in track from the first point's tick to the last's (points are not
    // empty) and starts the list of drawn events. False when the points end before tick 0, which
    // does nothing; *deleted tells whether an event was deleted.
    bool BeginPen(const CArray<const CEventPenDraw*>& points, int track, bool* deleted);
    // Adds the insert of a drawn event at tick of track; it runs in EndPen.
    void AddPenInsert(int tick, std::unique_ptr<CEventBase> event, int track);
    // Executes the drawn inserts. False when the stroke neither deleted nor inserted an event,
    // which leaves no undo step; else the views are told.
    bool EndPen(bool deleted);
    int GetPenListsSize() const;

private:
    std::unique_ptr<CCommandList> m_insertList;
};

// Steps the velocity or value of every selected event: step kinds 0..5 are +1, -1, +10, -10,
// +100, -100 as each event kind interprets them.
class CCommandEventValueAdjustment : public CCommandEventListUtility {
public:
    explicit CCommandEventValueAdjustment(BYTE stepKind);
    ~CCommandEventValueAdjustment() override;

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "範囲のVel/Value補正"; }

private:
    BYTE m_stepKind;
};

// Adds a value difference to the selected events when an event-graph selection is dragged up
// or down; the selection follows the values.
class CCommandEventValueGraphSelection : public CCommandEventMultiPropertyUtility {
public:
    // contentKind: -2 tempo, -1 velocity, from 0 a controller-macro id.
    CCommandEventValueGraphSelection(int valueDifference, int contentKind);

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "範囲のVel/Value補正"; }

    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;
    void OnBuilt() override;

private:
    int m_valueDifference;
    int m_contentKind;
};

// Sets the velocities of the notes between the first and the last pen point of an event graph
// (the selected ones, or all when nothing is selected) to the pen value in force at each note.
// The notes change in place; undo and redo swap the recorded velocities back.
class CCommandEventVelocityPen : public CCommandEvent {
public:
    struct INFO {
        int eventIndex;
        BYTE velocity;
    };

    // The current track is the one changed.
    explicit CCommandEventVelocityPen(BYTE graph);

    bool Execute() override;
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }
    int GetSize() const override;
    CString GetName() const override { return "ベロシティの変更"; }

private:
    void Swap();

    CArray<INFO> m_changes;
    int m_track;
    BYTE m_graph;
};

// Replaces the tempo events between the first and the last pen point of an event graph by one
// tempo event per change of the drawn value.
class CCommandEventTempoPen : public CCommandEventPenUtility {
public:
    // The current track is the one changed.
    explicit CCommandEventTempoPen(BYTE graph);
    ~CCommandEventTempoPen() override;

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "テンポの挿入"; }

    // Every tempo event of the range takes part; none is re-inserted.
    bool Filter(const CEventBase* event, int track) override;

private:
    int m_track;
    BYTE m_graph;
};
