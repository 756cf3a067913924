#include <gtest/gtest.h>

#include <deque>

#include "editing/CommandTrack.h"
#include "editing/SelectionTrack.h"
#include "tests/editing/ViewTestHost.h"

namespace {

class CommandTrackTest : public ViewCommandTest {
protected:
    // A song of count normal tracks named "Track 1"..; track i plays note 60 + i at tick i.
    void BuildSong(int count) {
        m_host.SetSong(CreateTestSong(count));
        for (int t = 1; t <= count; ++t)
            AddNote(Song(), t, t, 60 + t);
    }
    // The track names in order, "C 1 2 ..." (C the conductor).
    std::string Order() {
        std::string text;
        for (int t = 0; t < Song().GetTrackCount(); ++t) {
            const CString& name = Track(t).GetName();
            text += (text.empty() ? "" : " ") + (t == 0 ? std::string("C") : name.Mid(6).Str());
        }
        return text;
    }
    void Choose(int current, std::initializer_list<WORD> labels) {
        Song().SetCurrentTrackIndex(current);
        Song().GetTrackLabels().Clear();
        for (WORD label : labels)
            Song().GetTrackLabels().Add(label);
    }
    std::vector<WORD> Labels() {
        const auto& indices = Song().GetTrackLabels().GetIndices();
        return std::vector<WORD>(indices.begin(), indices.end());
    }
    void ListOnionskin(int track, std::vector<WORD> tracks) {
        CPianoRollOnionskin* setting = Track(track).GetOnionskin();
        setting->m_bOn = 1;
        setting->m_nMode = CPianoRollOnionskin::kModeListed;
        setting->m_tracks.Items() = std::move(tracks);
    }
    std::vector<WORD> Listed(int track) { return Track(track).GetOnionskin()->m_tracks.Items(); }
};

TEST_F(CommandTrackTest, DeletingTheConductorIsRefusedAndDeletedTracksComeBackWithCurrentAndLabels) {
    BuildSong(6);
    Choose(0, {});
    EXPECT_FALSE(Execute(std::make_unique<CCommandTrackDelete>()));
    EXPECT_FALSE(Execute(std::make_unique<CCommandTrackDeleteSingle>(0)));
    EXPECT_FALSE(Execute(std::make_unique<CCommandTrackDeleteSingle>(7)));
    m_host.Select(std::make_unique<CSelectionAllTrack>(0, 100));
    Choose(2, {5});
    const std::vector<BYTE> before = SerializeSong(Song());
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackDelete>()));
    EXPECT_EQ(UndoName(), CString("トラックの削除"));
    EXPECT_EQ(Order(), "C 1 3 4 6");
    EXPECT_TRUE(Labels().empty());
    EXPECT_FALSE(m_host.m_selection->HasSelection());
    EXPECT_GT(m_host.m_tracksChangedCount, 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SerializeSong(Song()), before);
    EXPECT_EQ(Song().GetCurrentTrackIndex(), 2);
    EXPECT_EQ(Labels(), std::vector<WORD>{5});
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Order(), "C 1 3 4 6");
}

TEST_F(CommandTrackTest, DeletingTheLastTrackWhileCurrentMakesTheNewLastTrackCurrent) {
    BuildSong(3);
    Choose(3, {1});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackDeleteSingle>(3)));
    EXPECT_EQ(Song().GetCurrentTrackIndex(), 2);
    EXPECT_TRUE(Labels().empty());
}

TEST_F(CommandTrackTest, InsertingMakesOneTrackPerTrackConcernedAfterTheLastOfThem) {
    BuildSong(5);
    Choose(1, {2, 4});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackInsert>()));
    EXPECT_EQ(UndoName(), CString("トラックの挿入"));
    ASSERT_EQ(Song().GetTrackCount(), 9);
    for (int t = 5; t <= 7; ++t) {
        EXPECT_EQ(Describe(t), "E@0");
        EXPECT_EQ(Track(t).GetDefaultGate(), 480); // the resolution
    }
    EXPECT_EQ(Describe(8), "N65@5 E@5");
    EXPECT_EQ(Song().GetCurrentTrackIndex(), 1);
    // Channels 1..5 are taken by the conductor (A1) and tracks 1..5 (A1..A5).
    EXPECT_EQ(Track(5).GetChannel(), 5);
    EXPECT_EQ(Track(6).GetChannel(), 6);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Song().GetTrackCount(), 6);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Song().GetTrackCount(), 9);
}

TEST_F(CommandTrackTest, ANewTrackTakesTheFirstFreePortAndChannelAndChannelTenMakesItARhythmTrack) {
    BuildSong(16);
    for (int t = 1; t <= 16; ++t)
        Track(t).SetChannel(t - 1);
    Choose(16, {});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackInsert>()));
    EXPECT_EQ(Track(17).GetPort(), 1);
    EXPECT_EQ(Track(17).GetChannel(), 0);
    EXPECT_FALSE(Track(17).IsRhythm());

    BuildSong(9);
    Choose(9, {});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackInsert>()));
    EXPECT_EQ(Track(10).GetChannel(), 9);
    EXPECT_TRUE(Track(10).IsRhythm());
}

TEST_F(CommandTrackTest, WithSharedSettingsANewTrackCopiesTheCurrentTracksDefaultsAndOnionSkin) {
    BuildSong(3);
    Track(2).SetDefaultVelocity(77);
    Track(2).SetDefaultGate(123);
    ListOnionskin(2, {3});
    m_host.m_saveDefaultsPerTrack = false;
    m_host.m_saveOnionskinPerTrack = false;
    Choose(2, {});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackInsert>()));
    EXPECT_EQ(Track(3).GetDefaultVelocity(), 77);
    EXPECT_EQ(Track(3).GetDefaultGate(), 123);
    // The copied list follows the listed track, which moved from 3 to 4.
    EXPECT_EQ(Listed(3), std::vector<WORD>{4});
    EXPECT_EQ(Listed(2), std::vector<WORD>{4});
}

