#pragma once

// The MIDI thru: channel messages of the MIDI-IN receive channel are sent on to the output
// device of the current track's port, on the current track's channel, so that the player hears
// the instrument the track plays. Keys it passed on are remembered until their note off, so
// that they can be released when the current track changes.
//
// Threads: the user-interface thread; the only output to another thread's objects is
// CMidiOutDevice::SendShort.

#include "midi/MidiInEventListener.h"

class CIniFile;

class CMidiInEventListenerEchoBack : public CMidiInEventListener {
public:
    // "EchoBackMode" of "MidiIn.ini".
    enum EMode : BYTE {
        kModeNever = 0,
        kModeWhileActive = 1, // only while the program is the active application
        kModeAlways = 2,
    };

    CMidiInEventListenerEchoBack() = default;

    // The thru of one message: nothing while disabled or inactive, for system messages
    // (F0H and above) and for channels other than the receive channel; else the held keys are
    // updated and the message goes out with the current track's channel. A note off of a held
    // key goes out even while the thru is disabled or inactive, so that no note is left sounding.
    void OnShortMessage(HMIDIIN device, DWORD message) override;

    // Mode 0 false, mode 1 the application's active state, any other mode true.
    bool IsActive() const;
    // Sends a note off (80H | channel, key, 0) on the current track's port and channel for
    // every held key and forgets them. The view calls it before the current track or the tracks
    // change; the preferences and recording dialogs call it too.
    void ReleaseHeldNotes();

    // "EchoBackMode" in section "General".
    void Exchange(CIniFile* ini, bool save);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    BYTE GetMode() const { return m_mode; }
    void SetMode(BYTE mode) { m_mode = mode; }
    // The velocity of the note on that is held on key (0 to 127), 0 when the key is not held.
    BYTE GetHeldVelocity(BYTE key) const { return m_heldKeys[key & 0x7F]; }

private:
    bool m_enabled = true;
    BYTE m_mode = kModeAlways;
    BYTE m_heldKeys[128] = {};
};
