#include "platform/midi/JackBackend.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Thread.h"
#include "platform/midi/MidiEventQueue.h"
#include "platform/midi/MidiSchedule.h"

namespace {
void SilentJackMessage(const char*) {}

struct SPortNamesDeleter {
    void operator()(const char** names) const { jack_free(names); }
};

// A queued output event: a short message, or a block piece whose bytes wait in the byte ring.
// Its stamp is the microsecond of CLOCK_MONOTONIC it is due at (sent at once: when it was sent);
// the process callback turns stamps into frames with one mapping per cycle, so that messages due
// at one moment land on one frame in the order they were handed over, whichever cycle each came
// in.
struct SJackEvent {
    std::uint64_t stamp = 0;
    BYTE bytes[3] = {};
    BYTE length = 0;
    bool scheduled = false;
    bool dropped = false;
    DWORD blockLength = 0;
    std::uint32_t generation = 0;

    static bool IsEarlier(std::uint64_t first, std::uint64_t second) { return first < second; }
};

// An input record in the ring: header, then the bytes.
struct SInputRecord {
    std::uint64_t time; // microseconds of JACK's clock
    std::uint32_t length;
    std::uint32_t reserved; // no padding of unknown value goes through the ring
};

// Names without the numbers that bridges put in brackets (" [14]"), which change across restarts.
std::string StableName(const std::string& name) {
    std::string stable;
    for (size_t index = 0; index < name.size(); ++index) {
        if (name.compare(index, 2, " [") == 0) {
            size_t end = index + 2;
            while (end < name.size() && name[end] >= '0' && name[end] <= '9')
                ++end;
            if (end > index + 2 && end < name.size() && name[end] == ']') {
                index = end;
                continue;
            }
        }
        stable += name[index];
    }
    return stable;
}
} // namespace

class CJackOutConnection : public CMidiOutConnection {
public:
    CJackOutConnection(CJackBackend& backend, jack_port_t* port, bool hardware)
        : m_backend(backend), m_port(port), m_hardware(hardware) {}
    ~CJackOutConnection() override {
        m_backend.Detach(this);
        jack_port_unregister(m_backend.GetClient(), m_port);
    }

    // Any thread; lock-free.
    bool SendShort(const BYTE* bytes, int length) override {
        return PushShort(bytes, length, MidiMonotonicMicroseconds(), false);
    }
    bool SendShortAt(const BYTE* bytes, int length, std::uint64_t due) override {
        return PushShort(bytes, length, due, true);
    }
    void DropScheduled(std::uint64_t after) override { m_drop.Request(after, after == 0); }
    // One writer at a time (the handle's block sender or its reset).
    EWrite WriteBlock(const BYTE* data, int length) override {
        return PushBlock(data, length, MidiMonotonicMicroseconds(), false);
    }
    EWrite WriteBlockAt(const BYTE* data, int length, std::uint64_t due) override {
        return PushBlock(data, length, due, true);
    }
    EWrite PushBlock(const BYTE* data, int length, std::uint64_t stamp, bool scheduled) {
        if (length <= 0 || m_blockBytes.GetWritable() < static_cast<size_t>(length))
            return EWrite::kBusy;
        // The bytes of blocks leave the ring in the order written, so no piece may be due before
        // the one written before it.
        if (m_hasBlockStamp && SJackEvent::IsEarlier(stamp, m_lastBlockStamp))
            stamp = m_lastBlockStamp;
        SJackEvent event;
        event.stamp = stamp;
        event.scheduled = scheduled;
        event.generation = m_drop.GetGeneration();
        event.blockLength = static_cast<DWORD>(length);
        // The event goes first; the process callback waits at it until the bytes follow.
        if (!m_events.TryPush(event))
            return EWrite::kBusy;
        m_blockBytes.Write(data, static_cast<size_t>(length));
        m_blockBytesWritten += static_cast<std::uint64_t>(length);
        m_lastBlockStamp = stamp;
        m_hasBlockStamp = true;
        return EWrite::kDone;
    }
    int GetBlockChunkLength() const override {
        return std::max(16, std::min(m_backend.GetMaxEventSize() / 2, 16384));
    }
    bool IsHardware() const override { return m_hardware; }
    std::uint64_t GetBlockTicket() const override { return m_blockBytesWritten; }
    bool IsBlockDelivered(std::uint64_t ticket) const override {
        return m_blockBytesSent.load(std::memory_order_acquire) >= ticket;
    }

