#include "foundation/Utility.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <vector>

#include "foundation/HostServices.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"

CString GetExeFolder() {
    static const CString folder = [] {
        CString path = GetModuleFileName();
        PathRemoveFileSpec(path);
        PathAddBackslash(path);
        return path;
    }();
    return folder;
}

CString GetDataFolder() {
    static const CString folder = [] {
        const CString beside = GetExeFolder();
        if (PathIsDirectory(beside + "System"))
            return beside;
        std::error_code error;
        const std::filesystem::path native =
            std::filesystem::weakly_canonical(ToNativePath(beside + CINDEL_INSTALL_DATA_RELATIVE), error);
        if (error)
            return beside;
        CString installed = FromNativePath(native.string());
        PathAddBackslash(installed);
        return PathIsDirectory(installed + "System") ? installed : beside;
    }();
    return folder;
}

CString GetSystemFolder() {
    return GetDataFolder() + "System/";
}

CString GetExePath() {
    return GetModuleFileName();
}

CString GetLoginUserName() {
    const CString name = GetUserName();
    return name.IsEmpty() ? CString("Noname") : name;
}

CString GetScreenSizeText() {
    const CSize size = GetScreenSize();
    return FormatString("%dx%d", static_cast<int>(size.cx), static_cast<int>(size.cy));
}

CString GetBuildDate() {
    // __DATE__ is "Mmm dd yyyy", the day padded with a blank.
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* date = __DATE__;
    int month = -1;
    for (int index = 0; index < 12; ++index) {
        if (std::strncmp(date, kMonths[index], 3) == 0)
            month = index + 1;
    }
    const int day = LeadingInteger(date + 4);
    const int year = LeadingInteger(date + 7);
    return FormatString("%04d/%02d/%02d", year, month, day);
}

CString GetExceptionMessage(const CException& exception) {
    char buffer[1024];
    if (!exception.GetErrorMessage(buffer, sizeof buffer))
        return CString();
    return CString(buffer);
}

CString FormatString(const char* format, ...) {
    CString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    return text;
}

CString IntToString(int value) {
    return FormatString("%d", value);
}

namespace {

void Split(CStringArray* out, const CString& text, const char* separator, bool skipEmpty) {
    if (!out)
        return;
    auto add = [&](const CString& part) {
        if (!skipEmpty || !part.IsEmpty())
            out->Add(part);
    };
    const int separatorLength = separator ? static_cast<int>(std::strlen(separator)) : 0;
    if (separatorLength == 0) {
        add(text);
        return;
    }
    int start = 0;
    for (;;) {
        const int found = text.Find(separator, start);
        if (found < 0) {
            add(text.Mid(start));
            return;
        }
        add(text.Mid(start, found - start));
        start = found + separatorLength;
    }
}

int HexDigit(char character) {
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

// Hexadecimal digits accumulate in 32 bits and wrap, as the stored values are at most 32 bits.
int AppendHexDigit(int value, int digit) {
    return static_cast<int>((static_cast<unsigned>(value) << 4) | static_cast<unsigned>(digit));
}

} // namespace

void SplitString(CStringArray* out, const CString& text, const char* separator) {
    Split(out, text, separator, false);
}

void SplitStringSkipEmpty(CStringArray* out, const CString& text, const char* separator) {
    Split(out, text, separator, true);
}

int ParseHex(const CString& text) {
    // Double-byte characters are skipped whole, so that a trail byte never counts as a digit.
    int value = 0;
    for (int index = 0; index < text.GetLength(); index += text.CharLength(index)) {
        const int digit = text.CharLength(index) == 1 ? HexDigit(text[index]) : -1;
        if (digit >= 0)
            value = AppendHexDigit(value, digit);
    }
    return value;
}

bool ParseHexStrict(const CString& text, int* value) {
    int result = 0;
    if (value)
        *value = 0;
    for (int index = 0; index < text.GetLength(); ++index) {
        const int digit = HexDigit(text[index]);
        if (digit < 0) {
            AfxMessageBox("16進数の書式が間違っています。");
            return false;
        }
        result = AppendHexDigit(result, digit);
        if (value)
            *value = result;
    }
    return true;
}

int LeadingInteger(const char* text) {
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long number = 0;
    while (*text >= '0' && *text <= '9') {
        number = number * 10 + (*text++ - '0');
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        number = -number;
    if (number > INT_MAX)
        number = INT_MAX;
    return static_cast<int>(number);
}

bool ParseIntStrict(const CString& text, int* value) {
    for (int index = 0; index < text.GetLength(); ++index) {
        const char character = text[index];
        if (!(character >= '0' && character <= '9') && character != '+' && character != '-')
            return false;
    }
    if (value)
        *value = LeadingInteger(text);
    return true;
}

namespace {

// For every double-byte CP932 code (lead byte << 8 | trail byte), the single byte it maps to, or
// 0. Built once from the platform's own conversion, so that every code that decodes to one of the
// full-width forms (the duplicates of the extension rows too) is covered.
std::vector<char> BuildHalfWidthTable() {
    std::vector<char> table(65536, 0);
    std::vector<WORD> codes;
    CString probe;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<BYTE>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            codes.push_back(static_cast<WORD>(lead << 8 | trail));
            probe += static_cast<char>(lead);
            probe += static_cast<char>(trail);
            probe += '\n';
        }
    }
    // One conversion for all codes; each code's units end at the next line feed (a code that
    // does not decode may yield several replacement units, which never match).
    const std::u16string decoded = Cp932ToUtf16(probe);
    size_t position = 0;
    for (const WORD code : codes) {
        const size_t end = decoded.find(u'\n', position);
        if (end == std::u16string::npos)
            break;
        if (end == position + 1) {
            const char16_t unit = decoded[position];
            if (unit >= 0xFF01 && unit <= 0xFF5E)
                table[code] = static_cast<char>(unit - 0xFF01 + 0x21);
            else if (unit == 0x3000)
                table[code] = ' ';
        }
        position = end + 1;
    }
    return table;
}

} // namespace

