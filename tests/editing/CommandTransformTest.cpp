#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "editing/CommandTransform.h"
#include "editing/CommandValue.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandTransformTest : public ViewCommandTest {
protected:
    const CEventNote& Note(int track, int index) {
        return *static_cast<const CEventNote*>(Track(track).GetEvent(index));
    }
    void SelectAll() { m_host.Select(std::make_unique<CSelectionAllTrack>(0, 100000)); }
};

TEST_F(CommandTransformTest, QuantizeMovesNotesTowardTheGridByTheirPercentage) {
    struct SCase {
        int tick;
        BYTE tickPercent;
        int expected;
    } cases[] = {{130, 100, 120}, {130, 50, 125}, {170, 100, 120}, {190, 100, 240}, {181, 50, 210}};
    for (const SCase& c : cases) {
        m_host.SetSong(CreateTestSong(1));
        AddNote(Song(), 1, c.tick, 60, 100, 50);
        SetEndOfTrack(Song(), 1, 1920);
        SelectAll();
        ASSERT_TRUE(Execute(std::make_unique<CCommandEventQuantize>(CQuantize(11), c.tickPercent, 0, 50)))
            << c.tick;
        EXPECT_EQ(Track(1).GetEvent(0)->GetTick(), c.expected) << c.tick;
        EXPECT_EQ(Note(1, 0).GetGate(), 50);
    }
    EXPECT_EQ(UndoName(), CString("クォンタイズ"));
}

TEST_F(CommandTransformTest, QuantizedGatesReachAtLeastTheEndOfTheirCell) {
    AddNote(Song(), 1, 130, 60, 100, 10);
    AddNote(Song(), 1, 500, 62, 100, 250);
    SetEndOfTrack(Song(), 1, 1920);
    SelectAll();
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventQuantize>(CQuantize(11), 100, 100, 50)));
    EXPECT_EQ(Note(1, 0).GetGate(), 120); // cell [120, 240)
    EXPECT_EQ(Note(1, 1).GetGate(), 240); // end 750 snaps to 720
}

TEST_F(CommandTransformTest, ReverseMirrorsNoteEndsOnNormalTracksAndNoteStartsOnRhythmTracks) {
    AddNote(Song(), 1, 0, 60, 100, 480);
    AddNote(Song(), 2, 0, 36, 100, 480);
    SetEndOfTrack(Song(), 1, 1920);
    SetEndOfTrack(Song(), 2, 1920);
    Track(2).SetRhythm(true);
    m_host.Select(std::make_unique<CSelectionTrack>(0, 1, 1920, 3));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventReverseHorz>()));
    EXPECT_EQ(UndoName(), CString("左右反転"));
    EXPECT_EQ(Describe(1), "N60@1440 E@1920");
    EXPECT_EQ(Describe(2), "N36@1920 E@1920");
}

TEST_F(CommandTransformTest, AReverseThatWouldPutANoteBeforeTickZeroChangesNothing) {
    AddNote(Song(), 1, 0, 60, 100, 960); // ends beyond the range [0, 480)
    AddNote(Song(), 1, 100, 62, 100, 10);
    SetEndOfTrack(Song(), 1, 1920);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 480));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventReverseHorz>()));
    EXPECT_EQ(Describe(1), "N60@0 N62@100 E@1920");
}

TEST_F(CommandTransformTest, TransposingTheWholeSongLeavesRhythmAndConductorTracksAlone) {
    m_host.SetSong(CreateTestSong(3));
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 2, 0, 36);
    AddNote(Song(), 3, 0, 126);
    Track(2).SetRhythm(true);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventTranspose>(0, 0, 0)));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTranspose>(0, 1, 0))); // an audition may use 0
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTranspose>(3, 0, 0)));
    EXPECT_EQ(UndoName(), CString("トランスポーズ"));
    EXPECT_EQ(Describe(1), "N63@0 E@0");
    EXPECT_EQ(Describe(2), "N36@0 E@0");
    EXPECT_EQ(Describe(3), "N127@0 E@0");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 E@0");
}

TEST_F(CommandTransformTest, TransposingTheSelectionMovesTheRollRectangleAlong) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 0, 72);
    SetEndOfTrack(Song(), 1, 960);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 55, 480, 65));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTranspose>(2, 0, 1)));
    EXPECT_EQ(Describe(1), "N72@0 N62@0 E@960"); // the copy goes after the notes of its tick
    BYTE mask[128] = {};
    ASSERT_TRUE(m_host.m_selection->GetKeyMask(mask));
    EXPECT_TRUE(mask[57] && mask[66] && !mask[56]);
}

