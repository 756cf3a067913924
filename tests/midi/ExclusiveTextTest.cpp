#include <gtest/gtest.h>

#include "midi/ExclusiveText.h"
#include "platform/core/Charset.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

namespace {

struct SCompiled {
    bool accepted;
    CString message;
    SExclusiveBytes bytes;
};

SCompiled Compile(const char* text, bool endNotF7 = false) {
    SCompiled result;
    CString message;
    result.accepted = CExclusiveTextCompiler(&result.bytes).Compile(text, endNotF7, &message);
    result.message = message;
    return result;
}

std::vector<BYTE> Sent(const SExclusiveBytes& bytes) {
    std::vector<BYTE> block(bytes.GetSendLength());
    bytes.Render(block.data());
    return block;
}

} // namespace

TEST(ExclusiveTextTest, AcceptedTextsCompileToTheirBytesAndChecksumPlace) {
    struct SCase {
        const char* text;
        const char* bytes;
        int checksumStart, checksumEnd;
        const char* sent;
    };
    const SCase cases[] = {
        {"f0h 41h 10h 42h 12h [ 40h 00h 7fh 00h ] f7h", "F0 41 10 42 12 40 00 7F 00 F7", 5, 9,
         "F0 41 10 42 12 40 00 7F 00 41 F7"},
        {"F0H \"AB\" F7H", "F0 41 42 F7", -1, -1, "F0 41 42 F7"},
        {"F0H \"a\\\"b\\\\\" F7H", "F0 61 22 62 5C F7", -1, -1, "F0 61 22 62 5C F7"},
        // The comment is skipped, 0x43 is hexadecimal and 10h+1 is 10H + 1.
        {"240 <manufacturer> 0x43 10h+1 f7h", "F0 43 11 F7", -1, -1, "F0 43 11 F7"},
        // Japanese inside a comment is skipped whole.
        {"f0h <ローランド　表> f7h", "F0 F7", -1, -1, "F0 F7"},
        {"(f0h) (41h) f7h", "F0 41 F7", -1, -1, "F0 41 F7"},
        {"f0h [ 41h ] f7h", "F0 41 F7", 1, 2, "F0 41 3F F7"},
        {"f0h +5 5- f7h", "F0 05 05 F7", -1, -1, "F0 05 05 F7"},
        {"f0h 0x7F 7fh 127 abc 12x 0x h f7h", "F0 7F 7F 7F 00 0C 00 00 F7", -1, -1,
         "F0 7F 7F 7F 00 0C 00 00 F7"},
        {"", "", -1, -1, ""},
        {"f0h  f7h ", "F0 F7", -1, -1, "F0 F7"},
    };
    for (const SCase& test : cases) {
        const SCompiled compiled = Compile(test.text);
        EXPECT_TRUE(compiled.accepted) << test.text << ": " << Cp932ToUtf8(compiled.message);
        EXPECT_EQ(Hex(compiled.bytes.m_bytes), test.bytes) << test.text;
        EXPECT_EQ(compiled.bytes.m_checksumStart, test.checksumStart) << test.text;
        EXPECT_EQ(compiled.bytes.m_checksumEnd, test.checksumEnd) << test.text;
        EXPECT_EQ(Hex(Sent(compiled.bytes)), test.sent) << test.text;
    }
}

TEST(ExclusiveTextTest, EachFaultIsRefusedWithItsMessageAndKeepsTheBytesBeforeIt) {
    struct SCase {
        const char* text;
        const char* message;
        const char* bytesBefore;
    };
    const SCase cases[] = {
        {"f0h 41h あ f7h", "半角文字列以外の文字が含まれています。", "F0 41"},
        {"f0h 41h<c> f7h", "コメントの書式が間違っています。", "F0"},
        {"f0h <open f7h", "コメントが閉じられていません。", "F0"},
        {"f0h 4\"A\" f7h", "文字列データの書式が間違っています。", "F0"},
        {"f0h \"A\\B\" f7h", "文字列データの中で「\\」を使う場合は「\\\\」と入力してください。", "F0 41"},
        {"f0h \"AB", "文字列データがダブルクォーテーションで閉じられていません。", "F0 41 42"},
        {"f0h \"", "文字列データがダブルクォーテーションで閉じられていません。", "F0"},
        {"f0h \"あ\" f7h", "半角文字列以外の文字が含まれています。", "F0"},
        {"f0h [ 41h f7h", "チェックサム終了記号 ']' が必要です。", "F0 41 F7"},
        {"f0h [ 41h [ f7h", "チェックサム開始記号 '[' が複数存在します。", "F0 41"},
        {"f0h ] f7h", "チェックサム終了記号 ']' より前に開始記号'['が必要です。", "F0"},
        {"f0h [ ] f7h", "チェックサム記号 [...] の間にデータが存在しません。", "F0"},
        {"f0h [ 1 ] 2 ] f7h", "チェックサム終了記号 ']' が複数存在します。", "F0 01 02"},
        {"f0h 256 f7h", "値は 0～255（0H～FFH） の範囲で指定してください。", "F0"},
        {"f0h 3-5 f7h", "演算結果が 0～255（0H～FFH） の範囲内に収まっていません。", "F0"},
        {"f0h -5 f7h", "演算結果が 0～255（0H～FFH） の範囲内に収まっていません。", "F0"},
        {"f0h 2*3 f7h", "足し算/引き算のみ対応しています。", "F0"},
        {"f0h 6/3 f7h", "足し算/引き算のみ対応しています。", "F0"},
        {"f0h 1+2+3 f7h", "足し算/引き算は連続して使えません。", "F0"},
        {"f0h 4gh f7h", "16進数の書式が間違っています。", "F0"},
        {"f0h 0xz1 f7h", "16進数の書式が間違っています。", "F0"},
        {"f0h 99999999999999999999 f7h", "値は 0～255（0H～FFH） の範囲で指定してください。", "F0"},
        // The last token's fault is reported like every other.
        {"f0h 300", "値は 0～255（0H～FFH） の範囲で指定してください。", "F0"},
        {"f0h 41h", "最後は f7h で終わってください。", "F0 41"},
        // Only the blank separates tokens: a line break joins two numbers into one bad token.
        {"f0h 41h\r\nf7h", "16進数の書式が間違っています。", "F0"},
    };
    for (const SCase& test : cases) {
        const SCompiled compiled = Compile(test.text);
        EXPECT_FALSE(compiled.accepted) << test.text;
        EXPECT_EQ(Cp932ToUtf8(compiled.message), Cp932ToUtf8(test.message)) << Cp932ToUtf8(test.text);
        EXPECT_EQ(Hex(compiled.bytes.m_bytes), test.bytesBefore) << Cp932ToUtf8(test.text);
    }
}

TEST(ExclusiveTextTest, AMessageNotEndingInF7IsAcceptedWhenTheSettingAllowsIt) {
    EXPECT_TRUE(Compile("f0h 41h", true).accepted);
    EXPECT_FALSE(Compile("f0h 41h [ 1", true).accepted);
}

TEST(ExclusiveTextTest, TheChecksumIsTheComplementToTheNextMultipleOf128) {
    EXPECT_EQ(ComputeSysExChecksum(0), 0);
    EXPECT_EQ(ComputeSysExChecksum(191), 0x41);
    EXPECT_EQ(ComputeSysExChecksum(0x41), 0x3F);
    EXPECT_EQ(ComputeSysExChecksum(128), 0);
    EXPECT_EQ(ComputeSysExChecksum(255), 1);
}
