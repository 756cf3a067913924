#pragma once

// What the editing engine needs of the user interface: the view and its sheets, the event
// list's settings, and the panes that draw selections and convert pointer positions. The
// application installs implementations at start; tests install fakes. Without one every call
// gets a harmless answer (nothing drawn, settings at their defaults). All calls come on the
// user-interface thread.

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/MessageSink.h"
#include "platform/core/String.h"
#include "song/CindelAccessor.h"

class CCindelData;
class CCommand;
class CTrack;
class CEventListFilter;
class CSelectionRanges;

// The view, its active sheet and the event list, as the commands and selections use them.
class IEditingHost {
public:
    virtual ~IEditingHost() = default;

    // The active sheet redraws after a change of the song; flags are the derived-list bits that
    // were rebuilt (0 for a change of events only).
    virtual void OnSongChanged(DWORD flags);
    // The mark bar rebuilds its tabs from the song's mark list.
    virtual void UpdateMarks();
    // The current-track combo boxes are refilled.
    virtual void UpdateTrackComboBoxes();
    // Tracks were added, removed or changed: tabs, combo boxes, selection and sheets follow.
    virtual void OnTracksChanged();
    // The selection or the marks changed: the active sheet rebuilds its panes' contents.
    virtual void OnSelectionChanged();

    // The event list's automatic-rest option ("RestAutoIns"): rests are kept at measure starts
    // around single-event edits while it is on.
    virtual bool IsRestAutoInsertOn();
    virtual void SetRestAutoInsert(bool on);
    // The event list's note placement for inserts ("NoteInsertSort"): 0 after the notes of the
    // tick, 1 by ascending key, 2 by descending key.
    virtual int GetNoteInsertSort();
    // The event list's display filter; null when there is none.
    virtual const CEventListFilter* GetEventListFilter();
    // Puts the event list's cursor on row; with takeTick the row's tick becomes the cursor tick.
    virtual void SetEventListCursorRow(int row, bool takeTick);

    // The view's selection settings copied into every new selection: "SelNoteHitKind" (0 by
    // tick, 1 by the sounding span of notes) and "SelNotePrevBeat" (look-back window in beats).
    virtual BYTE GetSelectionHitKind();
    virtual int GetSelectionLookBackBeats();

    // Runs the user-defined quantize dialog modally; its OK calls SetUserQuantize.
    virtual void ShowQuantizeCustomizeDialog();

    // The view's selection: when it is not empty its marks are cleared and it becomes an empty
    // CSelectionNone; with notify the active sheet is told. Nothing when already empty.
    virtual void ClearSelection(bool notify);
    // Where an insert goes: the tick of the event at the event-list cursor while the event list
    // is the active input place (with useLastFocus: was the last focused window), else the play
    // position.
    virtual int GetInsertTick(bool useLastFocus);
    // The keyboard focus is on the event list.
    virtual bool IsEventListFocused();
    // The event list is the active input place: it has the focus (with useLastFocus: had it
    // last) while the track edit sheet shows it. The default asks IsEventListFocused.
    virtual bool IsEventListActive(bool useLastFocus);
    // The event list's cursor row and column (0..7); the row may lie outside the current track.
    virtual int GetEventListCursorRow();
    virtual int GetEventListCursorColumn();
    // Moves the event list's cell cursor (the row clamped to the current track).
    virtual void MoveEventListCursorTo(int row, int column, bool setAnchor, bool update, bool showStatus,
                                       bool endOfTrackColumnFix, bool onlyIfChanged);
    // The view's event-list cursor: false in the view's modal edit states, when the focus is
    // not on the event list or the row holds no event of the current track; with requireEvent
    // also false when that event is not movable. The default composes the calls above.
    virtual bool GetEventListCursor(int* row, bool requireEvent);
    // Which sheet the view shows.
    virtual bool IsTrackListSheetShown();
    virtual bool IsPlayMonitorSheetShown();
    // Track-sheet settings ("TrackSheet.ini"): default velocity and gate are kept per track
    // ("SaveDefGateVelET"), onion-skin settings are kept per track ("SaveOnionskinET").
    virtual bool IsSaveDefaultGateVelocityPerTrack();
    virtual bool IsSaveOnionskinPerTrack();
    // The view's play position in ticks, and stopping playback (keepPosition: the stop rule of
    // the view is not applied).
    virtual int GetPlayPosition();
    virtual void StopPlayback(bool keepPosition);
    // The main frame's open modeless recording dialog (at most one).
    enum ERecordingDialog : int {
        kRecordingDialogNone = 0,
        kRecordingDialogExclusive = 1, // CRecordExclusiveDlg
        kRecordingDialogStep = 2,      // CRecordStepDlg
        kRecordingDialogRealtime = 3,  // CRecordRealtimeDlg
    };
    virtual int GetOpenRecordingDialog();

