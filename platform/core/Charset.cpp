#include "platform/core/Charset.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace {

constexpr char32_t kReplacement = '?';

// The code tables, read once from the system's CP932 converter, so that a conversion is a table
// lookup per character (text is converted on every paint).
struct SCp932Tables {
    // The character of each single byte; 0 where the byte is a lead byte or no character.
    std::array<char16_t, 256> single{};
    // The character of each double-byte code, indexed (lead - 0x80) * 256 + trail; 0 where none.
    std::vector<char16_t> pairs = std::vector<char16_t>(0x80 * 256, 0);
    // For each BMP character, the CP932 code that reads back as that character (one byte below
    // 0x100, else lead * 256 + trail); 0 where CP932 has none.
    std::vector<std::uint16_t> codes = std::vector<std::uint16_t>(0x10000, 0);
};

bool IsEscape(BYTE lead, BYTE trail) {
    return (lead == 0xF8 || lead == 0xF9) && trail >= 0x80 && trail <= 0xBF;
}

BYTE EscapedByte(BYTE lead, BYTE trail) {
    return static_cast<BYTE>((lead == 0xF8 ? 0x80 : 0xC0) | (trail & 0x3F));
}

void AppendEscape(std::string& out, BYTE byte) {
    out += static_cast<char>(byte < 0xC0 ? 0xF8 : 0xF9);
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

// One character through iconv (only while the tables are built); 0 when it does not convert.
char32_t DecodeOnce(iconv_t converter, const char* bytes, size_t length) {
    char32_t result = 0;
    char* input = const_cast<char*>(bytes);
    char* output = reinterpret_cast<char*>(&result);
    size_t outputLeft = sizeof result;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &input, &length, &output, &outputLeft) == static_cast<size_t>(-1) || length != 0 ||
        outputLeft != 0)
        return 0;
    return result;
}

std::uint16_t EncodeOnce(iconv_t converter, char32_t character) {
    unsigned char bytes[4];
    char* input = reinterpret_cast<char*>(&character);
    size_t inputLeft = sizeof character;
    char* output = reinterpret_cast<char*>(bytes);
    size_t outputLeft = sizeof bytes;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &input, &inputLeft, &output, &outputLeft) == static_cast<size_t>(-1))
        return 0;
    const size_t length = sizeof bytes - outputLeft;
    if (length == 1)
        return bytes[0];
    return length == 2 ? static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]) : 0;
}

SCp932Tables BuildTables() {
    SCp932Tables tables;
    for (int byte = 0; byte < 0x80; ++byte)
        tables.single[static_cast<size_t>(byte)] = static_cast<char16_t>(byte);
    iconv_t decoder = iconv_open("UTF-32LE", "CP932");
    iconv_t encoder = iconv_open("CP932", "UTF-32LE");
    if (decoder != reinterpret_cast<iconv_t>(-1) && encoder != reinterpret_cast<iconv_t>(-1)) {
        std::vector<std::uint16_t> allCodes;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            if (IsLeadByte(static_cast<BYTE>(byte))) {
                for (int trail = 0x40; trail <= 0xFC; ++trail) {
                    if (trail == 0x7F)
                        continue;
                    const char bytes[2] = {static_cast<char>(byte), static_cast<char>(trail)};
                    const char32_t character = DecodeOnce(decoder, bytes, 2);
                    if (character > 0 && character < 0x10000) {
                        tables.pairs[static_cast<size_t>((byte - 0x80) * 256 + trail)] =
                            static_cast<char16_t>(character);
                        allCodes.push_back(static_cast<std::uint16_t>(byte << 8 | trail));
                    }
                }
                continue;
            }
            const char bytes[1] = {static_cast<char>(byte)};
            const char32_t character = DecodeOnce(decoder, bytes, 1);
            if (character > 0 && character < 0x10000) {
                tables.single[static_cast<size_t>(byte)] = static_cast<char16_t>(character);
                allCodes.push_back(static_cast<std::uint16_t>(byte));
            }
        }
        // Where several codes read as one character, the converter's own choice is kept; the
        // user-defined codes of the reversible form never stand for themselves.
        auto decode = [&tables](std::uint16_t code) -> char16_t {
            return code < 0x100 ? tables.single[code] : tables.pairs[static_cast<size_t>(code - 0x8000)];
        };
        for (const std::uint16_t code : allCodes) {
            const char16_t character = decode(code);
            if (tables.codes[character] != 0)
                continue;
            const std::uint16_t chosen = EncodeOnce(encoder, character);
            if (chosen != 0 && decode(chosen) == character &&
                !IsEscape(static_cast<BYTE>(chosen >> 8), static_cast<BYTE>(chosen & 0xFF)))
                tables.codes[character] = chosen;
        }
    }
    if (decoder != reinterpret_cast<iconv_t>(-1))
        iconv_close(decoder);
    if (encoder != reinterpret_cast<iconv_t>(-1))
        iconv_close(encoder);
    for (int byte = 1; byte < 0x80; ++byte)
        tables.codes[static_cast<size_t>(byte)] = static_cast<std::uint16_t>(byte);
    return tables;
}

