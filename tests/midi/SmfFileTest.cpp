#include <gtest/gtest.h>

#include <vector>

#include "midi/SmfFile.h"

namespace {

std::vector<BYTE> Written(void (*write)(CSMFFile&)) {
    CMemFile memory;
    CSMFFile file(&memory);
    write(file);
    return memory.Detach();
}

DWORD ReadVarLenOf(std::vector<BYTE> bytes) {
    CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
    CSMFFile file(&memory);
    return file.ReadVarLen();
}

} // namespace

TEST(SmfFileTest, VariableLengthQuantitiesReadAtMostFourBytes) {
    EXPECT_EQ(ReadVarLenOf({0x00}), 0u);
    EXPECT_EQ(ReadVarLenOf({0x81, 0x00}), 0x80u);
    EXPECT_EQ(ReadVarLenOf({0x81, 0x80, 0x80, 0x00}), 0x200000u);
    EXPECT_EQ(ReadVarLenOf({0xFF, 0xFF, 0xFF, 0x7F}), 0x0FFFFFFFu);
    EXPECT_THROW(ReadVarLenOf({0xFF, 0xFF, 0xFF, 0xFF, 0x00}), CFileException);
    // The quantity that runs into the end of the file.
    EXPECT_THROW(ReadVarLenOf({0x81}), CFileException);
}

TEST(SmfFileTest, VariableLengthQuantitiesWriteOneToFourBytesAndHoldLargerValuesToTheLargest) {
    struct SCase {
        DWORD value;
        std::vector<BYTE> bytes;
    };
    const SCase cases[] = {
        {0, {0x00}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0x10000000, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const SCase& test : cases) {
        CMemFile memory;
        CSMFFile file(&memory);
        file.WriteVarLen(test.value);
        EXPECT_EQ(memory.Detach(), test.bytes) << std::hex << test.value;
    }
}

TEST(SmfFileTest, BigEndianNumbersAndTagsRoundTrip) {
    const std::vector<BYTE> bytes = Written([](CSMFFile& file) {
        file.WriteTag("MThd");
        file.WriteTag("abc");
        file.WriteTag("abcde");
        file.WriteWord(0x1234);
        file.Write24(0x07A120);
        file.WriteDword(0xDEADBEEF);
        file.WriteByte(0x1FF);
    });
    EXPECT_EQ(bytes, (std::vector<BYTE>{'M', 'T', 'h', 'd', 0x12, 0x34, 0x07, 0xA1, 0x20, 0xDE, 0xAD, 0xBE,
                                        0xEF, 0xFF}));
    CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
    CSMFFile file(&memory);
    EXPECT_EQ(file.ReadTag(), "MThd");
    EXPECT_EQ(file.ReadWord(), 0x1234);
    EXPECT_EQ(file.Read24(), 500000u);
    EXPECT_EQ(file.ReadDword(), 0xDEADBEEFu);
    EXPECT_EQ(file.ReadByte(), 0xFF);
    EXPECT_THROW(file.ReadByte(), CFileException);
}

TEST(SmfFileTest, DeltasNeverGoBackAndLongOnesAreCarriedByEmptyMetaEvents) {
    CMemFile memory;
    CSMFFile file(&memory);
    DWORD last = 100;
    file.WriteDelta(&last, 40);
    EXPECT_EQ(last, 100u);
    file.WriteDelta(&last, 228);
    EXPECT_EQ(last, 228u);
    EXPECT_EQ(memory.Detach(), (std::vector<BYTE>{0x00, 0x81, 0x00}));

    // A delta beyond 28 bits is carried by empty sequencer-specific meta events.
    last = 0;
    file.WriteDelta(&last, 0x20000000);
    EXPECT_EQ(last, 0x20000000u);
    EXPECT_EQ(memory.Detach(), (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0xFF, 0xFF, 0xFF,
                                                  0x7F, 0xFF, 0x7F, 0x00, 0x02}));
}

TEST(SmfFileTest, MetaTextsCarryTheirLengthAndReadTextStopsAtAZeroByte) {
    CMemFile memory;
    CSMFFile file(&memory);
    DWORD last = 0;
    file.WriteMetaText(&last, 10, 3, "Song");
    const std::vector<BYTE> bytes = memory.Detach();
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x0A, 0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'}));

    const std::vector<BYTE> text = {'a', 'b', 0, 'c', 'x'};
    CMemFile source(text.data(), static_cast<UINT>(text.size()));
    CSMFFile reader(&source);
    EXPECT_EQ(reader.ReadText(4), "ab");
    EXPECT_EQ(reader.ReadByte(), 'x');
    // A length beyond the end of the file throws before anything is allocated for it.
    reader.SeekToBegin();
    EXPECT_THROW(reader.ReadText(0x7FFFFFFF), CFileException);
}
