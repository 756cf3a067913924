#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "tests/TestTempFolder.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("cindel-ini-");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        SetIniFolder(CString(m_folder));
    }
    void TearDown() override {
        SetIniFolder("");
        std::filesystem::remove_all(m_folder);
    }

    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream file(PathOf(name), std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadRaw(const std::string& name) const {
        std::ifstream file(PathOf(name), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    std::string m_folder;
    CMessageRecorder m_messages;
};

class CFakeEditInt : public IEditInt {
public:
    int GetValue() const override { return m_value; }
    void SetValue(int value, bool skipIfSame, bool clamp) override {
        m_lastSkipIfSame = skipIfSame;
        m_lastClamp = clamp;
        if (clamp)
            ClampInt(&value, m_min, m_max);
        m_value = value;
    }
    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
    bool m_lastSkipIfSame = false;
    bool m_lastClamp = false;
};

} // namespace

TEST_F(IniFileTest, PathDependsOnTheFolderKind) {
    EXPECT_EQ(CIniFile("Dialog\\Quantize.ini", 2).GetPath(), CString(m_folder + "/Dialog\\Quantize.ini"));
    EXPECT_EQ(CIniFile("System.ini", 1).GetPath(), GetExeFolder() + "System.ini");
    EXPECT_EQ(CIniFile("/some/where.ini", 0).GetPath(), CString("/some/where.ini"));
    EXPECT_EQ(CIniFile("where.ini", 3).GetPath(), CString("where.ini"));
}

TEST_F(IniFileTest, ConstructingCreatesNoFile) {
    CIniFile ini("Never.ini", 2);
    EXPECT_EQ(ini.GetString("General", "Key", "d"), CString("d"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Never.ini")));
}

TEST_F(IniFileTest, StringsOfEveryLengthComeBackWhole) {
    // 289 fits the first buffer; 290 and more need it to grow, 20000 twice.
    for (const int length : {0, 1, 289, 290, 291, 300, 10530, 20000, 70000}) {
        CIniFile ini("Long.ini", 2);
        const CString value(std::string(static_cast<size_t>(length), 'v'));
        ASSERT_TRUE(ini.WriteString("General", "Key", value));
        EXPECT_EQ(ini.GetString("General", "Key", "").GetLength(), length) << length;
        EXPECT_EQ(ini.GetString("General", "Key", ""), value) << length;
    }
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    CIniFile ini("Values.ini", 2);
    EXPECT_EQ(ini.GetString("General", "Key", "default"), CString("default"));
    EXPECT_EQ(ini.GetString("General", "Key", nullptr), CString(""));
    EXPECT_EQ(ini.GetInt("General", "Key", 42), 42);
    EXPECT_TRUE(ini.GetBool("General", "Key", true));
    ASSERT_TRUE(ini.WriteInt("Other", "Key", 1));
    EXPECT_EQ(ini.GetInt("General", "Key", 42), 42);
    EXPECT_EQ(ini.GetInt("Other", "Missing", -3), -3);
}

TEST_F(IniFileTest, MultiLineValuesStoreLineBreaksAsMarks) {
    CIniFile ini("Multi.ini", 2);
    ASSERT_TRUE(ini.WriteString("General", "Text", "one\r\ntwo\r\n", true));
    EXPECT_EQ(ini.GetString("General", "Text", "", true), CString("one\r\ntwo\r\n"));
    EXPECT_EQ(ini.GetString("General", "Text", "", false), CString("one___LF___two___LF___"));
    // A lone LF or CR is a line break too and comes back as CR LF.
    ASSERT_TRUE(ini.WriteString("General", "Unix", "a\nb\rc", true));
    EXPECT_EQ(ini.GetString("General", "Unix", "", true), CString("a\r\nb\r\nc"));
    EXPECT_EQ(ReadRaw("Multi.ini"),
              "[General]\r\nText=one___LF___two___LF___\r\nUnix=a___LF___b___LF___c\r\n");
}

TEST_F(IniFileTest, LineBreaksThatWouldSplitTheLineAreRefused) {
    CIniFile ini("Inject.ini", 2);
    ASSERT_TRUE(ini.WriteString("General", "Key", "safe"));
    const std::string before = ReadRaw("Inject.ini");
    EXPECT_FALSE(ini.WriteString("General", "Key", "x\r\n[Evil]\r\nKey=1"));
    EXPECT_FALSE(ini.WriteString("General", "Key\nEvil", "1"));
    EXPECT_FALSE(ini.WriteString("Sec\r\n[Evil]", "Key", "1"));
    EXPECT_EQ(ReadRaw("Inject.ini"), before);
    EXPECT_EQ(ini.GetString("General", "Key", ""), CString("safe"));
}

TEST_F(IniFileTest, QuotesKeepLeadingAndTrailingBlanks) {
    CIniFile ini("Quote.ini", 2);
    ASSERT_TRUE(ini.WriteString("General", "Quoted", "  x y  ", false, true));
    ASSERT_TRUE(ini.WriteString("General", "Plain", "  x y  ", false, false));
    ASSERT_TRUE(ini.WriteString("General", "Empty", "", false, true));
    EXPECT_EQ(ini.GetString("General", "Quoted", ""), CString("  x y  "));
    EXPECT_EQ(ini.GetString("General", "Plain", ""), CString("x y"));
    EXPECT_EQ(ini.GetString("General", "Empty", "d"), CString(""));
    EXPECT_EQ(ReadRaw("Quote.ini"), "[General]\r\nQuoted=\"  x y  \"\r\nPlain=  x y  \r\nEmpty=\r\n");
}

TEST_F(IniFileTest, BoolsAreTrueExactlyWhenTheFirstCharacterIsOne) {
    struct Case {
        const char* stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"1", false, true},     {"0", true, false},  {"yes", true, false}, {"true", true, false},
        {"1x", false, true},    {"", true, true},    {"", false, false},   {" 1 ", false, true},
        {"\"1\"", false, true}, {"-1", true, false},
    };
    for (const Case& item : cases) {
        WriteRaw("Bool.ini", std::string("[General]\r\nFlag=") + item.stored + "\r\n");
        EXPECT_EQ(CIniFile("Bool.ini", 2).GetBool("General", "Flag", item.defaultValue), item.expected)
            << '"' << item.stored << '"';
    }
    CIniFile ini("Bool.ini", 2);
    ASSERT_TRUE(ini.WriteBool("General", "Flag", true));
    ASSERT_TRUE(ini.WriteBool("General", "Off", false));
    EXPECT_EQ(ReadRaw("Bool.ini"), "[General]\r\nFlag=1\r\nOff=0\r\n");
}

TEST_F(IniFileTest, IntsTakeTheLeadingInteger) {
    struct Case {
        const char* stored;
        int expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"-12abc", -12},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"  34  ", 34},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"1.9", 1},
    };
    for (const Case& item : cases) {
        WriteRaw("Int.ini", std::string("[General]\r\nValue=") + item.stored + "\r\n");
        EXPECT_EQ(CIniFile("Int.ini", 2).GetInt("General", "Value", 99), item.expected) << item.stored;
    }
}

