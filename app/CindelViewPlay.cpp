// The view's special playbacks (bar solo, bar loop, solo), the song's loop markers, stepping the
// play position by the quantize unit and from mark to mark, the reset messages and the chord at
// the play position.

#include <algorithm>
#include <functional>
#include <utility>

#include "app/BackupManager.h"
#include "app/CindelView.h"
#include "app/CindelViewHost.h"
#include "app/MainFrm.h"
#include "dialogs/PerformOnlyDlg.h"
#include "editing/EditingServices.h"
#include "editing/Quantize.h"
#include "editing/Selection.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiSyncTimingClock.h"
#include "midi/PerformThread.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/framework/TrackSheet.h"
#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/PianoRollOnionskin.h"
#include "song/ScaleChord.h"
#include "song/Track.h"

namespace {

bool HasLoopMarkers(const CCindelData* song) {
    const CRange markers = song ? song->GetLoopRange() : CRange();
    return markers.begin < markers.end;
}

} // namespace

int CCindelView::GetPlayMeasure() const {
    return m_song ? m_song->GetMeasureAt(m_playPosition) : 1;
}

void CCindelView::StartBarPlayback(BOOL loop) {
    StopPlayback(FALSE);
    m_startTick = m_playPosition;
    int measure = GetPlayMeasure();
    // From the event list (when it has the focus): the bar of the event at its cursor, else bar 1.
    if (GetEditingHost()->IsEventListFocused()) {
        int row = -1;
        const CTrack* track = m_song->GetCurrentTrack();
        measure = track && GetEventListCursor(&row, TRUE)
                      ? m_song->GetMeasureAt(track->GetEvent(row)->GetTick())
                      : 1;
    }
    const int start = m_song->MeasureToTick(measure);
    const int next = m_song->MeasureToTick(measure + 1);
    if (m_playPosition != start)
        SetPlayPosition(start, FALSE, nullptr, FALSE);
    m_performThread->SetLoop(loop ? start : 0, loop ? next : 0);
    SPlaybackStart parameters;
    parameters.speed = m_speed;
    parameters.stopTick = loop ? -1 : next;
    parameters.singleTrack = m_song->GetCurrentTrackIndex();
    parameters.withMtc = false;
    HandPlaybackParameters(parameters);
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnPlayPositionChanged(TRUE, FALSE);
    m_performThread->Start();
    m_playing = 1;
    if (loop)
        m_barLoopPlay = 1;
    else
        m_barSoloPlay = 1;
    // An open recording dialog follows every start, as it follows every stop.
    if (CMainFrame* frame = GetMainFrame())
        frame->NotifyRecordPlaybackStarted();
}

void CCindelView::OnBarSolo(UINT) {
    StartBarPlayback(FALSE);
}

void CCindelView::OnUpdateBarSolo(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_barSoloPlay ? 1 : 0);
}

void CCindelView::OnBarLoop(UINT) {
    StartBarPlayback(TRUE);
}

void CCindelView::OnUpdateBarLoop(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_barLoopPlay ? 1 : 0);
}

void CCindelView::OnSoloPlay(UINT) {
    StopPlayback(FALSE);
    StartPlayback(m_loop, TRUE, TRUE, TRUE);
}

void CCindelView::OnUpdateSoloPlay(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_soloPlay ? 1 : 0);
}

void CCindelView::OnStop(UINT) {
    StopPlayback(FALSE);
}

void CCindelView::OnLoopMarkers(UINT id) {
    switch (id) {
    case ID_PLAY_LOOP_MARKER_FROM_SELECTION: {
        // An empty selection reports {0, -1}, which counts as no markers.
        int from = 0;
        int to = -1;
        m_selection->GetTickRange(&from, &to);
        m_song->SetLoopRange(CRange(from, to));
        break;
    }
    case ID_PLAY_LOOP_MARKER_DELETE:
        m_song->SetLoopRange(CRange(0, 0));
        break;
    case ID_PLAY_LOOP_MARKER_START:
        if (HasLoopMarkers(m_song.get()))
            SetPlayPosition(m_song->GetLoopRange().begin, TRUE, nullptr, FALSE);
        return;
    case ID_PLAY_LOOP_MARKER_END:
        if (HasLoopMarkers(m_song.get()))
            SetPlayPosition(m_song->GetLoopRange().end, TRUE, nullptr, FALSE);
        return;
    default:
        return;
    }
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->OnSongChanged(0);
}

void CCindelView::OnUpdateLoopMarkers(CCmdUI* cmdUI) {
    if (cmdUI->m_nID != ID_PLAY_LOOP_MARKER_FROM_SELECTION)
        cmdUI->Enable(HasLoopMarkers(m_song.get()) ? TRUE : FALSE);
}

void CCindelView::OnLoopSelectionPriority(UINT) {
    m_settings.loopSel = !m_settings.loopSel;
}

void CCindelView::OnUpdateLoopSelectionPriority(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_settings.loopSel ? 1 : 0);
}

