#include "panes/eventgraph/EventGraphPanes.h"

#include <cmath>
#include <cstdlib>

#include "editing/CommandControlChangeMacro.h"
#include "editing/EditingServices.h"
#include "foundation/IniFile.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "panes/curves/CurveCommands.h"
#include "panes/eventgraph/EventGraphOnionskinDlg.h"
#include "panes/eventgraph/EventGraphTool.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollSelectionPanes.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/NumberedMenu.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

CEventGraphPanes* g_panes = nullptr;

// Pane 1 / pane 2 commands.
constexpr UINT kShowPane[2] = {32817, 32818};
constexpr UINT kAnchor[2] = {32973, 32974};
constexpr UINT kLockAnchor[2] = {33320, 33319};
constexpr UINT kRectSelect[2] = {33331, 33332};
constexpr UINT kOnionskin[2] = {33260, 33261};
constexpr UINT kShowCursorController[2] = {33308, 33309};
constexpr UINT kNotePositions = 32885;
constexpr UINT kFirstQuickValue = 33025;
constexpr UINT kLastQuickValue = 33034;

// The kind commands of each pane: velocity, pitch bend, then fixed controllers, master volume.
constexpr int kKindPitchBend = -10;
constexpr int kKindMasterVolume = -11;
struct SKindCommand {
    UINT ids[2];
    int macro; // -1 velocity, kKindPitchBend, kKindMasterVolume or a macro id
};
constexpr SKindCommand kKindCommands[] = {
    {{32819, 32820}, -1}, {{32988, 32977}, kKindPitchBend},
    {{32989, 32979}, 1},  {{32990, 32980}, 11},
    {{32991, 32982}, 7},  {{32992, 32983}, 10},
    {{32993, 32984}, 64}, {{32994, 32985}, 74},
    {{32995, 32986}, 71}, {{32996, 32987}, kKindMasterVolume},
};

int PaneOf(const UINT (&ids)[2], UINT id) {
    return id == ids[0] ? 0 : id == ids[1] ? 1 : -1;
}

// The selections' questions answered by the roll and by the two panes.
class CTrackSheetSelectionPanes : public CPianoRollSelectionPanes {
public:
    CPoint GetCursorClientPos(BYTE pane) override {
        CEventGraphWnd* graph = Graph(pane - kPaneEventGraph1);
        if (!graph || !graph->GetSafeHwnd())
            return CPianoRollSelectionPanes::GetCursorClientPos(pane);
        CPoint point;
        GetCursorPos(&point);
        graph->ScreenToClient(&point);
        return point;
    }
    int GetEventGraphContent(int graph) override {
        CEventGraphWnd* pane = Graph(graph);
        return pane ? pane->GetContentKind() : kEventGraphVelocity;
    }
    void GetEventGraphValueRange(int graph, int* minimum, int* maximum) override {
        float min = 0.0f;
        float max = 127.0f;
        if (CEventGraphWnd* pane = Graph(graph))
            pane->GetValueRange(&min, &max);
        *minimum = static_cast<int>(std::floor(min));
        *maximum = static_cast<int>(std::ceil(max));
    }
    int HitTestEventGraph(int graph, const CPoint& point) override {
        CEventGraphWnd* pane = Graph(graph);
        if (!pane)
            return kAreaNone;
        return pane->GetGraphRect().PtInRect(point) ? kAreaGraph : kAreaNone;
    }
    int EventGraphXToTick(int graph, int x) override {
        CEventGraphWnd* pane = Graph(graph);
        return pane ? pane->XToTick(x) : 0;
    }
    int EventGraphYToValue(int graph, int y) override {
        CEventGraphWnd* pane = Graph(graph);
        return pane ? static_cast<int>(pane->YToValue(y, FALSE, TRUE)) : 0;
    }
    CRect GetEventGraphRectOnScreen(int graph, const CRect& rect) override {
        CEventGraphWnd* pane = Graph(graph);
        if (!pane)
            return CRect();
        CRect screen = pane->SelectionRectToScreen(rect);
        screen.OffsetRect(pane->GetMarginWidth(), pane->GetGraphRect().top);
        return screen;
    }
    bool IsEventGraphRectSelectMode(int graph) override {
        CEventGraphWnd* pane = Graph(graph);
        return pane && pane->m_yFreeSelect;
    }
    bool DrawEventGraphRect(int graph, const CRect& rect) override {
        CEventGraphWnd* pane = Graph(graph);
        if (!pane)
            return false;
        // Keys 0, 1, ... in drawing order; -2 is the rubber band, 1000 up the moved frames.
        int key = 0;
        while (!pane->DrawSelectionFrameIfFree(key, rect))
            ++key;
        return true;
    }

private:
    static CEventGraphWnd* Graph(int index) { return g_panes ? g_panes->GetPane(index) : nullptr; }
};

