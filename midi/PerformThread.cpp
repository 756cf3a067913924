#include "midi/PerformThread.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiSyncMTC.h"
#include "midi/MidiSyncTimingClock.h"
#include "platform/midi/Midi.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

constexpr int kSustainController = 64;

} // namespace

std::uint64_t CSystemPlaybackClock::NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

void CSystemPlaybackClock::Wait(DWORD microseconds) {
    const timespec duration{static_cast<time_t>(microseconds / 1000000),
                            static_cast<long>(microseconds % 1000000) * 1000};
    nanosleep(&duration, nullptr);
}

CSystemPlaybackClock& CSystemPlaybackClock::GetInstance() {
    static CSystemPlaybackClock clock;
    return clock;
}

CPerformThread::CPerformThread() : m_clock(&CSystemPlaybackClock::GetInstance()) {
    m_noteOffs.reserve(1024);
    m_noteOffsAhead.reserve(1024);
    m_pedalsAhead.reserve(256);
    m_pendingTempos.reserve(kMaximumTempoChanges);
}

CPerformThread::~CPerformThread() {
    Stop();
}

void CPerformThread::SetClock(IPlaybackClock* clock) {
    m_clock = clock ? clock : &CSystemPlaybackClock::GetInstance();
}

void CPerformThread::SetResumeTimestamp(std::uint64_t microseconds) {
    m_resumeTimestamp = microseconds;
    m_hasResumeTimestamp = true;
}

void CPerformThread::SetNotify(IPlaybackListener* listener, int progressMessage, int endMessage) {
    m_listener = listener;
    m_progressMessage = progressMessage;
    m_endMessage = endMessage;
}

void CPerformThread::SetLoop(int loopStart, int loopEnd) {
    m_loopStart = loopStart;
    m_loopEnd = loopEnd;
}

void CPerformThread::SetMetronome(bool on, BYTE port, BYTE channel, BYTE keyFirstBeat, BYTE keyOtherBeats) {
    m_metronome = on;
    m_metronomePort = port & 0x0F;
    m_metronomeChannel = channel & 0x0F;
    m_metronomeKeyFirstBeat = keyFirstBeat & 0x7F;
    m_metronomeKeyOtherBeats = keyOtherBeats & 0x7F;
}

void CPerformThread::SetMTCMaster(CMidiSyncMTCMaster* master) {
    m_mtcMaster = master && master->IsUsable() ? master : nullptr;
}

void CPerformThread::SetTimingClockMaster(CMidiSyncTimingClockMaster* master) {
    m_timingClockMaster = master && master->IsEnabled() ? master : nullptr;
}

bool CPerformThread::Start() {
    Stop();
    // What the user interface may change while the run goes on is copied here, on its own
    // thread, so that the run never reads it.
    for (int port = 0; port < kPortCount; ++port) {
        m_portDevices[port] = m_host ? m_host->GetOutputDevice(port) : nullptr;
        m_portModules[port] = m_host ? m_host->GetPortModule(port) : nullptr;
    }
    m_useTie = m_host && m_host->UseTie();
    m_lookAhead = m_host ? std::min(m_host->GetLookAheadMicroseconds(), kMaximumLookAhead) : 0;
    m_trackPlays.clear();
    if (m_song)
        for (int index = 0; index < m_song->GetTrackCount(); ++index)
            m_trackPlays.push_back(m_song->GetTrack(index)->IsPlay() ? 1 : 0);
    return CWorkThread::Start();
}

void CPerformThread::Stop() {
    if (HasThread()) {
        m_stopping.store(true, std::memory_order_relaxed);
        // A system-exclusive block that is on its way ends now instead of after its wire time.
        for (CMidiOutDevice* device : m_portDevices)
            if (device)
                device->CancelLongSend();
        CWorkThread::Stop();
        m_stopping.store(false, std::memory_order_relaxed);
        // Only here: once the run is gone, its devices may be closed before the player goes.
        DropAhead();
    }
    ClearMessages();
}

void CPerformThread::DropAhead() {
    if (!m_sentAhead)
        return;
    m_sentAhead = false;
    // Everything due after the last step goes: the position the run left is that step's, and a
    // restart from there hands it over again.
    const std::uint64_t after = m_stepTime;
    for (int port = 0; port < kPortCount; ++port) {
        CMidiOutDevice* device = m_portDevices[port];
        if (device && std::find(m_portDevices, m_portDevices + port, device) == m_portDevices + port)
            device->DropScheduled(after);
    }
    for (const SSentNoteOff& sent : m_noteOffsAhead)
        if (sent.due > after)
            InsertNoteOff(sent.noteOff);
    for (auto it = m_pedalsAhead.rbegin(); it != m_pedalsAhead.rend(); ++it)
        if (it->due > after)
            m_pedals[it->index] = it->previous;
    m_noteOffsAhead.clear();
    m_pedalsAhead.clear();
}

