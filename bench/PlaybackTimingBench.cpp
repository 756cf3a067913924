// Timing of playback end to end: the player plays a song of dense notes on 16 tracks (a 32nd
// note on each, the tracks 3 ticks apart) to another JACK client, against a dummy JACK server
// that the benchmark starts itself, and that client writes down the frame at which each event
// arrives. The song begins with a GM System On before the first notes of track 1 and changes its
// tempo every four bars. Once with the machine otherwise idle, once with every other core busy.
//
// Counters, in milliseconds unless named otherwise:
//   error_p50/p99/max    arrival minus the ideal time of the event in the song (by its tempo
//                        map), minus the constant latency of the JACK path (one period, by
//                        design of the layer); error_over_period counts the events more than one
//                        period (5.33 ms) away; error_after_sysex_max the worst of the notes at
//                        tick 0 after the system-exclusive message, sysex_error its own;
//   error_last_second_p50  the median error of the song's last second (a drift shows here);
//   send_p50/p99/max     when the player handed the event to the device, minus the ideal time
//                        (negative: handed over ahead, with its due time);
//   lookahead_ms         how far ahead the player hands events over (CINDEL_BENCH_LOOKAHEAD_US,
//                        default 5000, the program's default);
//   stop_silence_ms      after the run, the song is played again for a second and stopped: the
//                        last arrival after the stop's call, minus the period it took to arrive
//                        (bounded by lookahead_ms plus one period); stop_call_ms how long the
//                        stop itself took (the thread that stops waits for the player's);
//                        stop_sounding_after counts the notes and pedals left sounding;
//   jack_path_latency    the constant that was subtracted (one period);
//   events, lost, lost_within_50ms_of_xrun, reordered (within a channel), unexpected,
//   xruns (cycles the server missed), error_away_from_xruns_p50/p99/max (the errors of the
//   events that arrived more than 50 ms from a missed cycle),
//   realtime (1 when the player got real-time scheduling),
//   clock_drift_us (how far JACK's clock moved against the player's during the run);
//   witness_late_p50/p99/max  how late a bare 1 ms sleep at the player's priority woke meanwhile,
//   send_over_1_5ms and send_over_1_5ms_witness_late_too (of those, how many fell within 5 ms of
//   a wake-up of the witness that was more than 1 ms late).
// CINDEL_BENCH_SONG_SECONDS shortens the song (default 240 s).

#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "midi/EventExclusive.h"
#include "midi/MidiOutDevice.h"
#include "midi/PerformThread.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/platform/midi/JackServer.h"

