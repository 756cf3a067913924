#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Profile.h"
#include "tests/platform/core/TempFolder.h"

namespace {

void WriteText(const CString& path, const std::string& text) {
    std::ofstream(path.GetString(), std::ios::binary) << text;
}

std::string ReadText(const CString& path) {
    std::ifstream input(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

CString Read(const char* section, const char* key, const char* defaultValue, const CString& file) {
    char buffer[256];
    GetPrivateProfileString(section, key, defaultValue, buffer, sizeof buffer, file);
    return buffer;
}

} // namespace

TEST(ProfileTest, ReadsHandWrittenFilesByTheWindowsRules) {
    CTempFolder folder;
    const CString file = folder.File("System.ini");
    WriteText(file, "; comment\r\n[General]\r\n  UseBeat = 1 \r\nTitle=\"  spaced  \"\r\nSingle='x'\r\n"
                    "Sjis=表示ソ\r\n[Other]\r\nUseBeat=0\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"general", "usebeat", "1"},        // names without case, blanks dropped
        {"General", "Title", "  spaced  "}, // quotes keep inner blanks
        {"General", "Single", "x"},         {"General", "Sjis", "表示ソ"},  // CP932 bytes untouched
        {"OTHER", "UseBeat", "0"},          {"General", "Missing", "dflt"}, // default
        {"Nowhere", "UseBeat", "dflt"},     {"", "UseBeat", "1"},           // empty section means "General"
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.section, c.key, "dflt", file), CString(c.expected)) << c.section << "/" << c.key;
    EXPECT_EQ(GetPrivateProfileInt("General", "UseBeat", 7, file), 1u);
    EXPECT_EQ(GetPrivateProfileInt("General", "Missing", 7, file), 7u);
    EXPECT_EQ(Read("General", "Missing", "x", folder.File("absent.ini")), CString("x"));
}

TEST(ProfileTest, WritingOneKeyLeavesTheOtherLinesByteForByte) {
    CTempFolder folder;
    const CString file = folder.File("MidiOut.ini");
    const std::string original = "top line\n[A]\r\nKey=1\r\n Other = keep  \r\n\r\n[B]\nX=2\n";
    WriteText(file, original);
    ASSERT_TRUE(WritePrivateProfileString("a", "KEY", "5", file));
    EXPECT_EQ(ReadText(file), "top line\n[A]\r\nKEY=5\r\n Other = keep  \r\n\r\n[B]\nX=2\n");

    // A new key joins the end of its section; a new section the end of the file, with CR LF.
    ASSERT_TRUE(WritePrivateProfileString("A", "New", "n", file));
    ASSERT_TRUE(WritePrivateProfileString("C", "Y", "3", file));
    EXPECT_EQ(ReadText(file),
              "top line\n[A]\r\nKEY=5\r\n Other = keep  \r\nNew=n\r\n\r\n[B]\nX=2\n[C]\r\nY=3\r\n");

    // Removing a key, then a section.
    ASSERT_TRUE(WritePrivateProfileString("A", "New", nullptr, file));
    ASSERT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, file));
    EXPECT_EQ(ReadText(file), "top line\n[A]\r\nKEY=5\r\n Other = keep  \r\n\r\n[C]\r\nY=3\r\n");
}

TEST(ProfileTest, CutValuesReportTheBufferLimit) {
    CTempFolder folder;
    const CString file = folder.File("Long.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "K", std::string(500, 'v').c_str(), file));
    char buffer[300];
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, file), 299u);
    EXPECT_EQ(GetProfileValue("S", "K", "", file).GetLength(), 500);
    // Key enumeration with a null key.
    ASSERT_TRUE(WritePrivateProfileString("S", "Second", "2", file));
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, file), 9u);
    EXPECT_STREQ(buffer, "K");
    EXPECT_STREQ(buffer + 2, "Second");
}

TEST(ProfileTest, StructValuesNeedTheirSizeAndChecksum) {
    CTempFolder folder;
    const CString file = folder.File("Struct.ini");
    const BYTE data[4] = {0x01, 0xFF, 0x10, 0x7A};
    ASSERT_TRUE(WritePrivateProfileStruct("S", "Data", data, 4, file));
    BYTE back[4] = {};
    EXPECT_TRUE(GetPrivateProfileStruct("S", "Data", back, 4, file));
    EXPECT_EQ(std::memcmp(back, data, 4), 0);
    EXPECT_FALSE(GetPrivateProfileStruct("S", "Data", back, 3, file));
    WritePrivateProfileString("S", "Data", "01FF107A00", file); // wrong checksum
    EXPECT_FALSE(GetPrivateProfileStruct("S", "Data", back, 4, file));
}

