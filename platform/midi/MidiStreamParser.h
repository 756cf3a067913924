#pragma once

// Cuts a MIDI byte stream into messages: running status, real-time bytes inside other messages,
// system-exclusive messages spread over many pieces, and stray bytes dropped. Any bytes are safe.

#include "platform/core/Types.h"

class IMidiStreamSink {
public:
    virtual ~IMidiStreamSink() = default;
    // A complete short message, packed with the status in bits 0-7.
    virtual void OnShortMessage(DWORD message) = 0;
    // Bytes of the current system-exclusive message in order, from its 0xF0 to its 0xF7.
    virtual void OnSysExData(const BYTE* data, int length) = 0;
    // The current system-exclusive message ended: with 0xF7, or cut off by a status byte.
    virtual void OnSysExEnd() = 0;
};

class CMidiStreamParser {
public:
    void Parse(const BYTE* data, int length, IMidiStreamSink& sink);
    // Forgets a message in progress (without OnSysExEnd) and the running status.
    void Reset();
    bool IsInSysEx() const { return m_inSysEx; }

private:
    BYTE m_status = 0; // running or pending status, 0 when none
    BYTE m_data[2] = {};
    int m_count = 0;
    int m_needed = 0;
    bool m_inSysEx = false;
};
