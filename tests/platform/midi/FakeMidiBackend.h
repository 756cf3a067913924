#pragma once

// A backend for tests of the layer above the backends: it records what the layer writes and
// lets a test feed input as a device would.

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/midi/MidiBackend.h"

class CFakeMidiBackend : public CMidiBackend {
public:
    struct SWrite {
        bool block;
        std::vector<BYTE> bytes;
    };

    class CRecorder {
    public:
        void Add(bool block, const BYTE* data, int length) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_writes.push_back({block, std::vector<BYTE>(data, data + length)});
        }
        std::vector<SWrite> Take() {
            std::lock_guard<std::mutex> lock(m_mutex);
            return std::exchange(m_writes, {});
        }
        size_t Count() {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_writes.size();
        }

    private:
        std::mutex m_mutex;
        std::vector<SWrite> m_writes;
    };

    class COut : public CMidiOutConnection {
    public:
        COut(CFakeMidiBackend& backend, bool hardware) : m_backend(backend), m_hardware(hardware) {}
        bool SendShort(const BYTE* bytes, int length) override {
            m_backend.m_recorder.Add(false, bytes, length);
            return true;
        }
        EWrite WriteBlock(const BYTE* data, int length) override {
            if (m_backend.m_blocksBusy)
                return EWrite::kBusy;
            m_backend.m_recorder.Add(true, data, length);
            return EWrite::kDone;
        }
        int GetBlockChunkLength() const override { return 1024; }
        bool IsHardware() const override { return m_hardware; }
        bool GetVolume(DWORD& volume) const override {
            volume = m_backend.m_volume;
            return m_backend.m_hasVolume;
        }
        bool SetVolume(DWORD volume) override {
            if (!m_backend.m_hasVolume)
                return false;
            m_backend.m_volume = volume;
            return true;
        }

    private:
        CFakeMidiBackend& m_backend;
        bool m_hardware;
    };

    class CIn : public CMidiInConnection {
    public:
        CIn(CFakeMidiBackend& backend, CMidiInSink* sink) : m_backend(backend) {
            std::lock_guard<std::mutex> lock(m_backend.m_inputMutex);
            m_backend.m_sink = sink;
        }
        ~CIn() override {
            std::lock_guard<std::mutex> lock(m_backend.m_inputMutex);
            m_backend.m_sink = nullptr;
        }

    private:
        CFakeMidiBackend& m_backend;
    };

    explicit CFakeMidiBackend(std::vector<CString> names, bool startable = true)
        : m_names(std::move(names)), m_startable(startable) {}

    bool Start(CString& failure) override {
        ++m_startAttempts;
        if (!m_startable) {
            failure = "fake backend cannot start";
            return false;
        }
        m_running = true;
        return true;
    }
    bool IsRunning() const override { return m_running; }
    void ListOutputs(std::vector<SMidiDeviceInfo>& devices) override { List(devices); }
    void ListInputs(std::vector<SMidiDeviceInfo>& devices) override { List(devices); }
    std::unique_ptr<CMidiOutConnection> OpenOutput(const SMidiDeviceInfo& device, MMRESULT& result) override {
        result = MMSYSERR_NOERROR;
        return std::make_unique<COut>(*this, device.hardware);
    }
    std::unique_ptr<CMidiInConnection> OpenInput(const SMidiDeviceInfo&, CMidiInSink* sink,
                                                 MMRESULT& result) override {
        result = MMSYSERR_NOERROR;
        return std::make_unique<CIn>(*this, sink);
    }

    // As the backend's input thread would.
    void Feed(std::vector<BYTE> bytes, std::uint64_t time = 0) {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        if (m_sink)
            m_sink->OnMidiInput(bytes.data(), static_cast<int>(bytes.size()),
                                time ? time : MidiMonotonicMicroseconds());
    }

    CRecorder m_recorder;
    std::atomic<bool> m_blocksBusy{false};
    // A volume for every output, when m_hasVolume (as on a system with a mixer).
    bool m_hasVolume = false;
    DWORD m_volume = 0xFFFFFFFF;
    int m_startAttempts = 0;

private:
    void List(std::vector<SMidiDeviceInfo>& devices) {
        for (const CString& name : m_names) {
            SMidiDeviceInfo device;
            device.name = name;
            device.address = name.Str();
            device.hardware = name.Find("Hardware") >= 0;
            // A port named as the built-in synthesizer stands in for it.
            if (name == kMidiSynthDeviceName)
                device.technology = MOD_SWSYNTH;
            devices.push_back(device);
        }
    }

    std::vector<CString> m_names;
    bool m_startable;
    bool m_running = false;
    std::mutex m_inputMutex;
    CMidiInSink* m_sink = nullptr;
};
