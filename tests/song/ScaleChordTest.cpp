#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/ScaleChord.h"

namespace {

std::vector<int> Codes(const BYTE (&colors)[12]) {
    return std::vector<int>(colors, colors + 12);
}

TEST(ScaleChordTest, ADefaultScaleNamesNothingAndMarksNoKey) {
    CScale scale;
    scale.BuildKeyColors();
    EXPECT_EQ(scale.GetName(), "");
    EXPECT_EQ(Codes(scale.m_keyColors), std::vector<int>(12, 6));
}

TEST(ScaleChordTest, ABuiltInScaleMarksItsKeysAndItsRoot) {
    CScale scale;
    scale.m_typeId = 100;
    scale.m_root = 2;
    scale.BuildKeyColors();
    EXPECT_EQ(scale.GetName(), "D Natural Major");
    EXPECT_EQ(Codes(scale.m_keyColors), (std::vector<int>{6, 5, 11, 6, 5, 6, 5, 5, 6, 5, 6, 5}));
}

TEST(ScaleChordTest, StepsWalkInScaleKeysAndStopAtTheEdges) {
    CScale scale;
    scale.m_typeId = 100;
    scale.BuildKeyColors();
    struct SCase {
        int m_key, m_steps, m_expected;
    } const cases[] = {
        {60, 1, 62}, {61, 1, 61},  {127, 5, 127}, {60, 0, 60},   {60, -1, 59},
        {60, 7, 72}, {60, -7, 48}, {2, -5, 0},    {124, 3, 127}, {64, 1, 65},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(scale.StepInScale(c.m_key, c.m_steps), c.m_expected) << c.m_key << " " << c.m_steps;
}

TEST(ScaleChordTest, AChordMarksItsRootAndEachIntervalInOrder) {
    CChord chord;
    EXPECT_EQ(chord.GetName(), "C Maj");
    chord.m_typeId = 103;
    chord.BuildKeyColors();
    EXPECT_EQ(Codes(chord.m_keyColors), (std::vector<int>{12, 5, 5, 5, 13, 5, 5, 14, 5, 5, 15, 5}));
    chord.m_typeId = 999;
    chord.BuildKeyColors();
    EXPECT_EQ(chord.GetName(), "");
    EXPECT_EQ(Codes(chord.m_keyColors), std::vector<int>(12, 5));
}

TEST(ScaleChordTest, ACustomKeySetReplacesTheTypeAndSurvivesStoringAndCopying) {
    const BYTE keySet[12] = {11, 6, 5, 6, 5, 6, 6, 5, 6, 6, 6, 6};
    CScale scale;
    scale.m_typeId = 100;
    scale.m_measure = 9;
    scale.m_root = 4;
    scale.SetCustomKeySet(keySet);
    scale.m_name = "Mine";

    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    scale.Write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    CScale loaded;
    loaded.ReadChunks(file, size);
    const CScale copy = loaded;

    for (const CScale* s : {static_cast<const CScale*>(&loaded), &copy}) {
        EXPECT_EQ(s->m_measure, 9);
        EXPECT_EQ(s->m_root, 4);
        EXPECT_EQ(s->m_typeId, 100);
        EXPECT_EQ(s->GetName(), "Mine");
        ASSERT_NE(s->GetCustomKeySet(), nullptr);
        EXPECT_TRUE(std::equal(keySet, keySet + 12, s->GetCustomKeySet()));
    }
    EXPECT_NE(copy.GetCustomKeySet(), loaded.GetCustomKeySet());
    CScale built = copy;
    built.BuildKeyColors();
    EXPECT_EQ(Codes(built.m_keyColors), std::vector<int>(keySet, keySet + 12));
    EXPECT_TRUE(built.IsInScale(62));
    EXPECT_FALSE(built.IsInScale(61));
}

TEST(ScaleChordTest, ARecordWithoutCustomSetStoresNoNameAndBoundsADamagedRoot) {
    CChord chord;
    chord.m_name = "ignored";
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    chord.Write(file);
    file.WriteByteChunk(1001, 12);    // a root outside 0..11
    file.WriteChunk(1003, "\x01", 1); // a key set too short to use
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    CChord loaded;
    loaded.m_root = 5;
    loaded.ReadChunks(file, size);
    EXPECT_EQ(loaded.m_name, "");
    EXPECT_EQ(loaded.m_root, 0);
    EXPECT_EQ(loaded.GetCustomKeySet(), nullptr);
}

TEST(ScaleChordTest, TablesHoldEveryTypeOnceAndListThemInOrder) {
    EXPECT_EQ(CScaleManager::GetScales().size(), 33u);
    EXPECT_EQ(CChordManager::GetChordTypes().size(), 35u);
    for (DWORD id = 100; id <= 132; ++id)
        ASSERT_NE(CScaleManager::FindScale(id), nullptr) << id;
    EXPECT_EQ(CScaleManager::FindScale(133), nullptr);
    EXPECT_EQ(CScaleManager::FindScale(0), nullptr);
    CChordManager* manager = CChordManager::GetInstance();
    for (DWORD id = 100; id <= 134; ++id)
        ASSERT_NE(manager->FindChordType(id), nullptr) << id;
    EXPECT_EQ(manager->FindChordType(135), nullptr);
    std::vector<SScaleChordListItem> items;
    CChordManager::FillListBox(&items);
    ASSERT_EQ(items.size(), 35u);
    EXPECT_EQ(items[6].m_name, "min Maj7");
    EXPECT_EQ(items[6].m_id, 106u);
    EXPECT_STREQ(CScaleManager::FindScale(131)->m_name, "Miyakobushi");
}

int SetOf(std::initializer_list<int> pitchClasses) {
    int set = 0;
    for (int p : pitchClasses)
        set |= 1 << p;
    return set;
}

std::vector<std::string> Names(int set) {
    std::vector<std::string> names;
    for (const auto& link : CChordManager::GetInstance()->GetChordLinks(set))
        names.push_back(link.m_name->GetString());
    return names;
}

TEST(ScaleChordTest, RecognitionNamesTheExamples) {
    EXPECT_EQ(Names(SetOf({0, 4, 7})), std::vector<std::string>{"C"});
    EXPECT_EQ(Names(SetOf({0, 4, 7, 10})), (std::vector<std::string>{"C7TH", "EDIM"}));
    EXPECT_EQ(Names(SetOf({0, 4, 7, 9})), (std::vector<std::string>{"C6", "AMIN7"}));
    EXPECT_EQ(Names(SetOf({1, 5, 8})), std::vector<std::string>{"C#"});
    EXPECT_EQ(Names(SetOf({0, 3, 7, 11})), (std::vector<std::string>{"CMIN MAJ7", "D#AUG", "GAUG", "BAUG"}));
    EXPECT_TRUE(Names(0).empty());
    EXPECT_TRUE(Names(SetOf({3})).empty());
    EXPECT_TRUE(Names(SetOf({0, 1})).empty());
    EXPECT_TRUE(Names(-1).empty());
    EXPECT_TRUE(Names(4096).empty());
    EXPECT_EQ(CChordManager::GetInstance()->GetChordName(1, 7), "C#SUS4");
    EXPECT_EQ(CChordManager::GetInstance()->GetChordName(12, 0), "");
}

// The type index of a link, found from the name it points at.
int TypeOf(const CChordManager::SChortLink& link) {
    for (int type = 0; type < CChordManager::kChordTypeCount; ++type)
        if (&CChordManager::GetInstance()->GetChordName(link.m_root, type) == link.m_name)
            return type;
    return -1;
}

bool Fits(int set, int root, const CChordManager::SChord& chord, int* score) {
    *score = 0;
    for (int i = 0; i < 5 && chord.m_intervals[i] != 0; ++i, ++*score)
        if (!(set & (1 << ((root + chord.m_intervals[i]) % 12))))
            return false;
    return true;
}

// Over all 4096 sets: every link names a chord that the set holds on a root of the set; each
// root of the set lists exactly its best-scoring types, in table order; rates never rise along
// a list; and transposing a set transposes its chords.
TEST(ScaleChordTest, RecognitionTablesAreConsistentForEveryPitchClassSet) {
    CChordManager* manager = CChordManager::GetInstance();
    const auto& types = CChordManager::GetChordTypes();
    size_t total = 0;
    for (int set = 0; set < CChordManager::kPitchClassSetCount; ++set) {
        const auto& links = manager->GetChordLinks(set);
        total += links.size();
        const int count = __builtin_popcount(set);
        float previousRate = 2.0f;
        std::vector<std::vector<int>> listed(12);
        for (const auto& link : links) {
            ASSERT_TRUE(link.m_root >= 0 && link.m_root < 12);
            ASSERT_TRUE(set & (1 << link.m_root)) << set;
            const int type = TypeOf(link);
            ASSERT_GE(type, 0) << set;
            int score = 0;
            ASSERT_TRUE(Fits(set, link.m_root, types[type], &score)) << set << " " << *link.m_name;
            const float rate = static_cast<float>(score) / static_cast<float>(count);
            ASSERT_LE(rate, previousRate) << set;
            previousRate = rate;
            listed[link.m_root].push_back(type);
        }
        for (int root = 0; root < 12; ++root) {
            std::vector<int> expected;
            int best = 0;
            if (set & (1 << root)) {
                for (size_t type = 0; type < types.size(); ++type) {
                    int score = 0;
                    if (Fits(set, root, types[type], &score))
                        best = std::max(best, score);
                }
                for (size_t type = 0; best > 0 && type < types.size(); ++type) {
                    int score = 0;
                    if (Fits(set, root, types[type], &score) && score == best)
                        expected.push_back(static_cast<int>(type));
                }
            }
            ASSERT_EQ(listed[root], expected) << "set " << set << " root " << root;
        }
        const int rotated = ((set << 1) | (set >> 11)) & 0xFFF;
        std::vector<std::pair<int, int>> here, there;
        for (const auto& link : links)
            here.push_back({(link.m_root + 1) % 12, TypeOf(link)});
        for (const auto& link : manager->GetChordLinks(rotated))
            there.push_back({link.m_root, TypeOf(link)});
        std::sort(here.begin(), here.end());
        std::sort(there.begin(), there.end());
        ASSERT_EQ(here, there) << set;
    }
    EXPECT_GT(total, 4096u);
}

} // namespace
