#pragma once

// How keys are named and parsed everywhere in the program: the pitch-class names (the default
// spelling or the spelling of the key in force), the octave numbering and the settings that
// control them. Keys are MIDI note numbers 0..127; key 60 is C4, or C3 with "Note60C3".

#include <memory>

#include "platform/core/String.h"

class CEventBase;
class CIniFile;

// Process-wide switches, stored in "EventList.ini" with the event list's settings. Read and
// written on the user-interface thread.
struct SNoteNameSettings {
    bool m_visibleRhythmNoteNumber = false; // "VisibleRhyNoteNum": drum names show the key first
    bool m_syncLabelKey = false;            // "SyncLabelKey": names follow the key in force
    bool m_note60C3 = false;                // "Note60C3": key 60 is C3
};
SNoteNameSettings& GetNoteNameSettings();

// The key-table index in force at tick in the view's current song; 0 (C major) without a song.
int GetKeySignatureInForce(int tick);

// The two-character name of key mod 12 and its octave. With "SyncLabelKey" on and tick >= 0 the
// name is spelled in the key in force at tick.
void GetNoteName(int key, int tick, CString* name, int* octave);
// "%s%2d [%3d]" of name, octave and key.
CString FormatNoteName(int key, int tick);
// Style 0 "%d" of the key; 1 "%s%2d [%3d]"; 2 "%3d %s%2d"; 3 "%s%2d %3d" (name, octave, key in
// the order of each format). Any other style is style 0.
CString FormatNoteNameStyled(int key, int tick, int style);
// Parses a typed key: a plain number, or a note name with optional accidental ("#", "b", or
// "+" and "-") and octave. Without an octave the octave of currentKey is taken, or the default
// octave when currentKey is -1. *key is 0..127 on success; false when the text names no key.
bool ParseNoteName(int* key, CString text, int currentKey, int tick);
// A new note when velocity and gate are both non-zero, else a new rest with the three values.
std::unique_ptr<CEventBase> MakeNoteOrRest(int key, int velocity, int gate);
// Exchanges the three settings under their keys in the file's default section.
void LoadSaveNoteNameSettings(bool save, CIniFile* file);
