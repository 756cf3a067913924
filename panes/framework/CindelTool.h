#pragma once

// The base of every mouse tool that edits the song, and the user-editable action tables.
//
// CCindelTool turns the raw button messages of CMouseTool into a small vocabulary: a mouse
// situation (which gesture, +100 when it hit the tool's own object), a modifier (none, Ctrl or
// Shift) and the button. What a tool does for a situation is looked up in a CCindelToolMotion
// table (situation x modifier -> action code) whose defaults are compiled in and whose user
// choices live in a file of the "MouseTool" folder. Action codes below 150 belong to each tool
// class, 0 does nothing in every table, and 150 to 155 are the common actions that every tool
// offers (DoCommonAction). The base also drives the auto-scroll timer during drags, keeps the
// process-wide modifier latches and formats the status-bar texts of drags.
//
// CTrackTool is the thin base of the piano-roll and event-graph tools; its unit holds their
// process-wide quantize row and the tick- and gate-quantize switches, which the song also
// stores (ICindelHost::GetToolSettings/SetToolSettings answer them).
//
// User-interface thread only; the process-wide state here is unsynchronised.

#include "editing/Quantize.h"
#include "panes/framework/MouseTool.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "song/CindelAccessor.h"

class CCindelToolMotion;
class CSelection;

// The first argument of CCindelTool::OnMouseAction.
enum MouseSituation : UINT {
    kSituationLeftClick = 100,
    kSituationLeftDoubleClick = 101,
    kSituationMiddleClick = 102,
    kSituationMiddleDoubleClick = 103,
    kSituationRightClick = 104,
    kSituationRightDoubleClick = 105,
};
// Added to the situation when the gesture hits the tool's own object (200 to 205); which object
// counts is each tool's hit test.
constexpr UINT kSituationOnObject = 100;

// The second argument of OnMouseAction, and the column of an action table.
enum ToolModifier : int {
    kModifierNone = 0,
    kModifierCtrl = 1,
    kModifierShift = 2,
};
// Columns of a table row: none, Ctrl, Shift and one without a use.
constexpr int kToolMotionColumns = 4;

// The actions that every tool offers after its own; codes below belong to the tool classes.
enum CommonToolAction : UINT {
    kActionNothing = 0,
    kActionUndo = 150,
    kActionRedo = 151,
    kActionPlay = 152,
    kActionStop = 153,
    kActionSoloPlay = 154,
    kActionBarSoloPlay = 155,
};

// The tools' auto-scroll timer on the tool's window.
constexpr UINT kAutoScrollTimerId = 102;
constexpr UINT kAutoScrollInterval = 60;

// One default row of an action table (8 bytes): the situation, two bytes without meaning, and
// the actions of columns none, Ctrl, Shift and the unused fourth (stored as 0 whatever it
// holds). A row whose first four bytes are all 0xFF ends the table.
struct ToolMotionDefaultRow {
    WORD situation;
    BYTE reserved[2];
    BYTE actions[kToolMotionColumns];
};
static_assert(sizeof(ToolMotionDefaultRow) == 8);

// A row for a default table: ToolMotionRow(100, 1, 2, 3) = left click: 1, with Ctrl 2, with
// Shift 3.
constexpr ToolMotionDefaultRow ToolMotionRow(WORD situation, BYTE none, BYTE ctrl, BYTE shift) {
    return ToolMotionDefaultRow{situation, {0, 0}, {none, ctrl, shift, 0}};
}
// The end mark of a default table.
constexpr ToolMotionDefaultRow kToolMotionEnd = {0xFFFF, {0xFF, 0xFF}, {0, 0, 0, 0}};
constexpr bool IsToolMotionEnd(const ToolMotionDefaultRow& row) {
    return row.situation == 0xFFFF && row.reserved[0] == 0xFF && row.reserved[1] == 0xFF;
}

// The modifier of a button message's key flags: Ctrl wins over Shift; Alt plays no part.
int GetToolModifier(UINT flags);

// ---------------------------------------------------------------------------------------------

class CCindelTool : public CMouseTool, public CCindelAccessor {
public:
    CCindelTool() = default;
    // A tool that is deleted while its auto-scroll runs stops the timer and clears the flag, so
    // that the next drag of any tool is not swallowed.
    ~CCindelTool() override;

