#pragma once

// An arithmetic formula typed where a number is expected: parsed once into a postfix token
// list, evaluated on demand in single precision. Subclasses add variables by overriding
// FindVariable (ask the base first, then answer their own names).

#include <vector>

#include "platform/core/String.h"

class CFormula {
public:
    // A built-in function of one argument.
    using FunctionPointer = float (*)(float x);
    // The value of a variable at the moment of evaluation; gets the variable's lower-case name
    // and the formula being evaluated, so that a subclass can read its own fields.
    using VariableCallback = float (*)(const CString& name, const CFormula& formula);

    // One element of the infix or postfix list.
    class CToken {
    public:
        enum Kind {
            kNumber = 1,
            kOperator = 2,
            kFunction = 3,
            kVariable = 4,
            kOpenParenthesis = 5,
            kCloseParenthesis = 6,
            // Negates the value on top of the stack: a negated group such as -(a+b).
            kNegateGroup = 7,
        };
        enum OperatorCode { kAdd = 0, kSubtract = 1, kMultiply = 2, kDivide = 3, kPower = 4 };

        int m_kind = kNumber;
        // Numbers, functions and variables push their value negated; a "(" carries the sign of
        // its group until the group closes.
        bool m_negate = false;
        // The name of a function or variable; empty otherwise.
        CString m_text;
        float m_number = 0.0f;         // kNumber
        int m_operator = kAdd;         // kOperator: an OperatorCode
        FunctionPointer m_function{};  // kFunction
        VariableCallback m_variable{}; // kVariable
    };

    CFormula() = default;
    CFormula(const CFormula& other) = default;
    CFormula& operator=(const CFormula& other) = default;
    virtual ~CFormula() = default;

    // Memory estimate for the undo limit: the object, the source text's bytes and one token
    // record per token.
    virtual int GetSize() const;
    // The function of the lower-case name, null when there is none.
    virtual FunctionPointer FindFunction(const char* name) const;
    // The callback of the lower-case name, null when there is none. The base knows "pi" and "rnd".
    virtual VariableCallback FindVariable(const char* name) const;

    // Stores text as the source text and builds the tokens; false (and no tokens) when the text
    // does not parse, with the reason in GetErrorText. An empty text parses to no tokens.
    bool Parse(const CString& text);
    // Computes the value; *result is written only on success, otherwise GetErrorText holds the
    // reason. May run on the playback thread while the user-interface thread parses other
    // formulas.
    bool Evaluate(float* result) const;

    // True when no token is a function or a variable (also for no tokens).
    bool IsConstant() const;
    bool IsSameText(const CFormula& other) const { return m_text == other.m_text; }
    CString GetText() const { return m_text; }

    // The last error of Parse or Evaluate on the calling thread; empty after a success.
    static CString GetErrorText();

private:
    // Splits the blank-free, lower-case text into the infix list and folds the signs.
    bool Tokenize(const CString& text, std::vector<CToken>* infix) const;
    // Moves the infix list into postfix order; false with the error text set on a ")" without
    // its "(".
    static bool ToPostfix(const std::vector<CToken>& infix, std::vector<CToken>* postfix);

    CString m_text;
    std::vector<CToken> m_tokens;
};