TEST_F(IniFileTest, NullAndEmptySectionsMeanGeneral) {
    CIniFile ini("General.ini", 2);
    ASSERT_TRUE(ini.WriteInt(nullptr, "A", 1));
    ASSERT_TRUE(ini.WriteInt("", "B", 2));
    EXPECT_EQ(ini.GetInt("General", "A", 0), 1);
    EXPECT_EQ(ini.GetInt("", "A", 0), 1);
    EXPECT_EQ(ini.GetInt(nullptr, "B", 0), 2);
    EXPECT_EQ(ini.GetString(nullptr, "B", ""), CString("2"));
    EXPECT_EQ(ReadRaw("General.ini"), "[General]\r\nA=1\r\nB=2\r\n");
}

TEST_F(IniFileTest, ExchangesLoadWithTheCurrentValueAsDefaultAndSaveIt) {
    CIniFile ini("Exchange.ini", 2);
    bool flag = true;
    int number = -5;
    BYTE byte = 200;
    WORD word = 60000;
    CString text = "a\r\nb";
    auto exchange = [&](bool save) {
        ini.ExchangeBool(save, "S", "Flag", &flag);
        ini.ExchangeInt(save, "S", "Number", &number);
        ini.ExchangeByte(save, "S", "Byte", &byte);
        ini.ExchangeWord(save, "S", "Word", &word);
        ini.ExchangeString(save, "S", "Text", &text, true, false);
    };
    exchange(false); // nothing stored: everything keeps its value
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, -5);
    EXPECT_EQ(byte, 200);
    EXPECT_EQ(word, 60000);
    EXPECT_EQ(text, CString("a\r\nb"));
    exchange(true);
    flag = false;
    number = 0;
    byte = 0;
    word = 0;
    text = "";
    exchange(false);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, -5);
    EXPECT_EQ(byte, 200);
    EXPECT_EQ(word, 60000);
    EXPECT_EQ(text, CString("a\r\nb"));
}

