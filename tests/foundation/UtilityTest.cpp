#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "foundation/HostServices.h"
#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"

namespace {

CStringArray Split(const char* text, const char* separator, bool skipEmpty) {
    CStringArray parts;
    if (skipEmpty)
        SplitStringSkipEmpty(&parts, text, separator);
    else
        SplitString(&parts, text, separator);
    return parts;
}

std::string Join(const CStringArray& parts) {
    std::string joined;
    for (const CString& part : parts)
        joined += "<" + part.Str() + ">";
    return joined;
}

class CLongMessageException : public CException {
public:
    CString GetMessage() const override { return CString(std::string(2000, 'm')); }
};

} // namespace

TEST(UtilityTest, SplitStringKeepsOrDropsEmptyParts) {
    struct Case {
        const char* text;
        const char* separator;
        const char* all;
        const char* nonEmpty;
    };
    const Case cases[] = {
        {"a,,b", ",", "<a><><b>", "<a><b>"},
        {"", ",", "<>", ""},
        {"abc", ",", "<abc>", "<abc>"},
        {",a,", ",", "<><a><>", "<a>"},
        {"1::2::::3", "::", "<1><2><><3>", "<1><2><3>"},
        {"a:::b", "::", "<a><:b>", "<a><:b>"},
        // The trail byte of "ソ" is "\" and that of "表" is "|": neither separates.
        {"ソ\\表|x", "\\", "<ソ><表|x>", "<ソ><表|x>"},
        {"表|ソ", "|", "<表><ソ>", "<表><ソ>"},
        {"abc", "", "<abc>", "<abc>"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(Join(Split(item.text, item.separator, false)), item.all) << item.text;
        EXPECT_EQ(Join(Split(item.text, item.separator, true)), item.nonEmpty) << item.text;
    }
    // The output is appended to, not replaced.
    CStringArray parts;
    parts.Add("old");
    SplitString(&parts, "x,y", ",");
    EXPECT_EQ(Join(parts), "<old><x><y>");
}

TEST(UtilityTest, ParseIntStrictAcceptsOnlyDigitsAndSigns) {
    struct Case {
        const char* text;
        bool accepted;
        int value; // 12345 = left unchanged
    };
    const Case cases[] = {
        {"+5", true, 5},
        {"5-", true, 5},
        {"--", true, 0},
        {"-", true, 0},
        {"1-2", true, 1},
        {"", true, 0},
        {"-42", true, -42},
        {"007", true, 7},
        {"5 ", false, 12345},
        {" 5", false, 12345},
        {"５", false, 12345},
        {"1a", false, 12345},
        {"0x10", false, 12345},
        {"99999999999", true, INT_MAX},
        {"-99999999999", true, INT_MIN},
    };
    for (const Case& item : cases) {
        int value = 12345;
        EXPECT_EQ(ParseIntStrict(item.text, &value), item.accepted) << item.text;
        EXPECT_EQ(value, item.value) << item.text;
    }
}

TEST(UtilityTest, ParseHexStrictStopsAtTheFirstOtherCharacterWithAMessage) {
    struct Case {
        const char* text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"7F", true, 127},  {"7f", true, 127},    {"", true, 0},      {"FFFFFFFF", true, -1},
        {"0x7f", false, 0}, {"12 ", false, 0x12}, {"ＦＦ", false, 0},
    };
    for (const Case& item : cases) {
        CMessageRecorder messages;
        int value = 999;
        EXPECT_EQ(ParseHexStrict(item.text, &value), item.accepted) << item.text;
        EXPECT_EQ(value, item.value) << item.text;
        if (item.accepted) {
            EXPECT_TRUE(messages.m_boxes.empty()) << item.text;
        } else {
            ASSERT_EQ(messages.m_boxes.size(), 1u) << item.text;
            EXPECT_EQ(messages.m_boxes[0].text, CString("16進数の書式が間違っています。"));
        }
    }
}

TEST(UtilityTest, ParseHexSkipsEveryOtherCharacter) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"0x7f", 127}, {"7F", 127},      {"", 0},
        {"g-h z", 0},  {"1 2 3", 0x123}, {"123456789", 0x23456789}, // beyond 32 bits the high digits drop out
        {"ア", 0}, // "ア" is 83 41: its trail byte is no digit
    };
    for (const Case& item : cases)
        EXPECT_EQ(ParseHex(item.text), item.value) << item.text;
}

TEST(UtilityTest, LeadingIntegerReadsSignAndDigits) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"\t9", 9},
        {"x1", 0},
        {"", 0},
        {"- 1", 0},
        {"1.5", 1},
        {"4294967296", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
    };
    for (const Case& item : cases)
        EXPECT_EQ(LeadingInteger(item.text), item.value) << item.text;
    EXPECT_EQ(LeadingInteger(nullptr), 0);
}

