#include "platform/core/Charset.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

// Converts with iconv; every byte sequence the source encoding rejects becomes one "?".
std::string Convert(const char* to, const char* from, const char* data, size_t length, size_t unitSize) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string(data, length);
    std::string result;
    result.reserve(length * 2);
    char* input = const_cast<char*>(data);
    size_t inputLeft = length;
    char buffer[1024];
    while (inputLeft > 0) {
        char* output = buffer;
        size_t outputLeft = sizeof buffer;
        const size_t status = iconv(converter, &input, &inputLeft, &output, &outputLeft);
        result.append(buffer, sizeof buffer - outputLeft);
        if (status == static_cast<size_t>(-1) && errno != E2BIG) {
            // Invalid or incomplete input: emit a replacement in the target encoding and skip a unit.
            const size_t skip = std::min(unitSize, inputLeft);
            input += skip;
            inputLeft -= skip;
            char question[4] = {'?', 0, 0, 0};
            char* questionInput = question;
            size_t questionLeft = 1;
            iconv_t back = iconv_open(to, "ASCII");
            if (back != reinterpret_cast<iconv_t>(-1)) {
                char replacement[8];
                char* replacementOutput = replacement;
                size_t replacementLeft = sizeof replacement;
                iconv(back, &questionInput, &questionLeft, &replacementOutput, &replacementLeft);
                result.append(replacement, sizeof replacement - replacementLeft);
                iconv_close(back);
            }
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return result;
}

} // namespace

std::string Cp932ToUtf8(const CString& text) {
    return Convert("UTF-8", "CP932", text.GetString(), static_cast<size_t>(text.GetLength()), 1);
}

CString Utf8ToCp932(const std::string& text) {
    return CString(Convert("CP932", "UTF-8", text.data(), text.size(), 1));
}

std::u16string Cp932ToUtf16(const CString& text) {
    const std::string bytes = Convert("UTF-16LE", "CP932", text.GetString(), static_cast<size_t>(text.GetLength()), 1);
    std::u16string result(bytes.size() / 2, u'\0');
    for (size_t index = 0; index < result.size(); ++index) {
        result[index] = static_cast<char16_t>(static_cast<unsigned char>(bytes[index * 2]) |
                                              (static_cast<unsigned char>(bytes[index * 2 + 1]) << 8));
    }
    return result;
}

CString Utf16ToCp932(const std::u16string& text) {
    std::string bytes(text.size() * 2, '\0');
    for (size_t index = 0; index < text.size(); ++index) {
        bytes[index * 2] = static_cast<char>(text[index] & 0xFF);
        bytes[index * 2 + 1] = static_cast<char>(text[index] >> 8);
    }
    return CString(Convert("CP932", "UTF-16LE", bytes.data(), bytes.size(), 2));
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

CString FromNativePath(const std::string& path) { return Utf8ToCp932(path); }
