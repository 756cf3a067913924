#include <gtest/gtest.h>

#include "song/EventScaleChord.h"
#include "song/ScaleChord.h"
#include "tests/song/EventTestHost.h"

namespace {

const BYTE kKeySet[12] = {12, 5, 5, 13, 5, 5, 14, 5, 5, 5, 5, 5};

TEST(EventScaleChordTest, NamesComeFromTheTablesOrTheCustomName) {
    CEventChord chord;
    CEventScale scale;
    EXPECT_EQ(chord.GetNameText(), "Chord: C Maj");
    EXPECT_EQ(scale.GetNameText(), "Scale: C Natural Major");
    chord.SetRoot(10);
    scale.SetRoot(10);
    EXPECT_EQ(chord.GetNameText(), "Chord: A# Maj");
    EXPECT_EQ(scale.GetNameText(), "Scale: A# Natural Major");
    chord.SetTypeId(135);
    scale.SetTypeId(133);
    EXPECT_EQ(chord.GetNameText(), "Chord: ");
    EXPECT_EQ(scale.GetNameText(), "Scale: ");
    chord.CopyCustomKeySet(kKeySet);
    chord.SetCustomName("X");
    EXPECT_EQ(chord.GetNameText(), "Chord: X");
    EXPECT_EQ(chord.GetDescription(), "コードイベントです。");
    EXPECT_EQ(scale.GetDescription(), "スケールイベントです。");
    EXPECT_EQ(chord.GetUpdateFlags(), 0x10u);
    EXPECT_EQ(scale.GetUpdateFlags(), 0x08u);
    CString text;
    EXPECT_FALSE(chord.GetNameEditText(true, &text));
    EXPECT_FALSE(scale.IsAllowedInTrack(false));
}

TEST(EventScaleChordTest, TheCustomSetAndNameAreStoredOnlyTogether) {
    CEventChord chord;
    chord.SetTick(960);
    chord.SetRoot(3);
    chord.SetTypeId(105);
    chord.CopyCustomKeySet(kKeySet);
    chord.SetCustomName("X");
    auto loaded = StoreAndLoad(chord);
    EXPECT_TRUE(loaded->IsEqual(chord));
    EXPECT_EQ(loaded->GetMemorySize(), chord.GetMemorySize());

    CEventChord plain;
    plain.SetCustomName("dropped");
    auto reloaded = StoreAndLoad(plain);
    EXPECT_EQ(static_cast<CEventChord*>(reloaded.get())->GetCustomName(), "");

    auto damaged = LoadChunks(kEventTypeScale, [](CChunkFile& file) {
        file.WriteByteChunk(CEventScaleChordBase::kChunkRoot, 12);
        file.WriteChunk(CEventScaleChordBase::kChunkKeySet, kKeySet, 11);
    });
    const auto* bounded = static_cast<CEventScale*>(damaged.get());
    EXPECT_EQ(bounded->GetRoot(), 0);
    EXPECT_EQ(bounded->GetCustomKeySet(), nullptr);
}

TEST(EventScaleChordTest, EqualityNeedsTheSameKindAndTheSameSet) {
    CEventChord a;
    CEventChord b;
    EXPECT_TRUE(a.IsEqual(b));
    b.CopyCustomKeySet(kKeySet);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEqual(a));
    a.CopyCustomKeySet(kKeySet);
    EXPECT_TRUE(a.IsEqual(b));
    BYTE other[12];
    std::copy(kKeySet, kKeySet + 12, other);
    other[11] = 6;
    a.CopyCustomKeySet(other);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(CEventScale().IsEqual(CEventChord()));
    auto clone = b.Clone();
    EXPECT_NE(static_cast<CEventChord*>(clone.get())->GetCustomKeySet(), b.GetCustomKeySet());
    EXPECT_TRUE(clone->IsEqual(b));
}

TEST(EventScaleChordTest, EventsAndRecordsConvertBothWays) {
    CChord record;
    record.m_root = 7;
    record.m_typeId = 103;
    record.m_name = "only with a set";
    CEventChord fromRecord(record);
    EXPECT_EQ(fromRecord.GetNameText(), "Chord: G 7th");
    record.SetCustomKeySet(kKeySet);
    CEventChord custom(record);
    auto back = custom.ToChord();
    EXPECT_EQ(back->m_root, 7);
    EXPECT_EQ(back->m_typeId, 103);
    EXPECT_EQ(back->m_name, "only with a set");
    ASSERT_NE(back->GetCustomKeySet(), nullptr);
    EXPECT_TRUE(std::equal(kKeySet, kKeySet + 12, back->GetCustomKeySet()));
    EXPECT_EQ(fromRecord.ToChord()->GetCustomKeySet(), nullptr);
    CScale scaleRecord;
    scaleRecord.m_typeId = 118;
    EXPECT_EQ(CEventScale(scaleRecord).ToScale()->GetName(), "C Major Pentatonic");
}

TEST(EventScaleChordTest, TheSongListsKeepTheLastEventOfAMeasure) {
    CEventTestHost host;
    CCindelData& song = *host.m_song;
    const int measure5 = 4 * 1920;
    auto addChord = [&](int tick, int root) {
        auto chord = std::make_unique<CEventChord>();
        chord->SetRoot(root);
        host.Add(host.Conductor(), tick, std::move(chord));
    };
    addChord(measure5 + 10, 2);
    addChord(measure5 + 900, 4);
    addChord(0, 9);
    host.Add(host.Conductor(), 1920, std::make_unique<CEventScale>());
    song.RebuildChords();
    song.RebuildScales();
    ASSERT_EQ(song.GetChordCount(), 2);
    EXPECT_EQ(song.GetChord(0)->m_measure, 1);
    EXPECT_EQ(song.GetChord(1)->m_measure, 5);
    EXPECT_EQ(song.GetChord(1)->m_root, 4);
    EXPECT_EQ(song.GetChord(1)->m_keyColors[4], CChord::kCodeRoot); // colours are built
    EXPECT_EQ(song.FindChordByMeasure(4), 0);
    EXPECT_EQ(song.FindChordByMeasure(9), 1);
    ASSERT_EQ(song.GetScaleCount(), 1);
    EXPECT_EQ(song.GetScale(0)->m_measure, 2);
    EXPECT_EQ(song.FindScaleByMeasure(1), 0);
    EXPECT_EQ(song.GetScale(1), nullptr);
    EXPECT_EQ(song.AddScale(std::make_unique<CScale>()), 0); // measure 1 goes first
    EXPECT_EQ(song.GetScaleCount(), 2);
}

TEST(EventScaleChordTest, TheDialogEditsAClone) {
    CEventTestHost host;
    host.m_song->SetCurrentTrackIndex(0);
    const int index = host.Add(host.Conductor(), 0, std::make_unique<CEventScale>());
    host.m_dialogEdit = [](CEventBase* event) { static_cast<CEventScale*>(event)->SetRoot(5); };
    host.m_dialogReply = false;
    host.Conductor()->GetEvent(index)->ShowPropertyDialog(index, 0);
    EXPECT_TRUE(host.m_commands.empty());
    host.m_dialogReply = true;
    host.Conductor()->GetEvent(index)->ShowPropertyDialog(index, 0);
    EXPECT_FALSE(host.m_dialogInsert);
    EXPECT_EQ(host.ExecutedCount(), 1);
    EXPECT_EQ(host.Conductor()->GetEvent(index)->GetNameText(), "Scale: F Natural Major");
}

} // namespace
