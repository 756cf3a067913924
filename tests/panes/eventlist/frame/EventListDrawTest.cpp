// What the event list draws: measure and beat shown only where they change, the tie mark of
// overlapping gates, the black scheme, cursor colouring that repaints only the rows it concerns.

#include <gtest/gtest.h>

#include "tests/panes/eventlist/EventListTestSupport.h"

namespace {

class EventListDrawTest : public CEventListViewTest {};

TEST_F(EventListDrawTest, MeasuresShownOnlyWhereTheyChangeStillShowOnTheTopRowInModeOne) {
    OpenTestSong();
    // Eight notes per 4/4 measure, many more rows than fit.
    FillCurrentTrack(200, 240, 120);
    CEventListWnd& list = List();
    list.MoveCursorTo(0, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    // The top row in the middle of a measure.
    list.GetScrollBar().SetPos(19, FALSE);
    struct SCase {
        BYTE mode;
        bool topShown;
    } const cases[] = {{0, true}, {1, true}, {2, false}};
    for (const SCase& c : cases) {
        list.m_visibleMeaBtIfDiff = c.mode;
        list.RenderList(FALSE);
        EXPECT_EQ(HasText(list.GetListSurface(), Cell(19, kColumnMeasure)), c.topShown) << int(c.mode);
        // Row 20 is in the same measure and beat as row 19 only for the measure.
        EXPECT_EQ(HasText(list.GetListSurface(), Cell(20, kColumnMeasure)), c.mode == 0) << int(c.mode);
        // The first row of the next measure always shows both.
        EXPECT_TRUE(HasText(list.GetListSurface(), Cell(24, kColumnMeasure))) << int(c.mode);
        EXPECT_TRUE(HasText(list.GetListSurface(), Cell(24, kColumnBeat))) << int(c.mode);
    }
}

TEST_F(EventListDrawTest, AGateThatOverlapsTheNextNoteOfItsKeyIsMarkedWithUseTie) {
    OpenTestSong();
    // Gates of 480 on notes 240 apart: each overlaps the next of the same key but the last.
    FillCurrentTrack(3, 240, 480);
    View().GetSettings().useTie = true;
    CEventListWnd& list = List();
    list.MoveCursorTo(3, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    list.RenderList(FALSE);
    const BYTE black = list.GetColorIndex(RGB(0, 0, 0));
    const int tied = RightmostPixel(list.GetListSurface(), Cell(0, kColumnGate), black);
    const int plain = RightmostPixel(list.GetListSurface(), Cell(2, kColumnGate), black);
    ASSERT_GE(plain, 0);
    EXPECT_GT(tied, plain);
    View().GetSettings().useTie = false;
    list.RenderList(FALSE);
    EXPECT_EQ(RightmostPixel(list.GetListSurface(), Cell(0, kColumnGate), black),
              RightmostPixel(list.GetListSurface(), Cell(2, kColumnGate), black));

    // Two notes of one key at one tick: the first row overlaps the second. A note of another key,
    // or one of the same key that starts where this one ends, does not count.
    View().GetSettings().useTie = true;
    CTrack* track = Track();
    track->DeleteAllEvents();
    track->InsertEvent(0, std::make_unique<CEventNote>(60, 100, 480));
    track->InsertEvent(0, std::make_unique<CEventNote>(60, 100, 480));
    track->InsertEvent(0, std::make_unique<CEventNote>(64, 100, 480));
    track->InsertEvent(0, std::make_unique<CEventNote>(67, 100, 240));
    track->InsertEvent(240, std::make_unique<CEventNote>(67, 100, 480));
    track->InsertEvent(960, std::make_unique<CEventEndOfTrack>());
    list.Refresh(TRUE);
    list.MoveCursorTo(5, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    list.RenderList(FALSE);
    const int starred = RightmostPixel(list.GetListSurface(), Cell(0, kColumnGate), black);
    EXPECT_GT(starred, plain);
    // Row 3 ends where the next note of its key starts.
    for (int row : {1, 2, 3, 4})
        EXPECT_EQ(RightmostPixel(list.GetListSurface(), Cell(row, kColumnGate), black), plain) << row;
    View().GetSettings().useTie = false;
}

TEST_F(EventListDrawTest, TheBlackSchemeTurnsBlackKindsCyanAndWhiteOnesBlack) {
    OpenTestSong();
    CEventListWnd& list = List();
    list.m_bgBlack = 1;
    list.MoveCursorTo(6, kColumnMeasure, TRUE, TRUE, FALSE, FALSE, FALSE);
    list.RenderList(FALSE);
    CDibSection_8* surface = list.GetListSurface();
    EXPECT_EQ(*surface->PixelAt(1, surface->GetHeight() - 1), list.GetColorIndex(RGB(0, 0, 0)));
    for (int row = 0; row < 6; ++row) {
        COLORREF color = Track()->GetEvent(row)->GetColor();
        if (color == RGB(0, 0, 0))
            color = RGB(0, 255, 255);
        else if (color == RGB(255, 255, 255))
            color = RGB(0, 0, 0);
        EXPECT_TRUE(HasPixelOf(surface, Cell(row, kColumnEvent), list.GetColorIndex(color))) << row;
    }
}

TEST_F(EventListDrawTest, CursorColouringRepaintsOnlyTheRowsWhoseColourChanges) {
    OpenTestSong();
    CEventListWnd& list = List();
    list.m_curEventColoring = 2;
    list.MoveCursorTo(FirstNoteRow(), kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    list.RenderList(FALSE);
    const BYTE blue = list.GetColorIndex(RGB(61, 128, 223));
    const BYTE orange = list.GetColorIndex(RGB(255, 106, 0));
    CDibSection_8* surface = list.GetListSurface();
    // Rows 0 and 1 share the note's tick 0: they are coloured orange in the position columns,
    // the cursor row blue.
    const int note = FirstNoteRow();
    EXPECT_TRUE(HasPixelOf(surface, Cell(note, kColumnMeasure), blue));
    EXPECT_TRUE(HasPixelOf(surface, Cell(0, kColumnMeasure), orange));
    EXPECT_FALSE(HasPixelOf(surface, Cell(0, kColumnEvent), orange));
    // A mark in a row that the move does not concern stays: that row is not repainted.
    const CRect untouched = Cell(5, kColumnEvent);
    *surface->PixelAt(untouched.right - 1, untouched.top) = 77;
    list.MoveCursorTo(note + 1, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(*surface->PixelAt(untouched.right - 1, untouched.top), 77);
    EXPECT_TRUE(HasPixelOf(surface, Cell(note + 1, kColumnMeasure), blue));
    EXPECT_FALSE(HasPixelOf(surface, Cell(note, kColumnMeasure), blue));
    EXPECT_FALSE(HasPixelOf(surface, Cell(0, kColumnMeasure), orange));
}

} // namespace