    // --- CMouseTool ------------------------------------------------------------------------------
    // A press cancels a running drag of another button (it never starts a gesture); otherwise a
    // press or double click becomes OnMouseAction(situation, modifier, button). A release ends
    // the drag of its button. Double clicks never test for a running drag.
    BOOL OnLButtonDown(UINT& flags, CPoint& point) override;
    BOOL OnLButtonUp(UINT& flags, CPoint& point) override;
    BOOL OnLButtonDblClk(UINT& flags, CPoint& point) override;
    BOOL OnMButtonDown(UINT& flags, CPoint& point) override;
    // Ends any running drag (whichever button began it).
    BOOL OnMButtonUp(UINT& flags, CPoint& point) override;
    BOOL OnMButtonDblClk(UINT& flags, CPoint& point) override;
    BOOL OnRButtonDown(UINT& flags, CPoint& point) override;
    BOOL OnRButtonUp(UINT& flags, CPoint& point) override;
    BOOL OnRButtonDblClk(UINT& flags, CPoint& point) override;
    // During a drag: TRUE without further work while auto-scroll runs or starts, else
    // OnDragMove. FALSE when no drag runs.
    BOOL OnMouseMove(UINT& flags, CPoint& point) override;
    // The auto-scroll step (kAutoScrollTimerId); FALSE for every other id.
    BOOL OnTimer(UINT id) override;

    // --- The tools' own operations ---------------------------------------------------------------
    // Makes selection the view's current selection (the view takes ownership) and marks the
    // events inside it with redraw. Eraser tools delete what was selected instead.
    virtual void OnSelect(CSelection* selection);
    virtual BOOL CanMoveSelection();
    // The scroll position the pane should have for the cursor during a drag ((0,0) here).
    virtual CPoint GetAutoScrollPos();
    // The pane's current scroll position ((0,0) here); the track tools count x in 1/24 beats.
    virtual CPoint GetScrollPos();
    virtual void SetScrollPos(int x, int y);
    virtual BOOL CanAutoScroll();
    // situation: a MouseSituation (+kSituationOnObject on a hit), modifier: a ToolModifier,
    // button: a ButtonCode. TRUE when handled. FALSE here.
    virtual BOOL OnMouseAction(UINT situation, int modifier, int button, CPoint& point);
    virtual BOOL OnDragMove(CPoint& point);
    virtual BOOL OnDragEnd(CPoint& point);
    virtual BOOL CancelDrag();
    virtual CString GetToolName();
    // "左クリック" ... "右ダブルクリック" for 100 to 105; empty for every other code.
    virtual CString GetSituationName(UINT situation);
    // The names of the common actions; derived tools answer their own codes first.
    virtual CString GetActionName(UINT action);
    // The table that the preferences page edits for this tool; null: no configurable actions.
    virtual CCindelToolMotion* GetToolMotion();
    // Appends 150 to 155; derived tools append their own codes for the situation first.
    virtual void GetActions(UINT situation, CUIntArray* actions);
    // A key pressed (down) or released in the view, passed down by the sheet. The base ends the
    // consumption of Ctrl or Shift once that key is up, and returns FALSE.
    virtual BOOL OnKey(UINT virtualKey, BOOL down);

    // --- Services --------------------------------------------------------------------------------
    // Starts the auto-scroll timer when the wanted scroll position differs from the current one;
    // TRUE while auto-scroll runs (the move is then not a drag move).
    BOOL CheckAutoScroll();
    // Status-bar message "%s (%s) → (%s)": label ("選択" when null) and the two positions.
    void ShowRangeStatus(int from, int to, const char* label = nullptr);
    // "選択 (%s) → (%s)" with the note names of fromKey and of toKeyExclusive - 1.
    void ShowKeyRangeStatus(int fromKey, int toKeyExclusive);
    // "移動 (%d)".
    void ShowMoveStatus(int delta);
    // "%d : %d : %d" (measure, beat, tick in beat) when the view shows beats, else "%d : %d"
    // (measure, tick in measure); one leading blank with leadingSpace. Empty without a song.
    static CString FormatPosition(int tick, BOOL leadingSpace = FALSE);
    // Runs a common action (150 to 155) and returns TRUE; FALSE for any other code. Tools call
    // it from the default branch of OnMouseAction, so a table entry of a common action works in
    // every tool. Nothing happens (but TRUE) when there is no view.
    static BOOL DoCommonAction(UINT action);