const SCp932Tables& Tables() {
    static const SCp932Tables tables = BuildTables();
    return tables;
}

// The CP932 code of a character that reads back as itself, 0 when none.
std::uint16_t ExactCode(char32_t character) {
    return character < 0x10000 ? Tables().codes[character] : 0;
}

// Typed text's near twins: what CP932 input has always made of these characters.
std::uint16_t TypedTwin(char32_t character) {
    switch (character) {
    case 0x00A2:
        return 0x8191; // CENT SIGN
    case 0x00A3:
        return 0x8192; // POUND SIGN
    case 0x00A5:
        return 0x5C; // YEN SIGN
    case 0x00AC:
        return 0x81CA; // NOT SIGN
    case 0x2014:
        return 0x815C; // EM DASH
    case 0x2016:
        return 0x8161; // DOUBLE VERTICAL LINE
    case 0x203E:
        return 0x7E; // OVERLINE
    case 0x2212:
        return 0x817C; // MINUS SIGN
    case 0x301C:
        return 0x8160; // WAVE DASH
    default:
        return 0;
    }
}

void AppendCode(std::string& out, std::uint16_t code) {
    if (code >= 0x100)
        out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

} // namespace

void AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

namespace {

void AppendCharacter(std::string& out, char32_t character, bool typed) {
    if (character < 0x80) {
        out += static_cast<char>(character);
        return;
    }
    if (const std::uint16_t code = ExactCode(character)) {
        AppendCode(out, code);
        return;
    }
    if (typed) {
        if (const std::uint16_t code = TypedTwin(character)) {
            AppendCode(out, code);
            return;
        }
    }
    std::string bytes;
    AppendUtf8(bytes, character);
    for (const char byte : bytes)
        AppendEscape(out, static_cast<BYTE>(byte));
}

// One UTF-8 sequence at data[0..length): its character and length, or length 0 when the bytes
// are no valid sequence (overlong forms, surrogates and values beyond U+10FFFF included).
struct SSequence {
    char32_t character = 0;
    size_t length = 0;
};

template <typename ByteAt> SSequence ReadUtf8(ByteAt byteAt, size_t available) {
    const BYTE first = byteAt(0);
    size_t length = 0;
    char32_t character = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        character = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        character = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        character = first & 0x07;
    } else {
        return {};
    }
    if (available < length)
        return {};
    for (size_t index = 1; index < length; ++index) {
        const int next = byteAt(index);
        if (next < 0x80 || next > 0xBF)
            return {};
        character = character << 6 | static_cast<char32_t>(next & 0x3F);
    }
    if ((length == 3 && (character < 0x800 || (character >= 0xD800 && character <= 0xDFFF))) ||
        (length == 4 && (character < 0x10000 || character > 0x10FFFF)))
        return {};
    return {character, length};
}

