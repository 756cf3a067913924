// The frame's toolbars: the toolbar manager, the seven toolbars, the notifications of their
// child controls, the drop-down menus of buttons, the play-time panels and the tool settings.

#include <algorithm>

#include "app/CurrentTimeWnd.h"
#include "app/MainFrm.h"
#include "app/ToolBarCustomizeDlg.h"
#include "editing/EditingServices.h"
#include "editing/Quantize.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "midi/SmfSerializer.h"
#include "panes/curves/CurveComboBox.h"
#include "panes/eventgraph/CurveFormula.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ToolBar.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "ui/controls/IconMenu.h"
#include "ui/frame/CCMComboBox.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"
#include "ui/frame/ToolBarChildren.h"

namespace {

// The popup of resource 130 that a drop-down button opens; -1 for none.
int DropDownSubMenu(UINT command) {
    switch (command) {
    case ID_FILE_OPEN:
        return kPopupRecentFiles;
    case 32858:
        return kPopupCurveShapes;
    case 32821:
        return kPopupOnionskin;
    case 32863:
        return kPopupCustomCurves;
    default:
        return -1;
    }
}

} // namespace

void CMainFrame::InitToolBarManager() {
    m_toolBarManager->Init(kToolBarButtons, 296, &m_imageList);
    m_toolBarManager->RegisterChild(std::make_unique<CCurrentTimeWnd>());
    m_toolBarManager->RegisterChild(std::make_unique<CTrackComboBox>());
    m_toolBarManager->RegisterChild(std::make_unique<CVelocityEdit>());
    m_toolBarManager->RegisterChild(std::make_unique<CGateEdit>());
    m_toolBarManager->RegisterChild(std::make_unique<CQuantizeComboBox>());
    m_toolBarManager->RegisterChild(std::make_unique<CCCMComboBox>(1010));
    m_toolBarManager->RegisterChild(std::make_unique<CCCMComboBox>(1011));
    m_toolBarManager->RegisterChild(std::make_unique<CCurveIntervalEdit>());
    m_toolBarManager->RegisterChild(std::make_unique<CCurveComboBox>());
}

void CMainFrame::CreateToolBars() {
    {
        CIniFile ini(GetWindowIniName(), CIniFile::kUserFolder);
        m_toolBarManager->ExchangeSettings(false, &ini, "MainFrm");
    }
    for (int i = 0; i < kMainFrameToolBarCount; ++i) {
        const SToolBarDefinition& definition = kMainFrameToolBars[i];
        if (!m_toolBarManager->CreateToolBar(m_toolBars[i].get(), this, definition.defaultButtons,
                                             definition.title, GetToolBarLayoutPath(definition.name),
                                             kMainFrameToolBarStyle, FALSE, definition.menuLetter,
                                             definition.barId))
            break;
    }
    for (int i = 0; i < kMainFrameToolBarCount; ++i) {
        if (!kMainFrameToolBars[i].shownAtCreation && m_toolBars[i]->GetSafeHwnd())
            ShowControlBar(m_toolBars[i].get(), FALSE, TRUE);
    }
}

BOOL CMainFrame::OnToolBarCommandMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (id == ID_VIEW_TOOLBAR_CUSTOMIZE && code == CN_COMMAND) {
        if (!handlerInfo)
            OnCustomizeToolBars();
        return TRUE;
    }
    for (int i = 0; i < kMainFrameToolBarCount; ++i) {
        if (kMainFrameToolBars[i].showHideCommand != id)
            continue;
        CCustomToolBar* bar = m_toolBars[i].get();
        if (code == CN_UPDATE_COMMAND_UI) {
            if (extra)
                bar->UpdateMenuItem(static_cast<CCmdUI*>(extra));
            return TRUE;
        }
        if (code == CN_COMMAND) {
            if (handlerInfo)
                return TRUE;
            if (bar->GetSafeHwnd())
                ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
            return TRUE;
        }
    }
    return FALSE;
}

