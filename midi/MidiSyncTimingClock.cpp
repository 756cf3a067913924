#include "midi/MidiSyncTimingClock.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "midi/MidiOutDevice.h"
#include "midi/PlaybackHost.h"

namespace {

constexpr DWORD kTimingClock = 0xF8;
constexpr int kClocksPerQuarterNote = 24;

} // namespace

CMidiSyncTimingClockMaster::CMidiSyncTimingClockMaster() {
    // Begin runs on the playback thread; it never needs to allocate there.
    m_devices.reserve(16);
}

void CMidiSyncTimingClockMaster::Exchange(bool save) {
    CIniFile ini("MidiSync.ini", CIniFile::kUserFolder);
    ini.ExchangeBool(save, "TimingClock", "Enable", &m_enabled);
}

void CMidiSyncTimingClockMaster::Begin(CMidiOutDevice* const* portDevices, int portCount, int resolution) {
    m_devices.clear();
    if (!m_enabled)
        return;
    for (int port = 0; port < portCount; ++port) {
        CMidiOutDevice* device = portDevices[port];
        if (device && std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
            m_devices.push_back(device);
    }
    // Kept fractional, so that a resolution that 24 does not divide still gives 24 clocks to a
    // quarter note.
    m_step = static_cast<double>(std::max(1, resolution)) / kClocksPerQuarterNote;
}

void CMidiSyncTimingClockMaster::Reset(const double* position) {
    if (!m_enabled)
        return;
    SendClock();
    m_lastClock = *position;
}

void CMidiSyncTimingClockMaster::Update(const double* position, const IPlaybackSchedule* schedule) {
    if (!m_enabled)
        return;
    if (schedule) {
        while (schedule->GetHorizon() >= m_lastClock + m_step) {
            SendClock(schedule->GetDueTime(m_lastClock + m_step));
            m_lastClock += m_step;
        }
        return;
    }
    while (*position >= m_lastClock + m_step) {
        SendClock();
        m_lastClock += m_step;
    }
}

void CMidiSyncTimingClockMaster::SendClock(std::uint64_t due) {
    for (CMidiOutDevice* device : m_devices)
        device->SendShortAt(kTimingClock, due);
}