namespace {

constexpr int kTracks = 16;
constexpr int kResolution = 480;
constexpr int kStep = 60; // a 32nd note
constexpr int kGate = 30;
constexpr int kTrackSpacing = 3;
constexpr int kTempoSpan = 4 * 4 * kResolution; // four bars of 4/4
// The tempos of the spans in turn, quarter notes a minute; uneven, so that no span's rounding
// cancels another's.
constexpr float kTempos[] = {120.0f, 97.3f, 133.7f, 88.9f, 151.1f, 109.6f};
constexpr BYTE kSystemOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// Seconds from tick 0 to a tick by the song's tempo map, as the tempo events give it.
class CTempoMap {
public:
    void Add(int tick, float quarterNotesPerMinute) {
        m_spans.push_back({tick, TicksPerSecond(quarterNotesPerMinute), 0.0});
        if (m_spans.size() > 1) {
            const SSpan& previous = m_spans[m_spans.size() - 2];
            m_spans.back().start = previous.start + (tick - previous.tick) / previous.ticksPerSecond;
        }
    }
    double Seconds(double tick) const {
        const SSpan* span = &m_spans.front();
        for (const SSpan& candidate : m_spans)
            if (candidate.tick <= tick)
                span = &candidate;
        return span->start + (tick - span->tick) / span->ticksPerSecond;
    }
    // The first tick at or after seconds.
    int Tick(double seconds) const {
        const SSpan* span = &m_spans.front();
        for (const SSpan& candidate : m_spans)
            if (candidate.start <= seconds)
                span = &candidate;
        return span->tick + static_cast<int>(std::ceil((seconds - span->start) * span->ticksPerSecond));
    }

private:
    static double TicksPerSecond(float tempo) { return kResolution * static_cast<double>(tempo) / 60.0; }
    struct SSpan {
        int tick;
        double ticksPerSecond;
        double start; // seconds
    };
    std::vector<SSpan> m_spans;
};

DWORD LookAheadMicroseconds() {
    const char* text = std::getenv("CINDEL_BENCH_LOOKAHEAD_US");
    const int value = text ? std::atoi(text) : 5000;
    return static_cast<DWORD>(std::clamp(value, 0, static_cast<int>(CPerformThread::kMaximumLookAhead)));
}

int SongSeconds() {
    const char* text = std::getenv("CINDEL_BENCH_SONG_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 240;
}

// One expected event: its ideal time in ticks and its bytes.
struct SExpected {
    int tick;
    BYTE status;
    BYTE key;
};

// The song, its tempo map and, per channel, the events it must produce in order.
std::unique_ptr<CCindelData> BuildSong(int seconds, CTempoMap& tempoMap,
                                       std::vector<std::vector<SExpected>>& expected) {
    auto song = std::make_unique<CCindelData>();
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    // Tempo changes every four bars up to the end.
    int endTick = 0;
    for (int span = 0;; ++span) {
        auto tempo = std::make_unique<CEventTempo>(kTempos[span % std::size(kTempos)]);
        tempo->SetTick(span * kTempoSpan);
        tempoMap.Add(span * kTempoSpan, tempo->GetQuarterNoteTempo(kResolution, true));
        conductor->AppendEvent(std::move(tempo));
        endTick = tempoMap.Tick(seconds);
        if ((span + 1) * kTempoSpan >= endTick)
            break;
    }
    auto conductorEnd = std::make_unique<CEventEndOfTrack>();
    conductorEnd->SetTick(endTick);
    conductor->AppendEvent(std::move(conductorEnd));
    expected.assign(kTracks, {});
    for (int index = 0; index < kTracks; ++index) {
        CTrack* track = song->InsertTrack(index + 1);
        track->SetChannel(index);
        if (index == 0) {
            auto systemOn = std::make_unique<CEventExclusive>();
            systemOn->SetDataText("f0h 7eh 7fh 09h 01h f7h", nullptr);
            systemOn->SetTick(0);
            track->AppendEvent(std::move(systemOn));
        }
        for (int note = 0;; ++note) {
            const int tick = note * kStep + index * kTrackSpacing;
            if (tick + kGate >= endTick)
                break;
            const int key = 36 + note % 48;
            auto event = std::make_unique<CEventNote>(key, 100, kGate);
            event->SetTick(tick);
            track->AppendEvent(std::move(event));
            expected[static_cast<size_t>(index)].push_back(
                {tick, static_cast<BYTE>(0x90 | index), static_cast<BYTE>(key)});
            expected[static_cast<size_t>(index)].push_back(
                {tick + kGate, static_cast<BYTE>(0x80 | index), static_cast<BYTE>(key)});
        }
        auto end = std::make_unique<CEventEndOfTrack>();
        end->SetTick(endTick);
        track->AppendEvent(std::move(end));
    }
    song->SetPendingUpdates(kUpdateAll);
    song->RebuildDerivedLists();
    return song;
}

// A JACK client that writes down every event that arrives at its input with its frame.
class CArrivalRecorder {
public:
    struct SArrival {
        double microseconds; // JACK's clock, from the cycle's own times
        jack_nframes_t frame;
        jack_time_t seen; // JACK's clock when the process callback read it
        BYTE bytes[3];
        size_t size;
    };

    CArrivalRecorder(const std::string& server, size_t capacity) : m_arrivals(capacity) {
        jack_status_t status{};
        m_client = jack_client_open("timing", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                    &status, server.c_str());
        if (!m_client)
            return;
        m_input = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(m_client, &CArrivalRecorder::Process, this);
        jack_set_xrun_callback(
            m_client,
            [](void* data) {
                auto* self = static_cast<CArrivalRecorder*>(data);
                const int xrun = self->m_xruns.fetch_add(1, std::memory_order_relaxed);
                if (xrun < kMaxXruns)
                    self->m_xrunTimes[xrun] = jack_get_time();
                return 0;
            },
            this);
        if (!m_input || jack_activate(m_client) != 0) {
            jack_client_close(m_client);
            m_client = nullptr;
        }
    }
    ~CArrivalRecorder() {
        if (m_client) {
            jack_deactivate(m_client);
            jack_client_close(m_client);
        }
    }
    CArrivalRecorder(const CArrivalRecorder&) = delete;
    CArrivalRecorder& operator=(const CArrivalRecorder&) = delete;

    bool IsOpen() const { return m_client != nullptr; }
    jack_client_t* GetClient() const { return m_client; }
    std::string GetPortName() const { return std::string(jack_get_client_name(m_client)) + ":in"; }
    size_t GetCount() const { return m_count.load(std::memory_order_acquire); }
    const SArrival& Get(size_t index) const { return m_arrivals[index]; }
    size_t GetOverflow() const { return m_overflow.load(std::memory_order_acquire); }
    // Cycles the server missed.
    int GetXruns() const { return m_xruns.load(std::memory_order_relaxed); }

private:
    // JACK's process thread.
    static int Process(jack_nframes_t frames, void* data) {
        auto* self = static_cast<CArrivalRecorder*>(data);
        const jack_nframes_t cycleStart = jack_last_frame_time(self->m_client);
        const jack_time_t now = jack_get_time();
        void* input = jack_port_get_buffer(self->m_input, frames);
        const jack_nframes_t count = jack_midi_get_event_count(input);
        size_t stored = self->m_count.load(std::memory_order_relaxed);
        for (jack_nframes_t index = 0; index < count; ++index) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, input, index) != 0)
                continue;
            if (stored >= self->m_arrivals.size()) {
                self->m_overflow.fetch_add(1, std::memory_order_relaxed);
                continue;
            }
            SArrival& arrival = self->m_arrivals[stored++];
            // The frame's time from this cycle's own timing, not extrapolated from another one.
            arrival.microseconds =
                static_cast<double>(jack_frames_to_time(self->m_client, cycleStart + event.time));
            arrival.frame = cycleStart + event.time;
            arrival.seen = now;
            for (size_t byte = 0; byte < 3; ++byte)
                arrival.bytes[byte] = byte < event.size ? event.buffer[byte] : 0;
            arrival.size = event.size;
        }
        self->m_count.store(stored, std::memory_order_release);
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_input = nullptr;
    std::vector<SArrival> m_arrivals;
    std::atomic<size_t> m_count{0};
    std::atomic<size_t> m_overflow{0};
    std::atomic<int> m_xruns{0};

public:
    static constexpr int kMaxXruns = 64;
    jack_time_t m_xrunTimes[kMaxXruns] = {};
};

