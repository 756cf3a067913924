#pragma once

// The PC keys of a recording dialog played as a four-octave piano: a key of a note row sends a
// note-on into the main frame's MIDI input (a null device, the MIDI-IN receive channel) and its
// release the note-off, so that every listener takes them for played input. Auto-repeat of a
// held key sends nothing. Keys still held when the dialog closes or loses the focus are
// released with their note-offs, so that no note keeps sounding.

#include "platform/core/Types.h"

class CMidiInEventListener;

class CRecordPcKeyboard {
public:
    // A note that no key remembers.
    static constexpr BYTE kNoNote = 0xFF;

    CRecordPcKeyboard();

    // The note of note row r (0..47) at octave, Shift one octave up, Alt one down; may lie
    // outside 0..127.
    static int NoteOf(int noteRow, int octave, bool shift, bool alt);

    // Key down of a note row: true when the message is consumed (always). A key already held
    // (auto-repeat) sends nothing; a note outside 0..127 sends nothing either.
    bool KeyDown(BYTE virtualKey, int noteRow, int octave, int velocity, bool shift, bool alt, BYTE channel,
                 CMidiInEventListener* sink);
    // Key up: the note-off of the note the key sent, when it sent one.
    void KeyUp(BYTE virtualKey, BYTE channel, CMidiInEventListener* sink);
    // Every key that still sounds gets its note-off and counts as released (its key-up will reach
    // another window).
    void ReleaseAll(BYTE channel, CMidiInEventListener* sink);
    // Forgets every note (without note-offs) and takes the key states from the keys the program
    // has seen held, which then send no note until pressed again.
    void Reset();

    bool IsHeld(BYTE virtualKey) const { return (m_state[virtualKey] & 0x80) != 0; }

private:
    BYTE m_state[256];
    BYTE m_sent[256];
};
