#include "midi/MidiInEventListenerEchoBack.h"

#include "foundation/IniFile.h"
#include "midi/MidiInHost.h"
#include "midi/MidiOutDevice.h"
#include "song/CindelAccessor.h"
#include "song/Track.h"

namespace {

constexpr const char* kEchoBackModeKey = "EchoBackMode";

// The current track's channel and output device; false when there is no current track.
bool GetTarget(BYTE* channel, CMidiOutDevice** device) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track)
        return false;
    *channel = static_cast<BYTE>(track->GetChannel() & 0x0F);
    *device = CCindelAccessor::GetCurrentOutputDevice();
    return true;
}

} // namespace

bool CMidiInEventListenerEchoBack::IsActive() const {
    switch (m_mode) {
    case kModeNever:
        return false;
    case kModeWhileActive:
        return GetMidiInHost()->IsApplicationActive();
    default:
        return true;
    }
}

void CMidiInEventListenerEchoBack::OnShortMessage(HMIDIIN, DWORD message) {
    const BYTE status = GetMidiStatus(message);
    // Data bytes in the status position are no message; system messages are not passed on.
    if (status < 0x80 || status >= 0xF0)
        return;
    if (!GetMidiInHost()->IsInputChannel(status & 0x0F))
        return;
    const BYTE kind = status & 0xF0;
    const BYTE key = GetMidiData1(message);
    BYTE data2 = GetMidiData2(message);
    const bool noteOff = kind == 0x80 || (kind == 0x90 && data2 == 0);
    if (!m_enabled || !IsActive()) {
        // A key sounded before the thru went quiet still gets its note off.
        if (!noteOff || m_heldKeys[key] == 0)
            return;
    }
    if (noteOff)
        m_heldKeys[key] = 0;
    else if (kind == 0x90)
        m_heldKeys[key] = data2;
    // Program change and channel pressure carry one data byte.
    if (kind == 0xC0 || kind == 0xD0)
        data2 = 0;
    BYTE channel = 0;
    CMidiOutDevice* device = nullptr;
    if (!GetTarget(&channel, &device) || !device)
        return;
    device->SendShort(static_cast<DWORD>(kind | channel) | static_cast<DWORD>(key) << 8 |
                      static_cast<DWORD>(data2) << 16);
}

void CMidiInEventListenerEchoBack::ReleaseHeldNotes() {
    BYTE channel = 0;
    CMidiOutDevice* device = nullptr;
    const bool hasTarget = GetTarget(&channel, &device) && device;
    for (int key = 0; key < 128; ++key) {
        if (m_heldKeys[key] == 0)
            continue;
        m_heldKeys[key] = 0;
        if (hasTarget)
            device->SendShort(static_cast<DWORD>(0x80 | channel) | static_cast<DWORD>(key) << 8);
    }
}

void CMidiInEventListenerEchoBack::Exchange(CIniFile* ini, bool save) {
    ini->ExchangeByte(save, "General", kEchoBackModeKey, &m_mode);
}
