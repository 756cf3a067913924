#include "platform/midi/MidiStreamParser.h"

#include "platform/midi/MidiBackend.h"

void CMidiStreamParser::Reset() {
    m_status = 0;
    m_count = 0;
    m_needed = 0;
    m_inSysEx = false;
}

void CMidiStreamParser::Parse(const BYTE* data, int length, IMidiStreamSink& sink) {
    // Start of the run of system-exclusive bytes not yet handed on, or -1.
    int runStart = m_inSysEx ? 0 : -1;
    const auto flushRun = [&](int end) {
        if (runStart >= 0 && end > runStart)
            sink.OnSysExData(data + runStart, end - runStart);
        runStart = -1;
    };
    for (int index = 0; index < length; ++index) {
        const BYTE byte = data[index];
        if (byte >= 0xF8) {
            // Real-time bytes may stand anywhere and change nothing.
            flushRun(index);
            sink.OnShortMessage(byte);
            if (m_inSysEx)
                runStart = index + 1;
            continue;
        }
        if (byte < 0x80) {
            if (m_inSysEx)
                continue; // part of the run
            if (m_status == 0)
                continue; // a data byte without a status
            m_data[m_count++] = byte;
            if (m_count < m_needed)
                continue;
            const DWORD message = m_status | (static_cast<DWORD>(m_data[0]) << 8) |
                                  (m_needed > 1 ? static_cast<DWORD>(m_data[1]) << 16 : 0);
            sink.OnShortMessage(message);
            m_count = 0;
            if (m_status >= 0xF0)
                m_status = 0; // system common messages have no running status
            continue;
        }
        // A status byte ends a system-exclusive message in progress.
        if (m_inSysEx) {
            if (byte == 0xF7) {
                flushRun(index + 1);
                m_inSysEx = false;
                sink.OnSysExEnd();
                continue;
            }
            flushRun(index);
            m_inSysEx = false;
            sink.OnSysExEnd();
        }
        m_count = 0;
        m_status = 0;
        m_needed = 0;
        if (byte == 0xF0) {
            m_inSysEx = true;
            runStart = index;
            continue;
        }
        const int messageLength = MidiShortMessageLength(byte);
        if (messageLength == 1) {
            sink.OnShortMessage(byte);
        } else if (messageLength > 1) {
            m_status = byte;
            m_needed = messageLength - 1;
        }
        // 0xF7 outside a message and the undefined 0xF4 and 0xF5 are dropped.
    }
    if (m_inSysEx)
        flushRun(length);
}
