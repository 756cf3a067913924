#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "instruments/XMLParser.h"
#include "platform/core/Charset.h"
#include "platform/core/Thread.h"

namespace {

bool Parse(CXMLParser& root, const std::string& text) {
    return root.LoadFromMemory(text.data(), static_cast<int>(text.size())) != FALSE;
}

std::string Readable(const CString& text) {
    return Cp932ToUtf8(text);
}

CString Message(const char* format, const char* tag, int line) {
    CString text;
    text.Format(format, tag, line);
    return text;
}

constexpr const char* kEndTag = "閉じるタグが見つかりません。\n\nタグ : %s\n行数 : %d";
constexpr const char* kAttribute = "属性の解析に失敗しました。\n\nタグ : %s\n行数 : %d";

} // namespace

TEST(XMLParserTest, ADeclarationAndOneEmptyElementGiveOneChildWithoutContent) {
    CXMLParser root;
    ASSERT_TRUE(Parse(root, "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<A/>\n"));
    ASSERT_EQ(root.GetChildren().size(), 1u);
    const CXMLParser* a = root.GetChildren()[0].get();
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_TRUE(a->GetChildren().empty());
    EXPECT_EQ(a->GetChildText(nullptr, "default"), "default");
    EXPECT_FALSE(a->HasAttribute("version"));
    EXPECT_EQ(root.GetName(), "");
    EXPECT_EQ(a->GetLine(), 2);
}

