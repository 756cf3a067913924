// The frame's preferences dialog, the bars' toggles and the manual.

#include "app/BackupManager.h"
#include "app/ConfigSheetAccelerator.h"
#include "app/ConfigSheetMouse.h"
#include "app/ConfigSheetPopupMenu.h"
#include "app/FunctionKeyBar.h"
#include "app/MainFrm.h"
#include "app/MarkBar.h"
#include "app/TrackBar.h"
#include "editing/Quantize.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiInEventListenerManager.h"
#include "midi/MidiOutPort.h"
#include "midi/SmfSerializer.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/pianoroll/PianoRollToolEraser.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "panes/pianoroll/PianoRollToolSelect.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "panes/tracklist/TrackListSheet.h"
#include "panes/tracklist/TrackListToolSelect.h"
#include "panes/tracklist/TrackSelectWnd.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Shell.h"
#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetMidiOut.h"
#include "preferences/ConfigSheetTable.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/frame/CustomToolBar.h"

namespace {

bool AnyPortNamesDefinition(CMidiOutPort* ports) {
    for (int i = 0; i < CCindelView::kMidiOutPortCount; ++i)
        if (!ports[i].GetModuleName().IsEmpty())
            return true;
    return false;
}

} // namespace

CString CMainFrame::GetManualPath() {
    CString path = GetDataFolder();
    PathAddBackslash(path);
    return path + "manual/index.htm";
}

void CMainFrame::OnHelpManual(UINT) {
    // The path goes with the message, so that the user can open the manual by hand.
    const CString path = GetManualPath();
    if (!OpenWithDesktop(path))
        AfxMessageBox("取扱説明書の表示に失敗しました。\n" + path, MB_OK | MB_ICONEXCLAMATION);
}

CString CMainFrame::GetOfficialSite() {
    return CINDEL_OFFICIAL_SITE;
}

