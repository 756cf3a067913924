#include "midi/MidiInDeviceManager.h"

#include <algorithm>

#include "midi/MidiInEventListener.h"
#include "midi/MidiInHost.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/Track.h"

namespace {

bool GetDeviceCaps(UINT deviceId, MIDIINCAPS* caps) {
    return midiInGetDevCaps(deviceId, caps, sizeof *caps) == MMSYSERR_NOERROR;
}

} // namespace

CMidiInDeviceManager::CMidiInDeviceManager() = default;

CMidiInDeviceManager::~CMidiInDeviceManager() = default;

CMidiInDeviceManager& CMidiInDeviceManager::GetInstance() {
    static CMidiInDeviceManager manager;
    return manager;
}

CMidiInDevice* CMidiInDeviceManager::OpenById(UINT deviceId) {
    MIDIINCAPS caps;
    if (deviceId >= midiInGetNumDevs() || !GetDeviceCaps(deviceId, &caps))
        return m_devices.ShareNull();
    const CString name = caps.szPname;
    if (CMidiInDevice* shared = m_devices.Share(name))
        return shared;
    auto* device = new CMidiInDevice;
    if (!device->Open(deviceId)) {
        delete device;
        return m_devices.ShareNull();
    }
    m_devices.Add(name, device);
    return device;
}

CMidiInDevice* CMidiInDeviceManager::OpenByName(const CString& name) {
    if (name.IsEmpty())
        return m_devices.ShareNull();
    // A device that is open already is shared without listing the devices again.
    if (CMidiInDevice* shared = m_devices.Share(name))
        return shared;
    const UINT count = midiInGetNumDevs();
    for (UINT deviceId = 0; deviceId < count; ++deviceId) {
        MIDIINCAPS caps;
        if (GetDeviceCaps(deviceId, &caps) && name == caps.szPname)
            return OpenById(deviceId);
    }
    return m_devices.ShareNull();
}

bool CMidiInDeviceManager::RemoveDevice(CMidiInDevice* device) {
    return m_devices.Remove(device);
}

void CMidiInDeviceManager::GetDeviceNames(CStringArray* names) {
    const UINT count = midiInGetNumDevs();
    for (UINT deviceId = 0; deviceId < count; ++deviceId) {
        MIDIINCAPS caps;
        if (GetDeviceCaps(deviceId, &caps))
            names->Add(CString(caps.szPname));
    }
}

CMidiInDevice* CMidiInDeviceManager::FindDevice(HMIDIIN handle) const {
    if (!handle)
        return nullptr;
    for (const auto& entry : m_devices) {
        if (entry.second->GetHandle() == handle)
            return entry.second;
    }
    return nullptr;
}

bool CMidiInDeviceManager::IsOwnHeader(HMIDIIN device, const MIDIHDR* header) const {
    const CMidiInDevice* owner = FindDevice(device);
    // The header is read only once it is known to be one of the device's own.
    return owner && owner->HasHeader(header) &&
           owner->HasBuffer(reinterpret_cast<const BYTE*>(header->lpData)) && header->dwBytesRecorded > 0;
}

void CMidiInDeviceManager::OnDeviceMessage(HMIDIIN handle, UINT message, DWORD_PTR param1) {
    if (message == MIM_DATA)
        OnShortData(handle, static_cast<DWORD>(param1));
    else if (message == MIM_LONGDATA)
        OnLongData(handle, reinterpret_cast<MIDIHDR*>(param1));
}

void CMidiInDeviceManager::OnShortData(HMIDIIN handle, DWORD message) {
    if (!FindDevice(handle))
        return;
    const BYTE status = GetMidiStatus(message);
    if ((status & 0xF0) == 0x90 && GetMidiData2(message) > 0 && GetMidiInHost()->IsDefaultVelocityOn()) {
        if (const CTrack* track = CCindelAccessor::GetCurrentTrack()) {
            // Kept a note on: a stored default of 0 would turn it into a note off.
            const DWORD velocity = std::clamp<DWORD>(track->GetDefaultVelocity(), 1, 127);
            message = (message & 0xFFFF) | velocity << 16;
        }
    }
    if (m_receiver)
        m_receiver->OnShortMessage(handle, message);
}

void CMidiInDeviceManager::OnLongData(HMIDIIN handle, MIDIHDR* header) {
    if (!IsOwnHeader(handle, header))
        return;
    const DWORD length = std::min(header->dwBytesRecorded, header->dwBufferLength);
    if (m_receiver)
        m_receiver->OnLongMessage(handle, reinterpret_cast<const BYTE*>(header->lpData), length);
    // A listener may have closed the device meanwhile, and with it freed the buffer.
    const CMidiInDevice* owner = FindDevice(handle);
    if (!owner || !owner->HasHeader(header))
        return;
    MMRESULT result = midiInUnprepareHeader(handle, header, sizeof(MIDIHDR));
    if (result != MMSYSERR_NOERROR) {
        OutputMessage(MB_ICONWARNING, "midiInUnprepareHeader Error:%d", static_cast<int>(result));
        return;
    }
    header->dwFlags = 0;
    header->dwBytesRecorded = 0;
    result = midiInPrepareHeader(handle, header, sizeof(MIDIHDR));
    if (result != MMSYSERR_NOERROR) {
        OutputMessage(MB_ICONWARNING, "midiInPrepareHeader Error:%d", static_cast<int>(result));
        return;
    }
    result = midiInAddBuffer(handle, header, sizeof(MIDIHDR));
    if (result != MMSYSERR_NOERROR)
        OutputMessage(MB_ICONWARNING, "midiInAddBuffer Error:%d", static_cast<int>(result));
}
