#include "midi/MidiSyncMTC.h"

#include <algorithm>
#include <cmath>

#include "foundation/IniFile.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiOutDeviceManager.h"
#include "midi/PlaybackHost.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"

namespace {

constexpr const char* kIniFileName = "MidiSync.ini";
constexpr const char* kSection = "MTCMaster";

const SMtcFrameKind kFrameKinds[CMidiSyncMTC::kFrameKindCount] = {
    {"SMPTE Non-Drop (29.97 fps)", 29.97, 3, false}, {"SMPTE Non-Drop 30 (30 fps)", 30.0, 3, false},
    {"SMPTE Drop (29.97 fps)", 29.97, 2, true},      {"SMPTE EBU (25 fps)", 25.0, 1, false},
    {"SMPTE Film Sync (24 fps)", 24.0, 0, false},
};

// 29.97 frames per second are labelled 30 to a second.
constexpr long long kLabelsPerSecond2997 = 30;
// Drop frame: ten minutes hold 17982 frames, a minute not divisible by ten 1798.
constexpr long long kDropFramesPer10Minutes = 17982;
constexpr long long kDropFramesPerMinute = 1798;

int LabelsPerSecond(const SMtcFrameKind& kind) {
    return kind.framesPerSecond > 29.0 && kind.framesPerSecond < 30.0
               ? static_cast<int>(kLabelsPerSecond2997)
               : static_cast<int>(std::lround(kind.framesPerSecond));
}

} // namespace

const SMtcFrameKind& CMidiSyncMTC::GetFrameKind(int kind) {
    return kFrameKinds[kind >= 0 && kind < kFrameKindCount ? kind : 1];
}

bool CMidiSyncMTC::SmpteToSeconds(int typeCode, int hours, int minutes, int seconds, int frames,
                                  double* result) {
    static const double kRates[4] = {24.0, 25.0, 29.97, 30.0};
    if (typeCode < 0 || typeCode > 3)
        return false;
    if (typeCode == 2) {
        // A drop-frame label: the labels 0 and 1 of every minute not divisible by ten do not
        // exist, so the frames that have passed are fewer than the label counts.
        const long long totalMinutes = 60LL * hours + minutes;
        const long long frameNumber = (60LL * totalMinutes + seconds) * kLabelsPerSecond2997 + frames -
                                      2 * (totalMinutes - totalMinutes / 10);
        *result = static_cast<double>(frameNumber) / kRates[2];
        return true;
    }
    *result = hours * 3600.0 + minutes * 60.0 + seconds + frames / kRates[typeCode];
    return true;
}

CMidiSyncMTCMaster::~CMidiSyncMTCMaster() {
    ReleaseDevice();
}

void CMidiSyncMTCMaster::ReleaseDevice() {
    if (m_ownsDevice)
        CMidiOutDevice::Release(m_device);
    m_device = nullptr;
    m_ownsDevice = false;
}

void CMidiSyncMTCMaster::Exchange(bool save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    ini.ExchangeString(save, kSection, "MidiDeviceName", &m_deviceName);
    ini.ExchangeInt(save, kSection, "FrameKind", &m_frameKind);
    ini.ExchangeBool(save, kSection, "Enable", &m_enabled);
    ReleaseDevice();
    if (!m_enabled)
        return;
    CMidiOutDeviceManager& manager = CMidiOutDeviceManager::GetInstance();
    m_device = manager.OpenByName(m_deviceName);
    m_ownsDevice = true;
    if (!m_deviceName.IsEmpty() && m_device == manager.GetNullDevice())
        OutputMessage(MB_ICONWARNING, "MIDI出力デバイス「%s」が開けませんでした。", m_deviceName.GetString());
}

void CMidiSyncMTCMaster::AttachDevice(CMidiOutDevice* device) {
    ReleaseDevice();
    m_device = device;
}

bool CMidiSyncMTCMaster::IsUsable() const {
    return m_enabled && m_device && (!m_ownsDevice || m_device->IsOpen());
}

