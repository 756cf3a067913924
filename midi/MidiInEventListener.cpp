#include "midi/MidiInEventListener.h"

void CMidiInEventListener::OnShortMessage(HMIDIIN device, DWORD message) {
    const BYTE status = GetMidiStatus(message);
    const BYTE channel = status & 0x0F;
    const BYTE data1 = GetMidiData1(message);
    const BYTE data2 = GetMidiData2(message);
    switch (status & 0xF0) {
    case 0x80:
        OnNoteOff(device, channel, data1);
        break;
    case 0x90:
        if (data2 > 0)
            OnNoteOn(device, channel, data1, data2);
        else
            OnNoteOff(device, channel, data1);
        break;
    case 0xE0:
        OnPitchBend(device, (data2 << 7 | data1) - 8192);
        break;
    default:
        break;
    }
}

void CMidiInEventListener::OnLongMessage(HMIDIIN, const BYTE*, DWORD) {}

void CMidiInEventListener::OnNoteOn(HMIDIIN, BYTE, BYTE, BYTE) {}

void CMidiInEventListener::OnNoteOff(HMIDIIN, BYTE, BYTE) {}

void CMidiInEventListener::OnPitchBend(HMIDIIN, int) {}
