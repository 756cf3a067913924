#include <gtest/gtest.h>

#include "editing/CommandNoteJoin.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"

namespace {

// The onion-skin setting of the current track, as the piano roll keeps it.
class COnionskinHost : public CEditingTestHost {
public:
    bool IsOnionskinOn() override { return m_onionskinOn; }
    bool GetOnionskinTracks(CWordArray* out, bool excludeCurrent) override {
        for (int track : m_skinTracks)
            if (!excludeCurrent || track != m_song->GetCurrentTrackIndex())
                out->Add(static_cast<WORD>(track));
        return !out->IsEmpty();
    }

    bool m_onionskinOn = true;
    std::vector<int> m_skinTracks{2};
};

class CommandNoteJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.SetSong(CreateTestSong(3));
        Song().SetCurrentTrackIndex(1);
    }
    CCindelData& Song() { return *m_host.m_song; }
    std::string Notes(int track = 1) {
        std::string text;
        const CTrack* owner = Song().GetTrack(track);
        for (int i = 0; i < owner->GetEventCount(); ++i) {
            if (owner->GetEvent(i)->GetType() != kEventTypeNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(owner->GetEvent(i));
            if (!text.empty())
                text += ' ';
            text += std::to_string(note->GetKey()) + "@" + std::to_string(note->GetTick()) + "/" +
                    std::to_string(note->GetGate());
        }
        return text;
    }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }

    COnionskinHost m_host;
};

TEST_F(CommandNoteJoinTest, SelectedNotesOfOneKeyBecomeOneNoteToTheLatestEnd) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    AddNote(Song(), 1, 240, 62, 100, 100);
    AddNote(Song(), 1, 480, 60, 100, 100);
    AddNote(Song(), 1, 960, 60, 100, 240);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 1920));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventNoteJoin>()));
    EXPECT_EQ(Notes(), "60@0/1200 62@240/100");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("結合"));
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Notes(), "60@0/100 62@240/100 60@480/100 60@960/240");
    ASSERT_TRUE(m_host.m_manager->Redo(nullptr));
    EXPECT_EQ(Notes(), "60@0/1200 62@240/100");
}

TEST_F(CommandNoteJoinTest, AShorterLaterNoteStillGoesAndUnselectedNotesStay) {
    AddNote(Song(), 1, 0, 60, 100, 1000);
    AddNote(Song(), 1, 100, 60, 100, 100); // inside the first: removed, the gate stays
    AddNote(Song(), 1, 960, 60, 100, 240); // outside the selection
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 60, 480, 61));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventNoteJoin>()));
    EXPECT_EQ(Notes(), "60@0/1000 60@960/240");
}

TEST_F(CommandNoteJoinTest, NothingToJoinRefuses) {
    AddNote(Song(), 1, 0, 60, 100, 100);
    AddNote(Song(), 1, 0, 64, 100, 100);
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventNoteJoin>()));
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 1920));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventNoteJoin>()));
    EXPECT_EQ(Notes(), "60@0/100 64@0/100");
}

TEST_F(CommandNoteJoinTest, OnionskinCopyTakesTheSkinNotesInsideTheSelection) {
    AddNote(Song(), 2, 0, 60, 90, 100);
    AddNote(Song(), 2, 240, 72, 90, 100); // outside the keys
    AddNote(Song(), 2, 960, 62, 90, 100); // outside the ticks
    AddNote(Song(), 3, 0, 64, 90, 100);   // not a skin track
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 50, 480, 70));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventOnionskinNoteReplicate>()));
    EXPECT_EQ(Notes(1), "60@0/100");
    EXPECT_EQ(Notes(2), "60@0/100 72@240/100 62@960/100");
    ASSERT_TRUE(m_host.m_manager->Undo(nullptr));
    EXPECT_EQ(Notes(1), "");
}

TEST_F(CommandNoteJoinTest, OnionskinCopyRefusesOffOrOnAnotherTrackAndSkipsExistingNotes) {
    AddNote(Song(), 2, 0, 60, 90, 100);
    AddNote(Song(), 1, 0, 60, 90, 100);
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 480, 128));
    // The same key at the same tick is there already.
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventOnionskinNoteReplicate>()));
    AddNote(Song(), 2, 100, 62, 90, 100);
    m_host.m_onionskinOn = false;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventOnionskinNoteReplicate>()));
    m_host.m_onionskinOn = true;
    m_host.m_skinTracks = {1};
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventOnionskinNoteReplicate>()));
    m_host.m_skinTracks = {2};
    m_host.Select(std::make_unique<CSelectionRoll>(2, 0, 0, 480, 128));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventOnionskinNoteReplicate>()));
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 0, 480, 128));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventOnionskinNoteReplicate>()));
    EXPECT_EQ(Notes(1), "60@0/100 62@100/100");
}

TEST(CommandNoteJoinCheck, RandomJoinsAndSkinCopiesUndoAndRedoExactly) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        COnionskinHost host;
        host.m_restAutoInsert = seed % 2 == 0;
        host.m_skinTracks = {1, 2, 3};
        host.SetSong(CreateFixtureSong(seed, 3, 60));
        std::vector<CommandFactory> factories{
            [](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
                return std::make_unique<CCommandEventNoteJoin>();
            },
            [](CEditingTestHost& h, std::mt19937& random) -> std::unique_ptr<CCommand> {
                h.m_song->SetCurrentTrackIndex(std::uniform_int_distribution<int>(1, 3)(random));
                return std::make_unique<CCommandEventOnionskinNoteReplicate>();
            },
        };
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 150;
        options.selectionChangeProbability = 0.4;
        options.changeSelection = SelectRandomly;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 10);
    }
}

} // namespace
