#include <gtest/gtest.h>

#include <iconv.h>

#include "platform/core/Charset.h"
#include "platform/core/String.h"

namespace {

// u8 literals are not touched by the execution character set.
std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : bytes) {
        text += digits[static_cast<unsigned char>(byte) >> 4];
        text += digits[static_cast<unsigned char>(byte) & 15];
        text += ' ';
    }
    return text;
}

struct SNameCase {
    std::string native;
    std::u16string shown;
    // Typed into the toolkit, these become CP932's near twins.
    bool twins = false;
};

// Single-byte characters, stepping over double-byte ones.
int CountAscii(const CString& text) {
    int count = 0;
    for (int index = 0; index < text.GetLength(); index += text.CharLength(index))
        count += static_cast<unsigned char>(text[index]) < 0x80 ? 1 : 0;
    return count;
}

} // namespace

TEST(CharsetTest, EveryFileSystemNameComesBackAsItsBytesAndShowsLegibly) {
    const SNameCase cases[] = {
        {Utf8(u8"録音テスト ü.zms"), u"録音テスト ü.zms"},
        {Utf8(u8"Café née/Straße €5.mid"), u"Café née/Straße €5.mid"},
        {Utf8(u8"한국어 노래.mid"), u"한국어 노래.mid"},
        {Utf8(u8"🎹 piano 🎵.zms"), u"🎹 piano 🎵.zms"},
        // What CP932 input turns into near twins stays itself in a name.
        {Utf8(u8"〜¥−—‖¢£¬‾"), u"〜¥−—‖¢£¬‾", true},
        // A private-use character whose CP932 code is one of the reversible form's.
        {Utf8(u8"\uE61F\uE000"), u"\uE61F\uE000"},
        // Not UTF-8: lone and truncated sequences, an overlong slash, an encoded surrogate.
        {"bad\xFF\xFE name", u"bad\xDCFF\xDCFE name"},
        {"cut\xE3\x81", u"cut\xDCE3\xDC81"},
        {"long\xC0\xAF", u"long\xDCC0\xDCAF"},
        {"sur\xED\xA0\x80", u"sur\xDCED\xDCA0\xDC80"},
    };
    for (const SNameCase& name : cases) {
        SCOPED_TRACE(Hex(name.native));
        const CString program = FromNativePath(name.native);
        EXPECT_EQ(ToNativePath(program), name.native);
        EXPECT_EQ(Cp932ToUtf16(program), name.shown);
        EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16(program)) == program, !name.twins);
        // The form adds no character that path and ini code could take for ASCII.
        int ascii = 0;
        for (const char byte : name.native)
            ascii += static_cast<unsigned char>(byte) < 0x80 ? 1 : 0;
        EXPECT_EQ(CountAscii(program), ascii);
    }
    EXPECT_EQ(Utf16ToCp932(u"〜¥−—‖¢£¬‾"), CString("～\\－―∥￠￡￢~"));
    // A name CP932 holds keeps its CP932 form.
    EXPECT_EQ(FromNativePath(Utf8(u8"日本語の曲.mid")), CString("日本語の曲.mid"));
}

TEST(CharsetTest, EveryCp932TextSurvivesTheToolkitByteForByte) {
    // All double-byte codes in one text, user-defined ones included, then every single byte.
    CString all;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<BYTE>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const CString one(code, 2);
            const std::u16string shown = Cp932ToUtf16(one);
            if (shown.size() == 1 && shown != u"?")
                all += one;
        }
    }
    for (int byte = 1; byte < 0x100; ++byte) {
        if (!IsLeadByte(static_cast<BYTE>(byte)) && byte != 0x80 && byte != 0xA0 && byte < 0xFD)
            all += static_cast<char>(byte);
    }
    const CString back = Utf16ToCp932(Cp932ToUtf16(all));
    // Codes the system converter reads as one character (NEC and IBM duplicates) come back as
    // the one it writes; every other code comes back as itself.
    iconv_t encoder = iconv_open("CP932", "UTF-8");
    ASSERT_NE(encoder, reinterpret_cast<iconv_t>(-1));
    std::string expected;
    const std::string readable = Cp932ToUtf8(all);
    for (int index = 0; index < all.GetLength();) {
        const int length = all.CharLength(index);
        const CString one = all.Mid(index, length);
        const BYTE lead = static_cast<BYTE>(one[0]);
        const bool escape = (lead == 0xF8 || lead == 0xF9) && length == 2 &&
                            static_cast<BYTE>(one[1]) >= 0x80 && static_cast<BYTE>(one[1]) <= 0xBF;
        std::string input = Cp932ToUtf8(one);
        char output[8];
        char* in = input.data();
        size_t inLeft = input.size();
        char* out = output;
        size_t outLeft = sizeof output;
        iconv(encoder, nullptr, nullptr, nullptr, nullptr);
        if (escape || iconv(encoder, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            expected += one.Str();
        else
            expected.append(output, sizeof output - outLeft);
        index += length;
    }
    iconv_close(encoder);
    ASSERT_EQ(back.GetLength(), static_cast<int>(expected.size()));
    for (int index = 0; index < back.GetLength(); ++index)
        ASSERT_EQ(back[index], expected[static_cast<size_t>(index)]) << "at " << index;
    EXPECT_GT(readable.size(), 20000u);
}

TEST(CharsetTest, TypedTextBecomesWhatTheSystemConverterMakesOfIt) {
    // Every character the system converter writes as CP932 is written the same; the rest is kept.
    iconv_t encoder = iconv_open("CP932", "UTF-16LE");
    ASSERT_NE(encoder, reinterpret_cast<iconv_t>(-1));
    int mismatches = 0;
    for (char32_t character = 1; character < 0x10000 && mismatches < 5; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF)
            continue;
        char16_t unit = static_cast<char16_t>(character);
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = 2;
        char output[8];
        char* out = output;
        size_t outLeft = sizeof output;
        iconv(encoder, nullptr, nullptr, nullptr, nullptr);
        const bool converts = iconv(encoder, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
        const std::u16string text(1, unit);
        const CString ours = Utf16ToCp932(text);
        const bool reserved =
            converts && static_cast<BYTE>(output[0]) >= 0xF8 && static_cast<BYTE>(output[0]) <= 0xF9;
        if (converts && !reserved && ours != CString(std::string(output, sizeof output - outLeft))) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(character) << " " << Hex(ours.Str());
            ++mismatches;
        }
        if ((!converts || reserved) && Cp932ToUtf16(ours) != text) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(character) << " not kept";
            ++mismatches;
        }
    }
    iconv_close(encoder);
    // Lone surrogates of the reversible form are bytes again; others cannot be kept.
    EXPECT_EQ(Cp932ToUtf8(Utf16ToCp932(u"a\xDCFF")), std::string("a\xFF"));
    EXPECT_EQ(Utf16ToCp932(u"a\xD800z"), CString("a?z"));
}

TEST(CharsetTest, BytesThatAreNoCp932CharacterBecomeAQuestionMark) {
    EXPECT_EQ(Cp932ToUtf8(CString("a\x83")), std::string("a?"));
    EXPECT_EQ(Cp932ToUtf8(CString("\x80\xA0\xFD")), std::string("???"));
    EXPECT_EQ(Cp932ToUtf8(CString("\x81\x20")), std::string("? "));
    // "ソ\" as a path: the trail byte stays, the separator becomes "/".
    EXPECT_EQ(ToNativePath(CString("ソ\\x")), std::string("\xE3\x82\xBD/x"));
}