    // Note shaping, onion skin, measure links and the output pane. Defaults inline: harmless
    // answers without a view.
    // The editing tools' gate-quantize switch (with allowInvert inverted while Ctrl is held) and
    // the grid row of the tools' quantize.
    virtual bool IsGateQuantizeOn(bool /*allowInvert*/) { return false; }
    virtual int GetToolQuantizeRow() { return 11; }
    // The current track's onion-skin setting, and the tracks it shows behind the current track
    // (previous, next, listed or same-group tracks, without the current one when excludeCurrent);
    // true when out received any.
    virtual bool IsOnionskinOn() { return false; }
    virtual bool GetOnionskinTracks(CWordArray* /*out*/, bool /*excludeCurrent*/) { return false; }
    // Replaces every measure-link event of every track of song (a copy, not the view's song) by
    // copies of the events of the linked measure, placed at the link's position.
    virtual void ExpandMeasureLinks(CCindelData* /*song*/) {}
    // The output pane: delete every line, show the pane when hidden, and add a line whose
    // double click selects [startTick, endTick) on all tracks and moves the play position to
    // startTick. Without a view the line goes to the plain output-line service.
    virtual void ClearOutputPane() {}
    virtual void ShowOutputPane() {}
    virtual void OutputLineWithTickRange(UINT iconFlags, const CString& text, int /*startTick*/,
                                         int /*endTick*/) {
        OutputLine(iconFlags, text);
    }

    // Recording, input-driven, value and song-property commands. Defaults inline: harmless
    // answers without a view.
    // Hands a new command to the view's guarded execution and the undo manager (ownership
    // passes); with releaseNotes false the sounding notes are not cut while playback pauses.
    virtual bool ExecuteViewCommand(CCommand* command, bool showMessage, bool execute,
                                    bool /*releaseNotes*/) {
        return CCindelAccessor::ExecuteCommand(command, showMessage, execute);
    }
    // The points that the pen or curve tool left in event graph 0 or 1: a scratch track of
    // CEventPenDraw events in ascending tick order; null when there is none.
    virtual const CTrack* GetEventGraphPenPoints(int /*graph*/) { return nullptr; }
    // The track sheet's switch that limits event-graph drawing to note positions.
    virtual bool IsEventGraphNotePositionsOnly() { return false; }
    // Function keys: the option that makes a key used in the gate column change only the cursor
    // note, the event list's preview option ("NoteAtPrev"), and sounding the cursor note alone
    // or every note that starts at the cursor event's tick.
    virtual bool IsFunctionKeySingleNoteGate() { return false; }
    virtual bool IsEventListPreviewOn() { return false; }
    virtual void PreviewCursorNote() {}
    virtual void PreviewCursorChord() {}
    // MIDI thru: whether it is active, and the velocities of the keys held on the MIDI input
    // (128 entries, 0 = not held).
    virtual bool IsMidiThruActive() { return false; }
    virtual void GetHeldKeyVelocities(BYTE velocities[128]) {
        for (int key = 0; key < 128; ++key)
            velocities[key] = 0;
    }
    // Sets the play position (negative becomes 0) without refreshing anything; the tempo in
    // effect becomes the song's tempo there.
    virtual void StorePlayPosition(int /*tick*/) {}
    // The main window's title, and the toolbar play-time panels from the play position.
    virtual void UpdateTitle() {}
    virtual void UpdateCurrentTimeWnds(bool /*force*/) {}
};