    // Modifier latches, shared by all tools. A tool that used Ctrl or Shift to choose the action
    // of a press consumes it, so that the held key does not also act as a live modifier during
    // the drag that follows; releasing the key ends the consumption.
    static void ConsumeModifierKey(int modifier);
    // TRUE while Ctrl is held and not consumed; with Ctrl up the consumption ends.
    static BOOL IsCtrlModifierActive();
    static BOOL IsShiftModifierActive();
    static BOOL IsAltDown();

private:
    // The window that holds the running auto-scroll timer, when this tool started it.
    HWND m_hAutoScrollWnd = nullptr;
};

// The process-wide latches and the auto-scroll flag.
extern BOOL g_bCtrlConsumed;
extern BOOL g_bShiftConsumed;
extern BOOL g_bAutoScrolling;

// ---------------------------------------------------------------------------------------------

// One action table: situation -> the action codes of its four modifier columns. One static
// instance per table file; tools hold no state of it. The defaults are compiled in; the user's
// table is read from "MouseTool\" + file name in the per-user folder the first time the table is
// used (reading at static construction would happen before the settings folder and the command
// line are known).
class CCindelToolMotion {
public:
    // defaults: rows up to kToolMotionEnd (kept, not copied: a static table); fileName: the file
    // name inside the "MouseTool" folder.
    CCindelToolMotion(const ToolMotionDefaultRow* defaults, const char* fileName);
    CCindelToolMotion(const CCindelToolMotion&) = delete;
    CCindelToolMotion& operator=(const CCindelToolMotion&) = delete;
    virtual ~CCindelToolMotion() = default;

    // The action of column modifier (0 to 3) of the situation, 0 to 255; -1 when the table has
    // no such situation or the column is outside 0 to 3.
    int GetAction(WORD situation, int modifier);
    // Sets one column; a new situation gets an entry whose other columns are 0.
    void SetAction(WORD situation, int modifier, BYTE action);

    // "%sMouseTool\%s": the per-user folder and the file name.
    CString GetFilePath() const;
    // Reads the file over the current values. FALSE, the table unchanged and no message, when
    // the file cannot be opened or does not begin with "ToolMotion"; a cut-off file keeps what
    // was read, shows the file error once and still answers TRUE.
    BOOL Load();
    // Writes one entry per default row whose situation is in the table. FALSE, without a
    // message, when the file cannot be created; a write error is shown and answers TRUE.
    BOOL Save();

    // The default rows (in their order the preferences page lists the situations) and their
    // number before the end mark.
    const ToolMotionDefaultRow* GetDefaults() const { return m_pDefaults; }
    int GetDefaultRowCount() const;
    const CString& GetFileName() const { return m_strFileName; }
    // Whether the file has been read (or reading was tried).
    bool IsLoaded() const { return m_bLoaded; }

private:
    // The first use runs the preferences start step and then reads the file.
    void EnsureLoaded();

    const ToolMotionDefaultRow* m_pDefaults;
    CString m_strFileName;
    // situation -> the four columns, column i in byte i (column 0 the least significant).
    CMap<WORD, WORD, DWORD, DWORD> m_map;
    bool m_bLoaded = false;
};

// ---------------------------------------------------------------------------------------------

// The base of the piano-roll and event-graph tools. No data and no operations of its own; its
// unit holds the track tools' process-wide quantize settings.
class CTrackTool : public CCindelTool {
public:
    CTrackTool() = default;
    ~CTrackTool() override = default;

    // The quantize row of the track tools (starts at 11, the sixteenth note): the toolbar's
    // quantize combo box, "Quan" of "MouseTool\Track.ini", and the song's stored value.
    static CQuantize s_quantize;
};

// Tick quantize (command 32855) and gate quantize (command 32856); both on at start.
extern BOOL g_bTickQuantize;
extern BOOL g_bGateQuantize;

// g_bTickQuantize, inverted when allowInvert and IsCtrlModifierActive (a consumed Ctrl press
// does not invert).
BOOL IsTickQuantizeOn(BOOL allowInvert);
// g_bGateQuantize, inverted when allowInvert and Ctrl is held (consumed or not).
BOOL IsGateQuantizeOn(BOOL allowInvert);
// Writes (save) or reads "Quan" of section "General" in "MouseTool\Track.ini" of the per-user
// folder; a read keeps the current row when the key is missing or outside the grid.
void ExchangeToolQuantize(BOOL save);

// The three values as the song stores them (toolQuantize, tickQuantize, gateQuantize; the
// track-list fields are left as they are), and setting them from a song (a row outside the
// grid is ignored).
void GetTrackToolSettings(SToolSettings* settings);
void SetTrackToolSettings(const SToolSettings& settings);