// The system clock; remembers its reading at the run's first pass, where the song position is 0.
class CBenchClock : public IPlaybackClock {
public:
    std::uint64_t NowMicroseconds() override {
        const std::uint64_t now = CSystemPlaybackClock::GetInstance().NowMicroseconds();
        // The run reads the clock for its resume credit and then for its first pass.
        const int call = m_calls.fetch_add(1, std::memory_order_relaxed);
        if (call == 1)
            m_passStart.store(now, std::memory_order_release);
        return now;
    }
    void Wait(DWORD microseconds) override {
        if (!m_policyKnown.exchange(true))
            m_realtime = sched_getscheduler(0) == SCHED_FIFO;
        CSystemPlaybackClock::GetInstance().Wait(microseconds);
    }
    // Whether the player's thread runs with real-time scheduling.
    bool IsRealtime() const { return m_realtime.load(); }
    std::uint64_t GetPassStart() const { return m_passStart.load(std::memory_order_acquire); }

private:
    std::atomic<int> m_calls{0};
    std::atomic<bool> m_policyKnown{false};
    std::atomic<bool> m_realtime{false};
    std::atomic<std::uint64_t> m_passStart{0};
};

// The JACK device, noting when each message was handed to it.
class CStampedDevice : public CMidiOutDevice {
public:
    explicit CStampedDevice(size_t capacity) : m_sends(capacity) {}
    bool SendShort(DWORD message) override {
        Note(message);
        return CMidiOutDevice::SendShort(message);
    }
    bool SendShortAt(DWORD message, std::uint64_t due) override {
        if (due != kMidiSendNow)
            Note(message);
        return CMidiOutDevice::SendShortAt(message, due);
    }
    void Note(DWORD message) {
        const size_t index = m_count.fetch_add(1, std::memory_order_relaxed);
        if (index < m_sends.size())
            m_sends[index] = {CSystemPlaybackClock::GetInstance().NowMicroseconds(), message};
    }
    struct SSend {
        std::uint64_t microseconds;
        DWORD message;
    };
    size_t GetCount() const { return std::min(m_count.load(), m_sends.size()); }
    const SSend& Get(size_t index) const { return m_sends[index]; }

private:
    std::vector<SSend> m_sends;
    std::atomic<size_t> m_count{0};
};

