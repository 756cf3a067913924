#pragma once

// The ALSA sequencer: every writable port of another client is an output device and every readable
// one an input device, named "client:port" by their names (never by their numbers, which change).
// Our client "Cindel" makes one port of its own for each open device and connects it. Short messages
// go out directly from the sender's thread (the sequencer is open non-blocking); input is read on a
// thread of this backend.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/midi/MidiBackend.h"

struct _snd_seq;

// Keeps alsa-lib from printing its errors on stderr (it is process-wide).
void SilenceAlsaLibraryMessages();

class CAlsaBackend : public CMidiBackend {
public:
    // sequencerName: the ALSA name of the sequencer to open ("default" is the kernel's /dev/snd/seq).
    explicit CAlsaBackend(std::string sequencerName = "default");
    ~CAlsaBackend() override;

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

private:
    struct SSequencerDeleter {
        void operator()(_snd_seq* sequencer) const;
    };

    void List(std::vector<SMidiDeviceInfo>& devices, bool outputs);
    // The port of another client at the address "client:port" whose listed name is still name.
    bool FindPort(const SMidiDeviceInfo& device, int& client, int& port, bool outputs);
    void InputLoop();

    std::string m_sequencerName;
    std::unique_ptr<_snd_seq, SSequencerDeleter> m_sequencer;
    int m_clientId = -1;
    int m_portCounter = 0;
    std::mutex m_blockWriteMutex;

    // Input: our port number -> the sink of the open device. The input thread holds the lock
    // while it hands bytes on, so that a removed input is never called afterwards.
    std::mutex m_inputMutex;
    std::map<int, CMidiInSink*> m_inputs;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_inputThread;
};