TEST_F(CommandTrackTest, MovesOfTheConductorToTheTopOrOfABlockOntoItselfAreRefused) {
    struct SCase {
        int current;
        std::vector<WORD> labels;
        int target;
        bool allowed;
    } cases[] = {
        {3, {4}, 3, false}, {3, {4}, 4, false}, {3, {4}, 5, false}, {3, {4}, 6, true},  {3, {4}, 2, true},
        {3, {}, -1, false}, {3, {}, 0, false},  {0, {}, 3, false},  {3, {0}, 5, false}, {3, {5}, 4, true},
    };
    for (const SCase& c : cases) {
        BuildSong(6);
        Song().SetCurrentTrackIndex(c.current);
        for (WORD label : c.labels)
            Song().GetTrackLabels().Add(label);
        EXPECT_EQ(Execute(std::make_unique<CCommandTrackMove>(c.target)), c.allowed)
            << c.current << " " << c.target;
    }
}

TEST_F(CommandTrackTest, MovedTracksTakeTheCurrentTrackAndLabelsAlongAndUndoPutsThemBack) {
    BuildSong(6);
    Choose(3, {5});
    const std::vector<BYTE> before = SerializeSong(Song());
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackMove>(4)));
    EXPECT_EQ(UndoName(), CString("トラックの移動"));
    EXPECT_EQ(Order(), "C 1 2 3 5 4 6");
    EXPECT_EQ(Song().GetCurrentTrackIndex(), 3);
    EXPECT_EQ(Labels(), std::vector<WORD>{4});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SerializeSong(Song()), before);
    EXPECT_EQ(Song().GetCurrentTrackIndex(), 3);
    EXPECT_EQ(Labels(), std::vector<WORD>{5});

    Choose(1, {2});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackMove>(7)));
    EXPECT_EQ(Order(), "C 3 4 5 6 1 2");
    EXPECT_EQ(Song().GetCurrentTrackIndex(), 5);
}

TEST_F(CommandTrackTest, OnionSkinListsFollowMovedTracksAndUndoRestoresTheReferencesADeletionDropped) {
    BuildSong(6);
    ListOnionskin(1, {4});
    ListOnionskin(6, {2, 4});
    Choose(2, {});
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackDelete>()));
    EXPECT_EQ(Listed(1), std::vector<WORD>{3});
    EXPECT_EQ(Listed(5), std::vector<WORD>{3});
    const std::vector<BYTE> afterFirst = SerializeSong(Song());
    Choose(3, {}); // the former track 4
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackDelete>()));
    EXPECT_TRUE(Listed(1).empty());
    EXPECT_EQ(Track(1).GetOnionskin()->m_bOn, 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SerializeSong(Song()), afterFirst);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Listed(6), (std::vector<WORD>{2, 4}));
}

TEST_F(CommandTrackTest, PropertyChangesSwapExactlyAlsoWithTwoEntriesForOneTrack) {
    BuildSong(2);
    const std::vector<BYTE> before = SerializeSong(Song());
    EXPECT_FALSE(Execute(std::make_unique<CCommandTrackProperty>()));
    EXPECT_TRUE(Execute(std::make_unique<CCommandTrackProperty>(true)));
    auto command = std::make_unique<CCommandTrackProperty>();
    CTrack first;
    CopyTrackProperties(&first, &Track(1));
    first.SetName("First");
    first.SetKeyShift(5);
    CTrack second;
    CopyTrackProperties(&second, &first);
    second.SetName("Second");
    command->AddProperty(1, first);
    command->AddProperty(1, second);
    ASSERT_TRUE(Execute(std::move(command)));
    EXPECT_EQ(UndoName(), CString("トラックのプロパティ"));
    EXPECT_EQ(Track(1).GetName(), CString("Second"));
    EXPECT_EQ(Track(1).GetKeyShift(), 5);
    EXPECT_EQ(Describe(1), "N61@1 E@1"); // never the events
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SerializeSong(Song()), before);
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Track(1).GetName(), CString("Second"));
}

// The default-track dialog's prepared tracks.
class CPrepared : public IDefaultTrackSource {
public:
    int GetPreparedTrackCount() const override { return static_cast<int>(m_tracks.size()); }
    std::unique_ptr<CTrack> RemoveHeadTrack() override {
        if (m_tracks.empty())
            return nullptr;
        auto track = std::move(m_tracks.front());
        m_tracks.pop_front();
        return track;
    }
    std::deque<std::unique_ptr<CTrack>> m_tracks;
};

TEST_F(CommandTrackTest, PreparedDefaultTracksAreAppendedAndNothingPreparedIsRefused) {
    BuildSong(2);
    CPrepared prepared;
    EXPECT_FALSE(Execute(std::make_unique<CCommandTrackInsertDefault>(&prepared)));
    for (int i = 0; i < 2; ++i) {
        auto track = std::make_unique<CTrack>();
        track->SetName("Default");
        track->InsertEvent(0, std::make_unique<CEventEndOfTrack>());
        prepared.m_tracks.push_back(std::move(track));
    }
    ASSERT_TRUE(Execute(std::make_unique<CCommandTrackInsertDefault>(&prepared)));
    EXPECT_EQ(UndoName(), CString("デフォルトトラックの挿入"));
    ASSERT_EQ(Song().GetTrackCount(), 5);
    EXPECT_EQ(Track(4).GetName(), CString("Default"));
    EXPECT_EQ(Track(4).GetDefaultGate(), 480);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Song().GetTrackCount(), 3);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Track(3).GetName(), CString("Default"));
}

} // namespace
