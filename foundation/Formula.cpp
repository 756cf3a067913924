#include "foundation/Formula.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/Thread.h"

namespace {

// Each thread keeps its own last error, so that the playback thread evaluating a controller's
// formula never overwrites or tears the message of a parse on the user-interface thread.
thread_local CString t_lastError;

const char kSyntaxError[] = "構文が間違っています。";
const char kDivisionByZero[] = "0除算しました。";
const char kFullWidthCharacter[] = "全角文字には対応していません。";
const char kMissingOpenParenthesis[] = "'('が足りません。";
const char kUndefinedName[] = "は定義されていません。";

bool SetError(const char* text) {
    t_lastError = text;
    return false;
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsOperatorOrParenthesis(char character) {
    // strchr finds the terminator too, so a zero byte must be excluded first.
    return character != '\0' && std::strchr("+-*/()^", character) != nullptr;
}

int Precedence(int operatorCode) {
    switch (operatorCode) {
    case CFormula::CToken::kAdd:
    case CFormula::CToken::kSubtract:
        return 1;
    case CFormula::CToken::kMultiply:
    case CFormula::CToken::kDivide:
        return 2;
    default:
        return 3;
    }
}

// The leading decimal number of a run of digits and full stops ("1.2.3" reads as 1.2), converted
// without regard to the locale's decimal separator.
float ReadNumber(const char* first, const char* last) {
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large when the integer part has a non-zero digit, otherwise too small.
        bool large = false;
        for (const char* digit = first; digit < last && IsDigit(*digit); ++digit)
            large = large || *digit != '0';
        return large ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return static_cast<float>(value);
}

// The periodic waves have period 1; p is the phase in [0, 1).
float Phase(float x) {
    return x - std::floor(x);
}

float Absolute(float x) {
    return std::fabs(x);
}
float Sine(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Cosine(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float Tangent(float x) {
    return static_cast<float>(std::tan(static_cast<double>(x)));
}
float Logarithm(float x) {
    return static_cast<float>(std::log(static_cast<double>(x)));
}
float Exponential(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}
float SquareRoot(float x) {
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

float Square(float x) {
    return Phase(x) < 0.5f ? 1.0f : -1.0f;
}

float Triangle(float x) {
    const float p = Phase(x);
    if (p < 0.25f)
        return 4.0f * p;
    if (p < 0.75f)
        return 1.0f - 4.0f * (p - 0.25f);
    return 4.0f * (p - 0.75f) - 1.0f;
}

float Sawtooth(float x) {
    const float p = Phase(x);
    if (p < 0.5f)
        return 2.0f * p;
    return 2.0f * (p - 0.5f) - 1.0f;
}

float Pi(const CString&, const CFormula&) {
    static const float pi = static_cast<float>(4.0 * std::atan(1.0));
    return pi;
}

// The C runtime's generator of the calling thread, 0 to 32767, scaled to [0, 1].
float Random(const CString&, const CFormula&) {
    return static_cast<float>(CrtRand() * (1.0 / kCrtRandMax));
}

struct SFunctionEntry {
    const char* name;
    CFormula::FunctionPointer function;
};

constexpr SFunctionEntry kFunctions[] = {
    {"abs", Absolute}, {"sin", Sine},     {"cos", Cosine},    {"tan", Tangent},     {"squ", Square},
    {"tri", Triangle}, {"saw", Sawtooth}, {"log", Logarithm}, {"exp", Exponential}, {"sqrt", SquareRoot},
};

CFormula::CToken MakeToken(int kind) {
    CFormula::CToken token;
    token.m_kind = kind;
    return token;
}

CFormula::CToken MakeOperator(int code) {
    CFormula::CToken token = MakeToken(CFormula::CToken::kOperator);
    token.m_operator = code;
    return token;
}

bool IsSignOperator(const CFormula::CToken& token) {
    return token.m_kind == CFormula::CToken::kOperator &&
           (token.m_operator == CFormula::CToken::kAdd || token.m_operator == CFormula::CToken::kSubtract);
}

bool IsOperand(const CFormula::CToken& token) {
    return token.m_kind == CFormula::CToken::kNumber || token.m_kind == CFormula::CToken::kFunction ||
           token.m_kind == CFormula::CToken::kVariable || token.m_kind == CFormula::CToken::kOpenParenthesis;
}

// A sign may follow only the start, "(", "*" or "/"; after "+", "-" or "^" it stays an operator.
bool MayPrecedeSign(const CFormula::CToken& token) {
    return token.m_kind == CFormula::CToken::kOpenParenthesis ||
           (token.m_kind == CFormula::CToken::kOperator && (token.m_operator == CFormula::CToken::kMultiply ||
                                                            token.m_operator == CFormula::CToken::kDivide));
}

} // namespace

int CFormula::GetSize() const {
    return static_cast<int>(sizeof(CFormula)) + m_text.GetLength() +
           static_cast<int>(m_tokens.size() * sizeof(CToken));
}

CFormula::FunctionPointer CFormula::FindFunction(const char* name) const {
    for (const SFunctionEntry& entry : kFunctions) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    }
    return nullptr;
}

CFormula::VariableCallback CFormula::FindVariable(const char* name) const {
    if (std::strcmp(name, "pi") == 0)
        return Pi;
    if (std::strcmp(name, "rnd") == 0)
        return Random;
    return nullptr;
}

CString CFormula::GetErrorText() {
    return t_lastError;
}

bool CFormula::IsConstant() const {
    for (const CToken& token : m_tokens) {
        if (token.m_kind == CToken::kFunction || token.m_kind == CToken::kVariable)
            return false;
    }
    return true;
}

bool CFormula::Parse(const CString& text) {
    t_lastError.Empty();
    m_text = text;
    m_tokens.clear();
    if (text.IsEmpty())
        return true;

    // Only the space character is a blank here; a tab stays and reads as an undefined name.
    CString work(text);
    work.Remove(' ');
    work.MakeLower();

    std::vector<CToken> infix;
    if (!Tokenize(work, &infix))
        return false;
    std::vector<CToken> postfix;
    if (!ToPostfix(infix, &postfix))
        return false;
    m_tokens = std::move(postfix);
    return true;
}

bool CFormula::Tokenize(const CString& text, std::vector<CToken>* infix) const {
    const char* const bytes = text.GetString();
    const int length = text.GetLength();
    std::vector<CToken> scanned;
    int index = 0;
    while (index < length) {
        const char character = bytes[index];
        if (IsLeadByte(static_cast<BYTE>(character)))
            return SetError(kFullWidthCharacter);

        if (IsDigit(character)) {
            int end = index;
            while (end < length && (IsDigit(bytes[end]) || bytes[end] == '.'))
                ++end;
            CToken token = MakeToken(CToken::kNumber);
            token.m_number = ReadNumber(bytes + index, bytes + end);
            scanned.push_back(token);
            index = end;
            continue;
        }

        switch (character) {
        case '(':
            scanned.push_back(MakeToken(CToken::kOpenParenthesis));
            ++index;
            continue;
        case ')':
            scanned.push_back(MakeToken(CToken::kCloseParenthesis));
            ++index;
            continue;
        case '+':
            scanned.push_back(MakeOperator(CToken::kAdd));
            ++index;
            continue;
        case '-':
            scanned.push_back(MakeOperator(CToken::kSubtract));
            ++index;
            continue;
        case '*':
            scanned.push_back(MakeOperator(CToken::kMultiply));
            ++index;
            continue;
        case '/':
            scanned.push_back(MakeOperator(CToken::kDivide));
            ++index;
            continue;
        case '^':
            scanned.push_back(MakeOperator(CToken::kPower));
            ++index;
            continue;
        default:
            break;
        }

        // A name runs up to the next operator or parenthesis, byte by byte.
        int end = index;
        while (end < length && !IsOperatorOrParenthesis(bytes[end]))
            ++end;
        const CString name(bytes + index, end - index);
        // A zero byte would cut the name short for the lookups: no function or variable has one.
        const bool lookup = std::memchr(bytes + index, '\0', static_cast<size_t>(end - index)) == nullptr;
        FunctionPointer function = nullptr;
        if (lookup && end < length && bytes[end] == '(')
            function = FindFunction(name);
        if (function) {
            CToken token = MakeToken(CToken::kFunction);
            token.m_text = name;
            token.m_function = function;
            scanned.push_back(token);
            scanned.push_back(MakeToken(CToken::kOpenParenthesis));
            index = end + 1;
            continue;
        }
        VariableCallback variable = lookup ? FindVariable(name) : nullptr;
        if (!variable) {
            t_lastError = "\"" + name + "\" " + kUndefinedName;
            return false;
        }
        CToken token = MakeToken(CToken::kVariable);
        token.m_text = name;
        token.m_variable = variable;
        scanned.push_back(token);
        index = end;
    }

    // Fold the signs into the operands they precede. A removed sign is always followed by an
    // operand, so the token before a candidate is the same in the folded list.
    infix->clear();
    infix->reserve(scanned.size());
    for (size_t position = 0; position < scanned.size(); ++position) {
        const CToken& token = scanned[position];
        if (IsSignOperator(token) && position + 1 < scanned.size() && IsOperand(scanned[position + 1]) &&
            (infix->empty() || MayPrecedeSign(infix->back()))) {
            scanned[position + 1].m_negate = token.m_operator == CToken::kSubtract;
            continue;
        }
        infix->push_back(token);
    }
    return true;
}

bool CFormula::ToPostfix(const std::vector<CToken>& infix, std::vector<CToken>* postfix) {
    postfix->clear();
    postfix->reserve(infix.size());
    std::vector<CToken> stack;
    for (const CToken& token : infix) {
        switch (token.m_kind) {
        case CToken::kNumber:
        case CToken::kVariable:
            postfix->push_back(token);
            break;
        case CToken::kOperator:
            // Only the one operator on top moves, however many of higher precedence lie below:
            // stored curve shapes depend on the resulting grouping.
            if (!stack.empty() && stack.back().m_kind == CToken::kOperator &&
                Precedence(stack.back().m_operator) >= Precedence(token.m_operator)) {
                postfix->push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(token);
            break;
        case CToken::kFunction:
        case CToken::kOpenParenthesis:
            stack.push_back(token);
            break;
        case CToken::kCloseParenthesis: {
            bool found = false;
            while (!stack.empty()) {
                const CToken top = stack.back();
                stack.pop_back();
                if (top.m_kind == CToken::kOpenParenthesis) {
                    found = true;
                    if (top.m_negate)
                        postfix->push_back(MakeToken(CToken::kNegateGroup));
                    break;
                }
                postfix->push_back(top);
            }
            if (!found) {
                postfix->clear();
                return SetError(kMissingOpenParenthesis);
            }
            if (!stack.empty() && stack.back().m_kind == CToken::kFunction) {
                postfix->push_back(stack.back());
                stack.pop_back();
            }
            break;
        }
        default:
            postfix->push_back(token);
            break;
        }
    }
    // An unclosed "(" lands in the output, where it fails every evaluation.
    while (!stack.empty()) {
        postfix->push_back(stack.back());
        stack.pop_back();
    }
    return true;
}

bool CFormula::Evaluate(float* result) const {
    t_lastError.Empty();
    if (m_tokens.empty())
        return SetError(kSyntaxError);

    std::vector<float> stack;
    stack.reserve(m_tokens.size());
    for (const CToken& token : m_tokens) {
        switch (token.m_kind) {
        case CToken::kNumber:
            stack.push_back(token.m_negate ? -token.m_number : token.m_number);
            break;
        case CToken::kOperator: {
            if (stack.size() < 2)
                return SetError(kSyntaxError);
            const float right = stack.back();
            stack.pop_back();
            const float left = stack.back();
            float value = 0.0f;
            switch (token.m_operator) {
            case CToken::kAdd:
                value = left + right;
                break;
            case CToken::kSubtract:
                value = left - right;
                break;
            case CToken::kMultiply:
                value = left * right;
                break;
            case CToken::kDivide:
                if (right == 0.0f)
                    return SetError(kDivisionByZero);
                value = left / right;
                break;
            default:
                value = static_cast<float>(std::pow(static_cast<double>(left), static_cast<double>(right)));
                break;
            }
            stack.back() = value;
            break;
        }
        case CToken::kFunction: {
            if (stack.empty() || !token.m_function)
                return SetError(kSyntaxError);
            const float value = token.m_function(stack.back());
            stack.back() = token.m_negate ? -value : value;
            break;
        }
        case CToken::kVariable: {
            if (!token.m_variable)
                return SetError(kSyntaxError);
            const float value = token.m_variable(token.m_text, *this);
            stack.push_back(token.m_negate ? -value : value);
            break;
        }
        case CToken::kNegateGroup:
            if (stack.empty())
                return SetError(kSyntaxError);
            stack.back() = -stack.back();
            break;
        default:
            return SetError(kSyntaxError);
        }
    }
    if (stack.size() != 1)
        return SetError(kSyntaxError);
    *result = stack.back();
    return true;
}
