#pragma once

// The track list's tools for its cells: the select tool drags out rectangles of tracks by
// measures, adds further rectangles, moves or copies the selected rectangles to other ticks and
// tracks, pastes, deletes, copies, scrolls by hand, switches to a track's piano roll, and drags
// the selection out of the program as a Standard MIDI File (Alt + left click on the selection).
// The eraser deletes whatever its selections cover. Both use the action table of
// "TrackListSelect.dat". User-interface thread only.

#include <functional>

#include "panes/tracklist/TrackListTool.h"

class CTrackListToolSelect : public CTrackListTool {
public:
    explicit CTrackListToolSelect(CTrackListSheet* sheet);
    ~CTrackListToolSelect() override = default;

    BOOL OnSetCursor() override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    void DrawDragFeedback() override;
    BOOL GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) override;

    // Writes the selection as "<song title>.mid" into the program's private temporary folder
    // and drags it out as a file. The file stays until the next drag-out or the program's end,
    // because file managers copy it after the drop has returned. FALSE when nothing was dragged.
    BOOL DragOut();

    // The drag itself: the source window and the file; answers the drop effect. The platform's
    // file drag unless a test replaces it (null restores it).
    using DragHandler = std::function<DWORD(CWnd* source, const CString& path)>;
    static void SetDragHandler(DragHandler handler);
    // The file the last drag-out left behind (empty once removed).
    static CString GetDragOutFile();
    // Removes the last drag-out's file and the private folder (also at the program's end).
    static void RemoveDragOutFiles();

protected:
    void ShowRectStatus(const CRect& rect);
    // The cursor over the cells away from the selection.
    virtual int GetCellCursor() const { return kCursorSelect; }

    // Rectangle drags: the anchor (snapped tick and track at the press).
    int m_anchorTrack = 0;
    // Moving rectangles: the grabbed rectangle's key, start, client x and first track, the track
    // at the press, and the current target.
    int m_grabbedTop = 0;
    int m_pressTrack = 0;
    int m_targetTrack = 0;
};

class CTrackListToolEraser : public CTrackListToolSelect {
public:
    explicit CTrackListToolEraser(CTrackListSheet* sheet) : CTrackListToolSelect(sheet) {}
    ~CTrackListToolEraser() override = default;

    // Makes the selection the view's and deletes its events at once.
    void OnSelect(CSelection* selection) override;
    BOOL CanMoveSelection() override { return FALSE; }

protected:
    int GetCellCursor() const override { return kCursorEraser; }
};