const SCommandEntry<CEventGraphPanes> kGraphCommands[] = {
    {32817, 32818, &CEventGraphPanes::OnPaneCommand, &CEventGraphPanes::OnUpdatePaneCommand},
    {32973, 32974, &CEventGraphPanes::OnPaneCommand, &CEventGraphPanes::OnUpdatePaneCommand},
    {33319, 33320, &CEventGraphPanes::OnPaneCommand, &CEventGraphPanes::OnUpdatePaneCommand},
    {33331, 33332, &CEventGraphPanes::OnPaneCommand, &CEventGraphPanes::OnUpdatePaneCommand},
    {32819, 32820, &CEventGraphPanes::OnKindCommand, &CEventGraphPanes::OnUpdateKindCommand},
    {32977, 32996, &CEventGraphPanes::OnKindCommand, &CEventGraphPanes::OnUpdateKindCommand},
    {kCurveIdFreehand, kCurveIdLine, &CEventGraphPanes::OnCurveCommand,
     &CEventGraphPanes::OnUpdateCurveCommand},
    {kCurveIdGentle, kCurveIdGentle, &CEventGraphPanes::OnCurveCommand,
     &CEventGraphPanes::OnUpdateCurveCommand},
    {kCurveIdFast, kCurveIdRandom, &CEventGraphPanes::OnCurveCommand,
     &CEventGraphPanes::OnUpdateCurveCommand},
    {kCurveIdSShape, kCurveIdSShape, &CEventGraphPanes::OnCurveCommand,
     &CEventGraphPanes::OnUpdateCurveCommand},
    {kCurveIdFirstCustom, kCurveIdLastCustom, &CEventGraphPanes::OnCurveCommand,
     &CEventGraphPanes::OnUpdateCurveCommand},
    {kNotePositions, kNotePositions, &CEventGraphPanes::OnCurveCommand,
     &CEventGraphPanes::OnUpdateCurveCommand},
    {kCommandCurveInput, kCommandCurveInput, &CEventGraphPanes::OnCurveDialogCommand,
     &CEventGraphPanes::OnUpdateCurveDialogCommand},
    {kCommandCurveCustom, kCommandCurveCustom, &CEventGraphPanes::OnCurveDialogCommand, nullptr},
    {kCommandCurveInterval, kCommandCurveInterval, &CEventGraphPanes::OnCurveDialogCommand, nullptr},
    {33260, 33261, &CEventGraphPanes::OnOnionskinCommand, nullptr},
    {33308, 33309, &CEventGraphPanes::OnShowCursorControllerCommand,
     &CEventGraphPanes::OnUpdateShowCursorControllerCommand},
    {kFirstQuickValue, kLastQuickValue, &CEventGraphPanes::OnQuickValueCommand,
     &CEventGraphPanes::OnUpdateQuickValueCommand},
};

} // namespace

std::unique_ptr<ITrackSheetEventGraphs> CreateTrackSheetEventGraphs(CTrackSheet* sheet) {
    return std::make_unique<CEventGraphPanes>(sheet);
}

