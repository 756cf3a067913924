#pragma once

// The track edit sheet's two event-graph panes: their windows, tools, layout and commands (the
// pane kinds, anchors, rectangle selection, line and curve shapes, the onion-skin dialogs and the
// quick-value inserts), the toolbar's content combo boxes and the selections' questions about
// the panes. One instance, made by the sheet. User-interface thread only.

#include <memory>

#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/framework/TrackSheetEventGraph.h"
#include "ui/frame/CCMComboBox.h"

class CCmdUI;

class CEventGraphPanes : public CCmdTarget, public ITrackSheetEventGraphs, public ICCMComboBoxPanes {
public:
    explicit CEventGraphPanes(CTrackSheet* sheet);
    ~CEventGraphPanes() override;

    // The sheet's instance while it lives; null otherwise.
    static CEventGraphPanes* GetInstance();
    CEventGraphWnd* GetPane(int index) { return index == 0 || index == 1 ? &m_panes[index] : nullptr; }

    // ITrackSheetEventGraphs.
    BOOL Create() override;
    void Destroy() override;
    bool IsShown(int pane) const override;
    int GetHeight(int pane) const override;
    void SetHeight(int pane, int height) override;
    void Place(int pane, const CRect& rect) override;
    void Redraw(BOOL trackChanged) override;
    void UpdatePalettes(BOOL redraw) override;
    void OnKeyboardWidthChanged() override;
    void UpdatePlayCursor() override;
    void SetTool(int id) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    void ExchangeLayout(CIniFile& file, BOOL save) override;
    BOOL OnToolKey(UINT virtualKey, BOOL down) override;
    const CTrack* GetPenPoints(int graph) const override;
    bool IsNotePositionsOnly() const override;

    // ICCMComboBoxPanes.
    int GetCCMacroID(int pane) override;
    void SetCCMacroID(int pane, int id) override;

    // The shape commands: shape = id, the pen is installed and the curve combo boxes follow.
    void SelectCurve(int curveId) override;

    // The command handlers (public for the command table).
    void OnPaneCommand(UINT id);
    void OnUpdatePaneCommand(CCmdUI* cmdUI);
    void OnKindCommand(UINT id);
    void OnUpdateKindCommand(CCmdUI* cmdUI);
    void OnCurveCommand(UINT id);
    void OnUpdateCurveCommand(CCmdUI* cmdUI);
    // The curve dialogs: curve input, custom shapes, point interval.
    void OnCurveDialogCommand(UINT id);
    void OnUpdateCurveDialogCommand(CCmdUI* cmdUI);
    void OnOnionskinCommand(UINT id);
    void OnQuickValueCommand(UINT id);
    void OnUpdateQuickValueCommand(CCmdUI* cmdUI);
    void OnShowCursorControllerCommand(UINT id);
    void OnUpdateShowCursorControllerCommand(CCmdUI* cmdUI);

    // The macro id a kind command stands for in the current definition; -2 when none.
    static int GetKindCommandMacro(UINT id, int* pane);

private:
    CTrackSheet* m_sheet;
    CEventGraphWnd m_panes[2];
};
