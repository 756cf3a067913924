#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "foundation/FileUtility.h"
#include "tests/TestTempFolder.h"

namespace {

std::vector<BYTE> Contents(const CMemFile& file) {
    return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

DWORD BitsOf(float value) {
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A memory file that tells when it is deleted.
class CWatchedFile : public CMemFile {
public:
    explicit CWatchedFile(bool& deleted) : m_deleted(deleted) {}
    ~CWatchedFile() override { m_deleted = true; }

private:
    bool& m_deleted;
};

class CTemporaryFolder {
public:
    CTemporaryFolder() {
        std::string pattern = TempPattern("cindel-fileutility-");
        m_path = ::mkdtemp(pattern.data());
    }
    ~CTemporaryFolder() { std::filesystem::remove_all(m_path); }
    CString PathOf(const char* name) const { return CString((m_path / name).string()); }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST(FileUtilityTest, TypedValuesAreWrittenLittleEndianWithoutGaps) {
    CMemFile memory;
    CFileUtility file;
    file.Attach(&memory, false);
    file.WriteByte(0xAB);
    file.WriteWord(0x1234);
    file.WriteDword(0x89ABCDEF);
    file.WriteDword(static_cast<DWORD>(-2));
    EXPECT_EQ(Contents(memory),
              (std::vector<BYTE>{0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF, 0xFF, 0xFF}));

    memory.SeekToBegin();
    EXPECT_EQ(file.ReadByte(), 0xAB);
    EXPECT_EQ(file.ReadWord(), 0x1234);
    EXPECT_EQ(file.ReadDword(), 0x89ABCDEFu);
    EXPECT_EQ(static_cast<int>(file.ReadDword()), -2);
}

TEST(FileUtilityTest, StringsWithLengthCountBytesAndSurviveARoundTrip) {
    // "ソ表" has trail bytes 0x5C; the count is in bytes, not characters.
    for (const CString& text : {CString(""), CString("Piano"), CString("ソ表示\\x")}) {
        CMemFile memory;
        CFileUtility file;
        file.Attach(&memory, false);
        file.WriteString(text, true);
        ASSERT_EQ(memory.GetLength(), 4 + text.GetLength());
        memory.SeekToBegin();
        EXPECT_EQ(file.ReadDword(), static_cast<DWORD>(text.GetLength()));
        memory.SeekToBegin();
        EXPECT_EQ(file.ReadString(), text);
        EXPECT_EQ(memory.GetPosition(), memory.GetLength());
    }
}

TEST(FileUtilityTest, StringsWithoutLengthAreReadByTheGivenCount) {
    CMemFile memory;
    CFileUtility file;
    file.Attach(&memory, false);
    file.WriteString("ABCDEF", false);
    EXPECT_EQ(memory.GetLength(), 6);
    memory.SeekToBegin();
    EXPECT_EQ(file.ReadString(0), CString(""));
    EXPECT_EQ(memory.GetPosition(), 0);
    EXPECT_EQ(file.ReadString(4), CString("ABCD"));
    EXPECT_EQ(file.ReadString(2), CString("EF"));
}

TEST(FileUtilityTest, FloatsKeepEveryBitThroughTheirDwordForm) {
    const float values[] = {-0.0f, 0.0f, 1.5f, -FLT_MAX, FLT_MIN / 4, std::numeric_limits<float>::infinity()};
    std::vector<DWORD> bits;
    for (float value : values)
        bits.push_back(BitsOf(value));
    bits.push_back(0x7FC12345); // a NaN with a payload
    for (DWORD pattern : bits) {
        CMemFile memory;
        CFileUtility file;
        file.Attach(&memory, false);
        file.WriteDword(pattern);
        memory.SeekToBegin();
        EXPECT_EQ(BitsOf(file.ReadFloat()), pattern);
    }
}

TEST(FileUtilityTest, PairsReadBeginThenEndAsSignedInts) {
    CMemFile memory;
    CFileUtility file;
    file.Attach(&memory, false);
    file.WriteDword(static_cast<DWORD>(-480));
    file.WriteDword(1920);
    memory.SeekToBegin();
    EXPECT_EQ(file.ReadPair(), CRange(-480, 1920));
}

TEST(FileUtilityTest, ExactReadsPastTheEndThrowAndInexactReadsReturnTheShortCount) {
    const BYTE bytes[3] = {1, 2, 3};
    CMemFile memory(bytes, sizeof bytes);
    CFileUtility file;
    file.Attach(&memory, false);
    try {
        file.ReadDword();
        FAIL() << "no exception";
    } catch (const CFileException& exception) {
        EXPECT_EQ(exception.m_cause, CFileException::endOfFile);
    }
    memory.SeekToBegin();
    BYTE buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 4, false), 3u);
    EXPECT_EQ(buffer[2], 3);

    for (int length : {4, -2}) {
        memory.SeekToBegin();
        EXPECT_THROW(file.ReadString(length), CFileException) << length;
    }
}

TEST(FileUtilityTest, AStatedStringLengthBeyondTheDataThrowsWithoutReadingIt) {
    // Counts as large as a DWORD allows: the read fails at the end of the data instead of
    // reserving the stated amount first.
    for (DWORD stated : {0x7FFFFFF0u, 0x80000000u, 0xFFFFFFFFu}) {
        CMemFile memory;
        CFileUtility file;
        file.Attach(&memory, false);
        file.WriteDword(stated);
        file.WriteString("short", false);
        memory.SeekToBegin();
        EXPECT_THROW(file.ReadString(), CFileException) << stated;
    }
}

TEST(FileUtilityTest, AttachReleasesOnlyAnOwnedFileAndDetachHandsItBack) {
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new CWatchedFile(firstDeleted);
    CWatchedFile second(secondDeleted);
    {
        CFileUtility file;
        file.Attach(first, true);
        file.Attach(&second, false);
        EXPECT_TRUE(firstDeleted);
        file.Attach(nullptr, false);
        EXPECT_FALSE(secondDeleted);
    }

    bool thirdDeleted = false;
    auto* third = new CWatchedFile(thirdDeleted);
    {
        CFileUtility file;
        file.Attach(third, true);
        file.WriteDword(42);
        EXPECT_EQ(file.Detach(), third);
        EXPECT_EQ(file.GetFile(), nullptr);
    }
    EXPECT_FALSE(thirdDeleted);
    third->SeekToBegin();
    CFileUtility reader;
    reader.Attach(third, true);
    EXPECT_EQ(reader.ReadDword(), 42u);
}

TEST(FileUtilityTest, OpenReportsFailureByItsResultAndHoldsTheFileExclusively) {
    CTemporaryFolder folder;
    const CString path = folder.PathOf("data.bin");
    {
        CFileUtility missing;
        EXPECT_FALSE(missing.Open(path, false));
        EXPECT_FALSE(missing.Open(folder.PathOf("no/such/folder.bin"), true));
    }
    {
        CFileUtility writer;
        ASSERT_TRUE(writer.Open(path, true));
        writer.WriteString("old content", false);
    }
    {
        CFileUtility writer;
        ASSERT_TRUE(writer.Open(path, true));
        writer.WriteString("new", false);
        CFileUtility other;
        EXPECT_FALSE(other.Open(path, false));
    }
    CFileUtility reader;
    ASSERT_TRUE(reader.Open(path, false));
    EXPECT_EQ(reader.GetFile()->GetLength(), 3);
    EXPECT_EQ(reader.ReadString(3), CString("new"));
}
