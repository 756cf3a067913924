#pragma once

// What the editing engine needs of the user interface: the view and its sheets, the event
// list's settings, and the panes that draw selections and convert pointer positions. The
// application installs implementations at start; tests install fakes. Without one every call
// gets a harmless answer (nothing drawn, settings at their defaults). All calls come on the
// user-interface thread.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"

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
