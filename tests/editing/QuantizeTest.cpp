#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "editing/Quantize.h"
#include "foundation/HostServices.h"
#include "song/EventSignature.h"
#include "tests/TestTempFolder.h"
#include "tests/editing/EditingTestHost.h"

namespace {

constexpr int kSixteenth = 11;
constexpr int kEighth = 8;
constexpr int kHalf = 2;

class QuantizeTest : public ::testing::Test {
protected:
    void TearDown() override {
        UserQuantize initial;
        SetUserQuantize(&initial);
        SetQuantizeOrder(0);
    }
    const CCindelData* Song() const { return m_host.m_song.get(); }

    CEditingTestHost m_host;
};

TEST_F(QuantizeTest, LengthsFollowTheSongsResolution) {
    EXPECT_EQ(GetQuantizeLength(Song(), 0), 1920);
    EXPECT_EQ(GetQuantizeLength(Song(), kSixteenth), 120);
    EXPECT_EQ(GetQuantizeLength(Song(), 12), 80);
    EXPECT_EQ(GetQuantizeLength(Song(), kQuantizeUserRow), 30);
    EXPECT_EQ(GetQuantizeLength(Song(), 18), 0);
    EXPECT_EQ(FindQuantizeRowByLength(Song(), 120), kSixteenth);
    EXPECT_EQ(FindQuantizeRowByLength(Song(), 100), -1);
    m_host.m_song->SetResolution(96);
    EXPECT_EQ(GetQuantizeLength(Song(), kSixteenth), 24);
}

TEST_F(QuantizeTest, OnlyTheStraightValuesSwingAndIconsFollowTheirRows) {
    for (int row = -1; row <= kQuantizeRowCount; ++row) {
        const bool swing = row == 2 || row == 5 || row == 8 || row == 11 || row == 14;
        EXPECT_EQ(IsSwingRow(row), swing) << row;
    }
    EXPECT_EQ(GetQuantizeIcon(16), 7);
    EXPECT_EQ(GetQuantizeIcon(17), 203);
    EXPECT_EQ(GetQuantizeIcon(5), 104);
}

TEST_F(QuantizeTest, SnappingGoesToTheNearerGridPointAndATieGoesLater) {
    const CQuantize grid(kSixteenth);
    struct SCase {
        int tick;
        bool down;
        int expected;
    } cases[] = {{1930, false, 1920}, {1980, false, 2040}, {1980, true, 1920},
                 {2039, false, 2040}, {130, false, 120},   {-10, false, 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(grid.SnapTick(Song(), c.tick, 50, c.down), c.expected) << c.tick;
}

TEST_F(QuantizeTest, SwingMovesTheOffBeatPointsAndKeepsTheBeats) {
    const CQuantize eighth(kEighth);
    struct SCase {
        int tick;
        int start;
        int end;
    } cases[] = {{10, 0, 288}, {300, 288, 480}, {500, 480, 768}, {900, 768, 960}};
    for (const SCase& c : cases) {
        EXPECT_EQ(eighth.GetCellStart(Song(), c.tick, 60), c.start) << c.tick;
        EXPECT_EQ(eighth.GetCellEnd(Song(), c.tick, 60), c.end) << c.tick;
    }
    const CQuantize triplet(12);
    EXPECT_EQ(triplet.GetCellEnd(Song(), 10, 60), 80);
}

TEST_F(QuantizeTest, TheGridRestartsAtEveryMeasureAndTheLastCellEndsWithTheMeasure) {
    AddEvent(*m_host.m_song, 0, 0, std::make_unique<CEventTimeSignature>(3, 4));
    m_host.m_song->SetPendingUpdates(kUpdateAll);
    m_host.m_song->RebuildDerivedLists();
    const CQuantize half(kHalf);
    EXPECT_EQ(half.GetCellStart(Song(), 1000, 50), 960);
    EXPECT_EQ(half.GetCellEnd(Song(), 1000, 50), 1440);
    EXPECT_EQ(half.GetCellStart(Song(), 1500, 50), 1440);
    EXPECT_EQ(half.SnapTick(Song(), 1300, 50, false), 1440);
    const CQuantize bar(kQuantizeMeasureRow);
    EXPECT_EQ(bar.SnapTick(Song(), 700, 50, false), 0);
    EXPECT_EQ(bar.SnapTick(Song(), 800, 50, false), 1440);
    EXPECT_EQ(bar.GetCellEnd(Song(), 1500, 50), 2880);
}

TEST_F(QuantizeTest, ACellRectangleCoversOneGridCell) {
    const CQuantize grid(kSixteenth);
    EXPECT_EQ(grid.GetCellRect(Song(), 130, 5, 9), CRect(120, 5, 241, 9));
    const CQuantize invalid(40);
    EXPECT_EQ(invalid.GetCellRect(Song(), 130, 5, 9), CRect());
    EXPECT_EQ(invalid.SnapTick(Song(), 130, 50, false), 130);
}

TEST_F(QuantizeTest, TheUserRowFollowsTheUserDefinedValue) {
    struct SCase {
        UserQuantize value;
        WORD numerator;
        WORD denominator;
    } cases[] = {{{0, 3, 64, 1}, 1, 64},
                 {{1, 3, 8, 1}, 2, 24},
                 {{2, 3, 8, 1}, 3, 16},
                 {{3, 3, 8, 1}, 7, 32},
                 {{0, 3, 16, 3}, 1, 48}};
    for (const SCase& c : cases) {
        ASSERT_TRUE(SetUserQuantize(&c.value));
        EXPECT_EQ(QuantizeGrid[kQuantizeUserRow].numerator, c.numerator);
        EXPECT_EQ(QuantizeGrid[kQuantizeUserRow].denominator, c.denominator);
    }
    // A tuplet of 1 changes nothing; a value whose denominator leaves 16 bits is refused.
    const UserQuantize single{1, 1, 32, 1};
    ASSERT_TRUE(SetUserQuantize(&single));
    EXPECT_EQ(QuantizeGrid[kQuantizeUserRow].denominator, 48);
    const UserQuantize huge{1, 100, 128, 100};
    EXPECT_FALSE(SetUserQuantize(&huge));
    const UserQuantize noSplit{0, 3, 16, 0};
    EXPECT_FALSE(SetUserQuantize(&noSplit));
    EXPECT_EQ(QuantizeGrid[kQuantizeUserRow].denominator, 48);
    EXPECT_EQ(GetUserQuantize().base, 32);
}

TEST_F(QuantizeTest, TheDisplayOrderIsStoredInQuantizeIni) {
    EXPECT_EQ(GetQuantizeRowAt(0), 17);
    EXPECT_EQ(GetQuantizeRowAt(3), 2);
    EXPECT_EQ(GetQuantizeRowAt(18), 0);
    SetQuantizeOrder(1);
    EXPECT_EQ(GetQuantizeRowAt(1), 0);
    EXPECT_EQ(GetQuantizePosition(3), 12);
    EXPECT_EQ(GetQuantizePosition(99), 0);

    std::string pattern = TempPattern("cindel-quantize-");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    SetIniFolder(pattern);
    ExchangeQuantizeOrder(true);
    std::ifstream file(std::string(pattern) + "/Quantize.ini");
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("Order=1"), std::string::npos) << content;
    SetQuantizeOrder(0);
    ExchangeQuantizeOrder(false);
    EXPECT_EQ(GetQuantizeOrder(), 1);
    SetIniFolder("");
    std::filesystem::remove_all(pattern);
}

} // namespace
