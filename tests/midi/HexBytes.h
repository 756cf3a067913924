#pragma once

// MIDI bytes as "F0 41 10" texts, for readable failures.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace midi_bytes {

inline std::string Hex(const BYTE* data, std::size_t length) {
    std::string text;
    static const char* const kDigits = "0123456789ABCDEF";
    for (std::size_t index = 0; index < length; ++index) {
        if (!text.empty())
            text += ' ';
        text += kDigits[data[index] >> 4];
        text += kDigits[data[index] & 0x0F];
    }
    return text;
}

inline std::string Hex(const std::vector<BYTE>& bytes) {
    return Hex(bytes.data(), bytes.size());
}

} // namespace midi_bytes
