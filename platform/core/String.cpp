#include "platform/core/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\v' ||
           character == '\f';
}

char LowerAscii(char character) {
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

char UpperAscii(char character) {
    return (character >= 'a' && character <= 'z') ? static_cast<char>(character - 'a' + 'A') : character;
}

// Whether the single-byte character is in set; set is scanned by characters too.
bool InSet(const char* set, const char* text, int length) {
    if (!set)
        return false;
    const int setLength = static_cast<int>(std::strlen(set));
    for (int index = 0; index < setLength;) {
        const int step = (IsLeadByte(static_cast<BYTE>(set[index])) && index + 1 < setLength) ? 2 : 1;
        if (step == length && std::memcmp(set + index, text, static_cast<size_t>(length)) == 0)
            return true;
        index += step;
    }
    return false;
}

} // namespace

CString::CString(const char* text, int length) {
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

int CString::CharLength(int index) const {
    if (index + 1 < GetLength() && IsLeadByte(static_cast<BYTE>(m_text[static_cast<size_t>(index)])))
        return 2;
    return 1;
}

int CString::Compare(const char* other) const { return std::strcmp(m_text.c_str(), other ? other : ""); }

int CString::CompareNoCase(const char* other) const {
    const unsigned char* left = reinterpret_cast<const unsigned char*>(m_text.c_str());
    const unsigned char* right = reinterpret_cast<const unsigned char*>(other ? other : "");
    for (;;) {
        if (IsLeadByte(*left) && left[1] != 0 && IsLeadByte(*right) && right[1] != 0) {
            // Both double-byte: compare the pair exactly.
            if (*left != *right)
                return *left < *right ? -1 : 1;
            if (left[1] != right[1])
                return left[1] < right[1] ? -1 : 1;
            left += 2;
            right += 2;
            continue;
        }
        const unsigned char a = static_cast<unsigned char>(LowerAscii(static_cast<char>(*left)));
        const unsigned char b = static_cast<unsigned char>(LowerAscii(static_cast<char>(*right)));
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
        // A lead byte matched against the same lead byte alone: compare the trail bytes next.
        ++left;
        ++right;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    count = std::min(count, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const {
    int index = 0;
    while (index < GetLength()) {
        const int step = CharLength(index);
        if (!InSet(set, m_text.c_str() + index, step))
            break;
        index += step;
    }
    return Left(index);
}

CString CString::SpanExcluding(const char* set) const {
    const int index = FindOneOf(set);
    return index < 0 ? *this : Left(index);
}

int CString::Find(char character, int start) const {
    for (int index = std::max(start, 0); index < GetLength(); index += CharLength(index)) {
        if (CharLength(index) == 1 && m_text[static_cast<size_t>(index)] == character)
            return index;
    }
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (!sub)
        return -1;
    const size_t subLength = std::strlen(sub);
    if (start < 0)
        start = 0;
    if (subLength == 0)
        return start <= GetLength() ? start : -1;
    for (int index = start; index + static_cast<int>(subLength) <= GetLength(); index += CharLength(index)) {
        if (std::memcmp(m_text.data() + index, sub, subLength) == 0)
            return index;
    }
    return -1;
}

int CString::ReverseFind(char character) const {
    int found = -1;
    for (int index = 0; index < GetLength(); index += CharLength(index)) {
        if (CharLength(index) == 1 && m_text[static_cast<size_t>(index)] == character)
            found = index;
    }
    return found;
}

int CString::FindOneOf(const char* set) const {
    for (int index = 0; index < GetLength(); index += CharLength(index)) {
        if (InSet(set, m_text.c_str() + index, CharLength(index)))
            return index;
    }
    return -1;
}

CString& CString::MakeUpper() {
    for (int index = 0; index < GetLength(); index += CharLength(index)) {
        if (CharLength(index) == 1)
            m_text[static_cast<size_t>(index)] = UpperAscii(m_text[static_cast<size_t>(index)]);
    }
    return *this;
}

CString& CString::MakeLower() {
    for (int index = 0; index < GetLength(); index += CharLength(index)) {
        if (CharLength(index) == 1)
            m_text[static_cast<size_t>(index)] = LowerAscii(m_text[static_cast<size_t>(index)]);
    }
    return *this;
}

CString& CString::MakeReverse() {
    // Reverse by characters so that double-byte characters stay whole.
    std::string result;
    result.reserve(m_text.size());
    for (int index = 0; index < GetLength();) {
        const int step = CharLength(index);
        result.insert(0, m_text, static_cast<size_t>(index), static_cast<size_t>(step));
        index += step;
    }
    m_text.swap(result);
    return *this;
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (int index = 0; index < GetLength(); index += CharLength(index)) {
        if (CharLength(index) == 1 && m_text[static_cast<size_t>(index)] == from) {
            m_text[static_cast<size_t>(index)] = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* from, const char* to) {
    if (!from || !*from)
        return 0;
    const std::string replacement = to ? to : "";
    const int fromLength = static_cast<int>(std::strlen(from));
    std::string result;
    int count = 0;
    int index = 0;
    while (index < GetLength()) {
        if (index + fromLength <= GetLength() &&
            std::memcmp(m_text.data() + index, from, static_cast<size_t>(fromLength)) == 0) {
            result += replacement;
            index += fromLength;
            ++count;
        } else {
            const int step = CharLength(index);
            result.append(m_text, static_cast<size_t>(index), static_cast<size_t>(step));
            index += step;
        }
    }
    if (count)
        m_text.swap(result);
    return count;
}

int CString::Remove(char character) {
    std::string result;
    int count = 0;
    for (int index = 0; index < GetLength();) {
        const int step = CharLength(index);
        if (step == 1 && m_text[static_cast<size_t>(index)] == character)
            ++count;
        else
            result.append(m_text, static_cast<size_t>(index), static_cast<size_t>(step));
        index += step;
    }
    m_text.swap(result);
    return count;
}

int CString::Insert(int index, char character) {
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), 1, character);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_text.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft() {
    size_t index = 0;
    while (index < m_text.size() && IsBlank(m_text[index]))
        ++index;
    m_text.erase(0, index);
    return *this;
}

CString& CString::TrimRight() {
    // Blanks are below 0x40 and can never be trail bytes.
    size_t length = m_text.size();
    while (length > 0 && IsBlank(m_text[length - 1]))
        --length;
    m_text.resize(length);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(char character) {
    const char set[2] = {character, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char character) {
    const char set[2] = {character, 0};
    return TrimRight(set);
}

CString& CString::TrimLeft(const char* set) {
    int index = 0;
    while (index < GetLength() && InSet(set, m_text.c_str() + index, CharLength(index)))
        index += CharLength(index);
    m_text.erase(0, static_cast<size_t>(index));
    return *this;
}

CString& CString::TrimRight(const char* set) {
    // Walk forward so that a trail byte is never taken for a character of the set.
    int keep = 0;
    for (int index = 0; index < GetLength(); index += CharLength(index)) {
        if (!InSet(set, m_text.c_str() + index, CharLength(index)))
            keep = index + CharLength(index);
    }
    m_text.resize(static_cast<size_t>(keep));
    return *this;
}

CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

void CString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void CString::FormatV(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) {
        m_text.clear();
        return;
    }
    if (length < static_cast<int>(sizeof small)) {
        m_text.assign(small, static_cast<size_t>(length));
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    m_text.assign(buffer.data(), static_cast<size_t>(length));
}

void CString::AppendFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CString added;
    added.FormatV(format, arguments);
    va_end(arguments);
    m_text += added.m_text;
}

CString CString::Tokenize(const char* separators, int& start) const {
    if (start < 0)
        return CString();
    int index = start;
    while (index < GetLength() && InSet(separators, m_text.c_str() + index, CharLength(index)))
        index += CharLength(index);
    if (index >= GetLength()) {
        start = -1;
        return CString();
    }
    const int tokenStart = index;
    while (index < GetLength() && !InSet(separators, m_text.c_str() + index, CharLength(index)))
        index += CharLength(index);
    start = index + (index < GetLength() ? CharLength(index) : 0);
    return Mid(tokenStart, index - tokenStart);
}

char* CString::GetBuffer(int minimumLength) {
    if (minimumLength > GetLength())
        m_text.resize(static_cast<size_t>(minimumLength));
    return m_text.data();
}

char* CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CString result;
    result.FormatV(format, arguments);
    va_end(arguments);
    return result;
}
