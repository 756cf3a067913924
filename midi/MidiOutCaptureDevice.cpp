#include "midi/MidiOutCaptureDevice.h"

namespace {

// The bytes of a short message with this status byte; 0 for bytes that start none.
int ShortMessageLength(BYTE status) {
    if (status < 0x80)
        return 0;
    if (status < 0xF0)
        return (status & 0xE0) == 0xC0 ? 2 : 3;
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    case 0xF0:
    case 0xF4:
    case 0xF5:
    case 0xF7:
        return 0;
    default:
        return 1;
    }
}

} // namespace

bool CMidiOutCaptureDevice::SendShort(DWORD message) {
    m_records.push_back({message, 0, 0});
    return true;
}

bool CMidiOutCaptureDevice::SendLong(const BYTE* data, DWORD length) {
    if (!data || length < 1 || length > 0x7FFFFFFF)
        return false;
    const size_t offset = m_blockBytes.size();
    m_blockBytes.insert(m_blockBytes.end(), data, data + length);
    m_records.push_back({0, offset, static_cast<int>(length)});
    return true;
}

CMidiOutCaptureDevice::CCaptureData CMidiOutCaptureDevice::GetAt(int index) const {
    const SRecord& record = m_records.at(static_cast<size_t>(index));
    CCaptureData data;
    data.m_message = record.message;
    if (record.length > 0) {
        data.m_data = m_blockBytes.data() + record.offset;
        data.m_length = record.length;
    }
    return data;
}

std::vector<BYTE> CMidiOutCaptureDevice::GetBytes() const {
    std::vector<BYTE> bytes;
    for (const SRecord& record : m_records) {
        if (record.length > 0) {
            bytes.insert(bytes.end(), m_blockBytes.begin() + static_cast<std::ptrdiff_t>(record.offset),
                         m_blockBytes.begin() + static_cast<std::ptrdiff_t>(record.offset) + record.length);
            continue;
        }
        const int length = ShortMessageLength(static_cast<BYTE>(record.message & 0xFF));
        for (int index = 0; index < length; ++index)
            bytes.push_back(static_cast<BYTE>((record.message >> (8 * index)) & 0xFF));
    }
    return bytes;
}

void CMidiOutCaptureDevice::Clear() {
    m_records.clear();
    m_blockBytes.clear();
}