// Selection panes, as CSelection::Draw, IsShownIn, HitTest and SetHitCursor name them.
enum ESelectionPane : BYTE {
    kPanePianoRoll = 0,
    kPaneKeyboard = 1,
    kPaneEventGraph1 = 2,
    kPaneEventGraph2 = 3,
    kPaneTrackList = 4,
};

// The panes that show selections. Ticks, keys, values and track rows are the song's units; the
// panes convert them to pixels. Draw operations answer whether something was drawn.
class ISelectionPanes {
public:
    // Areas answered by the hit tests.
    enum EArea : int {
        kAreaNone = 0,
        kAreaKeyboard = 1,      // piano roll: its keyboard
        kAreaRuler = 2,         // piano roll: the ruler above the notes
        kAreaNoteRoll = 3,      // piano roll: the note area
        kAreaGraph = 2,         // event graph: the graph area
        kAreaMeasureHeader = 1, // track list: the measure header
        kAreaCells = 2,         // track list: the cells
    };
    // Cursors of SetHitCursor.
    enum ECursor : int { kCursorSizeWestEast = 1, kCursorSizeNorthSouth = 2, kCursorSizeAll = 3 };

    virtual ~ISelectionPanes() = default;

    // The pointer position in the client coordinates of the pane's window.
    virtual CPoint GetCursorClientPos(BYTE pane);
    // Sets the system cursor at once.
    virtual void SetCursor(int cursor);

    // Piano roll (pane 0) and its keyboard (pane 1).
    virtual int HitTestPianoRoll(const CPoint& point);
    virtual int PianoRollXToTick(int x);
    virtual int PianoRollYToKey(int y, bool clamp);
    // True when point lies in the right-end zone of the rectangle {left tick, top key, right
    // tick, bottom key} as drawn on screen.
    virtual bool IsPianoRollNoteEnd(const CRect& rect, const CPoint& point);
    // A piano-roll selection rectangle {left tick, top key, right tick, bottom key}.
    virtual bool DrawPianoRollRect(const CRect& rect);
    // The selected keys on the keyboard (128 entries, non-zero = selected).
    virtual bool DrawKeyboardMask(const BYTE* mask);
    // Tick ranges of a track selection in the roll.
    virtual bool DrawPianoRollRanges(const CSelectionRanges& ranges);

    // Event graphs, graph 0 and 1 (panes 2 and 3).
    // The content shown: -2 tempo, -1 note velocity, else a controller macro id.
    virtual int GetEventGraphContent(int graph);
    // The values {minimum, maximum} the graph shows, as its pane works on them.
    virtual void GetEventGraphValueRange(int graph, int* minimum, int* maximum);
    virtual int HitTestEventGraph(int graph, const CPoint& point);
    virtual int EventGraphXToTick(int graph, int x);
    virtual int EventGraphYToValue(int graph, int y);
    // A selection rectangle {left tick, low value, right tick, high value} in pixels.
    virtual CRect GetEventGraphRectOnScreen(int graph, const CRect& rect);
    // The graph's rectangle-selection mode (drags in both directions).
    virtual bool IsEventGraphRectSelectMode(int graph);
    virtual bool DrawEventGraphRect(int graph, const CRect& rect);

    // Track list (pane 4).
    virtual int HitTestTrackList(const CPoint& point);
    virtual int TrackListXToTick(int x);
    // The track row at y.
    virtual int TrackListYToRow(int y);
    // A rectangle {left tick, first track, right tick, end track}.
    virtual bool DrawTrackListRect(const CRect& rect);
    virtual bool DrawTrackListRanges(const CSelectionRanges& ranges);
};

// Installs the implementations (null returns to the harmless defaults); the caller keeps
// ownership. The getters never answer null.
void SetEditingHost(IEditingHost* host);
IEditingHost* GetEditingHost();
void SetSelectionPanes(ISelectionPanes* panes);
ISelectionPanes* GetSelectionPanes();

// The active sheet's selection-changed call.
void RedrawActiveSheet();
