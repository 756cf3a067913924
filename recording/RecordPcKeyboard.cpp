#include "recording/RecordPcKeyboard.h"

#include <cstring>

#include "midi/MidiInEventListener.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/midi/Midi.h"

CRecordPcKeyboard::CRecordPcKeyboard() {
    std::memset(m_state, 0, sizeof(m_state));
    std::memset(m_sent, kNoNote, sizeof(m_sent));
}

int CRecordPcKeyboard::NoteOf(int noteRow, int octave, bool shift, bool alt) {
    int note = noteRow + 12 * octave;
    if (shift)
        note += 12;
    if (alt)
        note -= 12;
    return note;
}

bool CRecordPcKeyboard::KeyDown(BYTE virtualKey, int noteRow, int octave, int velocity, bool shift, bool alt,
                                BYTE channel, CMidiInEventListener* sink) {
    if (IsHeld(virtualKey))
        return true;
    m_state[virtualKey] |= 0x80;
    const int note = NoteOf(noteRow, octave, shift, alt);
    if (note < 0 || note > 127) {
        m_sent[virtualKey] = kNoNote;
        return true;
    }
    m_sent[virtualKey] = static_cast<BYTE>(note);
    if (sink)
        sink->OnShortMessage(
            nullptr, MakeMidiShortMessage(static_cast<BYTE>(0x90 | (channel & 0x0F)), note, velocity));
    return true;
}

void CRecordPcKeyboard::KeyUp(BYTE virtualKey, BYTE channel, CMidiInEventListener* sink) {
    m_state[virtualKey] &= 0x7F;
    const BYTE note = m_sent[virtualKey];
    m_sent[virtualKey] = kNoNote;
    if (note < 128 && sink)
        sink->OnShortMessage(nullptr,
                             MakeMidiShortMessage(static_cast<BYTE>(0x80 | (channel & 0x0F)), note, 0));
}

void CRecordPcKeyboard::ReleaseAll(BYTE channel, CMidiInEventListener* sink) {
    for (int key = 0; key < 256; ++key) {
        // Its key-up goes to another window: the key counts as released.
        m_state[key] &= 0x7F;
        const BYTE note = m_sent[key];
        m_sent[key] = kNoNote;
        if (note < 128 && sink)
            sink->OnShortMessage(nullptr,
                                 MakeMidiShortMessage(static_cast<BYTE>(0x80 | (channel & 0x0F)), note, 0));
    }
}

void CRecordPcKeyboard::Reset() {
    std::memset(m_sent, kNoNote, sizeof(m_sent));
    for (int key = 0; key < 256; ++key)
        m_state[key] = GetKeyState(key) < 0 ? 0x80 : 0;
}