void CCindelView::OnQuantizeStep(UINT id) {
    const int unit = GetQuantizeLength(m_song.get(), CTrackTool::s_quantize.GetRow());
    const long long target =
        static_cast<long long>(m_playPosition) + (id == ID_PLAY_NEXT_QUANTIZE_UNIT ? unit : -unit);
    SetPlayPosition(static_cast<int>(std::clamp<long long>(target, 0, INT_MAX)), TRUE, nullptr, FALSE);
}

void CCindelView::JumpToMark(int index) {
    const int tick = m_song->GetMarkTick(index);
    auto* trackSheet = static_cast<CTrackSheet*>(m_trackSheet.get());
    if (g_pPianoRollWnd && g_pPianoRollWnd->m_bMarkScroll && GetActiveSheet() == m_trackSheet.get())
        trackSheet->ScrollToTick(tick, TRUE);
    SetPlayPosition(tick, TRUE, nullptr, TRUE);
}

void CCindelView::OnMarkStep(UINT id) {
    const int count = m_song->GetMarkCount();
    if (id == ID_MARK_NEXT) {
        for (int i = 0; i < count; ++i) {
            if (m_song->GetMarkTick(i) > m_playPosition) {
                JumpToMark(i);
                return;
            }
        }
        return;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (m_song->GetMarkTick(i) < m_playPosition) {
            JumpToMark(i);
            return;
        }
    }
}

void CCindelView::OnGmReset(UINT) {
    static const BYTE kGmReset[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    if (CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice())
        device->SendLong(kGmReset, sizeof(kGmReset));
}

void CCindelView::OnPanic(UINT) {
    for (CMidiOutPort& port : m_midiOutPorts) {
        CMidiOutDevice* device = port.GetDevice();
        if (!device)
            continue;
        for (DWORD channel = 0; channel < 16; ++channel)
            device->SendShort(0xB0 | channel | (120u << 8));
    }
}

void CCindelView::OnResetDeviceStates(UINT) {
    ResetOutputDeviceStates();
}

CString CCindelView::GetChordTextAtPlayPosition() {
    CWordArray tracks;
    const CTrack* current = m_song->GetCurrentTrack();
    if (current && current->GetOnionskin() && current->GetOnionskin()->m_bOn)
        current->GetOnionskin()->GetSkinTracks(&tracks, m_song.get(), TRUE);
    if (current)
        tracks.Add(static_cast<WORD>(m_song->GetCurrentTrackIndex()));
    int mask = 0;
    for (int i = 0; i < tracks.GetSize(); ++i) {
        const CTrack* track = m_song->GetTrack(tracks[i]);
        if (!track)
            continue;
        const std::vector<CEventNote*> sounding = track->GetSoundingNotes(m_playPosition, false);
        for (size_t key = 0; key < sounding.size(); ++key) {
            if (sounding[key])
                mask |= 1 << (key % 12);
        }
    }
    CString text = "コード : ";
    const auto& chords = CChordManager::GetInstance()->GetChordLinks(mask);
    for (size_t i = 0; i < chords.size(); ++i) {
        if (i > 0)
            text += ", ";
        if (chords[i].m_name)
            text += *chords[i].m_name;
    }
    return text;
}

namespace {

std::function<void()>& LowLoadPerformanceDialog() {
    static std::function<void()> run;
    return run;
}

} // namespace

void CCindelView::SetLowLoadPerformanceDialog(std::function<void()> run) {
    LowLoadPerformanceDialog() = std::move(run);
}

IPlaybackHost* CCindelView::GetPlaybackHost() const {
    return m_host.get();
}

// The dialog plays the song with a thread of its own: the view's playback stops first, the
// drawing loops of the track monitor and the play monitor stand still and no backup is written
// while it runs (one that fell due is written afterwards). A test installs its own run.
void CCindelView::OnLowLoadPerformance(UINT) {
    StopPlayback(FALSE);
    CTrackMonitorBar* monitor = CTrackMonitorBar::GetInstance();
    if (monitor)
        monitor->StopThread();
    CPlayMonitorSheet* playMonitor = CPlayMonitorSheet::GetInstance();
    const bool playMonitorShown = playMonitor && playMonitor->IsShown();
    if (playMonitorShown)
        playMonitor->Stop();
    CBackupManager* backup = CBackupManager::GetInstance();
    backup->Lock();
    if (const std::function<void()>& run = LowLoadPerformanceDialog()) {
        run();
    } else {
        CPerformOnlyDlg dialog(nullptr);
        dialog.DoModal();
    }
    if (monitor)
        monitor->UpdateTarget(FALSE);
    if (playMonitorShown)
        playMonitor->Start();
    backup->Unlock();
}

void CCindelView::OnChordAtPosition(UINT) {
    const CString text = GetChordTextAtPlayPosition();
    if (CMainFrame* frame = GetMainFrame())
        frame->SetMessageText(text);
}
