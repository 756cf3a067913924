#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "foundation/HostServices.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "song/EventBase.h"
#include "song/EventMisc.h"
#include "song/EventText.h"
#include "song/SelectionFilter.h"
#include "song/Track.h"
#include "tests/TestTempFolder.h"

namespace {

// Reads a track whose stream holds the given event chunks.
template <class Writer> void ReadTrack(CTrack* track, Writer write) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    track->ReadChunks(file, size);
}

} // namespace

TEST(EventBaseTest, FactoryCreatesTheKindsOfTheirCodesAndNothingForCodesWithoutAKind) {
    struct SCase {
        BYTE code;
        int expectedType; // 0: no event
    };
    const SCase cases[] = {
        {0, 0},   {1, 1},   {2, 0},   {3, 0},   {4, 0},   {5, 5},   {6, 0},   {7, 7},
        {8, 8},   {9, 9},   {10, 11}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15},
        {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 0},  {255, 0},
    };
    for (const SCase& c : cases) {
        const std::unique_ptr<CEventBase> event = CEventBase::CreateEvent(c.code);
        if (c.expectedType == 0) {
            EXPECT_EQ(event, nullptr) << int(c.code);
        } else {
            ASSERT_NE(event, nullptr) << int(c.code);
            EXPECT_EQ(event->GetType(), c.expectedType) << int(c.code);
            EXPECT_EQ(event->GetTick(), 0);
            EXPECT_FALSE(event->IsSelected());
        }
    }
}

TEST(EventBaseTest, ATrackReadsChunk2010AsLyricsAndSkipsChunksOfUnknownKinds) {
    CTrack track;
    ReadTrack(&track, [](CChunkFile& file) {
        file.BeginChunk(2006);
        file.WriteDwordChunk(CEventBase::kChunkTick, 5);
        file.EndChunk();
        file.BeginChunk(2010);
        file.WriteDwordChunk(CEventBase::kChunkTick, 7);
        file.EndChunk();
        file.BeginChunk(2020);
        file.WriteDwordChunk(CEventBase::kChunkTick, 9);
        file.EndChunk();
        // An event without its tick chunk.
        file.BeginChunk(2013);
        file.EndChunk();
    });
    ASSERT_EQ(track.GetEventCount(), 2);
    EXPECT_EQ(track.GetEvent(0)->GetType(), kEventTypeLyrics);
    EXPECT_EQ(track.GetEvent(0)->GetTick(), 7);
    EXPECT_EQ(track.GetEvent(1)->GetType(), kEventTypeRest);
    EXPECT_EQ(track.GetEvent(1)->GetTick(), 0);
}

TEST(EventBaseTest, OnlySelectionStateOneCountsAsSelected) {
    CEventRest rest;
    rest.SetSelectionState(kSelectedButFiltered);
    EXPECT_FALSE(rest.IsSelected());
    rest.SetSelectionState(kSelected);
    EXPECT_TRUE(rest.IsSelected());
    CEventEndOfTrack end;
    end.SetSelectionState(kSelected);
    EXPECT_FALSE(end.IsSelected());
}

TEST(EventBaseTest, SelectingUnderAnActiveFilterThatRejectsGivesStateTwo) {
    CSongTestHost host;
    CTrack* track = host.Current();
    track->InsertEvent(0, std::make_unique<CEventRest>());
    CEventBase* rest = track->GetEvent(0);
    CSelectionFilter filter;
    rest->SetSelectState(true, &filter, 0, track);
    EXPECT_EQ(rest->GetSelectionState(), kSelected);
    filter.m_flags = CSelectionFilter::kNote;
    rest->SetSelectState(true, &filter, 0, track);
    EXPECT_EQ(rest->GetSelectionState(), kSelectedButFiltered);
    rest->SetSelectState(false, &filter, 0, track);
    EXPECT_EQ(rest->GetSelectionState(), kNotSelected);
}

TEST(EventBaseTest, BaseFilterAnswersByStepAndPositionAloneAndRejectsKindBits) {
    CSongTestHost host;
    CTrack* track = host.Current();
    // The base kind: an End of Track at 1920 (measure 2 start) after a rest at 0.
    track->InsertEvent(0, std::make_unique<CEventRest>());
    track->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    const CEventBase* rest = track->GetEvent(0);
    const CEventBase* end = track->GetEvent(1);

    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kStep | CSelectionFilter::kPosition;
    filter.m_stepRange = CRange(1920, 1920);
    filter.m_positionRange = CRange(0, 0);
    filter.m_positionMode = 1;
    EXPECT_TRUE(rest->MatchesSelectionFilter(&filter, 0, track));
    filter.m_stepRange = CRange(0, 100);
    EXPECT_FALSE(rest->MatchesSelectionFilter(&filter, 0, track));

    // The End of Track is the last event: its step is -1.
    filter.m_stepRange = CRange(-1, -1);
    EXPECT_TRUE(end->MatchesSelectionFilter(&filter, 1, track));
    filter.m_positionRange = CRange(1, 479);
    EXPECT_FALSE(end->MatchesSelectionFilter(&filter, 1, track));

    filter.m_flags = CSelectionFilter::kNote;
    EXPECT_FALSE(end->MatchesSelectionFilter(&filter, 1, track));
    filter.m_flags = 0;
    EXPECT_TRUE(end->MatchesSelectionFilter(&filter, 1, track));
}

