#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editing/CommandPaste.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandPasteTest : public ViewCommandTest {
protected:
    // A clip of tracks tracks, each holding one note per entry of ticks (key 70 + track) and
    // ending at length.
    static std::unique_ptr<CCindelData> Clip(int tracks, std::vector<int> ticks, int length,
                                             bool part = false) {
        std::unique_ptr<CCindelData> clip =
            part ? std::make_unique<CCindelPartData>() : std::make_unique<CCindelData>();
        for (int t = 0; t < tracks; ++t) {
            clip->InsertTrack(t)->AppendEvent(std::make_unique<CEventEndOfTrack>());
            for (int tick : ticks)
                AddNote(*clip, t, tick, 70 + t);
            SetEndOfTrack(*clip, t, length);
        }
        return clip;
    }

    CSongClipboard m_clipboard;
};

TEST_F(CommandPasteTest, TrackLinksFollowTheNumberOfSourceTracks) {
    using Links = std::vector<std::pair<int, int>>;
    auto links = [](int source, int song, int current) {
        Links result;
        for (const auto& link : CCommandEventPaste::BuildTrackLinks(source, song, current))
            result.emplace_back(link.source, link.destination);
        return result;
    };
    EXPECT_EQ(links(1, 5, 3), (Links{{0, 3}}));
    EXPECT_EQ(links(5, 5, 3), (Links{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(links(3, 5, 4), (Links{{0, 4}}));
    EXPECT_EQ(links(3, 5, 1), (Links{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(links(0, 5, 1), Links{});
}

TEST_F(CommandPasteTest, ASongWithAsManyTracksPastesTrackOntoTrackWhateverTheCurrentTrack) {
    m_clipboard.PutSong(*Clip(3, {0, 240}, 480));
    Song().SetCurrentTrackIndex(2);
    m_host.m_insertTick = 960;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kPaste)));
    EXPECT_EQ(UndoName().Left(8), CString("貼り付け"));
    EXPECT_EQ(Describe(0), "E@0"); // a note is not allowed in the conductor track
    EXPECT_EQ(Describe(1), "N71@960 N71@1200 E@1200");
    EXPECT_EQ(Describe(2), "N72@960 N72@1200 E@1200");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "E@0");
    EXPECT_FALSE(m_clipboard.m_open);
}

TEST_F(CommandPasteTest, ThreeSourceTracksOnTheLastTrackPasteOnlyTheFirst) {
    m_host.SetSong(CreateTestSong(3));
    m_clipboard.PutSong(*Clip(3, {0}, 480));
    Song().SetCurrentTrackIndex(3);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kPaste)));
    EXPECT_EQ(Describe(3), "N70@0 E@0");
    EXPECT_EQ(Describe(2), "E@0");
}

TEST_F(CommandPasteTest, InsertPasteMovesLaterEventsByTheLengthButNotThoseFromAStepLockOn) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 960, 62);
    AddNote(Song(), 1, 1920, 64);
    SetEndOfTrack(Song(), 1, 2400);
    Song().SetCurrentTrackIndex(1);
    Song().SetStepLock(1500);
    m_clipboard.PutSong(*Clip(1, {0}, 480));
    m_host.m_insertTick = 960;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kInsertPaste)));
    EXPECT_EQ(UndoName().Left(12), CString("挿入貼り付け"));
    EXPECT_EQ(Describe(1), "N60@0 N70@960 N62@1440 N64@1920 E@2400");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@960 N64@1920 E@2400");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Describe(1), "N60@0 N70@960 N62@1440 N64@1920 E@2400");
}

TEST_F(CommandPasteTest, InsertPasteIntoTheFocusedEventListLengthensTheTrack) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 960, 62);
    SetEndOfTrack(Song(), 1, 1920);
    Song().SetCurrentTrackIndex(1);
    m_host.m_eventListFocused = true;
    m_clipboard.PutSong(*Clip(1, {0}, 480));
    m_host.m_insertTick = 960;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kInsertPaste)));
    EXPECT_EQ(Describe(1), "N60@0 N70@960 N62@1440 E@2400");
    m_host.m_trackListShown = true; // no End of Track move while the track list is shown
    m_host.m_insertTick = 2200;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kPaste)));
    EXPECT_EQ(Describe(1), "N60@0 N70@960 N62@1440 N70@2200 E@2400");
}

