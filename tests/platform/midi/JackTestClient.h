#pragma once

// A JACK client of the tests: records what arrives at its input port with the frame of arrival,
// and sends given bytes from its output port in its next cycle.

#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class CJackTestClient {
public:
    struct SEvent {
        jack_nframes_t frame;         // where the event stands in the server's timeline
        jack_time_t seenMicroseconds; // JACK's clock when our process callback read it
        std::vector<unsigned char> bytes;
    };

    static constexpr size_t kCapacity = 20000;
    static constexpr size_t kByteCapacity = 1 << 20;

    explicit CJackTestClient(const std::string& server) : m_records(kCapacity), m_bytes(kByteCapacity) {
        // A server that has just come up, or a machine busy with other tests, may refuse a client
        // for a moment: it is asked again for about a second.
        for (int attempt = 0; attempt < 20 && !m_client; ++attempt) {
            if (attempt > 0)
                ::usleep(50000);
            jack_status_t status{};
            m_client = jack_client_open("cindeltest",
                                        static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                        &status, server.c_str());
        }
        if (!m_client)
            return;
        m_input = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        m_output = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(m_client, &CJackTestClient::Process, this);
        if (!m_input || !m_output || jack_activate(m_client) != 0) {
            jack_client_close(m_client);
            m_client = nullptr;
        }
    }
    ~CJackTestClient() {
        if (m_client) {
            jack_deactivate(m_client);
            jack_client_close(m_client);
        }
    }
    CJackTestClient(const CJackTestClient&) = delete;
    CJackTestClient& operator=(const CJackTestClient&) = delete;

    bool IsOpen() const { return m_client != nullptr; }
    jack_client_t* GetClient() const { return m_client; }
    std::string GetName() const { return jack_get_client_name(m_client); }

    size_t GetCount() const { return m_count.load(std::memory_order_acquire); }
    SEvent GetEvent(size_t index) const {
        const SRecord& record = m_records[index];
        return {record.frame, record.seen,
                std::vector<unsigned char>(m_bytes.begin() + static_cast<std::ptrdiff_t>(record.offset),
                                           m_bytes.begin() +
                                               static_cast<std::ptrdiff_t>(record.offset + record.size))};
    }
    // Waits up to milliseconds until count events have arrived.
    bool WaitForCount(size_t count, int milliseconds) const {
        for (int waited = 0; waited < milliseconds; ++waited) {
            if (GetCount() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return GetCount() >= count;
    }

    // Sends the events (each a complete message) in the next cycle, all at frame 0. One batch at a time.
    void Send(std::vector<std::vector<unsigned char>> events) {
        while (m_sendReady.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_toSend = std::move(events);
        m_sendReady.store(true);
    }

private:
    struct SRecord {
        jack_nframes_t frame = 0;
        jack_time_t seen = 0;
        size_t offset = 0;
        size_t size = 0;
    };

    // JACK's process thread.
    static int Process(jack_nframes_t frames, void* data) {
        auto* self = static_cast<CJackTestClient*>(data);
        const jack_nframes_t cycleStart = jack_last_frame_time(self->m_client);
        const jack_time_t now = jack_get_time();
        void* input = jack_port_get_buffer(self->m_input, frames);
        const jack_nframes_t count = jack_midi_get_event_count(input);
        size_t stored = self->m_count.load(std::memory_order_relaxed);
        for (jack_nframes_t index = 0; index < count && stored < kCapacity; ++index) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, input, index) != 0 ||
                self->m_usedBytes + event.size > kByteCapacity)
                continue;
            std::copy(event.buffer, event.buffer + event.size,
                      self->m_bytes.begin() + static_cast<std::ptrdiff_t>(self->m_usedBytes));
            self->m_records[stored] = {cycleStart + event.time, now, self->m_usedBytes, event.size};
            self->m_usedBytes += event.size;
            ++stored;
        }
        self->m_count.store(stored, std::memory_order_release);

        void* output = jack_port_get_buffer(self->m_output, frames);
        jack_midi_clear_buffer(output);
        if (self->m_sendReady.load()) {
            for (const auto& event : self->m_toSend)
                jack_midi_event_write(output, 0, event.data(), event.size());
            self->m_sendReady.store(false);
        }
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_input = nullptr;
    jack_port_t* m_output = nullptr;
    std::vector<SRecord> m_records;
    std::vector<unsigned char> m_bytes;
    size_t m_usedBytes = 0;
    std::atomic<size_t> m_count{0};
    std::vector<std::vector<unsigned char>> m_toSend;
    std::atomic<bool> m_sendReady{false};
};