ISelectionPanes* GetTrackSheetSelectionPanes() {
    static CTrackSheetSelectionPanes panes;
    return &panes;
}

CEventGraphPanes::CEventGraphPanes(CTrackSheet* sheet) : m_sheet(sheet) {
    g_panes = this;
    CCCMComboBox::SetPanes(this);
}

CEventGraphPanes::~CEventGraphPanes() {
    Destroy();
    CCCMComboBox::SetPanes(nullptr);
    if (g_panes == this)
        g_panes = nullptr;
}

CEventGraphPanes* CEventGraphPanes::GetInstance() {
    return g_panes;
}

BOOL CEventGraphPanes::Create() {
    BOOL created = TRUE;
    for (int i = 0; i < 2; ++i)
        created = m_panes[i].Create(m_sheet, i) && created;
    return created;
}

void CEventGraphPanes::Destroy() {
    for (CEventGraphWnd& pane : m_panes) {
        if (CMouseTool* tool = pane.GetTool(); tool && tool->IsDragging(kButtonAny))
            if (auto* graphTool = dynamic_cast<CEventGraphTool*>(tool))
                graphTool->CancelDrag();
        pane.SetTool(nullptr);
        if (pane.GetSafeHwnd())
            pane.DestroyWindow();
    }
}

bool CEventGraphPanes::IsShown(int pane) const {
    return m_panes[pane].GetSafeHwnd() && m_panes[pane].IsPaneVisible();
}

int CEventGraphPanes::GetHeight(int pane) const {
    return m_panes[pane].GetPaneHeight();
}

void CEventGraphPanes::SetHeight(int pane, int height) {
    m_panes[pane].SetPaneHeight(height);
}

void CEventGraphPanes::Place(int pane, const CRect& rect) {
    CEventGraphWnd& window = m_panes[pane];
    if (!window.GetSafeHwnd())
        return;
    if (rect.IsRectEmpty()) {
        window.ShowWindow(SW_HIDE);
        return;
    }
    window.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CEventGraphPanes::Redraw(BOOL trackChanged) {
    for (CEventGraphWnd& pane : m_panes) {
        if (!pane.GetSafeHwnd())
            continue;
        if (trackChanged)
            pane.UpdateKindTitle();
        if (!pane.IsPaneVisible())
            continue;
        pane.RenderGraph();
        pane.Repaint(TRUE, trackChanged);
    }
}

void CEventGraphPanes::UpdatePalettes(BOOL redraw) {
    for (CEventGraphWnd& pane : m_panes)
        if (pane.GetSafeHwnd())
            pane.UpdatePalette(redraw && pane.IsPaneVisible());
}

void CEventGraphPanes::OnKeyboardWidthChanged() {
    for (CEventGraphWnd& pane : m_panes)
        if (pane.GetSafeHwnd() && pane.IsPaneVisible())
            pane.Relayout();
}

void CEventGraphPanes::UpdatePlayCursor() {
    for (CEventGraphWnd& pane : m_panes) {
        if (!pane.GetSafeHwnd() || !pane.IsPaneVisible())
            continue;
        CRect changed = pane.ErasePlayCursor();
        changed.UnionRect(changed, pane.DrawPlayCursor());
        pane.BlitRect(changed);
    }
}

void CEventGraphPanes::SetTool(int id) {
    for (CEventGraphWnd& pane : m_panes) {
        std::unique_ptr<CMouseTool> tool;
        if (id == kToolIdPen)
            tool = std::make_unique<CEventGraphToolPen>(&pane);
        else if (id == kToolIdSelect)
            tool = std::make_unique<CEventGraphToolSelect>(&pane);
        else if (id == kToolIdEraser)
            tool = std::make_unique<CEventGraphToolEraser>(&pane);
        else
            continue;
        tool->SetToolId(static_cast<DWORD>(id));
        pane.EraseCursorFrame(TRUE);
        pane.SetTool(std::move(tool));
    }
}

BOOL CEventGraphPanes::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    return DispatchCommandMap(this, kGraphCommands, id, code, extra, handlerInfo);
}

