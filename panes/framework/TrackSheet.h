#pragma once

// The track edit sheet: the sheet of the main view that edits the current track. It hosts the
// piano roll in the middle, owns the one horizontal scroll bar that every time pane shares (so
// they all show the same tick range) with the two X-zoom buttons beside it, and the splitters
// between its panes. It installs the matching tools in its panes, follows the play position with
// a page-turning rule, keeps the default velocity and gate of new notes and holds the settings of
// "TrackSheet.ini". One instance exists, made by the view; GetInstance names it while it lives.
//
// Units: the horizontal scroll position counts 1/24 of a quarter note (kUnitsPerBeat), whatever
// the song's resolution; ticks are the song's; pixels are the sheet's client coordinates.
//
// The event list sits at the left of the roll, the two event-graph panes below it
// (TrackSheetEventGraph.h). The track-select pane (panes/tracklist/TrackSelectWnd.h) takes its
// slot while its "Visible" is on.
//
// User-interface thread only.

#include <memory>

#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/TrackSheetEventGraph.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/core/Geometry.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ScrollWnd.h"
#include "ui/controls/SplitterBar.h"
#include "ui/controls/ZoomManager.h"

class CCmdUI;
class CCustomToolBar;
class CEventListWnd;
class CIniFile;
class CMouseTool;
class CPianoRollOnionskin;
class CTrackSelectWnd;

// The tool ids, which are also the commands that choose the tools.
constexpr int kToolIdPen = 32850;
constexpr int kToolIdSelect = 32851;
constexpr int kToolIdEraser = 32852;

// Makes the piano-roll tool of a tool id (kToolIdPen, kToolIdSelect, kToolIdEraser) for the one
// piano roll; null for any other id. Defined with the piano-roll tools.
std::unique_ptr<CMouseTool> CreatePianoRollTool(int id);

// The sheet's left-edge tick: its horizontal position x resolution / 24; 0 without a sheet.
int GetTrackSheetLeftTick();

// The settings of "TrackSheet.ini", section "General", with their defaults.
struct STrackSheetSettings {
    BYTE defGateRatio = 100;                // "DefGateRatio": percent of the grid length (Default Gate menu)
    bool saveDefGateVelPerTrack = true;     // "SaveDefGateVelET": else one change sets every track
    bool saveOnionskinPerTrack = true;      // "SaveOnionskinET": else applied to every track
    int nextPageJudgeWidth = 40;            // "NextPageJudgeWidth": pixels before the right edge
    bool nextPageJudgeRightMeasure = false; // "NextPageJudgeRightMeas"
    bool leftMeasureOnNextPage = false;     // "LeftMeasOnNextPage"
    int scrollCommandRatio[2] = {70, 70};   // "ScrollCmdRatio": percent of a page, horizontal, vertical
    BYTE xZoomScroll = 0;                   // "XZoomScroll": 0 none, 1 keep x, 2 left, 3 quarter, 4 centre
    BYTE defVelocityOffset = 8;             // "DefVelOffset": step of Default Velocity Increase/Decrease
    bool changeDefVelGateAuto = true;       // "ChangeDefVelGateAuto"
    WORD defTool = kToolIdPen;              // "DefTool"
    bool toolQuantizeSyncDefGate = false;   // "ToolQuanSyncDefGate"
    bool autoNextPage = true;               // "AutoNextPage"
    // "DynaMark": the velocities of ppp to fff in the Default Velocity menu.
    BYTE dynaMark[8] = {8, 24, 40, 56, 72, 88, 104, 120};
};

// Reads "DynaMark" text into marks: only a text of more than seven comma-separated parts is
// taken (its first eight), each value masked to 0..127; otherwise marks stay as they are.
void ParseDynaMark(const CString& text, BYTE marks[8]);
CString FormatDynaMark(const BYTE marks[8]);

// The sizes of the sheet's pane slots, the inputs of its layout. Pixels.
struct STrackSheetSlots {
    // "Position" of the track-select pane.
    static constexpr int kTrackSelectRight = 0;
    static constexpr int kTrackSelectBelowList = 1;
    static constexpr int kTrackSelectLeft = 2;

    bool eventListShown = false;
    int eventListWidth = 300;
    int eventListHeight = 300; // used while the track-select pane sits below the event list
    bool trackSelectShown = false;
    int trackSelectPosition = kTrackSelectLeft;
    int trackSelectWidth = 100;
    bool graphShown[2] = {false, false};
    int graphHeight[2] = {140, 140};
    int graphToolBarHeight[2] = {0, 0};
    int scrollBarHeight = 0; // the system's horizontal scroll-bar height
};

