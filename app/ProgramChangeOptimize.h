#pragma once

// After a Standard MIDI File import: bank select MSB (controller 0), bank select LSB (controller
// 32) and a program change in a row become one program change with the bank and the voice name,
// when the instrument definition of the track's port lists exactly that voice.

class CCindelData;
class CModule;

// The song is changed in place, outside the undo history (it runs on a freshly imported song).
// modules[port] is the definition of view port port (0..15), null for none.
void OptimizeProgramChanges(CCindelData* song, CModule* const* modules);