void CEventGraphPanes::ExchangeLayout(CIniFile& file, BOOL save) {
    for (CEventGraphWnd& pane : m_panes)
        pane.ExchangeLayout(&file, save);
}

BOOL CEventGraphPanes::OnToolKey(UINT virtualKey, BOOL down) {
    BOOL handled = FALSE;
    for (CEventGraphWnd& pane : m_panes)
        if (auto* tool = dynamic_cast<CCindelTool*>(pane.GetTool()); tool && pane.IsPaneVisible())
            handled = tool->OnKey(virtualKey, down) || handled;
    return handled;
}

const CTrack* CEventGraphPanes::GetPenPoints(int graph) const {
    return graph == 0 || graph == 1 ? m_panes[graph].GetScratchTrack() : nullptr;
}

bool CEventGraphPanes::IsNotePositionsOnly() const {
    return CEventGraphToolPen::s_settings.notePositionsOnly;
}

int CEventGraphPanes::GetCCMacroID(int pane) {
    return pane == 0 || pane == 1 ? m_panes[pane].GetCCMacroID() : kEventGraphVelocity;
}

void CEventGraphPanes::SetCCMacroID(int pane, int id) {
    if (pane == 0 || pane == 1)
        m_panes[pane].SetCCMacroID(id);
}

void CEventGraphPanes::SelectCurve(int curveId) {
    CEventGraphToolPen::s_settings.curveId = curveId;
    m_sheet->SetTool(kToolIdPen);
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance())
        toolBars->SelectComboByItemData(kToolBarChildCurveShape, static_cast<DWORD_PTR>(curveId));
}

// --- Commands ------------------------------------------------------------------------------------------

void CEventGraphPanes::OnPaneCommand(UINT id) {
    if (const int i = PaneOf(kShowPane, id); i >= 0) {
        CEventGraphWnd& pane = m_panes[i];
        pane.SetPaneVisible(!pane.IsPaneVisible());
        m_sheet->RecalcLayout(FALSE);
        if (pane.IsPaneVisible()) {
            pane.UpdateKindTitle();
            pane.Relayout();
        }
        return;
    }
    int i = PaneOf(kAnchor, id);
    if (i >= 0) {
        m_panes[i].m_anchor = !m_panes[i].m_anchor;
    } else if ((i = PaneOf(kLockAnchor, id)) >= 0) {
        m_panes[i].m_lockAnchorTick = !m_panes[i].m_lockAnchorTick;
    } else if ((i = PaneOf(kRectSelect, id)) >= 0) {
        m_panes[i].m_yFreeSelect = !m_panes[i].m_yFreeSelect;
    }
    if (i >= 0) {
        m_panes[i].RenderGraph();
        m_panes[i].Repaint(TRUE, FALSE);
    }
}

void CEventGraphPanes::OnUpdatePaneCommand(CCmdUI* cmdUI) {
    const UINT id = cmdUI->m_nID;
    if (const int i = PaneOf(kShowPane, id); i >= 0) {
        cmdUI->SetCheck(m_panes[i].IsPaneVisible() ? 1 : 0);
    } else if (const int a = PaneOf(kAnchor, id); a >= 0) {
        cmdUI->SetCheck(m_panes[a].m_anchor ? 1 : 0);
    } else if (const int l = PaneOf(kLockAnchor, id); l >= 0) {
        cmdUI->Enable(m_panes[l].m_anchor);
        cmdUI->SetCheck(m_panes[l].m_lockAnchorTick ? 1 : 0);
    } else if (const int r = PaneOf(kRectSelect, id); r >= 0) {
        cmdUI->SetCheck(m_panes[r].m_yFreeSelect ? 1 : 0);
    }
}