TEST(UtilityTest, ToHalfWidthMapsFullWidthFormsAndLeavesTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"ＡＢＣｘｙｚ０１２９", "ABCxyz0129"},
        {"－５", "-5"},
        {"＋１２．５％", "+12.5%"},
        {"　", " "},
        {"！＂＃＄＆＇（）＊，／：；＜＝＞？＠［＼］＾＿｀｛｜｝～", "!\"#$&'()*,/:;<=>?@[\\]^_`{|}~"},
        {"アイ漢字ｱ", "アイ漢字ｱ"}, // katakana, kanji and half-width katakana stay
        {"abc 123", "abc 123"},
        {"ア", "ア"},     // 83 41: its trail byte is an ASCII "A"
        {"\x82", "\x82"}, // a lead byte without its trail byte
        {"", ""},
    };
    for (const Case& item : cases)
        EXPECT_EQ(ToHalfWidth(item.text), CString(item.expected)) << item.expected;
}

TEST(UtilityTest, ClampIntStoresTheClampedValueAndReturnsTheOldOne) {
    struct Case {
        int value;
        int clamped;
    };
    const Case cases[] = {{300, 127}, {-1, 0}, {0, 0}, {127, 127}, {64, 64}, {INT_MIN, 0}};
    for (const Case& item : cases) {
        int value = item.value;
        EXPECT_EQ(ClampInt(&value, 0, 127), item.value);
        EXPECT_EQ(value, item.clamped);
    }
}

TEST(UtilityTest, ClampFloatTurnsNotANumberIntoTheLowBound) {
    struct Case {
        float value;
        float clamped;
    };
    const Case cases[] = {{100.0f, 100.0f}, {0.5f, 1.0f},       {-3.0f, 1.0f},    {600.0f, 512.0f},
                          {NAN, 1.0f},      {INFINITY, 512.0f}, {-INFINITY, 1.0f}};
    for (const Case& item : cases) {
        float value = item.value;
        ClampFloat(&value, 1.0f, 512.0f);
        EXPECT_EQ(value, item.clamped) << item.value;
    }
}

TEST(UtilityTest, RoundToIntRoundsHalfAwayFromZero) {
    struct Case {
        float value;
        int rounded;
    };
    const Case cases[] = {{2.5f, 3},   {-2.5f, -3},      {-2.4f, -2},       {2.49f, 2}, {0.0f, 0},
                          {-0.5f, -1}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}, {NAN, 0}};
    for (const Case& item : cases)
        EXPECT_EQ(RoundToInt(item.value), item.rounded) << item.value;
}

