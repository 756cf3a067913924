#include "recording/RealtimeRecorder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "editing/CommandRealtimeRecord.h"
#include "editing/Quantize.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiInEventListener.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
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
    const long long before = std::max(countIn - (measure - 1), 0);
    measure = std::max(measure - countIn, 1);
    const long long tick = song->MeasureToTick(measure) + static_cast<long long>(offset) -
                           before * std::max(song->GetMeasureLengthAt(1), 1);
    // -1 means "where the play position is" to the view; a count-in that would begin there begins
    // one tick earlier, which moves no click.
    return tick == -1 ? -2 : static_cast<int>(std::clamp<long long>(tick, INT_MIN + 1LL, INT_MAX));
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
        // A take in progress is discarded, not saved; the replacement notes it sounds for keys
        // still held are released first, as at the stop, so that none is left hanging.
        if (m_recording && m_mode == 1)
            DiscardNoteModify();
        if (m_thruOff) {
            m_host->SetMidiThruEnabled(true);
            m_thruOff = 0;
        }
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
            if (m_mode == 1)
                BeginNoteModify(b >= 0 ? b : m_host->GetPlayPosition());
            else
                m_host->PrepareRoutes();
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
    // The count-in runs from the moment the view started the run.
    m_countingIn = p < -1 && song;
    if (m_countingIn) {
        int position = 0;
        float tempo = 120.0f;
        DWORD started = 0;
        m_host->GetPlayClock(&position, &tempo, &started);
        const double ticksPerMillisecond =
            m_speed * 0.01 * song->GetResolution() * song->GetTempoAt(0, true) / 60000.0;
        m_countInEnd = started + static_cast<DWORD>(
                                     ticksPerMillisecond > 0.0 ? std::lround(-p / ticksPerMillisecond) : 0);
    }
}

