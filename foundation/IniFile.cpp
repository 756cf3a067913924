#include "foundation/IniFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Utility.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"

namespace {

constexpr const char* kLineBreakMark = "___LF___";

const char* SectionName(const char* section) {
    return (section && *section) ? section : "General";
}

bool HasLineBreak(const char* text) {
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

// Every line break as the stored mark: CR LF first, then any lone CR or LF.
CString EncodeLineBreaks(const CString& text) {
    CString encoded;
    for (int index = 0; index < text.GetLength(); ++index) {
        const char character = text[index];
        if (character == '\r' || character == '\n') {
            encoded += kLineBreakMark;
            if (character == '\r' && index + 1 < text.GetLength() && text[index + 1] == '\n')
                ++index;
        } else {
            encoded += character;
        }
    }
    return encoded;
}

CString TrimBlanks(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    return CString(text.substr(first, last - first));
}

// The section name when the line is a section header, by the rule the profile reader uses
// (blanks around it allowed, the name ends at the last "]").
bool SectionHeaderName(const std::string& line, CString* name) {
    const CString trimmed = TrimBlanks(line);
    if (trimmed.GetLength() < 2 || trimmed[0] != '[')
        return false;
    const CString inner = trimmed.Mid(1);
    const int close = inner.ReverseFind(']');
    if (close < 0)
        return false;
    *name = TrimBlanks(inner.Left(close).Str());
    return true;
}

// True when name lies at or under section as a "\"-separated path, components without case.
bool IsUnderSection(const CString& name, const CString& section) {
    return PathCommonPrefix(name, section).CompareNoCase(PathCommonPrefix(section, section)) == 0;
}

bool ReadWholeFile(const CString& path, std::string* content) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    char buffer[8192];
    for (;;) {
        const UINT got = file.Read(buffer, sizeof buffer);
        if (got == 0)
            break;
        content->append(buffer, got);
    }
    return true;
}

} // namespace

CIniFile::CIniFile(const CString& fileName, int folderKind) {
    switch (folderKind) {
    case kProgramFolder:
        m_path = GetExeFolder() + fileName;
        break;
    case kUserFolder:
        m_path = GetIniFolder() + fileName;
        break;
    default:
        m_path = fileName;
        break;
    }
}

CString CIniFile::GetString(const char* section, const char* key, const char* defaultValue,
                            bool multiLine) const {
    if (!key)
        return CString(defaultValue);
    // A length close to the buffer's may be a cut value: read again with more room. The room
    // grows at least geometrically, so that a huge value costs few passes.
    std::vector<char> buffer(300);
    CString value;
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetPrivateProfileString(
            SectionName(section), key, defaultValue ? defaultValue : "", buffer.data(), size, m_path);
        if (length < size - 10) {
            value = CString(buffer.data());
            break;
        }
        buffer.resize(buffer.size() + std::max<size_t>(10240, buffer.size()));
    }
    if (multiLine)
        value.Replace(kLineBreakMark, "\r\n");
    return value;
}

bool CIniFile::WriteString(const char* section, const char* key, const CString& value, bool multiLine,
                           bool quote) {
    CString text = multiLine ? EncodeLineBreaks(value) : value;
    if (!key || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(text))
        return false;
    if (quote && !text.IsEmpty())
        text = "\"" + text + "\"";
    return WritePrivateProfileString(SectionName(section), key, text, m_path) != FALSE;
}

int CIniFile::GetInt(const char* section, const char* key, int defaultValue) const {
    if (!key)
        return defaultValue;
    return static_cast<int>(GetPrivateProfileInt(SectionName(section), key, defaultValue, m_path));
}

int CIniFile::GetInt(const char* section, const char* key, int defaultValue, int low, int high) const {
    const int value = GetInt(section, key, defaultValue);
    return value < low ? low : (value > high ? high : value);
}

int CIniFile::GetIndex(const char* section, const char* key, int defaultValue, int count) const {
    const int value = GetInt(section, key, defaultValue);
    return value >= 0 && value < count ? value : defaultValue;
}

bool CIniFile::WriteInt(const char* section, const char* key, int value) {
    return WriteString(section, key, IntToString(value), false, false);
}

bool CIniFile::GetBool(const char* section, const char* key, bool defaultValue) const {
    if (!key)
        return defaultValue;
    char buffer[255];
    GetPrivateProfileString(SectionName(section), key, "", buffer, sizeof buffer, m_path);
    if (buffer[0] == 0)
        return defaultValue;
    return buffer[0] == '1';
}

bool CIniFile::WriteBool(const char* section, const char* key, bool value) {
    return WriteString(section, key, value ? "1" : "0", false, false);
}

