#pragma once

// What MIDI input needs of the view and the main frame beyond the song's accessor
// (song/CindelAccessor.h, which gives the current track and its port's output device): the
// MIDI-IN settings the view keeps and the application's active state. The application installs
// its host at start; tests install fakes. Without one every question gets the default answer
// below. All calls come on the user-interface thread.

#include "platform/core/Types.h"

class IMidiInHost {
public:
    virtual ~IMidiInHost() = default;

    // Whether channel (0 to 15) is the MIDI-IN receive channel ("Ch" of "MidiIn.ini"); the MIDI
    // thru passes only messages of that channel. Default: channel 0.
    virtual bool IsInputChannel(BYTE channel);
    // The main frame's application-active flag (the program has the keyboard focus of the
    // desktop). Default: true.
    virtual bool IsApplicationActive();
    // The MIDI-IN setting "DefaultVelocity": incoming note-ons take the current track's default
    // velocity. Default: off.
    virtual bool IsDefaultVelocityOn();
};

// Installs the host (null returns to the defaults); the caller keeps ownership. The getter
// never answers null.
void SetMidiInHost(IMidiInHost* host);
IMidiInHost* GetMidiInHost();
