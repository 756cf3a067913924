#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "editing/SelectionEventList.h"
#include "editing/SelectionKey.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"

namespace {

class SelectionTest : public ::testing::Test {
protected:
    CTrack& Track(int index) { return *m_host.m_song->GetTrack(index); }
    std::string Marks(int track) { return DescribeSelection(Track(track)); }

    CEditingTestHost m_host;
};

TEST_F(SelectionTest, ARollSelectsNotesByTheirStartOrWithHitKindOneByTheirSoundingSpan) {
    AddNote(*m_host.m_song, 1, 900, 60, 100, 200);
    AddNote(*m_host.m_song, 1, 1000, 60, 100, 0 /* becomes 1 */);
    AddNote(*m_host.m_song, 1, 1000, 80);
    SetEndOfTrack(*m_host.m_song, 1, 4000);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 960, 50, 1920, 70));
    EXPECT_EQ(Marks(1), "0100");
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    ASSERT_TRUE(m_host.m_selection->GetTracksAndRange(&tracks, &from, &to));
    EXPECT_EQ(from, 960);
    EXPECT_EQ(to, 1920);

    m_host.m_hitKind = 1;
    m_host.Select(std::make_unique<CSelectionRoll>(1, 960, 50, 1920, 70));
    EXPECT_EQ(Marks(1), "1100");
    ASSERT_TRUE(m_host.m_selection->GetTracksAndRange(&tracks, &from, &to));
    EXPECT_EQ(from, 900);
    // Clearing takes the marks of the notes in the look-back window too.
    m_host.m_selection->ClearMarks();
    EXPECT_EQ(Marks(1), "0000");
}

TEST_F(SelectionTest, AnEventGraphSelectsOnlyEventsOfItsContentByTheirValue) {
    AddNote(*m_host.m_song, 1, 0, 60, 64);
    AddNote(*m_host.m_song, 1, 100, 60, 100);
    AddNote(*m_host.m_song, 1, 200, 60, 101);
    AddEvent(*m_host.m_song, 1, 300, std::make_unique<CEventText>("t"));
    m_host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 64, 1000, 101, -1));
    EXPECT_EQ(Marks(1), "11000");

    AddEvent(*m_host.m_song, 0, 0, std::make_unique<CEventTempo>(120.9f));
    AddEvent(*m_host.m_song, 0, 10, std::make_unique<CEventText>("t"));
    AddEvent(*m_host.m_song, 0, 20, std::make_unique<CEventTempo>(121.0f));
    m_host.Select(std::make_unique<CSelectionEventGraph>(0, 0, 100, 1000, 121, -2));
    EXPECT_EQ(Marks(0), "1000");
}

TEST_F(SelectionTest, AKeySelectionMayHoldKeysWithGaps) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 10, 61);
    AddNote(*m_host.m_song, 1, 20, 64);
    BYTE keys[128] = {};
    keys[60] = 1;
    keys[64] = 7;
    m_host.Select(std::make_unique<CSelectionKey>(1, keys));
    EXPECT_EQ(Marks(1), "1010");
    BYTE mask[128];
    ASSERT_TRUE(m_host.m_selection->GetKeyMask(mask));
    EXPECT_TRUE(mask[60] && !mask[61] && mask[64]);
}

TEST_F(SelectionTest, AKeySelectionCoversNotesOfItsKeysAtEveryTick) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 50000, 61);
    AddNote(*m_host.m_song, 1, 90000, 62);
    m_host.Select(std::make_unique<CSelectionKey>(1, 60, 62));
    EXPECT_EQ(Marks(1), "1100");
    CUIntArray tracks;
    int from = -1;
    int to = -1;
    ASSERT_TRUE(m_host.m_selection->GetTracksAndRange(&tracks, &from, &to));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 90001);
    SelectionOffset offset;
    offset.keys = 66;
    m_host.m_selection->Offset(&offset);
    BYTE mask[128];
    ASSERT_TRUE(m_host.m_selection->GetKeyMask(mask));
    EXPECT_TRUE(mask[126] && mask[127] && !mask[60]);
    offset.keys = 1;
    m_host.m_selection->Offset(&offset);
    m_host.m_selection->GetKeyMask(mask);
    EXPECT_TRUE(mask[127] && !mask[126]);
    EXPECT_TRUE(static_cast<CSelectionKey*>(m_host.m_selection.get())->HasAnyKey());
}

