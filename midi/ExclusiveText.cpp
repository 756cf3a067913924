#include "midi/ExclusiveText.h"

#include <algorithm>
#include <atomic>

#include "foundation/IniFile.h"

namespace {

std::atomic<bool> g_endNotF7{false};

constexpr const char* kDoubleByte = "半角文字列以外の文字が含まれています。";
constexpr const char* kCommentFormat = "コメントの書式が間違っています。";
constexpr const char* kCommentOpen = "コメントが閉じられていません。";
constexpr const char* kStringFormat = "文字列データの書式が間違っています。";
constexpr const char* kStringBackslash = "文字列データの中で「\\」を使う場合は「\\\\」と入力してください。";
constexpr const char* kStringOpen = "文字列データがダブルクォーテーションで閉じられていません。";
constexpr const char* kChecksumEndMissing = "チェックサム終了記号 ']' が必要です。";
constexpr const char* kLastNotF7 = "最後は f7h で終わってください。";
constexpr const char* kSecondChecksumStart = "チェックサム開始記号 '[' が複数存在します。";
constexpr const char* kChecksumEndFirst = "チェックサム終了記号 ']' より前に開始記号'['が必要です。";
constexpr const char* kChecksumEmpty = "チェックサム記号 [...] の間にデータが存在しません。";
constexpr const char* kSecondChecksumEnd = "チェックサム終了記号 ']' が複数存在します。";
constexpr const char* kValueRange = "値は 0～255（0H～FFH） の範囲で指定してください。";
constexpr const char* kChain = "足し算/引き算は連続して使えません。";
constexpr const char* kOnlyAddSubtract = "足し算/引き算のみ対応しています。";
constexpr const char* kResultRange = "演算結果が 0～255（0H～FFH） の範囲内に収まっていません。";
constexpr const char* kHexFormat = "16進数の書式が間違っています。";

// Numbers beyond this are held here: every one of them is out of range anyway.
constexpr int kNumberLimit = 0x7FFFFFF;

bool Fail(CString* message, const char* text) {
    if (message)
        *message = text;
    return false;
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

bool IsLead(char character) {
    return IsLeadByte(static_cast<BYTE>(character));
}

} // namespace

bool GetSysExEndNotF7() {
    return g_endNotF7.load(std::memory_order_relaxed);
}

void SetSysExEndNotF7(bool allowed) {
    g_endNotF7.store(allowed, std::memory_order_relaxed);
}

void ExchangeSysExSettings(bool save, CIniFile* ini) {
    bool allowed = GetSysExEndNotF7();
    ini->ExchangeBool(save, nullptr, "SysExEndNotF7", &allowed);
    SetSysExEndNotF7(allowed);
}

BYTE ComputeSysExChecksum(int sum) {
    return static_cast<BYTE>((128 - (sum & 0x7F)) & 0x7F);
}

void SExclusiveBytes::Clear() {
    m_bytes.clear();
    m_checksumStart = -1;
    m_checksumEnd = -1;
}

void SExclusiveBytes::Render(BYTE* out) const {
    if (!HasChecksum()) {
        std::copy(m_bytes.begin(), m_bytes.end(), out);
        return;
    }
    const auto start = m_bytes.begin() + m_checksumStart;
    const auto end = m_bytes.begin() + m_checksumEnd;
    int sum = 0;
    for (auto byte = start; byte != end; ++byte)
        sum += *byte;
    BYTE* next = std::copy(m_bytes.begin(), end, out);
    *next++ = ComputeSysExChecksum(sum);
    std::copy(end, m_bytes.end(), next);
}

bool CExclusiveTextCompiler::ParseNumberToken(const CString& token, int* value, CString* message) {
    const int length = token.GetLength();
    int first = 0;
    int last = length; // one past the last digit
    bool hex = false;
    if (length > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        first = 2;
        hex = true;
    } else if (length > 1 && (token[length - 1] == 'h' || token[length - 1] == 'H')) {
        last = length - 1;
        hex = true;
    }
    long long number = 0;
    if (hex) {
        for (int index = first; index < last; ++index) {
            const int digit = HexDigit(token[index]);
            if (digit < 0)
                return Fail(message, kHexFormat);
            number = std::min<long long>(number * 16 + digit, kNumberLimit);
        }
    } else {
        for (int index = 0; index < length && token[index] >= '0' && token[index] <= '9'; ++index)
            number = std::min<long long>(number * 10 + (token[index] - '0'), kNumberLimit);
    }
    *value = static_cast<int>(number);
    return true;
}

bool CExclusiveTextCompiler::AddToken(const CString& token, CString* message) {
    if (token.IsEmpty())
        return true;
    SExclusiveBytes& target = *m_target;
    const int count = static_cast<int>(target.m_bytes.size());
    if (token == "[") {
        if (target.m_checksumStart >= 0)
            return Fail(message, kSecondChecksumStart);
        target.m_checksumStart = count;
        return true;
    }
    if (token == "]") {
        if (target.m_checksumStart < 0)
            return Fail(message, kChecksumEndFirst);
        if (count == target.m_checksumStart)
            return Fail(message, kChecksumEmpty);
        if (target.m_checksumEnd >= 0)
            return Fail(message, kSecondChecksumEnd);
        target.m_checksumEnd = count;
        return true;
    }
    const int operatorAt = token.FindOneOf("+-*/");
    if (operatorAt < 0) {
        int value = 0;
        if (!ParseNumberToken(token, &value, message))
            return false;
        if (value < 0 || value > 255)
            return Fail(message, kValueRange);
        target.m_bytes.push_back(static_cast<BYTE>(value));
        return true;
    }
    const char operation = token[operatorAt];
    if (operation == '*' || operation == '/')
        return Fail(message, kOnlyAddSubtract);
    const CString after = token.Mid(operatorAt + 1);
    if (after.FindOneOf("+-*/") >= 0)
        return Fail(message, kChain);
    int left = 0;
    int right = 0;
    if (!ParseNumberToken(token.Left(operatorAt), &left, message) ||
        !ParseNumberToken(after, &right, message))
        return false;
    const int result = operation == '+' ? left + right : left - right;
    if (result < 0 || result > 255)
        return Fail(message, kResultRange);
    target.m_bytes.push_back(static_cast<BYTE>(result));
    return true;
}

bool CExclusiveTextCompiler::Compile(const CString& text, bool endNotF7, CString* message) {
    m_target->Clear();
    const int length = text.GetLength();
    CString token;
    for (int index = 0; index < length; ++index) {
        const char character = text[index];
        if (IsLead(character))
            return Fail(message, kDoubleByte);
        switch (character) {
        case ' ':
            if (!AddToken(token, message))
                return false;
            token.Empty();
            break;
        case '(':
        case ')':
            break;
        case '<': {
            if (!token.IsEmpty())
                return Fail(message, kCommentFormat);
            int end = index + 1;
            while (end < length && text[end] != '>')
                end += IsLead(text[end]) ? 2 : 1;
            if (end >= length)
                return Fail(message, kCommentOpen);
            index = end;
            break;
        }
        case '"': {
            if (!token.IsEmpty())
                return Fail(message, kStringFormat);
            int next = index + 1;
            for (;; ++next) {
                if (next >= length)
                    return Fail(message, kStringOpen);
                const char inside = text[next];
                if (inside == '"')
                    break;
                if (IsLead(inside))
                    return Fail(message, kDoubleByte);
                if (inside == '\\') {
                    if (next + 1 >= length || (text[next + 1] != '\\' && text[next + 1] != '"'))
                        return Fail(message, kStringBackslash);
                    ++next;
                }
                m_target->m_bytes.push_back(static_cast<BYTE>(text[next]));
            }
            index = next;
            break;
        }
        default:
            token += character;
            break;
        }
    }
    if (!AddToken(token, message))
        return false;
    if (m_target->m_checksumStart >= 0 && m_target->m_checksumEnd < 0)
        return Fail(message, kChecksumEndMissing);
    if (endNotF7 || m_target->m_bytes.empty() || m_target->m_bytes.back() == 0xF7)
        return true;
    return Fail(message, kLastNotF7);
}
