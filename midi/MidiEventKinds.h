#pragma once

// The event kinds that live in this folder because they send through the instrument
// definitions and the output devices: program change (2), control change (3) and
// system-exclusive message (4). The song's event factory creates them once they are
// registered; the application and every test that loads songs with these kinds call
// RegisterMidiEventKinds at start, on the user-interface thread.

// Registers the three kinds and their readers with the event factory.
void RegisterMidiEventKinds();