void CPerformThread::ForgetSentAhead(std::uint64_t before) {
    std::erase_if(m_noteOffsAhead, [before](const SSentNoteOff& sent) { return sent.due <= before; });
    std::erase_if(m_pedalsAhead, [before](const SSentPedal& sent) { return sent.due <= before; });
}

bool CPerformThread::HasNoteOffAhead() const {
    return std::any_of(m_noteOffsAhead.begin(), m_noteOffsAhead.end(),
                       [this](const SSentNoteOff& sent) { return sent.due > m_stepTime; });
}

void CPerformThread::StopPlayback(bool flush) {
    Stop();
    if (flush)
        FlushNoteOffs();
}

void CPerformThread::FlushNoteOffs() {
    CMidiOutDevice* devices[kPortCount];
    for (int port = 0; port < kPortCount; ++port)
        devices[port] = m_host ? m_host->GetOutputDevice(port) : m_portDevices[port];
    FlushNoteOffs(devices);
}

void CPerformThread::FlushNoteOffs(CMidiOutDevice* const* portDevices) {
    for (const NOTEOFF& noteOff : m_noteOffs)
        Send(noteOff.device, MakeMidiShortMessage(static_cast<BYTE>(0x80 | noteOff.channel), noteOff.key, 0));
    m_noteOffs.clear();
    for (int port = 0; port < kPortCount; ++port)
        for (int channel = 0; channel < kChannelCount; ++channel) {
            BYTE& pedal = m_pedals[port * kChannelCount + channel];
            if (!pedal)
                continue;
            pedal = 0;
            Send(portDevices[port],
                 MakeMidiShortMessage(static_cast<BYTE>(0xB0 | channel), kSustainController, 0));
        }
}

void CPerformThread::ApplyMute() {
    if (!IsRunning())
        return;
    const std::uint64_t stoppedAt = m_clock->NowMicroseconds();
    StopPlayback(false);
    CCindelData* song = m_song;
    auto plays = [song](int index) {
        const CTrack* track = song ? song->GetTrack(index) : nullptr;
        return track && track->IsPlay();
    };
    std::vector<NOTEOFF> kept;
    kept.reserve(m_noteOffs.size());
    for (const NOTEOFF& noteOff : m_noteOffs) {
        const bool mutedTrack = noteOff.trackIndex != kMetronomeTrack && song &&
                                noteOff.trackIndex < song->GetTrackCount() && !plays(noteOff.trackIndex);
        if (mutedTrack)
            Send(noteOff.device,
                 MakeMidiShortMessage(static_cast<BYTE>(0x80 | noteOff.channel), noteOff.key, 0));
        else
            kept.push_back(noteOff);
    }
    m_noteOffs.swap(kept);
    for (int port = 0; port < kPortCount; ++port)
        for (int channel = 0; channel < kChannelCount; ++channel) {
            BYTE& pedal = m_pedals[port * kChannelCount + channel];
            if (!pedal)
                continue;
            bool held = false;
            for (int index = 0; song && index < song->GetTrackCount() && !held; ++index) {
                // A conductor track sends no controllers, so it holds no pedal.
                const CTrack* track = song->GetTrack(index);
                held = !track->IsConductor() && track->IsPlay() && track->GetPort() == port &&
                       track->GetChannel() == channel;
            }
            if (held)
                continue;
            pedal = 0;
            Send(m_host ? m_host->GetOutputDevice(port) : m_portDevices[port],
                 MakeMidiShortMessage(static_cast<BYTE>(0xB0 | channel), kSustainController, 0));
        }
    SetResumeTimestamp(stoppedAt);
    Start();
}

void CPerformThread::Send(CMidiOutDevice* device, DWORD message) {
    if (device)
        device->SendShort(message);
}

void CPerformThread::SendAt(CMidiOutDevice* device, DWORD message, std::uint64_t due) {
    if (device)
        device->SendShortAt(message, due);
}

// The look-ahead.

double CPerformThread::GetTicksPerMicrosecond(float tempo) const {
    double rate = m_speed * 0.01 * m_song->GetResolution() * tempo * (1.0 / 60000000.0);
    if (m_fastForward.load(std::memory_order_relaxed))
        rate *= 3.0;
    return rate;
}

