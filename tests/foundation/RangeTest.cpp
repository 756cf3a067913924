#include <gtest/gtest.h>

#include "foundation/Range.h"

TEST(RangeTest, ExtendGrowsTheHalfOpenRangeToCoverEachValue) {
    CRange range;
    range.Extend(7);
    EXPECT_EQ(range, CRange(7, 8));
    range.Extend(3);
    EXPECT_EQ(range, CRange(3, 8));
    range.Extend(10);
    EXPECT_EQ(range, CRange(3, 11));
    // Values inside, the first and the last included, change nothing.
    for (int inside : {3, 5, 10}) {
        range.Extend(inside);
        EXPECT_EQ(range, CRange(3, 11)) << inside;
    }
    // The end itself lies outside the half-open range.
    range.Extend(11);
    EXPECT_EQ(range, CRange(3, 12));
}

TEST(RangeTest, AReversedRangeCountsAsEmptyUntilNormalized) {
    CRange reversed(9, 2);
    EXPECT_EQ(reversed.begin, 9);
    EXPECT_EQ(reversed.end, 2);
    EXPECT_TRUE(reversed.IsEmpty());
    reversed.Extend(5);
    EXPECT_EQ(reversed, CRange(5, 6));

    CRange normalized(9, 2);
    normalized.Normalize();
    EXPECT_EQ(normalized, CRange(2, 9));
    normalized.Extend(5);
    EXPECT_EQ(normalized, CRange(2, 9));
}

TEST(RangeTest, NormalizeSwapsOnlyReversedEnds) {
    struct SCase {
        CRange given;
        CRange expected;
    };
    for (const SCase& test :
         {SCase{{10, 4}, {4, 10}}, SCase{{4, 4}, {4, 4}}, SCase{{-3, 8}, {-3, 8}}, SCase{{0, -1}, {-1, 0}}}) {
        CRange range = test.given;
        range.Normalize();
        EXPECT_EQ(range, test.expected) << test.given.begin << "," << test.given.end;
    }
}