// Walks CP932 text: character(c) for every character, rawByte(b) for a user-defined character of
// the reversible form that does not spell a character with its neighbours.
template <typename Character, typename RawByte>
void DecodeCp932(const CString& text, Character character, RawByte rawByte) {
    const SCp932Tables& tables = Tables();
    const auto* data = reinterpret_cast<const BYTE*>(text.GetString());
    const auto length = static_cast<size_t>(text.GetLength());
    size_t position = 0;
    while (position < length) {
        const BYTE byte = data[position];
        if (byte < 0x80) {
            character(byte);
            ++position;
            continue;
        }
        if (!IsLeadByte(byte)) {
            const char16_t single = tables.single[byte];
            character(single != 0 ? single : kReplacement);
            ++position;
            continue;
        }
        if (position + 1 >= length) {
            character(kReplacement);
            ++position;
            continue;
        }
        const BYTE trail = data[position + 1];
        if (IsEscape(byte, trail)) {
            // The run's bytes, as far as they are escapes: a character only where the form that
            // writes it would have been chosen, so that reading and writing again is exact.
            const size_t run = position;
            auto escapedAt = [data, run](size_t index) -> BYTE {
                return EscapedByte(data[run + index * 2], data[run + index * 2 + 1]);
            };
            size_t escapes = 0;
            while (escapes < 4 && run + escapes * 2 + 1 < length &&
                   IsEscape(data[run + escapes * 2], data[run + escapes * 2 + 1]))
                ++escapes;
            const SSequence sequence = ReadUtf8(escapedAt, escapes);
            if (sequence.length != 0 && ExactCode(sequence.character) == 0) {
                character(sequence.character);
                position += sequence.length * 2;
            } else {
                rawByte(escapedAt(0));
                position += 2;
            }
            continue;
        }
        const char16_t pair = tables.pairs[static_cast<size_t>((byte - 0x80) * 256 + trail)];
        if (pair != 0) {
            character(pair);
            position += 2;
        } else {
            character(kReplacement);
            ++position;
        }
    }
}

} // namespace

std::string Cp932ToUtf8(const CString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.GetLength()) * 3 / 2);
    DecodeCp932(
        text, [&result](char32_t character) { AppendUtf8(result, character); },
        [&result](BYTE byte) { result += static_cast<char>(byte); });
    return result;
}

std::u16string Cp932ToUtf16(const CString& text) {
    std::u16string result;
    result.reserve(static_cast<size_t>(text.GetLength()));
    DecodeCp932(
        text,
        [&result](char32_t character) {
            if (character < 0x10000) {
                result += static_cast<char16_t>(character);
            } else {
                character -= 0x10000;
                result += static_cast<char16_t>(0xD800 | (character >> 10));
                result += static_cast<char16_t>(0xDC00 | (character & 0x3FF));
            }
        },
        [&result](BYTE byte) { result += static_cast<char16_t>(0xDC00 | byte); });
    return result;
}

CString Utf8ToCp932(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    const auto* data = reinterpret_cast<const BYTE*>(text.data());
    size_t position = 0;
    while (position < text.size()) {
        const BYTE byte = data[position];
        if (byte < 0x80) {
            result += static_cast<char>(byte);
            ++position;
            continue;
        }
        const SSequence sequence = ReadUtf8([data, position](size_t index) { return data[position + index]; },
                                            text.size() - position);
        if (sequence.length == 0) {
            AppendEscape(result, byte);
            ++position;
            continue;
        }
        AppendCharacter(result, sequence.character, false);
        position += sequence.length;
    }
    return CString(std::move(result));
}

CString Utf16ToCp932(const std::u16string& text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
            text[index + 1] <= 0xDFFF) {
            const char32_t character = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                       (static_cast<char32_t>(text[index + 1]) - 0xDC00);
            AppendCharacter(result, character, true);
            ++index;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            AppendEscape(result, static_cast<BYTE>(unit & 0xFF));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            result += static_cast<char>(kReplacement);
        } else {
            AppendCharacter(result, unit, true);
        }
    }
    return CString(std::move(result));
}

std::string ToNativePath(const CString& path) {
    // Separators are replaced after the conversion, where a 0x5C trail byte no longer exists.
    std::string native = Cp932ToUtf8(path);
    for (char& character : native) {
        if (character == '\\')
            character = '/';
    }
    return native;
}

CString FromNativePath(const std::string& path) {
    return Utf8ToCp932(path);
}