void CPerformThread::PlanWindow(float tempo, double limit) {
    m_rate = GetTicksPerMicrosecond(tempo);
    m_windowTempoCount = 0;
    if (m_lookAhead == 0 || m_rate <= 0.0) {
        m_horizon = std::min(m_position, limit);
        return;
    }
    auto add = [this](double tick, float value) {
        if (m_windowTempoCount >= kMaximumTempoChanges)
            return;
        int at = m_windowTempoCount++;
        while (at > 0 && m_windowTempos[at - 1].tick > tick) {
            m_windowTempos[at] = m_windowTempos[at - 1];
            --at;
        }
        m_windowTempos[at] = {tick, value};
    };
    // The tempo changes up to reach: those handed over ahead already, and those the cursors are
    // about to hand over (one due now counts from the position).
    auto collect = [&](double reach) {
        m_windowTempoCount = 0;
        for (const STempoChange& change : m_pendingTempos)
            if (change.tick <= reach)
                add(change.tick, change.tempo);
        for (const SCursor& cursor : m_cursors) {
            if (!(m_singleTrack == -1 || m_singleTrack == cursor.trackIndex || cursor.conductor))
                continue;
            for (int index = cursor.next; index < cursor.end; ++index) {
                const CEventBase* event = cursor.track->GetEvent(index);
                const auto time = static_cast<double>(EventTime(cursor, event->GetTick()));
                if (time > reach)
                    break;
                if (event->GetType() == kEventTypeTempo)
                    add(std::max(time, m_position),
                        static_cast<const CEventTempo*>(event)->GetQuarterNoteTempo(m_song->GetResolution(),
                                                                                    true));
            }
        }
    };
    auto reach = [this] {
        double tick = m_position;
        double rate = m_rate;
        double remaining = m_lookAhead;
        for (int index = 0; index < m_windowTempoCount; ++index) {
            const STempoChange& change = m_windowTempos[index];
            if (change.tick > tick) {
                const double span = (change.tick - tick) / rate;
                if (span >= remaining)
                    break;
                remaining -= span;
                tick = change.tick;
            }
            rate = GetTicksPerMicrosecond(change.tempo);
            if (rate <= 0.0)
                return tick;
        }
        return tick + remaining * rate;
    };
    double horizon = m_position + m_lookAhead * m_rate;
    collect(horizon);
    const double first = reach();
    if (first > horizon) {
        collect(first);
        horizon = reach();
    } else {
        horizon = first;
    }
    m_horizon = std::min(horizon, limit);
}

std::uint64_t CPerformThread::GetDueTime(double position) const {
    if (m_rate <= 0.0)
        return m_stepTime;
    double tick = m_position;
    double rate = m_rate;
    double microseconds = 0.0;
    for (int index = 0; index < m_windowTempoCount && position > tick; ++index) {
        const STempoChange& change = m_windowTempos[index];
        if (change.tick >= position)
            break;
        if (change.tick > tick) {
            microseconds += (change.tick - tick) / rate;
            tick = change.tick;
        }
        rate = GetTicksPerMicrosecond(change.tempo);
        if (rate <= 0.0)
            return m_stepTime + static_cast<std::uint64_t>(microseconds);
    }
    microseconds += (position - tick) / rate;
    const double due = static_cast<double>(m_stepTime) + microseconds;
    return due < 1.0 ? 1 : static_cast<std::uint64_t>(std::llround(due));
}

// Messages.

void CPerformThread::PostMessage(int message, int tick, float tempo) {
    if (!m_listener || message <= 0)
        return;
    if (message == m_endMessage) {
        // The end is posted once per run and is never dropped; it stands after every progress
        // message posted before it.
        m_endMessageData = {message, tick, tempo};
        m_endWaiting.store(true, std::memory_order_seq_cst);
    } else {
        const unsigned write = m_messageWrite.load(std::memory_order_relaxed);
        if (write - m_messageRead.load(std::memory_order_acquire) >= kMessageCapacity)
            return; // a full queue drops the progress: the next one is due in 50 ms
        m_messages[write % kMessageCapacity] = {message, tick, tempo};
        m_messageWrite.store(write + 1, std::memory_order_seq_cst);
    }
    if (!m_doorbellRung.exchange(true, std::memory_order_seq_cst))
        m_listener->OnPlaybackMessagesWaiting();
}

