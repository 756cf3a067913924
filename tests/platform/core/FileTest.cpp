#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "tests/FifoProbe.h"
#include "tests/platform/core/TempFolder.h"

TEST(FileTest, ASecondExclusiveOpenFailsUntilTheFirstCloses) {
    CTempFolder folder;
    const CString path = folder.File("song.zms");
    CFile first;
    ASSERT_TRUE(first.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    first.Write("abc", 3);

    CFile second;
    CFileException error;
    EXPECT_FALSE(second.Open(path, CFile::modeRead | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    // A refused create must not have truncated the file that is held.
    EXPECT_FALSE(second.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    EXPECT_EQ(first.GetLength(), 3);

    first.Close();
    ASSERT_TRUE(second.Open(path, CFile::modeRead | CFile::shareExclusive));
    char buffer[4] = {};
    EXPECT_EQ(second.Read(buffer, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(FileTest, ReadersThatOnlyDenyWritingShareTheFile) {
    CTempFolder folder;
    const CString path = folder.File("GM.xml");
    ASSERT_EQ(SaveFileContent(path, "<x/>", 4), SaveResult::saved);
    CFile first;
    CFile second;
    ASSERT_TRUE(first.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    EXPECT_TRUE(second.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    CFile writer;
    EXPECT_FALSE(writer.Open(path, CFile::modeWrite | CFile::shareExclusive));
    second.Close();
    first.Close();
    EXPECT_TRUE(writer.Open(path, CFile::modeWrite | CFile::shareExclusive));
}

TEST(FileTest, OpeningAMissingFileReportsItsCause) {
    CTempFolder folder;
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(folder.File("missing.ini"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(error.GetMessage().IsEmpty());
}

TEST(FileTest, OnlyARegularFileOrALinkToOneOpensAndNothingElseBlocks) {
    CTempFolder folder;
    const std::string fifo = folder.Native() + "/song.zms";
    ASSERT_TRUE(MakeFifo(fifo));
    std::filesystem::create_symlink(fifo, folder.Native() + "/link-to-fifo.mid");
    std::filesystem::create_directory(folder.Native() + "/folder.zms");
    ASSERT_EQ(SaveFileContent(folder.File("plain.ini"), "[a]", 3), SaveResult::saved);
    std::filesystem::create_symlink(folder.Native() + "/plain.ini", folder.Native() + "/link.ini");

    struct Case {
        CString path;
        UINT flags;
        bool opens;
    };
    const Case cases[] = {
        {folder.File("song.zms"), CFile::modeRead | CFile::shareExclusive, false},
        {folder.File("song.zms"), CFile::modeReadWrite, false},
        {folder.File("song.zms"), CFile::modeCreate | CFile::modeWrite, false},
        {folder.File("link-to-fifo.mid"), CFile::modeRead | CFile::shareDenyWrite, false},
        {folder.File("folder.zms"), CFile::modeRead, false},
        {"/dev/null", CFile::modeRead | CFile::shareDenyNone, false},
        {"/dev/zero", CFile::modeRead, false},
        {folder.File("link.ini"), CFile::modeRead | CFile::shareDenyNone, true},
        {folder.File("plain.ini"), CFile::modeReadWrite, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path.GetString());
        bool opened = false;
        CFileException error;
        EXPECT_TRUE(ReturnsWithoutAWriter(fifo, [&] {
            CFile file;
            opened = file.Open(test.path, test.flags, &error);
            if (opened) {
                // A regular file reads as usual once held.
                char buffer[4] = {};
                EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
            }
        }));
        EXPECT_EQ(opened, test.opens);
        if (!test.opens && test.flags != (CFile::modeCreate | CFile::modeWrite)) {
            EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        }
    }
}

TEST(FileTest, ShiftJisFileNamesReachTheFileSystem) {
    CTempFolder folder;
    const CString path = folder.File("ソ表.zms");
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Close();
    EXPECT_TRUE(PathFileExists(path));
    EXPECT_EQ(FindFiles(CString(folder.Native().c_str()), ".ZMS").GetSize(), 1);
}

TEST(MemFileTest, GrowsInStepsAndReadsBackWhatWasWritten) {
    CMemFile file;
    EXPECT_EQ(file.GetCapacity(), 0u);
    file.Write("x", 1);
    EXPECT_EQ(file.GetCapacity(), 65536u);
    std::string block(70000, 'y');
    file.Write(block.data(), static_cast<UINT>(block.size()));
    EXPECT_EQ(file.GetCapacity(), 131072u);
    EXPECT_EQ(file.GetLength(), 70001);

    file.SeekToBegin();
    std::string back(70001, '\0');
    EXPECT_EQ(file.Read(back.data(), 80000), 70001u);
    EXPECT_EQ(back[0], 'x');
    EXPECT_EQ(back[70000], 'y');
    EXPECT_EQ(file.Read(back.data(), 1), 0u);

    // Seeking back and writing inside keeps the length.
    file.Seek(1, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 70001);
    const std::vector<BYTE> contents = file.Detach();
    EXPECT_EQ(contents.size(), 70001u);
    EXPECT_EQ(contents[1], 'z');
}

TEST(MemFileTest, AnAttachedBufferIsReadButNeverGrown) {
    const BYTE bytes[] = {1, 2, 3};
    CMemFile file(bytes, 3);
    BYTE read[3] = {};
    EXPECT_EQ(file.Read(read, 3), 3u);
    EXPECT_EQ(read[2], 3);
    EXPECT_THROW(file.Write(bytes, 3), CFileException);
}

TEST(PathsTest, HelpersRespectDoubleByteCharacters) {
    EXPECT_EQ(PathFindFileName("a/b\\ソ.zms"), CString("ソ.zms"));
    EXPECT_EQ(PathFindExtension("a.b/ソ.ZMS"), CString(".ZMS"));
    EXPECT_EQ(PathFindExtension("a.b/name"), CString(""));
    // "ソ" ends in 0x5C, which is not a separator.
    EXPECT_EQ(PathFindFileName("dir/ソ"), CString("ソ"));
    CString folder("ソ");
    PathAddBackslash(folder);
    EXPECT_EQ(folder, CString("ソ/"));
    EXPECT_EQ(PathCommonPrefix("Preset\\Loud\\Low", "preset\\loud"), CString("Preset\\Loud"));
    EXPECT_EQ(PathCommonPrefix("Preset\\Loudness", "Preset\\Loud"), CString("Preset"));
    EXPECT_TRUE(PathIsRelative("Dialog\\Quantize.ini"));
    EXPECT_FALSE(PathIsRelative("/tmp"));
}
