// Latency of a short message on its way to another JACK client: from midiOutShortMsg to the frame
// at which the receiving client sees the event, over 10,000 messages, against a dummy JACK server
// that the benchmark starts itself. Reported as counters in microseconds: frame_p50/p99/max (the
// place in the server's timeline) and seen_p50/p99/max (when the receiver's process callback ran).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/Thread.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "tests/platform/midi/JackServer.h"
#include "tests/platform/midi/JackTestClient.h"

namespace {
constexpr int kMessages = 10000;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

void ReportCounters(benchmark::State& state, const char* prefix, const std::vector<double>& values) {
    const std::string name(prefix);
    state.counters[name + "_p50_us"] = Percentile(values, 0.50);
    state.counters[name + "_p99_us"] = Percentile(values, 0.99);
    state.counters[name + "_max_us"] = *std::max_element(values.begin(), values.end());
}

void ShortMessageToJackClient(benchmark::State& state) {
    if (!CJackTestServer::IsInstalled()) {
        state.SkipWithError("jackd is not installed (Debian package jackd2)");
        return;
    }
    CJackTestServer server;
    if (!server.Start()) {
        state.SkipWithError("jackd -d dummy did not start");
        return;
    }
    CJackTestClient client(server.GetName());
    std::vector<std::unique_ptr<CMidiBackend>> backends;
    backends.push_back(std::make_unique<CJackBackend>(server.GetName()));
    auto previous =
        CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
    HMIDIOUT out = nullptr;
    int id = -1;
    const UINT count = midiOutGetNumDevs();
    for (UINT index = 0; index < count; ++index) {
        MIDIOUTCAPS caps;
        midiOutGetDevCaps(index, &caps, sizeof(caps));
        if (CString(caps.szPname) == CString("JACK: " + client.GetName() + ":in"))
            id = static_cast<int>(index);
    }
    if (!client.IsOpen() || id < 0 ||
        midiOutOpen(&out, static_cast<UINT>(id), nullptr, 0) != MMSYSERR_NOERROR) {
        state.SkipWithError("the JACK device of the receiving client could not be opened");
        CMidiDeviceRegistry::ReplaceInstance(std::move(previous));
        return;
    }

    std::vector<double> frameLatency;
    std::vector<double> seenLatency;
    const double microsecondsPerFrame = 1e6 / CJackTestServer::kSampleRate;
    for (auto _ : state) {
        std::vector<jack_nframes_t> sentFrames(kMessages);
        std::vector<jack_time_t> sentTimes(kMessages);
        const size_t first = client.GetCount();
        const jack_time_t start = jack_get_time();
        for (int index = 0; index < kMessages; ++index) {
            // One message every 250 us, so that sends fall on every phase of the 5.3 ms period.
            while (jack_get_time() < start + static_cast<jack_time_t>(index) * 250)
                ;
            const DWORD message = 0x90u | ((index & 0x7F) << 8) | (((index >> 7) & 0x7F) << 16);
            sentTimes[static_cast<size_t>(index)] = jack_get_time();
            sentFrames[static_cast<size_t>(index)] = jack_frame_time(client.GetClient());
            midiOutShortMsg(out, message);
        }
        client.WaitForCount(first + kMessages, 5000);
        state.SetIterationTime(static_cast<double>(jack_get_time() - start) / 1e6);
        for (size_t received = first; received < client.GetCount(); ++received) {
            const CJackTestClient::SEvent event = client.GetEvent(received);
            if (event.bytes.size() != 3)
                continue;
            const size_t index = static_cast<size_t>(event.bytes[1] | (event.bytes[2] << 7));
            if (index >= sentFrames.size())
                continue;
            frameLatency.push_back(static_cast<std::int32_t>(event.frame - sentFrames[index]) *
                                   microsecondsPerFrame);
            seenLatency.push_back(static_cast<double>(event.seenMicroseconds - sentTimes[index]));
        }
    }
    state.counters["messages_received"] = static_cast<double>(frameLatency.size());
    if (!frameLatency.empty()) {
        ReportCounters(state, "frame", frameLatency);
        ReportCounters(state, "seen", seenLatency);
    }
    midiOutClose(out);
    CMidiDeviceRegistry::ReplaceInstance(std::move(previous));
}
} // namespace

BENCHMARK(ShortMessageToJackClient)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