void CPerformThread::DispatchMessages() {
    m_doorbellRung.store(false, std::memory_order_seq_cst);
    IPlaybackListener* listener = m_listener;
    for (;;) {
        const unsigned read = m_messageRead.load(std::memory_order_relaxed);
        if (read != m_messageWrite.load(std::memory_order_seq_cst)) {
            const SMessage message = m_messages[read % kMessageCapacity];
            m_messageRead.store(read + 1, std::memory_order_release);
            // The listener may stop the player, which empties the queue.
            if (listener)
                listener->OnPlaybackMessage(message.message, message.tick, message.tempo);
            continue;
        }
        if (!m_endWaiting.load(std::memory_order_seq_cst))
            return;
        // Progress posted before the end may have arrived after the first look at the queue.
        if (m_messageRead.load(std::memory_order_relaxed) != m_messageWrite.load(std::memory_order_seq_cst))
            continue;
        if (!m_endWaiting.exchange(false, std::memory_order_seq_cst))
            return;
        const SMessage message = m_endMessageData;
        if (listener)
            listener->OnPlaybackMessage(message.message, message.tick, message.tempo);
    }
}

void CPerformThread::ClearMessages() {
    // Only while no run is in progress: the run is the only writer.
    m_messageRead.store(m_messageWrite.load(std::memory_order_acquire), std::memory_order_release);
    m_endWaiting.store(false, std::memory_order_seq_cst);
    m_doorbellRung.store(false, std::memory_order_seq_cst);
}

// Note-offs.

void CPerformThread::InsertNoteOff(const NOTEOFF& noteOff) {
    if (m_noteOffs.empty() || noteOff.tick >= m_noteOffs.back().tick) {
        m_noteOffs.push_back(noteOff);
        return;
    }
    const auto at = std::lower_bound(m_noteOffs.begin(), m_noteOffs.end(), noteOff.tick,
                                     [](const NOTEOFF& entry, int tick) { return entry.tick < tick; });
    m_noteOffs.insert(at, noteOff);
}

bool CPerformThread::HasPendingNoteOff(WORD trackIndex, BYTE key) const {
    return std::any_of(m_noteOffs.begin(), m_noteOffs.end(), [&](const NOTEOFF& entry) {
        return entry.trackIndex == trackIndex && entry.key == key;
    });
}

void CPerformThread::SendDueNoteOffs(long long tick) {
    size_t due = 0;
    while (due < m_noteOffs.size() && m_noteOffs[due].tick <= tick) {
        const NOTEOFF& noteOff = m_noteOffs[due];
        const std::uint64_t at = GetDueTime(noteOff.tick);
        SendAt(noteOff.device,
               MakeMidiShortMessage(static_cast<BYTE>(0x80 | noteOff.channel), noteOff.key, 0), at);
        if (m_lookAhead > 0 && at > m_stepTime)
            m_noteOffsAhead.push_back({noteOff, at});
        ++due;
    }
    if (due)
        m_noteOffs.erase(m_noteOffs.begin(), m_noteOffs.begin() + static_cast<std::ptrdiff_t>(due));
}

// The run.

long long CPerformThread::EventTime(const SCursor& cursor, int tick) {
    long long time = static_cast<long long>(tick) + cursor.baseShift;
    if (tick >= cursor.offsetStartTick)
        time += cursor.playOffset;
    return time;
}

void CPerformThread::BuildCursors() {
    m_cursors.clear();
    m_songEnd = 0;
    CCindelData* song = m_song;
    for (int index = 0; index < song->GetTrackCount() && index < 0xFFFF; ++index) {
        CTrack* track = song->GetTrack(index);
        SCursor cursor;
        cursor.track = track;
        cursor.trackIndex = static_cast<WORD>(index);
        cursor.port = static_cast<BYTE>(track->GetPort() & 0x0F);
        cursor.channel = static_cast<BYTE>(track->GetChannel() & 0x0F);
        cursor.device = m_portDevices[cursor.port];
        cursor.module = m_portModules[cursor.port];
        cursor.next = 0;
        cursor.end = track->GetEventCount();
        cursor.playOffset = track->GetPlayOffset();
        cursor.offsetStartTick = song->MeasureToTick(track->GetPlayOffsetStart());
        cursor.keyShift = track->GetKeyShift();
        cursor.gatePercentage = track->GetGatePercentage();
        cursor.conductor = track->IsConductor();
        cursor.rhythm = track->IsRhythm();
        cursor.play = static_cast<size_t>(index) < m_trackPlays.size()
                          ? m_trackPlays[static_cast<size_t>(index)] != 0
                          : track->IsPlay();
        cursor.context.song = song;
        cursor.context.device = cursor.device;
        cursor.context.channel = cursor.channel;
        cursor.context.trackIndex = cursor.trackIndex;
        if (cursor.end > 0)
            m_songEnd = std::max(m_songEnd, EventTime(cursor, track->GetEvent(cursor.end - 1)->GetTick()));
        m_cursors.push_back(cursor);
    }
}

