#pragma once

// CString: a byte string in the program's ANSI code page, Shift-JIS (CP932).
// Every search, case operation and trim steps over whole characters, so a trail byte such as
// the 0x5C of "ソ" or the 0x7C of "表" never matches a single-byte character.

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/core/Types.h"

// True for the bytes that begin a double-byte character in CP932.
constexpr bool IsLeadByte(BYTE byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
inline bool IsDBCSLeadByte(BYTE byte) { return IsLeadByte(byte); }

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length);
    CString(char character, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, character) {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    char GetAt(int index) const { return m_text[static_cast<size_t>(index)]; }
    void SetAt(int index, char character) { m_text[static_cast<size_t>(index)] = character; }
    char operator[](int index) const { return GetAt(index); }

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }
    std::string_view View() const { return m_text; }

    CString& operator=(const char* text) {
        m_text = text ? text : "";
        return *this;
    }
    CString& operator=(char character) {
        m_text.assign(1, character);
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const char* text) {
        if (text)
            m_text += text;
        return *this;
    }
    CString& operator+=(char character) {
        m_text += character;
        return *this;
    }
    void Append(const char* text, int length) { m_text.append(text, static_cast<size_t>(length)); }

    // Plain byte comparisons (0, negative or positive, as strcmp).
    int Compare(const char* other) const;
    // Comparison that folds single-byte letters only; double-byte characters compare exactly.
    int CompareNoCase(const char* other) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // Byte index of the first match at or after start, -1 when none. Matches begin only at
    // character boundaries.
    int Find(char character, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char character) const;
    int FindOneOf(const char* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char character);
    int Insert(int index, char character);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& TrimLeft(char character);
    CString& TrimRight(char character);
    CString& TrimLeft(const char* set);
    CString& TrimRight(const char* set);
    CString& Trim(const char* set);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list arguments);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Next token after start; start becomes -1 after the last token.
    CString Tokenize(const char* separators, int& start) const;

    // Raw access for code that fills the string through a pointer. ReleaseBuffer(-1) takes the
    // length up to the first zero byte.
    char* GetBuffer(int minimumLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Byte length of the character that starts at index (1 or 2; 1 for a lead byte at the end).
    int CharLength(int index) const;

private:
    std::string m_text;
};

inline CString operator+(const CString& left, const CString& right) {
    CString result(left);
    result += right;
    return result;
}
inline CString operator+(const CString& left, const char* right) {
    CString result(left);
    result += right;
    return result;
}
inline CString operator+(const char* left, const CString& right) {
    CString result(left);
    result += right;
    return result;
}
inline CString operator+(const CString& left, char right) {
    CString result(left);
    result += right;
    return result;
}
inline CString operator+(char left, const CString& right) {
    CString result(left);
    result += right;
    return result;
}

inline bool operator==(const CString& left, const CString& right) { return left.Str() == right.Str(); }
inline bool operator==(const CString& left, const char* right) { return left.Compare(right) == 0; }
inline bool operator!=(const CString& left, const CString& right) { return !(left == right); }
inline bool operator!=(const CString& left, const char* right) { return !(left == right); }
inline bool operator<(const CString& left, const CString& right) { return left.Str() < right.Str(); }
inline bool operator>(const CString& left, const CString& right) { return right < left; }
inline bool operator<=(const CString& left, const CString& right) { return !(right < left); }
inline bool operator>=(const CString& left, const CString& right) { return !(left < right); }

// printf-style formatting into a new string.
CString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

template <>
struct std::hash<CString> {
    size_t operator()(const CString& text) const noexcept { return std::hash<std::string>()(text.Str()); }
};
