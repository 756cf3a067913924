#pragma once

// The mouse tools of the event-graph panes. CEventGraphTool is their base: clicks in the margin
// (the quick-value strip) select every event of the pane's kind or open the piano roll's popup
// menu, hand scrolling and auto-scroll move the track edit sheet, and the status bar follows the
// pointer. CEventGraphToolSelect makes, extends, moves, copies and re-values event-graph
// selections with the piano roll's select table ("PianoRollSelect.dat"); CEventGraphToolEraser
// deletes what its rubber band or margin click selects. Every change is one undoable command.
//
// Units: ticks of the song; values of the pane's kind; points in the pane's client coordinates.
// User-interface thread only.

#include "panes/framework/CindelTool.h"
#include "platform/core/Collections.h"
#include "ui/controls/DragJudge.h"

class CEventGraphWnd;
class CSelectionEventGraph;

class CEventGraphTool : public CTrackTool {
public:
    // The drag operations.
    enum EDrag : WORD {
        kDragDraw = 1,        // pen: drawing
        kDragAnchor = 2,      // pen: an anchor moves
        kDragGate = 3,        // pen: a gate end moves
        kDragBand = 4,        // select: rubber band
        kDragBandAdd = 5,     // select: rubber band added to the selection
        kDragMove = 6,        // select: move the selection
        kDragCopy = 7,        // select: move a copy
        kDragValueShift = 8,  // select: shift every selected value
        kDragHandScroll = 9,  // hand scroll
        kDragMarginClick = 10 // select-all click in the margin
    };
    // The hit areas of a client point.
    static constexpr int kAreaMargin = 1;
    static constexpr int kAreaGraph = 2;

    explicit CEventGraphTool(CEventGraphWnd* pane);

    BOOL OnSetCursor() override;
    BOOL OnMouseMove(UINT& flags, CPoint& point) override;
    CWnd* GetWnd() override;
    CPoint GetAutoScrollPos() override;
    CPoint GetScrollPos() override;
    void SetScrollPos(int x, int y) override;
    // The margin's gestures; FALSE in the graph, where the derived tool acts.
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;

    // The position and value panes of the status bar for point.
    virtual void ShowCursorStatus(CPoint point);
    // Redraws the drag's picture after a scroll; FALSE when there is none.
    virtual BOOL DrawDragFeedback();

    int HitArea(CPoint point) const;
    // XToTick, and with snap the tools' quantize grid.
    int SnapTickAtX(int clientX, BOOL snap) const;
    // YToValue with the value clamped (velocity at least 1).
    float ValueAtY(int clientY) const;
    CEventGraphWnd* GetPane() const { return m_pane; }

    // Renders and repaints both panes of the sheet (or this pane without a sheet).
    void RedrawPanes();
    static void SetStatusText(const CString& text);
    static void SetPositionText(const CString& text);
    static void SetValueText(const CString& text);
    // Rounded half away from zero.
    static int RoundValue(float value);

protected:
    void BeginHandScroll(CPoint point, BYTE button);
    // The event-graph selection of the view when it shows in this pane; null otherwise.
    CSelectionEventGraph* GetShownSelection() const;
    // The pointer in the pane's client coordinates.
    CPoint GetPointer() const;

    CEventGraphWnd* m_pane;
    CDragJudge m_judge;
    CPoint m_handStart;
    CPoint m_scrollStart;
};

class CEventGraphToolSelect : public CEventGraphTool {
public:
    explicit CEventGraphToolSelect(CEventGraphWnd* pane);

    BOOL OnSetCursor() override;
    BOOL CanMoveSelection() override { return TRUE; }
    BOOL CanAutoScroll() override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CString GetToolName() override { return CString(); }
    CCindelToolMotion* GetToolMotion() override { return nullptr; }
    BOOL OnKey(UINT virtualKey, BOOL down) override;
    BOOL DrawDragFeedback() override;

protected:
    virtual int GetCursorIndex() const { return 1; }

private:
    void StartBand(CPoint point, WORD operation, BOOL clear);
    void UpdateBand(CPoint point);
    void BeginMove(CPoint point, int key, WORD operation);
    void UpdateMove(CPoint point);
    void EndMove();
    void ShowRectStatus(int left, int right, int high, int low);

    int m_pressTick = 0;
    int m_pressValue = 0;
    CRect m_band;
    CPoint m_press;
    int m_grabKey = -1;
    CRect m_grabRect;
    int m_grabX = 0;
    int m_grabY = 0;
    int m_movedTick = 0;
    int m_movedValue = 0;
    int m_valueDelta = 0;
    CUIntArray m_indexes;
};

class CEventGraphToolEraser : public CEventGraphToolSelect {
public:
    explicit CEventGraphToolEraser(CEventGraphWnd* pane);
    // The selection becomes current and what it holds is deleted at once.
    void OnSelect(CSelection* selection) override;

protected:
    int GetCursorIndex() const override { return 2; }
};