TEST_F(CommandPasteTest, ReplacePasteDeletesWhatTheMaterialCoversAndNothingForLengthZero) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 240, 62);
    AddNote(Song(), 1, 480, 64);
    SetEndOfTrack(Song(), 1, 960);
    Song().SetCurrentTrackIndex(1);
    m_clipboard.PutSong(*Clip(1, {0}, 0));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kReplacePaste)));
    EXPECT_EQ(UndoName().Left(12), CString("置換貼り付け"));
    EXPECT_EQ(Describe(1), "N60@0 N70@0 N62@240 N64@480 E@960");
    ASSERT_TRUE(Undo());
    m_clipboard.PutSong(*Clip(1, {0}, 480));
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kReplacePaste)));
    EXPECT_EQ(Describe(1), "N70@0 N64@480 E@960");
}

TEST_F(CommandPasteTest, EventsAtTickZeroGoAboveTheCursorRowOfTheFocusedEventList) {
    AddNote(Song(), 1, 0, 60);
    AddNote(Song(), 1, 480, 62);
    SetEndOfTrack(Song(), 1, 960);
    Song().SetCurrentTrackIndex(1);
    m_host.m_eventListFocused = true;
    m_host.m_cursorRow = 1;
    m_host.m_insertTick = 5000; // not used on this path
    auto clip = Clip(1, {}, 0);
    AddNote(*clip, 0, 0, 80);
    AddEvent(*clip, 0, 0, std::make_unique<CEventText>("a"));
    AddNote(*clip, 0, 0, 81);
    m_clipboard.PutSong(*clip);
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kInsertPaste)));
    EXPECT_EQ(Describe(1), "N60@0 N80@480 X@480 N81@480 N62@480 E@960");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Describe(1), "N60@0 N62@480 E@960");
}

TEST_F(CommandPasteTest, WithoutSongDataOnTheClipboardThePasteIsRefusedSilently) {
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kPaste)));
    EXPECT_TRUE(m_host.m_messages.m_boxes.empty());
    m_clipboard.PutSong(*Clip(1, {0}, 0));
    m_clipboard.m_openable = false;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kPaste)));
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_host.m_messages.m_boxes[0].text, CString("クリップボードのオープンに失敗しました。"));
}

TEST_F(CommandPasteTest, DamagedClipboardDataIsRefusedWithTheLoadersMessageOnly) {
    CMemFile file;
    Clip(2, {0, 100, 200}, 480)->Save(file, nullptr);
    const std::vector<BYTE> bytes = file.Detach();
    const std::vector<BYTE> cases[] = {
        {},
        std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
        std::vector<BYTE>(bytes.begin(), bytes.begin() + 4),
        std::vector<BYTE>(64, 0xFF),
    };
    const std::vector<BYTE> before = SerializeSong(Song());
    for (const auto& damaged : cases) {
        m_host.m_messages.Clear();
        m_clipboard.PutBytes(damaged);
        EXPECT_FALSE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kInsertPaste)));
        EXPECT_EQ(m_host.m_messages.m_boxes.size(), 1u) << damaged.size();
        EXPECT_FALSE(m_clipboard.m_open);
    }
    EXPECT_EQ(SerializeSong(Song()), before);
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandPasteTest, APartsFileIsPastedAndAMissingOneIsReportedByTheLoader) {
    const std::string path = ::testing::TempDir() + "CommandPasteTest.zmp";
    ASSERT_TRUE(Clip(1, {0, 240}, 480, true)->SaveToFile(path.c_str(), nullptr));
    Song().SetCurrentTrackIndex(2);
    m_host.m_insertTick = 480;
    ASSERT_TRUE(Execute(std::make_unique<CCommandEventPartOpen>(path.c_str(), CCommandEventPaste::kPaste)));
    EXPECT_EQ(UndoName(), CString("パーツ読み込み"));
    EXPECT_EQ(Describe(2), "N70@480 N70@720 E@720");
    // A song file is not a parts file.
    ASSERT_TRUE(Clip(1, {0}, 480)->SaveToFile(path.c_str(), nullptr));
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPartOpen>(path.c_str(), CCommandEventPaste::kPaste)));
    EXPECT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    std::remove(path.c_str());
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPartOpen>(path.c_str(), CCommandEventPaste::kPaste)));
    EXPECT_EQ(m_host.m_messages.m_boxes.size(), 2u);
}

TEST_F(CommandPasteTest, APasteWhoseTicksWouldLeaveTheIntRangeIsRefusedBeforeAnyChange) {
    AddNote(Song(), 1, 0, 60);
    SetEndOfTrack(Song(), 1, 2000000000);
    Song().SetCurrentTrackIndex(1);
    m_clipboard.PutSong(*Clip(1, {0}, 2000000000));
    const std::vector<BYTE> before = SerializeSong(Song());
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kInsertPaste)));
    m_host.m_insertTick = 2000000000;
    EXPECT_FALSE(Execute(std::make_unique<CCommandEventPaste>(CCommandEventPaste::kPaste)));
    EXPECT_EQ(SerializeSong(Song()), before);
}

} // namespace