bool CIniFile::GetStruct(const char* section, const char* key, void* buffer, UINT size) const {
    if (!key || !buffer)
        return false;
    return GetPrivateProfileStruct(SectionName(section), key, buffer, size, m_path) != FALSE;
}

bool CIniFile::WriteStruct(const char* section, const char* key, const void* data, UINT size) {
    if (!key || !data || HasLineBreak(section) || HasLineBreak(key))
        return false;
    return WritePrivateProfileStruct(SectionName(section), key, data, size, m_path) != FALSE;
}

void CIniFile::ExchangeBool(bool save, const char* section, const char* key, bool* value) {
    if (save)
        WriteBool(section, key, *value);
    else
        *value = GetBool(section, key, *value);
}

void CIniFile::ExchangeInt(bool save, const char* section, const char* key, int* value) {
    if (save)
        WriteInt(section, key, *value);
    else
        *value = GetInt(section, key, *value);
}

void CIniFile::ExchangeInt(bool save, const char* section, const char* key, int* value, int low, int high) {
    if (save)
        WriteInt(section, key, *value);
    else
        *value = GetInt(section, key, *value, low, high);
}

void CIniFile::ExchangeIndex(bool save, const char* section, const char* key, int* value, int count) {
    if (save)
        WriteInt(section, key, *value);
    else
        *value = GetIndex(section, key, *value, count);
}

void CIniFile::ExchangeByte(bool save, const char* section, const char* key, BYTE* value, int low, int high) {
    if (save)
        WriteInt(section, key, *value);
    else
        *value = static_cast<BYTE>(GetInt(section, key, *value, std::max(low, 0), std::min(high, 255)));
}

void CIniFile::ExchangeByte(bool save, const char* section, const char* key, BYTE* value) {
    if (save)
        WriteInt(section, key, *value);
    else
        *value = static_cast<BYTE>(GetInt(section, key, *value));
}

void CIniFile::ExchangeWord(bool save, const char* section, const char* key, WORD* value) {
    if (save)
        WriteInt(section, key, *value);
    else
        *value = static_cast<WORD>(GetInt(section, key, *value));
}

void CIniFile::ExchangeString(bool save, const char* section, const char* key, CString* value, bool multiLine,
                              bool quote) {
    if (save)
        WriteString(section, key, *value, multiLine, quote);
    else
        *value = GetString(section, key, *value, multiLine);
}

void CIniFile::ExchangeIntPair(bool save, const char* section, const char* key, int pair[2]) {
    const CString text = FormatString("%d,%d", pair[0], pair[1]);
    if (save) {
        WriteString(section, key, text, false, false);
        return;
    }
    CStringArray parts;
    SplitString(&parts, GetString(section, key, text, false), ",");
    if (parts.GetSize() != 2)
        return;
    pair[0] = LeadingInteger(parts[0]);
    pair[1] = LeadingInteger(parts[1]);
}

void CIniFile::ExchangeEditInt(bool save, const char* section, const char* key, IEditInt* edit) {
    if (!edit)
        return;
    if (save)
        WriteInt(section, key, edit->GetValue());
    else
        edit->SetValue(GetInt(section, key, edit->GetValue()), true, true);
}

bool CIniFile::DeleteSection(const char* section) {
    static const char* const kFailure = "iniファイルのセクション削除に失敗しました。";
    if (!PathFileExists(m_path))
        return true;
    const CString target = SectionName(section);
    std::string content;
    try {
        if (!ReadWholeFile(m_path, &content)) {
            AfxMessageBox(kFailure);
            return false;
        }
    } catch (const CException& exception) {
        AfxMessageBox(GetExceptionMessage(exception));
        return false;
    }

    // The file as text lines: a line ends at LF, and a CR before it belongs to the line break. A
    // leading UTF-8 byte-order mark stays where it is.
    std::string rewritten;
    bool copying = true;
    bool removedAny = false;
    size_t start = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        rewritten = content.substr(0, 3);
        start = 3;
    }
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        CString name;
        if (SectionHeaderName(line, &name)) {
            copying = !IsUnderSection(name, target);
            if (!copying) {
                removedAny = true;
                continue;
            }
        }
        if (copying) {
            rewritten += line;
            rewritten += "\r\n";
        }
    }
    if (!removedAny)
        return true;
    if (SaveFileContent(m_path, rewritten.data(), rewritten.size(), nullptr, SaveFlush::inPlaceOnly) !=
        SaveResult::saved) {
        AfxMessageBox(kFailure);
        return false;
    }
    return true;
}