    // JACK's process thread.
    void Process(jack_nframes_t frames, jack_nframes_t cycleStart, std::int64_t monotonicToJack,
                 std::atomic<int>& maxEventSize) {
        void* buffer = jack_port_get_buffer(m_port, frames);
        jack_midi_clear_buffer(buffer);
        maxEventSize.store(static_cast<int>(jack_midi_max_event_size(buffer)), std::memory_order_relaxed);
        // Everything queued joins the held messages in the order of their frames.
        const CMidiDropRequest::SState drop = m_drop.Read();
        m_held.ApplyDrop(drop);
        while (SJackEvent* event = m_events.Peek()) {
            if (!m_held.Insert(*event, drop))
                break;
            m_events.Pop();
        }
        jack_nframes_t lastOffset = 0;
        while (!m_held.IsEmpty()) {
            SJackEvent* event = &m_held.Front();
            const std::int64_t jackTime = static_cast<std::int64_t>(event->stamp) + monotonicToJack;
            const jack_nframes_t frame = jack_time_to_frames(
                m_backend.GetClient(), static_cast<jack_time_t>(std::max<std::int64_t>(jackTime, 0)));
            // Played one period after its frame; a message due after this cycle began waits for the next.
            const auto offset = static_cast<std::int32_t>(frame + frames - cycleStart);
            if (offset >= static_cast<std::int32_t>(frames))
                break;
            const jack_nframes_t at = std::max<jack_nframes_t>(offset > 0 ? offset : 0, lastOffset);
            if (event->dropped) {
                if (event->length == 0) {
                    if (m_blockBytes.GetReadable() < event->blockLength)
                        break;
                    m_blockBytes.Skip(event->blockLength);
                    m_blockBytesSent.fetch_add(event->blockLength, std::memory_order_release);
                }
            } else if (event->length > 0) {
                if (jack_midi_event_write(buffer, at, event->bytes, event->length) != 0)
                    break;
            } else {
                const size_t length = event->blockLength;
                if (m_blockBytes.GetReadable() < length)
                    break;
                jack_midi_data_t* target = jack_midi_event_reserve(buffer, at, length);
                if (target) {
                    m_blockBytes.Read(target, length);
                } else if (jack_midi_get_event_count(buffer) == 0) {
                    m_blockBytes.Skip(length); // can never fit a port buffer: dropped
                } else {
                    break;
                }
                m_blockBytesSent.fetch_add(length, std::memory_order_release);
            }
            if (!event->dropped)
                lastOffset = at;
            m_held.PopFront();
        }
    }

private:
    bool PushShort(const BYTE* bytes, int length, std::uint64_t stamp, bool scheduled) {
        SJackEvent event;
        event.stamp = stamp;
        event.scheduled = scheduled;
        event.generation = m_drop.GetGeneration();
        for (int index = 0; index < length && index < 3; ++index)
            event.bytes[index] = bytes[index];
        event.length = static_cast<BYTE>(length);
        return m_events.TryPush(event);
    }

    CJackBackend& m_backend;
    jack_port_t* m_port;
    bool m_hardware;
    CMidiEventQueue<SJackEvent> m_events{4096};
    // The process thread's own: what it took from m_events and has not played yet.
    CMidiScheduleBuffer<SJackEvent> m_held{4096};
    CMidiDropRequest m_drop;
    // The block writer's own.
    std::uint64_t m_lastBlockStamp = 0;
    bool m_hasBlockStamp = false;
    CMidiByteRing m_blockBytes{kMidiMaxBlockLength};
    std::uint64_t m_blockBytesWritten = 0;
    std::atomic<std::uint64_t> m_blockBytesSent{0};
};

class CJackInConnection : public CMidiInConnection {
public:
    CJackInConnection(CJackBackend& backend, jack_port_t* port, CMidiInSink* sink)
        : m_backend(backend), m_port(port), m_sink(sink) {}
    ~CJackInConnection() override {
        m_backend.Detach(this);
        jack_port_unregister(m_backend.GetClient(), m_port);
    }

