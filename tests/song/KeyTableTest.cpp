#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/EventSignature.h"
#include "song/KeyTable.h"
#include "tests/song/EventTestHost.h"

namespace {

TEST(KeyTableTest, FindsTheFirstRowOfASignatureSoDuplicateKeysAnswerTheirSharpSide) {
    EXPECT_EQ(FindKeyTableIndex(0, 0), 0);
    EXPECT_EQ(FindKeyTableIndex(1, 0), 16);
    EXPECT_EQ(FindKeyTableIndex(0, -7), 15);
    EXPECT_EQ(FindKeyTableIndex(1, 7), 23);
    EXPECT_EQ(FindKeyTableIndex(0, 8), -1);
    // Both arguments compare as bytes, as a key-signature meta event carries them.
    EXPECT_EQ(FindKeyTableIndex(0, 0xFF), 9);
}

TEST(KeyTableTest, FindsNamesTrimmedAndWithoutCase) {
    EXPECT_EQ(FindKeyTableIndexByName("  c maj \t"), 0);
    EXPECT_EQ(FindKeyTableIndexByName("Cb Maj"), 15);
    EXPECT_EQ(FindKeyTableIndexByName("BB MIN"), 29);
    EXPECT_EQ(FindKeyTableIndexByName("H Maj"), -1);
    EXPECT_EQ(FindKeyTableIndexByName(""), -1);
}

TEST(KeyTableTest, RowsSpellTheirSharpsAndFlats) {
    struct SCase {
        int m_row;
        int m_pitchClass;
        const char* m_name;
    } const cases[] = {
        {0, 1, "C#"},  {9, 1, "C#"},  {9, 10, "Bb"}, {15, 4, "Fb"}, {15, 11, "Cb"}, {14, 11, "Cb"},
        {14, 4, "E "}, {6, 5, "E#"},  {6, 0, "C "},  {7, 0, "B#"},  {23, 0, "B#"},  {29, 1, "Db"},
        {29, 6, "Gb"}, {28, 6, "F#"}, {31, 6, "Gb"}, {2, 5, "F "},
    };
    for (const SCase& c : cases)
        EXPECT_STREQ(KeyTable[c.m_row].m_pitchClassNames[c.m_pitchClass], c.m_name)
            << "row " << c.m_row << " pitch class " << c.m_pitchClass;
}

TEST(KeyTableTest, EveryRowIsConsistentWithItsSignatureAndTheTableEnds) {
    for (int row = 0; row < kKeyTableSize; ++row) {
        const SKeyTableEntry& entry = KeyTable[row];
        ASSERT_NE(entry.m_name, nullptr);
        EXPECT_EQ(entry.m_minor, row >= 16 ? 1 : 0);
        const int sharpSide = (row / 8) % 2 == 0;
        EXPECT_EQ(sharpSide ? entry.m_sharpsFlats >= 0 : entry.m_sharpsFlats <= 0, true) << row;
        int accidentals = 0;
        for (const auto& name : entry.m_pitchClassNames)
            accidentals += name[1] == 'b' || std::string(name) == "E#" || std::string(name) == "B#";
        const int count = entry.m_sharpsFlats < 0 ? -entry.m_sharpsFlats : entry.m_sharpsFlats;
        EXPECT_EQ(accidentals, entry.m_sharpsFlats < 0 ? count : std::max(0, count - 5)) << row;
        // The tonic's own spelling starts with the letter of the key's name.
        EXPECT_EQ(entry.m_pitchClassNames[entry.m_tonic][0], entry.m_name[0]) << row;
    }
    EXPECT_EQ(KeyTable[kKeyTableSize].m_name, nullptr);
}

TEST(KeyTableTest, OutOfRangeIndexesReadAsCMajor) {
    EXPECT_EQ(&GetKeyTableEntry(-1), &KeyTable[0]);
    EXPECT_EQ(&GetKeyTableEntry(32), &KeyTable[0]);
    EXPECT_EQ(&GetKeyTableEntry(31), &KeyTable[31]);
}

// Writes the chunks of a key signature by hand so that damaged values can be stored.
CKeySignature ReadKeySignature(DWORD measure, BYTE key) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteDwordChunk(1000, measure);
    file.WriteByteChunk(1001, key);
    file.WriteChunk(1001, nullptr, 0); // an empty chunk changes nothing
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    CKeySignature signature;
    signature.ReadChunks(file, size);
    return signature;
}

TEST(KeyTableTest, KeySignatureEntriesKeepTheirFieldsAndBoundDamagedOnes) {
    const CKeySignature good = ReadKeySignature(7, 31);
    EXPECT_EQ(good.m_measure, 7);
    EXPECT_EQ(good.m_key, 31);
    const CKeySignature damaged = ReadKeySignature(0xFFFFFFFF, 32);
    EXPECT_EQ(damaged.m_measure, 1);
    EXPECT_EQ(damaged.m_key, 0);
}

TEST(KeyTableTest, TheSongsKeyListGovernsFromTheMeasureStartAndTheLastOfAMeasureWins) {
    CEventTestHost host;
    CCindelData& song = *host.m_song;
    EXPECT_EQ(song.GetKeySignatureAt(5000), 0);
    // Resolution 480 in 4/4: measure 3 starts at 3840, measure 5 at 7680.
    host.Add(host.Conductor(), 4000, std::make_unique<CEventKeySignature>(BYTE{2}));
    host.Add(host.Conductor(), 7700, std::make_unique<CEventKeySignature>(BYTE{9}));
    host.Add(host.Conductor(), 9000, std::make_unique<CEventKeySignature>(BYTE{10}));
    host.Add(host.Current(), 0, std::make_unique<CEventKeySignature>(BYTE{5})); // not the conductor
    song.RebuildKeySignatures();
    ASSERT_EQ(song.GetKeySignatureCount(), 2);
    EXPECT_EQ(song.GetKeySignature(0)->m_measure, 3);
    EXPECT_EQ(song.GetKeySignature(1)->m_measure, 5);
    EXPECT_EQ(song.GetKeySignature(1)->m_key, 10);
    EXPECT_EQ(song.GetKeySignature(2), nullptr);
    struct SCase {
        int m_tick, m_key;
    } const cases[] = {{0, 0}, {3839, 0}, {3840, 2}, {7679, 2}, {7680, 10}, {100000, 10}, {-100, 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(song.GetKeySignatureAt(c.m_tick), c.m_key) << c.m_tick;
    EXPECT_EQ(song.SetKeySignature(4, 1), 1);
    EXPECT_EQ(song.FindKeySignatureByMeasure(4), 1);
    EXPECT_EQ(song.FindKeySignatureByMeasure(1), 0);
    EXPECT_EQ(song.GetKeySignatureCount(), 3);
}

} // namespace
