// The view's transport: starting and stopping the playback thread, the stop rules, the play
// position and the transport and position commands.

#include <algorithm>
#include <cstring>

#include "app/CindelView.h"
#include "app/CindelViewHost.h"
#include "app/MainFrm.h"
#include "editing/Selection.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiOutputState.h"
#include "midi/MidiSyncMTC.h"
#include "midi/MidiSyncTimingClock.h"
#include "midi/PerformThread.h"
#include "panes/framework/CindelViewSheet.h"
#include "platform/core/Thread.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/NumberedMenu.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Mark.h"
#include "song/Track.h"

namespace {

void NotifyPosition(CCindelView& view, BOOL follow, BOOL force) {
    if (CCindelViewSheet* sheet = view.GetActiveSheet())
        sheet->OnPlayPositionChanged(follow, force);
}

void RefreshTimePanels() {
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateCurrentTimeWnds(FALSE);
}

} // namespace

void CCindelView::GetLoopRange(int* begin, int* end) {
    *begin = 0;
    *end = -1;
    int from = 0;
    int to = 0;
    const bool hasSelection = m_selection->HasSelection();
    if (hasSelection)
        m_selection->GetTickRange(&from, &to);
    const CRange markers = m_song ? m_song->GetLoopRange() : CRange();
    const bool hasMarkers = markers.begin < markers.end;
    if (m_settings.loopSel) {
        if (hasSelection) {
            *begin = from;
            *end = to;
        } else if (hasMarkers) {
            *begin = markers.begin;
            *end = markers.end;
        }
    } else if (hasMarkers) {
        *begin = markers.begin;
        *end = markers.end;
    } else if (hasSelection) {
        *begin = from;
        *end = to;
    }
}

void CCindelView::StartPlayback(BOOL loop, BOOL solo, BOOL resumePause, BOOL preroll) {
    if (m_playing || !m_song)
        return;
    int returnTick = -1;
    if (loop) {
        int begin = 0;
        int end = 0;
        GetLoopRange(&begin, &end);
        m_performThread->SetLoop(begin, end);
    } else {
        m_performThread->SetLoop(0, 0);
        if (resumePause && m_pausePosition != 0) {
            if (m_settings.pausePlayMode == 1)
                SetPlayPosition(m_pausePosition, TRUE, nullptr, FALSE);
            m_pausePosition = 0;
        } else if (preroll) {
            // Tracks that start early (a negative play offset from their measure on) pull the
            // start back; the position returns to where the user started after a stop.
            const int measure = m_song->GetMeasureAt(m_playPosition);
            long long earliest = m_playPosition;
            const int current = m_song->GetCurrentTrackIndex();
            for (int i = 0; i < m_song->GetTrackCount(); ++i) {
                if (solo && i != current)
                    continue;
                const CTrack* track = m_song->GetTrack(i);
                if (track->GetPlayOffset() < 0 && measure >= track->GetPlayOffsetStart())
                    earliest =
                        std::min(earliest, static_cast<long long>(m_playPosition) + track->GetPlayOffset());
            }
            if (earliest < m_playPosition) {
                returnTick = m_playPosition;
                SetPlayPosition(static_cast<int>(std::max(earliest, static_cast<long long>(INT_MIN))), TRUE,
                                nullptr, FALSE);
            }
        }
    }
    StorePlayPosition(m_playPosition, nullptr);
    if (m_playPosition == 0)
        ResetOutputDeviceStates();
    m_startTick = returnTick != -1 ? returnTick : m_playPosition;

    SPlaybackStart start;
    start.speed = m_speed;
    start.singleTrack = solo ? m_song->GetCurrentTrackIndex() : -1;
    start.withMtc = !solo;
    HandPlaybackParameters(start);
    NotifyPosition(*this, TRUE, FALSE);
    m_performThread->Start();
    m_playing = 1;
    m_soloPlay = solo ? 1 : 0;
    m_barSoloPlay = 0;
    m_barLoopPlay = 0;
    if (CMainFrame* frame = GetMainFrame())
        frame->NotifyRecordPlaybackStarted();
}

void CCindelView::StartRecordPlayback(WORD speedPercent, BOOL metronomeOn, BYTE metronomePort,
                                      BYTE metronomeChannel, BYTE keyFirstBeat, BYTE keyOtherBeats,
                                      int startTick, int loopStartTick, int endTick, int silencedTrack,
                                      BOOL loop) {
    StopPlayback(FALSE);
    m_performThread->SetLoop(0, 0);
    if (startTick != -1)
        SetPlayPosition(startTick, TRUE, nullptr, FALSE);
    m_startTick = loopStartTick != -1 ? loopStartTick : m_playPosition;
    int stopTick = endTick;
    if (loop) {
        m_performThread->SetLoop(loopStartTick, endTick);
        stopTick = -1;
    }
    SPlaybackStart start;
    start.speed = speedPercent;
    start.metronome = metronomeOn != FALSE;
    start.metronomePort = metronomePort;
    start.metronomeChannel = metronomeChannel;
    start.keyFirstBeat = keyFirstBeat;
    start.keyOtherBeats = keyOtherBeats;
    start.stopTick = stopTick;
    start.silencedTrack = silencedTrack;
    HandPlaybackParameters(start);
    // A count-in before bar 1 runs the player from before the song's start; the view's position
    // stays at 0 until the player reaches it.
    if (startTick < -1)
        m_performThread->SetPosition(startTick);
    NotifyPosition(*this, TRUE, FALSE);
    m_positionChangeTime = timeGetTime();
    m_tempo = m_song->GetTempoAt(m_playPosition, true);
    m_performThread->Start();
    m_playing = 1;
    m_barSoloPlay = 0;
    m_barLoopPlay = 0;
    m_pausePosition = 0;
    if (CMainFrame* frame = GetMainFrame())
        frame->NotifyRecordPlaybackStarted();
}

