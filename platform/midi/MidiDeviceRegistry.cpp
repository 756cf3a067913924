#include "platform/midi/MidiDeviceRegistry.h"

#include <set>

#include "platform/core/MessageSink.h"
#include "platform/core/Thread.h"
#include "platform/midi/AlsaBackend.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/SynthBackend.h"

namespace {
std::mutex g_instanceMutex;
std::unique_ptr<CMidiDeviceRegistry> g_instance;

// Keeps names unique in one list: a repeated name gets " #2", " #3"... in listing order.
void MakeNamesUnique(std::vector<SMidiDeviceInfo>& devices) {
    std::set<CString> used;
    for (SMidiDeviceInfo& device : devices) {
        CString name = device.name;
        for (int number = 2; used.count(name) != 0; ++number) {
            const CString suffix = FormatText(" #%d", number);
            name = MidiTruncateName(device.name, MAXPNAMELEN - 1 - suffix.GetLength()) + suffix;
        }
        used.insert(name);
        device.name = name;
    }
}
} // namespace

CMidiDeviceRegistry::CMidiDeviceRegistry(std::vector<std::unique_ptr<CMidiBackend>> backends) {
    for (auto& backend : backends)
        m_backends.push_back({std::move(backend)});
}

CMidiDeviceRegistry::~CMidiDeviceRegistry() = default;

CMidiDeviceRegistry& CMidiDeviceRegistry::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::make_unique<CSynthBackend>());
        backends.push_back(std::make_unique<CAlsaBackend>());
        backends.push_back(std::make_unique<CJackBackend>());
        g_instance = std::make_unique<CMidiDeviceRegistry>(std::move(backends));
    }
    return *g_instance;
}

std::unique_ptr<CMidiDeviceRegistry>
CMidiDeviceRegistry::ReplaceInstance(std::unique_ptr<CMidiDeviceRegistry> registry) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    std::swap(g_instance, registry);
    return registry;
}

void CMidiDeviceRegistry::StartBackends() {
    const DWORD now = timeGetTime();
    for (SBackend& entry : m_backends) {
        if (entry.backend->IsRunning())
            continue;
        if (entry.tried && now - entry.lastAttempt < kRetryInterval)
            continue;
        entry.tried = true;
        entry.lastAttempt = now;
        CString failure;
        if (entry.backend->Start(failure)) {
            entry.reported = false;
            if (!failure.IsEmpty())
                OutputMessage(MB_ICONINFORMATION, "%s", failure.GetString());
        } else if (!entry.reported) {
            entry.reported = true;
            if (!failure.IsEmpty())
                OutputMessage(MB_ICONINFORMATION, "%s", failure.GetString());
        }
    }
}

int CMidiDeviceRegistry::List(bool outputs) {
    std::lock_guard<std::mutex> lock(m_mutex);
    StartBackends();
    std::vector<SMidiDeviceInfo> devices;
    std::vector<CMidiBackend*> owners;
    for (SBackend& entry : m_backends) {
        if (!entry.backend->IsRunning())
            continue;
        if (outputs)
            entry.backend->ListOutputs(devices);
        else
            entry.backend->ListInputs(devices);
        owners.resize(devices.size(), entry.backend.get());
    }
    MakeNamesUnique(devices);
    std::vector<SEntry>& list = outputs ? m_outputs : m_inputs;
    list.clear();
    for (size_t index = 0; index < devices.size(); ++index)
        list.push_back({devices[index], owners[index]});
    (outputs ? m_outputsListed : m_inputsListed) = true;
    return static_cast<int>(list.size());
}

int CMidiDeviceRegistry::ListOutputs() {
    return List(true);
}
int CMidiDeviceRegistry::ListInputs() {
    return List(false);
}

bool CMidiDeviceRegistry::GetOutput(UINT index, SMidiDeviceInfo& device, CMidiBackend*& backend) {
    if (!m_outputsListed)
        ListOutputs();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_outputs.size())
        return false;
    device = m_outputs[index].device;
    backend = m_outputs[index].backend;
    return true;
}

bool CMidiDeviceRegistry::GetInput(UINT index, SMidiDeviceInfo& device, CMidiBackend*& backend) {
    if (!m_inputsListed)
        ListInputs();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_inputs.size())
        return false;
    device = m_inputs[index].device;
    backend = m_inputs[index].backend;
    return true;
}

int CMidiDeviceRegistry::FindOutput(const CString& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t index = 0; index < m_outputs.size(); ++index)
        if (m_outputs[index].device.name == name)
            return static_cast<int>(index);
    return -1;
}

int CMidiDeviceRegistry::FindInput(const CString& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t index = 0; index < m_inputs.size(); ++index)
        if (m_inputs[index].device.name == name)
            return static_cast<int>(index);
    return -1;
}

void CMidiDeviceRegistry::RetryNow() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SBackend& entry : m_backends)
        entry.tried = false;
}

CSynthBackend* CMidiDeviceRegistry::GetSynthBackend() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SBackend& entry : m_backends)
        if (auto* synth = dynamic_cast<CSynthBackend*>(entry.backend.get()))
            return synth;
    return nullptr;
}
