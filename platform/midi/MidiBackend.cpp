#include "platform/midi/MidiBackend.h"

#include <time.h>

#include "platform/core/Charset.h"

std::uint64_t MidiMonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

int MidiShortMessageLength(BYTE status) {
    if (status < 0x80)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0))
        return 3;
    if (status < 0xE0)
        return 2;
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
        return 1; // 0xF6 and the real-time bytes
    }
}

CString MidiTruncateName(const CString& name, int maximumBytes) {
    if (name.GetLength() <= maximumBytes)
        return name;
    int length = 0;
    while (length < name.GetLength()) {
        const int next = length + name.CharLength(length);
        if (next > maximumBytes)
            break;
        length = next;
    }
    return name.Left(length);
}

CString MidiDeviceNameFromUtf8(const std::string& text) {
    CString name = Utf8ToCp932(text);
    name.Trim();
    return MidiTruncateName(name, MAXPNAMELEN - 1);
}
