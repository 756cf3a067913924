#include "platform/midi/AlsaBackend.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/Thread.h"

namespace {
void SilentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

struct SClientInfoDeleter {
    void operator()(snd_seq_client_info_t* info) const { snd_seq_client_info_free(info); }
};
struct SPortInfoDeleter {
    void operator()(snd_seq_port_info_t* info) const { snd_seq_port_info_free(info); }
};
struct SMidiEventDeleter {
    void operator()(snd_midi_event_t* parser) const { snd_midi_event_free(parser); }
};

constexpr unsigned kOutputCaps = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
constexpr unsigned kInputCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;

std::string PortName(snd_seq_client_info_t* client, snd_seq_port_info_t* port) {
    return std::string(snd_seq_client_info_get_name(client)) + ":" + snd_seq_port_info_get_name(port);
}

// Builds the sequencer event of one short message; false for bytes that have no event.
bool EncodeShort(const BYTE* bytes, int length, snd_seq_event_t& event) {
    const BYTE status = bytes[0];
    const int channel = status & 0x0F;
    const int data1 = length > 1 ? bytes[1] : 0;
    const int data2 = length > 2 ? bytes[2] : 0;
    switch (status & 0xF0) {
    case 0x80:
        snd_seq_ev_set_noteoff(&event, channel, data1, data2);
        return true;
    case 0x90:
        snd_seq_ev_set_noteon(&event, channel, data1, data2);
        return true;
    case 0xA0:
        snd_seq_ev_set_keypress(&event, channel, data1, data2);
        return true;
    case 0xB0:
        snd_seq_ev_set_controller(&event, channel, data1, data2);
        return true;
    case 0xC0:
        snd_seq_ev_set_pgmchange(&event, channel, data1);
        return true;
    case 0xD0:
        snd_seq_ev_set_chanpress(&event, channel, data1);
        return true;
    case 0xE0:
        snd_seq_ev_set_pitchbend(&event, channel, (data1 | (data2 << 7)) - 8192);
        return true;
    default:
        break;
    }
    switch (status) {
    case 0xF1:
        event.type = SND_SEQ_EVENT_QFRAME;
        event.data.control.value = data1;
        return true;
    case 0xF2:
        event.type = SND_SEQ_EVENT_SONGPOS;
        event.data.control.value = data1 | (data2 << 7);
        return true;
    case 0xF3:
        event.type = SND_SEQ_EVENT_SONGSEL;
        event.data.control.value = data1;
        return true;
    case 0xF6:
        event.type = SND_SEQ_EVENT_TUNE_REQUEST;
        return true;
    case 0xF8:
        event.type = SND_SEQ_EVENT_CLOCK;
        return true;
    case 0xF9:
        event.type = SND_SEQ_EVENT_TICK;
        return true;
    case 0xFA:
        event.type = SND_SEQ_EVENT_START;
        return true;
    case 0xFB:
        event.type = SND_SEQ_EVENT_CONTINUE;
        return true;
    case 0xFC:
        event.type = SND_SEQ_EVENT_STOP;
        return true;
    case 0xFE:
        event.type = SND_SEQ_EVENT_SENSING;
        return true;
    case 0xFF:
        event.type = SND_SEQ_EVENT_RESET;
        return true;
    default:
        return false;
    }
}

class CAlsaOutConnection : public CMidiOutConnection {
public:
    CAlsaOutConnection(CAlsaBackend& backend, int port, bool hardware)
        : m_backend(backend), m_port(port), m_hardware(hardware) {}
    ~CAlsaOutConnection() override { snd_seq_delete_simple_port(m_backend.GetSequencer(), m_port); }