TEST_F(SelectionTest, TrackAndAllTrackSelectionsMarkByTickAndTrackRow) {
    m_host.SetSong(CreateTestSong(3));
    for (int track = 1; track <= 3; ++track) {
        AddNote(*m_host.m_song, track, 0, 60);
        AddNote(*m_host.m_song, track, 480, 60, 100, 600);
    }
    m_host.Select(std::make_unique<CSelectionTrack>(400, 2, 960, 9)); // rows beyond the song are skipped
    // The End of Track inside the area is marked too; it never counts as selected.
    EXPECT_EQ(Marks(1) + Marks(2) + Marks(3), "000"
                                              "011"
                                              "011");
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    ASSERT_TRUE(m_host.m_selection->GetTracksAndRange(&tracks, &from, &to));
    ASSERT_EQ(tracks.GetSize(), 2);
    EXPECT_EQ(tracks[0], 2u);
    EXPECT_TRUE(static_cast<CSelectionTrack*>(m_host.m_selection.get())->IsOnlyTrack(2) == false);

    m_host.Select(std::make_unique<CSelectionTrack>(2, 0, 100));
    EXPECT_TRUE(m_host.m_selection->IsOnlyTrack(2));
    static_cast<CSelectionTrack*>(m_host.m_selection.get())->AddRect(0, 3, 100, 4);
    EXPECT_FALSE(m_host.m_selection->IsOnlyTrack(2));

    m_host.m_hitKind = 1;
    m_host.Select(std::make_unique<CSelectionAllTrack>(1000, 1100));
    EXPECT_EQ(Marks(0) + Marks(1) + Marks(2) + Marks(3), "0"
                                                         "010"
                                                         "010"
                                                         "010");
    SSelectionPosition position;
    ASSERT_TRUE(m_host.m_selection->GetPosition(&position));
    EXPECT_EQ(position.firstTrack, -1);
    EXPECT_EQ(position.GetDescription(), " (全トラック, 1 : 3 : 40)");
}

TEST_F(SelectionTest, AnEventListSelectionMarksItsRowsThatTheDisplayFilterShows) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddEvent(*m_host.m_song, 1, 240, std::make_unique<CEventText>("t"));
    AddNote(*m_host.m_song, 1, 480, 62);
    AddNote(*m_host.m_song, 1, 960, 64);
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    m_host.m_eventListFilter.m_flags = CEventListFilter::kOn | (1 << 1); // notes only
    m_host.Select(std::make_unique<CSelectionEventList>(1, 0, 3));
    EXPECT_EQ(Marks(1), "10100");
    int from = 0;
    int to = 0;
    m_host.m_selection->GetTickRange(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 960); // the last selected row's tick plus its step
    int end = 0;
    ASSERT_TRUE(m_host.m_selection->GetEndTick(&end));
    EXPECT_EQ(end, 960);

    // A new event is never marked by it; an event moved out of its range loses its mark.
    ASSERT_TRUE(m_host.Execute(
        std::make_unique<CCommandEventInsertSingle>(100, std::make_unique<CEventNote>(70, 1, 1), 1)));
    EXPECT_EQ(Marks(1), "100100");
    Track(1).GetEvent(3)->SetTick(481 + 600);
    m_host.m_selection->UpdateMark(1, 3);
    EXPECT_EQ(Marks(1), "100000");
    EXPECT_TRUE(static_cast<CSelectionEventList*>(m_host.m_selection.get())->HasSelectedEvent());
}

TEST_F(SelectionTest, RectanglesAddedTwiceAreKeptOnceAndTheLaterOneIsHitFirst) {
    AddNote(*m_host.m_song, 1, 0, 60);
    m_host.m_song->SetCurrentTrackIndex(1);
    auto roll = std::make_unique<CSelectionRoll>(1, 0, 50, 1000, 70);
    roll->AddRect(0, 50, 1000, 70);
    roll->AddRect(500, 55, 1500, 65);
    EXPECT_EQ(roll->GetRects().GetCount(), 2);
    m_host.Select(std::move(roll));

    m_host.m_pianoRollArea = ISelectionPanes::kAreaNoteRoll;
    struct SCase {
        CPoint cursor;
        BYTE hit;
        int key;
    } cases[] = {{CPoint(600, 60), 3, 1},
                 {CPoint(100, 60), 3, 0},
                 {CPoint(995, 52), 1, 0},
                 {CPoint(1495, 60), 1, 1},
                 {CPoint(2000, 60), 0, -1}};
    for (const SCase& c : cases) {
        m_host.m_cursor = c.cursor;
        int key = -1;
        EXPECT_EQ(m_host.m_selection->HitTest(kPanePianoRoll, &key), c.hit) << c.cursor.x;
        EXPECT_EQ(key, c.key) << c.cursor.x;
    }
    m_host.m_cursor = CPoint(600, 60);
    EXPECT_EQ(m_host.m_selection->HitTest(kPaneTrackList, nullptr), 0);
    EXPECT_TRUE(m_host.m_selection->SetHitCursor(kPanePianoRoll));
    EXPECT_EQ(m_host.m_lastCursor, ISelectionPanes::kCursorSizeAll);
    m_host.m_pianoRollArea = ISelectionPanes::kAreaRuler;
    EXPECT_FALSE(m_host.m_selection->SetHitCursor(kPanePianoRoll));
}

