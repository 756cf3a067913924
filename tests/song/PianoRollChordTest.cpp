#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/CindelData.h"
#include "song/PianoRollChord.h"
#include "song/ScaleChord.h"

namespace {

std::vector<BYTE> Chunk(WORD id, const std::vector<BYTE>& payload) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteChunk(id, payload.data(), static_cast<DWORD>(payload.size()));
    return memory.Detach();
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

void Read(CPianoRollChord& guide, const std::vector<BYTE>& stream) {
    CMemFile memory(stream.data(), static_cast<UINT>(stream.size()));
    CFileUtility file;
    file.Attach(&memory, false);
    guide.ReadChunks(file, static_cast<DWORD>(stream.size()));
}

std::vector<BYTE> Colors(const BYTE colors[12]) {
    return std::vector<BYTE>(colors, colors + 12);
}

const std::vector<BYTE> kPattern = {5, 6, 5, 6, 5, 5, 6, 5, 6, 5, 6, 5};

} // namespace

TEST(PianoRollChordTest, ANewGuideIsOffAndWritesItsSevenChunksInOrder) {
    CPianoRollChord guide;
    EXPECT_EQ(guide.m_bOn, 0);
    EXPECT_EQ(guide.m_nMode, CPianoRollChord::kModeScale);
    EXPECT_EQ(guide.m_nScaleId, 100u);
    EXPECT_EQ(guide.m_nChordType, 100u);
    EXPECT_EQ(Colors(guide.m_customColors), std::vector<BYTE>(12, 5));

    guide.m_nScaleRoot = 2;
    guide.m_nChordType = 0x01020304;
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    guide.Write(file);
    const std::vector<BYTE> expected =
        Join({Chunk(100, {0}), Chunk(101, {0}), Chunk(102, {2}), Chunk(103, {100, 0, 0, 0}), Chunk(104, {0}),
              Chunk(105, {4, 3, 2, 1}), Chunk(106, std::vector<BYTE>(12, 5))});
    EXPECT_EQ(memory.Detach(), expected);
}

TEST(PianoRollChordTest, ChunksReadInAnyOrderAndValuesAreHeldToTheirRanges) {
    CPianoRollChord guide;
    Read(guide, Join({Chunk(106, {11, 12, 13, 14, 15, 16, 17, 6, 5, 128, 200, 0}), Chunk(101, {4}),
                      Chunk(100, {7})}));
    EXPECT_EQ(guide.m_bOn, 1);
    EXPECT_EQ(guide.m_nMode, CPianoRollChord::kModeCustom);
    EXPECT_EQ(Colors(guide.m_customColors), (std::vector<BYTE>{11, 12, 13, 14, 15, 16, 17, 6, 5, 5, 5, 5}));

    CPianoRollChord damaged;
    Read(damaged, Join({Chunk(101, {9}), Chunk(102, {12}), Chunk(104, {255}), Chunk(106, {11, 12})}));
    EXPECT_EQ(damaged.m_nMode, CPianoRollChord::kModeCustom);
    EXPECT_EQ(damaged.m_nScaleRoot, 11);
    EXPECT_EQ(damaged.m_nChordRoot, 11);
    // A colour chunk shorter than twelve bytes is not taken.
    EXPECT_EQ(Colors(damaged.m_customColors), std::vector<BYTE>(12, 5));
}

TEST(PianoRollChordTest, TheGuideColoursFollowTheMode) {
    CPianoRollChord guide;
    BYTE colors[12];
    guide.m_nScaleRoot = 2;
    guide.BuildGuideColors(colors);
    EXPECT_EQ(Colors(colors), kPattern); // off

    guide.m_bOn = 1;
    guide.BuildGuideColors(colors);
    CScale scale;
    scale.m_root = 2;
    scale.m_typeId = 100;
    scale.BuildKeyColors();
    EXPECT_EQ(Colors(colors), Colors(scale.m_keyColors));
    EXPECT_EQ(colors[2], CScale::kCodeRoot);

    guide.m_nMode = CPianoRollChord::kModeChord;
    guide.m_nChordRoot = 7;
    guide.BuildGuideColors(colors);
    EXPECT_EQ(colors[7], CChord::kCodeRoot);
    EXPECT_EQ(colors[0], CChord::kCodeOutside);

    guide.m_nMode = CPianoRollChord::kModeCustom;
    guide.m_customColors[4] = 17;
    guide.BuildGuideColors(colors);
    EXPECT_EQ(colors[4], 17);

    for (BYTE mode : {CPianoRollChord::kModeSongScales, CPianoRollChord::kModeSongChords}) {
        guide.m_nMode = mode;
        guide.BuildGuideColors(colors);
        EXPECT_EQ(Colors(colors), kPattern);
        EXPECT_TRUE(guide.IsByMeasure());
    }
}

TEST(PianoRollChordTest, MeasureColoursComeFromTheEntryInEffectAtTheMeasure) {
    CCindelData song;
    CPianoRollChord guide;
    guide.m_bOn = 1;
    guide.m_nMode = CPianoRollChord::kModeSongScales;
    BYTE colors[12];
    // Without scale events the keyboard pattern shows.
    guide.BuildMeasureColors(&song, 3, colors);
    EXPECT_EQ(Colors(colors), kPattern);

    auto scale = std::make_unique<CScale>();
    scale->m_measure = 3;
    scale->m_root = 9;
    scale->m_typeId = 100;
    scale->BuildKeyColors();
    const std::vector<BYTE> scaleColors = Colors(scale->m_keyColors);
    song.AddScale(std::move(scale));
    guide.BuildMeasureColors(&song, 2, colors);
    EXPECT_EQ(Colors(colors), kPattern);
    for (int measure : {3, 4, 40}) {
        guide.BuildMeasureColors(&song, measure, colors);
        EXPECT_EQ(Colors(colors), scaleColors) << measure;
    }
    // The chord mode reads the chord list, which is empty.
    guide.m_nMode = CPianoRollChord::kModeSongChords;
    guide.BuildMeasureColors(&song, 4, colors);
    EXPECT_EQ(Colors(colors), kPattern);
}