int CEventGraphPanes::GetKindCommandMacro(UINT id, int* pane) {
    for (const SKindCommand& command : kKindCommands) {
        const int i = PaneOf(command.ids, id);
        if (i < 0)
            continue;
        if (pane)
            *pane = i;
        if (command.macro == kEventGraphVelocity)
            return kEventGraphVelocity;
        const CModule* module = CCindelAccessor::GetCurrentModule();
        if (!module)
            return -2;
        int macro = command.macro;
        if (macro == kKindPitchBend)
            macro = module->GetPitchBendMacroId();
        else if (macro == kKindMasterVolume)
            macro = module->GetMasterVolumeMacroId();
        return macro >= 0 && module->GetMacro(macro) ? macro : -2;
    }
    return -2;
}

void CEventGraphPanes::OnKindCommand(UINT id) {
    int pane = -1;
    const int macro = GetKindCommandMacro(id, &pane);
    if (pane >= 0 && macro >= kEventGraphVelocity && !m_panes[pane].IsTempo())
        m_panes[pane].SetCCMacroID(macro);
}

void CEventGraphPanes::OnUpdateKindCommand(CCmdUI* cmdUI) {
    int pane = -1;
    const int macro = GetKindCommandMacro(cmdUI->m_nID, &pane);
    if (pane < 0) {
        cmdUI->Enable(FALSE);
        return;
    }
    const bool tempo = m_panes[pane].IsTempo() != 0;
    cmdUI->Enable(!tempo && macro >= kEventGraphVelocity);
    cmdUI->SetCheck(!tempo && macro >= kEventGraphVelocity && m_panes[pane].GetCCMacroID() == macro ? 1 : 0);
}

void CEventGraphPanes::OnCurveCommand(UINT id) {
    if (id == kNotePositions) {
        CEventGraphToolPen::s_settings.notePositionsOnly = !CEventGraphToolPen::s_settings.notePositionsOnly;
        return;
    }
    if (id >= kCurveIdFirstCustom && id <= kCurveIdLastCustom &&
        !CCurveFormulaManager::GetInstance().GetCurve(static_cast<WORD>(id), nullptr, nullptr))
        return;
    SelectCurve(static_cast<int>(id));
}

void CEventGraphPanes::OnUpdateCurveCommand(CCmdUI* cmdUI) {
    const UINT id = cmdUI->m_nID;
    if (id == kNotePositions) {
        cmdUI->SetCheck(CEventGraphToolPen::s_settings.notePositionsOnly ? 1 : 0);
        return;
    }
    const CMouseTool* tool = m_sheet->GetPianoRoll() ? m_sheet->GetPianoRoll()->GetTool() : nullptr;
    const bool pen = tool && tool->GetToolId() == static_cast<DWORD>(kToolIdPen);
    if (id >= kCurveIdFirstCustom && id <= kCurveIdLastCustom) {
        // One menu item per registered custom shape, with its label.
        auto entry = [](int index, CString* text, bool* check, void* context) {
            const WORD shape = static_cast<WORD>(kCurveIdFirstCustom + index);
            if (index >= kCurveCustomCount ||
                !CCurveFormulaManager::GetInstance().GetCurve(shape, text, nullptr))
                return false;
            *check = *static_cast<const bool*>(context) && CEventGraphToolPen::s_settings.curveId == shape;
            return true;
        };
        bool penShown = pen;
        UpdateNumberedMenu(cmdUI, kCurveIdFirstCustom, kCurveIdLastCustom, entry, &penShown, -1,
                           "指定した直線・曲線を使う", TRUE, FALSE);
        return;
    }
    cmdUI->SetCheck(pen && CEventGraphToolPen::s_settings.curveId == static_cast<int>(id) ? 1 : 0);
}

void CEventGraphPanes::OnCurveDialogCommand(UINT id) {
    RunCurveDialogCommand(id, m_sheet);
}

