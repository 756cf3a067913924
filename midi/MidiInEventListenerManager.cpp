#include "midi/MidiInEventListenerManager.h"

#include <algorithm>

template <class Call> void CMidiInEventListenerManager::Dispatch(Call call) {
    if (!m_enabled)
        return;
    // A copy, because a listener may change the list; each one is looked up again before it is
    // called, so that one removed (and perhaps destroyed) meanwhile is skipped.
    const std::vector<CMidiInEventListener*> listeners = m_listeners;
    for (CMidiInEventListener* listener : listeners) {
        if (m_enabled && HasListener(listener))
            call(listener);
    }
}

void CMidiInEventListenerManager::OnShortMessage(HMIDIIN device, DWORD message) {
    Dispatch([&](CMidiInEventListener* listener) { listener->OnShortMessage(device, message); });
}

void CMidiInEventListenerManager::OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) {
    if (!data || length == 0)
        return;
    Dispatch([&](CMidiInEventListener* listener) { listener->OnLongMessage(device, data, length); });
}

void CMidiInEventListenerManager::AddListener(CMidiInEventListener* listener) {
    if (!listener || listener == this)
        return;
    RemoveListener(listener);
    m_listeners.push_back(listener);
}

void CMidiInEventListenerManager::RemoveListener(CMidiInEventListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool CMidiInEventListenerManager::HasListener(const CMidiInEventListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}