class CBenchHost : public IPlaybackHost, public IPlaybackListener {
public:
    explicit CBenchHost(CMidiOutDevice* device) : m_device(device) {}
    CMidiOutDevice* GetOutputDevice(int port) override { return port == 0 ? m_device : nullptr; }
    CModule* GetPortModule(int) override { return nullptr; }
    DWORD GetLookAheadMicroseconds() override { return LookAheadMicroseconds(); }
    void OnPlaybackMessagesWaiting() override {}
    void OnPlaybackMessage(int message, int, float) override {
        if (message == 2)
            m_ended = true;
    }
    bool m_ended = false;

private:
    CMidiOutDevice* m_device;
};

// A witness of the machine: a bare loop of 1 ms sleeps at the player's real-time priority,
// noting how late each wake-up is. When the witness wakes late at the moment the player sends
// late, the delay lies below the program (the kernel or the virtual machine).
class CWitness {
public:
    struct SStall {
        std::uint64_t wake; // microseconds of the player's clock
        double late;        // milliseconds
    };

    CWitness() {
        m_lateness.reserve(400000);
        m_thread = std::thread([this] {
            sched_param parameter{};
            parameter.sched_priority =
                std::min(sched_get_priority_max(SCHED_FIFO), sched_get_priority_min(SCHED_FIFO) + 40);
            pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter);
            CSystemPlaybackClock& clock = CSystemPlaybackClock::GetInstance();
            while (!m_stop.load(std::memory_order_relaxed)) {
                const std::uint64_t before = clock.NowMicroseconds();
                clock.Wait(1000);
                const std::uint64_t after = clock.NowMicroseconds();
                const double late = (static_cast<double>(after - before) - 1000.0) / 1000.0;
                if (m_lateness.size() < m_lateness.capacity())
                    m_lateness.push_back(late);
                if (late > 1.0 && m_stalls.size() < kMaxStalls)
                    m_stalls.push_back({after, late});
            }
        });
    }
    ~CWitness() { Finish(); }
    void Finish() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    const std::vector<double>& GetLateness() const { return m_lateness; }
    // Whether the witness woke more than 1 ms late within 5 ms of microseconds.
    bool SawStallNear(std::uint64_t microseconds) const {
        for (const SStall& stall : m_stalls)
            if (stall.wake + 5000 >= microseconds && stall.wake <= microseconds + 5000 + stall.late * 1000)
                return true;
        return false;
    }

