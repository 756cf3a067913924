#include <gtest/gtest.h>

#include "editing/SearchChord.h"
#include "song/EventMisc.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"

namespace {

constexpr WORD kC = 1 << 0;
constexpr WORD kD = 1 << 2;
constexpr WORD kE = 1 << 4;
constexpr WORD kG = 1 << 7;

// The output pane and the measure-link expansion of the application.
class CSearchHost : public CEditingTestHost {
public:
    struct SLine {
        UINT iconFlags;
        CString text;
        int startTick;
        int endTick;
    };
    void ClearOutputPane() override {
        ++m_clearCount;
        m_lines.clear();
    }
    void ShowOutputPane() override { ++m_showCount; }
    void OutputLineWithTickRange(UINT iconFlags, const CString& text, int startTick, int endTick) override {
        m_lines.push_back(SLine{iconFlags, text, startTick, endTick});
    }
    // Stands in for the expansion: every measure link becomes an E from its tick to the next bar.
    void ExpandMeasureLinks(CCindelData* song) override {
        m_expandedSong = song;
        for (int t = 0; t < song->GetTrackCount(); ++t) {
            CTrack* track = song->GetTrack(t);
            for (int i = track->GetEventCount() - 1; i >= 0; --i) {
                if (track->GetEvent(i)->GetType() != kEventTypeMeasureLink)
                    continue;
                const int tick = track->GetEvent(i)->GetTick();
                track->RemoveEvent(i);
                track->InsertEvent(tick, std::make_unique<CEventNote>(64, 100, 1920));
            }
        }
    }

    std::vector<SLine> m_lines;
    int m_clearCount = 0;
    int m_showCount = 0;
    CCindelData* m_expandedSong = nullptr;
};

class SearchChordTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.SetSong(CreateTestSong(4)); }
    CCindelData& Song() { return *m_host.m_song; }
    void Search(WORD mask) {
        CSearchChord search(mask);
        search.Search();
    }
    std::vector<std::pair<int, int>> Found() {
        std::vector<std::pair<int, int>> ranges;
        for (const auto& line : m_host.m_lines)
            ranges.emplace_back(line.startTick, line.endTick);
        return ranges;
    }
    bool SaidNothingFound() {
        return m_host.m_messages.m_boxes.size() == 1 &&
               m_host.m_messages.m_boxes[0].text == CString("対象の和音は見つかりませんでした。") &&
               (m_host.m_messages.m_boxes[0].type & MB_ICONMASK) == MB_ICONINFORMATION;
    }

    CSearchHost m_host;
};

TEST_F(SearchChordTest, AMaskOfOnePitchClassIsRefused) {
    AddNote(Song(), 1, 0, 60, 100, 960);
    Search(kC | 0x1000); // bits above 11 do not count
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_host.m_messages.m_boxes[0].text, CString("音階を2つ以上指定してください。"));
    EXPECT_TRUE(m_host.m_lines.empty());
}

TEST_F(SearchChordTest, AHeldTriadOnThreeTracksGivesOneLineWithItsRange) {
    AddNote(Song(), 1, 0, 60, 100, 960);
    AddNote(Song(), 2, 0, 64, 100, 960);
    AddNote(Song(), 3, 0, 67, 100, 960);
    Search(kC | kE | kG);
    ASSERT_EQ(m_host.m_lines.size(), 1u);
    EXPECT_EQ(
        m_host.m_lines[0].text,
        CString(
            "和音を検出しました: 範囲(1:1:0)-(1:3:0) （ここをダブルクリックすると該当範囲へ移動します）"));
    EXPECT_EQ(m_host.m_lines[0].iconFlags, MB_ICONINFORMATION);
    EXPECT_EQ(Found(), (std::vector<std::pair<int, int>>{{0, 960}}));
    EXPECT_EQ(m_host.m_clearCount, 1);
    EXPECT_EQ(m_host.m_showCount, 1);
    EXPECT_TRUE(m_host.m_messages.m_boxes.empty());
    // Without beats in positions.
    m_host.m_useBeat = false;
    Search(kC | kE | kG);
    ASSERT_EQ(m_host.m_lines.size(), 1u);
    EXPECT_EQ(
        m_host.m_lines[0].text,
        CString("和音を検出しました: 範囲(1:0)-(1:960) （ここをダブルクリックすると該当範囲へ移動します）"));
}

TEST(SearchChordOutputTest, WithoutAnOutputPaneTheLinesGoToTheOutputLineService) {
    CEditingTestHost host;
    AddNote(*host.m_song, 1, 0, 60, 100, 480);
    AddNote(*host.m_song, 2, 0, 64, 100, 480);
    CSearchChord search(kC | kE);
    search.Search();
    ASSERT_EQ(host.m_messages.m_lines.size(), 1u);
    EXPECT_EQ(host.m_messages.m_lines[0].iconFlags, MB_ICONINFORMATION);
    EXPECT_EQ(
        host.m_messages.m_lines[0].text,
        CString(
            "和音を検出しました: 範囲(1:1:0)-(1:2:0) （ここをダブルクリックすると該当範囲へ移動します）"));
    ASSERT_EQ(search.GetFound().GetSize(), 1);
    EXPECT_EQ(search.GetFound()[0].length, 480);
}

