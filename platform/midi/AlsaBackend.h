#pragma once

// The ALSA sequencer: every writable port of another client is an output device and every readable
// one an input device, named "client:port" by their names (never by their numbers, which change).
// Our client "Cindel" makes one port of its own for each open device and connects it. Short messages
// go out directly from the sender's thread (the sequencer is open non-blocking); a message with a
// due time goes on the client's queue (real time, on the high-resolution timer where there is one),
// which the kernel plays at that time. Input is read on a thread of this backend.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/midi/MidiBackend.h"

struct _snd_seq;
struct snd_seq_real_time;

// Keeps alsa-lib from printing its errors on stderr (it is process-wide).
void SilenceAlsaLibraryMessages();

class CAlsaBackend : public CMidiBackend {
public:
    // sequencerName: the ALSA name of the sequencer to open ("default" is the kernel's /dev/snd/seq).
    explicit CAlsaBackend(std::string sequencerName = "default");
    ~CAlsaBackend() override;

    // How long (milliseconds) a sequencer that answers with a transient error is asked again, and
    // the pause between the tries.
    static constexpr DWORD kStartPatience = 2000;
    static constexpr DWORD kStartRetryInterval = 50;

    // Also leaves a line in failure when it had to wait for the sequencer, with the reason.
    bool Start(CString& failure) override;
    bool IsRunning() const override { return m_sequencer != nullptr; }
    void ListOutputs(std::vector<SMidiDeviceInfo>& devices) override;
    void ListInputs(std::vector<SMidiDeviceInfo>& devices) override;
    std::unique_ptr<CMidiOutConnection> OpenOutput(const SMidiDeviceInfo& device, MMRESULT& result) override;
    std::unique_ptr<CMidiInConnection> OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                 MMRESULT& result) override;

    // For the connections.
    _snd_seq* GetSequencer() const { return m_sequencer.get(); }
    // Variable-length events share a buffer inside alsa-lib: one writer at a time.
    std::mutex& GetBlockWriteMutex() { return m_blockWriteMutex; }
    void RemoveInput(int port);
    // Our queue, -1 when there is none (messages with a due time then go out at once).
    int GetQueue() const { return m_queue; }
    // The queue's real time of a due time (microseconds of CLOCK_MONOTONIC): one due time gives one
    // queue time, so that messages due at one moment go out in the order they were handed over.
    // Any thread.
    bool GetQueueTime(std::uint64_t due, snd_seq_real_time& time) const;
    // Removes the events of the port tagged tag that wait on the queue for a time after after
    // (0: all of them). Any thread.
    void DropScheduled(unsigned char tag, std::uint64_t after);

private:
    struct SSequencerDeleter {
        void operator()(_snd_seq* sequencer) const;
    };

    void List(std::vector<SMidiDeviceInfo>& devices, bool outputs);
    // The port of another client at the address "client:port" whose listed name is still name.
    bool FindPort(const SMidiDeviceInfo& device, int& client, int& port, bool outputs);
    void InputLoop();
    void StartQueue();

    std::string m_sequencerName;
    std::unique_ptr<_snd_seq, SSequencerDeleter> m_sequencer;
    int m_clientId = -1;
    int m_queue = -1;
    // The queue's real time less CLOCK_MONOTONIC in nanoseconds, and the microsecond it was last
    // measured at (0: not yet).
    mutable std::atomic<std::int64_t> m_queueOffset{0};
    mutable std::atomic<std::uint64_t> m_queueOffsetMeasuredAt{0};
    int m_portCounter = 0;
    std::mutex m_blockWriteMutex;

    // Input: our port number -> the sink of the open device. The input thread holds the lock
    // while it hands bytes on, so that a removed input is never called afterwards.
    std::mutex m_inputMutex;
    std::map<int, CMidiInSink*> m_inputs;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_inputThread;
};
