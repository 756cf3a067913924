#include "platform/core/Profile.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/Charset.h"
#include "platform/core/File.h"

namespace {

std::mutex g_profileMutex;
ProfileReadRecorder g_readRecorder; // guarded by g_profileMutex

void RecordRead(LPCSTR file, LPCSTR section, LPCSTR key) {
    if (g_readRecorder && file && section && key)
        g_readRecorder(file, section, key);
}

struct Line {
    std::string text;   // without its line ending
    std::string ending; // "\r\n", "\n" or "" for a last line without one
};

// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;

// Reads the file's lines; a leading byte-order mark is no part of the first line and goes to
// mark (when given) so that a rewrite keeps it. A missing file is an empty file; any other
// failure returns false, so that a writer never replaces a file it could not read.
bool ReadLines(const CString& file, std::vector<Line>& lines, std::string* mark = nullptr) {
    lines.clear();
    if (mark)
        mark->clear();
    CFile input;
    CFileException error;
    if (!input.Open(file, CFile::modeRead | CFile::shareDenyNone, &error))
        return error.m_cause == CFileException::fileNotFound;
    std::string content;
    try {
        char buffer[8192];
        for (;;) {
            const UINT got = input.Read(buffer, sizeof buffer);
            if (got == 0)
                break;
            content.append(buffer, got);
        }
    } catch (const CException&) {
        return false;
    }
    size_t start = 0;
    if (content.compare(0, kByteOrderMarkSize, kByteOrderMark) == 0) {
        start = kByteOrderMarkSize;
        if (mark)
            mark->assign(kByteOrderMark);
    }
    while (start < content.size()) {
        const size_t newline = content.find('\n', start);
        const bool broken = newline != std::string::npos;
        size_t end = broken ? newline : content.size();
        const bool carriageReturn = end > start && content[end - 1] == '\r';
        Line line;
        line.text.assign(content, start, end - start - (carriageReturn ? 1 : 0));
        // Built char by char: GCC 12 warns falsely about assigning short literals here.
        if (carriageReturn)
            line.ending.push_back('\r');
        if (broken)
            line.ending.push_back('\n');
        start = end + (broken ? 1 : 0);
        lines.push_back(std::move(line));
    }
    return true;
}

std::vector<Line> ReadLines(const CString& file) {
    std::vector<Line> lines;
    ReadLines(file, lines);
    return lines;
}

// A line that a new line is added after must end in a real line break.
void EndLine(Line& line) {
    if (line.ending != "\r\n" && line.ending != "\n")
        line.ending = "\r\n";
}

bool HasLineBreak(const char* text) {
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

// A key that would read back as a section header, a comment or another key and value.
bool IsUnreadableKey(const char* key) {
    if (!key)
        return false;
    while (*key == ' ' || *key == '\t')
        ++key;
    return *key == '[' || *key == ';' || std::strchr(key, '=') != nullptr;
}

bool WriteLines(const CString& file, const std::vector<Line>& lines, const std::string& mark) {
    std::string content = mark;
    for (const Line& line : lines) {
        content += line.text;
        content += line.ending;
    }
    return SaveFileContent(file, content.data(), content.size(), nullptr, SaveFlush::inPlaceOnly) ==
           SaveResult::saved;
}

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

std::string TrimBlanks(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The section name when the line is a section header.
std::optional<std::string> SectionOf(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    if (trimmed.size() < 2 || trimmed[0] != '[')
        return std::nullopt;
    const CString inner(trimmed.substr(1));
    const int close = inner.ReverseFind(']');
    if (close < 0)
        return std::nullopt;
    return TrimBlanks(inner.Left(close).Str());
}

// The key of a key line (text before "="); nullopt for comments and blank lines.
std::optional<std::string> KeyOf(const std::string& text, std::string* value = nullptr) {
    const std::string trimmed = TrimBlanks(text);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[')
        return std::nullopt;
    const CString line(trimmed);
    const int equals = line.Find('=');
    if (equals < 0) {
        if (value)
            value->clear();
        return trimmed;
    }
    if (value)
        *value = TrimBlanks(line.Mid(equals + 1).Str());
    return TrimBlanks(line.Left(equals).Str());
}

bool SameName(const std::string& a, const char* b) {
    return CString(a).CompareNoCase(b) == 0;
}

const char* SectionName(LPCSTR section) {
    return (section && *section) ? section : "General";
}

// Index of the header line of the first section with the name, or -1.
int FindSection(const std::vector<Line>& lines, const char* section) {
    for (size_t index = 0; index < lines.size(); ++index) {
        const auto name = SectionOf(lines[index].text);
        if (name && SameName(*name, section))
            return static_cast<int>(index);
    }
    return -1;
}

// One past the last line that belongs to the section whose header is at header.
int SectionEnd(const std::vector<Line>& lines, int header) {
    int index = header + 1;
    while (index < static_cast<int>(lines.size()) && !SectionOf(lines[static_cast<size_t>(index)].text))
        ++index;
    return index;
}

std::string StripQuotes(const std::string& value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

DWORD CopyOut(const std::string& text, char* buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    const DWORD length = std::min<DWORD>(static_cast<DWORD>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return length;
}

DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
    if (!buffer || size < 2) {
        if (buffer && size)
            buffer[0] = 0;
        return 0;
    }
    DWORD used = 0;
    for (const std::string& name : names) {
        // Room for the name, its terminator and the list's closing zero.
        if (used + name.size() + 2 > size) {
            if (used < size - 2)
                std::memcpy(buffer + used, name.data(), size - 2 - used);
            buffer[size - 2] = 0;
            buffer[size - 1] = 0;
            return size - 2;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += static_cast<DWORD>(name.size());
        buffer[used++] = 0;
    }
    buffer[used] = 0;
    return used;
}

std::optional<std::string> LookUp(const std::vector<Line>& lines, const char* section, const char* key) {
    const int header = FindSection(lines, section);
    if (header < 0)
        return std::nullopt;
    const int end = SectionEnd(lines, header);
    for (int index = header + 1; index < end; ++index) {
        std::string value;
        const auto name = KeyOf(lines[static_cast<size_t>(index)].text, &value);
        if (name && SameName(*name, key))
            return value;
    }
    return std::nullopt;
}

std::string TrimmedDefault(LPCSTR defaultValue) {
    std::string text = defaultValue ? defaultValue : "";
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
    return text;
}

} // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, char* buffer, DWORD size,
                              LPCSTR file) {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    const std::vector<Line> lines = ReadLines(file);
    if (!section) {
        std::vector<std::string> names;
        for (const Line& line : lines) {
            if (const auto name = SectionOf(line.text))
                names.push_back(*name);
        }
        return CopyList(names, buffer, size);
    }
    const char* name = SectionName(section);
    if (!key) {
        std::vector<std::string> names;
        const int header = FindSection(lines, name);
        if (header >= 0) {
            const int end = SectionEnd(lines, header);
            for (int index = header + 1; index < end; ++index) {
                if (const auto keyName = KeyOf(lines[static_cast<size_t>(index)].text))
                    names.push_back(*keyName);
            }
        }
        return CopyList(names, buffer, size);
    }
    RecordRead(file, name, key);
    const auto value = LookUp(lines, name, key);
    return CopyOut(value ? StripQuotes(*value) : TrimmedDefault(defaultValue), buffer, size);
}

CString GetProfileValue(const CString& section, const CString& key, const CString& defaultValue,
                        const CString& file) {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    RecordRead(file, SectionName(section), key);
    const auto value = LookUp(ReadLines(file), SectionName(section), key);
    return CString(value ? StripQuotes(*value) : TrimmedDefault(defaultValue));
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    const CString value = GetProfileValue(section, key ? key : "", "\x01", file);
    if (value == "\x01" || !key)
        return static_cast<UINT>(defaultValue);
    // Leading blanks, an optional sign, then digits; no digits reads as 0.
    const char* text = value.GetString();
    while (IsBlank(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Held to the int range rather than wrapped.
    long long number = 0;
    while (*text >= '0' && *text <= '9') {
        number = number * 10 + (*text++ - '0');
        if (number > 0x80000000LL)
            number = 0x80000000LL;
    }
    number = negative ? -number : number;
    if (number > 0x7FFFFFFFLL)
        number = 0x7FFFFFFFLL;
    return static_cast<UINT>(static_cast<int>(number));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    if (!file || !*file || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        IsUnreadableKey(key))
        return FALSE;
    std::vector<Line> lines;
    std::string mark;
    if (!ReadLines(file, lines, &mark))
        return FALSE;
    const char* name = SectionName(section);
    const int header = FindSection(lines, name);
    if (!key) {
        if (header < 0)
            return TRUE;
        lines.erase(lines.begin() + header, lines.begin() + SectionEnd(lines, header));
        return WriteLines(file, lines, mark);
    }
    if (header < 0) {
        if (!value)
            return TRUE;
        if (!lines.empty())
            EndLine(lines.back());
        lines.push_back({std::string("[") + name + "]", "\r\n"});
        lines.push_back({std::string(key) + "=" + value, "\r\n"});
        return WriteLines(file, lines, mark);
    }
    const int end = SectionEnd(lines, header);
    int lastContent = header;
    for (int index = header + 1; index < end; ++index) {
        Line& line = lines[static_cast<size_t>(index)];
        if (!TrimBlanks(line.text).empty())
            lastContent = index;
        const auto keyName = KeyOf(line.text);
        if (keyName && SameName(*keyName, key)) {
            if (value)
                line.text = std::string(key) + "=" + value;
            else
                lines.erase(lines.begin() + index);
            return WriteLines(file, lines, mark);
        }
    }
    if (!value)
        return TRUE;
    EndLine(lines[static_cast<size_t>(lastContent)]);
    lines.insert(lines.begin() + lastContent + 1, Line{std::string(key) + "=" + value, "\r\n"});
    return WriteLines(file, lines, mark);
}

BOOL GetPrivateProfileStruct(LPCSTR section, LPCSTR key, void* data, UINT size, LPCSTR file) {
    const CString value = GetProfileValue(section, key ? key : "", "", file);
    if (!key || static_cast<UINT>(value.GetLength()) != size * 2 + 2)
        return FALSE;
    auto digit = [](char character) -> int {
        if (character >= '0' && character <= '9')
            return character - '0';
        if (character >= 'A' && character <= 'F')
            return character - 'A' + 10;
        if (character >= 'a' && character <= 'f')
            return character - 'a' + 10;
        return -1;
    };
    std::vector<BYTE> bytes(size + 1);
    for (UINT index = 0; index <= size; ++index) {
        const int high = digit(value[static_cast<int>(index * 2)]);
        const int low = digit(value[static_cast<int>(index * 2 + 1)]);
        if (high < 0 || low < 0)
            return FALSE;
        bytes[index] = static_cast<BYTE>(high * 16 + low);
    }
    BYTE sum = 0;
    for (UINT index = 0; index < size; ++index)
        sum = static_cast<BYTE>(sum + bytes[index]);
    if (sum != bytes[size])
        return FALSE;
    std::memcpy(data, bytes.data(), size);
    return TRUE;
}

BOOL WritePrivateProfileStruct(LPCSTR section, LPCSTR key, const void* data, UINT size, LPCSTR file) {
    if (!key)
        return WritePrivateProfileString(section, nullptr, nullptr, file);
    if (!data)
        return WritePrivateProfileString(section, key, nullptr, file);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    BYTE sum = 0;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (UINT index = 0; index <= size; ++index) {
        const BYTE byte = index < size ? bytes[index] : sum;
        if (index < size)
            sum = static_cast<BYTE>(sum + byte);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return WritePrivateProfileString(section, key, text.c_str(), file);
}

void SetProfileReadRecorder(ProfileReadRecorder recorder) {
    std::lock_guard<std::mutex> lock(g_profileMutex);
    g_readRecorder = std::move(recorder);
}