// Where the layout puts each part, in client coordinates; a part that is not shown keeps an
// empty rectangle.
struct STrackSheetPlacement {
    CRect trackSelect, trackSelectSplitter;
    CRect eventList, eventListSplitter, eventListBottomSplitter;
    CRect graph[2], graphToolBar[2], graphSplitter[2];
    CRect hscroll, zoomIn, zoomOut;
    CRect roll;
    bool trackSelectPlaced = false;
};

// Lays the slots out in client: the track-select pane and the event list at the sides (a pane is
// never wider than the room left minus 14 pixels), the scroll bar and the zoom buttons at the
// bottom, the graph panes stacked above them, the roll in what remains.
STrackSheetPlacement ComputeTrackSheetLayout(const CRect& client, const STrackSheetSlots& slots);

class CTrackSheet : public CCindelViewSheet,
                    public CSplitterBarEvent,
                    public CScrollWndEvent,
                    public CPianoRollWndEvent {
public:
    // 24 scroll units per quarter note; the range grows by kScrollMargin units at a time.
    static constexpr int kUnitsPerBeat = 24;
    static constexpr int kScrollMargin = 768;
    static constexpr int kScrollPageStep = 96;
    // Panes keep this much room beside them; splitter drags never make a pane smaller than
    // kMinimumPaneSize.
    static constexpr int kPaneMargin = 14;
    static constexpr int kMinimumPaneSize = 16;
    static constexpr int kSplitterSize = 4;
    // The sizes a splitter's double click restores.
    static constexpr int kDefaultEventListWidth = 300;
    static constexpr int kDefaultEventListHeight = 300;
    static constexpr int kDefaultGraphHeight = 140;
    static constexpr int kDefaultTrackSelectWidth = 100;
    // The X-zoom buttons' commands and their pictures in the frame's command image list.
    static constexpr UINT kZoomXInCommand = 32807;
    static constexpr UINT kZoomXOutCommand = 32808;
    static constexpr int kZoomXInImage = 168;
    static constexpr int kZoomXOutImage = 169;

    // Creates the piano roll object and the step lists and reads "TrackSheet.ini".
    CTrackSheet();
    // Writes "TrackSheet.ini" ("DefTool" then holds the last installed tool).
    ~CTrackSheet() override;

    static CTrackSheet* GetInstance();

    // Creates the sheet window (hidden child of parent) and its children, then installs the tool
    // of "DefTool" (the pen when it names no tool).
    using CWnd::Create;
    BOOL Create(CWnd* parent);

    // Places every child; with resetRoll the roll also runs its own size steps.
    void RecalcLayout(BOOL resetRoll);
    // Makes the next OnActivate lay the sheet out again (for a global change while another sheet
    // is shown).
    void SetLayoutDirty() { m_layoutDirty = TRUE; }
    BOOL IsLayoutDirty() const { return m_layoutDirty; }

    // --- Horizontal position ---------------------------------------------------------------------
    // Rebuilds the scroll range: from the current track's end and the play position (fromSongEnd
    // FALSE, the position stays), or from the song end with the position at 0. TRUE when the
    // range, position or page changed.
    BOOL UpdateHScroll(BOOL fromSongEnd);
    // The tick at the left edge: position x resolution / 24.
    int GetLeftTick() const;
    // Scrolls so that tick is at the left edge (position = tick x 24 / resolution); with redraw
    // the panes are redrawn. TRUE when the position changed.
    BOOL ScrollToTick(int tick, BOOL redraw);
    CScrollWnd* GetHScrollWnd() { return &m_hscroll; }

    // --- Play cursor ----------------------------------------------------------------------------
    // Follows the play position: with follow (and no drag and no held scroll bar) the page may
    // turn; with redraw the roll's play cursor moves. moveListCursor concerns the event list.
    void UpdatePlayCursor(BOOL follow, BOOL redraw, BOOL moveListCursor);
    // Turns the page when the play cursor left the roll or came within "NextPageJudgeWidth" of
    // its right edge; TRUE when it turned.
    BOOL TurnPage(BOOL redraw);

    // --- Zoom -------------------------------------------------------------------------------------
    // The roll's pixels per beat to the next larger (in) or smaller step, scrolled by the
    // "XZoomScroll" anchor; FALSE when there is no such step.
    BOOL ZoomX(BOOL in);
    BOOL CanZoomX(BOOL in) const;
    // The roll's key height to the next larger or smaller step.
    BOOL ZoomY(BOOL in);
    BOOL CanZoomY(BOOL in) const;

    // --- Tools ------------------------------------------------------------------------------------
    // Installs the tool of id in the roll unless the roll's tool already has that id; "DefTool"
    // takes the id. An id that names no tool changes nothing.
    void SetTool(int id);
    // The select tool while the pen is installed, else the pen.
    void TogglePenSelectTool();

    // --- Default velocity and gate --------------------------------------------------------------
    // Stores velocity and gate (-1 = unchanged) as the defaults of the current track ("SaveDefGateVelET")
    // or of every track and shows them in the toolbar; with onlyIfAuto nothing happens (FALSE)
    // while "ChangeDefVelGateAuto" is off.
    BOOL SetDefaultVelocityGate(int velocity, int gate, BOOL onlyIfAuto);
    // Default Velocity menu item 0..7: the "DynaMark" value.
    void SetDefaultVelocityMark(int index);
    // Default Velocity Increase/Decrease by "DefVelOffset".
    void StepDefaultVelocity(BOOL increase);
    // Default Gate menu item for grid row 0..15: its length x "DefGateRatio" / 100.
    void SetDefaultGateRow(int row);
    // Default Gate Increase/Decrease by the grid length of the tool quantize row.
    void StepDefaultGate(BOOL increase);
    // The arithmetic of the two steps. A velocity goes to the next multiple of step above or
    // below (a multiple moves by a whole step), within 1..127; a gate moves by length, never
    // below length and at least 1.
    static int StepVelocity(int velocity, int step, BOOL increase);
    static int StepGate(int gate, int length, BOOL increase);

    // Copies skin into the current track's onion skin ("SaveOnionskinET") or every track's and
    // tells the active sheet.
    void ApplyOnionskin(const CPianoRollOnionskin* skin);

    // The panes' layout values in the per-resolution window file.
    void ExchangeLayout(CIniFile& file, BOOL save);
    // The roll redraws its notes (and with full its keyboard) and shows them.
    void RedrawPanes(BOOL full);
    // Rebuilds both event graphs' palettes after the colour settings changed; with redraw the
    // shown ones are rendered again.
    void UpdateEventGraphPalettes(BOOL redraw);

    STrackSheetSettings& GetSettings() { return m_settings; }
    void ExchangeSettings(BOOL save);
    CPianoRollWnd* GetPianoRoll() const { return m_pianoRoll.get(); }
    // The two event-graph panes (null only while the sheet is built or destroyed).
    ITrackSheetEventGraphs* GetEventGraphs() const { return m_eventGraphs.get(); }
    // The toolbar above event-graph pane 0 or 1 (null without the frame's toolbar manager).
    CCustomToolBar* GetGraphToolBar(int index) const;
    CEventListWnd* GetEventList() const { return m_eventList.get(); }
    // The commands of the event list and its filter (TrackSheetEventList.cpp).
    BOOL OnEventListCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
    // The splitters: at the event list's right edge, below it, beside the track-select pane,
    // and above each event-graph pane.
    enum ESplitter {
        kEventListSplitter,
        kEventListBottomSplitter,
        kTrackSelectSplitter,
        kGraphSplitter0,
        kGraphSplitter1,
    };
    CSplitterBar* GetSplitter(ESplitter which);
    // The slots' sizes and where the last RecalcLayout put everything.
    STrackSheetSlots& GetLayout() { return m_slots; }
    const STrackSheetSlots& GetLayout() const { return m_slots; }
    const STrackSheetPlacement& GetPlacement() const { return m_placement; }

    // --- The sheet's notifications ----------------------------------------------------------------
    void OnCurrentTrackChanged() override;
    void OnSongChanged(UINT updateFlags) override;
    void OnActivate() override;
    void SetQuantize(int row) override;
    int GetQuantize() override;
    void OnSelectionChanged() override;
    void OnPlayPositionChanged(BOOL follow, BOOL force) override;
    void OnTrackPlayStateChanged() override;
    void OnTrackLabelSelectionChanged() override;
    void OnTracksChanged() override;
    BOOL OnSheetMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnToolKey(UINT virtualKey, BOOL down) override;
    void OnOnionskinChanged() override;

    // --- Listeners --------------------------------------------------------------------------------
    void OnSplitterMove(CSplitterBar* bar, int left, int top, int right, int bottom) override;
    void OnSplitterReset(CSplitterBar* bar) override;
    void OnScroll(CScrollWnd* bar) override;
    // The end of a scroll: within kScrollMargin units of the maximum the range grows.
    void OnScrollEnd(CScrollWnd* bar) override;
    void OnPianoRollSized(CPianoRollWnd* roll) override;
    void OnPianoRollKeyboardWidthChanged(CPianoRollWnd* roll) override;

    // The commands of the zoom buttons (X on the sheet, Y on the roll).
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnZoomCommand(UINT id);
    void OnUpdateZoomCommand(CCmdUI* cmdUI);
    // View > Onion skin > chosen tracks: the track reference dialog (TrackReferenceMultiDlg.cpp).
    void OnOnionskinChosenTracks(UINT id);
    void OnUpdateOnionskinChosenTracks(CCmdUI* cmdUI);

    // --- The sheet's commands (TrackSheetCommands.cpp) ------------------------------------------
    // The commands that reach the sheet and the piano roll while the sheet is active: tools,
    // quantize switches, scrolling, page turning, onion skin, default velocity and gate, pen
    // chords, Select All and the scale and chord guide's dialog. TRUE when id is one of them.
    BOOL OnSheetCommandMsg(UINT id, int code, void* extra, void* handlerInfo);
    void OnToolCommand(UINT id);
    void OnUpdateToolCommand(CCmdUI* cmdUI);
    void OnPenSelectToggle(UINT id);
    void OnQuantizeSwitch(UINT id);
    void OnUpdateQuantizeSwitch(CCmdUI* cmdUI);
    void OnScrollCommand(UINT id);
    void OnAutoNextPage(UINT id);
    void OnUpdateAutoNextPage(CCmdUI* cmdUI);
    void OnOnionskinCommand(UINT id);
    void OnUpdateOnionskinCommand(CCmdUI* cmdUI);
    void OnOnionskinPerTrack(UINT id);
    void OnUpdateOnionskinPerTrack(CCmdUI* cmdUI);
    void OnReplicateOnionskin(UINT id);
    void OnUpdateReplicateOnionskin(CCmdUI* cmdUI);
    void OnDefaultVelocityMark(UINT id);
    void OnUpdateDefaultVelocityMark(CCmdUI* cmdUI);
    void OnDefaultGateRow(UINT id);
    void OnUpdateDefaultGateRow(CCmdUI* cmdUI);
    void OnDefaultStep(UINT id);
    void OnChordSetting(UINT id);
    void OnChordDefault(UINT id);
    void OnUpdateChordDefault(CCmdUI* cmdUI);
    void OnChordItem(UINT id);
    void OnUpdateChordItem(CCmdUI* cmdUI);
    void OnChordList(UINT id);
    void OnSelectAll(UINT id);
    void OnScaleChordGuide(UINT id);

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    // The sizes that a splitter drag gives: the bar's rectangle in client coordinates.
    void ApplySplitterMove(CSplitterBar* bar, const CRect& rect);
    void ShowDefaultsInToolBar();
    void AfterGateChange();

    STrackSheetSettings m_settings;
    std::unique_ptr<CPianoRollWnd> m_pianoRoll;
    std::unique_ptr<ITrackSheetEventGraphs> m_eventGraphs;
    std::unique_ptr<CCustomToolBar> m_graphToolBars[2];
    std::unique_ptr<CEventListWnd> m_eventList;
    std::unique_ptr<CTrackSelectWnd> m_trackSelect;
    // The splitters of the event list (right edge, and below it) and of the track-select pane, and
    // the splitter above each event-graph pane.
    CSplitterBar m_eventListSplitter;
    CSplitterBar m_eventListBottomSplitter;
    CSplitterBar m_trackSelectSplitter;
    CSplitterBar m_graphSplitter[2];
    CScrollWnd m_hscroll;
    CFlatButton m_zoomInButton;
    CFlatButton m_zoomOutButton;
    CZoomManager m_xZoom; // pixels per beat
    CZoomManager m_yZoom; // key height
    STrackSheetSlots m_slots;
    STrackSheetPlacement m_placement;
    BOOL m_layoutDirty = FALSE;
    // Whether each graph pane's height differs from the default.
    BOOL m_graphHeightChanged[2] = {FALSE, FALSE};
};
