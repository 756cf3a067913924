#include <gtest/gtest.h>

#include <vector>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"

namespace {

std::vector<BYTE> Chunk(WORD id, const std::vector<BYTE>& payload) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteChunk(id, payload.data(), static_cast<DWORD>(payload.size()));
    return memory.Detach();
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Reads a stored stream the way a track reads its chunk 1010.
void Read(CPianoRollOnionskin& skin, const std::vector<BYTE>& stream) {
    CMemFile memory(stream.data(), static_cast<UINT>(stream.size()));
    CFileUtility file;
    file.Attach(&memory, false);
    skin.ReadStored(file, static_cast<DWORD>(stream.size()));
}

std::vector<BYTE> Written(const CPianoRollOnionskin& skin) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    skin.Write(file);
    return memory.Detach();
}

std::vector<WORD> List(const CWordArray& tracks) {
    return tracks.Items();
}

// A song of count tracks (0 the conductor) whose current track is current.
std::unique_ptr<CCindelData> CreateSong(int count, int current) {
    auto song = std::make_unique<CCindelData>();
    for (int t = 0; t < count; ++t)
        song->InsertTrack(t)->SetConductor(t == 0);
    song->SetCurrentTrackIndex(current);
    return song;
}

} // namespace

TEST(PianoRollOnionskinTest, ANewSettingIsOffInModeZeroAndWritesOnlyItsFlagAndMode) {
    CPianoRollOnionskin skin;
    EXPECT_EQ(skin.m_bOn, 0);
    EXPECT_EQ(skin.m_nMode, CPianoRollOnionskin::kModePrevious);
    EXPECT_TRUE(skin.m_tracks.IsEmpty());
    EXPECT_EQ(Written(skin), Join({Chunk(1000, {0}), Chunk(1001, {0})}));
}

TEST(PianoRollOnionskinTest, ASingleTrackChunkIsReadAsTheListAndWrittenBackAsAList) {
    CPianoRollOnionskin skin;
    Read(skin, Join({Chunk(1002, {7, 1})}));
    EXPECT_EQ(List(skin.m_tracks), std::vector<WORD>{0x107});
    EXPECT_EQ(skin.m_bOn, 0);
    skin.m_bOn = 1;
    skin.m_nMode = CPianoRollOnionskin::kModeListed;
    EXPECT_EQ(Written(skin), Join({Chunk(1000, {1}), Chunk(1001, {2}), Chunk(1003, {7, 1})}));
}

TEST(PianoRollOnionskinTest, StoredListsAreReadByWholeWordsAndReplaceWhatCameBefore) {
    struct SCase {
        std::vector<BYTE> stream;
        std::vector<WORD> tracks;
        BYTE on;
        BYTE mode;
    } cases[] = {
        {Join({Chunk(1000, {1}), Chunk(1001, {2}), Chunk(1003, {3, 0, 9, 0})}), {3, 9}, 1, 2},
        // An odd byte is skipped; a list shorter than one word is empty.
        {Join({Chunk(1003, {3, 0, 9})}), {3}, 0, 0},
        {Join({Chunk(1002, {4, 0}), Chunk(1003, {5})}), {}, 0, 0},
        {Join({Chunk(1003, {1, 0, 2, 0}), Chunk(1002, {6, 0})}), {6}, 0, 0},
        // Unknown chunks are skipped; a flag byte other than 0 reads as on.
        {Join({Chunk(1234, {1, 2, 3}), Chunk(1000, {5}), Chunk(1001, {3})}), {}, 1, 3},
        // A chunk that runs past the stream ends the reading; what came before counts.
        {Join({Chunk(1000, {1}), Chunk(1003, {8, 0}), {0xE9, 0x03, 0x40, 0, 0, 0, 1}}), {8}, 1, 0},
        {{0xE8, 0x03, 0x01}, {}, 0, 0},
        {{}, {}, 0, 0},
    };
    for (const SCase& c : cases) {
        CPianoRollOnionskin skin;
        skin.m_tracks.Add(99); // a read starts from an empty list
        Read(skin, c.stream);
        EXPECT_EQ(List(skin.m_tracks), c.tracks) << c.stream.size();
        EXPECT_EQ(skin.m_bOn, c.on) << c.stream.size();
        EXPECT_EQ(skin.m_nMode, c.mode) << c.stream.size();
    }
}

TEST(PianoRollOnionskinTest, ADamagedSettingInATrackKeepsTheTrackChunksAfterIt) {
    CMemFile memory;
    CChunkFile out;
    out.Attach(&memory, false);
    out.BeginChunk(CTrack::kChunkOnionSkin);
    out.WriteByteChunk(CPianoRollOnionskin::kChunkOn, 1);
    const BYTE damaged[] = {0xEB, 0x03, 0xFF, 0xFF, 0xFF, 0x7F, 2}; // chunk 1003 claiming 2 GB
    out.Write(damaged, sizeof damaged);
    out.EndChunk();
    out.WriteByteChunk(CTrack::kChunkChannel, 9);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    CTrack track;
    track.ReadChunks(out, size);
    EXPECT_EQ(track.GetOnionskin()->m_bOn, 1);
    EXPECT_TRUE(track.GetOnionskin()->m_tracks.IsEmpty());
    EXPECT_EQ(track.GetChannel(), 9);
}

