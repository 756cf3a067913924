#include <gtest/gtest.h>

#include "editing/CommandEventMulti.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"
#include "tests/editing/TestCommands.h"

namespace {

// Builds over explicit tracks and range, taking every movable event, for the walk's own rules.
class CRangeShift : public CTestShiftCommand {
public:
    CRangeShift(int from, int to, int ticks, bool copy)
        : CTestShiftCommand(ticks, 0, copy), m_from(from), m_to(to), m_copy(copy) {}
    bool Execute() override {
        CUIntArray tracks;
        tracks.Add(1);
        const bool result = Build(&tracks, m_from, m_to, m_copy);
        Notify();
        return result;
    }
    bool Filter(const CEventBase* event, int) override { return event->IsMovable(); }

private:
    int m_from;
    int m_to;
    bool m_copy;
};

class CommandEventMultiTest : public ::testing::Test {
protected:
    std::string Describe(int track = 1) { return DescribeTrack(*m_host.m_song->GetTrack(track)); }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    bool Undo() { return m_host.m_manager->Undo(nullptr); }
    bool Redo() { return m_host.m_manager->Redo(nullptr); }

    CEditingTestHost m_host;
};

TEST_F(CommandEventMultiTest, BuildWithoutAnEndTakesEveryEventFromTheStartToTheEndOfTheTrack) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 62);
    AddNote(*m_host.m_song, 1, 960, 64);
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    ASSERT_TRUE(Execute(std::make_unique<CRangeShift>(480, 0, 120, false)));
    EXPECT_EQ(Describe(), "N60@0 N62@600 N64@1080 E@1920");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(), "N60@0 N62@480 N64@960 E@1920");
    // A range end leaves the events at and after it alone.
    ASSERT_TRUE(Execute(std::make_unique<CRangeShift>(0, 960, 120, false)));
    EXPECT_EQ(Describe(), "N60@120 N62@600 N64@960 E@1920");
}

TEST_F(CommandEventMultiTest, ACopyKeepsTheOldEventsAndDropsOnlyTheCopiesThatAreRefused) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 60);
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    // The copy of the first note lands on the second one (same key): only that copy is dropped.
    ASSERT_TRUE(Execute(std::make_unique<CRangeShift>(0, 0, 480, true)));
    EXPECT_EQ(Describe(), "N60@0 N60@480 N60@960 E@1920");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(), "N60@0 N60@480 E@1920");
}

TEST_F(CommandEventMultiTest, AMovedNoteOntoASameKeyNoteMergesIntoItAndTheLineNamesThatNote) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 60);
    AddNote(*m_host.m_song, 1, 480, 64);
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 60, 240, 61));
    const std::string before = Describe();
    ASSERT_TRUE(Execute(std::make_unique<CTestShiftCommand>(480, 0)));
    EXPECT_EQ(Describe(), "N60@480 N64@480 E@1920");
    ASSERT_EQ(m_host.m_messages.m_lines.size(), 1u);
    EXPECT_EQ(m_host.m_messages.m_lines[0].iconFlags, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_NE(m_host.m_messages.m_lines[0].text.Find("1 個のノートをそのノートにまとめました"), -1);
    EXPECT_NE(m_host.m_messages.m_lines[0].text.Find("[ 60]"), -1); // the note that stays
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(), "N60@480 N64@480 E@1920");
    // Two notes whose keys both clamp to 127 become one.
    m_host.m_messages.Clear();
    m_host.Select(std::make_unique<CSelectionRoll>(1, 480, 0, 960, 128));
    ASSERT_TRUE(Execute(std::make_unique<CTestShiftCommand>(0, 100)));
    EXPECT_EQ(Describe(), "N127@480 E@1920");
    EXPECT_EQ(m_host.m_messages.m_lines.size(), 1u);
}

