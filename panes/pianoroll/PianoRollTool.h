#pragma once

// The common base of the piano-roll tools (pen, select, eraser, and the ruler and keyboard
// tables). Whatever tool is current, it handles everything outside the note area: clicks and
// drags in the measure ruler (tick-range selection, moving or copying it, the loop-range markers,
// scrub), on the keyboard strip (key preview, key-range selection, moving or copying it), in the
// note-mute column of a rhythm track, on the keyboard-width grip and in the corner. Ruler and
// keyboard presses take their action from the tables "PianoRollHeader.dat" and
// "PianoRollKeyboard.dat". It also offers the services the tools share: snapped pixel-to-tick
// conversion, the key preview on the current track's output, scrub, hand scroll, auto-scroll
// areas and the status-bar texts.
//
// Positions: x and y are client coordinates of the piano roll; the horizontal scroll position is
// the track edit sheet's, in 1/24 of a beat; the vertical one is the roll's top key row index.
// User-interface thread only; the preview and scrub notes go straight to the output devices,
// alongside a running playback.

#include <map>
#include <memory>

#include "foundation/Range.h"
#include "panes/framework/CindelTool.h"
#include "platform/core/Collections.h"
#include "ui/controls/DragJudge.h"

class CEventNote;
class CPianoRollWnd;
class CTrack;

class CPianoRollTool : public CTrackTool {
public:
    // The drags of the base (m_dragOperation); the derived tools use other numbers.
    enum EBaseDrag : WORD {
        kDragKeyPreview = 7,     // key preview on the keyboard (glissando)
        kDragScrub = 9,          // scrub
        kDragTickRange = 15,     // select a tick range in the ruler
        kDragAddTickRange = 16,  // add a tick range to the selection
        kDragMoveTickRange = 17, // move the selected tick range
        kDragCopyTickRange = 18, // copy the selected tick range
        kDragKeyRange = 19,      // select a key range on the keyboard
        kDragToggleKeys = 20,    // add keys to or remove keys from the key selection
        kDragMoveKeys = 21,      // move the selected keys
        kDragCopyKeys = 22,      // copy the selected keys
        kDragHandScroll = 23,    // hand scroll
        kDragCorner = 24,        // after a corner click (no movement)
        kDragLoopMarker = 25,    // move a loop-range marker
        kDragNoteMute = 26,      // paint the note mute
        kDragKeyboardWidth = 27, // change the keyboard width
    };

    // The actions of the select family, read from the ruler and keyboard tables.
    enum ESelectAction : UINT {
        kSelectActionSelect = 1,
        kSelectActionScalePreview = 2,
        kSelectActionClear = 3,
        kSelectActionTogglePenSelect = 4,
        kSelectActionPopupMenu = 5,
        kSelectActionPaste = 6,
        kSelectActionDelete = 7,
        kSelectActionCopy = 8,
        kSelectActionHandScroll = 9,
        kSelectActionScrub = 10,
        kSelectActionSelectAdd = 11,
        kSelectActionMoveRange = 100,
        kSelectActionCopyRange = 101,
    };

    // Side of the square that grabs a loop-range marker.
    static constexpr int kLoopMarkerGrip = 12;

    // A note sounding while scrubbing: stale marks an entry not confirmed by the latest tick.
    class CScrubData {
    public:
        BYTE stale = 0;
        CEventNote* note = nullptr; // a note of the song, not owned
    };

    CPianoRollTool() = default;
    // Silences what the key preview or a scrub still sounds.
    ~CPianoRollTool() override;

