#include <gtest/gtest.h>

#include <random>

#include "editing/CommandRealtimeRecord.h"
#include "midi/EventControlChange.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

class CommandRealtimeRecordTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_song->SetCurrentTrackIndex(1); }
    std::string Track(int index) { return DescribeTrack(*m_host.m_song->GetTrack(index)); }

    CRecordingTestHost m_host;
};

TEST_F(CommandRealtimeRecordTest, ATakeWithNothingQueuedIsRefusedAndLeavesNoUndoStep) {
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventRealtimeRecord>()));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandRealtimeRecordTest, ATakeInsertsItsNotesAndControllersAsOneUndoStep) {
    auto take = std::make_unique<CCommandEventRealtimeRecord>();
    take->AddNote(1, 480, 64, 100, 120);
    take->AddControlChange(2, 0, 7, 90);
    take->AddNote(1, 0, 60, 80, 240);
    take->AddNote(0, 0, 60, 80, 240); // a note is not allowed in the conductor track: dropped
    ASSERT_TRUE(m_host.Execute(std::move(take)));
    EXPECT_EQ(Track(1), "N60@0 N64@480 E@480");
    const auto* change = static_cast<const CEventControlChange*>(m_host.m_song->GetTrack(2)->GetEvent(0));
    ASSERT_EQ(change->GetType(), kEventTypeControlChange);
    EXPECT_EQ(change->GetId(), 7);
    EXPECT_EQ(change->GetValue(), 90);
    EXPECT_EQ(change->GetGate(), 0);
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("リアルタイム録音"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Track(1), "E@0");
    EXPECT_EQ(Track(2), "E@0");
}

TEST_F(CommandRealtimeRecordTest, InNoteModifyModeTheReplacedNotesGoBeforeAnyInsert) {
    CCindelData& song = *m_host.m_song;
    AddNote(song, 1, 0, 60);
    AddNote(song, 1, 480, 62);
    AddNote(song, 1, 960, 64);
    auto take = std::make_unique<CCommandEventRealtimeRecord>();
    // The new note at 480 on key 62 would be refused as a duplicate if the old one were still
    // there.
    take->AddNote(1, 480, 62, 30, 100);
    CByteArray flags;
    for (BYTE flag : {1, 1, 0, 0})
        flags.Add(flag);
    take->AddDeletes(&flags);
    take->AddNote(1, 1200, 65, 30, 100);
    ASSERT_TRUE(m_host.Execute(std::move(take)));
    EXPECT_EQ(Track(1), "N62@480 N64@960 N65@1200 E@1200");
    EXPECT_EQ(static_cast<const CEventNote*>(song.GetTrack(1)->GetEvent(0))->GetVelocity(), 30);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Track(1), "N60@0 N62@480 N64@960 E@960");
}

TEST_F(CommandRealtimeRecordTest, ExecutingPendingMakesEveryEditAnUndoStepOfItsOwn) {
    auto take = std::make_unique<CCommandEventRealtimeRecord>();
    take->AddNote(1, 0, 60, 100, 120);
    take->AddNote(1, 240, 62, 100, 120);
    take->ExecutePending();
    EXPECT_TRUE(take->GetList().IsEmpty());
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 2);
    EXPECT_EQ(m_host.m_releaseNotes, (std::vector<bool>{false, false}));
    EXPECT_EQ(Track(1), "N60@0 N62@240 E@240");
    // The take itself then holds nothing and leaves no step.
    EXPECT_FALSE(m_host.Execute(std::move(take)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 2);
}

TEST(CommandRealtimeRecordCheck, RandomTakesUndoAndRedoExactly) {
    CRecordingTestHost host;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        host.SetSong(CreateFixtureSong(seed, 2, 30));
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            CCindelData& song = *host.m_song;
            song.SetCurrentTrackIndex(pick(1, song.GetTrackCount() - 1));
            auto take = std::make_unique<CCommandEventRealtimeRecord>();
            for (int i = pick(0, 6); i > 0; --i) {
                const int track = pick(0, song.GetTrackCount() - 1);
                if (pick(0, 3) == 0)
                    take->AddControlChange(track, pick(0, 6000), pick(0, 127), pick(0, 127));
                else
                    take->AddNote(track, pick(0, 6000), pick(50, 70), pick(1, 127), pick(1, 480));
            }
            if (pick(0, 1) == 0) {
                CByteArray flags;
                for (int i = song.GetCurrentTrack()->GetEventCount(); i > 0; --i)
                    flags.Add(static_cast<BYTE>(pick(0, 4) == 0));
                take->AddDeletes(&flags);
            }
            return take;
        });
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 150;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 30);
    }
}

} // namespace