    // JACK's process thread: copies the cycle's events into the ring; true when any arrived.
    bool Process(jack_nframes_t frames, jack_nframes_t cycleStart) {
        void* buffer = jack_port_get_buffer(m_port, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        bool any = false;
        for (jack_nframes_t index = 0; index < count; ++index) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, index) != 0 || event.size == 0)
                continue;
            const SInputRecord record{jack_frames_to_time(m_backend.GetClient(), cycleStart + event.time),
                                      static_cast<std::uint32_t>(event.size), 0};
            if (m_ring.GetWritable() < sizeof(record) + event.size) {
                m_overflow.store(true, std::memory_order_relaxed);
                continue;
            }
            m_ring.Write(&record, sizeof(record));
            m_ring.Write(event.buffer, event.size);
            any = true;
        }
        return any;
    }

    // The backend's input thread.
    void Read(std::int64_t jackToMonotonic) {
        SInputRecord record{};
        while (m_ring.PeekBytes(&record, sizeof(record)) &&
               m_ring.GetReadable() >= sizeof(record) + record.length) {
            m_ring.Skip(sizeof(record));
            m_scratch.resize(record.length);
            m_ring.Read(m_scratch.data(), record.length);
            m_sink->OnMidiInput(
                m_scratch.data(), static_cast<int>(record.length),
                static_cast<std::uint64_t>(static_cast<std::int64_t>(record.time) + jackToMonotonic));
        }
    }

private:
    CJackBackend& m_backend;
    jack_port_t* m_port;
    CMidiInSink* m_sink;
    CMidiByteRing m_ring{262144};
    std::atomic<bool> m_overflow{false};
    std::vector<BYTE> m_scratch;
};

void CJackBackend::SClientDeleter::operator()(_jack_client* client) const {
    jack_deactivate(client);
    jack_client_close(client);
}

CJackBackend::CJackBackend(std::string serverName, std::string clientName)
    : m_serverName(std::move(serverName)), m_clientName(std::move(clientName)) {
    sem_init(&m_inputSignal, 0, 0);
}

CJackBackend::~CJackBackend() {
    Stop();
    sem_destroy(&m_inputSignal);
}

void CJackBackend::Stop() {
    if (m_inputThread.joinable()) {
        m_inputStopping = true;
        sem_post(&m_inputSignal);
        m_inputThread.join();
    }
    m_inputStopping = false;
    // Deactivated first, so that the process callback is over before the pointer changes.
    if (m_client)
        jack_deactivate(m_client.get());
    m_client.reset();
    m_shutDown = false;
}

bool CJackBackend::IsRunning() const {
    return m_client && !m_shutDown.load();
}

bool CJackBackend::Start(CString& failure) {
    if (IsRunning())
        return true;
    if (m_client) {
        // The server went away. A new client can be made once no device of the old one is open.
        if (m_connectionCount > 0) {
            failure = "JACKサーバーとの接続が切れました。JACKのMIDIデバイスを開き直してください。";
            return false;
        }
        Stop();
    }
    jack_set_error_function(&SilentJackMessage);
    jack_set_info_function(&SilentJackMessage);
    // A server that has just come up, or one still letting go of the client of a program that is
    // ending, refuses a client for a moment: it is asked again for a while, but only when its socket
    // is there, so that a machine without JACK starts at once. A server that kept refusing gets a
    // single try next time, so that a broken one does not hold up every listing.
    const DWORD started = timeGetTime();
    const bool patient = !m_refusedLastTime && ServerSocketExists();
    CString reason;
    CString why;
    int attempts = 0;
    for (;;) {
        ++attempts;
        if (TryStart(reason, why))
            break;
        if (!patient || timeGetTime() - started >= kStartPatience) {
            m_refusedLastTime = patient;
            failure = reason;
            if (attempts > 1)
                failure +=
                    FormatText("（%d回、%.1f秒試しました）", attempts, (timeGetTime() - started) / 1000.0);
            return false;
        }
        Sleep(kStartRetryInterval);
    }
    m_refusedLastTime = false;
    if (attempts > 1)
        failure = FormatText("JACKサーバーが応答するまで%.1f秒待って接続しました（%d回目、それまでは%s）",
                             (timeGetTime() - started) / 1000.0, attempts, why.GetString());
    try {
        m_inputThread = std::thread([this] { InputLoop(); });
    } catch (const std::system_error&) {
        // Output still works; input stays silent.
    }
    return true;
}