TEST_F(SearchChordTest, TouchingStretchesMergeAndOnlyTheSharedTimeCounts) {
    AddNote(Song(), 1, 0, 60, 100, 480);
    AddNote(Song(), 2, 0, 64, 100, 480);
    AddNote(Song(), 1, 480, 60, 100, 480);
    AddNote(Song(), 2, 480, 64, 100, 480);
    AddNote(Song(), 3, 3000, 60, 100, 1000); // C from 3000, E from 3500: [3500, 4000)
    AddNote(Song(), 4, 3500, 76, 100, 1000);
    Search(kC | kE);
    EXPECT_EQ(Found(), (std::vector<std::pair<int, int>>{{0, 960}, {3500, 4000}}));
}

// The tracks are searched in turn, so a stretch can be found after one that lies later: it
// merges with that one where it touches it, as with an earlier one, and where it overlaps it.
TEST_F(SearchChordTest, AStretchFoundAfterALaterOneMergesWithItWhereItTouchesOrOverlaps) {
    struct SCase {
        int laterStart; // the C of track 1 and the E of track 2 sound together from here to 1500
        std::vector<std::pair<int, int>> found;
    };
    const SCase cases[] = {
        {1000, {{500, 1500}}}, // [500, 1000) touches [1000, 1500)
        {900, {{500, 1500}}},  // overlaps it
        {1100, {{500, 1000}, {1100, 1500}}},
    };
    for (const SCase& c : cases) {
        SetUp();
        m_host.m_lines.clear();
        AddNote(Song(), 1, c.laterStart, 60, 100, 1500 - c.laterStart); // C with track 2's E: found first
        AddNote(Song(), 2, 500, 64, 100, 1000);                         // E, and with track 3's C: found next
        AddNote(Song(), 3, 500, 72, 100, 500);
        Search(kC | kE);
        EXPECT_EQ(Found(), c.found) << "the later stretch from " << c.laterStart;
    }
}

TEST_F(SearchChordTest, TheLaterNotesOfTheSameTrackCount) {
    AddNote(Song(), 1, 0, 60, 100, 960);
    AddNote(Song(), 1, 240, 64, 100, 240);
    AddNote(Song(), 1, 720, 67, 100, 480); // G is not searched
    Search(kC | kE);
    EXPECT_EQ(Found(), (std::vector<std::pair<int, int>>{{240, 480}}));
}

TEST_F(SearchChordTest, RhythmAndConductorTracksNeverCount) {
    AddNote(Song(), 1, 0, 60, 100, 960);
    Song().GetTrack(2)->SetRhythm(true);
    AddNote(Song(), 2, 0, 64, 100, 960);
    Song().GetTrack(0)->SetConductor(false); // still the conductor track by its place
    AddNote(Song(), 0, 0, 64, 100, 960);
    Search(kC | kE);
    EXPECT_TRUE(m_host.m_lines.empty());
    EXPECT_TRUE(SaidNothingFound());
}

TEST_F(SearchChordTest, AKeyShiftMovesThePitchClass) {
    AddNote(Song(), 1, 0, 60, 100, 960);
    AddNote(Song(), 2, 0, 62, 100, 960); // D, played as E
    Song().GetTrack(2)->SetKeyShift(2);
    Search(kC | kE);
    EXPECT_EQ(Found(), (std::vector<std::pair<int, int>>{{0, 960}}));
    m_host.m_lines.clear();
    Search(kC | kD);
    EXPECT_TRUE(m_host.m_lines.empty());
}

TEST_F(SearchChordTest, MeasureLinksAreSearchedInAnExpandedCopy) {
    AddNote(Song(), 1, 1920, 60, 100, 1920);
    auto link = std::make_unique<CEventMeasureLink>();
    link->SetLinkedBar(1);
    AddEvent(Song(), 2, 1920, std::move(link));
    const auto before = SerializeSong(Song());
    Search(kC | kE);
    ASSERT_NE(m_host.m_expandedSong, nullptr);
    EXPECT_NE(m_host.m_expandedSong, m_host.m_song.get());
    EXPECT_EQ(Found(), (std::vector<std::pair<int, int>>{{1920, 3840}}));
    EXPECT_EQ(SerializeSong(Song()), before);
}

TEST_F(SearchChordTest, TheRangesFoundAreExactlyTheTicksAtWhichTheWholeMaskSounds) {
    // Interleaved notes of varied lengths on three tracks, compared tick by tick.
    for (int n = 0; n < 150; ++n) {
        AddNote(Song(), 1, n * 100, 60 + 12 * (n % 3), 100, 50 + (n * 37) % 400);
        AddNote(Song(), 2, n * 100 + 30, n % 4 == 0 ? 67 : 64, 100, 20 + (n * 53) % 300);
        if (n % 5 == 0)
            AddNote(Song(), 3, n * 100 + 70, 72, 100, 10 + (n * 29) % 700);
    }
    Search(kC | kE);
    std::vector<std::pair<int, int>> expected;
    for (int tick = 0; tick < 20000; ++tick) {
        WORD sounding = 0;
        for (int t = 1; t <= 3; ++t) {
            const CTrack* track = Song().GetTrack(t);
            for (int i = 0; i < track->GetEventCount(); ++i) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetType() != kEventTypeNote)
                    continue;
                const auto* note = static_cast<const CEventNote*>(event);
                if (note->GetTick() <= tick && tick < note->GetTick() + note->GetGate())
                    sounding |= static_cast<WORD>(1 << (note->GetKey() % 12));
            }
        }
        if ((sounding & (kC | kE)) != (kC | kE))
            continue;
        if (!expected.empty() && expected.back().second == tick)
            expected.back().second = tick + 1;
        else
            expected.emplace_back(tick, tick + 1);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Found(), expected);
}

} // namespace