void CMidiSyncMTCMaster::Start(const CCindelData* song, double position, IPlaybackClock& clock) {
    m_song = song;
    m_clock = &clock;
    m_elapsed = 0.0;
    m_lastClock = clock.NowMicroseconds();
    m_nextQuarterFrame = 250.0 / GetFrameKind(m_frameKind).framesPerSecond;
    SetTime(song ? song->TickToSeconds(0, position) : 0.0);
    m_lastPosition = position;
    m_position = position;
    m_nextType = 0;
    SendQuarterFrame();
}

void CMidiSyncMTCMaster::Update(double position, DWORD lookAheadMicroseconds) {
    if (!m_clock)
        return;
    m_position = position;
    const std::uint64_t now = m_clock->NowMicroseconds();
    if (now == m_lastClock)
        return;
    if (now < m_lastClock) {
        m_lastClock = now;
        return;
    }
    m_elapsed += static_cast<double>(now - m_lastClock) / 1000.0;
    m_lastClock = now;
    const double interval = 250.0 / GetFrameKind(m_frameKind).framesPerSecond;
    const double reach = m_elapsed + lookAheadMicroseconds / 1000.0;
    while (m_nextQuarterFrame <= reach) {
        const double ahead = (m_nextQuarterFrame - m_elapsed) * 1000.0;
        SendQuarterFrame(lookAheadMicroseconds == 0 ? 0
                                                    : static_cast<std::uint64_t>(static_cast<double>(now) +
                                                                                 std::max(ahead, -1000.0)));
        m_nextQuarterFrame += interval;
    }
}

void CMidiSyncMTCMaster::SetTime(double seconds) {
    m_currentTime = seconds;
    const SMtcFrameKind& kind = GetFrameKind(m_frameKind);
    // The frames that have passed; the small addition keeps a time computed from ticks that
    // lies on a frame from falling just short of it.
    long long frameNumber = static_cast<long long>(std::floor(seconds * kind.framesPerSecond + 1e-6));
    if (frameNumber < 0)
        frameNumber = 0;
    if (kind.dropFrame) {
        const long long tens = frameNumber / kDropFramesPer10Minutes;
        const long long rest = frameNumber % kDropFramesPer10Minutes;
        frameNumber += 18 * tens + (rest > 1 ? 2 * ((rest - 2) / kDropFramesPerMinute) : 0);
    }
    const long long labels = LabelsPerSecond(kind);
    m_frames = static_cast<int>(frameNumber % labels);
    const long long wholeSeconds = frameNumber / labels;
    m_seconds = static_cast<int>(wholeSeconds % 60);
    m_minutes = static_cast<int>(wholeSeconds / 60 % 60);
    m_hours = static_cast<int>(std::min<long long>(wholeSeconds / 3600, 0x7FFFFFFF));
}

void CMidiSyncMTCMaster::SendQuarterFrame(std::uint64_t due) {
    int data = 0;
    switch (m_nextType) {
    case 0:
        // The label of the next eight quarter frames: the time at this moment.
        if (m_position > m_lastPosition)
            SetTime(m_currentTime + (m_song ? m_song->TickToSeconds(m_lastPosition, m_position) : 0.0));
        else if (m_position < m_lastPosition)
            SetTime(m_song ? m_song->TickToSeconds(0, m_position) : 0.0);
        m_lastPosition = m_position;
        data = 0x00 + (m_frames & 0x0F);
        break;
    case 1:
        data = 0x10 + (m_frames >> 4 & 1);
        break;
    case 2:
        data = 0x20 + (m_seconds & 0x0F);
        break;
    case 3:
        data = 0x30 + (m_seconds >> 4 & 3);
        break;
    case 4:
        data = 0x40 + (m_minutes & 0x0F);
        break;
    case 5:
        data = 0x50 + (m_minutes >> 4 & 3);
        break;
    case 6:
        data = 0x60 + (m_hours & 0x0F);
        break;
    default:
        data = 0x70 + (GetFrameKind(m_frameKind).rateCode << 1) + (m_hours >> 4 & 1);
        break;
    }
    if (m_device)
        m_device->SendShortAt(0xF1u | static_cast<DWORD>(data) << 8, due);
    m_nextType = (m_nextType + 1) % 8;
}
