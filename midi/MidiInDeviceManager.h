#pragma once

// The process-wide owner of the open MIDI input devices, shared by reference count exactly like
// the output devices: every user that names the same device shares one CMidiInDevice; a device
// that cannot be opened, or an empty or unknown name, gives the null device, which is never
// opened. Devices are shared and found by their names, which stay the same across restarts.
//
// It is also where input arrives: the devices' callback hands each message to the receiver, the
// listener the main frame installs (its CMidiInEventListenerManager). A note on may first take
// the current track's default velocity ("DefaultVelocity"); a filled system-exclusive buffer is
// checked to be one of the device's own, handed over, and queued with the driver again.
//
// Threads: the user-interface thread only; messages arrive there while the main frame drains the
// MIDI layer's user-interface queue (CMidiInQueue::GetUserInterfaceQueue).

#include "midi/MidiInDevice.h"
#include "midi/SharedDevices.h"
#include "platform/core/Collections.h"

class CMidiInEventListener;

class CMidiInDeviceManager {
public:
    CMidiInDeviceManager();
    CMidiInDeviceManager(const CMidiInDeviceManager&) = delete;
    CMidiInDeviceManager& operator=(const CMidiInDeviceManager&) = delete;
    // Releases the manager's reference to the null device; open devices belong to their users.
    ~CMidiInDeviceManager();

    // Created on first use, destroyed at exit.
    static CMidiInDeviceManager& GetInstance();

    // The device at deviceId of the current device list, shared with every user of the same
    // name, its count raised by 1; the null device (count + 1) when it cannot be opened.
    CMidiInDevice* OpenById(UINT deviceId);
    // The device whose name equals name exactly (byte comparison, so letter case counts),
    // opened through OpenById; the null device (count + 1) for an empty or unknown name.
    CMidiInDevice* OpenByName(const CString& name);
    // Deletes a device of this manager whose count has reached 0 and forgets it; false while
    // the count is above 0 or for a device the manager does not know.
    bool RemoveDevice(CMidiInDevice* device);
    // Appends the names of all input devices in list order; a device whose capabilities cannot
    // be read is skipped.
    static void GetDeviceNames(CStringArray* names);
    // The null device without a new reference (for comparisons).
    CMidiInDevice* GetNullDevice() const { return m_devices.GetNull(); }
    // How many real devices are open.
    int GetOpenDeviceCount() const { return m_devices.GetCount(); }
    // The open device with this handle, or null.
    CMidiInDevice* FindDevice(HMIDIIN handle) const;

    // True when an open device has this handle, header is one of its buffers, and the buffer
    // holds recorded bytes.
    bool IsOwnHeader(HMIDIIN device, const MIDIHDR* header) const;

    // Where input goes (not owned; null: input is dropped, buffers still go back to the driver).
    void SetReceiver(CMidiInEventListener* receiver) { m_receiver = receiver; }
    CMidiInEventListener* GetReceiver() const { return m_receiver; }

    // One message of a device's callback (MIM_DATA or MIM_LONGDATA with its header).
    void OnDeviceMessage(HMIDIIN handle, UINT message, DWORD_PTR param1);

private:
    void OnShortData(HMIDIIN handle, DWORD message);
    void OnLongData(HMIDIIN handle, MIDIHDR* header);

    CSharedDevices<CMidiInDevice> m_devices;
    CMidiInEventListener* m_receiver = nullptr;
};