private:
    static constexpr size_t kMaxStalls = 10000;
    std::atomic<bool> m_stop{false};
    std::vector<double> m_lateness;
    std::vector<SStall> m_stalls;
    std::thread m_thread;
};

// Busy loops on every core but one, at normal priority.
class CBusyCores {
public:
    explicit CBusyCores(bool busy) {
        if (!busy)
            return;
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned core = 0; core + 1 < cores; ++core)
            m_threads.emplace_back([this] {
                volatile unsigned long long counter = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    counter = counter + 1;
            });
    }
    ~CBusyCores() {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    size_t GetCount() const { return m_threads.size(); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& values) {
    const std::string prefix(name);
    state.counters[prefix + "_p50"] = Percentile(values, 0.50);
    state.counters[prefix + "_p99"] = Percentile(values, 0.99);
    state.counters[prefix + "_max"] = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void PlaySongToJack(benchmark::State& state, bool busy) {
    if (!CJackTestServer::IsInstalled()) {
        state.SkipWithError("jackd is not installed (Debian package jackd2)");
        return;
    }
    CJackTestServer server;
    if (!server.Start()) {
        state.SkipWithError("jackd -d dummy did not start");
        return;
    }
    std::vector<std::vector<SExpected>> expected;
    CTempoMap tempoMap;
    const std::unique_ptr<CCindelData> song = BuildSong(SongSeconds(), tempoMap, expected);
    size_t expectedCount = 0;
    for (const auto& channel : expected)
        expectedCount += channel.size();

    CArrivalRecorder recorder(server.GetName(), expectedCount + 10000);
    std::vector<std::unique_ptr<CMidiBackend>> backends;
    backends.push_back(std::make_unique<CJackBackend>(server.GetName()));
    auto previous =
        CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
    CStampedDevice device(expectedCount + 10000);
    int id = -1;
    for (UINT index = 0; index < midiOutGetNumDevs(); ++index) {
        MIDIOUTCAPS caps;
        midiOutGetDevCaps(index, &caps, sizeof(caps));
        if (CString(caps.szPname) == CString(("JACK: " + recorder.GetPortName()).c_str()))
            id = static_cast<int>(index);
    }
    if (!recorder.IsOpen() || id < 0 || !device.Open(static_cast<UINT>(id))) {
        state.SkipWithError("the JACK device of the receiving client could not be opened");
        CMidiDeviceRegistry::ReplaceInstance(std::move(previous));
        return;
    }

    // JACK's clock may differ from the player's by a constant and a small drift: the offset is
    // taken before and after the run and interpolated.
    auto measureOffset = [] {
        const double own = static_cast<double>(CSystemPlaybackClock::GetInstance().NowMicroseconds());
        return std::make_pair(own, static_cast<double>(jack_get_time()) - own);
    };
    const auto offsetBefore = measureOffset();
    CBenchClock clock;
    CBenchHost host(&device);
    CPerformThread player;
    player.SetHost(&host);
    player.SetClock(&clock);
    player.SetSong(song.get());
    player.SetNotify(&host, 1, 2);
    CWitness witness;
    size_t mainArrivals = 0;
    size_t mainSends = 0;
    {
        CBusyCores load(busy);
        for (auto _ : state) {
            Sleep(200); // the load settles
            player.Start();
            while (!host.m_ended) {
                Sleep(20);
                player.DispatchMessages();
            }
            player.StopPlayback(true);
            Sleep(100); // the last period reaches the recorder
            state.SetIterationTime(SongSeconds());
        }
        // A stop in the middle of the song: what still arrives after it, and what it leaves sounding.
        const size_t before = recorder.GetCount();
        mainArrivals = before;
        mainSends = device.GetCount();
        host.m_ended = false;
        player.SetPosition(0);
        player.Start();
        Sleep(1003);
        const jack_nframes_t stopFrame = jack_frame_time(recorder.GetClient());
        player.StopPlayback(true);
        const jack_nframes_t stoppedFrame = jack_frame_time(recorder.GetClient());
        Sleep(200);
        int latest = 0;
        int sounding[16][128] = {};
        bool pedal[16] = {};
        for (size_t index = before; index < recorder.GetCount(); ++index) {
            const CArrivalRecorder::SArrival& arrival = recorder.Get(index);
            latest = std::max(latest, static_cast<std::int32_t>(arrival.frame - stopFrame));
            const int kind = arrival.bytes[0] & 0xF0;
            const int channel = arrival.bytes[0] & 0x0F;
            if (kind == 0x90 && arrival.bytes[2] > 0)
                ++sounding[channel][arrival.bytes[1] & 0x7F];
            else if (kind == 0x80 || kind == 0x90)
                sounding[channel][arrival.bytes[1] & 0x7F] = 0;
            else if (kind == 0xB0 && arrival.bytes[1] == 64)
                pedal[channel] = arrival.bytes[2] != 0;
        }
        int left = 0;
        for (int channel = 0; channel < 16; ++channel) {
            left += pedal[channel] ? 1 : 0;
            for (int key = 0; key < 128; ++key)
                left += sounding[channel][key] > 0 ? 1 : 0;
        }
        state.counters["stop_silence_ms"] =
            (latest - CJackTestServer::kPeriod) * 1000.0 / CJackTestServer::kSampleRate;
        state.counters["stop_sounding_after"] = left;
        state.counters["stop_call_ms"] =
            static_cast<std::int32_t>(stoppedFrame - stopFrame) * 1000.0 / CJackTestServer::kSampleRate;
        state.counters["lookahead_ms"] = LookAheadMicroseconds() / 1000.0;
        state.counters["busy_threads"] = static_cast<double>(load.GetCount());
    }
    witness.Finish();
    const auto offsetAfter = measureOffset();
    device.Close();
    auto clockOffsetAt = [&](double own) {
        const double span = offsetAfter.first - offsetBefore.first;
        const double part = span > 0 ? (own - offsetBefore.first) / span : 0.0;
        return offsetBefore.second + part * (offsetAfter.second - offsetBefore.second);
    };

    // Match the k-th arrival of each channel with the k-th expected event of that channel. The
    // ideal time of an event is the run's first pass (song position 0) plus its time in the song.
    const double periodMilliseconds = CJackTestServer::kPeriod * 1000.0 / CJackTestServer::kSampleRate;
    const std::uint64_t passStart = clock.GetPassStart();
    auto idealMicroseconds = [&](int tick) {
        const double own = static_cast<double>(passStart) + tempoMap.Seconds(tick) * 1e6;
        return own + clockOffsetAt(own);
    };
    // Each arrival is matched with the first unmatched expected event of its channel that has its
    // bytes (looking a little ahead, so that one lost event does not shift the rest); an arrival
    // matched before an earlier event of its channel is out of order.
    constexpr size_t kLookAhead = 64;
    // CINDEL_BENCH_DUMP names a file for the events that came late or unmatched, and the xruns.
    const char* dumpPath = std::getenv("CINDEL_BENCH_DUMP");
    FILE* dump =
        dumpPath ? std::fopen((std::string(dumpPath) + (busy ? ".busy" : ".idle")).c_str(), "w") : nullptr;
    std::vector<std::vector<char>> matched(kTracks);
    std::vector<size_t> firstOpen(kTracks, 0);
    std::vector<long long> latestMatched(kTracks, -1);
    for (size_t channel = 0; channel < kTracks; ++channel)
        matched[channel].assign(expected[channel].size(), 0);
    std::vector<double> errors;
    errors.reserve(expectedCount);
    // The same without the events that arrived within 50 ms of a cycle the server missed: a
    // missed cycle moves JACK's timeline against the clock, which no sender can make up for.
    std::vector<double> errorsAwayFromXruns;
    errorsAwayFromXruns.reserve(expectedCount);
    auto nearXrun = [&](double microseconds) {
        for (int xrun = 0; xrun < std::min(recorder.GetXruns(), CArrivalRecorder::kMaxXruns); ++xrun)
            if (std::fabs(static_cast<double>(recorder.m_xrunTimes[xrun]) - microseconds) < 50000.0)
                return true;
        return false;
    };
    size_t reordered = 0;
    size_t unexpected = 0;
    double sysexError = 0.0;
    bool sysexSeen = false;
    std::vector<double> errorsAfterSysEx;
    std::vector<double> errorsLastSecond;
    const double lastSecond = tempoMap.Seconds(expected[0].back().tick) - 1.0;
    for (size_t index = 0; index < mainArrivals; ++index) {
        const CArrivalRecorder::SArrival& arrival = recorder.Get(index);
        if (arrival.bytes[0] == 0xF0) {
            // The GM System On, due at tick 0; it is its whole size or it is unexpected.
            if (!sysexSeen && arrival.size == std::size(kSystemOn)) {
                sysexSeen = true;
                sysexError = (arrival.microseconds - idealMicroseconds(0)) / 1000.0 - periodMilliseconds;
            } else {
                ++unexpected;
            }
            continue;
        }
        const size_t channel = arrival.bytes[0] & 0x0F;
        const std::vector<SExpected>& wanted = expected[channel];
        // An event missing for long is lost: the search starts a little before the latest match.
        while (firstOpen[channel] < wanted.size() && matched[channel][firstOpen[channel]])
            ++firstOpen[channel];
        const long long back = latestMatched[channel] + 1 - static_cast<long long>(kLookAhead);
        const size_t from = std::max(firstOpen[channel], back > 0 ? static_cast<size_t>(back) : size_t{0});
        size_t found = wanted.size();
        for (size_t candidate = from; candidate < wanted.size() && candidate < from + 2 * kLookAhead;
             ++candidate)
            if (!matched[channel][candidate] && wanted[candidate].status == arrival.bytes[0] &&
                wanted[candidate].key == arrival.bytes[1]) {
                found = candidate;
                break;
            }
        if (found == wanted.size()) {
            ++unexpected;
            if (dump)
                std::fprintf(dump, "unexpected,%zu,%u,%.0f,%llu,%02X %02X\n", index, arrival.frame,
                             arrival.microseconds, static_cast<unsigned long long>(arrival.seen),
                             arrival.bytes[0], arrival.bytes[1]);
            continue;
        }
        matched[channel][found] = 1;
        if (static_cast<long long>(found) < latestMatched[channel])
            ++reordered;
        latestMatched[channel] = std::max(latestMatched[channel], static_cast<long long>(found));
        errors.push_back((arrival.microseconds - idealMicroseconds(wanted[found].tick)) / 1000.0 -
                         periodMilliseconds);
        if (wanted[found].tick == 0)
            errorsAfterSysEx.push_back(errors.back());
        if (tempoMap.Seconds(wanted[found].tick) >= lastSecond)
            errorsLastSecond.push_back(errors.back());
        if (!nearXrun(static_cast<double>(arrival.seen)))
            errorsAwayFromXruns.push_back(errors.back());
        if (dump && std::fabs(errors.back()) > 2.0)
            std::fprintf(dump, "late,%zu,%u,%.0f,%llu,%02X %02X,%d,%.3f\n", index, arrival.frame,
                         arrival.microseconds, static_cast<unsigned long long>(arrival.seen),
                         arrival.bytes[0], arrival.bytes[1], wanted[found].tick, errors.back());
    }
    if (dump) {
        for (int xrun = 0; xrun < std::min(recorder.GetXruns(), CArrivalRecorder::kMaxXruns); ++xrun)
            std::fprintf(dump, "xrun,%llu\n", static_cast<unsigned long long>(recorder.m_xrunTimes[xrun]));
        std::fprintf(dump, "passstart,%llu,offset,%.0f\n", static_cast<unsigned long long>(passStart),
                     clockOffsetAt(static_cast<double>(passStart)));
    }
    // When the player handed each message to the device.
    std::vector<double> sendErrors;
    size_t lateSends = 0;
    size_t lateSendsWithStall = 0;
    std::vector<size_t> sent(kTracks, 0);
    for (size_t index = 0; index < mainSends; ++index) {
        const CStampedDevice::SSend& send = device.Get(index);
        const size_t channel = send.message & 0x0F;
        if (sent[channel] >= expected[channel].size())
            continue;
        const SExpected& wanted = expected[channel][sent[channel]++];
        const double late =
            (static_cast<double>(send.microseconds) - static_cast<double>(passStart)) / 1000.0 -
            tempoMap.Seconds(wanted.tick) * 1000.0;
        sendErrors.push_back(late);
        if (late > 1.5) {
            ++lateSends;
            lateSendsWithStall += witness.SawStallNear(send.microseconds) ? 1 : 0;
        }
    }
    state.counters["send_over_1_5ms"] = static_cast<double>(lateSends);
    state.counters["send_over_1_5ms_witness_late_too"] = static_cast<double>(lateSendsWithStall);
    Report(state, "witness_late", witness.GetLateness());
    state.counters["events"] = static_cast<double>(expectedCount);
    state.counters["lost"] = static_cast<double>(expectedCount - std::min(expectedCount, errors.size()));
    // Where the lost events were due, against the cycles the server missed.
    size_t lostNearXrun = 0;
    for (size_t channel = 0; channel < kTracks; ++channel)
        for (size_t index = 0; index < expected[channel].size(); ++index) {
            if (matched[channel][index])
                continue;
            const double due = idealMicroseconds(expected[channel][index].tick);
            bool near = false;
            for (int xrun = 0; xrun < std::min(recorder.GetXruns(), CArrivalRecorder::kMaxXruns); ++xrun)
                near = near || std::fabs(static_cast<double>(recorder.m_xrunTimes[xrun]) - due) < 50000.0;
            lostNearXrun += near ? 1 : 0;
            if (dump)
                std::fprintf(dump, "lost,%zu,%d,%.0f,%d\n", channel, expected[channel][index].tick, due,
                             near);
        }
    state.counters["lost_within_50ms_of_xrun"] = static_cast<double>(lostNearXrun);
    if (dump)
        std::fclose(dump);
    state.counters["reordered"] = static_cast<double>(reordered);
    state.counters["unexpected"] = static_cast<double>(unexpected + recorder.GetOverflow());
    state.counters["xruns"] = recorder.GetXruns();
    state.counters["jack_path_latency"] = periodMilliseconds;
    state.counters["realtime"] = clock.IsRealtime() ? 1 : 0;
    state.counters["clock_drift_us"] = offsetAfter.second - offsetBefore.second;
    Report(state, "error", errors);
    Report(state, "error_away_from_xruns", errorsAwayFromXruns);
    state.counters["error_over_1_5ms"] =
        static_cast<double>(std::count_if(errors.begin(), errors.end(), [](double e) { return e > 1.5; }));
    state.counters["error_over_period"] = static_cast<double>(std::count_if(
        errors.begin(), errors.end(), [&](double e) { return std::fabs(e) > periodMilliseconds; }));
    Report(state, "error_after_sysex", errorsAfterSysEx);
    state.counters["error_last_second_p50"] = Percentile(errorsLastSecond, 0.5);
    state.counters["sysex_error"] = sysexSeen ? sysexError : -1000.0;
    state.counters["sysex_arrived"] = sysexSeen ? 1 : 0;
    Report(state, "send", sendErrors);
    CMidiDeviceRegistry::ReplaceInstance(std::move(previous));
}

void PlaybackTimingIdle(benchmark::State& state) {
    PlaySongToJack(state, false);
}
void PlaybackTimingBusyCores(benchmark::State& state) {
    PlaySongToJack(state, true);
}

} // namespace

BENCHMARK(PlaybackTimingIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PlaybackTimingBusyCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
