#pragma once

// The MIDI Machine Control slave: listens on one chosen input device and lets another device
// stop, start, pause and locate the program. It is a listener of the main frame's input list
// and runs on the user-interface thread; it calls the view (IPlaybackHost) directly. Its
// settings live in "MidiSync.ini", section "MMCSlave".

#include "midi/MidiInEventListener.h"
#include "platform/core/String.h"

class CMidiInDevice;
class IPlaybackHost;

class CMidiSyncMMCSlave : public CMidiInEventListener {
public:
    // MMC commands (the fifth byte of F0H 7FH id 06H command ...).
    enum ECommand : BYTE {
        kStop = 0x01,
        kPlay = 0x02,
        kDeferredPlay = 0x03,
        kRecordStrobe = 0x06,
        kPause = 0x09,
        kLocate = 0x44,
    };

    // host: the view; not owned, it outlives the slave.
    explicit CMidiSyncMMCSlave(IPlaybackHost* host);
    // Leaves the listener list and releases the device.
    ~CMidiSyncMMCSlave() override;

    // Exchanges "MidiDeviceName", "Enable" and "DeviceID" of section "MMCSlave" of
    // "MidiSync.ini"; then leaves the listener list, releases the device and, when enabled,
    // opens or shares the input device named (with the output line
    // "MIDI入力デバイス「%s」が開けませんでした。" for a name that does not open) and joins the
    // listener list when it is open.
    void Exchange(bool save);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const CString& GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const CString& name) { m_deviceName = name; }
    // The id a command must carry exactly (127 is not taken as "all"); default 127.
    BYTE GetDeviceId() const { return m_deviceId; }
    void SetDeviceId(BYTE id) { m_deviceId = id; }
    // The device listened to; null while disabled or not open.
    CMidiInDevice* GetDevice() const { return m_device; }

    // An MMC command of the slave's own device (any other device is ignored).
    void OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) override;
    // One complete MMC message, whichever device it came from: false when it is ignored (disabled,
    // too short, not an MMC command for this id, a locate not in its 13-byte target form, or a
    // command the slave does not follow).
    bool HandleMessage(const BYTE* data, DWORD length);

private:
    void Leave();

    IPlaybackHost* m_host;
    CMidiInDevice* m_device = nullptr;
    CString m_deviceName;
    BYTE m_deviceId = 127;
    bool m_enabled = false;
    bool m_listening = false;
};
