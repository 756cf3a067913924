#pragma once

// An input port: the name of a MIDI input device, a stable name and never a list index, and the
// shared device while open. The view owns four, kept in "MidiIn.ini": the first in section
// "General", the others in "PortB", "PortC" and "PortD", each with the key "DevName".
//
// Threads: the user-interface thread only.

#include "platform/core/String.h"

class CIniFile;
class CMidiInDevice;

class CMidiInPort {
public:
    static constexpr int kPortCount = 4;

    CMidiInPort() = default;
    CMidiInPort(const CMidiInPort&) = delete;
    CMidiInPort& operator=(const CMidiInPort&) = delete;
    // Releases the device.
    ~CMidiInPort();

    // Opens or shares the device named DevName (the null device for an empty or unknown name,
    // with the warning "MIDI入力デバイス「%s」が開けませんでした。" for a name that could not be
    // opened) and keeps it. Answers the device held before, still with this port's reference:
    // the caller releases the answers after every port was reopened, so that a device that stays
    // in use is neither closed nor opened again.
    CMidiInDevice* Open();
    // The device held (the null device when none could be opened); null before the first Open.
    CMidiInDevice* GetDevice() const { return m_device; }

    const CString& GetDevName() const { return m_devName; }
    void SetDevName(const CString& name) { m_devName = name; }

    // "DevName" of the section, stored in double quotes so that leading and trailing blanks
    // survive.
    void Exchange(CIniFile* ini, const CString& section, bool save);

private:
    CString m_devName;
    CMidiInDevice* m_device = nullptr;
};

// The name of the settings file of the input ports and the MIDI thru.
constexpr const char* kMidiInIniFileName = "MidiIn.ini";
// The section of input port 0..3 in "MidiIn.ini": "General" for the first, else "Port%c" with
// the letter B..D.
CString GetMidiInPortSection(int port);