TEST(UtilityTest, PointDistanceIsEuclideanWithoutOverflow) {
    EXPECT_DOUBLE_EQ(PointDistance(CPoint(0, 0), CPoint(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(PointDistance(CPoint(-1, -1), CPoint(-1, -1)), 0.0);
    EXPECT_DOUBLE_EQ(PointDistance(CPoint(INT_MIN, 0), CPoint(INT_MAX, 0)), 4294967295.0);
}

TEST(UtilityTest, HlsToRgbFollowsTheIntegerModel) {
    struct Case {
        int hue;
        int lightness;
        int saturation;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, 128, 255, RGB(255, 1, 1)},   {0, 200, 0, RGB(200, 200, 200)},  {120, 128, 255, RGB(1, 255, 1)},
        {240, 128, 255, RGB(1, 1, 255)}, {0, 0, 255, RGB(0, 0, 0)},        {0, 255, 255, RGB(255, 255, 255)},
        {60, 64, 255, RGB(128, 128, 0)}, {30, 128, 255, RGB(255, 128, 1)},
    };
    for (const Case& item : cases)
        EXPECT_EQ(HlsToRgb(item.hue, item.lightness, item.saturation), item.expected)
            << item.hue << " " << item.lightness << " " << item.saturation;
}

TEST(UtilityTest, HueToComponentWrapsTheHueOnce) {
    EXPECT_EQ(HueToComponent(0, 60, 30), 30);
    EXPECT_EQ(HueToComponent(0, 60, 390), 30);  // 390 - 360
    EXPECT_EQ(HueToComponent(0, 60, -330), 30); // -330 + 360
    EXPECT_EQ(HueToComponent(0, 60, 100), 60);
    EXPECT_EQ(HueToComponent(0, 60, 210), 30);
    EXPECT_EQ(HueToComponent(0, 60, 300), 0);
}

TEST(UtilityTest, ColoursGoIntoPaletteEntriesInBlueGreenRedOrder) {
    RGBQUAD entry{};
    entry.rgbReserved = 9;
    ColorToRgbQuad(&entry, RGB(1, 2, 3));
    EXPECT_EQ(entry.rgbRed, 1);
    EXPECT_EQ(entry.rgbGreen, 2);
    EXPECT_EQ(entry.rgbBlue, 3);
    EXPECT_EQ(entry.rgbReserved, 9);
}

TEST(UtilityTest, GradientsRunFromTheFirstColourToTheLastAndLeaveReservedBytes) {
    RGBQUAD table[6];
    for (RGBQUAD& entry : table)
        entry.rgbReserved = 7;
    FillColorGradient(table, 1, 3, RGB(0, 0, 0), RGB(200, 101, 50));
    EXPECT_EQ(table[1].rgbRed, 0);
    EXPECT_EQ(table[2].rgbRed, 100);
    EXPECT_EQ(table[2].rgbGreen, 50); // 50.5 truncated
    EXPECT_EQ(table[2].rgbBlue, 25);
    EXPECT_EQ(table[3].rgbRed, 200);
    EXPECT_EQ(table[3].rgbGreen, 101);
    EXPECT_EQ(table[3].rgbBlue, 50);
    EXPECT_EQ(table[0].rgbRed, 0); // outside the range: untouched
    EXPECT_EQ(table[4].rgbRed, 0);
    for (const RGBQUAD& entry : table)
        EXPECT_EQ(entry.rgbReserved, 7);
    // A single entry takes the first colour; a reversed range changes nothing.
    FillColorGradient(table, 5, 5, RGB(10, 20, 30), RGB(90, 90, 90));
    EXPECT_EQ(table[5].rgbRed, 10);
    EXPECT_EQ(table[5].rgbBlue, 30);
    FillColorGradient(table, 5, 4, RGB(90, 90, 90), RGB(90, 90, 90));
    EXPECT_EQ(table[5].rgbRed, 10);
}

TEST(UtilityTest, BlendColorMixesEachChannelAndClearsTheReservedByte) {
    RGBQUAD from{10, 20, 30, 5};
    RGBQUAD to{110, 220, 31, 5};
    RGBQUAD out{0, 0, 0, 99};
    BlendColor(&out, &to, &from, 0.5f);
    EXPECT_EQ(out.rgbBlue, 60);
    EXPECT_EQ(out.rgbGreen, 120);
    EXPECT_EQ(out.rgbRed, 30); // 30.5 truncated
    EXPECT_EQ(out.rgbReserved, 0);
    // Factors outside 0..1 are held to the byte range instead of wrapping.
    BlendColor(&out, &to, &from, 3.0f);
    EXPECT_EQ(out.rgbGreen, 255);
    BlendColor(&out, &to, &from, -3.0f);
    EXPECT_EQ(out.rgbGreen, 0);
}

TEST(UtilityTest, ProgramFolderAndUserName) {
    const CString folder = GetExeFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), CString("/"));
    EXPECT_EQ(folder + PathFindFileName(GetExePath()), GetExePath());
    EXPECT_TRUE(PathIsDirectory(folder));
    EXPECT_FALSE(GetLoginUserName().IsEmpty());
    if (!GetUserName().IsEmpty()) {
        EXPECT_EQ(GetLoginUserName(), GetUserName());
    }
}

TEST(UtilityTest, ScreenSizeTextComesFromTheHostWithAFallback) {
    EXPECT_EQ(GetScreenSizeText(), CString("1920x1080"));
    SetScreenSizeProvider([] { return CSize(2560, 1440); });
    EXPECT_EQ(GetScreenSizeText(), CString("2560x1440"));
    SetScreenSizeProvider([] { return CSize(0, 0); });
    EXPECT_EQ(GetScreenSizeText(), CString("1920x1080"));
    SetScreenSizeProvider(nullptr);
    EXPECT_EQ(GetScreenSizeText(), CString("1920x1080"));
}

TEST(UtilityTest, BuildDateIsYearMonthDay) {
    const CString date = GetBuildDate();
    ASSERT_EQ(date.GetLength(), 10) << date.GetString();
    EXPECT_EQ(date[4], '/');
    EXPECT_EQ(date[7], '/');
    const int year = LeadingInteger(date.Left(4));
    const int month = LeadingInteger(date.Mid(5, 2));
    const int day = LeadingInteger(date.Mid(8, 2));
    EXPECT_GE(year, 2024);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
}

TEST(UtilityTest, ExceptionMessagesAreCutAt1023Bytes) {
    EXPECT_EQ(GetExceptionMessage(CLongMessageException()).GetLength(), 1023);
    EXPECT_EQ(GetExceptionMessage(CMemoryException()), CString("メモリが不足しています。"));
}

TEST(UtilityTest, FormattingHelpers) {
    EXPECT_EQ(IntToString(-42), CString("-42"));
    EXPECT_EQ(IntToString(INT_MIN), CString("-2147483648"));
    EXPECT_EQ(FormatString("%02x-%s-%03d", 10, "ab", 7), CString("0a-ab-007"));
    EXPECT_EQ(FormatString("%s", std::string(5000, 'q').c_str()).GetLength(), 5000);
}
