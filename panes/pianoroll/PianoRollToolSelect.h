#pragma once

// The range tool of the piano roll (tool id 32851). In the note area it draws rubber bands (ticks
// x keys) that become the current piano-roll selection or are added to it, moves or copies the
// selected notes of the current track by dragging the selection (sounding the moved notes when
// their keys change), changes their gates by dragging a rectangle's right edge, and runs the
// plain range actions (paste, delete, copy, clear). Presses go through the user-configurable
// table "PianoRollSelect.dat"; presses outside the note area go to the piano-roll tool base
// first. Every change of the song is one undoable command handed to
// CCindelAccessor::ExecuteCommand; a second button cancels a running drag.
//
// The sound preview plays on a second CPerformThread over a private two-track song (a conductor
// track with the tempo and one track with the moved notes), which nothing else touches; the tool
// stops that thread, waiting for it, before it replaces or deletes the song.
//
// Units as in CPianoRollTool. User-interface thread only, apart from the preview's own thread.

#include <memory>

#include "midi/PlaybackHost.h"
#include "panes/pianoroll/PianoRollTool.h"

class CCindelData;
class CPerformThread;
class CSelectionRoll;

class CPianoRollToolSelect : public CPianoRollTool {
public:
    // The select tool's drags (m_dragOperation); 7, the key preview, is the base's.
    enum ESelectDrag : WORD {
        kDragBand = 10,        // band select
        kDragBandAdd = 11,     // band added to the selection
        kDragMoveNotes = 12,   // move the selected notes
        kDragCopyNotes = 13,   // copy the selected notes
        kDragChangeGates = 14, // change their gates by the right edge
    };

    CPianoRollToolSelect();
    // Stops a preview that still sounds.
    ~CPianoRollToolSelect() override;

    // The select tool's table ("PianoRollSelect.dat"); the eraser and the event graph's select
    // tool use it too.
    static CCindelToolMotion* GetSelectToolMotion();

    // --- CMouseTool / CCindelTool / CPianoRollTool ----------------------------------------------
    BOOL OnSetCursor() override;
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CString GetToolName() override;
    CString GetSituationName(UINT situation) override;
    CString GetActionName(UINT action) override;
    CCindelToolMotion* GetToolMotion() override;
    void GetActions(UINT situation, CUIntArray* actions) override;
    // Shift refreshes a move, Ctrl any drag of this tool (and the pointer over the note area
    // outside a drag). Always FALSE, so that the key also reaches the other handlers.
    BOOL OnKey(UINT virtualKey, BOOL down) override;
    BOOL DrawDragFeedback() override;
    BOOL GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) override;

    // --- Operations -----------------------------------------------------------------------------
    // Sounds the dragged notes shifted by deltaKey, from the earliest of them, on a new preview
    // thread (a running one is stopped first).
    void PlaySelectionPreview(int deltaKey);
    // Stops and deletes the preview, deletes the dragged copies, shows the hidden notes and the
    // selection again; with redraw repaints the roll.
    void EndSelectionDrag(BOOL redraw);

    // The running drag's values (for the drag feedback and the tests).
    const CRect& GetBand() const { return m_rcBand; }
    int GetDeltaTick() const { return m_nDeltaTick; }
    int GetDeltaKey() const { return m_nDeltaKey; }
    int GetDeltaGate() const { return m_nDeltaGate; }
    // Whether a preview thread exists (it may have finished playing).
    bool HasPreview() const { return m_pPreviewThread != nullptr; }

protected:
    // The current selection when it is a piano-roll selection; else null.
    static CSelectionRoll* GetRollSelection();
    // 0 when point (client coordinates) is not on a rectangle of the current piano-roll selection,
    // 1 on its right-edge zone, 3 inside; rectKey receives the rectangle's insertion number.
    int HitTestSelection(CPoint point, int* rectKey);
    // The selection's hit cursor when the pointer is on it: TRUE then.
    BOOL SetSelectionHitCursor();
    // The pointer in the roll's client coordinates.
    static CPoint GetPointer();

private:
    void BeginBand(BYTE button, CPoint point, WORD operation, BOOL clear);
    void UpdateBand(CPoint point);
    void BeginSelectionDrag(BYTE button, CPoint point, WORD operation, int rectKey);
    void UpdateSelectionMove(CPoint point);
    void UpdateSelectionGate(CPoint point);
    // "選択 (%s, %s) → (%s, %s)" for a ticks x keys rectangle.
    static void ShowBandStatus(const CRect& band);
    void StopPreview();
    // Drags 10 to 14.
    BOOL IsSelectDragOperation() const;

    // Hands the preview thread the output devices of the installed host.
    class CPreviewHost : public IPlaybackHost {
    public:
        CMidiOutDevice* GetOutputDevice(int port) override;
        CModule* GetPortModule(int port) override;
    };

    CRect m_rcBand;
    int m_nSelAnchorTick = 0;
    int m_nSelAnchorKey = 0;
    std::unique_ptr<CTrack> m_pDragTrack;
    int m_nDeltaTick = 0;
    int m_nDeltaKey = 0;
    int m_nDeltaGate = 0;
    int m_nRectKey = -1;
    int m_nRectLeftX = 0;
    int m_nRightEdgeOffset = 0;
    CPreviewHost m_previewHost;
    std::unique_ptr<CPerformThread> m_pPreviewThread;
    std::unique_ptr<CCindelData> m_pPreviewSong;
};