CPerformThread::SCursor CPerformThread::MakeLinkCursor(const SCursor& parent, const CEventBase* link,
                                                       int step) const {
    const auto* measureLink = static_cast<const CEventMeasureLink*>(link);
    const int start = m_song->MeasureToTick(measureLink->GetLinkedBar());
    SCursor cursor = parent;
    cursor.link = true;
    cursor.baseShift = link->GetTick() - start;
    cursor.keyShift += measureLink->GetKeyCorrection();
    cursor.end = parent.track->FindFirstEventAtTick(start + step);
    cursor.next = parent.track->FindFirstEventAtTick(start);
    return cursor;
}

void CPerformThread::Seek() {
    const int tick = static_cast<int>(m_position);
    auto shiftOf = [tick](const SCursor& cursor) {
        return static_cast<double>(cursor.baseShift) +
               (tick >= cursor.offsetStartTick ? cursor.playOffset : 0);
    };
    auto lookupOf = [this, &shiftOf](const SCursor& cursor) {
        return static_cast<int>(std::clamp(m_position - shiftOf(cursor), -2147483648.0, 2147483647.0));
    };
    for (auto it = m_cursors.begin(); it != m_cursors.end(); ++it) {
        SCursor& cursor = *it;
        const int lookup = lookupOf(cursor);
        cursor.next = cursor.track->FindFirstEventAtTick(lookup);
        // A position inside a linked bar plays the rest of that bar.
        if (cursor.next <= 0 || cursor.next >= cursor.end)
            continue;
        const CEventBase* before = cursor.track->GetEvent(cursor.next - 1);
        if (before->GetType() != kEventTypeMeasureLink ||
            cursor.track->GetEvent(cursor.next)->GetTick() <= lookup)
            continue;
        const int step = cursor.track->GetStep(cursor.next - 1);
        if (step <= 0)
            continue;
        SCursor link = MakeLinkCursor(cursor, before, step);
        link.next = std::max(link.next, cursor.track->FindFirstEventAtTick(lookupOf(link)));
        it = m_cursors.insert(std::next(it), link);
    }
}

void CPerformThread::PlayNote(SCursor& cursor, int index, const CEventBase* event, long long time) {
    const auto* note = static_cast<const CEventNote*>(event);
    long long gate = m_useTie ? cursor.track->GetTiedNoteLength(index) : note->GetGate();
    if (cursor.gatePercentage != 100)
        gate = std::max<long long>(1, gate * cursor.gatePercentage / 100);
    const BYTE key = static_cast<BYTE>(std::clamp(note->GetKey() + cursor.keyShift, 0, 127));
    if (cursor.rhythm && cursor.track->IsKeyMuted(key))
        return;
    // A note that ended at or before this one's start, also one that started inside this step's
    // window, goes off first: the backends keep the order of messages due at one moment.
    if (!m_noteOffs.empty() && m_noteOffs.front().tick <= time)
        SendDueNoteOffs(time);
    if (m_useTie && HasPendingNoteOff(cursor.trackIndex, key))
        return; // the note that sounds goes on
    if (!cursor.device)
        return;
    cursor.device->SendShortAt(
        MakeMidiShortMessage(static_cast<BYTE>(0x90 | cursor.channel), key, note->GetVelocity()),
        GetDueTime(static_cast<double>(time)));
    const long long off = std::clamp(time + gate, -2147483648LL, 2147483647LL);
    InsertNoteOff({static_cast<int>(off), cursor.device, key, cursor.channel, cursor.trackIndex});
}

