#pragma once

// Selections of the track list: rectangles over track rows ({left tick, first track, right
// tick, end track}, rows [first, end)), and tick ranges over all tracks ({left tick, 0, right
// tick, 1}).

#include "editing/Selection.h"

class CSelectionTrack : public CSelection {
public:
    // One row {fromTick, track, toTick, track + 1}; track -1 = the song's current track.
    CSelectionTrack(int track, int fromTick, int toTick);
    CSelectionTrack(int fromTick, int firstTrack, int toTick, int endTrack);

    BYTE GetKind() const override { return kSelectionTrack; }
    void ApplyMarks(bool redraw) override;
    void UpdateMark(WORD track, int eventIndex) override;
    bool Draw(BYTE pane) override;
    bool IsShownIn(BYTE pane) const override;
    BYTE HitTest(BYTE pane, int* key) override;
    bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to) override;
    void Offset(const SelectionOffset* offset) override;
    void GetTickRange(int* from, int* to) override;
    // Exactly one rectangle, whose rows are [track, track + 1).
    bool IsOnlyTrack(WORD track) const override;
    // Whether a rectangle's tick range contains the event's tick.
    bool ContainsEvent(WORD track, int eventIndex, const CEventBase* event) const override;
    bool GetPosition(SSelectionPosition* position) override;

    // Adds a rectangle unless an equal one exists; the caller then calls ApplyMarks (true).
    void AddRect(int fromTick, int firstTrack, int toTick, int endTrack);
    const CSelectionRects& GetRects() const { return m_rects; }

private:
    bool IsInside(const CEventBase* event, int track) const;

    CSelectionRects m_rects;
};

class CSelectionAllTrack : public CSelection {
public:
    CSelectionAllTrack(int fromTick, int toTick);

    BYTE GetKind() const override { return kSelectionAllTrack; }
    void ApplyMarks(bool redraw) override;
    void UpdateMark(WORD track, int eventIndex) override;
    bool Draw(BYTE pane) override;
    bool IsShownIn(BYTE pane) const override { return pane == kPaneTrackList; }
    BYTE HitTest(BYTE pane, int* key) override;
    bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to) override;
    void Offset(const SelectionOffset* offset) override;
    void GetTickRange(int* from, int* to) override;
    bool GetPosition(SSelectionPosition* position) override;

    // Adds a range unless an equal one exists; the caller then calls ApplyMarks (true).
    void AddRange(int fromTick, int toTick);
    const CSelectionRects& GetRects() const { return m_rects; }

private:
    bool IsInside(const CEventBase* event) const;

    CSelectionRects m_rects;
};