TEST(PianoRollOnionskinTest, TheShownTracksFollowTheModeAroundTheCurrentTrack) {
    struct SCase {
        const char* what;
        BYTE mode;
        int current;
        std::vector<WORD> listed;
        BOOL excludeCurrent;
        std::vector<WORD> shown;
    } cases[] = {
        {"previous", 0, 2, {}, FALSE, {1}},
        {"previous of the first", 0, 0, {}, FALSE, {}},
        {"previous of the conductor's follower", 0, 1, {}, TRUE, {0}},
        {"next", 1, 2, {}, TRUE, {3}},
        {"next of the last", 1, 4, {}, FALSE, {}},
        {"listed", 2, 1, {4, 2, 9, 5, 1}, FALSE, {4, 2, 1}},
        {"listed without the current", 2, 1, {4, 2, 9, 5, 1}, TRUE, {4, 2}},
        {"listed, empty", 2, 1, {}, FALSE, {}},
        {"no current track", 0, 7, {}, FALSE, {}},
        {"unknown mode", 9, 2, {1}, FALSE, {}},
    };
    for (const SCase& c : cases) {
        const std::unique_ptr<CCindelData> song = CreateSong(5, c.current);
        CPianoRollOnionskin skin;
        skin.m_nMode = c.mode;
        skin.m_tracks.Items() = c.listed;
        CWordArray shown;
        EXPECT_EQ(skin.GetSkinTracks(&shown, song.get(), c.excludeCurrent), !c.shown.empty()) << c.what;
        EXPECT_EQ(List(shown), c.shown) << c.what;
    }
}

TEST(PianoRollOnionskinTest, TheSameColourModeNeedsAChosenColourOnTheCurrentTrack) {
    const std::unique_ptr<CCindelData> song = CreateSong(6, 2);
    const BYTE colors[] = {255, 3, 3, 255, 3, 1};
    for (int t = 0; t < 6; ++t)
        song->GetTrack(t)->SetOnionSkinColor(colors[t]);
    CPianoRollOnionskin skin;
    skin.m_nMode = CPianoRollOnionskin::kModeSameColor;
    CWordArray shown;
    EXPECT_TRUE(skin.GetSkinTracks(&shown, song.get(), FALSE));
    EXPECT_EQ(List(shown), (std::vector<WORD>{1, 2, 4}));
    shown.RemoveAll();
    EXPECT_TRUE(skin.GetSkinTracks(&shown, song.get(), TRUE));
    EXPECT_EQ(List(shown), (std::vector<WORD>{1, 4}));

    // Automatic on the current track shows nothing, although other tracks are automatic too.
    song->SetCurrentTrackIndex(3);
    shown.RemoveAll();
    EXPECT_FALSE(skin.GetSkinTracks(&shown, song.get(), TRUE));
    EXPECT_TRUE(shown.IsEmpty());

    // The tracks are appended: what out held before counts for the answer.
    shown.Add(42);
    EXPECT_TRUE(skin.GetSkinTracks(&shown, song.get(), TRUE));
    EXPECT_EQ(List(shown), std::vector<WORD>{42});
}

TEST(PianoRollOnionskinTest, SortingTouchesOnlyASkinThatIsOn) {
    CPianoRollOnionskin skin;
    skin.m_tracks.Items() = {5, 2, 9};
    skin.SortTracks();
    EXPECT_EQ(List(skin.m_tracks), (std::vector<WORD>{5, 2, 9}));
    skin.m_bOn = 1;
    skin.SortTracks();
    EXPECT_EQ(List(skin.m_tracks), (std::vector<WORD>{2, 5, 9}));
    EXPECT_EQ(skin.m_bOn, 1);
    skin.m_tracks.RemoveAll();
    skin.SortTracks();
    EXPECT_EQ(skin.m_bOn, 0);
}

TEST(PianoRollOnionskinTest, CopiesTakeTheFlagTheModeAndTheList) {
    CPianoRollOnionskin skin;
    skin.m_bOn = 1;
    skin.m_nMode = CPianoRollOnionskin::kModeListed;
    skin.m_tracks.Items() = {3, 1};
    CPianoRollOnionskin copy(skin);
    CPianoRollOnionskin assigned;
    assigned = skin;
    for (const CPianoRollOnionskin* other : {&copy, &assigned}) {
        EXPECT_EQ(other->m_bOn, 1);
        EXPECT_EQ(other->m_nMode, CPianoRollOnionskin::kModeListed);
        EXPECT_EQ(List(other->m_tracks), (std::vector<WORD>{3, 1}));
    }
    CPianoRollOnionskin& self = assigned;
    assigned = self;
    EXPECT_EQ(List(assigned.m_tracks), (std::vector<WORD>{3, 1}));
}