    // Any thread: a fixed-size event is written straight from this stack frame, so no buffer of
    // alsa-lib is shared between senders.
    bool SendShort(const BYTE* bytes, int length) override {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        if (!EncodeShort(bytes, length, event))
            return true; // 0xFD has no sequencer event; nothing to send
        Address(event, AtOnce());
        return snd_seq_event_output_direct(m_backend.GetSequencer(), &event) >= 0;
    }
    // A message with a due time goes on our queue, which the sequencer plays in real time.
    bool SendShortAt(const BYTE* bytes, int length, std::uint64_t due) override {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        if (!EncodeShort(bytes, length, event))
            return true;
        NoteDue(due);
        Address(event, due);
        return snd_seq_event_output_direct(m_backend.GetSequencer(), &event) >= 0;
    }
    void DropScheduled(std::uint64_t after) override { m_backend.DropScheduled(Tag(), after); }
    EWrite WriteBlock(const BYTE* data, int length) override { return WriteBlockAt(data, length, AtOnce()); }
    EWrite WriteBlockAt(const BYTE* data, int length, std::uint64_t due) override {
        NoteDue(due);
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_sysex(&event, static_cast<unsigned>(length), const_cast<BYTE*>(data));
        Address(event, due);
        std::lock_guard<std::mutex> lock(m_backend.GetBlockWriteMutex());
        const int result = snd_seq_event_output_direct(m_backend.GetSequencer(), &event);
        if (result >= 0)
            return EWrite::kDone;
        return result == -EAGAIN || result == -ENOMEM ? EWrite::kBusy : EWrite::kFailed;
    }
    int GetBlockChunkLength() const override { return 256; }
    bool IsHardware() const override { return m_hardware; }

private:
    // While messages of this port may still wait on the queue, one sent at once goes on the
    // queue too, at its current time, so that it cannot overtake them (a note-off after a stop,
    // the note-on it ends). Otherwise it goes out directly.
    std::uint64_t AtOnce() const {
        const std::uint64_t latest = m_latestDue.load(std::memory_order_relaxed);
        if (latest == 0)
            return kMidiSendNow;
        const std::uint64_t now = MidiMonotonicMicroseconds();
        return latest + kQueueSlack > now ? now : kMidiSendNow;
    }
    void NoteDue(std::uint64_t due) {
        if (due == kMidiSendNow)
            return;
        std::uint64_t latest = m_latestDue.load(std::memory_order_relaxed);
        while (due > latest && !m_latestDue.compare_exchange_weak(latest, due, std::memory_order_relaxed)) {
        }
    }
    // How long after the latest due time the queue may still hold a message (its timer's tick).
    static constexpr std::uint64_t kQueueSlack = 20000;

    // The tag tells our port's events on the shared queue from the others'.
    unsigned char Tag() const { return static_cast<unsigned char>(m_port & 0xFF); }
    void Address(snd_seq_event_t& event, std::uint64_t due) const {
        snd_seq_ev_set_source(&event, m_port);
        snd_seq_ev_set_subs(&event);
        snd_seq_real_time_t time{};
        if (due != kMidiSendNow && m_backend.GetQueueTime(due, time)) {
            snd_seq_ev_schedule_real(&event, m_backend.GetQueue(), 0, &time);
            event.tag = static_cast<char>(Tag());
        } else {
            snd_seq_ev_set_direct(&event);
        }
    }

    CAlsaBackend& m_backend;
    int m_port;
    bool m_hardware;
    std::atomic<std::uint64_t> m_latestDue{0};
};

class CAlsaInConnection : public CMidiInConnection {
public:
    CAlsaInConnection(CAlsaBackend& backend, int port) : m_backend(backend), m_port(port) {}
    ~CAlsaInConnection() override {
        m_backend.RemoveInput(m_port);
        snd_seq_delete_simple_port(m_backend.GetSequencer(), m_port);
    }

private:
    CAlsaBackend& m_backend;
    int m_port;
};

bool ParseAddress(const std::string& address, int& client, int& port) {
    return sscanf(address.c_str(), "%d:%d", &client, &port) == 2;
}
} // namespace

void SilenceAlsaLibraryMessages() {
    snd_lib_error_set_handler(&SilentErrorHandler);
}

void CAlsaBackend::SSequencerDeleter::operator()(_snd_seq* sequencer) const {
    snd_seq_close(sequencer);
}

CAlsaBackend::CAlsaBackend(std::string sequencerName) : m_sequencerName(std::move(sequencerName)) {}

CAlsaBackend::~CAlsaBackend() {
    if (m_inputThread.joinable()) {
        const char stop = 1;
        (void)!write(m_wakePipe[1], &stop, 1);
        m_inputThread.join();
    }
    for (int& descriptor : m_wakePipe) {
        if (descriptor >= 0)
            close(descriptor);
        descriptor = -1;
    }
    m_sequencer.reset();
}

