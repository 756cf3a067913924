#pragma once

// An open MIDI input device, shared by reference count through CMidiInDeviceManager
// (midi/MidiInDeviceManager.h) between every user that names it (the four input ports, the MMC
// slave, the recording setup). While open it keeps "SysExBufCount" system-exclusive buffers of
// "SysExBufSize" bytes queued with the driver. Its messages reach the user-interface thread in
// arrival order through the MIDI layer's user-interface queue, which the main frame drains; the
// manager hands them to the listeners there.
//
// Threads: the user-interface thread only.

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/midi/Midi.h"

class CIniFile;

class CMidiInDevice {
public:
    CMidiInDevice() = default;
    CMidiInDevice(const CMidiInDevice&) = delete;
    CMidiInDevice& operator=(const CMidiInDevice&) = delete;
    // Closes the device.
    ~CMidiInDevice();

    // Closes a handle that is still open, then opens the input deviceId of the current device
    // list, queues the system-exclusive buffers and starts input. False, with nothing left
    // open, when opening or starting fails.
    bool Open(UINT deviceId);
    // True at once when not open; otherwise stops input, takes back and frees the buffers and
    // closes the device. False, with the handle kept, when closing fails.
    bool Close();
    bool IsOpen() const { return m_handle != nullptr; }
    HMIDIIN GetHandle() const { return m_handle; }
    // The name of the device behind the open handle; empty when not open.
    const CString& GetName() const { return m_name; }

    // Whether one of the device's buffers owns this data block.
    bool HasBuffer(const BYTE* data) const;
    // Whether header is one of the device's buffer headers (compared by address only, so a
    // header that is not the device's is never read).
    bool HasHeader(const MIDIHDR* header) const;
    int GetBufferCount() const { return static_cast<int>(m_buffers.size()); }

    // Raises the reference count; the manager does it for every user it hands the device to.
    void AddRef() { ++m_refCount; }
    int GetRefCount() const { return m_refCount; }
    // Drops one reference of device (nothing for null); at 0 the manager deletes the device.
    static void Release(CMidiInDevice* device);

private:
    friend class CMidiInDeviceManager;
    template <class> friend class CSharedDevices;

    struct SBuffer {
        MIDIHDR header;
        std::unique_ptr<char[]> data;
    };

    // The input callback; it runs on the user-interface thread while the queue is drained.
    static void OnDriverMessage(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR param2);

    int m_refCount = 1;
    HMIDIIN m_handle = nullptr;
    CString m_name;
    std::vector<std::unique_ptr<SBuffer>> m_buffers;
};

// The process-wide system-exclusive input settings ("MidiIn.ini", section "General"): the
// number of buffers queued per opened device ("SysExBufCount", default 15, 0 to 256) and the
// size of each in bytes ("SysExBufSize", default 2048, 1 to 65536). Values outside the ranges
// are brought into them when read. They apply to devices opened afterwards.
void ExchangeSysExBufferSettings(CIniFile* ini, bool save);
int GetSysExBufferCount();
int GetSysExBufferSize();
