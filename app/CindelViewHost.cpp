#include "app/CindelViewHost.h"

#include <algorithm>
#include <cstring>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "app/MarkBar.h"
#include "app/OutputWnd.h"
#include "dialogs/QuantizeCustomizeDlg.h"
#include "editing/Selection.h"
#include "instruments/Module.h"
#include "instruments/ModuleManager.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/PerformThread.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/TrackSheet.h"
#include "panes/tracklist/TrackListSheet.h"
#include "recording/RecordDlg.h"

CCindelViewHost::CCindelViewHost(CCindelView& view) : m_view(view) {}

CCindelViewHost::~CCindelViewHost() {
    Remove();
}

void CCindelViewHost::Install() {
    CCindelAccessor::SetHost(this);
    SetEditingHost(this);
    SetMidiInHost(this);
}

void CCindelViewHost::Remove() {
    if (CCindelAccessor::GetHost() == this)
        CCindelAccessor::SetHost(nullptr);
    if (GetEditingHost() == this)
        SetEditingHost(nullptr);
    if (GetMidiInHost() == this)
        SetMidiInHost(nullptr);
}

CCindelData* CCindelViewHost::GetData() {
    return m_view.GetData();
}

CSelection* CCindelViewHost::GetSelection() {
    return m_view.GetSelection();
}

CCommandManager* CCindelViewHost::GetCommandManager() {
    return m_view.GetCommandManager();
}

CMidiOutDevice* CCindelViewHost::GetOutputDevice(int port) {
    if (port < 0 || port >= CCindelView::kMidiOutPortCount)
        return nullptr;
    return m_view.GetMidiOutPort(port)->GetDevice();
}

CModule* CCindelViewHost::GetPortModule(int port) {
    if (port < 0 || port >= CCindelView::kMidiOutPortCount)
        return nullptr;
    return m_view.GetMidiOutPort(port)->GetModule();
}

const CStringArray* CCindelViewHost::FindDrumKeyNames(int port, const CString& map, const CString& program,
                                                      const CString& bank) {
    const CModule* module = GetPortModule(port);
    const CModule::CInstMap* drumMap = module ? module->m_drumSetList.FindMap(map) : nullptr;
    if (!drumMap)
        return nullptr;
    for (const auto& entry : drumMap->m_programs) {
        if (entry->m_name != program)
            continue;
        const CModule::CInstBank* found = entry->FindBank(bank);
        if (found)
            return found->GetKeyNames();
    }
    return nullptr;
}

const CStringArray* CCindelViewHost::GetDefaultDrumKeyNames() {
    return CModuleManager::GetInstance().GetGMDrumNames();
}

bool CCindelViewHost::IsPlaying() {
    return m_view.IsPlaying();
}

void CCindelViewHost::SetPlayPosition(int tick, bool follow) {
    m_view.SetPlayPosition(tick, follow ? TRUE : FALSE, nullptr, FALSE);
}

bool CCindelViewHost::UseBeat() {
    return m_view.GetSettings().useBeat;
}

bool CCindelViewHost::PCFrom0() {
    return m_view.GetSettings().pcFrom0;
}

void CCindelViewHost::GetToolSettings(SToolSettings* settings) {
    GetTrackToolSettings(settings);
    settings->trackListQuantize = CTrackListSheet::s_quantize.GetRow();
    settings->trackListTickQuantize = CTrackListSheet::s_tickQuantize;
}

void CCindelViewHost::SetToolSettings(const SToolSettings& settings) {
    SetTrackToolSettings(settings);
    // A row outside the grid (a damaged file) keeps the current one.
    if (settings.trackListQuantize >= 0 && settings.trackListQuantize < kQuantizeRowCount)
        CTrackListSheet::s_quantize.SetRow(settings.trackListQuantize);
    CTrackListSheet::s_tickQuantize = settings.trackListTickQuantize;
}

bool CCindelViewHost::SetDefaultVelocityGate(int velocity, int gate, bool onlyIfAutomatic) {
    CTrackSheet* sheet = m_view.GetTrackSheet();
    return sheet && sheet->SetDefaultVelocityGate(velocity, gate, onlyIfAutomatic ? TRUE : FALSE) != FALSE;
}

void CCindelViewHost::OutputEventJumpLine(UINT iconFlags, const CString& text, int track, int eventIndex) {
    OutputMessageWithOption(new COutputOptionEventJump(track, eventIndex), iconFlags, "%s", text.GetString());
}

void CCindelViewHost::OnSongChanged(DWORD flags) {
    if (CCindelViewSheet* sheet = m_view.GetActiveSheet())
        sheet->OnSongChanged(flags);
}

void CCindelViewHost::UpdateMarks() {
    if (CMarkBar* markBar = CMarkBar::GetInstance())
        markBar->UpdateMarks();
}

void CCindelViewHost::UpdateTrackComboBoxes() {
    m_view.RefreshTrackComboBoxes();
}

void CCindelViewHost::OnTracksChanged() {
    m_view.OnTracksChanged();
}

void CCindelViewHost::OnSelectionChanged() {
    if (CCindelViewSheet* sheet = m_view.GetActiveSheet())
        sheet->OnSelectionChanged();
}

BYTE CCindelViewHost::GetSelectionHitKind() {
    return m_view.GetSettings().selNoteHitKind;
}

int CCindelViewHost::GetSelectionLookBackBeats() {
    return m_view.GetSettings().selNotePrevBeat;
}