CString ToHalfWidth(const CString& text) {
    static const std::vector<char> table = BuildHalfWidthTable();
    CString result;
    for (int index = 0; index < text.GetLength();) {
        const int length = text.CharLength(index);
        if (length == 2) {
            const WORD code =
                static_cast<WORD>(static_cast<BYTE>(text[index]) << 8 | static_cast<BYTE>(text[index + 1]));
            if (const char single = table[code]) {
                result += single;
            } else {
                result += text[index];
                result += text[index + 1];
            }
        } else {
            result += text[index];
        }
        index += length;
    }
    return result;
}

int ClampInt(int* value, int low, int high) {
    const int previous = *value;
    if (*value < low)
        *value = low;
    else if (*value > high)
        *value = high;
    return previous;
}

void ClampFloat(float* value, float low, float high) {
    if (!(*value >= low))
        *value = low;
    else if (*value > high)
        *value = high;
}

int RoundToInt(float value) {
    if (std::isnan(value))
        return 0;
    const double rounded = value >= 0 ? static_cast<double>(value) + 0.5 : static_cast<double>(value) - 0.5;
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

double PointDistance(const POINT& a, const POINT& b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

void ColorToRgbQuad(BYTE* entry, COLORREF color) {
    entry[0] = GetBValue(color);
    entry[1] = GetGValue(color);
    entry[2] = GetRValue(color);
}

namespace {

BYTE MixChannel(BYTE from, BYTE to, float t) {
    const float mixed = from * (1.0f - t) + to * t;
    if (!(mixed > 0.0f))
        return 0;
    if (mixed >= 255.0f)
        return 255;
    return static_cast<BYTE>(mixed);
}

} // namespace

void FillColorGradient(RGBQUAD* table, int first, int last, COLORREF from, COLORREF to) {
    if (!table || last < first)
        return;
    const int count = last - first + 1;
    for (int step = 0; step < count; ++step) {
        const float t = count == 1 ? 0.0f : static_cast<float>(step) / static_cast<float>(count - 1);
        RGBQUAD& entry = table[first + step];
        entry.rgbRed = MixChannel(GetRValue(from), GetRValue(to), t);
        entry.rgbGreen = MixChannel(GetGValue(from), GetGValue(to), t);
        entry.rgbBlue = MixChannel(GetBValue(from), GetBValue(to), t);
    }
}

void BlendColor(RGBQUAD* out, const RGBQUAD* to, const RGBQUAD* from, float t) {
    out->rgbBlue = MixChannel(from->rgbBlue, to->rgbBlue, t);
    out->rgbGreen = MixChannel(from->rgbGreen, to->rgbGreen, t);
    out->rgbRed = MixChannel(from->rgbRed, to->rgbRed, t);
    out->rgbReserved = 0;
}

int HueToComponent(int m1, int m2, int hue) {
    if (hue >= 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return m1 + (m2 - m1) * hue / 60;
    if (hue < 180)
        return m2;
    if (hue < 240)
        return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

COLORREF HlsToRgb(int hue, int lightness, int saturation) {
    if (saturation == 0) {
        const BYTE grey = static_cast<BYTE>(lightness);
        return RGB(grey, grey, grey);
    }
    const int m2 = lightness >= 128 ? lightness + saturation - lightness * saturation / 255
                                    : lightness * (saturation + 255) / 255;
    const int m1 = 2 * lightness - m2;
    return RGB(static_cast<BYTE>(HueToComponent(m1, m2, hue + 120)),
               static_cast<BYTE>(HueToComponent(m1, m2, hue)),
               static_cast<BYTE>(HueToComponent(m1, m2, hue - 120)));
}
