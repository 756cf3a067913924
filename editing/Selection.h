#pragma once

// The selection says which events the next edit applies to. Exactly one selection object
// exists at a time (the view owns it; everything reaches it through CCindelAccessor::
// GetSelection). A selection describes an area: it marks the events inside it by their
// selection state through its filter (1 selected, 2 inside but rejected by the filter), keeps
// single events' marks right when commands insert or change events, draws its outline into the
// panes that show it, tells the mouse tools whether the pointer is on it, moves with dragged
// events and answers the tracks and tick range that the selection-driven commands walk.

#include <memory>
#include <utility>
#include <vector>

#include "editing/EditingServices.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "song/SelectionFilter.h"

class CEventBase;
class CTrack;
class CCindelData;

// CSelection::GetKind.
enum ESelectionKind : BYTE {
    kSelectionNone = 1,
    kSelectionRoll = 2,
    kSelectionEventGraph = 3,
    kSelectionKey = 4,
    kSelectionTrack = 5,
    kSelectionAllTrack = 6,
    kSelectionEventList = 7,
};

// The rectangles of a selection, each under its insertion number (0 for the first, then the
// count when added). They are looked at from the most recently added to the oldest. Tests are
// half-open: left <= x < right, top <= y < bottom. The panes also use it for their rubber-band
// rectangles.
class CSelectionRects {
public:
    // Adds rect under the next insertion number; answers that number.
    int Add(const CRect& rect);
    int GetCount() const { return static_cast<int>(m_rects.size()); }
    bool IsEmpty() const { return m_rects.empty(); }
    // The rectangle under key; -1 the bounding box of all; an empty rectangle for a missing key.
    CRect GetRect(int key) const;
    // 0 when empty.
    int GetMinLeft() const;
    int GetMaxRight() const;
    int GetMinTop() const;
    int GetMaxBottom() const;
    bool ContainsPoint(int x, int y) const;
    bool ContainsTick(int x) const;
    bool ContainsRow(int y) const;
    bool HasEqualRect(const CRect& rect) const;
    // Moves every rectangle; keys unchanged.
    void Offset(int dx, int dy);
    // The rectangle looked at first; empty when there is none.
    CRect GetFirstRect() const;
    // The key of the first rectangle (in looking order) that contains (x, y); -1 when none.
    int FindRectContaining(int x, int y) const;

    // In looking order: index 0 is the most recently added.
    int GetKeyAt(int position) const {
        return m_rects[m_rects.size() - 1 - static_cast<size_t>(position)].first;
    }
    const CRect& GetRectAt(int position) const {
        return m_rects[m_rects.size() - 1 - static_cast<size_t>(position)].second;
    }

private:
    std::vector<std::pair<int, CRect>> m_rects; // in insertion order
};

// Disjoint tick ranges {from, 0, to, 1} in the order of their last merge, for drawing selected
// ranges.
class CSelectionRanges {
public:
    // Merges [from, to) with every stored range it shares a tick with and appends the union.
    // Touching ranges stay apart; an empty range never merges.
    void Add(int fromTick, int toTick);
    int GetCount() const { return static_cast<int>(m_ranges.size()); }
    const CRect& GetAt(int index) const { return m_ranges[static_cast<size_t>(index)]; }

private:
    std::vector<CRect> m_ranges;
};

// A selection's anchor, named in the names of commands on a selection.
struct SSelectionPosition {
    SSelectionPosition() = default;
    // Empty when not valid; else " (%s, %d : %d : %d)" with "UseBeat" on or " (%s, %d : %d)" with
    // it off: "全トラック" or the first track's name, and the tick as a position.
    CString GetDescription() const;

    short firstTrack = 0; // -1 = all tracks
    short lastTrack = 0;
    int tick = 0;
    bool valid = false;
};

// The distance by which a dragged selection moves.
struct SelectionOffset {
    int ticks = 0;
    int keys = 0;
    int tracks = 0;
    int valueKind = 0; // an event-graph content kind
    int values = 0;
};

class CSelection {
public:
    // Copies the view's hit kind and look-back settings.
    CSelection();
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    virtual ~CSelection();

    virtual BYTE GetKind() const { return 0; }
    // Marks every event inside the area (never clears marks); with redraw the active sheet
    // rebuilds its panes.
    virtual void ApplyMarks(bool redraw);
    // State 0 for every event of GetTracksAndRange's tracks within its range.
    virtual void ClearMarks();
    // Recomputes the state of one event after a command put it into a track.
    virtual void UpdateMark(WORD track, int eventIndex);
    virtual bool HasSelection() const { return true; }
    virtual bool Draw(BYTE pane);
    virtual bool IsShownIn(BYTE pane) const;
    // 0 not on the selection, 1 a drag in time, 2 a drag of keys or values, 3 both; key
    // receives the insertion number of the rectangle hit.
    virtual BYTE HitTest(BYTE pane, int* key);
    // Sets the cursor of the hit: true when on the selection.
    virtual bool SetHitCursor(BYTE pane);
    // The tracks and tick range [from, to) that the selection-driven commands walk.
    virtual bool GetTracksAndRange(CUIntArray* tracks, int* from, int* to);
    virtual void Offset(const SelectionOffset* offset);
    virtual void GetTickRange(int* from, int* to);
    virtual bool GetKeyMask(BYTE mask[128]);
    virtual bool IsOnlyTrack(WORD track) const;
    virtual bool ContainsEvent(WORD track, int eventIndex, const CEventBase* event) const;
    virtual bool GetEndTick(int* tick);
    virtual bool GetPosition(SSelectionPosition* position);

    // After the filter changed: state 1 the filter now rejects becomes 2, state 2 it accepts
    // becomes 1.
    void ReapplyFilter();

    CSelectionFilter* GetFilter() const { return m_filter.get(); }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    BYTE GetHitKind() const { return m_hitKind; }
    int GetLookBackBeats() const { return m_lookBackBeats; }
    // The look-back window in ticks: resolution x look-back beats.
    int GetLookBackTicks() const;

protected:
    // With hit kind 1 moves from back to the earliest marked event within the look-back window
    // before it.
    void ExtendStartBack(const CUIntArray& tracks, int* from) const;
    // Marks one event (state 1, or 2 when the filter rejects it).
    void Mark(CTrack* track, int eventIndex, bool inside) const;

    bool m_visible = true;
    std::unique_ptr<CSelectionFilter> m_filter;
    BYTE m_hitKind = 0;
    int m_lookBackBeats = 32;
};

class CSelectionNone : public CSelection {
public:
    BYTE GetKind() const override { return kSelectionNone; }
    void ClearMarks() override {}
    void UpdateMark(WORD track, int eventIndex) override;
    bool HasSelection() const override { return false; }
    void GetTickRange(int* from, int* to) override;
    bool GetPosition(SSelectionPosition* position) override;
};

// Shared helpers of the selection kinds.
CCindelData* GetSelectionSong();
// The note's span {tick, key, tick + gate, key + 1} (gate 0: empty).
CRect GetNoteSpan(const CEventBase* note, int row);