void CMainFrame::OnCustomizeToolBars() {
    const int widthBefore = m_toolBarManager->GetButtonWidthOffset();
    CToolBarCustomizeDlg dialog(1, IDR_MAIN_MENU, this);
    for (auto& bar : m_toolBars)
        dialog.AddToolBar(bar.get());
    // The two toolbars of the track edit sheet's event-graph panes.
    CTrackSheet* trackSheet = m_view.GetTrackSheet();
    for (int i = 0; i < 2; ++i)
        if (CCustomToolBar* bar = trackSheet ? trackSheet->GetGraphToolBar(i) : nullptr)
            dialog.AddToolBar(bar);
    if (dialog.DoModal() != IDOK)
        return;
    // A new width correction changes every button, so every bar is rebuilt.
    const bool widthChanged = m_toolBarManager->GetButtonWidthOffset() != widthBefore;
    bool applied = false;
    for (int index = 0; index < dialog.GetToolBarCount(); ++index) {
        if (!widthChanged && !dialog.IsChanged(index))
            continue;
        const CToolBarCustomizeDlg::CToolBarInfo& info = *dialog.GetToolBarInfo(index);
        CCustomToolBar* bar = info.toolbar;
        if (dialog.IsDefaultLayout(index)) {
            const CString path = NormalizePath(GetIniFolder() + bar->GetLayoutPath());
            try {
                if (PathFileExists(path))
                    CFile::Remove(path);
            } catch (const CException& error) {
                AfxMessageBox(error.GetMessage(), MB_OK);
            }
        } else {
            bar->SaveLayout(info.commands, info.title);
        }
        const bool sheetBar =
            trackSheet && (bar == trackSheet->GetGraphToolBar(0) || bar == trackSheet->GetGraphToolBar(1));
        m_toolBarManager->RebuildToolBar(bar, sheetBar ? TRUE : FALSE);
        if (bar->GetSafeHwnd() && bar->IsFloating()) {
            const BOOL visible = bar->IsWindowVisible();
            if (visible)
                ShowControlBar(bar, FALSE, FALSE);
            bar->CommitLayout();
            if (visible)
                ShowControlBar(bar, TRUE, FALSE);
        }
        applied = true;
    }
    if (!applied)
        return;
    RecalcLayout();
    UpdateCurrentTimeWnds(FALSE);
    if (CCindelData* song = m_view.GetData()) {
        m_toolBarManager->SetEditIntValue(kToolBarChildCurveInterval, song->GetPointInterval());
        m_toolBarManager->RefillComboBoxes(kToolBarChildTrack);
        m_toolBarManager->SetComboSelection(kToolBarChildTrack, song->GetCurrentTrackIndex());
    }
    if (CCindelViewSheet* sheet = m_view.GetActiveSheet())
        sheet->OnActivate();
    RefreshCurveComboBoxes();
}

void CMainFrame::OnLockBars(UINT) {
    m_toolBarManager->SetLockBar(!m_toolBarManager->IsLockBar());
}