bool CAlsaBackend::Start(CString& failure) {
    if (m_sequencer)
        return true;
    SilenceAlsaLibraryMessages();
    snd_seq_t* sequencer = nullptr;
    // A sequencer that is busy or still coming up says so with a transient error: it is asked again
    // for a while. Any other error (no sequencer at all) fails at once.
    const DWORD started = timeGetTime();
    int attempts = 0;
    int opened = 0;
    int firstError = 0;
    for (;;) {
        ++attempts;
        opened = snd_seq_open(&sequencer, m_sequencerName.c_str(), SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
        if (opened >= 0)
            break;
        if (firstError == 0)
            firstError = opened;
        const bool transient = opened == -EBUSY || opened == -EAGAIN || opened == -EINTR;
        if (!transient || timeGetTime() - started >= kStartPatience)
            break;
        Sleep(kStartRetryInterval);
    }
    if (opened < 0) {
        failure = "ALSAシーケンサー（/dev/snd/seq）を開けないため、ALSAのMIDIデバイスは使えません。";
        if (attempts > 1)
            failure += FormatText("（%s、%d回、%.1f秒試しました）", snd_strerror(opened), attempts,
                                  (timeGetTime() - started) / 1000.0);
        return false;
    }
    if (attempts > 1)
        failure =
            FormatText("ALSAシーケンサーが応答するまで%.1f秒待って接続しました（%d回目、それまでの理由: %s）",
                       (timeGetTime() - started) / 1000.0, attempts, snd_strerror(firstError));
    std::unique_ptr<_snd_seq, SSequencerDeleter> owned(sequencer);
    snd_seq_set_client_name(sequencer, "Cindel");
    const int clientId = snd_seq_client_id(sequencer);
    if (clientId < 0 || pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        failure = "ALSAシーケンサーを準備できないため、ALSAのMIDIデバイスは使えません。";
        return false;
    }
    m_sequencer = std::move(owned);
    m_clientId = clientId;
    StartQueue();
    try {
        m_inputThread = std::thread([this] { InputLoop(); });
    } catch (const std::system_error&) {
        // Output still works; input stays silent.
    }
    return true;
}

void CAlsaBackend::StartQueue() {
    snd_seq_t* sequencer = m_sequencer.get();
    const int queue = snd_seq_alloc_named_queue(sequencer, "Cindel");
    if (queue < 0)
        return; // messages with a due time go out at once
    // The high-resolution timer where the kernel has it: the system timer ticks in jiffies.
    snd_seq_queue_timer_t* timer = nullptr;
    if (snd_seq_queue_timer_malloc(&timer) >= 0) {
        if (snd_seq_get_queue_timer(sequencer, queue, timer) >= 0) {
            snd_timer_id_t* id = nullptr;
            if (snd_timer_id_malloc(&id) >= 0) {
                snd_timer_id_set_class(id, SND_TIMER_CLASS_GLOBAL);
                snd_timer_id_set_sclass(id, SND_TIMER_SCLASS_NONE);
                snd_timer_id_set_card(id, -1);
                snd_timer_id_set_device(id, SND_TIMER_GLOBAL_HRTIMER);
                snd_timer_id_set_subdevice(id, 0);
                snd_seq_queue_timer_set_type(timer, SND_SEQ_TIMER_ALSA);
                snd_seq_queue_timer_set_id(timer, id);
                snd_seq_set_queue_timer(sequencer, queue, timer); // the default timer stays on failure
                snd_timer_id_free(id);
            }
        }
        snd_seq_queue_timer_free(timer);
    }
    if (snd_seq_start_queue(sequencer, queue, nullptr) < 0 || snd_seq_drain_output(sequencer) < 0) {
        snd_seq_free_queue(sequencer, queue);
        return;
    }
    m_queue = queue;
}

bool CAlsaBackend::GetQueueTime(std::uint64_t due, snd_seq_real_time_t& time) const {
    if (m_queue < 0)
        return false;
    // The distance of the two clocks is measured at most once a second and taken up only when it
    // moved by more than a millisecond, so that the jitter of a measurement never gives two
    // messages due at one moment two queue times.
    constexpr std::uint64_t kRemeasureMicroseconds = 1000000;
    constexpr std::int64_t kDriftNanoseconds = 1000000;
    const std::uint64_t now = MidiMonotonicMicroseconds();
    const std::uint64_t measuredAt = m_queueOffsetMeasuredAt.load(std::memory_order_acquire);
    if (measuredAt == 0 || now - measuredAt >= kRemeasureMicroseconds) {
        snd_seq_queue_status_t* status = nullptr;
        snd_seq_queue_status_alloca(&status);
        const std::uint64_t before = MidiMonotonicMicroseconds();
        if (snd_seq_get_queue_status(m_sequencer.get(), m_queue, status) < 0)
            return false;
        const snd_seq_real_time_t* queueNow = snd_seq_queue_status_get_real_time(status);
        const std::int64_t measured = static_cast<std::int64_t>(queueNow->tv_sec) * 1000000000 +
                                      static_cast<std::int64_t>(queueNow->tv_nsec) -
                                      static_cast<std::int64_t>(before) * 1000;
        const std::int64_t held = m_queueOffset.load(std::memory_order_relaxed);
        if (measuredAt == 0 || measured - held > kDriftNanoseconds || held - measured > kDriftNanoseconds)
            m_queueOffset.store(measured, std::memory_order_relaxed);
        m_queueOffsetMeasuredAt.store(std::max<std::uint64_t>(now, 1), std::memory_order_release);
    }
    // What is already due goes now.
    const std::int64_t nanoseconds =
        static_cast<std::int64_t>(std::max(due, now)) * 1000 + m_queueOffset.load(std::memory_order_relaxed);
    time.tv_sec = static_cast<unsigned>(std::max<std::int64_t>(nanoseconds, 0) / 1000000000);
    time.tv_nsec = static_cast<unsigned>(std::max<std::int64_t>(nanoseconds, 0) % 1000000000);
    return true;
}

void CAlsaBackend::DropScheduled(unsigned char tag, std::uint64_t after) {
    if (m_queue < 0)
        return;
    snd_seq_remove_events_t* remove = nullptr;
    if (snd_seq_remove_events_malloc(&remove) < 0)
        return;
    unsigned condition = SND_SEQ_REMOVE_OUTPUT | SND_SEQ_REMOVE_TAG_MATCH;
    snd_seq_real_time_t time{};
    if (after != 0 && GetQueueTime(after, time)) {
        condition |= SND_SEQ_REMOVE_TIME_AFTER;
        snd_seq_timestamp_t stamp{};
        stamp.time = time;
        snd_seq_remove_events_set_time(remove, &stamp);
    }
    snd_seq_remove_events_set_condition(remove, condition);
    snd_seq_remove_events_set_queue(remove, m_queue);
    snd_seq_remove_events_set_tag(remove, static_cast<int>(tag));
    snd_seq_remove_events(m_sequencer.get(), remove);
    snd_seq_remove_events_free(remove);
}

void CAlsaBackend::List(std::vector<SMidiDeviceInfo>& devices, bool outputs) {
    snd_seq_t* sequencer = m_sequencer.get();
    snd_seq_client_info_t* clientRaw = nullptr;
    snd_seq_port_info_t* portRaw = nullptr;
    if (!sequencer || snd_seq_client_info_malloc(&clientRaw) < 0)
        return;
    std::unique_ptr<snd_seq_client_info_t, SClientInfoDeleter> client(clientRaw);
    if (snd_seq_port_info_malloc(&portRaw) < 0)
        return;
    std::unique_ptr<snd_seq_port_info_t, SPortInfoDeleter> port(portRaw);
    const unsigned wanted = outputs ? kOutputCaps : kInputCaps;
    snd_seq_client_info_set_client(clientRaw, -1);
    while (snd_seq_query_next_client(sequencer, clientRaw) >= 0) {
        const int clientId = snd_seq_client_info_get_client(clientRaw);
        if (clientId == SND_SEQ_CLIENT_SYSTEM || clientId == m_clientId)
            continue;
        snd_seq_port_info_set_client(portRaw, clientId);
        snd_seq_port_info_set_port(portRaw, -1);
        while (snd_seq_query_next_port(sequencer, portRaw) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(portRaw);
            if ((caps & wanted) != wanted || (caps & SND_SEQ_PORT_CAP_NO_EXPORT))
                continue;
            SMidiDeviceInfo device;
            device.name = MidiDeviceNameFromUtf8(PortName(clientRaw, portRaw));
            device.address = FormatText("%d:%d", clientId, snd_seq_port_info_get_port(portRaw)).Str();
            device.hardware = (snd_seq_port_info_get_type(portRaw) & SND_SEQ_PORT_TYPE_HARDWARE) != 0;
            devices.push_back(device);
        }
    }
}

void CAlsaBackend::ListOutputs(std::vector<SMidiDeviceInfo>& devices) {
    List(devices, true);
}
void CAlsaBackend::ListInputs(std::vector<SMidiDeviceInfo>& devices) {
    List(devices, false);
}

bool CAlsaBackend::FindPort(const SMidiDeviceInfo& device, int& client, int& port, bool outputs) {
    // The port may have gone, or another one may have taken its numbers since the listing.
    std::vector<SMidiDeviceInfo> devices;
    List(devices, outputs);
    for (const SMidiDeviceInfo& candidate : devices)
        if (candidate.address == device.address && device.name.Find(candidate.name) == 0)
            return ParseAddress(candidate.address, client, port);
    for (const SMidiDeviceInfo& candidate : devices)
        if (candidate.name == device.name)
            return ParseAddress(candidate.address, client, port);
    return false;
}

std::unique_ptr<CMidiOutConnection> CAlsaBackend::OpenOutput(const SMidiDeviceInfo& device,
                                                             MMRESULT& result) {
    int client = 0;
    int port = 0;
    if (!m_sequencer || !FindPort(device, client, port, true)) {
        result = MMSYSERR_NODRIVER;
        return nullptr;
    }
    const CString name = FormatText("Output %d", ++m_portCounter);
    const int ownPort =
        snd_seq_create_simple_port(m_sequencer.get(), name, SND_SEQ_PORT_CAP_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (ownPort < 0) {
        result = MMSYSERR_NOMEM;
        return nullptr;
    }
    if (snd_seq_connect_to(m_sequencer.get(), ownPort, client, port) < 0) {
        snd_seq_delete_simple_port(m_sequencer.get(), ownPort);
        result = MMSYSERR_ALLOCATED;
        return nullptr;
    }
    result = MMSYSERR_NOERROR;
    return std::make_unique<CAlsaOutConnection>(*this, ownPort, device.hardware);
}

std::unique_ptr<CMidiInConnection> CAlsaBackend::OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                           MMRESULT& result) {
    int client = 0;
    int port = 0;
    if (!m_sequencer || !FindPort(device, client, port, false)) {
        result = MMSYSERR_NODRIVER;
        return nullptr;
    }
    const CString name = FormatText("Input %d", ++m_portCounter);
    const int ownPort =
        snd_seq_create_simple_port(m_sequencer.get(), name, SND_SEQ_PORT_CAP_WRITE,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (ownPort < 0) {
        result = MMSYSERR_NOMEM;
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        m_inputs[ownPort] = sink;
    }
    auto connection = std::make_unique<CAlsaInConnection>(*this, ownPort);
    if (snd_seq_connect_from(m_sequencer.get(), ownPort, client, port) < 0) {
        result = MMSYSERR_ALLOCATED;
        return nullptr;
    }
    result = MMSYSERR_NOERROR;
    return connection;
}

void CAlsaBackend::RemoveInput(int port) {
    std::lock_guard<std::mutex> lock(m_inputMutex);
    m_inputs.erase(port);
}

// The backend's input thread: waits on the sequencer and hands every event on as bytes.
void CAlsaBackend::InputLoop() {
    snd_seq_t* sequencer = m_sequencer.get();
    snd_midi_event_t* parserRaw = nullptr;
    if (snd_midi_event_new(256, &parserRaw) < 0)
        return;
    std::unique_ptr<snd_midi_event_t, SMidiEventDeleter> parser(parserRaw);
    snd_midi_event_no_status(parserRaw, 1);

    const int count = snd_seq_poll_descriptors_count(sequencer, POLLIN);
    std::vector<pollfd> descriptors(static_cast<size_t>(std::max(count, 0)) + 1);
    snd_seq_poll_descriptors(sequencer, descriptors.data(), static_cast<unsigned>(count), POLLIN);
    descriptors.back() = {m_wakePipe[0], POLLIN, 0};
    BYTE bytes[256];
    for (;;) {
        if (poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR)
            return;
        if (descriptors.back().revents & POLLIN)
            return;
        for (;;) {
            snd_seq_event_t* event = nullptr;
            const int result = snd_seq_event_input(sequencer, &event);
            if (result == -ENOSPC)
                continue; // the kernel dropped events it had no room for; read on
            if (result < 0 || !event)
                break;
            const std::uint64_t now = MidiMonotonicMicroseconds();
            const BYTE* data = bytes;
            long length = 0;
            if (event->type == SND_SEQ_EVENT_SYSEX) {
                data = static_cast<const BYTE*>(event->data.ext.ptr);
                length = event->data.ext.len;
            } else {
                snd_midi_event_reset_decode(parserRaw);
                length = snd_midi_event_decode(parserRaw, bytes, sizeof(bytes), event);
            }
            if (length <= 0)
                continue;
            std::lock_guard<std::mutex> lock(m_inputMutex);
            const auto found = m_inputs.find(event->dest.port);
            if (found != m_inputs.end())
                found->second->OnMidiInput(data, static_cast<int>(length), now);
        }
    }
}
