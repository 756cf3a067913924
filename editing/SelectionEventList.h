#pragma once

// A selection of rows [first row, end row) of one track in the event list. While the event
// list's display filter is on, only the rows it shows are marked.

#include "editing/Selection.h"

class CSelectionEventList : public CSelection {
public:
    // track -1 = the song's current track; the rows are held to the track's events.
    CSelectionEventList(int track, int firstRow, int endRow);

    BYTE GetKind() const override { return kSelectionEventList; }
    void ApplyMarks(bool redraw) override;
    // Only takes marks away: a selected event outside [start tick, end tick) gets state 0.
    void UpdateMark(WORD track, int eventIndex) override;
    bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to) override;
    // From the first selected event to the last selected row's tick plus its step.
    void GetTickRange(int* from, int* to) override;
    // The last selected row's tick plus its step when that is positive.
    bool GetEndTick(int* tick) override;
    bool GetPosition(SSelectionPosition* position) override;

    // start tick := min (start tick, tick), end tick := max (end tick, tick + 1).
    void ExtendTickRange(int tick);
    // An event of the track with its tick in [start tick, end tick) is selected.
    bool HasSelectedEvent() const;

    WORD GetTrack() const { return m_track; }
    int GetFirstRow() const { return m_firstRow; }
    int GetEndRow() const { return m_endRow; }
    int GetStartTick() const { return m_startTick; }
    int GetEndTickOfRange() const { return m_endTick; }

private:
    CTrack* GetOwnTrack() const;
    // The index of the last selected event of the range, -1 when none.
    int FindLastSelected() const;

    WORD m_track;
    int m_firstRow;
    int m_endRow;
    int m_startTick = 0;
    int m_endTick = 0;
};
