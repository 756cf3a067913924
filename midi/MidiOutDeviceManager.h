#pragma once

// The process-wide owner of the open MIDI output devices. Every user that names the same device
// (the sixteen output ports, the MTC master, previews) shares one CMidiOutDevice, counted by
// reference; a device that cannot be opened, or an empty or unknown name, gives the null device,
// which is never opened and sends nothing.
//
// Devices are shared by their names, which stay the same across restarts and re-listings: an
// index of the device list may name another device after the list was made again.
//
// Threads: the user-interface thread only (ports, sync settings and dialogs open and release
// devices there).

#include "midi/MidiOutDevice.h"
#include "midi/SharedDevices.h"
#include "platform/core/Collections.h"

class CMidiOutDeviceManager {
public:
    CMidiOutDeviceManager();
    CMidiOutDeviceManager(const CMidiOutDeviceManager&) = delete;
    CMidiOutDeviceManager& operator=(const CMidiOutDeviceManager&) = delete;
    // Releases the manager's reference to the null device; open devices belong to their users.
    ~CMidiOutDeviceManager();

    // Created on first use, destroyed at exit.
    static CMidiOutDeviceManager& GetInstance();

    // The device at deviceId of the current device list, shared with every user of the same
    // name, its count raised by 1; the null device (count + 1) when it cannot be opened.
    CMidiOutDevice* OpenById(UINT deviceId);
    // The device whose name equals name exactly (byte comparison, so letter case counts),
    // opened through OpenById; the null device (count + 1) for an empty or unknown name.
    CMidiOutDevice* OpenByName(const CString& name);
    // Deletes a device of this manager whose count has reached 0 and forgets it; false while
    // the count is above 0 or for a device the manager does not know.
    bool RemoveDevice(CMidiOutDevice* device);
    // Appends the names of all output devices in list order; a device whose capabilities cannot
    // be read is skipped.
    static void GetDeviceNames(CStringArray* names);
    // The open, shared device of the software synthesizer: the first listed device whose name
    // contains "microsoft gs wavetable" (any case) or which is a software synthesizer, found on
    // the first call that finds one. Null when there is none or no user has it open.
    CMidiOutDevice* GetWavetableDevice();
    // The null device without a new reference (for comparisons).
    CMidiOutDevice* GetNullDevice() const { return m_devices.GetNull(); }
    // Asks every open device to end a system-exclusive send that is waiting (see
    // CMidiOutDevice::CancelLongSend); the playback thread's stop calls it.
    void CancelLongSends();
    // How many real devices are open.
    int GetOpenDeviceCount() const { return m_devices.GetCount(); }

private:
    CSharedDevices<CMidiOutDevice> m_devices;
    CString m_wavetableName;
};
