#pragma once

// The note-drawing tool of the piano roll (tool id 32850). It places single notes or the current
// pen chord, stretches notes by their right or left edge, moves and copies single notes, changes a
// note's velocity by dragging, deletes notes, picks a note's velocity and gate as the new defaults,
// opens a note's property dialog and sounds keys. Every press in the note area becomes an action
// through the user-configurable table "PianoRollPen.dat"; presses elsewhere go to the piano-roll
// tool base first. Every change of the song is an undoable command handed to
// CCindelAccessor::ExecuteCommand.
//
// The drags (PianoRollToolPenDrag.cpp) show a ghost of the note they would place or change and
// the values in the status bar; the release commits one command, a second button cancels.
//
// Units as in CPianoRollTool: client pixels of the roll, ticks of the song, keys 0..127, gates in
// ticks (1..65535 when stored), velocities 1..127. User-interface thread only.

#include "panes/pianoroll/PianoRollTool.h"
#include "panes/pianoroll/PianoRollWnd.h"

class CEventBase;
class CEventNote;

class CPianoRollToolPen : public CPianoRollTool, public CPianoRollPenCursor {
public:
    // The pen's drags (m_dragOperation).
    enum EPenDrag : WORD {
        kDragPlace = 1,        // place by drag
        kDragStretchRight = 2, // stretch the right edge
        kDragStretchLeft = 3,  // stretch the left edge
        kDragPlaceStretch = 4, // place and stretch
        kDragMoveNote = 5,     // move note
        kDragCopyNote = 6,     // copy note
        kDragScalePreview = 7, // scale preview (the base's key preview)
        kDragVelocity = 8,     // velocity drag
    };

    // The pen's actions (action table codes below 150).
    enum EPenAction : UINT {
        kPenActionNothing = 0,
        kPenActionPlace = 1,
        kPenActionPlaceDrag = 2,
        kPenActionScalePreview = 3,
        kPenActionTogglePenSelect = 4,
        kPenActionPopupMenu = 5,
        kPenActionHandScroll = 6,
        kPenActionScrub = 7,
        kPenActionPlaceStretch = 8,
        kPenActionOnionJump = 9,
        kPenActionPick = 100,
        kPenActionDragNote = 101,
        kPenActionDelete = 102,
        kPenActionProperties = 103,
        kPenActionCopyNote = 104,
        kPenActionVelocityDrag = 105,
    };

    // The process-wide pen settings of "MouseTool\PianoRollPen.ini", section "General".
    struct SSettings {
        BYTE gateHitRatio = 20;          // "GateHitRatio": right-edge zone, percent of the note's width
        int gateHitRange[2] = {3, 30};   // "GateHitRange": its smallest and largest width in pixels
        bool gateOffset = true;          // "GateOffset": stretching keeps the grab point's distance
        bool visibleCursorFrame = false; // "VisibleCurFrm": frame where a press would place
        BYTE noteDragWheel = 0;          // "NoteDragWheel": 0 nothing, 1 as Up/Down, 2 as Left/Right
        bool noteSetEventList = false;   // "NoteSetEL": the event-list cursor follows edited notes
        bool quantizeLeft = false;       // "QuantizeLeft": drag placement snaps down, not to the nearest
        bool leftGate = true;            // "LeftGate": notes have a left-edge zone
    };
    static SSettings s_settings;
    static constexpr const char* kIniFileName = "MouseTool\\PianoRollPen.ini";

    CPianoRollToolPen() = default;
    ~CPianoRollToolPen() override;

    // Reads (save FALSE, the current values as defaults) or writes the settings.
    static void ExchangePianoRollPenSettings(BOOL save);
    // The pen's action table ("PianoRollPen.dat").
    static CCindelToolMotion* GetPenToolMotion();