void CCindelViewHost::ClearSelection(bool notify) {
    m_view.ClearSelection(notify ? TRUE : FALSE);
}

bool CCindelViewHost::IsTrackListSheetShown() {
    return m_view.IsTrackListShown();
}

bool CCindelViewHost::IsPlayMonitorSheetShown() {
    return m_view.IsPlayMonitorShown();
}

int CCindelViewHost::GetPlayPosition() {
    return m_view.GetPlayPosition();
}

void CCindelViewHost::StopPlayback(bool keepPosition) {
    m_view.StopPlayback(keepPosition ? TRUE : FALSE);
}

void CCindelViewHost::ExpandMeasureLinks(CCindelData* song) {
    CCindelView::ExpandMeasureLinks(song);
}

void CCindelViewHost::ClearOutputPane() {
    if (COutputWnd* pane = m_view.GetOutputWnd())
        pane->Clear();
}

void CCindelViewHost::ShowOutputPane() {
    m_view.ShowOutputPane();
}

void CCindelViewHost::OutputLineWithTickRange(UINT iconFlags, const CString& text, int startTick,
                                              int endTick) {
    OutputMessageWithOption(new COutputOptionTickRange(startTick, endTick), iconFlags, "%s",
                            text.GetString());
}

bool CCindelViewHost::ExecuteCommand(CCommand* command, bool showMessage, bool execute) {
    return m_view.ExecuteCommand(command, showMessage ? TRUE : FALSE, execute ? TRUE : FALSE, TRUE) != FALSE;
}

bool CCindelViewHost::ExecuteViewCommand(CCommand* command, bool showMessage, bool execute,
                                         bool releaseNotes) {
    return m_view.ExecuteCommand(command, showMessage, execute, releaseNotes) != FALSE;
}

int CCindelViewHost::GetOpenRecordingDialog() {
    CMainFrame* frame = GetMainFrame();
    CRecordDlg* dialog = frame ? frame->GetRecordDialog() : nullptr;
    return dialog ? static_cast<int>(dialog->GetRecordingKind()) : kRecordingDialogNone;
}

bool CCindelViewHost::IsMidiThruActive() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetEchoBack() && frame->GetEchoBack()->IsActive();
}

const CTrack* CCindelViewHost::GetEventGraphPenPoints(int graph) {
    const CTrackSheet* sheet = m_view.GetTrackSheet();
    return sheet && sheet->GetEventGraphs() ? sheet->GetEventGraphs()->GetPenPoints(graph) : nullptr;
}

bool CCindelViewHost::IsEventGraphNotePositionsOnly() {
    const CTrackSheet* sheet = m_view.GetTrackSheet();
    return sheet && sheet->GetEventGraphs() && sheet->GetEventGraphs()->IsNotePositionsOnly();
}

void CCindelViewHost::StorePlayPosition(int tick) {
    m_view.StorePlayPosition(tick, nullptr);
}

void CCindelViewHost::UpdateTitle() {
    m_view.UpdateTitle();
}

void CCindelViewHost::UpdateCurrentTimeWnds(bool force) {
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateCurrentTimeWnds(force ? TRUE : FALSE);
}

bool CCindelViewHost::UseTie() {
    return m_view.GetSettings().useTie;
}

DWORD CCindelViewHost::GetLookAheadMicroseconds() {
    return static_cast<DWORD>(std::clamp(m_view.GetSettings().playLookAhead, 0, 5)) * 1000;
}

bool CCindelViewHost::IsLoopMode() {
    return m_view.IsLoopOn();
}

void CCindelViewHost::StartPlayback(bool loop, bool solo, bool resumePause, bool preroll) {
    m_view.StartPlayback(loop, solo, resumePause, preroll);
}

void CCindelViewHost::OnPauseCommand() {
    m_view.OnPause(0);
}

CMidiInEventListenerManager* CCindelViewHost::GetMidiInListeners() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetMidiInListeners() : nullptr;
}

// Playback thread: the view drains the queue on its own thread.
void CCindelViewHost::OnPlaybackMessagesWaiting() {
    if (m_view.GetSafeHwnd())
        m_view.PostMessage(WM_PLAYBACK_WAITING, 0, 0);
}

void CCindelViewHost::OnPlaybackMessage(int message, int tick, float tempo) {
    static_assert(sizeof(float) == sizeof(DWORD));
    DWORD bits = 0;
    std::memcpy(&bits, &tempo, sizeof(bits));
    if (message == static_cast<int>(WM_PLAY_PROGRESS))
        m_view.OnPlayProgress(static_cast<WPARAM>(tick), static_cast<LPARAM>(bits));
    else if (message == static_cast<int>(WM_PLAY_END))
        m_view.OnPlayEnd(static_cast<WPARAM>(tick), static_cast<LPARAM>(bits));
}

bool CCindelViewHost::IsInputChannel(BYTE channel) {
    return m_view.IsInputChannel(channel) != FALSE;
}

bool CCindelViewHost::IsApplicationActive() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->IsApplicationActive() : true;
}

bool CCindelViewHost::IsDefaultVelocityOn() {
    return m_view.IsDefaultVelocityOn();
}

void CCindelViewHost::ShowQuantizeCustomizeDialog() {
    CQuantizeCustomizeDlg dialog(nullptr);
    dialog.DoModal();
}