TEST(EventBaseTest, PositionTestFollowsTheModeOrTheUseBeatSetting) {
    CSongTestHost host;
    auto rest = std::make_unique<CEventRest>();
    rest->SetTick(480 + 100); // measure 1, beat 2, tick 100 in the beat
    CSelectionFilter filter;
    filter.m_positionRange = CRange(100, 100);
    filter.m_positionMode = 2;
    EXPECT_TRUE(rest->MatchesPosition(&filter));
    filter.m_positionMode = 1;
    EXPECT_FALSE(rest->MatchesPosition(&filter));
    filter.m_positionMode = 0;
    host.m_useBeat = true;
    EXPECT_TRUE(rest->MatchesPosition(&filter));
    host.m_useBeat = false;
    EXPECT_FALSE(rest->MatchesPosition(&filter));
    filter.m_positionRange = CRange(580, 580);
    EXPECT_TRUE(rest->MatchesPosition(&filter));
}

TEST(EventBaseTest, StepAmountsOfTheSixStepKindsAndNoneForOthers) {
    const CEventRest rest;
    const int expected[] = {1, -1, 10, -10, 100, -100};
    for (int kind = 0; kind < 6; ++kind) {
        int amount = 0;
        bool relative = false;
        rest.GetStepAmount(&amount, &relative, kColumnValue, 1, kind);
        EXPECT_EQ(amount, expected[kind]);
        EXPECT_TRUE(relative);
    }
    int amount = 77;
    bool relative = false;
    rest.GetStepAmount(&amount, &relative, kColumnValue, 1, 6);
    EXPECT_EQ(amount, 77);
    EXPECT_FALSE(relative);
}

TEST(EventBaseTest, ColoursComeFromTheTableAndTheBaseColumnsArePadded) {
    const CEventRest rest;
    EXPECT_EQ(rest.GetColor(), RGB(80, 80, 80));
    EXPECT_FALSE(rest.IsColorUnset());
    const CEventMeasureLink link;
    EXPECT_TRUE(link.IsColorUnset());
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(rest.IsZeroPaddedColumn(column), column == 2 || column == 3 || column == 5 || column == 6);
}

class EventListColorFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("eventcolors");
        m_folder = mkdtemp(pattern.data());
        SetIniFolder(m_folder);
        std::memcpy(m_saved, EventListColorTable, sizeof m_saved);
    }
    void TearDown() override {
        std::memcpy(EventListColorTable, m_saved, sizeof m_saved);
        DeleteFile(GetIniFolder() + "EventListColor.dat");
        SetIniFolder("");
        std::remove(m_folder.c_str());
    }
    std::string m_folder;
    COLORREF m_saved[kEventTypeCount];
};

TEST_F(EventListColorFileTest, SavedColoursLoadBackAndAShortFileReplacesOnlyItsEntries) {
    for (int i = 0; i < kEventTypeCount; ++i)
        EventListColorTable[i] = RGB(i, 2 * i, 3 * i);
    LoadSaveEventListColors(true);
    const CString path = GetIniFolder() + "EventListColor.dat";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        EXPECT_EQ(file.GetLength(), 80);
    }
    for (int i = 0; i < kEventTypeCount; ++i)
        EventListColorTable[i] = 0;
    LoadSaveEventListColors(false);
    for (int i = 0; i < kEventTypeCount; ++i)
        EXPECT_EQ(EventListColorTable[i], RGB(i, 2 * i, 3 * i));

    // A file of 40 bytes: entries 0 to 9 replaced, 10 to 19 kept.
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        BYTE bytes[40];
        std::memset(bytes, 0xAB, sizeof bytes);
        file.Write(bytes, sizeof bytes);
    }
    LoadSaveEventListColors(false);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(EventListColorTable[i], 0xABABABABu);
    for (int i = 10; i < kEventTypeCount; ++i)
        EXPECT_EQ(EventListColorTable[i], RGB(i, 2 * i, 3 * i));
}

TEST_F(EventListColorFileTest, AMissingFileKeepsTheTable) {
    const COLORREF before = EventListColorTable[13];
    LoadSaveEventListColors(false);
    EXPECT_EQ(EventListColorTable[13], before);
}