bool CJackBackend::TryStart(CString& failure, CString& why) {
    jack_status_t status{};
    const int options = JackNoStartServer | (m_serverName.empty() ? 0 : JackServerName);
    jack_client_t* client =
        m_serverName.empty()
            ? jack_client_open(m_clientName.c_str(), static_cast<jack_options_t>(options), &status)
            : jack_client_open(m_clientName.c_str(), static_cast<jack_options_t>(options), &status,
                               m_serverName.c_str());
    if (!client) {
        why = FormatText("接続を断られました（状態 0x%X）", static_cast<unsigned>(status));
        if ((status & JackServerFailed) != 0)
            failure = "JACKサーバーが動いていないため、JACKのMIDIデバイスは使えません。";
        else
            failure =
                FormatText("JACKサーバーがクライアントを受け付けないため、JACKのMIDIデバイスは使えません"
                           "（状態 0x%X）。",
                           static_cast<unsigned>(status));
        return false;
    }
    m_client.reset(client);
    m_shutDown = false;
    jack_set_process_callback(client, &CJackBackend::Process, this);
    jack_on_shutdown(client, &CJackBackend::OnShutdown, this);
    if (jack_activate(client) != 0) {
        m_client.reset();
        why = "クライアントを有効にできませんでした";
        failure = "JACKサーバーに参加できないため、JACKのMIDIデバイスは使えません。";
        return false;
    }
    return true;
}

std::string CJackBackend::GetServerName() const {
    if (!m_serverName.empty())
        return m_serverName;
    const char* fromEnvironment = getenv("JACK_DEFAULT_SERVER");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : "default";
}