TEST_F(CommandEventMultiTest, AMoveWhoseCopyCannotBePlacedIsRefusedWholeWithItsReasonAndLosesNothing) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 60);
    SetEndOfTrack(*m_host.m_song, 1, 1920);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 960, 128));
    const std::string before = Describe();
    EXPECT_FALSE(Execute(std::make_unique<CTestShiftCommand>(-240, 0)));
    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(DescribeSelection(*m_host.m_song->GetTrack(1)), "110");
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_NE(m_host.m_messages.m_boxes[0].text.Find("移動先に置けないイベントがあるため"), -1);
}

TEST_F(CommandEventMultiTest, ARestThatKeepsAMeasureStartIsNotCarriedAwayWhileRestsAreAutomatic) {
    for (bool restAutoInsert : {true, false}) {
        m_host.SetSong(CreateTestSong(1));
        AddEvent(*m_host.m_song, 1, 0, std::make_unique<CEventRest>(40, 0, 0));
        AddNote(*m_host.m_song, 1, 480, 60);
        SetEndOfTrack(*m_host.m_song, 1, 1920);
        m_host.m_restAutoInsert = restAutoInsert;
        ASSERT_TRUE(Execute(std::make_unique<CRangeShift>(0, 0, 240, false)));
        EXPECT_EQ(Describe(), restAutoInsert ? "R@0 N60@720 E@1920" : "R@240 N60@720 E@1920")
            << restAutoInsert;
    }
}

TEST_F(CommandEventMultiTest, TheDeletionRunsOverEveryTrackOfTheSelection) {
    m_host.SetSong(CreateTestSong(3));
    for (int track = 1; track <= 3; ++track) {
        AddNote(*m_host.m_song, track, 0, 60);
        AddNote(*m_host.m_song, track, 960, 60);
    }
    m_host.Select(std::make_unique<CSelectionTrack>(0, 1, 480, 3));
    ASSERT_TRUE(Execute(std::make_unique<CTestDeleteCommand>()));
    EXPECT_EQ(Describe(1), "N60@960 E@960");
    EXPECT_EQ(Describe(2), "N60@960 E@960");
    EXPECT_EQ(Describe(3), "N60@0 N60@960 E@960");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N60@960 E@960");
    EXPECT_EQ(DescribeSelection(*m_host.m_song->GetTrack(2)), "100");
    // Nothing selected: refused.
    m_host.ClearSelection();
    EXPECT_FALSE(Execute(std::make_unique<CTestDeleteCommand>()));
}

TEST_F(CommandEventMultiTest, ThePropertyBuilderSwapsCopiesInPlaceAndRefusesWhenNothingChanges) {
    AddNote(*m_host.m_song, 1, 0, 60, 100);
    AddNote(*m_host.m_song, 1, 480, 62, 100);
    AddNote(*m_host.m_song, 1, 960, 90, 100);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 1920, 80));
    EXPECT_FALSE(Execute(std::make_unique<CTestNotePropertyCommand>(0, 0)));
    ASSERT_TRUE(Execute(std::make_unique<CTestNotePropertyCommand>(-40, 1)));
    const CTrack& track = *m_host.m_song->GetTrack(1);
    EXPECT_EQ(Describe(), "N61@0 N63@480 N90@960 E@960");
    EXPECT_EQ(static_cast<const CEventNote*>(track.GetEvent(0))->GetVelocity(), 60);
    EXPECT_EQ(DescribeSelection(track), "1100");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(), "N60@0 N62@480 N90@960 E@960");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(), "N61@0 N63@480 N90@960 E@960");
}

TEST_F(CommandEventMultiTest, SnappingAcrossNotesOfOneTrackKeepsTheTrackSorted) {
    for (int i = 0; i < 16; ++i)
        AddNote(*m_host.m_song, 1, i * 130, 60 + (i % 3));
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 4000, 128));
    ASSERT_TRUE(Execute(std::make_unique<CTestSnapCommand>(8)));
    const CTrack& track = *m_host.m_song->GetTrack(1);
    for (int i = 0; i + 1 < track.GetEventCount(); ++i) {
        EXPECT_EQ(track.GetEvent(i)->GetTick() % 240, 0) << i;
        EXPECT_LE(track.GetEvent(i)->GetTick(), track.GetEvent(i + 1)->GetTick());
    }
}

} // namespace