    // --- CMouseTool / CCindelTool / CPianoRollTool ----------------------------------------------
    BOOL OnSetCursor() override;
    // Shows or removes the cursor frame, then the base's handling.
    BOOL OnMouseMove(UINT& flags, CPoint& point) override;
    BOOL OnMouseLeave() override;
    // During drags 1, 4 and 5 a turn of more than 30 acts as an arrow key ("NoteDragWheel").
    BOOL OnMouseWheel(UINT flags, short delta, CPoint* point) override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CString GetToolName() override;
    CString GetSituationName(UINT situation) override;
    CString GetActionName(UINT action) override;
    CCindelToolMotion* GetToolMotion() override;
    void GetActions(UINT situation, CUIntArray* actions) override;
    // Arrow keys (and E, S, D, F) step velocity and gate during the drags; Shift and Ctrl refresh
    // them. Always FALSE, so that the key also reaches the other handlers.
    BOOL OnKey(UINT virtualKey, BOOL down) override;
    BOOL DrawDragFeedback() override;
    BOOL GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) override;

    // --- CPianoRollPenCursor --------------------------------------------------------------------
    BOOL IsCursorFrameVisible() const override;
    // The key under the point (clamped) and the tick under it, snapped while the tick quantize is
    // on (inverted by Ctrl): down with "QuantizeLeft", else to the nearest grid point.
    void GetPenPointerPosition(const CPoint* point, int* key, int* tick) override;

    // --- Edge zones (client pixels) -------------------------------------------------------------
    // The right-edge zone: width = note width x "GateHitRatio" / 100 within "GateHitRange"; none on
    // a rhythm track unless allowRhythm.
    static BOOL IsOnNoteGateEdge(const CRect* noteRect, const CPoint* point, BOOL allowRhythm);
    // The left-edge zone: 20 % of the width, at most 8 pixels; none on a rhythm track or without
    // "LeftGate".
    static BOOL IsOnNoteLeftEdge(const CRect* noteRect, const CPoint* point);

    // With "NoteSetEL" and the event list shown, puts the event list's cursor on that very note of
    // the current track; nothing when the note is not in the track.
    void MoveEventListCursorTo(const CEventBase* note);

    // --- Drag updates (PianoRollToolPenDrag.cpp) -------------------------------------------------
    // Moves the ghost note to key, tick and gate at the reference velocity and draws it (with its
    // chord when withChord); false when it stands there already.
    bool MoveGhost(CPianoRollWnd* roll, int key, int tick, int gate, BOOL withChord);
    void UpdatePlaceDrag(CPoint point, BOOL keepTick);
    void UpdateGateDrag(CPoint point, BOOL initial);
    void UpdateLeftGateDrag(CPoint point, BOOL initial);
    void UpdatePlaceStretchDrag(CPoint point, const int* explicitGate);
    void UpdateMoveDrag(CPoint point, BOOL initial, BOOL keepTick);
    void UpdateVelocityDrag(CPoint point);
    // Scrolls the sheet so that tick comes to the middle of the roll when it is not inside it.
    void EnsureTickVisible(int tick);

protected:
    int m_nHitNote = -1;
    CRect m_rcHitNote;
    int m_nGate = -1;
    int m_nKey = -1;
    int m_nTick = -1;
    int m_nVelocity = -1;
    BYTE m_bMoved = 0;
    int m_nRefGate = 0;
    int m_nRefVelocity = 0;
    // The last press was a placement whose release placed notes: a double press right after it
    // belongs to that click and is judged on the roll as it was before the click.
    bool m_bPlacedByClick = false;

private:
    // The grabbed note while it is still the note at m_nHitNote of the current track.
    CEventNote* GetHitNote() const;
    // The gate of a new note: the track's default gate, on a rhythm track the instrument's
    // default rhythm gate.
    static int GetPlacementGate();
    static int GetDefaultGate();
    // Inserts the note (or the current pen chord above key) at tick; TRUE when the song took it.
    // note receives the single note inserted (null for a chord).
    BOOL InsertNotes(int tick, int key, int velocity, int gate, const CEventNote** note);
    // Shows the frame where a press would place, or removes it, for the pointer.
    void UpdateCursorFrame(CPoint point);
    // The grabbed note visible again and the roll repainted (a refused or cancelled edit).
    void RestoreHitNote(BOOL redraw);
    void CommitPlacement();
    void StepReferenceValues(UINT virtualKey, int* gate);
    // The pointer in the roll's client coordinates.
    CPoint GetPointer() const;
    // Puts the event-list cursor on the note at index of the current track, as the pick does.
    static void PutEventListCursorOn(int index, BOOL onlyIfChanged);
    static BOOL IsEventListShown();
};
