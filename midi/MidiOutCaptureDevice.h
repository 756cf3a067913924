#pragma once

// An output device that records what is sent to it instead of sending it: Standard MIDI File
// export, the controller-macro restore and the byte preview of the control-change dialog render
// events into one, so they obtain exactly the bytes that playback would send. Never opened; one
// thread at a time.

#include <vector>

#include "midi/MidiOutDevice.h"

class CMidiOutCaptureDevice : public CMidiOutDevice {
public:
    // One recorded message: a short message (data null, length 0) or a system-exclusive block
    // (message 0).
    class CCaptureData {
    public:
        DWORD m_message = 0;
        const BYTE* m_data = nullptr; // points into the device's own copy; valid until Clear
        int m_length = 0;
    };

    CMidiOutCaptureDevice() = default;

    // Records {message, null, 0}; always true.
    bool SendShort(DWORD message) override;
    // False, recording nothing, for null data or a length below 1; else records a copy of the
    // bytes and answers true.
    bool SendLong(const BYTE* data, DWORD length) override;

    // The records in the order sent.
    int GetCount() const { return static_cast<int>(m_records.size()); }
    CCaptureData GetAt(int index) const;
    // Every recorded byte in order, blocks and short messages alike (1, 2 or 3 bytes by the
    // status byte), as a Standard MIDI File or the wire would carry them.
    std::vector<BYTE> GetBytes() const;
    // Forgets the records; the storage is kept for the next rendering.
    void Clear();

private:
    struct SRecord {
        DWORD message;
        size_t offset; // into m_blockBytes
        int length;
    };
    std::vector<SRecord> m_records;
    std::vector<BYTE> m_blockBytes;
};
