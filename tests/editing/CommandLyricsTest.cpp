#include <gtest/gtest.h>

#include <random>

#include "editing/CommandLyrics.h"
#include "midi/EventProgramChange.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

class CommandLyricsTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_song->SetCurrentTrackIndex(1); }
    // "text@tick" of the lyrics and "N@tick" of the notes of track 1, in track order.
    std::string Lyrics() {
        std::string text;
        const CTrack* track = m_host.m_song->GetTrack(1);
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() == kEventTypeLyrics)
                text += static_cast<const CEventText*>(event)->GetText().Str() + "@" +
                        std::to_string(event->GetTick()) + " ";
            else if (event->GetType() == kEventTypeNote)
                text += "N@" + std::to_string(event->GetTick()) + " ";
        }
        return text;
    }
    bool Pour(const char* text, BYTE placement, int start, int interval, bool deleteExisting) {
        return m_host.Execute(
            std::make_unique<CCommandEventPourLyrics>(text, placement, start, interval, deleteExisting));
    }

    CRecordingTestHost m_host;
};

TEST_F(CommandLyricsTest, EvenlySpacedLinesLeaveAGapForAnEmptyLine) {
    ASSERT_TRUE(Pour("la\r\n\r\nlu", CCommandEventPourLyrics::kEvenlySpaced, 0, 480, false));
    EXPECT_EQ(Lyrics(), "la@0 lu@960 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("歌詞の流し込み"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Lyrics(), "");
    EXPECT_FALSE(Pour("\r\n", CCommandEventPourLyrics::kEvenlySpaced, 0, 480, false));
}

TEST_F(CommandLyricsTest, LinesBeforeAndAfterNotesSkipEmptyLinesAndShareChords) {
    for (int tick : {0, 480, 960})
        AddNote(*m_host.m_song, 1, tick, 60);
    ASSERT_TRUE(Pour("a\r\n\r\nc", CCommandEventPourLyrics::kBeforeNote, 0, 0, false));
    EXPECT_EQ(Lyrics(), "a@0 N@0 N@480 c@960 N@960 ");
    m_host.m_manager->Undo(nullptr);

    AddNote(*m_host.m_song, 1, 0, 64);
    ASSERT_TRUE(Pour("x\r\ny", CCommandEventPourLyrics::kAfterNote, 0, 0, false));
    // The chord at 0 takes one line; the note at 960 stays without one.
    EXPECT_EQ(Lyrics(), "N@0 N@0 x@0 N@480 y@480 N@960 ");
    m_host.m_manager->Undo(nullptr);

    ASSERT_TRUE(Pour("1\r\n2\r\n3\r\n4\r\n5", CCommandEventPourLyrics::kBeforeNote, 0, 0, false));
    EXPECT_EQ(Lyrics(), "1@0 N@0 N@0 2@480 N@480 3@960 N@960 ");
}

TEST_F(CommandLyricsTest, DeletingExistingLyricsKeepsThoseBeforeTheStart) {
    CCindelData& song = *m_host.m_song;
    AddEvent(song, 1, 0, std::make_unique<CEventLyrics>("old0"));
    AddEvent(song, 1, 960, std::make_unique<CEventLyrics>("old1"));
    AddEvent(song, 1, 1440, std::make_unique<CEventLyrics>("old2"));
    ASSERT_TRUE(Pour("new", CCommandEventPourLyrics::kEvenlySpaced, 480, 480, true));
    EXPECT_EQ(Lyrics(), "old0@0 new@480 ");
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Lyrics(), "old0@0 old1@960 old2@1440 ");
}

TEST_F(CommandLyricsTest, UndoOfTheDrumProgramChangeRestoresProgramRhythmFlagAndMap) {
    CCindelData& song = *m_host.m_song;
    AddEvent(song, 1, 0, std::make_unique<CEventProgramChange>(static_cast<BYTE>(5)));
    auto drums = std::make_unique<CEventProgramChange>(static_cast<BYTE>(17));
    drums->SetDrum(true);
    const std::vector<BYTE> original = SerializeSong(song);
    ASSERT_TRUE(m_host.Execute(
        std::make_unique<CCommandEventProgramChangeEx>("Map\nSet\nBank", std::move(drums), 0, -1)));
    const CTrack* track = song.GetTrack(1);
    EXPECT_TRUE(track->IsRhythm());
    EXPECT_EQ(track->GetDrumMapName(), CString("Map\nSet\nBank"));
    EXPECT_EQ(static_cast<const CEventProgramChange*>(track->GetEvent(0))->GetProgram(), 17);
    EXPECT_EQ(m_host.m_tracksChangedCount, 1);
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("イベントのプロパティ変更"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_FALSE(track->IsRhythm());
    EXPECT_EQ(track->GetDrumMapName(), CString(CTrack::kDefaultDrumMapName));
    EXPECT_EQ(SerializeSong(song), original);

    // An equal program change still makes the track a rhythm track.
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventProgramChangeEx>(
        "Map", std::make_unique<CEventProgramChange>(static_cast<BYTE>(5)), 0, 1)));
    EXPECT_TRUE(track->IsRhythm());
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
}

TEST(CommandLyricsCheck, RandomLyricsAndDrumChangesUndoAndRedoExactly) {
    CRecordingTestHost host;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        host.SetSong(CreateFixtureSong(seed, 2, 30));
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            host.m_song->SetCurrentTrackIndex(pick(0, host.m_song->GetTrackCount() - 1));
            CString text;
            for (int i = pick(0, 6); i > 0; --i)
                text += pick(0, 3) == 0 ? "\r\n" : "la\r\n";
            return std::make_unique<CCommandEventPourLyrics>(text, static_cast<BYTE>(pick(0, 2)),
                                                             pick(0, 4000), pick(0, 480), pick(0, 1) == 0);
        });
        factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            const int track = pick(1, host.m_song->GetTrackCount() - 1);
            const int index = pick(0, host.m_song->GetTrack(track)->GetEventCount() - 1);
            return std::make_unique<CCommandEventProgramChangeEx>(
                pick(0, 1) ? "A\nB\nC" : "D\nE\nF",
                std::make_unique<CEventProgramChange>(static_cast<BYTE>(pick(1, 128))), index, track);
        });
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 200;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 40);
    }
}

} // namespace