void CCindelView::HandPlaybackParameters(const SPlaybackStart& start) {
    m_performThread->SetSong(m_song.get());
    m_performThread->SetSpeed(start.speed);
    m_performThread->SetPosition(m_playPosition);
    m_performThread->SetNotify(m_host.get(), WM_PLAY_PROGRESS, WM_PLAY_END);
    m_performThread->SetMetronome(start.metronome, start.metronomePort, start.metronomeChannel,
                                  start.keyFirstBeat, start.keyOtherBeats);
    m_performThread->SetStopTick(start.stopTick);
    m_performThread->SetSilencedTrack(start.silencedTrack);
    m_performThread->SetSingleTrack(start.singleTrack);
    m_performThread->SetMTCMaster(start.withMtc ? m_mtcMaster.get() : nullptr);
    m_performThread->SetTimingClockMaster(m_timingClockMaster.get());
    m_performThread->ClearResumeTimestamp();
}

void CCindelView::RunStopRule(BYTE rule) {
    if (rule == 0)
        NotifyPosition(*this, TRUE, FALSE);
    else
        SetPlayPosition(ResolveStopTick(rule), rule != 3 ? TRUE : FALSE, nullptr, FALSE);
}

void CCindelView::StopPlayback(BOOL keepPosition) {
    if (!m_playing)
        return;
    m_playing = 0;
    m_performThread->StopPlayback(true);
    if (m_soloPlay)
        RunStopRule(m_settings.restTickOnSoloStop);
    else if (m_barSoloPlay || m_barLoopPlay)
        SetPlayPosition(m_startTick, TRUE, nullptr, FALSE);
    else if (keepPosition || m_settings.restTickOnStop == 0)
        NotifyPosition(*this, TRUE, FALSE);
    else
        RunStopRule(m_settings.restTickOnStop);
    m_barSoloPlay = 0;
    m_barLoopPlay = 0;
    m_soloPlay = 0;
    if (CMainFrame* frame = GetMainFrame())
        frame->NotifyRecordPlaybackStopped();
}

int CCindelView::ResolveStopTick(BYTE rule) {
    switch (rule) {
    case 1:
    case 3:
        return m_startTick;
    case 2: {
        // The tick of the event under the event-list cursor, 0 when there is none.
        int row = -1;
        const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
        if (track && GetEventListCursor(&row, FALSE) && track->IsValidIndex(row))
            return track->GetEvent(row)->GetTick();
        return 0;
    }
    default:
        return 0;
    }
}

void CCindelView::StorePlayPosition(int tick, const float* tempo) {
    m_playPosition = std::max(tick, 0);
    m_tempo = tempo ? *tempo : (m_song ? m_song->GetTempoAt(m_playPosition, true) : 120.0f);
    m_positionChangeTime = timeGetTime();
}

void CCindelView::SetPlayPosition(int tick, BOOL follow, const float* tempo, BOOL force) {
    CPlaybackPauseGuard guard(*this, TRUE);
    const int old = m_playPosition;
    StorePlayPosition(tick, tempo);
    RefreshTimePanels();
    NotifyPosition(*this, follow, force);
    if (m_playing)
        m_performThread->SetPosition(tick);
    if (tick != old && m_settings.autoSyncMidiState)
        MatchMidiDeviceState();
    if (tick == 0 && m_playing)
        ResetOutputDeviceStates();
}

void CCindelView::RefreshTempo() {
    // While playing, the next progress message brings the tempo.
    if (m_playing || !m_song)
        return;
    const float tempo = m_song->GetTempoAt(m_playPosition, true);
    if (tempo == m_tempo)
        return;
    m_tempo = tempo;
    RefreshTimePanels();
}

LRESULT CCindelView::OnPlayProgress(WPARAM wParam, LPARAM lParam) {
    const DWORD bits = static_cast<DWORD>(lParam);
    float tempo = 0.0f;
    std::memcpy(&tempo, &bits, sizeof(tempo));
    StorePlayPosition(static_cast<int>(wParam), &tempo);
    RefreshTimePanels();
    NotifyPosition(*this, TRUE, FALSE);
    return 1;
}