TEST_F(IniFileTest, BytesAndWordsAreStoredAsIntsAndTruncatedWhenRead) {
    WriteRaw("Narrow.ini", "[General]\r\nByte=300\r\nWord=70000\r\nMinus=-1\r\n");
    CIniFile ini("Narrow.ini", 2);
    BYTE byte = 0;
    WORD word = 0;
    BYTE minus = 0;
    ini.ExchangeByte(false, nullptr, "Byte", &byte);
    ini.ExchangeWord(false, nullptr, "Word", &word);
    ini.ExchangeByte(false, nullptr, "Minus", &minus);
    EXPECT_EQ(byte, 300 & 0xFF);
    EXPECT_EQ(word, 70000 & 0xFFFF);
    EXPECT_EQ(minus, 255);
}

TEST_F(IniFileTest, IntPairsChangeOnlyForExactlyTwoParts) {
    struct Case {
        const char* stored; // null: no key
        int first;
        int second;
    };
    const Case cases[] = {
        {"5,-7", 5, -7},  {"5", 1, 2}, {"1,2,3", 1, 2}, {nullptr, 1, 2},
        {" 3 , x", 3, 0}, {",", 0, 0}, {"", 1, 2},      {"10,20junk", 10, 20},
    };
    for (const Case& item : cases) {
        std::string content = "[General]\r\n";
        if (item.stored)
            content += std::string("Pos=") + item.stored + "\r\n";
        WriteRaw("Pair.ini", content);
        int pair[2] = {1, 2};
        CIniFile("Pair.ini", 2).ExchangeIntPair(false, nullptr, "Pos", pair);
        EXPECT_EQ(pair[0], item.first) << (item.stored ? item.stored : "(none)");
        EXPECT_EQ(pair[1], item.second) << (item.stored ? item.stored : "(none)");
    }
    int pair[2] = {-3, 40};
    CIniFile ini("Pair.ini", 2);
    ini.ExchangeIntPair(true, nullptr, "Pos", pair);
    EXPECT_EQ(ini.GetString(nullptr, "Pos", ""), CString("-3,40"));
}

TEST_F(IniFileTest, StructsReadBackOnlyWithTheirSizeAndChecksum) {
    CIniFile ini("Struct.ini", 2);
    const BYTE data[5] = {0x00, 0x7F, 0x80, 0xFF, 0x12};
    ASSERT_TRUE(ini.WriteStruct("General", "Blob", data, sizeof data));
    BYTE back[5] = {};
    ASSERT_TRUE(ini.GetStruct("General", "Blob", back, sizeof back));
    EXPECT_EQ(0, std::memcmp(back, data, sizeof data));
    BYTE wrongSize[4] = {};
    EXPECT_FALSE(ini.GetStruct("General", "Blob", wrongSize, sizeof wrongSize));
    EXPECT_FALSE(ini.GetStruct("General", "Missing", back, sizeof back));
    // One digit changed: the checksum no longer matches.
    CString stored = ini.GetString("General", "Blob", "");
    stored.SetAt(0, stored[0] == '0' ? '1' : '0');
    ASSERT_TRUE(ini.WriteString("General", "Blob", stored));
    EXPECT_FALSE(ini.GetStruct("General", "Blob", back, sizeof back));
}

