#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "song/CindelData.h"
#include "song/EventText.h"

namespace {

CEventMark* MarkEvent(CTrack* conductor, int index) {
    return static_cast<CEventMark*>(conductor->GetEvent(index));
}

} // namespace

TEST(MarkTest, AnUnnamedMarkIsNamedAfterItsMeasure) {
    CSongTestHost host;
    host.Conductor()->InsertEvent(3840, std::make_unique<CEventMark>(""));
    host.Conductor()->InsertEvent(4000, std::make_unique<CEventMark>("Solo"));
    EXPECT_TRUE(host.m_song->RebuildMarks());
    ASSERT_EQ(host.m_song->GetMarkCount(), 2);
    const CMark* mark = host.m_song->GetMark(0);
    EXPECT_EQ(mark->m_name, CString("M3"));
    EXPECT_EQ(mark->m_measure, 3);
    EXPECT_TRUE(mark->m_atMeasureStart);
    EXPECT_EQ(mark->m_eventIndex, 0);
    EXPECT_FALSE(host.m_song->GetMark(1)->m_atMeasureStart);
    EXPECT_EQ(host.m_song->FindMarkByTick(3999), 0);
    EXPECT_EQ(host.m_song->FindMarkByTick(100000), 1);
    EXPECT_EQ(host.m_song->GetMarkTick(1), 4000);
    EXPECT_EQ(host.m_song->GetMarkTick(5), 0);
}

TEST(MarkTest, TwoMarksAtOneTickGiveOneEntryWithTheSecondNameAndTheFirstIndex) {
    CSongTestHost host;
    host.Conductor()->InsertEvent(960, std::make_unique<CEventMark>("first"));
    host.Conductor()->InsertEvent(960, std::make_unique<CEventMark>("second"));
    host.m_song->RebuildMarks();
    ASSERT_EQ(host.m_song->GetMarkCount(), 1);
    EXPECT_EQ(host.m_song->GetMark(0)->m_name, CString("second"));
    EXPECT_EQ(host.m_song->GetMark(0)->m_eventIndex, 0);
}

TEST(MarkTest, TheRebuildReportsRenamesAndMovesButNotAnUnchangedList) {
    CSongTestHost host;
    CTrack* conductor = host.Conductor();
    conductor->InsertEvent(960, std::make_unique<CEventMark>("A"));
    EXPECT_TRUE(host.m_song->RebuildMarks());
    EXPECT_FALSE(host.m_song->RebuildMarks());
    conductor->ReplaceEvent(0, std::make_unique<CEventMark>("B"));
    conductor->GetEvent(0)->SetTick(960);
    EXPECT_TRUE(host.m_song->RebuildMarks());
    std::unique_ptr<CEventBase> moved = conductor->RemoveEvent(0);
    conductor->InsertEvent(1920, std::move(moved));
    EXPECT_TRUE(host.m_song->RebuildMarks());
    EXPECT_EQ(MarkEvent(conductor, 0)->GetText(), CString("B"));
    conductor->RemoveEvent(0);
    EXPECT_TRUE(host.m_song->RebuildMarks());
    EXPECT_EQ(host.m_song->GetMarkCount(), 0);
}
