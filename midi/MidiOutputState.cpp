#include "midi/MidiOutputState.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

constexpr int kBankSelect = 0;
constexpr int kBankSelectLsb = 32;
constexpr int kSustain = 64;
constexpr int kAllSoundOff = 120;

// The controller values of a channel after a reset; the others are 0.
BYTE ResetControllerValue(int number) {
    switch (number) {
    case 7:
        return 100;
    case 10:
        return 64;
    case 11:
        return 127;
    case 91:
        return 40;
    default:
        return number >= 71 && number <= 78 ? 64 : 0;
    }
}

} // namespace

bool CMidiOutDeviceState::CChannel::HasSoundingNote() const {
    for (int word = 0; word < 4; ++word)
        if (m_sounding[word].load(kRelaxed) != 0)
            return true;
    return false;
}

void CMidiOutDeviceState::CChannel::Reset() {
    ClearSet(m_sounding);
    ClearSet(m_sustained);
    for (int number = 0; number < 128; ++number)
        m_controllers[number].store(ResetControllerValue(number), kRelaxed);
    m_pitchBend.store(0, kRelaxed);
    m_program.store(0, kRelaxed);
    m_peakVelocity.store(0, kRelaxed);
}

CMidiOutDeviceState::CMidiOutDeviceState() {
    Reset();
}

void CMidiOutDeviceState::Reset() {
    for (CChannel& channel : m_channels)
        channel.Reset();
}

void CMidiOutDeviceState::Update(DWORD message) {
    const int status = static_cast<int>(message & 0xF0);
    CChannel& channel = m_channels[message & 0x0F];
    const int data1 = static_cast<int>((message >> 8) & 0x7F);
    const int data2 = static_cast<int>((message >> 16) & 0x7F);
    switch (status) {
    case 0x90:
        if (data2 > 0) {
            CChannel::SetBit(channel.m_sounding, data1);
            if (data2 > channel.m_peakVelocity.load(kRelaxed))
                channel.m_peakVelocity.store(static_cast<BYTE>(data2), kRelaxed);
            break;
        }
        [[fallthrough]]; // a note on with velocity 0 is a note off
    case 0x80:
        CChannel::ClearBit(channel.m_sounding, data1);
        if (channel.m_controllers[kSustain].load(kRelaxed) >= 64)
            CChannel::SetBit(channel.m_sustained, data1);
        else if (!channel.HasSoundingNote())
            channel.m_peakVelocity.store(0, kRelaxed);
        break;
    case 0xB0:
        channel.m_controllers[data1].store(static_cast<BYTE>(data2), kRelaxed);
        if (data1 == kSustain && data2 <= 63) {
            CChannel::ClearSet(channel.m_sustained);
            if (!channel.HasSoundingNote())
                channel.m_peakVelocity.store(0, kRelaxed);
        } else if (data1 == kAllSoundOff && data2 == 0) {
            CChannel::ClearSet(channel.m_sounding);
            CChannel::ClearSet(channel.m_sustained);
            channel.m_peakVelocity.store(0, kRelaxed);
        }
        break;
    case 0xC0:
        channel.m_program.store(data1 | (channel.m_controllers[kBankSelect].load(kRelaxed) << 8) |
                                    (channel.m_controllers[kBankSelectLsb].load(kRelaxed) << 16),
                                kRelaxed);
        break;
    case 0xE0:
        channel.m_pitchBend.store(((data2 << 7) | data1) - 8192, kRelaxed);
        break;
    default:
        // Key and channel pressure, system messages and bytes that are no status.
        break;
    }
}