TEST_F(IniFileTest, EditIntExchangeUsesTheFieldsValueAndRange) {
    CIniFile ini("Edit.ini", 2);
    CFakeEditInt edit;
    edit.m_value = 30;
    ini.ExchangeEditInt(false, nullptr, "Count", &edit, true); // missing: the field's value stays
    EXPECT_EQ(edit.m_value, 30);
    EXPECT_TRUE(edit.m_lastSkipIfSame);
    ini.ExchangeEditInt(true, nullptr, "Count", &edit, true);
    EXPECT_EQ(ini.GetInt(nullptr, "Count", 0), 30);
    ASSERT_TRUE(ini.WriteInt(nullptr, "Count", 500));
    ini.ExchangeEditInt(false, nullptr, "Count", &edit, true);
    EXPECT_EQ(edit.m_value, 100);
    EXPECT_TRUE(edit.m_lastClamp);
    ini.ExchangeEditInt(false, nullptr, "Count", &edit, false);
    EXPECT_EQ(edit.m_value, 500);
    EXPECT_FALSE(edit.m_lastClamp);
    ini.ExchangeEditInt(false, nullptr, "Count", nullptr, false); // no field: nothing happens
}

TEST_F(IniFileTest, HandWrittenFilesFollowTheProfileRules) {
    WriteRaw("Hand.ini", "; comment\r\n"
                         "[general]\r\n"
                         "  NAME  =   spaced value   \r\n"
                         "Single='  single  '\r\n"
                         "Double=\"double\"\r\n"
                         "Unix=lf only\n"
                         "[ Other ]\r\n"
                         "name=other\r\n");
    CIniFile ini("Hand.ini", 2);
    EXPECT_EQ(ini.GetString("GENERAL", "name", ""), CString("spaced value"));
    EXPECT_EQ(ini.GetString("General", "single", ""), CString("  single  "));
    EXPECT_EQ(ini.GetString("General", "Double", ""), CString("double"));
    EXPECT_EQ(ini.GetString("General", "UNIX", ""), CString("lf only"));
    EXPECT_EQ(ini.GetString("other", "Name", ""), CString("other"));
    EXPECT_EQ(ini.GetString(nullptr, "Name", ""), CString("spaced value"));
}

TEST_F(IniFileTest, WritingOneKeyLeavesEveryOtherLineByteForByte) {
    const std::string head = "; keep me\r\n"
                             "[General]\r\n"
                             "  Odd = spacing\t\r\n"
                             "Unix=lf\n";
    const std::string tail = "\r\n"
                             "[Other]\n"
                             "Key=\"quoted\"\r\n"
                             "NoEnd=last";
    WriteRaw("Keep.ini", head + "Target=old\r\n" + tail);
    CIniFile ini("Keep.ini", 2);
    ASSERT_TRUE(ini.WriteString("general", "TARGET", "new"));
    EXPECT_EQ(ReadRaw("Keep.ini"), head + "TARGET=new\r\n" + tail);
    EXPECT_EQ(ini.GetString("General", "Target", ""), CString("new"));
    ASSERT_TRUE(ini.WriteInt("Other", "Added", 5));
    EXPECT_EQ(ReadRaw("Keep.ini"),
              head + "TARGET=new\r\n" + "\r\n[Other]\nKey=\"quoted\"\r\nNoEnd=last\r\nAdded=5\r\n");
}