bool CJackBackend::ServerSocketExists() const {
    // A running server of this user listens on /dev/shm/jack_NAME_UID_0.
    const std::string path = "/dev/shm/jack_" + GetServerName() + "_" + std::to_string(getuid()) + "_0";
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// JACK's thread, when the server shuts down or throws us out; the process callback will not run again.
void CJackBackend::OnShutdown(void* data) {
    static_cast<CJackBackend*>(data)->m_shutDown.store(true);
}

// JACK's real-time process thread: nothing here waits, locks or allocates.
int CJackBackend::Process(std::uint32_t frames, void* data) {
    auto* self = static_cast<CJackBackend*>(data);
    self->m_processEpoch.fetch_add(1);
    const jack_nframes_t cycleStart = jack_last_frame_time(self->m_client.get());
    // JACK's clock and CLOCK_MONOTONIC tick alike; their distance is taken once a cycle.
    const std::int64_t monotonicToJack =
        static_cast<std::int64_t>(jack_get_time()) - static_cast<std::int64_t>(MidiMonotonicMicroseconds());
    for (auto& slot : self->m_outputs)
        if (CJackOutConnection* connection = slot.load())
            connection->Process(frames, cycleStart, monotonicToJack, self->m_maxEventSize);
    bool input = false;
    for (auto& slot : self->m_inputs)
        if (CJackInConnection* connection = slot.load())
            input = connection->Process(frames, cycleStart) || input;
    self->m_processEpoch.fetch_add(1);
    if (input)
        sem_post(&self->m_inputSignal);
    return 0;
}

void CJackBackend::WaitForProcessPass() {
    const std::uint64_t epoch = m_processEpoch.load();
    if ((epoch & 1) == 0)
        return;
    for (int waited = 0; waited < 5000 && m_processEpoch.load() == epoch && !m_shutDown.load(); ++waited)
        Sleep(1);
}

void CJackBackend::List(std::vector<SMidiDeviceInfo>& devices, bool outputs) {
    if (!IsRunning())
        return;
    // Our outputs are the ports that take MIDI in, and the other way round.
    std::unique_ptr<const char*, SPortNamesDeleter> names(jack_get_ports(
        m_client.get(), nullptr, JACK_DEFAULT_MIDI_TYPE, outputs ? JackPortIsInput : JackPortIsOutput));
    if (!names)
        return;
    for (const char** name = names.get(); *name; ++name) {
        jack_port_t* port = jack_port_by_name(m_client.get(), *name);
        if (!port || jack_port_is_mine(m_client.get(), port))
            continue;
        SMidiDeviceInfo device;
        device.name = MidiDeviceNameFromUtf8("JACK: " + StableName(*name));
        device.address = *name;
        device.hardware = (jack_port_flags(port) & JackPortIsPhysical) != 0;
        devices.push_back(device);
    }
}

void CJackBackend::ListOutputs(std::vector<SMidiDeviceInfo>& devices) {
    List(devices, true);
}
void CJackBackend::ListInputs(std::vector<SMidiDeviceInfo>& devices) {
    List(devices, false);
}

std::string CJackBackend::FindPort(const SMidiDeviceInfo& device, bool outputs) {
    std::vector<SMidiDeviceInfo> devices;
    List(devices, outputs);
    for (const SMidiDeviceInfo& candidate : devices)
        if (candidate.address == device.address)
            return candidate.address;
    for (const SMidiDeviceInfo& candidate : devices)
        if (candidate.name == device.name)
            return candidate.address;
    return {};
}

std::unique_ptr<CMidiOutConnection> CJackBackend::OpenOutput(const SMidiDeviceInfo& device,
                                                             MMRESULT& result) {
    const std::string target = IsRunning() ? FindPort(device, true) : std::string();
    if (target.empty()) {
        result = MMSYSERR_NODRIVER;
        return nullptr;
    }
    auto* free = std::find_if(m_outputs.begin(), m_outputs.end(), [](auto& slot) { return !slot.load(); });
    if (free == m_outputs.end()) {
        result = MMSYSERR_ALLOCATED;
        return nullptr;
    }
    const std::string name = "midi_out_" + std::to_string(++m_portCounter);
    jack_port_t* port =
        jack_port_register(m_client.get(), name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!port) {
        result = MMSYSERR_NOMEM;
        return nullptr;
    }
    auto connection = std::make_unique<CJackOutConnection>(*this, port, device.hardware);
    ++m_connectionCount;
    const int connected = jack_connect(m_client.get(), jack_port_name(port), target.c_str());
    if (connected != 0 && connected != EEXIST) {
        result = MMSYSERR_ALLOCATED;
        return nullptr;
    }
    free->store(connection.get());
    result = MMSYSERR_NOERROR;
    return connection;
}

std::unique_ptr<CMidiInConnection> CJackBackend::OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                           MMRESULT& result) {
    const std::string source = IsRunning() ? FindPort(device, false) : std::string();
    if (source.empty()) {
        result = MMSYSERR_NODRIVER;
        return nullptr;
    }
    auto* free = std::find_if(m_inputs.begin(), m_inputs.end(), [](auto& slot) { return !slot.load(); });
    if (free == m_inputs.end()) {
        result = MMSYSERR_ALLOCATED;
        return nullptr;
    }
    const std::string name = "midi_in_" + std::to_string(++m_portCounter);
    jack_port_t* port =
        jack_port_register(m_client.get(), name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!port) {
        result = MMSYSERR_NOMEM;
        return nullptr;
    }
    auto connection = std::make_unique<CJackInConnection>(*this, port, sink);
    ++m_connectionCount;
    {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        m_inputList.push_back(connection.get());
    }
    free->store(connection.get());
    const int connected = jack_connect(m_client.get(), source.c_str(), jack_port_name(port));
    if (connected != 0 && connected != EEXIST) {
        result = MMSYSERR_ALLOCATED;
        return nullptr;
    }
    result = MMSYSERR_NOERROR;
    return connection;
}

void CJackBackend::Detach(CJackOutConnection* connection) {
    for (auto& slot : m_outputs) {
        CJackOutConnection* expected = connection;
        slot.compare_exchange_strong(expected, nullptr);
    }
    WaitForProcessPass();
    --m_connectionCount;
}

void CJackBackend::Detach(CJackInConnection* connection) {
    for (auto& slot : m_inputs) {
        CJackInConnection* expected = connection;
        slot.compare_exchange_strong(expected, nullptr);
    }
    WaitForProcessPass();
    {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        std::erase(m_inputList, connection);
    }
    --m_connectionCount;
}

// The backend's input thread: woken by the process callback, hands the received bytes on.
void CJackBackend::InputLoop() {
    for (;;) {
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += 100 * 1000000;
        if (until.tv_nsec >= 1000000000) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000;
        }
        sem_timedwait(&m_inputSignal, &until);
        if (m_inputStopping.load())
            return;
        const std::int64_t offset = static_cast<std::int64_t>(MidiMonotonicMicroseconds()) -
                                    static_cast<std::int64_t>(jack_get_time());
        std::lock_guard<std::mutex> lock(m_inputMutex);
        for (CJackInConnection* connection : m_inputList)
            connection->Read(offset);
    }
}