void CPerformThread::PlayCursor(std::list<SCursor>::iterator at, long long due, float& tempo) {
    SCursor& cursor = *at;
    const bool sounding = cursor.play && cursor.trackIndex != m_silencedTrack;
    CTrack* track = cursor.track;
    while (cursor.next < cursor.end && !IsStopping()) {
        const int index = cursor.next;
        CEventBase* event = track->GetEvent(index);
        const long long time = EventTime(cursor, event->GetTick());
        if (time > due)
            return;
        ++cursor.next;
        switch (event->GetType()) {
        case kEventTypeNote:
            if (sounding)
                PlayNote(cursor, index, event, time);
            break;
        case kEventTypeControlChange: {
            const auto* change = static_cast<const CEventControlChange*>(event);
            if (!sounding && cursor.module) {
                const CControlChangeMacro* macro = cursor.module->GetMacro(change->GetId());
                if (macro && macro->m_muteSync)
                    break;
            }
            cursor.context.due = GetDueTime(static_cast<double>(time));
            if (change->GetId() == kSustainController) {
                const int pedal = cursor.port * kChannelCount + cursor.channel;
                if (m_lookAhead > 0 && cursor.context.due > m_stepTime)
                    m_pedalsAhead.push_back({pedal, m_pedals[pedal], cursor.context.due});
                m_pedals[pedal] = change->GetValue() != 0 ? 1 : 0;
            }
            event->Perform(cursor.context);
            break;
        }
        case kEventTypeTempo: {
            const float value =
                static_cast<const CEventTempo*>(event)->GetQuarterNoteTempo(m_song->GetResolution(), true);
            // A tempo handed over ahead is in force once the position reaches it. One that the
            // position passed in this step moves it back to where the new tempo would have
            // brought it since its tick.
            if (time <= m_dueTick) {
                if (static_cast<double>(time) < m_position && tempo > 0.0f && value > 0.0f)
                    m_position = static_cast<double>(time) + (m_position - static_cast<double>(time)) *
                                                                 static_cast<double>(value) / tempo;
                tempo = value;
            } else if (m_pendingTempos.size() < kMaximumTempoChanges) {
                auto at = m_pendingTempos.end();
                while (at != m_pendingTempos.begin() && std::prev(at)->tick > static_cast<double>(time))
                    --at;
                m_pendingTempos.insert(at, {static_cast<double>(time), value});
            } else {
                tempo = value;
            }
            break;
        }
        case kEventTypeMeasureLink:
            // Links inside a linked bar are not followed.
            if (!cursor.link) {
                const int step = track->GetStep(index);
                if (step > 0)
                    m_cursors.insert(std::next(at), MakeLinkCursor(cursor, event, step));
            }
            break;
        default:
            cursor.context.due = GetDueTime(static_cast<double>(time));
            event->Perform(cursor.context);
            break;
        }
    }
}

DWORD CPerformThread::GetWaitMicroseconds(float tempo, long long nextClick, long long previousTick) const {
    const double ticksPerMicrosecond = GetTicksPerMicrosecond(tempo);
    // The earliest position above the current one at which something is due; whatever is due at
    // or before the position has been done in the step just made. What is handed over ahead is
    // due when the look-ahead's end reaches it.
    const double sent = std::max(m_horizon, m_position);
    double next = std::numeric_limits<double>::infinity();
    auto consider = [&](double position, double from) {
        if (position > from && position - from < next)
            next = position - from;
    };
    if (!m_noteOffs.empty())
        consider(m_noteOffs.front().tick, sent);
    for (const SCursor& cursor : m_cursors)
        if ((m_singleTrack == -1 || m_singleTrack == cursor.trackIndex || cursor.conductor) &&
            cursor.next < cursor.end)
            consider(static_cast<double>(EventTime(cursor, cursor.track->GetEvent(cursor.next)->GetTick())),
                     sent);
    if (nextClick >= 0)
        consider(static_cast<double>(nextClick), sent);
    if (m_stopTick == -1 && m_loopEnd > 0 && previousTick < m_loopEnd)
        consider(m_loopEnd, m_position);
    if (m_stopTick > 0)
        consider(m_stopTick, m_position);
    if (m_stopTick == -1)
        consider(static_cast<double>(m_songEnd), m_position);
    if (m_timingClockMaster)
        consider(m_timingClockMaster->GetNextClockPosition(), sent);
    double wait = kMaximumWaitMicroseconds;
    if (ticksPerMicrosecond > 0.0 && next < std::numeric_limits<double>::infinity())
        wait = std::ceil(next / ticksPerMicrosecond);
    if (m_mtcMaster)
        wait = std::min(wait, std::ceil(m_mtcMaster->GetMillisecondsToNextQuarterFrame() * 1000.0 -
                                        static_cast<double>(m_lookAhead)));
    return static_cast<DWORD>(std::clamp(wait, 1.0, static_cast<double>(kMaximumWaitMicroseconds)));
}