TEST_F(SelectionTest, AnEventGraphHitNearTheTopEdgeOfATallRectangleDragsTheValues) {
    m_host.m_song->SetCurrentTrackIndex(1);
    m_host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 20, 1000, 100, -1));
    m_host.m_graphArea = ISelectionPanes::kAreaGraph;
    m_host.m_cursor = CPoint(10, 25);
    EXPECT_EQ(m_host.m_selection->HitTest(kPaneEventGraph2, nullptr), 2);
    m_host.m_cursor = CPoint(10, 60);
    EXPECT_EQ(m_host.m_selection->HitTest(kPaneEventGraph2, nullptr), 1);
    m_host.m_graphRectMode = true;
    EXPECT_EQ(m_host.m_selection->HitTest(kPaneEventGraph2, nullptr), 3);
}

TEST_F(SelectionTest, SelectionsDrawOnlyInThePanesThatShowThem) {
    m_host.m_song->SetCurrentTrackIndex(1);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 50, 1000, 70));
    EXPECT_TRUE(m_host.m_selection->Draw(kPanePianoRoll));
    EXPECT_FALSE(m_host.m_selection->Draw(kPaneEventGraph1));
    m_host.m_selection->SetVisible(false);
    EXPECT_FALSE(m_host.m_selection->Draw(kPanePianoRoll));
    m_host.m_song->SetCurrentTrackIndex(2);
    EXPECT_FALSE(m_host.m_selection->IsShownIn(kPanePianoRoll));

    m_host.Select(std::make_unique<CSelectionEventGraph>(2, 0, 50, 1000, 70, -2));
    EXPECT_FALSE(m_host.m_selection->IsShownIn(kPaneEventGraph1));
    m_host.m_graphContent[0] = -2;
    EXPECT_TRUE(m_host.m_selection->IsShownIn(kPaneEventGraph1));
    EXPECT_FALSE(m_host.m_selection->IsShownIn(kPaneEventGraph2));

    m_host.Select(std::make_unique<CSelectionTrack>(0, 1, 480, 3));
    EXPECT_TRUE(m_host.m_selection->IsShownIn(kPaneTrackList));
    EXPECT_TRUE(m_host.m_selection->IsShownIn(kPanePianoRoll));
    m_host.m_drawnRects.clear();
    EXPECT_TRUE(m_host.m_selection->Draw(kPanePianoRoll));
    ASSERT_EQ(m_host.m_drawnRects.size(), 1u);
    EXPECT_EQ(m_host.m_drawnRects[0], CRect(0, 0, 480, 1));
}

TEST_F(SelectionTest, TickRangesMergeWhenTheyShareATickButNotWhenTheyOnlyTouch) {
    CSelectionRanges ranges;
    ranges.Add(0, 10);
    ranges.Add(10, 20);
    EXPECT_EQ(ranges.GetCount(), 2);
    ranges.Add(30, 30); // empty: never merges
    ranges.Add(5, 15);
    ASSERT_EQ(ranges.GetCount(), 2);
    EXPECT_EQ(ranges.GetAt(1), CRect(0, 0, 20, 1));
}