    // --- CMouseTool / CCindelTool ----------------------------------------------------------------
    // The cursor outside the note area; FALSE over the roll (the derived tool decides).
    BOOL OnSetCursor() override;
    // Shows the position and the key under the pointer, then runs the drag handling.
    BOOL OnMouseMove(UINT& flags, CPoint& point) override;
    // The piano roll (g_pPianoRollWnd).
    CWnd* GetWnd() override;
    CPoint GetAutoScrollPos() override;
    // (track sheet's horizontal position, roll's vertical position).
    CPoint GetScrollPos() override;
    void SetScrollPos(int h, int v) override;
    // Presses outside the note area; FALSE for the roll (the derived tool handles it).
    BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point) override;
    BOOL OnDragMove(CPoint& point) override;
    BOOL OnDragEnd(CPoint& point) override;
    BOOL CancelDrag() override;
    CString GetToolName() override;
    CCindelToolMotion* GetToolMotion() override;
    // After the common handling: Ctrl during a ruler drag, or over the ruler outside a drag,
    // refreshes the drag and the status bar at once (the quantize inversion shows).
    BOOL OnKey(UINT virtualKey, BOOL down) override;

    // --- New operations --------------------------------------------------------------------------
    // Redraws the running drag's marks after a scroll, without blit. TRUE for the drags that
    // have marks.
    virtual BOOL DrawDragFeedback();
    // The area whose edges the running drag auto-scrolls at, and in which directions.
    virtual BOOL GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical);

    // --- Services for the derived tools ----------------------------------------------------------
    // XToTick of the roll; with snap, snapped by the tools' quantize (down: to the cell start,
    // else to the nearest grid point).
    int XToTickSnapped(int x, BOOL snap, BOOL down);
    // {tick, top, tick + 1, bottom} for the tick at x, united with the quantize cell around it
    // when snap is set.
    CRect GetTickCellRect(int x, BOOL snap, int top, int bottom);
    int PianoRollYToKey(int y, BOOL clamp);
    // Sounds key (shifted by the current track's key shift, clamped to 0..127), with the pen
    // chord's keys when withChord is set, on the current track's output. Keys equal to those
    // already sounding are left alone; others are stopped first.
    void PlayKeys(int key, int velocity, BOOL withChord);
    void StopKeys();
    void BeginHandScroll(CPoint pt, int button);
    void BeginScrub(CPoint pt, int button);
    void UpdateScrub(CPoint pt);
    void EndScrub();
    // Makes the last onion-skin track with a note under pt the current track; TRUE then.
    BOOL MoveToOnionTrack(CPoint pt);
    // The position and note-name panes of the status bar for the pointer.
    void ShowCursorStatus(CPoint pt);
    // 0 the start marker, 1 the end marker, -1 none; grabOffset: pt.x from the marker's edge.
    int HitLoopMarker(CPoint pt, int* grabOffset);
    // The plain range actions of the select family: 0 nothing, 3 clear the selection, 4 toggle
    // pen and select tool, 5 the popup menu, 6 paste, 7 delete the range, 8 copy; every other
    // code is a common action (or not handled).
    static BOOL DoSelectionAction(UINT action);
    // The piano roll's popup menu at the cursor.
    static void ShowPopupMenu();
    // The tables of the ruler ("PianoRollHeader.dat") and of the keyboard strip
    // ("PianoRollKeyboard.dat"); every piano-roll tool reads them.
    static CCindelToolMotion* GetHeaderToolMotion();
    static CCindelToolMotion* GetKeyboardToolMotion();
    // Sends a status-bar message (pane 0) through the main frame.
    static void SetStatusText(const CString& text);

protected:
    // Hit by the derived tools' drags too.
    static CPianoRollWnd* GetRoll();
    // The current track's default velocity (100 without a track).
    static int GetDefaultVelocity();

    CDragJudge m_judge;
    CPoint m_ptPress;
    BYTE m_bPreviewFromKeyboard = 0;
    int m_nAnchorTick = 0;
    CRect m_rcTickRange;
    int m_nRangeTick = 0;
    int m_nRangeStartX = 0;
    int m_nHitRangeId = -1;
    CRect m_rcKeyRange;
    int m_nAnchorKey = 0;
    int m_nKeyDelta = 0;
    CUIntArray m_soundingKeys;
    // Where the sounding preview keys went, so that they end there whatever track is current.
    int m_nPreviewPort = 0;
    int m_nPreviewChannel = 0;
    CPoint m_ptHandStart;
    CPoint m_ptScrollStart;
    std::unique_ptr<std::map<int, CScrubData>> m_pScrubMap;
    int m_nScrubTick = 0;
    int m_nLoopGrabOffset = 0;
    int m_nLoopEdge = 0;
    CRange m_loopBackup;
    BYTE m_bMuteState = 0;
    int m_nLastMuteKey = 0;
    int m_nStartKeyboardWidth = 0;

private:
    BOOL OnRulerOrKeyboardAction(int area, UINT situation, int modifier, int button, CPoint& point);
    BOOL OnCornerAction(UINT situation);
    BOOL OnNoteMuteAction(UINT situation, CPoint& point);
    // The key selection's mask with the dragged range set to the opposite of the anchor's state.
    void BuildToggledMask(BYTE mask[128]) const;
    // The key range of drags 19 and 20 for pt; TRUE when it changed.
    BOOL UpdateKeyRange(CPoint pt);
    void MoveTickRangeTo(CPoint pt);
    // The tracks a scrub sounds: the onion-skin tracks, then the current track.
    void CollectScrubTracks(CWordArray* tracks) const;
    void SendScrubNote(int port, BYTE status, int key, int velocity) const;
    // Sends the scrub's notes at tick t; stale entries end.
    void ScrubTo(int tick);

    // The toggled mask of drag 20, kept between moves.
    BYTE m_toggledMask[128] = {};
};