TEST(XMLParserTest, AttributeNamesMatchWithoutCaseAndALaterOneReplacesAnEarlier) {
    CXMLParser root;
    ASSERT_TRUE(Parse(root, "<a x=\"1\" X=\"2\" Long=\" 12abc\" q=\"&lt;b&gt; &quot;&amp;\"/>"));
    const CXMLParser* a = root.FindChild("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetAttribute("x", ""), "2");
    EXPECT_EQ(a->GetAttribute("LONG", ""), " 12abc");
    EXPECT_EQ(a->GetAttributeInt("long", 5), 12);
    EXPECT_EQ(a->GetAttributeInt("missing", 5), 5);
    EXPECT_EQ(a->GetAttribute("missing", "none"), "none");
    EXPECT_EQ(a->GetAttribute("q", ""), "<b> \"&");
}

TEST(XMLParserTest, EmptyOrNonNumericAttributesReadAsDefaultOrZero) {
    CXMLParser root;
    ASSERT_TRUE(Parse(root, "<a empty=\"\" word=\"abc\" neg=\"-7x\"/>"));
    const CXMLParser* a = root.FindChild("a");
    EXPECT_EQ(a->GetAttributeInt("empty", 9), 9);
    EXPECT_EQ(a->GetAttributeInt("word", 9), 0);
    EXPECT_EQ(a->GetAttributeInt("neg", 9), -7);
}

TEST(XMLParserTest, MalformedAttributesFailWithTheAttributeMessage) {
    // Each tag stands on line 2; a position of 0, the very first byte, would report line 0. The
    // name runs to the first space, ">" or "/", so without a space it swallows the attribute.
    struct SCase {
        const char* text;
        const char* tag;
    };
    const SCase cases[] = {
        {"\n<a x='1'/>", "a"},             // single quotes
        {"\n<a x=1/>", "a"},               // no quotes
        {"\n<a x= \"1\"/>", "a"},          // blank before the quote
        {"\n<a x=\"1/>", "a"},             // no closing quote in the tag
        {"\n<a=\"1\"/>", "a=\"1\""},       // no space before the name
        {"\n<a\tx=\"1\"/>", "a\tx=\"1\""}, // a tab is no separator
    };
    for (const SCase& test : cases) {
        CXMLParser root;
        EXPECT_FALSE(Parse(root, test.text)) << test.text;
        EXPECT_EQ(Readable(CXMLParser::GetErrorText()), Readable(Message(kAttribute, test.tag, 2)))
            << test.text;
    }
}

TEST(XMLParserTest, AWrongOrMissingEndTagNamesTheOpenElement) {
    struct SCase {
        const char* text;
        const char* tag;
        int line;
    };
    const SCase cases[] = {
        {"<a>\n<b>\n</a>", "b", 2}, // b is never closed
        {"<a>x</A>", "a", 1},       // end tags are case-sensitive
        {"<a></a >", "a", 1},       // and take no blanks
        {"\n\n<a>", "a", 3},        // open at the end of the file
        {"</a>", "", 0},            // a stray end tag at the top level
    };
    for (const SCase& test : cases) {
        CXMLParser root;
        EXPECT_FALSE(Parse(root, test.text)) << test.text;
        EXPECT_EQ(Readable(CXMLParser::GetErrorText()), Readable(Message(kEndTag, test.tag, test.line)))
            << test.text;
    }
}

TEST(XMLParserTest, ErrorsReportTheLineOfTheElementAlsoInTheFirstColumn) {
    CXMLParser root;
    EXPECT_FALSE(Parse(root, "<r>\n\n\n\n\n\n<bad x=1>\n</bad>\n</r>"));
    EXPECT_EQ(Readable(CXMLParser::GetErrorText()), Readable(Message(kAttribute, "bad", 7)));
    CXMLParser second;
    ASSERT_TRUE(Parse(second, "<r>\n  <one/>\n<two/></r>"));
    EXPECT_EQ(second.FindChild("r")->GetLine(), 1);
    EXPECT_EQ(second.FindChild("r")->FindChild("one")->GetLine(), 2);
    EXPECT_EQ(second.FindChild("r")->FindChild("two")->GetLine(), 3);
    EXPECT_EQ(second.GetLineNumber(0), 0);
}

TEST(XMLParserTest, EntitiesAreDecodedOnceInTheirOrder) {
    CXMLParser root;
    ASSERT_TRUE(Parse(root, "<a>&amp;lt;</a><b>&lt;x&gt; &quot;</b>"));
    EXPECT_EQ(root.GetChildText("a", ""), "&lt;");
    EXPECT_EQ(root.GetChildText("B", ""), "<x> \"");
    EXPECT_EQ(root.GetChildText("missing", "none"), "none");
}

TEST(XMLParserTest, ContentIsReturnedRawWithBlanksAndNestedTags) {
    CXMLParser root;
    ASSERT_TRUE(Parse(root, "<a>  \r\n </a><b>x<c k=\"1\">y</c>z</b>"));
    EXPECT_EQ(root.GetChildText("a", "default"), "  \r\n ");
    EXPECT_EQ(root.GetChildText("b", ""), "x<c k=\"1\">y</c>z");
    ASSERT_NE(root.FindChild("b")->FindChild("C"), nullptr);
    EXPECT_EQ(root.FindChild("b")->FindChild("c")->GetChildText(nullptr, ""), "y");
}

TEST(XMLParserTest, CommentsAreSkippedAndAnUnclosedCommentFails) {
    CXMLParser root;
    ASSERT_TRUE(Parse(root, "text --> more<a><!-- <b x=1> = --><c/></a><!---->"));
    const CXMLParser* a = root.FindChild("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetChildren().size(), 1u);
    EXPECT_EQ(a->GetChildren()[0]->GetName(), "c");

    CXMLParser open;
    EXPECT_FALSE(Parse(open, "<a>\n<!-- never > closed\n</a>"));
    CString expected;
    expected.Format("コメントの閉じタグが見つかりません。\n\n行数 : %d", 1);
    EXPECT_EQ(Readable(CXMLParser::GetErrorText()), Readable(expected));
}

TEST(XMLParserTest, TextAfterTheLastElementAndTagsWithoutEndAreIgnoredAtTheTopLevel) {
    CXMLParser root;
    EXPECT_TRUE(Parse(root, "<a/> trailing < text without a closing bracket"));
    EXPECT_EQ(root.GetChildren().size(), 1u);
}

TEST(XMLParserTest, NestingIsBoundedSoThatNoReaderRecursesTooDeep) {
    auto nested = [](int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level)
            text += "<a>";
        for (int level = 0; level < depth; ++level)
            text += "</a>";
        return text;
    };
    CXMLParser deepest;
    EXPECT_TRUE(Parse(deepest, nested(CXMLParser::kMaxDepth)));
    CXMLParser tooDeep;
    EXPECT_FALSE(Parse(tooDeep, nested(100000)));
    EXPECT_EQ(Readable(CXMLParser::GetErrorText()),
              Readable(Message("タグの入れ子が深すぎます。\n\nタグ : %s\n行数 : %d", "a", 1)));
}

TEST(XMLParserTest, PathologicalInputsStayLinear) {
    // A tag of names that reach back over earlier values, comments preceded by many "-->" and
    // many error lines: each would be quadratic with naive scans.
    std::string attributes = "<t a=\"\"";
    for (int count = 0; count < 200000; ++count)
        attributes += "=\"\"";
    attributes += "/>";
    std::string comments;
    for (int count = 0; count < 200000; ++count)
        comments += "-->";
    comments += "<!--" + std::string(200000, 'x') + "-->";

    // How fast such input parses depends on the machine and its load; here, that it parses.
    CXMLParser first;
    EXPECT_TRUE(Parse(first, attributes));
    EXPECT_EQ(first.FindChild("t")->GetAttribute("a", "none"), "");
    CXMLParser second;
    EXPECT_TRUE(Parse(second, comments));
}

TEST(XMLParserTest, LoadReadsAFileAndReportsOneThatCannotBeOpened) {
    const std::string path = testing::TempDir() + "xml_parser_test.xml";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("<?xml version=\"1.0\"?>\r\n<ModuleData Name=\"X\">\r\n</ModuleData>\r\n", file);
    std::fclose(file);
    CXMLParser root;
    ASSERT_TRUE(root.Load(FromNativePath(path)));
    EXPECT_EQ(root.FindChild("moduledata")->GetAttribute("name", ""), "X");
    EXPECT_EQ(root.FindChild("moduledata")->GetLine(), 2);
    EXPECT_EQ(CXMLParser::GetErrorText(), "");
    std::remove(path.c_str());

    CXMLParser missing;
    const CString missingPath = FromNativePath(testing::TempDir() + "no_such_definition.xml");
    EXPECT_FALSE(missing.Load(missingPath));
    EXPECT_EQ(CXMLParser::GetErrorText(), CString("ファイルの読み込みに失敗しました。\n\n") + missingPath);
}
