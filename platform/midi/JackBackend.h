#pragma once

// JACK: every MIDI port of another client is a device ("JACK: client:port"). Our client "Cindel"
// registers one port of its own for each open device and connects it. Senders stamp each message
// with the frame it is due at (the frame of its due time, or the frame at which it is sent) and
// put it on a lock-free queue; the process callback holds it in frame order and writes it one
// period after that frame, so a message handed over ahead of time plays at its own frame however
// late the sender woke, and one sent at once keeps its distance from its neighbours. Input travels from the
// process callback through a lock-free ring to a thread of this backend.

#include <semaphore.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/midi/MidiBackend.h"

struct _jack_client;
struct _jack_port;

class CJackOutConnection;
class CJackInConnection;

class CJackBackend : public CMidiBackend {
public:
    static constexpr int kMaxPorts = 64;
    // How long (milliseconds) a server whose socket is there is asked again when it refuses our
    // client, and the pause between the tries.
    static constexpr DWORD kStartPatience = 2000;
    static constexpr DWORD kStartRetryInterval = 50;

    // serverName empty: the default server ($JACK_DEFAULT_SERVER, else "default"). A server is never
    // started by us.
    explicit CJackBackend(std::string serverName = {}, std::string clientName = "Cindel");
    ~CJackBackend() override;

    // Also leaves a line in failure when it had to wait for the server, with the reason.
    bool Start(CString& failure) override;
    bool IsRunning() const override;
    void ListOutputs(std::vector<SMidiDeviceInfo>& devices) override;
    void ListInputs(std::vector<SMidiDeviceInfo>& devices) override;
    std::unique_ptr<CMidiOutConnection> OpenOutput(const SMidiDeviceInfo& device, MMRESULT& result) override;
    std::unique_ptr<CMidiInConnection> OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                 MMRESULT& result) override;

    // For the connections.
    _jack_client* GetClient() const { return m_client.get(); }
    void Detach(CJackOutConnection* connection);
    void Detach(CJackInConnection* connection);
    // The largest MIDI event a port buffer took in the last cycle.
    int GetMaxEventSize() const { return m_maxEventSize.load(std::memory_order_relaxed); }

private:
    struct SClientDeleter {
        void operator()(_jack_client* client) const;
    };

    // One try at opening and activating our client: false with the user's message and a short
    // reason for the log.
    bool TryStart(CString& failure, CString& why);
    std::string GetServerName() const;
    bool ServerSocketExists() const;
    void List(std::vector<SMidiDeviceInfo>& devices, bool outputs);
    std::string FindPort(const SMidiDeviceInfo& device, bool outputs);
    void Stop();
    // Returns once the process callback can no longer hold a pointer taken from a cleared slot.
    void WaitForProcessPass();
    void InputLoop();
    static int Process(std::uint32_t frames, void* data);
    static void OnShutdown(void* data);

    std::string m_serverName;
    std::string m_clientName;
    std::unique_ptr<_jack_client, SClientDeleter> m_client;
    std::atomic<bool> m_shutDown{false};
    bool m_refusedLastTime = false;
    int m_portCounter = 0;
    int m_connectionCount = 0;

    std::array<std::atomic<CJackOutConnection*>, kMaxPorts> m_outputs{};
    std::array<std::atomic<CJackInConnection*>, kMaxPorts> m_inputs{};
    // Odd while the process callback runs.
    std::atomic<std::uint64_t> m_processEpoch{0};
    std::atomic<int> m_maxEventSize{1024};

    // The input thread reads the rings of m_inputList with m_inputMutex held.
    sem_t m_inputSignal;
    std::atomic<bool> m_inputStopping{false};
    std::mutex m_inputMutex;
    std::vector<CJackInConnection*> m_inputList;
    std::thread m_inputThread;
};
