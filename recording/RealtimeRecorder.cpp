#include "recording/RealtimeRecorder.h"

#include <algorithm>

#include "editing/CommandRealtimeRecord.h"
#include "editing/Quantize.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiInEventListener.h"
#include "song/CindelData.h"
#include "song/Track.h"

CRealtimeRecorder::CRealtimeRecorder(IRealtimeRecordHost* host) : m_host(host) {}

CRealtimeRecorder::~CRealtimeRecorder() = default;

int CRealtimeRecorder::ComputeTick(int position, float tempo, WORD speed, int resolution, DWORD elapsed) {
    // Extended precision with the constants as single-precision floats, as the takes of the
    // program's other builds were stamped.
    constexpr long double kPercent = 0.01f;
    constexpr long double kPerMinute = 1.0f / 60000.0f;
    const long double ticks =
        ((((static_cast<long double>(speed) * kPercent) * resolution) * static_cast<long double>(elapsed)) *
         static_cast<long double>(tempo)) *
        kPerMinute;
    return static_cast<int>(static_cast<long double>(position) + ticks);
}

int CRealtimeRecorder::ComputePreRoll(const CCindelData* song, int startTick, int countIn) {
    if (startTick == -1 || countIn == 0 || !song)
        return startTick;
    int measure = 0;
    int offset = 0;
    song->TickToMeasureTick(startTick, &measure, &offset);
    measure = std::max(measure - countIn, 1);
    return song->MeasureToTick(measure) + offset;
}

int CRealtimeRecorder::AdjustNoteTick(int tick) const {
    if (m_quantize >= 0 && m_song) {
        const CQuantize quantize(m_quantize);
        tick = quantize.SnapTick(m_song, tick, 50, false);
    }
    const int s = m_recordStart;
    const int e = m_recordEnd;
    if (m_loop && s >= 0 && e >= 0 && s < e && tick >= e)
        tick = s + (tick - s) % (e - s);
    return tick;
}

void CRealtimeRecorder::StartRecording() {
    if (m_host->IsPlaying()) {
        // A take in progress is discarded, not saved.
        m_command.reset();
        m_recording = 0;
        m_host->StopPlayback();
    }
    ClearPending();
    BeginRun(true);
}

void CRealtimeRecorder::ClearPending() {
    for (SPending& pending : m_pending)
        pending = SPending();
}

void CRealtimeRecorder::BeginRun(bool record) {
    m_speed = m_settings.speed;
    m_recording = record ? 1 : 0;
    int b = -1;
    if (m_settings.startChecked)
        b = m_settings.startTick;
    else if (m_settings.countIn != 0)
        b = m_host->GetPlayPosition();
    CCindelData* song = m_host->GetSong();
    const int p = ComputePreRoll(song, b, m_settings.countIn);
    m_loop = 0;
    m_recordStart = b;
    int e = m_settings.endChecked ? m_settings.endTick : (record ? -2 : -1);
    m_recordEnd = e;
    if (m_settings.mode == 0 && b >= 0 && e >= 0 && m_settings.loopChecked)
        m_loop = 1;
    m_immediate = 0;
    m_mode = m_settings.mode;
    m_quantize = m_settings.mode == 1 ? -1 : m_settings.quantize;
    int silenced = -1;
    if (record) {
        m_command = std::make_unique<CCommandEventRealtimeRecord>();
        m_module = m_host->GetCurrentModule();
        m_song = song;
        // Asked once now, so that a missing macro is reported as the take starts.
        if (m_module)
            m_module->GetPitchBendMacroId();
        if (m_mode == 0) {
            m_immediate = m_settings.immediate ? 1 : 0;
        } else {
            if (m_mode == 1 && song)
                silenced = song->GetCurrentTrackIndex();
            m_host->SetMidiThruEnabled(false);
            m_thruOff = 1;
        }
    }
    SRecordRun run;
    run.speed = m_speed;
    run.metronome = m_settings.metronome && record;
    run.metronomePort = m_settings.metronomePort;
    run.metronomeChannel = m_settings.metronomeChannel;
    run.keyFirstBeat = m_settings.keyFirstBeat;
    run.keyOtherBeats = m_settings.keyOtherBeats;
    run.startTick = p;
    run.loopStartTick = b;
    run.endTick = e;
    run.silencedTrack = silenced;
    run.loop = m_loop != 0;
    m_host->StartRecordPlayback(run);
}

