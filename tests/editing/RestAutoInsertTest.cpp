#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"

namespace {

// Resolution 480 in 4/4: measure n starts at (n - 1) x 1920.
constexpr int kBar = 1920;

class RestAutoInsertTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_restAutoInsert = true; }

    std::string Describe() { return DescribeTrack(*m_host.m_song->GetTrack(1)); }
    bool Insert(int tick, int key) {
        return m_host.Execute(std::make_unique<CCommandEventInsertSingle>(
            tick, std::make_unique<CEventNote>(key, 100, 120), 1));
    }
    bool Delete(int index) { return m_host.Execute(std::make_unique<CCommandEventDeleteSingle>(index, 1)); }

    CEditingTestHost m_host;
};

TEST_F(RestAutoInsertTest, ANoteInALaterMeasureOfAnEmptyTrackFillsEveryMeasureStartWithRests) {
    ASSERT_TRUE(Insert(4 * kBar + 100, 60));
    EXPECT_EQ(Describe(), "R@0 R@1920 R@3840 R@5760 R@7680 N60@7780 E@7780");
    const auto* rest = static_cast<const CEventRest*>(m_host.m_song->GetTrack(1)->GetEvent(0));
    EXPECT_EQ(rest->GetKey(), 40);
    EXPECT_EQ(rest->GetVelocity(), 0);
    EXPECT_EQ(rest->GetGate(), 0);
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Describe(), "E@0");
    ASSERT_TRUE(m_host.m_manager->Redo(nullptr));
    EXPECT_EQ(Describe(), "R@0 R@1920 R@3840 R@5760 R@7680 N60@7780 E@7780");
}

TEST_F(RestAutoInsertTest, TheFillStopsAtTheFirstMeasureThatStartsWithAnEvent) {
    AddNote(*m_host.m_song, 1, kBar, 60);
    ASSERT_TRUE(Insert(3 * kBar, 62));
    EXPECT_EQ(Describe(), "N60@1920 R@3840 N62@5760 E@5760");
}

TEST_F(RestAutoInsertTest, ANoteAtAMeasureStartRemovesTheRestsThere) {
    AddEvent(*m_host.m_song, 1, 0, CreateAutoRest());
    AddEvent(*m_host.m_song, 1, kBar, CreateAutoRest());
    SetEndOfTrack(*m_host.m_song, 1, 2 * kBar);
    ASSERT_TRUE(Insert(kBar, 60));
    EXPECT_EQ(Describe(), "R@0 N60@1920 E@3840");
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Describe(), "R@0 R@1920 E@3840");
}

TEST_F(RestAutoInsertTest, OfTwoRestsAtAMeasureStartTheFirstStays) {
    CEventBase* first = AddEvent(*m_host.m_song, 1, 0, CreateAutoRest());
    AddEvent(*m_host.m_song, 1, 0, CreateAutoRest());
    SetEndOfTrack(*m_host.m_song, 1, kBar);
    ASSERT_TRUE(Insert(240, 60));
    EXPECT_EQ(Describe(), "R@0 N60@240 E@1920");
    EXPECT_EQ(m_host.m_song->GetTrack(1)->GetEvent(0), first);
}

TEST_F(RestAutoInsertTest, DeletingTheOnlyEventOfAMeasureStartLeavesARestUnlessAMeasureLinkPrecedesIt) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, kBar, 62);
    AddNote(*m_host.m_song, 1, kBar + 480, 64);
    ASSERT_TRUE(Delete(1));
    EXPECT_EQ(Describe(), "N60@0 R@1920 N64@2400 E@2400");
    // Not at a measure start: nothing.
    ASSERT_TRUE(Delete(2));
    EXPECT_EQ(Describe(), "N60@0 R@1920 E@2400");
    m_host.m_manager->Undo(nullptr);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Describe(), "N60@0 N62@1920 N64@2400 E@2400");

    m_host.SetSong(CreateTestSong(1));
    AddEvent(*m_host.m_song, 1, 0, std::make_unique<CEventMeasureLink>());
    AddNote(*m_host.m_song, 1, kBar, 62);
    AddNote(*m_host.m_song, 1, kBar + 480, 64);
    ASSERT_TRUE(Delete(1));
    EXPECT_EQ(Describe(), "L@0 N64@2400 E@2400");
}

TEST_F(RestAutoInsertTest, NoRestFollowsAMeasureLinkAndNoneGoesIntoTheConductorTrack) {
    AddEvent(*m_host.m_song, 1, 0, std::make_unique<CEventMeasureLink>());
    ASSERT_TRUE(Insert(kBar + 100, 60));
    EXPECT_EQ(Describe(), "L@0 N60@2020 E@2020");

    ASSERT_TRUE(m_host.Execute(
        std::make_unique<CCommandEventInsertSingle>(kBar + 100, std::make_unique<CEventText>("t"), 0)));
    EXPECT_EQ(DescribeTrack(*m_host.m_song->GetTrack(0)), "X@2020 E@2020");
}

TEST_F(RestAutoInsertTest, WithTheOptionOffNothingIsAdded) {
    m_host.m_restAutoInsert = false;
    ASSERT_TRUE(Insert(4 * kBar + 100, 60));
    EXPECT_EQ(Describe(), "N60@7780 E@7780");
}

} // namespace