int CRealtimeRecorder::CurrentTick(DWORD elapsedOverride, bool useOverride) {
    int position = 0;
    float tempo = 120.0f;
    DWORD time = 0;
    m_host->GetPlayClock(&position, &tempo, &time);
    const DWORD now = m_host->Now();
    if (m_countingIn && !useOverride && position == 0 && static_cast<std::int32_t>(time - m_countInEnd) < 0) {
        // The clock still stands at 0 from the count-in: it runs from the moment the run
        // reached 0, and what comes before that is stamped at 0, the earliest tick a song holds.
        if (static_cast<std::int32_t>(now - m_countInEnd) <= 0)
            return 0;
        time = m_countInEnd;
    }
    const DWORD elapsed = useOverride ? elapsedOverride : now - time;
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
        HandleNoteModify(message, tick);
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

void CRealtimeRecorder::BeginNoteModify(int startTick) {
    m_modifyTrack = m_song ? m_song->GetCurrentTrack() : nullptr;
    m_modifyMarks.assign(m_modifyTrack ? static_cast<size_t>(m_modifyTrack->GetEventCount()) : 0, 0);
    m_modifyNotes.assign(128, {});
    m_modifyCursor = m_modifyTrack ? m_modifyTrack->FindFirstEventAtTick(startTick) : 0;
}

void CRealtimeRecorder::FindNoteModifyTargets(int tick, BYTE key) {
    std::vector<int>& targets = m_modifyTargets;
    targets.clear();
    CTrack* track = m_modifyTrack;
    if (!track)
        return;
    const int count = std::min(track->GetEventCount(), static_cast<int>(m_modifyMarks.size()));
    auto note = [&](int index) { return dynamic_cast<const CEventNote*>(track->GetEvent(index)); };
    if (m_noteModify.target == 2) {
        int i = m_modifyCursor;
        while (i < count && !note(i))
            ++i;
        if (i >= count)
            return;
        const int t0 = track->GetEvent(i)->GetTick();
        for (; i < count && track->GetEvent(i)->GetTick() == t0; ++i)
            if (note(i))
                targets.push_back(i);
        m_modifyCursor = i;
        return;
    }
    const int res = m_song ? m_song->GetResolution() : 480;
    const int first = std::clamp(track->FindFirstEventAtTick(tick), 0, count);
    int forward = -1;
    for (int i = first; i < count && track->GetEvent(i)->GetTick() < tick + res; ++i)
        if (note(i)) {
            forward = i;
            break;
        }
    int backward = -1;
    for (int i = first - 1; i >= 0 && track->GetEvent(i)->GetTick() >= tick - res; --i)
        if (note(i)) {
            backward = i;
            break;
        }
    int chosen = forward;
    if (backward >= 0 && (forward < 0 || std::abs(track->GetEvent(backward)->GetTick() - tick) <
                                             std::abs(track->GetEvent(forward)->GetTick() - tick)))
        chosen = backward;
    if (chosen < 0)
        return;
    const int t0 = track->GetEvent(chosen)->GetTick();
    int start = chosen;
    while (start > 0 && track->GetEvent(start - 1)->GetTick() == t0)
        --start;
    int best = -1;
    for (int i = start; i < count && track->GetEvent(i)->GetTick() == t0; ++i) {
        const CEventNote* old = note(i);
        if (!old)
            continue;
        if (m_noteModify.target == 0)
            targets.push_back(i);
        else if (best < 0 || std::abs(old->GetKey() - key) < std::abs(note(best)->GetKey() - key))
            best = i;
    }
    if (best >= 0)
        targets.push_back(best);
}

void CRealtimeRecorder::HandleNoteModify(DWORD message, int tick) {
    const BYTE status = GetMidiStatus(message);
    const BYTE data1 = GetMidiData1(message) & 0x7F;
    const BYTE data2 = GetMidiData2(message) & 0x7F;
    const bool echo = m_host->IsThruActive();
    const BYTE channel = m_modifyTrack ? static_cast<BYTE>(m_modifyTrack->GetChannel() & 0x0F) : 0;
    const DWORD rechannelled = (message & ~0x0Fu) | channel;
    if (m_modifyNotes.size() != 128)
        return;
    switch (status & 0xF0) {
    case 0x90:
        if (data2 > 0) {
            FindNoteModifyTargets(tick, data1);
            for (int index : m_modifyTargets) {
                const auto* old = static_cast<const CEventNote*>(m_modifyTrack->GetEvent(index));
                m_modifyMarks[static_cast<size_t>(index)] = 1;
                SNoteModifyInfo info;
                info.tick = m_noteModify.tick ? tick : old->GetTick();
                info.onTick = tick;
                info.velocity = m_noteModify.velocity ? data2 : old->GetVelocity();
                info.key = m_noteModify.note ? data1 : old->GetKey();
                info.gate = old->GetGate();
                m_modifyNotes[data1].push_back(info);
                if (echo)
                    m_host->SendToCurrentTrack(
                        MakeMidiShortMessage(static_cast<BYTE>(0x90 | channel), info.key, info.velocity));
            }
            break;
        }
        [[fallthrough]];
    case 0x80:
        for (const SNoteModifyInfo& info : m_modifyNotes[data1]) {
            const int gate = m_noteModify.gate ? std::max(tick - info.onTick, 1) : info.gate;
            m_command->AddNote(-1, info.tick, info.key, info.velocity, gate);
            if (echo)
                m_host->SendToCurrentTrack(
                    MakeMidiShortMessage(static_cast<BYTE>(0x80 | channel), info.key, 0));
        }
        m_modifyNotes[data1].clear();
        break;
    case 0xB0: {
        const CControlChangeMacro* macro = m_module ? m_module->GetMacro(data1) : nullptr;
        if (macro && macro->m_value.m_defined)
            m_command->AddControlChange(-1, tick, data1, data2 - macro->m_value.m_offset);
        if (echo)
            m_host->SendToCurrentTrack(rechannelled);
        break;
    }
    case 0xE0:
        if (m_module && m_module->GetPitchBendMacroId() >= 0)
            m_command->AddControlChange(-1, tick, m_module->GetPitchBendMacroId(),
                                        (data2 << 7 | data1) - 8192);
        if (echo)
            m_host->SendToCurrentTrack(rechannelled);
        break;
    default:
        break;
    }
}

void CRealtimeRecorder::DiscardNoteModify() {
    const BYTE channel = m_modifyTrack ? static_cast<BYTE>(m_modifyTrack->GetChannel() & 0x0F) : 0;
    for (const std::vector<SNoteModifyInfo>& notes : m_modifyNotes)
        for (const SNoteModifyInfo& info : notes)
            m_host->SendToCurrentTrack(MakeMidiShortMessage(static_cast<BYTE>(0x80 | channel), info.key, 0));
    m_modifyNotes.clear();
    m_modifyMarks.clear();
    m_modifyTrack = nullptr;
}

void CRealtimeRecorder::EndNoteModify() {
    // Keys still held are released and their notes kept, up to where the take stopped, so that
    // no old note is deleted without its replacement.
    const int tick = CurrentTick(0, false);
    const BYTE channel = m_modifyTrack ? static_cast<BYTE>(m_modifyTrack->GetChannel() & 0x0F) : 0;
    for (const std::vector<SNoteModifyInfo>& notes : m_modifyNotes) {
        for (const SNoteModifyInfo& info : notes) {
            m_host->SendToCurrentTrack(MakeMidiShortMessage(static_cast<BYTE>(0x80 | channel), info.key, 0));
            const int gate = m_noteModify.gate ? std::max(tick - info.onTick, 1) : info.gate;
            if (m_command)
                m_command->AddNote(-1, info.tick, info.key, info.velocity, gate);
        }
    }
    m_modifyNotes.clear();
    if (m_command && !m_modifyMarks.empty()) {
        CByteArray marks;
        marks.SetSize(static_cast<int>(m_modifyMarks.size()));
        for (size_t i = 0; i < m_modifyMarks.size(); ++i)
            marks[static_cast<int>(i)] = m_modifyMarks[i];
        m_command->AddDeletes(&marks);
    }
    m_modifyMarks.clear();
    m_modifyTrack = nullptr;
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
    if (m_mode == 1)
        EndNoteModify();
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