int CRealtimeRecorder::CurrentTick(DWORD elapsedOverride, bool useOverride) {
    int position = 0;
    float tempo = 120.0f;
    DWORD time = 0;
    m_host->GetPlayClock(&position, &tempo, &time);
    const DWORD elapsed = useOverride ? elapsedOverride : m_host->Now() - time;
    const int resolution = m_song ? m_song->GetResolution() : 480;
    return ComputeTick(position, tempo, m_speed, resolution, elapsed);
}

void CRealtimeRecorder::OnShortMessage(HMIDIIN device, DWORD message) {
    const BYTE status = GetMidiStatus(message);
    bool startedNow = false;
    if (!m_recording) {
        if (!(m_settings.recordOnInput && (status & 0xF0) == 0x90))
            return;
        StartRecording();
        if (!m_recording)
            return;
        startedNow = true;
    }
    HandleMessage(device, message, startedNow);
    if (m_immediate && m_command)
        m_command->ExecutePending();
}

void CRealtimeRecorder::HandleMessage(HMIDIIN device, DWORD message, bool startedNow) {
    if (!m_command)
        return;
    const BYTE status = GetMidiStatus(message);
    const BYTE channel = status & 0x0F;
    if (m_mode != 2 && !m_host->IsInputChannel(channel))
        return;
    const bool control = m_host->IsControlDown();
    const int tick = CurrentTick(0, startedNow);
    int target = -1;
    if (m_mode == 2) {
        target = m_host->FindRouteTrack(device, channel);
        if (target < 0)
            return;
    } else if (m_mode == 1) {
        // The note-modify mode re-records existing notes; it has no handler of its own here.
        return;
    }
    const BYTE data1 = GetMidiData1(message);
    const BYTE data2 = GetMidiData2(message);
    const CTrack* current = m_song ? m_song->GetCurrentTrack() : nullptr;
    switch (status & 0xF0) {
    case 0x90:
        if (data2 > 0) {
            const int adjusted = AdjustNoteTick(tick);
            if (current && current->IsRhythm()) {
                if (!control)
                    m_command->AddNote(target, adjusted, data1, data2,
                                       m_module ? m_module->m_rhythmDefaultGate : 1);
            } else {
                m_pending[data1] = {adjusted, data2};
            }
            break;
        }
        [[fallthrough]];
    case 0x80: {
        SPending& pending = m_pending[data1];
        if (pending.velocity > 0) {
            if (!control)
                m_command->AddNote(target, pending.tick, data1, pending.velocity,
                                   std::max(tick - pending.tick, 1));
            pending.velocity = 0;
        }
        break;
    }
    case 0xA0:
        if (m_module && m_module->GetPolyKeyPressureMacroId() >= 0)
            m_command->AddEvent(
                target, tick,
                std::make_unique<CEventControlChange>(m_module->GetPolyKeyPressureMacroId(), data1, data2));
        break;
    case 0xB0: {
        const CControlChangeMacro* macro = m_module ? m_module->GetMacro(data1) : nullptr;
        if (!macro)
            m_command->AddControlChange(target, tick, data1, data2);
        else if (macro->m_value.m_defined && !control)
            m_command->AddControlChange(target, tick, data1, data2 - macro->m_value.m_offset);
        break;
    }
    case 0xC0:
        m_command->AddEvent(target, tick,
                            std::make_unique<CEventProgramChange>(static_cast<BYTE>(data1 + 1)));
        break;
    case 0xD0:
        if (m_module && m_module->GetChannelPressureMacroId() >= 0)
            m_command->AddEvent(
                target, tick,
                std::make_unique<CEventControlChange>(m_module->GetChannelPressureMacroId(), 0, data1));
        break;
    case 0xE0:
        if (m_module && m_module->GetPitchBendMacroId() >= 0 && !control)
            m_command->AddControlChange(target, tick, m_module->GetPitchBendMacroId(),
                                        (data2 << 7 | data1) - 8192);
        break;
    default:
        break;
    }
}

bool CRealtimeRecorder::OnPlaybackStopped() {
    if (!m_recording || !m_command) {
        m_recording = 0;
        return false;
    }
    if (m_thruOff) {
        m_host->SetMidiThruEnabled(true);
        m_thruOff = 0;
    }
    // Cleared first: the view's pre-edit hook runs inside the call and must not stop again.
    m_recording = 0;
    m_host->ExecuteCommand(m_command.release());
    return true;
}

void CRealtimeRecorder::OnBeforeEdit() {
    if (m_recording && !m_immediate)
        m_host->StopPlayback();
}

void CRealtimeRecorder::OnClose() {
    if (m_recording && m_command)
        m_host->StopPlayback();
}