TEST_F(SelectionTest, PositionsNameTheirAnchor) {
    m_host.Select(std::make_unique<CSelectionRoll>(1, 1920 + 250, 0, 4000, 128));
    SSelectionPosition position;
    ASSERT_TRUE(m_host.m_selection->GetPosition(&position));
    EXPECT_EQ(position.GetDescription(), " (A1 Track 1, 2 : 1 : 250)");
    m_host.m_useBeat = false;
    EXPECT_EQ(position.GetDescription(), " (A1 Track 1, 2 : 250)");
    m_host.Select(std::make_unique<CSelectionKey>(1, 0, 10));
    ASSERT_TRUE(m_host.m_selection->GetPosition(&position));
    EXPECT_EQ(position.GetDescription(), "");
    m_host.ClearSelection();
    EXPECT_FALSE(m_host.m_selection->HasSelection());
    int from = 5;
    int to = 5;
    m_host.m_selection->GetTickRange(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, -1);
}

// The filter, as the selections apply it.

class SelectionFilterTest : public SelectionTest {
protected:
    // Marks track 1 with a track selection over everything, the filter set by fill.
    template <class Fill> std::string MarkWith(Fill fill) {
        auto selection = std::make_unique<CSelectionTrack>(1, 0, 100000);
        fill(*selection->GetFilter());
        m_host.Select(std::move(selection));
        return Marks(1);
    }
};

TEST_F(SelectionFilterTest, KindAndValueCriteriaSplitTheAreaIntoSelectedAndRejected) {
    AddNote(*m_host.m_song, 1, 0, 60, 63);
    AddNote(*m_host.m_song, 1, 10, 60, 64);
    AddNote(*m_host.m_song, 1, 20, 60, 100);
    AddNote(*m_host.m_song, 1, 30, 60, 101);
    AddEvent(*m_host.m_song, 1, 40, std::make_unique<CEventText>("t"));
    EXPECT_EQ(MarkWith([](CSelectionFilter&) {}), "111111");
    EXPECT_EQ(MarkWith([](CSelectionFilter& f) {
                  f.m_flags = CSelectionFilter::kValue;
                  f.m_valueRange = CRange(64, 100);
              }),
              "21122"
              "2");
    EXPECT_EQ(MarkWith([](CSelectionFilter& f) {
                  f.m_flags = CSelectionFilter::kValue;
                  f.m_outside = CSelectionFilter::kOutsideValue;
                  f.m_valueRange = CRange(64, 100);
              }),
              "12212"
              "2");
    EXPECT_EQ(MarkWith([](CSelectionFilter& f) { f.m_flags = CSelectionFilter::kText; }), "22221"
                                                                                          "2");
    EXPECT_EQ(
        MarkWith([](CSelectionFilter& f) { f.m_flags = CSelectionFilter::kText | CSelectionFilter::kNote; }),
        "11111"
        "2");
}

TEST_F(SelectionFilterTest, OnlyTheTopToneOfAChordPassesTheChordTopCriterion) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 0, 64);
    AddNote(*m_host.m_song, 1, 0, 67);
    AddNote(*m_host.m_song, 1, 960, 50);
    // Marked first with no filter, as the narrow-selection dialog finds the selection, then
    // the criterion is applied to the marked area.
    auto selection = std::make_unique<CSelectionTrack>(1, 0, 100000);
    CSelectionFilter* filter = selection->GetFilter();
    m_host.Select(std::move(selection));
    filter->m_flags = CSelectionFilter::kNote | CSelectionFilter::kChordTop;
    m_host.m_selection->ReapplyFilter();
    EXPECT_EQ(Marks(1), "22122");
    filter->Reset();
    m_host.m_selection->ReapplyFilter();
    EXPECT_EQ(Marks(1), "11111");
}

TEST_F(SelectionFilterTest, PositionModeOneWithARangeOfZeroKeepsOnlyMeasureStarts) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 60);
    AddNote(*m_host.m_song, 1, 1920, 60);
    EXPECT_EQ(MarkWith([](CSelectionFilter& f) {
                  f.m_flags = CSelectionFilter::kPosition;
                  f.m_positionMode = 1;
              }),
              "1211");
    // Within the beat instead, every beat start passes.
    EXPECT_EQ(MarkWith([](CSelectionFilter& f) {
                  f.m_flags = CSelectionFilter::kPosition;
                  f.m_positionMode = 2;
              }),
              "1111");
}

TEST_F(SelectionFilterTest, AStepRangeTestsTheDistanceToTheNextEvent) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 120, 60);
    AddNote(*m_host.m_song, 1, 600, 60);
    SetEndOfTrack(*m_host.m_song, 1, 1100);
    EXPECT_EQ(MarkWith([](CSelectionFilter& f) {
                  f.m_flags = CSelectionFilter::kStep;
                  f.m_stepRange = CRange(100, 400);
              }),
              "1222");
}

} // namespace
