#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "foundation/Formula.h"
#include "platform/core/Thread.h"

namespace {

const std::string kSyntaxError = "構文が間違っています。";
const std::string kDivisionByZero = "0除算しました。";
const std::string kFullWidth = "全角文字には対応していません。";
const std::string kMissingOpen = "'('が足りません。";
const std::string kUndefined = "は定義されていません。";

std::string ErrorText() {
    return CFormula::GetErrorText().Str();
}

// A formula with the variables of a curve segment, the way the curve shapes add theirs.
class CSegmentFormula : public CFormula {
public:
    float m_xf = 0.0f;
    float m_y1 = 0.0f;
    float m_y2 = 0.0f;

    VariableCallback FindVariable(const char* name) const override {
        if (VariableCallback base = CFormula::FindVariable(name))
            return base;
        const CString text(name);
        if (text == "xf" || text == "y1" || text == "y2" || text == "pi")
            return &CSegmentFormula::ReadField;
        return nullptr;
    }

private:
    static float ReadField(const CString& name, const CFormula& formula) {
        const auto& self = static_cast<const CSegmentFormula&>(formula);
        if (name == "xf")
            return self.m_xf;
        if (name == "pi")
            return -1.0f; // never reached: the base answers "pi" first
        return name == "y1" ? self.m_y1 : self.m_y2;
    }
};

struct SValueCase {
    std::string text;
    float expected;
};

TEST(FormulaTest, TextsEvaluateToTheirValues) {
    const float infinity = std::numeric_limits<float>::infinity();
    const SValueCase cases[] = {
        {"1 + 2", 3.0f},
        {"1+2", 3.0f},
        {"SIN(PI/2)", 1.0f},
        {"-(1+2)", -3.0f},
        {"-2^2", 4.0f},
        {"2*-3", -6.0f},
        {"2/-4", -0.5f},
        {"+5", 5.0f},
        {"-sin(pi/2)", -1.0f},
        {"2*(3+4)", 14.0f},
        {"8/2/2", 2.0f},
        {"10-3-2", 5.0f},
        {"2^3^2", 64.0f},
        // At most one stacked operator moves per incoming operator.
        {"1-2*3-4", -1.0f},
        {"10-2*3-1", 5.0f},
        // A negated group is negated as soon as it closes.
        {"-(2)^2", 4.0f},
        {"-(-(3))", 3.0f},
        {"1.2.3", 1.2f},
        {"1.", 1.0f},
        {"007", 7.0f},
        {"abs(-2)", 2.0f},
        {"sqrt(16)", 4.0f},
        {"exp(0)", 1.0f},
        {"log(1)", 0.0f},
        {"cos(0)", 1.0f},
        {"tan(0)", 0.0f},
        {"tri(0)", 0.0f},
        {"tri(0.25)", 1.0f},
        {"tri(0.5)", 0.0f},
        {"tri(-0.25)", -1.0f},
        {"tri(-1.25)", -1.0f},
        {"saw(0.25)", 0.5f},
        {"saw(0.5)", -1.0f},
        {"saw(0.75)", -0.5f},
        {"squ(0.25)", 1.0f},
        {"squ(0.5)", -1.0f},
        {"squ(-0.75)", 1.0f},
        // Outside a function's domain: the floating-point result, no error.
        {"log(0)", -infinity},
        {"0^(-1)", infinity},
        // Numbers beyond the range of a float.
        {"1" + std::string(400, '0'), infinity},
        {"0." + std::string(400, '0') + "1", 0.0f},
    };
    for (const SValueCase& test : cases) {
        CFormula formula;
        ASSERT_TRUE(formula.Parse(test.text.c_str())) << test.text << ": " << ErrorText();
        float value = 12345.0f;
        ASSERT_TRUE(formula.Evaluate(&value)) << test.text << ": " << ErrorText();
        EXPECT_EQ(value, test.expected) << test.text;
        EXPECT_EQ(ErrorText(), "") << test.text;
    }

    CFormula logarithm;
    ASSERT_TRUE(logarithm.Parse("log(-1)"));
    float value = 0.0f;
    EXPECT_TRUE(logarithm.Evaluate(&value));
    EXPECT_TRUE(std::isnan(value));
}

struct SErrorCase {
    std::string text;
    std::string error;
};

TEST(FormulaTest, MalformedFormulasParseButFailToEvaluate) {
    const SErrorCase cases[] = {
        {"2^-1", kSyntaxError},
        {"2--1", kSyntaxError},
        {"(1+2", kSyntaxError},
        {"sin(1", kSyntaxError},
        {"", kSyntaxError},
        {"   ", kSyntaxError},
        {"()", kSyntaxError},
        {"-()", kSyntaxError},
        {"1+", kSyntaxError},
        {"*2", kSyntaxError},
        {"2pi", kSyntaxError},
        // A variable followed by "(" is no function call.
        {"pi(2)", kSyntaxError},
        {"sin()", kSyntaxError},
        {"1/0", kDivisionByZero},
        {"1/-0", kDivisionByZero},
        {"1/(1-1)", kDivisionByZero},
    };
    for (const SErrorCase& test : cases) {
        CFormula formula;
        ASSERT_TRUE(formula.Parse(test.text.c_str())) << test.text << ": " << ErrorText();
        float value = 12345.0f;
        EXPECT_FALSE(formula.Evaluate(&value)) << test.text;
        EXPECT_EQ(value, 12345.0f) << test.text;
        EXPECT_EQ(ErrorText(), test.error) << test.text;
    }
}

TEST(FormulaTest, UnparsableTextsFailWithTheirReasonAndLeaveNoTokens) {
    const SErrorCase cases[] = {
        {"1+2)", kMissingOpen},
        {")", kMissingOpen},
        {"(1))", kMissingOpen},
        {"x+1", "\"x\" " + kUndefined},
        {"ABC*2", "\"abc\" " + kUndefined},
        {"sin", "\"sin\" " + kUndefined},
        {".5", "\".5\" " + kUndefined},
        {"1e5", "\"e5\" " + kUndefined},
        {"1\t+2", "\"\t\" " + kUndefined},
        {"x１", "\"x１\" " + kUndefined},
        {"１", kFullWidth},
        {"1+２", kFullWidth},
        {"(ア)", kFullWidth},
    };
    for (const SErrorCase& test : cases) {
        CFormula formula;
        EXPECT_FALSE(formula.Parse(test.text.c_str())) << test.text;
        EXPECT_EQ(ErrorText(), test.error) << test.text;
        EXPECT_EQ(formula.GetText(), CString(test.text.c_str()));
        EXPECT_EQ(formula.GetSize(), static_cast<int>(sizeof(CFormula)) + static_cast<int>(test.text.size()));
        float value = 0.0f;
        EXPECT_FALSE(formula.Evaluate(&value)) << test.text;
        EXPECT_EQ(ErrorText(), kSyntaxError) << test.text;
    }
}

TEST(FormulaTest, ParseClearsTheLastErrorAndReplacesTheTokens) {
    CFormula formula;
    ASSERT_TRUE(formula.Parse("2*3"));
    EXPECT_FALSE(formula.Parse("2*y"));
    EXPECT_EQ(ErrorText(), "\"y\" " + kUndefined);
    float value = 0.0f;
    EXPECT_FALSE(formula.Evaluate(&value));
    ASSERT_TRUE(formula.Parse("2 * 4"));
    EXPECT_EQ(ErrorText(), "");
    ASSERT_TRUE(formula.Evaluate(&value));
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(formula.GetText(), CString("2 * 4"));
}

TEST(FormulaTest, SubclassVariablesAreReadAtEachEvaluation) {
    CSegmentFormula formula;
    ASSERT_TRUE(formula.Parse("Y1 + xf * (y2 - y1)"));
    EXPECT_FALSE(formula.IsConstant());
    formula.m_y1 = 10.0f;
    formula.m_y2 = 20.0f;
    formula.m_xf = 0.5f;
    float value = 0.0f;
    ASSERT_TRUE(formula.Evaluate(&value));
    EXPECT_EQ(value, 15.0f);
    formula.m_xf = 1.0f;
    ASSERT_TRUE(formula.Evaluate(&value));
    EXPECT_EQ(value, 20.0f);

    // The base's names come first, and the base class does not know the subclass's names.
    ASSERT_TRUE(formula.Parse("-pi"));
    ASSERT_TRUE(formula.Evaluate(&value));
    EXPECT_FLOAT_EQ(value, -3.14159265f);
    CFormula plain;
    EXPECT_FALSE(plain.Parse("xf"));
    EXPECT_EQ(ErrorText(), "\"xf\" " + kUndefined);
}

TEST(FormulaTest, StoredSCurveRisesSmoothlyFromStartToEnd) {
    CSegmentFormula formula;
    ASSERT_TRUE(formula.Parse("y1 + (6 * (xf ^ 5) - 15 * (xf ^ 4) - 10 * (xf ^ 3)) * (y2 - y1)"));
    formula.m_y1 = 0.0f;
    formula.m_y2 = 100.0f;
    for (float xf : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
        formula.m_xf = xf;
        float value = 0.0f;
        ASSERT_TRUE(formula.Evaluate(&value));
        const float smooth = 6 * std::pow(xf, 5.0f) - 15 * std::pow(xf, 4.0f) + 10 * std::pow(xf, 3.0f);
        EXPECT_NEAR(value, 100.0f * smooth, 1e-3f) << xf;
    }
}

TEST(FormulaTest, OnlyFormulasWithoutFunctionsAndVariablesAreConstant) {
    const std::pair<const char*, bool> cases[] = {
        {"1+2*3", true}, {"-(4)/2", true},  {"", true},         {"rnd", false},
        {"pi", false},   {"sin(1)", false}, {"abs(-1)", false}, {"2*rnd", false},
    };
    for (const auto& [text, constant] : cases) {
        CFormula formula;
        ASSERT_TRUE(formula.Parse(text)) << text;
        EXPECT_EQ(formula.IsConstant(), constant) << text;
    }
}

TEST(FormulaTest, SizeCountsTheObjectTheTextAndOneRecordPerToken) {
    CFormula formula;
    EXPECT_EQ(formula.GetSize(), static_cast<int>(sizeof(CFormula)));
    ASSERT_TRUE(formula.Parse("1+2"));
    EXPECT_EQ(formula.GetSize(),
              static_cast<int>(sizeof(CFormula)) + 3 + 3 * static_cast<int>(sizeof(CFormula::CToken)));
    ASSERT_TRUE(formula.Parse("1 + 2"));
    EXPECT_EQ(formula.GetSize(),
              static_cast<int>(sizeof(CFormula)) + 5 + 3 * static_cast<int>(sizeof(CFormula::CToken)));
}

TEST(FormulaTest, CopiesKeepTheTextAndEvaluateAlike) {
    CFormula original;
    ASSERT_TRUE(original.Parse("2 ^ 3 + 1"));
    const CFormula copy(original);
    EXPECT_TRUE(copy.IsSameText(original));
    EXPECT_EQ(copy.GetText(), CString("2 ^ 3 + 1"));
    float value = 0.0f;
    ASSERT_TRUE(copy.Evaluate(&value));
    EXPECT_EQ(value, 9.0f);

    CFormula spaced;
    ASSERT_TRUE(spaced.Parse("2^3+1"));
    EXPECT_FALSE(spaced.IsSameText(original));
}

TEST(FormulaTest, RandomIsTheRuntimeGeneratorScaledToOne) {
    CrtSrand(1);
    CFormula formula;
    ASSERT_TRUE(formula.Parse("rnd"));
    float value = -1.0f;
    ASSERT_TRUE(formula.Evaluate(&value));
    // The first value after seed 1 is 41.
    EXPECT_EQ(value, static_cast<float>(41 * (1.0 / 32767)));
    for (int repeat = 0; repeat < 1000; ++repeat) {
        ASSERT_TRUE(formula.Evaluate(&value));
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

TEST(FormulaTest, LongAndDeeplyNestedTextsNeedNoRecursion) {
    std::string sum = "1";
    for (int term = 1; term < 20000; ++term)
        sum += "+1";
    CFormula formula;
    ASSERT_TRUE(formula.Parse(sum.c_str()));
    float value = 0.0f;
    ASSERT_TRUE(formula.Evaluate(&value));
    EXPECT_EQ(value, 20000.0f);

    const std::string nested = std::string(100000, '(') + "-(7)" + std::string(100000, ')');
    ASSERT_TRUE(formula.Parse(nested.c_str()));
    ASSERT_TRUE(formula.Evaluate(&value));
    EXPECT_EQ(value, -7.0f);

    ASSERT_TRUE(formula.Parse(std::string(100000, '(').c_str()));
    EXPECT_FALSE(formula.Evaluate(&value));
    EXPECT_EQ(ErrorText(), kSyntaxError);
}

// A subclass that answers every name, as the song's parameter formulas nearly do.
class CAnyNameFormula : public CFormula {
public:
    VariableCallback FindVariable(const char*) const override {
        return [](const CString&, const CFormula&) { return 1.0f; };
    }
};

TEST(FormulaTest, AZeroByteEndsInAnUndefinedNameEvenForAnAcceptingSubclass) {
    CAnyNameFormula formula;
    EXPECT_FALSE(formula.Parse(CString("a\0b+1", 5)));
    EXPECT_FALSE(formula.Parse(CString("\0", 1)));
}

TEST(FormulaTest, EachThreadSeesItsOwnLastError) {
    CFormula divide;
    ASSERT_TRUE(divide.Parse("1/0"));
    float value = 0.0f;
    EXPECT_FALSE(divide.Evaluate(&value));

    // A thread's failures and successes leave the other thread's message alone.
    std::string otherAtStart;
    std::string otherAfterParse;
    std::thread other([&] {
        otherAtStart = ErrorText();
        CFormula undefined;
        undefined.Parse("q");
        otherAfterParse = ErrorText();
    });
    other.join();
    EXPECT_EQ(otherAtStart, "");
    EXPECT_EQ(otherAfterParse, "\"q\" " + kUndefined);
    EXPECT_EQ(ErrorText(), kDivisionByZero);

    // Playback evaluates while the user interface parses.
    constexpr int kRounds = 20000;
    int playbackMismatches = 0;
    std::thread playback([&] {
        CFormula formula;
        formula.Parse("1/(rnd-2) + 1/0");
        for (int round = 0; round < kRounds; ++round) {
            float result = 0.0f;
            if (formula.Evaluate(&result) || ErrorText() != kDivisionByZero)
                ++playbackMismatches;
        }
    });
    int interfaceMismatches = 0;
    for (int round = 0; round < kRounds; ++round) {
        CFormula formula;
        if (round % 2 == 0) {
            if (formula.Parse("1+2)") || ErrorText() != kMissingOpen)
                ++interfaceMismatches;
        } else if (!formula.Parse("1+2") || ErrorText() != "") {
            ++interfaceMismatches;
        }
    }
    playback.join();
    EXPECT_EQ(playbackMismatches, 0);
    EXPECT_EQ(interfaceMismatches, 0);
}

} // namespace