LRESULT CCindelView::OnPlayEnd(WPARAM wParam, LPARAM lParam) {
    OnPlayProgress(wParam, lParam);
    OnPlayStop(ID_PLAY_START_STOP);
    return 1;
}

void CCindelView::ApplyMuteChange() {
    m_performThread->ApplyMute();
}

void CCindelView::ResetOutputDeviceStates() {
    for (CMidiOutPort& port : m_midiOutPorts) {
        if (CMidiOutDevice* device = port.GetDevice())
            device->GetState().Reset();
    }
}

// --- Commands ---------------------------------------------------------------------------------

void CCindelView::OnPlayStop(UINT) {
    if (m_playing)
        StopPlayback(FALSE);
    else
        StartPlayback(m_loop, FALSE, TRUE, TRUE);
}

void CCindelView::OnUpdatePlayStop(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_playing ? 1 : 0);
}

void CCindelView::OnPause(UINT) {
    if (m_playing) {
        StopPlayback(TRUE);
        m_pausePosition = m_playPosition;
    } else {
        StartPlayback(m_loop, FALSE, TRUE, FALSE);
    }
}

void CCindelView::OnUpdatePause(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_pausePosition != 0 ? 1 : 0);
}

void CCindelView::OnLoop(UINT) {
    m_loop = m_loop ? 0 : 1;
    if (!m_playing)
        return;
    m_performThread->StopPlayback(false);
    if (m_loop) {
        int begin = 0;
        int end = 0;
        GetLoopRange(&begin, &end);
        m_performThread->SetLoop(begin, end);
    } else {
        m_performThread->SetLoop(0, 0);
    }
    m_performThread->Start();
}

void CCindelView::OnUpdateLoop(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_loop ? 1 : 0);
}

void CCindelView::OnSpeed(UINT id) {
    m_performThread->StopPlayback(false);
    switch (id) {
    case ID_PLAY_SPEED_50:
        m_speed = 50;
        break;
    case ID_PLAY_SPEED_150:
        m_speed = 150;
        break;
    case ID_PLAY_SPEED_200:
        m_speed = 200;
        break;
    case ID_PLAY_SPEED_300:
        m_speed = 300;
        break;
    default:
        m_speed = 100;
        break;
    }
    if (m_playing) {
        m_performThread->SetSpeed(m_speed);
        m_performThread->Start();
    }
}

void CCindelView::OnUpdateSpeed(CCmdUI* cmdUI) {
    static const WORD kPercents[] = {50, 100, 150, 200, 300};
    const UINT index = cmdUI->m_nID - ID_PLAY_SPEED_50;
    cmdUI->SetCheck(index < 5 && kPercents[index] == m_speed ? 1 : 0);
}

void CCindelView::OnSongStart(UINT) {
    SetPlayPosition(0, TRUE, nullptr, FALSE);
}

void CCindelView::OnSongEnd(UINT) {
    SetPlayPosition(m_song->GetEndTick(), TRUE, nullptr, FALSE);
}

namespace {

// The measure that holds tick and whether tick lies at its start.
void MeasureOf(const CCindelData& song, int tick, int* measure, bool* atStart) {
    int inMeasure = 0;
    song.TickToMeasureTick(tick, measure, &inMeasure);
    *atStart = inMeasure < 1;
}

} // namespace

void CCindelView::OnPreviousBar(UINT) {
    int measure = 0;
    bool atStart = false;
    MeasureOf(*m_song, m_playPosition, &measure, &atStart);
    const int target = std::max(atStart ? measure - 1 : measure, 0);
    SetPlayPosition(m_song->MeasureToTick(target), TRUE, nullptr, FALSE);
}

void CCindelView::OnPreviousTwoBars(UINT) {
    int measure = 0;
    bool atStart = false;
    MeasureOf(*m_song, m_playPosition, &measure, &atStart);
    const int target = std::max(atStart ? measure - 2 : measure - 1, 0);
    SetPlayPosition(m_song->MeasureToTick(target), TRUE, nullptr, FALSE);
}

void CCindelView::OnNextBar(UINT) {
    int measure = 0;
    bool atStart = false;
    MeasureOf(*m_song, m_playPosition, &measure, &atStart);
    SetPlayPosition(m_song->MeasureToTick(measure + 1), TRUE, nullptr, FALSE);
}

void CCindelView::OnMark(UINT id) {
    const int index = static_cast<int>(id - ID_MARK_FIRST);
    if (index < 0 || index >= m_song->GetMarkCount())
        return;
    JumpToMark(index);
}

void CCindelView::OnUpdateMark(CCmdUI* cmdUI) {
    auto entry = [](int index, CString* text, bool* check, void* context) {
        const CCindelData* song = static_cast<const CCindelData*>(context);
        const CMark* mark = song ? song->GetMark(index) : nullptr;
        if (!mark)
            return false;
        *text = mark->m_name;
        *check = false;
        return true;
    };
    UpdateNumberedMenu(cmdUI, ID_MARK_FIRST, ID_MARK_LAST, entry, m_song.get(), -1, "指定したマークへ移動",
                       TRUE, TRUE);
}
