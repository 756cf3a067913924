#pragma once

// Rectangle selections of one track: in the piano roll ({left tick, top key, right tick,
// bottom key}, notes only) and in an event graph ({left tick, low value, right tick, high
// value}, events of the graph's content).

#include "editing/Selection.h"

class CSelectionRoll : public CSelection {
public:
    // track -1 = the song's current track. The rectangle is stored under key 0.
    CSelectionRoll(int track, int left, int top, int right, int bottom);

    BYTE GetKind() const override { return kSelectionRoll; }
    void ApplyMarks(bool redraw) override;
    void UpdateMark(WORD track, int eventIndex) override;
    bool Draw(BYTE pane) override;
    bool IsShownIn(BYTE pane) const override;
    BYTE HitTest(BYTE pane, int* key) override;
    bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to) override;
    void Offset(const SelectionOffset* offset) override;
    void GetTickRange(int* from, int* to) override;
    bool GetKeyMask(BYTE mask[128]) override;
    bool IsOnlyTrack(WORD track) const override { return track == m_track; }
    // Whether a rectangle contains the note's (tick, key), whatever its track.
    bool ContainsEvent(WORD track, int eventIndex, const CEventBase* event) const override;
    bool GetPosition(SSelectionPosition* position) override;

    // Adds a rectangle unless an equal one exists; the caller then calls ApplyMarks (true).
    void AddRect(int left, int top, int right, int bottom);

    WORD GetTrack() const { return m_track; }
    const CSelectionRects& GetRects() const { return m_rects; }

protected:
    // Whether the event lies inside the area (the event is in the selection's track).
    virtual bool IsInside(const CEventBase* event) const;

    WORD m_track;
    CSelectionRects m_rects;
};

class CSelectionEventGraph : public CSelectionRoll {
public:
    // Content kinds.
    enum EContent : int { kContentTempo = -2, kContentVelocity = -1 };

    // contentKind: -2 tempo, -1 note velocity, else a controller macro id.
    CSelectionEventGraph(int track, int left, int low, int right, int high, int contentKind);

    BYTE GetKind() const override { return kSelectionEventGraph; }
    void ApplyMarks(bool redraw) override;
    bool Draw(BYTE pane) override;
    bool IsShownIn(BYTE pane) const override;
    BYTE HitTest(BYTE pane, int* key) override;
    bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to) override;
    void Offset(const SelectionOffset* offset) override;
    bool GetKeyMask(BYTE*) override { return false; }
    bool IsOnlyTrack(WORD) const override { return false; }
    bool ContainsEvent(WORD, int, const CEventBase*) const override { return false; }

    int GetContentKind() const { return m_contentKind; }

    // The value an event shows in a graph of the content kind: the tempo truncated to an
    // integer, the velocity, or the controller value. False for events of other content.
    static bool GetGraphValue(const CEventBase* event, int contentKind, int* value);

protected:
    bool IsInside(const CEventBase* event) const override;

private:
    int m_contentKind;
};
