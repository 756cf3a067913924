#include <gtest/gtest.h>

#include "song/BatchChangeInfo.h"
#include "song/SelectionFilter.h"

TEST(BatchChangeInfoTest, RuleTextsParseIntoTheirKinds) {
    struct SCase {
        const char* text;
        float input;
        float expected;
    };
    const SCase cases[] = {
        {"*2", 10.0f, 20.0f}, {"150%", 10.0f, 15.0f}, {"/0", 10.0f, 10.0f}, {"/4", 10.0f, 2.5f},
        {"+", 10.0f, 10.0f},  {"64", 10.0f, 64.0f},   {"-5", 10.0f, 5.0f},  {"abc", 10.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        CBatchChangeInfo info;
        info.Parse(c.text);
        EXPECT_FLOAT_EQ(info.Apply(c.input), c.expected) << c.text;
    }
    CBatchChangeInfo unchanged(CBatchChangeInfo::kAdd, 3.0f);
    unchanged.Parse("");
    EXPECT_FLOAT_EQ(unchanged.Apply(1.0f), 4.0f);
}

TEST(BatchChangeInfoTest, RandomOffsetsStayInTheirRange) {
    for (int i = 0; i < 200; ++i) {
        CBatchChangeInfo info;
        info.SetRandomOffset(-10, 10);
        ASSERT_TRUE(info.m_type == CBatchChangeInfo::kAdd || info.m_type == CBatchChangeInfo::kSubtract);
        EXPECT_GE(info.m_value, 0.0f);
        EXPECT_LE(info.m_value, 10.0f);
    }
}

TEST(SelectionFilterTest, RangesIncludeTheirEndsAndTheOutsideBitInverts) {
    CSelectionFilter filter;
    filter.m_valueRange = CRange(64, 100);
    EXPECT_TRUE(filter.MatchValue(64));
    EXPECT_TRUE(filter.MatchValue(100));
    EXPECT_FALSE(filter.MatchValue(101));
    filter.m_outside = CSelectionFilter::kOutsideValue;
    EXPECT_TRUE(filter.MatchValue(63));
    EXPECT_TRUE(filter.MatchValue(101));
    EXPECT_FALSE(filter.MatchValue(64));
    EXPECT_TRUE(filter.IsControlChangeIdAccepted(10));
    filter.m_controlChangeIds = std::make_unique<BYTE[]>(CSelectionFilter::kControlChangeIdCount);
    filter.m_controlChangeIds[7] = 1;
    EXPECT_TRUE(filter.IsControlChangeIdAccepted(7));
    EXPECT_FALSE(filter.IsControlChangeIdAccepted(10));
    EXPECT_FALSE(filter.IsControlChangeIdAccepted(5000));
    filter.m_flags = 0x20;
    filter.Reset();
    EXPECT_FALSE(filter.IsActive());
    EXPECT_EQ(filter.m_controlChangeIds, nullptr);
    EXPECT_EQ(filter.m_valueRange, CRange(64, 100));
}