TEST_F(CommandTransformTest, AfterSelectAllAndATransposeQuantizeStillReachesTheRhythmTrack) {
    // Select All does not depend on keys, so the notes the transpose leaves (rhythm track, events
    // that are not notes) stay selected for the next edit.
    m_host.SetSong(CreateTestSong(2));
    AddNote(Song(), 1, 130, 60, 100, 50);
    AddNote(Song(), 2, 130, 36, 100, 50);
    SetEndOfTrack(Song(), 1, 1920);
    SetEndOfTrack(Song(), 2, 1920);
    Track(2).SetRhythm(true);
    SelectAll();
    for (BYTE selectionOnly : {0, 1}) {
        ASSERT_TRUE(Execute(std::make_unique<CCommandEventTranspose>(1, 0, selectionOnly))) << +selectionOnly;
        EXPECT_TRUE(Track(1).GetEvent(0)->IsSelected()) << +selectionOnly;
        EXPECT_TRUE(Track(2).GetEvent(0)->IsSelected()) << +selectionOnly;
    }
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventQuantize>(CQuantize(11), 100, 0, 50)));
    EXPECT_EQ(Describe(1), "N62@120 E@1920");
    EXPECT_EQ(Describe(2), "N36@120 E@1920");
}

TEST_F(CommandTransformTest, AWholeSongEditHoldsLittleMoreThanTheNotesItReplaced) {
    // The history's limit counts what an edit holds: per note the note outside the song and a
    // pointer to it, not a command for each delete, insert or swap.
    constexpr int kNotes = 5000;
    const struct SCase {
        const char* name;
        std::function<std::unique_ptr<CCommand>()> make;
        std::function<bool(const CEventNote&)> changed;
    } cases[] = {
        {"transpose", [] { return std::make_unique<CCommandEventTranspose>(1, 0, 0); },
         [](const CEventNote& note) { return note.GetKey() == 41; }},
        {"velocity step", [] { return std::make_unique<CCommandEventValueAdjustment>(0); },
         [](const CEventNote& note) { return note.GetVelocity() == 101; }},
    };
    for (const SCase& c : cases) {
        m_host.SetSong(CreateTestSong(2));
        for (int track : {1, 2}) {
            for (int i = 0; i < kNotes; ++i)
                AddNote(Song(), track, i * 120, 40 + i % 40);
            SetEndOfTrack(Song(), track, kNotes * 120);
        }
        m_host.Select(std::make_unique<CSelectionAllTrack>(0, kNotes * 120));
        const long long bound = 2LL * kNotes * static_cast<long long>(sizeof(CEventNote) + 2 * sizeof(void*));
        ASSERT_TRUE(Execute(c.make())) << c.name;
        EXPECT_TRUE(c.changed(Note(2, 0))) << c.name;
        EXPECT_LE(m_host.m_manager->GetTotalSize(), bound) << c.name;
        ASSERT_TRUE(Undo()) << c.name;
        EXPECT_FALSE(c.changed(Note(1, 0))) << c.name;
        EXPECT_LE(m_host.m_manager->GetTotalSize(), bound) << c.name;
        ASSERT_TRUE(Redo()) << c.name;
        EXPECT_TRUE(c.changed(Note(1, 0))) << c.name;
        EXPECT_LE(m_host.m_manager->GetTotalSize(), bound) << c.name;
    }
}

TEST_F(CommandTransformTest, TimeStretchScalesTicksAndGatesAndRefusesResultsBeyondTheIntRange) {
    AddNote(Song(), 1, 960, 60, 100, 100);
    AddNote(Song(), 1, 1440, 62, 100, 40000);
    SetEndOfTrack(Song(), 1, 1920);
    SelectAll();
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventTimeStretch>(960, 2.0)));
    EXPECT_EQ(UndoName(), CString("タイムストレッチ"));
    EXPECT_EQ(Describe(1), "N60@960 N62@1920 E@1920");
    EXPECT_EQ(Note(1, 0).GetGate(), 200);
    EXPECT_EQ(Note(1, 1).GetGate(), 65535);
    const std::vector<BYTE> before = SerializeSong(Song());
    const double factors[] = {1e12, std::numeric_limits<double>::quiet_NaN(), -1.0};
    for (double factor : factors) {
        SelectAll();
        EXPECT_FALSE(Execute(std::make_unique<CCommandEventTimeStretch>(0, factor))) << factor;
        EXPECT_EQ(SerializeSong(Song()), before) << factor;
    }
}

} // namespace
