#pragma once

// The main frame's list of MIDI input listeners: every message that reaches it goes to each
// registered listener in registration order, while the list is enabled. The preferences dialog
// disables it while it is open, so that no input reaches any listener meanwhile. Listeners are
// not owned; one that goes away removes itself first.
//
// Threads: the user-interface thread only. A listener may add or remove listeners (itself too)
// while it is being called: a listener removed meanwhile is not called any more for the current
// message, one added meanwhile first hears the next message.

#include <vector>

#include "midi/MidiInEventListener.h"

class CMidiInEventListenerManager : public CMidiInEventListener {
public:
    CMidiInEventListenerManager() = default;

    // Hand the message to every listener in list order, when enabled.
    void OnShortMessage(HMIDIIN device, DWORD message) override;
    void OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) override;

    // Removes an earlier registration of the same listener, then appends it at the end.
    void AddListener(CMidiInEventListener* listener);
    // Removes the listener when it is registered.
    void RemoveListener(CMidiInEventListener* listener);
    bool HasListener(const CMidiInEventListener* listener) const;
    int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    template <class Call> void Dispatch(Call call);

    bool m_enabled = true;
    std::vector<CMidiInEventListener*> m_listeners;
};
