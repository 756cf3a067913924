#pragma once

// The track edit sheet's side of its two event-graph panes. The panes, their tools and their
// commands live in panes/eventgraph, which implements this interface; the sheet makes one object
// of it with CreateTrackSheetEventGraphs and calls it from its layout, drawing, tool and command
// steps. User-interface thread only.

#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CIniFile;
class CTrack;
class CTrackSheet;
class CWnd;
class ISelectionPanes;

class ITrackSheetEventGraphs {
public:
    virtual ~ITrackSheetEventGraphs() = default;

    // Creates both panes as children of the sheet; FALSE when a window cannot be made.
    virtual BOOL Create() = 0;
    // Destroys the panes' windows (their settings are saved).
    virtual void Destroy() = 0;
    // Whether pane 0 or 1 is shown, and its height in pixels (the sheet's splitter sets it).
    virtual bool IsShown(int pane) const = 0;
    virtual int GetHeight(int pane) const = 0;
    virtual void SetHeight(int pane, int height) = 0;
    // Places the pane where the sheet's layout put it; an empty rectangle hides it.
    virtual void Place(int pane, const CRect& rect) = 0;
    // Renders and repaints the shown panes; with trackChanged the titles and ranges follow the
    // current track first.
    virtual void Redraw(BOOL trackChanged) = 0;
    // Rebuilds both panes' palettes (colour scheme or onion skin changed); with redraw they are
    // rendered and repainted.
    virtual void UpdatePalettes(BOOL redraw) = 0;
    // The roll's keyboard width changed: the panes' margins follow.
    virtual void OnKeyboardWidthChanged() = 0;
    // Moves the panes' play cursors to the play position.
    virtual void UpdatePlayCursor() = 0;
    // Installs the tool of id (32850 pen, 32851 select, 32852 eraser) in both panes.
    virtual void SetTool(int id) = 0;
    // The pen's line or curve shape becomes curveId, the pen is installed and the curve combo
    // boxes follow.
    virtual void SelectCurve(int curveId) = 0;
    // The event-graph commands of the sheet; TRUE when id is one of them.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) = 0;
    // "Visible" and "Height" of sections "EventGraph1" and "EventGraph2" of the layout file.
    virtual void ExchangeLayout(CIniFile& file, BOOL save) = 0;
    // A key offered by the view: the panes' tools see it.
    virtual BOOL OnToolKey(UINT virtualKey, BOOL down) = 0;
    // The pen's points of graph 0 or 1 (its scratch track); null without a pane.
    virtual const CTrack* GetPenPoints(int graph) const = 0;
    // The pen switch (command 32885) that puts controller points only at note starts.
    virtual bool IsNotePositionsOnly() const = 0;
};

// Defined with the panes.
std::unique_ptr<ITrackSheetEventGraphs> CreateTrackSheetEventGraphs(CTrackSheet* sheet);
// The selection panes of the track edit sheet: the piano roll's answers and the event graphs'.
ISelectionPanes* GetTrackSheetSelectionPanes();
