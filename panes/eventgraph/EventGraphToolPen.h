#pragma once

// The pen of the event-graph panes (tool id 32850). It draws tempo, velocities or controller
// values freehand or as a line or curve of the current shape ("CurveID", CurveFormula.h), moves
// and deletes single events by their anchors, drags the gate end of a note on a velocity pane and
// opens an event's properties. A drawing is collected as pen-draw points in the pane's scratch
// track and becomes one undoable pen command on release.
//
// Units as in EventGraphTool.h. User-interface thread only.

#include <memory>

#include "panes/eventgraph/CurveFormula.h"
#include "panes/eventgraph/EventGraphTool.h"

class CCommand;

class CEventGraphToolPen : public CEventGraphTool {
public:
    // "MouseTool\EventGraphPen.ini", default section.
    struct SSettings {
        bool showCursorFrame = false;   // "ShowCurFrm"
        BYTE noteGateQuan = 1;          // "NoteGateQuan": tick snap mode of gate-end drags
        BYTE anchorTickSnap = 1;        // "AnchorTickSnap"
        BYTE anchorValSnap = 0;         // "AnchorValSnap"
        BYTE lineTickSnap = 1;          // "LineTickSnap"
        BYTE lineValSnap = 0;           // "LineValSnap"
        int snapFlag = 0;               // "SnapFlag": magnet bits 0 to 4
        BYTE velSnapUnit = 8;           // "VelSnapUnit"
        bool anchorSetEL = false;       // "AnchorSetEL"
        int curveId = kCurveIdFreehand; // "CurveID"
        // Command 32885: controller points only at note starts (not stored).
        bool notePositionsOnly = false;
    };
    static SSettings s_settings;

    // Tick snap modes: 0 the quantize switch, 1 off, 2 on (Ctrl inverts). Value snap: 1 on.
    static constexpr BYTE kSnapFollowSwitch = 0;
    static constexpr BYTE kSnapOff = 1;
    static constexpr BYTE kSnapOn = 2;
    // Magnet bits of "SnapFlag".
    static constexpr int kMagnetAnchorStartTick = 1 << 0;
    static constexpr int kMagnetAnchorPlayPosition = 1 << 1;
    static constexpr int kMagnetAnchorStartValue = 1 << 2;
    static constexpr int kMagnetLinePlayPosition = 1 << 3;
    static constexpr int kMagnetLineValueInForce = 1 << 4;

    explicit CEventGraphToolPen(CEventGraphWnd* pane);

    BOOL OnSetCursor() override;
    BOOL OnMouseMove(UINT& flags, CPoint& point) override;
    BOOL OnMouseLeave() override;
    BOOL CanAutoScroll() override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CString GetToolName() override;
    CString GetSituationName(UINT situation) override;
    CString GetActionName(UINT action) override;
    CCindelToolMotion* GetToolMotion() override;
    void GetActions(UINT situation, CUIntArray* actions) override;
    BOOL OnKey(UINT virtualKey, BOOL down) override;
    void ShowCursorStatus(CPoint point) override;
    BOOL DrawDragFeedback() override;

    // One point into the scratch track: rounded unless on tempo; a point at the same tick is
    // replaced; of a flat run only its two ends stay.
    void AddPenPoint(int tick, float value);
    // The points of one segment, mirrored when it runs leftward; every value clamped into the
    // pane's range, a failing evaluation skips its point.
    void DrawCurveSegment(int startTick, float startValue, int endTick, float endValue,
                          CCurveFormula* formula, int resolution, int interval);
    // The pen command of the pane's kind (tempo, controller or velocity) over its scratch points.
    std::unique_ptr<CCommand> CreatePenCommand() const;
    // The pen's snapped position for the current shape.
    void GetSnappedPoint(CPoint point, int* tick, float* value);

    // The value snap of the pane's kind and the magnets; startValue < -1e30 means none.
    float SnapValue(int clientY, BYTE mode, bool magnetStart, float startValue, bool magnetInForce, int tick);
    int SnapTick(int clientX, BYTE mode, BOOL toPlayPosition, BOOL toOtherTick, int otherTick,
                 bool gate = false);

private:
    void UpdateLine(CPoint point);
    void UpdateAnchor(CPoint point);
    void UpdateGate(CPoint point, BOOL first);
    void ShowPointStatus(int tick, float value);
    // The grabbed event's value in the pane's kind.
    float GetGrabbedValue() const;
    void EndPenDrawing(BOOL restore);
    // Puts the shown event list's cursor on the event (value column) and gives it the focus.
    static void MoveListCursor(int eventIndex);

    std::unique_ptr<CCurveFormula> m_formula;
    int m_lineTick = 0;
    double m_lineValue = 0.0;
    int m_grabbed = -1;
    float m_newValue = 0.0f;
    int m_newTick = -1;
    int m_gate = -1;
    CRect m_noteBox;
    CPoint m_offset;
    CPoint m_press;
    int m_startTick = 0;
    float m_startValue = 0.0f;
};

void ExchangeEventGraphPenSettings(BOOL save);
void ExchangeCurveId(BOOL save);
