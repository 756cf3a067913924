#include "midi/MidiSyncMMCSlave.h"

#include "foundation/IniFile.h"
#include "midi/MidiInDevice.h"
#include "midi/MidiInDeviceManager.h"
#include "midi/MidiInEventListenerManager.h"
#include "midi/MidiSyncMTC.h"
#include "midi/PlaybackHost.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"

namespace {

constexpr const char* kSection = "MMCSlave";
constexpr DWORD kMinimumLength = 6;
constexpr DWORD kLocateLength = 13;

} // namespace

CMidiSyncMMCSlave::CMidiSyncMMCSlave(IPlaybackHost* host) : m_host(host) {}

CMidiSyncMMCSlave::~CMidiSyncMMCSlave() {
    Leave();
}

void CMidiSyncMMCSlave::Leave() {
    if (m_listening && m_host)
        if (CMidiInEventListenerManager* listeners = m_host->GetMidiInListeners())
            listeners->RemoveListener(this);
    m_listening = false;
    CMidiInDevice::Release(m_device);
    m_device = nullptr;
}

void CMidiSyncMMCSlave::Exchange(bool save) {
    CIniFile ini("MidiSync.ini", CIniFile::kUserFolder);
    ini.ExchangeString(save, kSection, "MidiDeviceName", &m_deviceName);
    ini.ExchangeBool(save, kSection, "Enable", &m_enabled);
    ini.ExchangeByte(save, kSection, "DeviceID", &m_deviceId);
    Leave();
    if (!m_enabled)
        return;
    CMidiInDeviceManager& manager = CMidiInDeviceManager::GetInstance();
    m_device = manager.OpenByName(m_deviceName);
    if (!m_device->IsOpen()) {
        if (!m_deviceName.IsEmpty())
            OutputMessage(MB_ICONWARNING, "MIDI入力デバイス「%s」が開けませんでした。",
                          m_deviceName.GetString());
        return;
    }
    if (CMidiInEventListenerManager* listeners = m_host ? m_host->GetMidiInListeners() : nullptr) {
        listeners->AddListener(this);
        m_listening = true;
    }
}

void CMidiSyncMMCSlave::OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) {
    if (!m_device || !m_device->IsOpen() || device != m_device->GetHandle())
        return;
    HandleMessage(data, length);
}

bool CMidiSyncMMCSlave::HandleMessage(const BYTE* data, DWORD length) {
    if (!m_enabled || !m_host || !data || length < kMinimumLength)
        return false;
    if (data[0] != 0xF0 || data[1] != 0x7F || data[2] != m_deviceId || data[3] != 0x06)
        return false;
    switch (data[4]) {
    case kStop:
        m_host->StopPlayback(false);
        return true;
    case kPlay:
    case kDeferredPlay:
    case kRecordStrobe:
        if (!m_host->IsPlaying())
            m_host->StartPlayback(m_host->IsLoopMode(), false, false, false);
        return true;
    case kPause:
        if (!m_host->IsPlaying())
            m_host->OnPauseCommand();
        return true;
    case kLocate: {
        // Only the target form: 44H 06H 01H hr mn sc fr ff, without sub-frames.
        if (length != kLocateLength || data[5] != 0x06 || data[6] != 0x01 || data[11] != 0)
            return false;
        const int typeCode = data[7] >> 5 & 3;
        double seconds = 0.0;
        if (!CMidiSyncMTC::SmpteToSeconds(typeCode, data[7] & 0x1F, data[8], data[9], data[10], &seconds))
            return false;
        const CCindelData* song = m_host->GetData();
        if (!song)
            return false;
        m_host->SetPlayPosition(song->SecondsToTick(seconds), true);
        return true;
    }
    default:
        return false;
    }
}