TEST(ProfileTest, GarbageFilesGiveDefaults) {
    CTempFolder folder;
    const CString file = folder.File("Garbage.ini");
    std::string garbage;
    for (int index = 0; index < 5000; ++index)
        garbage += static_cast<char>((index * 7919) % 256);
    garbage += "\r[\0]\n=\n[[[";
    WriteText(file, garbage);
    EXPECT_EQ(Read("General", "Key", "d", file), CString("d"));
    EXPECT_TRUE(WritePrivateProfileString("General", "Key", "v", file));
    EXPECT_EQ(Read("General", "Key", "d", file), CString("v"));
}

TEST(ProfileTest, ListsCutAtTheBufferEndStayInside) {
    CTempFolder folder;
    const CString file = folder.File("List.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "abc", "1", file));
    ASSERT_TRUE(WritePrivateProfileString("S", "de", "2", file));
    // "abc\0" fills 4 of 5 bytes; the next name must not run past the end.
    char buffer[6];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, 5, file), 3u);
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(buffer[4], 0);
}

TEST(ProfileTest, WritesNeverLoseOrInjectLines) {
    CTempFolder folder;
    const CString file = folder.File("Cr.ini");
    WriteText(file, "[S]\r\nA=1\r");
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "2", file));
    EXPECT_EQ(Read("S", "B", "", file), CString("2"));
    EXPECT_EQ(Read("S", "A", "", file), CString("1"));
    // Line breaks in a name or value would add lines of their own.
    EXPECT_FALSE(WritePrivateProfileString("S", "C", "x\r\n[T]", file));
    EXPECT_FALSE(WritePrivateProfileString("S\n", "C", "x", file));
    EXPECT_EQ(Read("T", "C", "none", file), CString("none"));
    // Numbers beyond the int range are held to it.
    WritePrivateProfileString("S", "Big", "4294967296", file);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("S", "Big", 0, file)), 2147483647);
    WritePrivateProfileString("S", "Big", "-99999999999", file);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("S", "Big", 0, file)), -2147483647 - 1);
}

TEST(ProfileTest, KeysThatWouldNotReadBackAreRefused) {
    CTempFolder folder;
    const CString file = folder.File("Keys.ini");
    WriteText(file, "[S]\r\nA=1\r\n");
    for (const char* key : {"[T]", ";note", "  ;note", " [T", "a=b", "=b"}) {
        EXPECT_FALSE(WritePrivateProfileString("S", key, "x", file)) << key;
        EXPECT_FALSE(WritePrivateProfileStruct("S", key, "x", 1, file)) << key;
    }
    EXPECT_EQ(ReadText(file), "[S]\r\nA=1\r\n");
    // Such characters elsewhere in the key or in the value are fine.
    ASSERT_TRUE(WritePrivateProfileString("S", "a[b];c", "d=e;f", file));
    EXPECT_EQ(Read("S", "a[b];c", "", file), CString("d=e;f"));
}

TEST(ProfileTest, AByteOrderMarkIsSkippedWhenReadingAndKeptWhenWriting) {
    CTempFolder folder;
    const CString file = folder.File("Bom.ini");
    WriteText(file, "\xEF\xBB\xBF[Main]\r\nKey=1\r\n[Next]\r\nOther=2\r\n");
    EXPECT_EQ(Read("Main", "Key", "", file), CString("1"));
    char names[64] = {};
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", names, sizeof names, file), 10u);
    EXPECT_EQ(std::string(names, 10), std::string("Main\0Next\0", 10));

    ASSERT_TRUE(WritePrivateProfileString("Main", "Key", "3", file));
    ASSERT_TRUE(WritePrivateProfileString("Main", "Added", "4", file));
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF[Main]\r\nKey=3\r\nAdded=4\r\n[Next]\r\nOther=2\r\n");
    ASSERT_TRUE(WritePrivateProfileString("Main", nullptr, nullptr, file));
    EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF[Next]\r\nOther=2\r\n");
}

TEST(ProfileTest, ASettingsFileBehindASymbolicLinkStaysALink) {
    CTempFolder folder;
    const CString real = folder.File("real.ini");
    const CString link = folder.File("link.ini");
    WriteText(real, "[S]\r\nA=1\r\n");
    ASSERT_EQ(::symlink(real.GetString(), link.GetString()), 0);
    ASSERT_TRUE(WritePrivateProfileString("S", "A", "2", link));
    EXPECT_EQ(ReadText(real), "[S]\r\nA=2\r\n");
    struct stat info {};
    ASSERT_EQ(::lstat(link.GetString(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}
