#include <gtest/gtest.h>

#include "platform/core/Charset.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

// "ソ" is 83 5C and "表" is 95 5C in CP932; "\x83\x7C" is "ポ"... the trail bytes collide with
// "\" and "|" of ASCII, which must never match.
TEST(StringTest, FindNeverMatchesInsideDoubleByteCharacters) {
    const CString text("ソ表\\x|");
    EXPECT_EQ(text.Find('\\'), 4);
    EXPECT_EQ(text.ReverseFind('\\'), 4);
    EXPECT_EQ(CString("ソ").Find('\\'), -1);
    EXPECT_EQ(CString("\x83\x7C").Find('|'), -1);
    EXPECT_EQ(text.Find("|"), 6);
    EXPECT_EQ(text.FindOneOf("|\\"), 4);
    EXPECT_EQ(CString("表示").Find("\\"), -1);
}

TEST(StringTest, CaseOperationsLeaveTrailBytesAlone) {
    // 0x82 0x61 is a full-width "Ａ" whose trail byte is the ASCII "a".
    CString text("\x82\x61" "Ab");
    text.MakeUpper();
    EXPECT_EQ(text, CString("\x82\x61" "AB"));
    text.MakeLower();
    EXPECT_EQ(text, CString("\x82\x61" "ab"));
    EXPECT_EQ(CString("\x82\x61").CompareNoCase("\x82\x41"), 1);
    EXPECT_EQ(CString("ソABC").CompareNoCase("ソabc"), 0);
    EXPECT_NE(CString("ソ").CompareNoCase("\x83\x7C"), 0);
}

TEST(StringTest, SlicingTrimmingAndReplacing) {
    const CString text("  hello world  ");
    EXPECT_EQ(CString(text).Trim(), CString("hello world"));
    EXPECT_EQ(CString(text).TrimLeft(), CString("hello world  "));
    EXPECT_EQ(CString("abc").Mid(1), CString("bc"));
    EXPECT_EQ(CString("abc").Mid(5), CString(""));
    EXPECT_EQ(CString("abc").Left(10), CString("abc"));
    EXPECT_EQ(CString("abc").Right(2), CString("bc"));
    CString replaced("a___LF___b___LF___");
    EXPECT_EQ(replaced.Replace("___LF___", "\r\n"), 2);
    EXPECT_EQ(replaced, CString("a\r\nb\r\n"));
    // A trail byte equal to the trimmed character is kept.
    EXPECT_EQ(CString("ソ\\").TrimRight('\\'), CString("ソ"));
    EXPECT_EQ(CString("ソ").TrimRight('\\'), CString("ソ"));
}

TEST(StringTest, FormatHandlesLongOutput) {
    CString text;
    text.Format("%d-%s", 42, std::string(1000, 'x').c_str());
    EXPECT_EQ(text.GetLength(), 1003);
    text.AppendFormat("%02x", 10);
    EXPECT_EQ(text.Right(2), CString("0a"));
}

TEST(StringTest, TokenizeSkipsSeparators) {
    const CString text(",a,,b,");
    int start = 0;
    EXPECT_EQ(text.Tokenize(",", start), CString("a"));
    EXPECT_EQ(text.Tokenize(",", start), CString("b"));
    EXPECT_EQ(text.Tokenize(",", start), CString(""));
    EXPECT_EQ(start, -1);
}

TEST(StringTest, CharsetConversionsRoundTrip) {
    const CString text("保存しました。ソ表");
    // u8 literals are not touched by the execution character set.
    EXPECT_EQ(Cp932ToUtf8(text), std::string(reinterpret_cast<const char*>(u8"保存しました。ソ表")));
    EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16(text)), text);
    EXPECT_EQ(Cp932ToUtf16(CString("A")), std::u16string(u"A"));
    // "ソ\" as a path: the trail byte stays, the separator becomes "/".
    EXPECT_EQ(ToNativePath(CString("ソ\\x")), std::string("\xE3\x82\xBD/x"));
    // A lone lead byte does not stop the conversion.
    EXPECT_EQ(Cp932ToUtf8(CString("a\x83")), std::string("a?"));
}

TEST(CollectionsTest, ArrayListAndMapBehaveLikeTheFramework) {
    CStringArray array;
    array.Add("a");
    array.Add("c");
    array.InsertAt(1, "b");
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[1], CString("b"));
    array.RemoveAt(0);
    EXPECT_EQ(array.GetAt(0), CString("b"));

    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    POSITION three = list.AddTail(3);
    list.InsertBefore(three, 25);
    int sum = 0;
    for (POSITION position = list.GetHeadPosition(); position;)
        sum += list.GetNext(position);
    EXPECT_EQ(sum, 31);
    list.RemoveAt(three);
    EXPECT_EQ(list.GetTail(), 25);
    EXPECT_EQ(list.GetCount(), 3);

    CMap<int, int, CString, const CString&> map;
    map.SetAt(2, "two");
    map[1] = "one";
    CString value;
    EXPECT_TRUE(map.Lookup(2, value));
    EXPECT_EQ(value, CString("two"));
    int key = 0;
    POSITION position = map.GetStartPosition();
    map.GetNextAssoc(position, key, value);
    EXPECT_EQ(key, 1);
    map.GetNextAssoc(position, key, value);
    EXPECT_EQ(key, 2);
    EXPECT_EQ(position, nullptr);
}
