#pragma once

// The interface of every consumer of MIDI input: the MIDI thru, the MMC slave, the event list's
// MIDI input and the recording dialogs. The main frame's CMidiInEventListenerManager
// (midi/MidiInEventListenerManager.h) hands each message to its listeners in registration order.
//
// Threads: every call comes on the user-interface thread, while it drains the MIDI input queue.

#include "platform/midi/Midi.h"

class CMidiInEventListener {
public:
    CMidiInEventListener() = default;
    CMidiInEventListener(const CMidiInEventListener&) = delete;
    CMidiInEventListener& operator=(const CMidiInEventListener&) = delete;
    virtual ~CMidiInEventListener() = default;

    // A short message of device packed as status + data 1 x 100H + data 2 x 10000H. The base
    // decodes it: note off (also a note on with velocity 0), note on and pitch bend reach the
    // operations below; every other message is ignored. Data bytes are taken as 7 bits.
    virtual void OnShortMessage(HMIDIIN device, DWORD message);
    // A filled system-exclusive buffer of device: length bytes (1 to the buffer size) of a
    // system-exclusive message, which may continue in the next buffer. The base ignores it.
    virtual void OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length);
    // Channels are 0 to 15, keys and velocities 0 to 127 (velocity above 0 for a note on).
    virtual void OnNoteOn(HMIDIIN device, BYTE channel, BYTE key, BYTE velocity);
    virtual void OnNoteOff(HMIDIIN device, BYTE channel, BYTE key);
    // value -8192 to 8191, 0 at the centre.
    virtual void OnPitchBend(HMIDIIN device, int value);
};

// The parts of a packed short message.
inline BYTE GetMidiStatus(DWORD message) {
    return static_cast<BYTE>(message & 0xFF);
}
inline BYTE GetMidiData1(DWORD message) {
    return static_cast<BYTE>((message >> 8) & 0x7F);
}
inline BYTE GetMidiData2(DWORD message) {
    return static_cast<BYTE>((message >> 16) & 0x7F);
}
