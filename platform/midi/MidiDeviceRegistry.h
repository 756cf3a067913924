#pragma once

// The list of MIDI devices of every backend, in the order the backends were given, with names that
// are unique in the list. Starts the backends on first use and reports one that cannot start
// once, as an output line. Used on the user-interface thread; its lock guards only the lists.

#include <memory>
#include <mutex>
#include <vector>

#include "platform/midi/MidiBackend.h"

class CSynthBackend;

class CMidiDeviceRegistry {
public:
    // A backend that could not start is asked again at a listing after this many milliseconds.
    static constexpr DWORD kRetryInterval = 3000;

    explicit CMidiDeviceRegistry(std::vector<std::unique_ptr<CMidiBackend>> backends);
    ~CMidiDeviceRegistry();
    CMidiDeviceRegistry(const CMidiDeviceRegistry&) = delete;
    CMidiDeviceRegistry& operator=(const CMidiDeviceRegistry&) = delete;

    // The process-wide registry: the built-in synthesizer, the ALSA sequencer and JACK, in this order.
    static CMidiDeviceRegistry& GetInstance();
    // Puts another registry in its place (tests) and returns the previous one, or null when none had
    // been made. Devices opened through the previous registry must be closed before it is destroyed.
    static std::unique_ptr<CMidiDeviceRegistry>
    ReplaceInstance(std::unique_ptr<CMidiDeviceRegistry> registry);

    // Starts backends that are not running (see kRetryInterval) and lists the devices anew.
    int ListOutputs();
    int ListInputs();
    // The entry at the index of the current list (listed first when there is none).
    bool GetOutput(UINT index, SMidiDeviceInfo& device, CMidiBackend*& backend);
    bool GetInput(UINT index, SMidiDeviceInfo& device, CMidiBackend*& backend);
    // The index of a name in the current list, or -1.
    int FindOutput(const CString& name);
    int FindInput(const CString& name);
    // Lets the next listing try every stopped backend at once.
    void RetryNow();

    // The built-in synthesizer of this registry, or null.
    CSynthBackend* GetSynthBackend();

private:
    struct SBackend {
        std::unique_ptr<CMidiBackend> backend;
        bool tried = false;
        bool reported = false;
        DWORD lastAttempt = 0;
    };
    struct SEntry {
        SMidiDeviceInfo device;
        CMidiBackend* backend = nullptr;
    };

    void StartBackends();
    int List(bool outputs);

    std::mutex m_mutex;
    std::vector<SBackend> m_backends;
    std::vector<SEntry> m_outputs;
    std::vector<SEntry> m_inputs;
    bool m_outputsListed = false;
    bool m_inputsListed = false;
};