void CPerformThread::Run() {
    CCindelData* song = m_song;
    if (!song)
        return;
    IPlaybackClock& clock = *m_clock;
    // The formula variable rnd draws from this thread's generator.
    CrtSrand(static_cast<unsigned>(time(nullptr)));

    std::uint64_t now = clock.NowMicroseconds();
    double credit = 0.0; // milliseconds
    if (m_hasResumeTimestamp) {
        if (now > m_resumeTimestamp)
            credit = static_cast<double>(now - m_resumeTimestamp) / 1000.0;
        m_hasResumeTimestamp = false;
    }
    BuildCursors();
    m_pendingTempos.clear();
    m_noteOffsAhead.clear();
    m_pedalsAhead.clear();
    m_sentAhead = m_lookAhead > 0;
    m_stepTime = now;
    m_horizon = m_position;
    m_rate = 0.0;
    m_windowTempoCount = 0;
    const int resolution = song->GetResolution();
    CMidiOutDevice* metronomeDevice = m_portDevices[m_metronomePort];
    if (m_mtcMaster)
        m_mtcMaster->Start(song, m_position, clock);
    if (m_timingClockMaster)
        m_timingClockMaster->Begin(m_portDevices, kPortCount, resolution);

    double carry = 0.0;
    bool ended = false;
    for (;;) {
        Seek();

        // The metronome: a start exactly on a beat clicks at once, one between beats waits for
        // the next beat.
        int measureIndex = -1;
        int bar = 0;
        int beatLength = 1;
        int beatIndex = 0;
        long long nextClick = 0;
        bool skipFirst = false;
        const bool metronome = m_metronome && song->GetMeasureCount() > 0;
        if (metronome) {
            const int tick = static_cast<int>(std::floor(m_position));
            measureIndex = std::max(0, song->FindMeasureByTick(tick));
            bar = song->GetMeasureAt(tick);
            beatLength = song->GetMeasure(measureIndex)->GetBeatLength(); // at least 1 tick
            long long barStart = song->MeasureToTick(bar);
            if (tick < 0) {
                // A count-in before the song's start: bars of bar 1's length, numbered below 1.
                const long long barLength =
                    static_cast<long long>(std::max<int>(1, song->GetMeasure(0)->m_numerator)) * beatLength;
                const long long before = (-static_cast<long long>(tick) + barLength - 1) / barLength;
                bar = 1 - static_cast<int>(before);
                barStart = -before * barLength;
            }
            beatIndex = static_cast<int>((m_position - static_cast<double>(barStart)) / beatLength);
            nextClick = barStart + static_cast<long long>(beatIndex) * beatLength;
            skipFirst = static_cast<double>(nextClick) != m_position;
        }

        m_position += carry;
        carry = 0.0;
        // Before the song's start (a count-in) the tempo of its start holds.
        float tempo = song->GetTempoAt(std::max(static_cast<int>(m_position), 0), true);
        std::uint64_t lastTime = clock.NowMicroseconds();
        std::uint64_t lastProgress = lastTime;
        long long previousTick = static_cast<long long>(m_position);
        if (m_timingClockMaster)
            m_timingClockMaster->Reset(&m_position);
        m_pendingTempos.clear();
        m_horizon = m_position;

        enum { kNone, kLoopEnd, kStop } state = kNone;
        bool leave = false;
        bool stepped = false;
        while (!IsStopping() && !leave) {
            now = clock.NowMicroseconds();
            if (now == lastTime) {
                // Before the pass's first step, events at the position itself are due at once.
                clock.Wait(stepped ? GetWaitMicroseconds(tempo, metronome ? nextClick : -1, previousTick)
                                   : 1);
                continue;
            }
            stepped = true;
            double elapsed = static_cast<double>(now - lastTime) / 1000.0;
            if (m_fastForward.load(std::memory_order_relaxed))
                elapsed *= 3.0;
            elapsed += credit;
            credit = 0.0;
            lastTime = now;

            // The position moves through the tempo changes handed over ahead at the tempo of each
            // span, so that every tick falls at its time by the tempo map and no step's error is
            // carried into the next.
            const double ticksPerMillisecondAndTempo = m_speed * 0.01 * resolution * (1.0 / 60000.0);
            double remaining = elapsed;
            while (!m_pendingTempos.empty()) {
                const STempoChange& change = m_pendingTempos.front();
                if (change.tick > m_position) {
                    const double rate = ticksPerMillisecondAndTempo * tempo;
                    if (!(rate > 0.0) || m_position + remaining * rate < change.tick)
                        break;
                    remaining -= (change.tick - m_position) / rate;
                    m_position = change.tick;
                }
                tempo = change.tempo;
                m_pendingTempos.erase(m_pendingTempos.begin());
            }
            m_position += ticksPerMillisecondAndTempo * tempo * remaining;
            // Rounded down, so that before the start nothing at tick 0 is due early.
            long long due = static_cast<long long>(std::floor(m_position));
            double syncPosition = m_position;
            m_stepTime = now;
            m_dueTick = due;
            ForgetSentAhead(now);
            double limit = std::numeric_limits<double>::infinity();
            if (m_stopTick == -1 && m_loopEnd > 0 && previousTick < m_loopEnd)
                limit = m_loopEnd - 1;
            if (m_stopTick > 0)
                limit = std::min(limit, static_cast<double>(m_stopTick - 1));
            PlanWindow(tempo, limit);

            SendDueNoteOffs(std::max(due, static_cast<long long>(std::floor(m_horizon))));

            state = kNone;
            if (m_stopTick == -1 && m_loopEnd > 0 && m_loopEnd <= due && previousTick < m_loopEnd) {
                state = kLoopEnd;
                due = m_loopEnd - 1;
                syncPosition = static_cast<double>(due);
            }
            if (m_stopTick > 0 && m_stopTick <= due) {
                state = kStop;
                due = m_stopTick - 1;
                syncPosition = static_cast<double>(due);
            }
            previousTick = static_cast<long long>(m_position);
            // What this step hands over: up to the look-ahead's end, or to a boundary reached now.
            long long window = due;
            if (state == kNone)
                window = std::max(due, static_cast<long long>(std::floor(m_horizon)));
            else
                m_horizon = syncPosition;

            if (metronome) {
                while (nextClick <= window) {
                    if (skipFirst) {
                        skipFirst = false;
                    } else if (metronomeDevice) {
                        const BYTE key = beatIndex == 0 ? m_metronomeKeyFirstBeat : m_metronomeKeyOtherBeats;
                        metronomeDevice->SendShortAt(
                            MakeMidiShortMessage(static_cast<BYTE>(0x90 | m_metronomeChannel), key, 127),
                            GetDueTime(static_cast<double>(nextClick)));
                        const long long off = std::min<long long>(nextClick + kClickLength, 2147483647LL);
                        InsertNoteOff({static_cast<int>(off), metronomeDevice, key, m_metronomeChannel,
                                       kMetronomeTrack});
                    }
                    ++beatIndex;
                    nextClick += beatLength;
                    const CMeasure* entry = song->GetMeasure(measureIndex);
                    if (beatIndex >= std::max<int>(1, entry->m_numerator)) {
                        beatIndex = 0;
                        ++bar;
                        while (measureIndex + 1 < song->GetMeasureCount() &&
                               song->GetMeasure(measureIndex + 1)->m_measure <= bar) {
                            ++measureIndex;
                            beatLength = song->GetMeasure(measureIndex)->GetBeatLength();
                        }
                    }
                }
            }

            if (m_mtcMaster)
                m_mtcMaster->Update(syncPosition, m_lookAhead);
            if (m_timingClockMaster)
                m_timingClockMaster->Update(&syncPosition, m_lookAhead > 0 ? this : nullptr);

            for (auto it = m_cursors.begin(); it != m_cursors.end() && !IsStopping();) {
                const bool plays = m_singleTrack == -1 || m_singleTrack == it->trackIndex || it->conductor;
                if (plays)
                    PlayCursor(it, window, tempo);
                if (it->link && it->next >= it->end)
                    it = m_cursors.erase(it);
                else
                    ++it;
            }

            if (state == kLoopEnd) {
                carry = m_position - m_loopEnd;
                FlushNoteOffs(m_portDevices);
                m_position = m_loopStart;
                break;
            }
            if (state == kStop) {
                PostMessage(m_endMessage, static_cast<int>(m_position), tempo);
                ended = true;
                break;
            }

            if (now > lastProgress + kProgressIntervalMicroseconds) {
                lastProgress = now;
                PostMessage(m_progressMessage, static_cast<int>(m_position), tempo);
            }
            if (m_stopTick == -1 && due >= m_songEnd && m_noteOffs.empty() && !HasNoteOffAhead()) {
                if (m_loopEnd == -1) {
                    m_position = m_loopStart;
                    leave = true;
                } else if (m_loopEnd <= 0) {
                    PostMessage(m_endMessage, static_cast<int>(m_position), tempo);
                    ended = true;
                    leave = true;
                } else if (due >= m_loopEnd) {
                    // A loop play started behind the loop range comes round to the top of the song.
                    m_position = 0.0;
                    leave = true;
                }
            }
            if (!leave && !IsStopping())
                clock.Wait(GetWaitMicroseconds(tempo, metronome ? nextClick : -1, previousTick));
        }

        for (auto it = m_cursors.begin(); it != m_cursors.end();)
            it = it->link ? m_cursors.erase(it) : std::next(it);
        if (m_loopEnd != 0 && !IsStopping() && !ended)
            continue;
        break;
    }
    m_cursors.clear();
}