void CMainFrame::OnHelpOfficialSite(UINT) {
    const CString address = GetOfficialSite();
    if (!address.IsEmpty())
        ShellExecute(GetSafeHwnd(), nullptr, address, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrame::OnUpdateHelpOfficialSite(CCmdUI* cmdUI) {
    cmdUI->Enable(GetOfficialSite().IsEmpty() ? FALSE : TRUE);
}

void CMainFrame::OnToggleBar(UINT id) {
    CControlBar* bar = nullptr;
    if (id == ID_VIEW_MARK_BAR)
        bar = m_markBar.get();
    else if (id == ID_VIEW_TRACK_BAR)
        bar = m_trackBar.get();
    if (!bar || !bar->GetSafeHwnd())
        return;
    ShowControlBar(bar, bar->IsWindowVisible() ? FALSE : TRUE, FALSE);
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* cmdUI) {
    CControlBar* bar = cmdUI->m_nID == ID_VIEW_MARK_BAR ? static_cast<CControlBar*>(m_markBar.get())
                                                        : static_cast<CControlBar*>(m_trackBar.get());
    cmdUI->SetCheck(bar && bar->GetSafeHwnd() && bar->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnPreferences(UINT) {
    // Nothing plays, draws live or sounds while the dialog is open: the pages reopen ports and
    // change what the monitors and the previews use.
    m_view.StopPlayback(FALSE);
    m_view.PauseMonitors();
    CTrackSheet* sheet = m_view.GetTrackSheet();
    CEventListWnd* eventList = sheet ? sheet->GetEventList() : nullptr;
    if (eventList)
        eventList->StopPreviewNotes();
    const bool hadDefinition = AnyPortNamesDefinition(m_view.GetMidiOutPorts());

    // The pages read the files: what the owners hold only in memory is written first.
    m_view.LoadSettings(TRUE);
    {
        CIniFile layout(GetWindowIniName(), CIniFile::kUserFolder);
        m_view.ExchangeLayouts(layout, TRUE);
    }
    if (eventList)
        eventList->LoadSaveSettings(true);
    if (CPianoRollWnd* roll = sheet ? sheet->GetPianoRoll() : nullptr)
        roll->ExchangeSettings(TRUE);
    if (sheet)
        sheet->ExchangeSettings(TRUE);
    m_markBar->ExchangeSettings(TRUE);
    CPianoRollToolPen::ExchangePianoRollPenSettings(TRUE);
    ExchangeSmfSettings(true);
    ExchangeQuantizeOrder(true);
    ExchangeEventGraphOptions(TRUE);
    ExchangeEventGraphPenSettings(TRUE);
    CBackupManager::GetInstance()->ExchangeSettings(true);
    if (CTrackListSheet* trackList = CTrackListSheet::GetInstance())
        trackList->ExchangeSettings(true);

    CConfigDlg::SetLayoutFileName(GetWindowIniName());
    CConfigDlg::SetOwnerAction([this](const CString& what) {
        if (what == "@open") {
            m_echoBack->ReleaseHeldNotes();
            m_listeners->SetEnabled(false);
        } else if (what == "@close") {
            m_listeners->SetEnabled(true);
        }
    });
    CConfigDlg::SetPageHook([](int number, CConfigSheet* page) {
        auto* table = dynamic_cast<CConfigSheetTable*>(page);
        if (number != 4 || !table)
            return;
        CBackupManager* backup = CBackupManager::GetInstance();
        table->BindOwner(
            1507, [backup] { return backup->m_onlyWhenChanged ? 1 : 0; },
            [backup](int value) { backup->m_onlyWhenChanged = value != 0; });
    });
    CConfigDlg::RegisterPage(5, [this] {
        return std::make_unique<CConfigSheetAccelerator>(m_accelerator.get(),
                                                         [this] { ShowShortcutsInMenus(); });
    });
    CConfigDlg::RegisterPage(11, [] {
        return std::make_unique<CConfigSheetPopupMenu>(std::vector<CPopupMenuData*>{
            &GetPianoRollPopupMenu(), &GetEventListPopupMenu(), &GetTrackListRollPopupMenu()});
    });
    CConfigDlg::RegisterPage(6, [] {
        std::vector<std::unique_ptr<CCindelTool>> tools;
        tools.push_back(std::make_unique<CPianoRollToolPen>());
        tools.push_back(std::make_unique<CPianoRollToolSelect>());
        tools.push_back(std::make_unique<CPianoRollToolHeader>());
        tools.push_back(std::make_unique<CPianoRollToolKeyboard>());
        tools.push_back(std::make_unique<CEventGraphToolPen>(nullptr));
        tools.push_back(std::make_unique<CTrackListToolSelect>(nullptr));
        return std::make_unique<CConfigSheetMouse>(std::move(tools));
    });
    CConfigDlg::RegisterPage(3, [this] {
        return std::make_unique<CConfigSheetMidiOut>(
            m_view.GetMidiOutPorts(), CCindelView::kMidiOutPortCount,
            [this] { m_view.ExchangeMidiOutSettings(TRUE); }, &m_imageList);
    });
    CConfigDlg dialog(0, this);
    const INT_PTR result = dialog.DoModal();
    CConfigDlg::RegisterPage(3, nullptr);
    CConfigDlg::RegisterPage(6, nullptr);
    CConfigDlg::RegisterPage(5, nullptr);
    CConfigDlg::RegisterPage(11, nullptr);
    CConfigDlg::SetOwnerAction(nullptr);
    CConfigDlg::SetPageHook(nullptr);
    if (result == IDOK) {
        ApplyWrittenPreferences(dialog.GetWrittenFiles(), dialog.GetAppliedPages());
        UpdateCurrentTimeWnds(TRUE);
        if (CCindelViewSheet* active = m_view.GetActiveSheet())
            active->OnTracksChanged();
        if (sheet && sheet->GetSafeHwnd())
            sheet->RecalcLayout(TRUE);
    }
    // Either way the monitors follow the current track on the ports as they are now.
    m_view.ResumeMonitors();
    if (!hadDefinition && AnyPortNamesDefinition(m_view.GetMidiOutPorts()) &&
        AfxMessageBox(
            "音源（音源定義ファイル）が設定されました。\n[新規作成]を行うと、その音源専用の初期データが用意さ"
            "れます。\n\n今すぐ新規作成しますか？",
            MB_YESNO | MB_ICONQUESTION) == IDYES)
        SendMessage(WM_COMMAND, ID_FILE_NEW);
}

void CMainFrame::ApplyWrittenPreferences(const std::set<CString>& files, const std::set<int>& appliedPages) {
    auto wrote = [&files](const char* name) { return files.count(name) != 0; };
    auto applied = [&appliedPages](int page) { return appliedPages.count(page) != 0; };
    CTrackSheet* sheet = m_view.GetTrackSheet();
    if (wrote("System.ini"))
        m_view.LoadSettings(FALSE);
    // The volume check follows every Apply of its page ("全般 (3)"), changed or not.
    if (applied(21))
        m_view.CheckSoftSynthVolume();
    if (wrote("MidiIn.ini"))
        m_view.ExchangeMidiInSettings(FALSE);
    if (wrote("MidiSync.ini"))
        m_view.ExchangeSyncSettings(FALSE);
    if (wrote("Smf.ini"))
        ExchangeSmfSettings(false);
    if (wrote("Quantize.ini")) {
        ExchangeQuantizeOrder(false);
        m_toolBarManager->RefillComboBoxes(1004);
    }
    if (wrote("Backup.ini")) {
        CBackupManager::GetInstance()->ExchangeSettings(false);
        CBackupManager::GetInstance()->ResetTimer();
    }
    if (wrote("MarkBar.ini")) {
        m_markBar->ExchangeSettings(FALSE);
        m_markBar->UpdateMarks();
    }
    if (wrote("MouseTool\\PianoRollPen.ini"))
        CPianoRollToolPen::ExchangePianoRollPenSettings(FALSE);
    if (wrote("MouseTool\\EventGraphPen.ini"))
        ExchangeEventGraphPenSettings(FALSE);
    if (wrote("EventGraph.ini")) {
        const BYTE colorScheme = g_eventGraphOptions.colorScheme;
        ExchangeEventGraphOptions(FALSE);
        if (sheet && g_eventGraphOptions.colorScheme != colorScheme)
            sheet->UpdateEventGraphPalettes(FALSE);
    }
    CTrackListSheet* trackList = CTrackListSheet::GetInstance();
    if (trackList && wrote("TrackListSheet.ini"))
        trackList->ExchangeSettings(false);
    if (sheet) {
        if (wrote("TrackSheet.ini"))
            sheet->ExchangeSettings(FALSE);
        // One set of defaults for all tracks: on every Apply of the default gate/velocity page,
        // also when the mode was common already, the current track's become everyone's at once.
        CCindelData* song = m_view.GetData();
        CTrack* track = song ? song->GetCurrentTrack() : nullptr;
        if (applied(8) && track && !sheet->GetSettings().saveDefGateVelPerTrack)
            sheet->SetDefaultVelocityGate(track->GetDefaultVelocity(), track->GetDefaultGate(), FALSE);
        if (CPianoRollWnd* roll = sheet->GetPianoRoll(); roll && wrote("PianoRoll.ini")) {
            roll->ExchangeSettings(FALSE);
            roll->ResetPalette();
        }
        CEventListWnd* list = sheet->GetEventList();
        if (list && (wrote("EventList.ini") || wrote("EventListColor.dat")))
            list->LoadSaveSettings(false);
        if (list && list->GetSafeHwnd() &&
            (wrote("EventList.ini") || wrote("EventListColor.dat") || wrote("System.ini"))) {
            // The Beat and Step columns follow "UseBeat" and "StepColRight"; a cursor in a column
            // now hidden stays on its row in a shown one.
            list->UpdateColumnVisibility();
            if (!list->IsColumnShown(list->GetCursorColumn())) {
                int column = list->GetCursorColumn() == kColumnBeat        ? kColumnTick
                             : list->GetCursorColumn() == kColumnStep      ? kColumnStepRight
                             : list->GetCursorColumn() == kColumnStepRight ? kColumnStep
                                                                           : kColumnMeasure;
                list->MoveCursorTo(list->GetCursorRow(), column, TRUE, TRUE, FALSE, TRUE, FALSE);
            }
            list->Refresh(TRUE);
        }
    }
    // The track list takes its onion-skin colours from the piano roll's palette, rebuilt above,
    // and the track-select pane draws with the track list's.
    if (trackList && (wrote("PianoRoll.ini") || wrote("EventGraph.ini"))) {
        trackList->ResetPalette();
        if (CTrackSelectWnd* trackSelect = CTrackSelectWnd::GetInstance()) {
            trackSelect->ApplyPalette();
            trackSelect->Refresh();
        }
    }
    if (wrote("FunctionKey.dat"))
        if (CFunctionKeyBar* bar = CFunctionKeyBar::GetInstance())
            bar->DrawKeys(TRUE);
    if (files.count(GetWindowIniName())) {
        CIniFile layout(GetWindowIniName(), CIniFile::kUserFolder);
        m_view.ExchangeLayouts(layout, FALSE);
    }
}