TEST_F(IniFileTest, DeleteSectionRemovesTheSectionAndEverythingUnderIt) {
    WriteRaw("Presets.ini", "Top=1\r\n"
                            "[A]\r\nKey=a\r\n"
                            "\r\n"
                            "[AB]\r\nKey=ab\r\n\r\n"
                            "[a]\r\nKey=lower\r\n"
                            "[B\\A]\r\nKey=ba\r\n"
                            "[A\\B\\C]\r\nKey=abc\r\n"
                            "[Preset\\Loud]\r\nKey=1\r\n"
                            "[Preset\\Loud\\Low]\r\nKey=2\r\n"
                            "[Preset\\Loudness]\r\nKey=3\r\n"
                            "[PresetList]\r\nCount=1\n");
    CIniFile ini("Presets.ini", 2);
    EXPECT_TRUE(ini.DeleteSection("A"));
    EXPECT_TRUE(ini.DeleteSection("preset\\LOUD"));
    EXPECT_EQ(ReadRaw("Presets.ini"), "Top=1\r\n"
                                      "[AB]\r\nKey=ab\r\n"
                                      "[B\\A]\r\nKey=ba\r\n"
                                      "[Preset\\Loudness]\r\nKey=3\r\n"
                                      "[PresetList]\r\nCount=1\r\n");
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_EQ(ini.GetString("AB", "Key", ""), CString("ab"));
    EXPECT_EQ(ini.GetString("A", "Key", "gone"), CString("gone"));
}

