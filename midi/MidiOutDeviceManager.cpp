#include "midi/MidiOutDeviceManager.h"

namespace {

bool GetDeviceCaps(UINT deviceId, MIDIOUTCAPS* caps) {
    return midiOutGetDevCaps(deviceId, caps, sizeof *caps) == MMSYSERR_NOERROR;
}

} // namespace

CMidiOutDeviceManager::CMidiOutDeviceManager() : m_nullDevice(new CMidiOutDevice) {}

CMidiOutDeviceManager::~CMidiOutDeviceManager() {
    // Devices still open belong to users that outlive the manager; they are left alone.
    if (m_nullDevice && --m_nullDevice->m_refCount <= 0)
        delete m_nullDevice;
    m_nullDevice = nullptr;
}

CMidiOutDeviceManager& CMidiOutDeviceManager::GetInstance() {
    static CMidiOutDeviceManager manager;
    return manager;
}

CMidiOutDevice* CMidiOutDeviceManager::ShareNullDevice() {
    if (!m_nullDevice)
        m_nullDevice = new CMidiOutDevice;
    else
        m_nullDevice->AddRef();
    return m_nullDevice;
}

CMidiOutDevice* CMidiOutDeviceManager::OpenById(UINT deviceId) {
    MIDIOUTCAPS caps;
    // The index refers to the current list; listing again here could move it to another device.
    if (!GetDeviceCaps(deviceId, &caps))
        return ShareNullDevice();
    const CString name = caps.szPname;
    const auto found = m_devices.find(name);
    if (found != m_devices.end()) {
        found->second->AddRef();
        return found->second;
    }
    auto* device = new CMidiOutDevice;
    if (!device->Open(deviceId)) {
        delete device;
        return ShareNullDevice();
    }
    m_devices[name] = device;
    return device;
}

CMidiOutDevice* CMidiOutDeviceManager::OpenByName(const CString& name) {
    if (name.IsEmpty())
        return ShareNullDevice();
    // A device that is open already is shared without listing the devices again.
    const auto found = m_devices.find(name);
    if (found != m_devices.end()) {
        found->second->AddRef();
        return found->second;
    }
    const UINT count = midiOutGetNumDevs();
    for (UINT deviceId = 0; deviceId < count; ++deviceId) {
        MIDIOUTCAPS caps;
        if (GetDeviceCaps(deviceId, &caps) && name == caps.szPname)
            return OpenById(deviceId);
    }
    return ShareNullDevice();
}

bool CMidiOutDeviceManager::RemoveDevice(CMidiOutDevice* device) {
    if (!device || device->m_refCount > 0)
        return false;
    if (device == m_nullDevice) {
        delete m_nullDevice;
        m_nullDevice = nullptr;
        return true;
    }
    for (auto entry = m_devices.begin(); entry != m_devices.end(); ++entry) {
        if (entry->second == device) {
            m_devices.erase(entry);
            delete device;
            return true;
        }
    }
    return false;
}

void CMidiOutDeviceManager::GetDeviceNames(CStringArray* names) {
    const UINT count = midiOutGetNumDevs();
    for (UINT deviceId = 0; deviceId < count; ++deviceId) {
        MIDIOUTCAPS caps;
        if (GetDeviceCaps(deviceId, &caps))
            names->Add(CString(caps.szPname));
    }
}

CMidiOutDevice* CMidiOutDeviceManager::GetWavetableDevice() {
    if (!m_wavetableSearched) {
        m_wavetableSearched = true;
        const UINT count = midiOutGetNumDevs();
        for (UINT deviceId = 0; deviceId < count; ++deviceId) {
            MIDIOUTCAPS caps;
            if (!GetDeviceCaps(deviceId, &caps))
                continue;
            CString lowered = caps.szPname;
            lowered.MakeLower();
            if (lowered.Find("microsoft gs wavetable") >= 0 || caps.wTechnology == MOD_SWSYNTH) {
                m_wavetableName = caps.szPname;
                break;
            }
        }
    }
    if (m_wavetableName.IsEmpty())
        return nullptr;
    const auto found = m_devices.find(m_wavetableName);
    return found == m_devices.end() ? nullptr : found->second;
}

void CMidiOutDeviceManager::CancelLongSends() {
    for (const auto& entry : m_devices)
        entry.second->CancelLongSend();
}