void CMainFrame::OnUpdateLockBars(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_toolBarManager->IsLockBar() ? 1 : 0);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0 && OnToolBarChildNotify(wParam, lParam))
        return TRUE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMainFrame::OnToolBarChildNotify(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    switch (id) {
    case kToolBarChildTrack:
        if (code == CBN_SELCHANGE) {
            if (auto* combo = dynamic_cast<CTrackComboBox*>(control))
                m_view.SetCurrentTrack(combo->GetCurSel(), TRUE);
        }
        return TRUE;
    case kToolBarChildVelocity:
    case kToolBarChildGate:
        if (code == EN_CHANGE) {
            auto* edit = dynamic_cast<CCustomToolBarEditInt*>(control);
            if (edit && edit->OnChange()) {
                const int value = edit->GetValue();
                if (ICindelHost* host = CCindelAccessor::GetHost())
                    host->SetDefaultVelocityGate(id == kToolBarChildVelocity ? value : -1,
                                                 id == kToolBarChildGate ? value : -1, false);
            }
        }
        return TRUE;
    case kToolBarChildQuantize:
        if (code == CBN_SELCHANGE) {
            auto* combo = dynamic_cast<CQuantizeComboBox*>(control);
            if (!combo)
                return TRUE;
            const int index = combo->GetCurSel();
            m_toolBarManager->SetComboSelection(kToolBarChildQuantize, index);
            const int row = GetQuantizeRowAt(index);
            if (CCindelViewSheet* sheet = m_view.GetActiveSheet())
                sheet->SetQuantize(row);
            if (row == 16)
                GetEditingHost()->ShowQuantizeCustomizeDialog();
        }
        return TRUE;
    default:
        return HandleCurveToolBarNotify(id, code, control);
    }
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TBN_DROPDOWN) {
        const auto* notification = reinterpret_cast<const NMTOOLBAR*>(header);
        ShowToolBarDropDownMenu(static_cast<UINT>(notification->iItem),
                                m_toolBarManager->GetDropDownPoint(notification));
        if (result)
            *result = TBDDRET_DEFAULT;
        return TRUE;
    }
    return CFrameWnd::OnNotify(wParam, lParam, result);
}

void CMainFrame::ShowToolBarDropDownMenu(UINT command, CPoint point) {
    const int subMenu = DropDownSubMenu(command);
    if (subMenu < 0)
        return;
    CIconContextMenu menu(m_iconMenu.get());
    if (!menu.LoadMenu(IDR_POPUP_MENUS))
        return;
    if (CMenu* popup = menu.GetSubMenu(subMenu))
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CMainFrame::OnTimePanelWheel(UINT flags, short delta, CPoint point) {
    if (!(flags & MK_SHIFT))
        return FALSE;
    CWnd* under = CWnd::WindowFromPoint(point);
    auto* panel = dynamic_cast<CCurrentTimeWnd*>(under);
    if (!panel)
        return FALSE;
    CPoint client = point;
    panel->ScreenToClient(&client);
    panel->OnWheel(flags, delta, client.x, client.y);
    return TRUE;
}

void CMainFrame::UpdateCurrentTimeWnds(BOOL force) {
    const CCindelData* song = m_view.GetData();
    if (!song)
        return;
    CToolBarChildArray& panels = m_toolBarManager->GetChildren(kToolBarChildCurrentTime);
    const int position = m_view.GetPlayPosition();
    const float tempo = m_view.GetTempo();
    int measure = 0;
    int beat = 0;
    int tick = 0;
    if (m_view.GetSettings().useBeat)
        song->TickToMeasureBeatTick(position, &measure, &beat, &tick);
    else
        song->TickToMeasureTick(position, &measure, &tick);
    for (int i = 0; i < panels.GetSize(); ++i) {
        auto* panel = dynamic_cast<CCurrentTimeWnd*>(panels[i]);
        if (!panel || !panel->GetSafeHwnd())
            continue;
        if (m_view.GetSettings().useBeat)
            panel->DrawBeat(measure, beat, tick, tempo, force);
        else
            panel->DrawTick(measure, tick, tempo, force);
    }
}

void CMainFrame::RestoreToolSettings() {
    CPianoRollToolPen::ExchangePianoRollPenSettings(FALSE);
    ExchangeSmfSettings(false);
    ExchangeEventGraphOptions(FALSE);
    ExchangeEventGraphPenSettings(FALSE);
    ExchangeCurveId(FALSE);
    CCurveFormulaManager::GetInstance().LoadPresets();
    RefreshCurveComboBoxes();
    if (CTrackSheet* sheet = m_view.GetTrackSheet())
        sheet->UpdateEventGraphPalettes(TRUE);
}

void CMainFrame::StoreToolSettings() {
    ExchangeToolQuantize(TRUE);
    ExchangeEventGraphPenSettings(TRUE);
    ExchangeCurveId(TRUE);
    ExchangeEventGraphOptions(TRUE);
}
