#pragma once

// How a control-change event becomes MIDI bytes. A plain controller is one short message; an
// event whose id names a controller macro of the track's instrument definition runs the macro's
// data template (compiled once, when the definition was read, into CControlChangeMacro::SData
// words), substituting the event's value and gate, the channel and the port into the variable
// words, and sends the short messages and system-exclusive blocks in template order. Playback,
// auditions and Standard MIDI File export (through a capture device) all come here, so all
// three produce the same bytes.
//
// The send parses nothing and allocates nothing: it walks the compiled words, and blocks are
// assembled in a CSendBuffer of the calling thread, so that the playback thread and an audition
// on the user-interface thread never share memory.

#include <cstdint>

#include "instruments/ControlChangeMacro.h"
#include "platform/midi/Midi.h"

class CMidiOutDevice;

// What the variable words of a template are rendered from.
struct SMacroRenderValues {
    long long m_value = 0; // the event's value plus the value parameter's offset
    long long m_gate = 0;  // the event's gate plus the gate parameter's offset
    int m_channel = 0;     // 0..15
    int m_port = 0;        // the output port of the track being played (0 = A)
};

// The value of one argument word: a number's value, a variable word's rendering, 0 for
// "#NONE", command words and checksum brackets.
int RenderMacroDataWord(const CControlChangeMacro::SData& word, const SMacroRenderValues& values);

// Runs the macro's template to the device. A command with fewer argument words than it needs
// ends the send; a block with a second "[", a "]" without "[" or a second "]", or without its
// F7H ends it without sending any of that block. False when the send ended early. Every message
// goes with the due time (CMidiOutDevice::SendShortAt; kMidiSendNow: at once).
bool SendControlChangeMacro(const CControlChangeMacro& macro, const SMacroRenderValues& values,
                            CMidiOutDevice& device, std::uint64_t due = kMidiSendNow);