TEST_F(IniFileTest, DeleteSectionOfNullMeansGeneralAndOfAMissingFileDoesNothing) {
    CIniFile missing("Missing.ini", 2);
    EXPECT_TRUE(missing.DeleteSection("A"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Missing.ini")));
    WriteRaw("General.ini", "[General]\r\nA=1\r\n[Kept]\r\nB=2\r\n");
    EXPECT_TRUE(CIniFile("General.ini", 2).DeleteSection(nullptr));
    EXPECT_EQ(ReadRaw("General.ini"), "[Kept]\r\nB=2\r\n");
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(IniFileTest, DeleteSectionThatCannotWriteLeavesTheFileAndSaysSo) {
    // A read-only file is refused, whoever runs the test.
    const std::string name = "ReadOnly.ini";
    const std::string content = "[A]\r\nKey=1\r\n[B]\r\nKey=2\r\n";
    WriteRaw(name, content);
    ASSERT_EQ(ReadRaw(name), content);
    std::filesystem::permissions(PathOf(name), std::filesystem::perms::owner_read);
    CIniFile ini(CString(name.c_str()), 2);
    EXPECT_FALSE(ini.DeleteSection("A"));
    EXPECT_EQ(ReadRaw(name), content);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, CString("iniファイルのセクション削除に失敗しました。"));
    // Nothing but the file is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(IniFileTest, DeleteSectionKeepsAByteOrderMark) {
    WriteRaw("Bom.ini", "\xEF\xBB\xBF[A]\r\nKey=1\r\n[B]\r\nKey=2\r\n");
    EXPECT_TRUE(CIniFile("Bom.ini", 2).DeleteSection("A"));
    EXPECT_EQ(ReadRaw("Bom.ini"), "\xEF\xBB\xBF[B]\r\nKey=2\r\n");
}

TEST_F(IniFileTest, DeleteSectionOfAnUnreadablePathSaysSo) {
    std::filesystem::create_directory(PathOf("Folder.ini"));
    EXPECT_FALSE(CIniFile("Folder.ini", 2).DeleteSection("A"));
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, CString("iniファイルのセクション削除に失敗しました。"));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Folder.ini")));
}

TEST_F(IniFileTest, ReadsSurviveAnyBytes) {
    std::mt19937 random(12345);
    std::vector<std::string> files;
    for (const size_t size : {1u, 7u, 300u, 4096u, 100000u}) {
        std::string bytes(size, 0);
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xFF);
        files.push_back(bytes);
    }
    // Random lines made of the characters the reader looks for.
    std::string structured;
    const char alphabet[] = "[]=\"' \t\r\n;\\\x81\x82\x5CKeyGeneral1";
    for (int index = 0; index < 20000; ++index)
        structured += alphabet[random() % (sizeof alphabet - 1)];
    files.push_back(structured);
    files.push_back(std::string("\0\0\0[General]\0\r\n\0=\0\r\n", 20));
    files.push_back(std::string(2000000, '['));
    files.push_back(std::string(1000000, '\r'));
    files.push_back(std::string("[Other]\r\n") + std::string(3000000, 'x'));
    for (size_t index = 0; index < files.size(); ++index) {
        WriteRaw("Garbage.ini", files[index]);
        CIniFile ini("Garbage.ini", 2);
        EXPECT_EQ(ini.GetString("General", "Key", "default"), CString("default")) << index;
        EXPECT_EQ(ini.GetInt("General", "Key", 77), 77) << index;
        EXPECT_TRUE(ini.GetBool("General", "Key", true)) << index;
        int pair[2] = {1, 2};
        ini.ExchangeIntPair(false, "General", "Key", pair);
        EXPECT_EQ(pair[0], 1) << index;
        BYTE blob[4] = {};
        EXPECT_FALSE(ini.GetStruct("General", "Key", blob, sizeof blob)) << index;
        EXPECT_TRUE(ini.DeleteSection("NotThere")) << index;
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(IniFileTest, OddBytesInsideValuesReadSanely) {
    struct Case {
        std::string content;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        // A value ends at its first NUL byte.
        {std::string("[General]\r\nKey=ab\0cd\r\n", 22), "Key", "ab"},
        // Lone CRs do not end lines: the key is part of the header line and is not found.
        {"[General]\rKey=5\rOther=6\r", "Key", "default"},
        {"[General]\r\nKey=a\rb\r\n", "Key", "a\rb"},
        // A quote without its partner stays.
        {"[General]\r\nKey=\"open\r\n", "Key", "\"open"},
        {"[General]\r\nKey='\r\n", "Key", "'"},
        // The first section of a name and its first key win.
        {"[General]\r\nKey=1\r\nKey=2\r\n[General]\r\nKey=3\r\n", "Key", "1"},
        // Double-byte characters whose trail bytes look like "]" and "=".
        {"[\x83\x5D]\r\n[General]\r\nKey=\x81\x3D\r\n", "Key", "\x81\x3D"},
    };
    for (const Case& item : cases) {
        WriteRaw("Odd.ini", item.content);
        EXPECT_EQ(CIniFile("Odd.ini", 2).GetString("General", item.key, "default"), CString(item.expected));
    }
    const std::string longValue(1000000, 'z');
    WriteRaw("Odd.ini", std::string(500000, ';') + "\r\n[General]\r\nKey=" + longValue + "\r\n");
    CIniFile ini("Odd.ini", 2);
    EXPECT_EQ(ini.GetString("General", "Key", ""), CString(longValue));
    EXPECT_EQ(ini.GetInt("General", "Key", 5), 0);
    EXPECT_FALSE(ini.GetBool("General", "Key", true));
}

TEST_F(IniFileTest, IniFolderIsTheOverrideOrThePerUserFolder) {
    EXPECT_EQ(GetIniFolder(), CString(m_folder + "/"));
    SetIniFolder("/elsewhere");
    EXPECT_EQ(GetIniFolder(), CString("/elsewhere/"));
    SetIniFolder("");
    EXPECT_EQ(GetIniFolder(), GetDefaultIniFolder());
}

TEST_F(IniFileTest, DefaultFolderIsCindelInTheDesktopsConfigurationFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    const CString home = FromNativePath(std::getenv("HOME"));
    const struct {
        const char* config; // null: unset
        CString expected;
    } cases[] = {
        {"/somewhere/config", "/somewhere/config/cindel/"},
        {nullptr, home + "/.config/cindel/"},
        {"", home + "/.config/cindel/"},
        // A relative folder is to be ignored.
        {"relative/config", home + "/.config/cindel/"},
    };
    for (const auto& item : cases) {
        if (item.config)
            ::setenv("XDG_CONFIG_HOME", item.config, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(GetDefaultIniFolder(), item.expected) << (item.config ? item.config : "(unset)");
    }
    ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
}
