#include "midi/MidiOutDeviceManager.h"

namespace {

bool GetDeviceCaps(UINT deviceId, MIDIOUTCAPS* caps) {
    return midiOutGetDevCaps(deviceId, caps, sizeof *caps) == MMSYSERR_NOERROR;
}

} // namespace

CMidiOutDeviceManager::CMidiOutDeviceManager() = default;

CMidiOutDeviceManager::~CMidiOutDeviceManager() = default;

CMidiOutDeviceManager& CMidiOutDeviceManager::GetInstance() {
    static CMidiOutDeviceManager manager;
    return manager;
}

CMidiOutDevice* CMidiOutDeviceManager::OpenById(UINT deviceId) {
    MIDIOUTCAPS caps;
    // The index refers to the current list; listing again here could move it to another device.
    if (!GetDeviceCaps(deviceId, &caps))
        return m_devices.ShareNull();
    const CString name = caps.szPname;
    if (CMidiOutDevice* shared = m_devices.Share(name))
        return shared;
    auto* device = new CMidiOutDevice;
    if (!device->Open(deviceId)) {
        delete device;
        return m_devices.ShareNull();
    }
    m_devices.Add(name, device);
    return device;
}

CMidiOutDevice* CMidiOutDeviceManager::OpenByName(const CString& name) {
    if (name.IsEmpty())
        return m_devices.ShareNull();
    // A device that is open already is shared without listing the devices again.
    if (CMidiOutDevice* shared = m_devices.Share(name))
        return shared;
    const UINT count = midiOutGetNumDevs();
    for (UINT deviceId = 0; deviceId < count; ++deviceId) {
        MIDIOUTCAPS caps;
        if (GetDeviceCaps(deviceId, &caps) && name == caps.szPname)
            return OpenById(deviceId);
    }
    return m_devices.ShareNull();
}

bool CMidiOutDeviceManager::RemoveDevice(CMidiOutDevice* device) {
    return m_devices.Remove(device);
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
    // Searched until found: a list without one (no synthesizer could start yet) is asked again.
    if (m_wavetableName.IsEmpty()) {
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
    return m_devices.Find(m_wavetableName);
}

void CMidiOutDeviceManager::CancelLongSends() {
    for (const auto& entry : m_devices)
        entry.second->CancelLongSend();
}
