#include "midi/MidiInDevice.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "midi/MidiInDeviceManager.h"
#include "platform/midi/MidiInQueue.h"

namespace {

constexpr int kDefaultBufferCount = 15;
constexpr int kDefaultBufferSize = 2048;
// Bounds of the settings, so that a damaged settings file cannot make a device allocate
// without limit: at most 256 buffers of at most the layer's largest block (16 MB a device).
constexpr int kMaximumBufferCount = 256;
constexpr int kMaximumBufferSize = static_cast<int>(kMidiMaxBlockLength);

int g_bufferCount = kDefaultBufferCount;
int g_bufferSize = kDefaultBufferSize;

} // namespace

CMidiInDevice::~CMidiInDevice() {
    Close();
}

void CMidiInDevice::OnDriverMessage(HMIDIIN handle, UINT message, DWORD_PTR, DWORD_PTR param1, DWORD_PTR) {
    CMidiInDeviceManager::GetInstance().OnDeviceMessage(handle, message, param1);
}

bool CMidiInDevice::Open(UINT deviceId) {
    Close();
    if (IsOpen())
        return false;
    HMIDIIN handle = nullptr;
    if (midiInOpen(&handle, deviceId, &CMidiInDevice::OnDriverMessage, 0,
                   &CMidiInQueue::GetUserInterfaceQueue()) != MMSYSERR_NOERROR ||
        !handle)
        return false;
    m_handle = handle;
    MIDIINCAPS caps;
    m_name = midiInGetDevCaps(deviceId, &caps, sizeof caps) == MMSYSERR_NOERROR ? CString(caps.szPname)
                                                                                : CString();
    // The buffers go to the driver before input starts, so that a system-exclusive message that
    // arrives at once finds them.
    const int size = GetSysExBufferSize();
    for (int index = 0; index < GetSysExBufferCount(); ++index) {
        auto buffer = std::make_unique<SBuffer>();
        buffer->data = std::make_unique<char[]>(static_cast<size_t>(size));
        buffer->header.lpData = buffer->data.get();
        buffer->header.dwBufferLength = static_cast<DWORD>(size);
        // A buffer the driver refuses is kept unused; input goes on with the others.
        if (midiInPrepareHeader(handle, &buffer->header, sizeof(MIDIHDR)) == MMSYSERR_NOERROR)
            midiInAddBuffer(handle, &buffer->header, sizeof(MIDIHDR));
        m_buffers.push_back(std::move(buffer));
    }
    if (midiInStart(handle) != MMSYSERR_NOERROR) {
        Close();
        return false;
    }
    return true;
}

bool CMidiInDevice::Close() {
    if (!m_handle)
        return true;
    midiInReset(m_handle);
    for (std::unique_ptr<SBuffer>& buffer : m_buffers) {
        // A buffer the driver does not give back may still be written into: it is left alone.
        if (midiInUnprepareHeader(m_handle, &buffer->header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR)
            static_cast<void>(buffer.release());
    }
    m_buffers.clear();
    // Also drops the device's messages still queued, among them the buffers the reset returned.
    if (midiInClose(m_handle) != MMSYSERR_NOERROR)
        return false;
    m_handle = nullptr;
    m_name.Empty();
    return true;
}

bool CMidiInDevice::HasBuffer(const BYTE* data) const {
    if (!data)
        return false;
    return std::any_of(m_buffers.begin(), m_buffers.end(), [&](const std::unique_ptr<SBuffer>& buffer) {
        return reinterpret_cast<const BYTE*>(buffer->data.get()) == data;
    });
}

bool CMidiInDevice::HasHeader(const MIDIHDR* header) const {
    if (!header)
        return false;
    return std::any_of(m_buffers.begin(), m_buffers.end(),
                       [&](const std::unique_ptr<SBuffer>& buffer) { return &buffer->header == header; });
}

void CMidiInDevice::Release(CMidiInDevice* device) {
    if (!device || device->m_refCount <= 0)
        return;
    if (--device->m_refCount == 0)
        CMidiInDeviceManager::GetInstance().RemoveDevice(device);
}

void ExchangeSysExBufferSettings(CIniFile* ini, bool save) {
    ini->ExchangeInt(save, "General", "SysExBufCount", &g_bufferCount);
    ini->ExchangeInt(save, "General", "SysExBufSize", &g_bufferSize);
    g_bufferCount = std::clamp(g_bufferCount, 0, kMaximumBufferCount);
    g_bufferSize = std::clamp(g_bufferSize, 1, kMaximumBufferSize);
}

int GetSysExBufferCount() {
    return g_bufferCount;
}

int GetSysExBufferSize() {
    return g_bufferSize;
}
