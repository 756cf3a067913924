#pragma once

// The base of the track list's mouse tools. It handles everything outside the cells: the measure
// header (measure-range selections over all tracks, moving and copying them, dragging the loop
// range's edges), the label column (current track, label multi-selection, reordering tracks by
// dragging, mute and solo, context menus), the top-left corner (select all), hand scrolling,
// auto-scrolling and the status-bar position. The cells belong to the select tool and the eraser
// (TrackListToolSelect.h). User-interface thread only.

#include "panes/framework/CindelTool.h"
#include "ui/controls/DragJudge.h"

class CTrackListSheet;

class CTrackListTool : public CCindelTool {
public:
    // Drag operation codes; 1 to 4 belong to the select tool.
    enum EDrag : WORD {
        kDragNone = 0,
        kDragRect = 1,
        kDragAddRect = 2,
        kDragMoveRects = 3,
        kDragCopyRects = 4,
        kDragRange = 5,
        kDragAddRange = 6,
        kDragMoveRanges = 7,
        kDragCopyRanges = 8,
        kDragTracks = 9,
        kDragHandScroll = 10,
        kDragWholeTrack = 11,
        kDragLoopEdge = 12,
        kDragCorner = 13,
    };
    // Action codes of the table.
    enum EAction : UINT {
        kActionSelect = 1,
        kActionClearSelection = 2,
        kActionPopupMenu = 3,
        kActionPaste = 4,
        kActionDeleteRange = 5,
        kActionCopyRange = 6,
        kActionHandScroll = 7,
        kActionPianoRoll = 8,
        kActionSelectAdd = 9,
        kActionMoveRange = 100,
        kActionCopyMoveRange = 101,
    };
    // The cursors of the program's cursor set the tools show.
    enum ECursor : int { kCursorSelect = 1, kCursorEraser = 2, kCursorTrackDrag = 3, kCursorHand = 6 };
    // The loop edge squares at the band's top corners.
    static constexpr int kLoopEdgeSize = 12;

    explicit CTrackListTool(CTrackListSheet* sheet);
    ~CTrackListTool() override = default;

    BOOL OnSetCursor() override;
    BOOL OnLButtonDown(UINT& flags, CPoint& point) override;
    BOOL OnLButtonDblClk(UINT& flags, CPoint& point) override;
    BOOL OnRButtonDown(UINT& flags, CPoint& point) override;
    BOOL OnRButtonDblClk(UINT& flags, CPoint& point) override;
    BOOL OnMouseMove(UINT& flags, CPoint& point) override;
    CWnd* GetWnd() override;
    CPoint GetAutoScrollPos() override;
    CPoint GetScrollPos() override;
    void SetScrollPos(int x, int y) override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CString GetSituationName(UINT situation) override;
    CString GetActionName(UINT action) override;
    CCindelToolMotion* GetToolMotion() override;
    void GetActions(UINT situation, CUIntArray* actions) override;
    CString GetToolName() override;
    // Draws the drag's feedback again after the roll was redrawn during a drag.
    virtual void DrawDragFeedback();
    // The area in which a drag scrolls, client coordinates, and its directions; FALSE for none.
    virtual BOOL GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical);

    // The tick at client x, snapped to the quantizer's nearest grid point with snap.
    int SnapX(int x, bool snap) const;
    // {t, top, t + 1, bottom} for the tick t at x, united with snap with the grid cell around t.
    CRect CellRectAt(int x, bool snap, int top, int bottom) const;
    // 0 the loop band's start square, 1 its end square, -1 neither; grabOffset gets the pointer's
    // distance from the grabbed edge.
    int HitLoopEdge(CPoint point, int* grabOffset) const;

    // The track list roll popup menu at the cursor.
    static void ShowRollPopupMenu();
    // The table of "TrackListSelect.dat".
    static CCindelToolMotion& GetMotion();

protected:
    // The cursor index of the program's set; the arrow when there is no set.
    static HCURSOR OwnCursor(int index);
    // The common handling of an action: clear, popup, paste, delete, copy and the common actions.
    BOOL DoAction(UINT action);
    void BeginHandScroll(int button, CPoint point);
    void StartPress(CPoint point);
    CTrackListSheet& Sheet() const { return *m_sheet; }
    void ShowRect(const CRect& roll);

    CTrackListSheet* m_sheet;
    CDragJudge m_judge;
    bool m_dragStarted = false;
    CPoint m_press;
    CPoint m_pressScroll;
    // Header drags: the anchor tick and the range {from, 0, end, 1}.
    int m_anchorTick = 0;
    CRect m_range;
    // The rectangle {first tick, first track, end tick, end track} of strip and cell drags.
    CRect m_rect;
    // Moving header ranges: the target start, the grabbed range's key, start and client x.
    int m_targetTick = 0;
    int m_grabbedKey = -1;
    int m_grabbedStart = 0;
    int m_grabbedX = 0;
    // Label drags.
    int m_targetBoundary = -1;
    int m_pendingTrack = -1;
    // Select strip.
    int m_stripTrack = 0;
    int m_stripCurrent = 0;
    // Loop drags.
    int m_loopEdge = 0;
    int m_loopGrab = 0;
    int m_loopBegin = 0;
    int m_loopEnd = 0;
};