void CEventGraphPanes::OnUpdateCurveDialogCommand(CCmdUI* cmdUI) {
    cmdUI->Enable(IsCurveDialogCommandEnabled(cmdUI->m_nID));
}

void CEventGraphPanes::OnOnionskinCommand(UINT id) {
    const int pane = PaneOf(kOnionskin, id);
    if (pane < 0)
        return;
    CEventGraphOnionskinDlg dialog(pane, m_sheet);
    dialog.DoModal();
}

void CEventGraphPanes::OnQuickValueCommand(UINT id) {
    const int pane = id <= kFirstQuickValue + 4 ? 0 : 1;
    const int button = (pane == 0 ? kFirstQuickValue + 4 : kLastQuickValue) - static_cast<int>(id);
    CEventGraphWnd& graph = m_panes[pane];
    CFlatButton* source = graph.GetValueButton(button);
    CCindelData* song = CCindelAccessor::GetData();
    IPaneViewServices* view = GetPaneViewServices();
    if (!source || !song || !view || !source->GetSafeHwnd() || graph.GetContentKind() == kEventGraphVelocity)
        return;
    CString text;
    source->GetWindowText(text);
    // A caption that is no number inserts 0.
    const int value = std::atoi(text);
    std::unique_ptr<CEventBase> event;
    if (graph.IsTempo()) {
        auto tempo = std::make_unique<CEventTempo>(static_cast<float>(value));
        // The new tempo keeps the beat length of the tempo in force there.
        tempo->CopyBeatLength(song->FindTempoEvent(view->GetPlayPosition()));
        event = std::move(tempo);
    } else {
        if (graph.GetCCMacroID() < 0)
            return;
        auto change = std::make_unique<CEventControlChange>(graph.GetCCMacroID(), 0, value);
        change->ApplyMacroDefaults(true, false);
        event = std::move(change);
    }
    CCindelAccessor::ExecuteCommand(
        new CCommandEventInsertSingleToEventGraph(view->GetPlayPosition(), std::move(event), -1), true, true);
}

void CEventGraphPanes::OnUpdateQuickValueCommand(CCmdUI* cmdUI) {
    const int pane = cmdUI->m_nID <= kFirstQuickValue + 4 ? 0 : 1;
    const int button = (pane == 0 ? kFirstQuickValue + 4 : kLastQuickValue) - static_cast<int>(cmdUI->m_nID);
    CEventGraphWnd& graph = m_panes[pane];
    // The item reads as its button does.
    CString caption;
    if (CFlatButton* source = graph.GetValueButton(button); source && source->GetSafeHwnd())
        source->GetWindowText(caption);
    cmdUI->SetText(caption.IsEmpty() ? CString("-") : caption);
    cmdUI->Enable(graph.IsTempo() || graph.GetCCMacroID() >= 0);
}

void CEventGraphPanes::OnShowCursorControllerCommand(UINT id) {
    const int pane = PaneOf(kShowCursorController, id);
    IPaneViewServices* view = GetPaneViewServices();
    int row = -1;
    if (pane < 0 || !view || !view->GetEventListCursor(&row, TRUE))
        return;
    const CEventBase* event = CCindelAccessor::GetCurrentTrackEvent(row);
    int macro = -1;
    int value = 0;
    if (!event || event->GetType() != kEventTypeControlChange ||
        !CEventBase::ReadController(*event, &macro, &value))
        return;
    if (!m_panes[pane].IsPaneVisible())
        OnPaneCommand(kShowPane[pane]);
    m_panes[pane].SetCCMacroID(macro);
}

void CEventGraphPanes::OnUpdateShowCursorControllerCommand(CCmdUI* cmdUI) {
    IPaneViewServices* view = GetPaneViewServices();
    int row = -1;
    const CEventBase* event =
        view && view->GetEventListCursor(&row, TRUE) ? CCindelAccessor::GetCurrentTrackEvent(row) : nullptr;
    cmdUI->Enable(event && event->GetType() == kEventTypeControlChange);
}
