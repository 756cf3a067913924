#pragma once

// What the engine knows of the recording dialogs of the user interface. Each is a MIDI input
// listener while it is open: it registers itself with the main frame's
// CMidiInEventListenerManager and removes itself before it closes, asks the MIDI thru whether it
// echoes (CMidiInEventListenerEchoBack::IsActive) and releases the keys it holds
// (ReleaseHeldNotes); the multi-channel recording setup opens input devices by name through
// CMidiInDeviceManager. The main frame keeps at most one of them open, and the edit commands
// tell it apart only by its kind.

#include "midi/MidiInEventListener.h"

class IRecordingDialog : public CMidiInEventListener {
public:
    // The same numbers as the editing host's recording-dialog kinds (editing/EditingServices.h).
    enum EKind : int {
        kKindExclusive = 1, // the system-exclusive recording dialog
        kKindStep = 2,      // the step-recording dialog
        kKindRealtime = 3,  // the real-time recording dialog
    };

    virtual EKind GetRecordingKind() const = 0;
};
