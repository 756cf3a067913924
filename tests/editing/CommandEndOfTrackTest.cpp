#include <gtest/gtest.h>

#include "editing/CommandEndOfTrack.h"
#include "editing/SelectionTrack.h"
#include "song/EventSignature.h"
#include "song/EventText.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandEndOfTrackTest : public ViewCommandTest {};

TEST_F(CommandEndOfTrackTest, EndOfSongNeverCutsBeforeATracksLastEventAndUndoRestoresEveryLength) {
    AddNote(Song(), 1, 1000, 60);
    SetEndOfTrack(Song(), 1, 3000);
    SetEndOfTrack(Song(), 2, 500);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventEndofTrack>(800)));
    EXPECT_EQ(UndoName(), CString("End of Trackの調節"));
    EXPECT_EQ(Describe(0), "E@800");
    EXPECT_EQ(Describe(1), "N60@1000 E@1000");
    EXPECT_EQ(Describe(2), "E@800");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(0), "E@0");
    EXPECT_EQ(Describe(1), "N60@1000 E@3000");
    EXPECT_EQ(Describe(2), "E@500");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@1000 E@1000");
}

TEST_F(CommandEndOfTrackTest, EndOfSongLooksAtEveryTrackBeforeItChangesAny) {
    SetEndOfTrack(Song(), 1, 3000);
    // The last track has lost its End of Track: nothing may change, not even the first tracks.
    std::unique_ptr<CEventBase> endOfTrack = Track(2).RemoveEvent(0);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventEndofTrack>(100)));
    EXPECT_EQ(Describe(0), "E@0");
    EXPECT_EQ(Describe(1), "E@3000");
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
    Track(2).AppendEvent(std::move(endOfTrack));
}

TEST_F(CommandEndOfTrackTest, MovingTheEndOfTrackFollowsItsDirectionFlagsAndNeverPassesTheLastEvent) {
    struct SCase {
        BYTE flags;
        int tick;
        int expected; // -1: refused
    } cases[] = {
        {CCommandEventMoveEndofTrack::kAllowEarlier, 3000, -1},
        {CCommandEventMoveEndofTrack::kAllowEarlier, 1000, 1000},
        {CCommandEventMoveEndofTrack::kAllowEarlier, 100, 480},
        {CCommandEventMoveEndofTrack::kAllowLater, 1000, -1},
        {CCommandEventMoveEndofTrack::kAllowLater, 3000, 3000},
        {CCommandEventMoveEndofTrack::kAllowBoth, 1920, -1},
        {CCommandEventMoveEndofTrack::kAllowBoth, -5, 480},
    };
    AddNote(Song(), 1, 480, 60);
    SetEndOfTrack(Song(), 1, 1920);
    for (const SCase& c : cases) {
        CCommandEventMoveEndofTrack move(c.tick, 1, c.flags);
        EXPECT_EQ(move.GetName(), CString("EOT移動"));
        if (c.expected < 0) {
            EXPECT_FALSE(move.Execute()) << c.tick;
            continue;
        }
        ASSERT_TRUE(move.Execute()) << c.tick;
        EXPECT_EQ(Track(1).GetLastTick(), c.expected);
        move.Undo();
        EXPECT_EQ(Track(1).GetLastTick(), 1920);
        move.Redo();
        EXPECT_EQ(Track(1).GetLastTick(), c.expected);
        move.Undo();
    }
    EXPECT_EQ(GetEndOfTrackTick(1), 1920);
    EXPECT_EQ(GetEndOfTrackTick(7), 0);
}

TEST_F(CommandEndOfTrackTest, AMeasureEventReplacesThoseOfItsKindInTheMeasureAndGoesToItsStart) {
    AddEvent(Song(), 0, 4 * 1920 + 480, std::make_unique<CEventTimeSignature>(2, 4));
    AddEvent(Song(), 0, 4 * 1920 + 960, std::make_unique<CEventText>("kept"));
    Song().SetPendingUpdates(kUpdateAll);
    Song().RebuildDerivedLists();
    ASSERT_TRUE(Execute(
        std::make_unique<CCommandEventInsertMeasureSingle>(5, std::make_unique<CEventTimeSignature>(3, 4))));
    EXPECT_EQ(Describe(0), "S@7680 X@8640 E@8640");
    EXPECT_EQ(Song().GetMeasureLengthAt(5), 1440);
    // The same insert again still succeeds: the signature is replaced by an equal one.
    ASSERT_TRUE(Execute(
        std::make_unique<CCommandEventInsertMeasureSingle>(5, std::make_unique<CEventTimeSignature>(3, 4))));
    EXPECT_EQ(Describe(0), "S@7680 X@8640 E@8640");
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(0), "S@8160 X@8640 E@8640");
    EXPECT_EQ(Song().GetMeasureLengthAt(5), 960); // the old 2/4 governs from its measure's start
}

TEST_F(CommandEndOfTrackTest, AMarkReplacesOnlyTheMarksAtExactlyItsTick) {
    AddEvent(Song(), 0, 960, std::make_unique<CEventMark>("old"));
    AddEvent(Song(), 0, 960, std::make_unique<CEventText>("text"));
    AddEvent(Song(), 0, 961, std::make_unique<CEventMark>("next"));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventInsertMark>(960, std::make_unique<CEventMark>("new"))));
    EXPECT_EQ(UndoName(), CString("マークの挿入"));
    EXPECT_EQ(Describe(0), "X@960 M@960 M@961 E@961");
    EXPECT_EQ(static_cast<const CEventText*>(Track(0).GetEvent(1))->GetText(), CString("new"));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventInsertMark>(-1, std::make_unique<CEventMark>("x"))));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(0), "M@960 X@960 M@961 E@961");
}

class MeasureLinkRestoreTest : public CommandEndOfTrackTest {
protected:
    // Measure 1 holds keys 60 and 120; a link to measure 1 with +12 stands at 3840, the next
    // event at nextTick.
    void BuildSong(int nextTick) {
        AddNote(Song(), 1, 0, 60);
        AddNote(Song(), 1, 480, 120);
        auto link = std::make_unique<CEventMeasureLink>();
        link->SetLinkedBar(1);
        link->SetKeyCorrection(12);
        AddEvent(Song(), 1, 3840, std::move(link));
        AddNote(Song(), 1, nextTick, 50);
    }
};

TEST_F(MeasureLinkRestoreTest, ASelectedLinkBecomesItsMeasuresEventsAndKeysOutOfRangeAreDropped) {
    BuildSong(5760);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 3840, 3841));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMeasureLinkRestore>()));
    EXPECT_EQ(UndoName(), CString("メジャーリンクイベントの復元"));
    EXPECT_EQ(Describe(1), "N60@0 N120@480 N72@3840 N50@5760 E@5760");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N120@480 L@3840 N50@5760 E@5760");
}

TEST_F(MeasureLinkRestoreTest, ALinkWithNoLengthIsOnlyDeletedAndTheCursorLinkIsRestoredWithoutSelection) {
    BuildSong(3840);
    Song().SetCurrentTrackIndex(1);
    m_host.m_cursorRow = 2;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventMeasureLinkRestore>())); // the event list has no focus
    m_host.m_eventListFocused = true;
    m_host.m_cursorRow = 0; // a note, not a link
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventMeasureLinkRestore>()));
    m_host.m_cursorRow = 2;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventMeasureLinkRestore>()));
    EXPECT_EQ(Describe(1), "N60@0 N120@480 N50@3840 E@3840");
}

} // namespace
