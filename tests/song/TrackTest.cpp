#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventText.h"
#include "song/Track.h"

namespace {

CEventNote* NoteAt(const CTrack& track, int index) {
    return static_cast<CEventNote*>(track.GetEvent(index));
}

std::unique_ptr<CEventNote> Note(int key, int gate = 100) {
    return std::make_unique<CEventNote>(key, 100, gate);
}

// Writes a track with write and reads it into a new one.
template <class Writer> std::unique_ptr<CTrack> LoadTrack(Writer write) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    auto track = std::make_unique<CTrack>();
    track->ReadChunks(file, size);
    return track;
}

} // namespace

TEST(TrackTest, ANewEventFollowsTheEventsAtItsTickButStaysBeforeTheEndOfTrack) {
    CTrack track;
    track.InsertEvent(0, Note(60));
    for (int key = 61; key < 64; ++key)
        track.InsertEvent(480, Note(key));
    track.InsertEvent(480, std::make_unique<CEventEndOfTrack>());
    ASSERT_EQ(track.GetEventCount(), 5);
    EXPECT_EQ(track.InsertEvent(480, Note(70)), 4);
    EXPECT_EQ(NoteAt(track, 4)->GetKey(), 70);
    EXPECT_EQ(track.GetEvent(5)->GetType(), kEventTypeEndOfTrack);
}

TEST(TrackTest, PlacedNotesOrderByKeyAndStayBeforeTheEndOfTrack) {
    CTrack track;
    track.InsertEvent(0, std::make_unique<CEventText>("t"));
    track.InsertEventPlaced(0, Note(64), 1);
    track.InsertEventPlaced(0, Note(60), 1);
    track.InsertEventPlaced(0, Note(62), 1);
    track.InsertEvent(0, std::make_unique<CEventEndOfTrack>());
    track.InsertEventPlaced(0, Note(70), 1);
    ASSERT_EQ(track.GetEventCount(), 6);
    EXPECT_EQ(track.GetEvent(0)->GetType(), kEventTypeText);
    EXPECT_EQ(NoteAt(track, 1)->GetKey(), 60);
    EXPECT_EQ(NoteAt(track, 2)->GetKey(), 62);
    EXPECT_EQ(NoteAt(track, 3)->GetKey(), 64);
    EXPECT_EQ(NoteAt(track, 4)->GetKey(), 70);
    EXPECT_EQ(track.GetEvent(5)->GetType(), kEventTypeEndOfTrack);

    CTrack descending;
    descending.InsertEventPlaced(0, Note(60), 2);
    descending.InsertEventPlaced(0, Note(64), 2);
    descending.InsertEventPlaced(0, Note(62), 2);
    EXPECT_EQ(NoteAt(descending, 0)->GetKey(), 64);
    EXPECT_EQ(NoteAt(descending, 1)->GetKey(), 62);
    EXPECT_EQ(NoteAt(descending, 2)->GetKey(), 60);
}

TEST(TrackTest, InsertKeepEndMovesTheEndOfTrackToALaterTickAndKeepsItLast) {
    CTrack track;
    track.InsertEvent(0, Note(60));
    track.InsertEvent(480, std::make_unique<CEventEndOfTrack>());
    EXPECT_EQ(track.InsertEventKeepEnd(960, Note(62)), 1);
    ASSERT_EQ(track.GetEventCount(), 3);
    EXPECT_EQ(track.GetEvent(2)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(track.GetEvent(2)->GetTick(), 960);
    // An earlier insert leaves the End of Track where it is.
    track.InsertEventKeepEnd(100, Note(64));
    EXPECT_EQ(track.GetEvent(3)->GetTick(), 960);
    EXPECT_EQ(track.InsertEventBefore(1, Note(65)), 100);
}

TEST(TrackTest, LowerBoundAndStepsFollowTheTicks) {
    CTrack track;
    EXPECT_EQ(track.FindFirstEventAtTick(5), 0);
    EXPECT_EQ(track.GetLastTick(), 0);
    track.InsertEvent(100, Note(60));
    track.InsertEvent(100, Note(61));
    track.InsertEvent(300, Note(62));
    track.InsertEvent(400, std::make_unique<CEventEndOfTrack>());
    EXPECT_EQ(track.FindFirstEventAtTick(0), 0);
    EXPECT_EQ(track.FindFirstEventAtTick(100), 0);
    EXPECT_EQ(track.FindFirstEventAtTick(101), 2);
    EXPECT_EQ(track.FindFirstEventAtTick(401), 4);
    EXPECT_EQ(track.GetStep(0), 0);
    EXPECT_EQ(track.GetStep(1), 200);
    EXPECT_EQ(track.GetStep(2), 100); // the distance to the End of Track
    EXPECT_EQ(track.GetStep(3), -1);
    EXPECT_EQ(track.GetLastTick(), 400);
    EXPECT_EQ(track.GetEvent(4), nullptr);
    EXPECT_EQ(track.GetEvent(-1), nullptr);
}

TEST(TrackTest, DisplayNamesShowPortLetterAndChannelFromOne) {
    CTrack track;
    track.SetPort(2);
    track.SetChannel(9);
    track.SetName("Bass");
    EXPECT_EQ(track.GetDisplayName(false), CString("C10 Bass"));
    EXPECT_EQ(track.GetDisplayName(true), CString("C10 Bass"));
    track.SetConductor(true);
    EXPECT_EQ(track.GetDisplayName(true), CString("Bass"));
    EXPECT_EQ(track.GetIconIndex(), 96);
}

TEST(TrackTest, SoloKeyTwiceRestoresTheMaskWithoutMutes) {
    CTrack track;
    track.SoloKey(36);
    EXPECT_FALSE(track.IsKeyMuted(36));
    EXPECT_TRUE(track.IsKeyMuted(35));
    EXPECT_TRUE(track.IsKeyMuted(127));
    track.SoloKey(36);
    for (int key = 0; key < 128; ++key)
        EXPECT_FALSE(track.IsKeyMuted(key));
    track.SetKeyMute(9, true);
    EXPECT_EQ(track.GetKeyMutes()[1], 0x02);
}

TEST(TrackTest, DrumNamesComeFromTheNamedBankOrTheDefaultTable) {
    CSongTestHost host;
    host.m_bankDrumNames.SetSize(128);
    host.m_bankDrumNames[36] = "Kick";
    host.m_defaultDrumNames.SetSize(128);
    host.m_defaultDrumNames[36] = "Bass Drum 1";
    CTrack track;
    track.ResolveDrumNames(false);
    EXPECT_EQ(track.GetDrumKeyName(36), CString()); // not a rhythm track
    track.SetRhythm(true);
    track.SetDrumMapName("Map\nProgram\nBank");
    track.ResolveDrumNames(false);
    EXPECT_EQ(track.GetDrumKeyName(36), CString("Kick"));
    EXPECT_EQ(track.GetDrumKeyName(128), CString());
    track.SetDrumMapName("Map\nProgram");
    track.ResolveDrumNames(true);
    EXPECT_EQ(track.GetDrumKeyName(36), CString("Bass Drum 1"));
}

TEST(TrackTest, TiedNotesChainOnlyWhileTheyOverlap) {
    CTrack track;
    track.InsertEvent(0, Note(60, 100));
    track.InsertEvent(50, Note(60, 100));  // overlaps: chain ends at 150
    track.InsertEvent(150, Note(60, 100)); // starts exactly at the end: not tied
    track.InsertEvent(400, std::make_unique<CEventEndOfTrack>());
    EXPECT_EQ(track.GetTiedNoteLength(0), 150);
    int ticks = 0;
    ASSERT_TRUE(track.GetDistanceToNextSameKey(1, &ticks));
    EXPECT_EQ(ticks, 101);
    ASSERT_TRUE(track.GetDistanceToNextNote(0, &ticks));
    EXPECT_EQ(ticks, 150);
    EXPECT_FALSE(track.GetDistanceToNextNote(2, &ticks));
}

TEST(TrackTest, SoundingNotesAndLastNoteParameters) {
    CTrack track;
    track.SetKeyShift(70);
    track.InsertEvent(0, Note(60, 480));
    track.InsertEvent(100, Note(100, 50));
    track.InsertEvent(960, std::make_unique<CEventEndOfTrack>());
    std::vector<CEventNote*> notes = track.GetSoundingNotes(120, false);
    EXPECT_EQ(notes[60], track.GetEvent(0));
    EXPECT_EQ(notes[100], track.GetEvent(1));
    notes = track.GetSoundingNotes(150, true);
    EXPECT_EQ(notes[127], track.GetEvent(0)); // 60 + 70 held to 127
    EXPECT_EQ(notes[100], nullptr);

    int key = 0, gate = 0, velocity = 0, step = 0;
    track.GetLastNoteParams(&key, &gate, &velocity, &step, -1);
    EXPECT_EQ(key, 100);
    EXPECT_EQ(gate, 50);
    EXPECT_EQ(step, 860);
    CTrack empty;
    empty.GetLastNoteParams(&key, &gate, &velocity, &step, -1);
    EXPECT_EQ(key, 60);
    EXPECT_EQ(gate, 480);
    EXPECT_EQ(step, 480);
    EXPECT_EQ(velocity, 100);
}

TEST(TrackTest, StoredFormReadsBackAndOutOfRangeValuesAreBounded) {
    CTrack source;
    source.SetPort(15);
    source.SetChannel(3);
    source.SetName("Piano");
    source.SetPlayOffset(-24);
    source.SetKeyShift(-12);
    source.SetKeyMute(5, true);
    source.SetDrumMapName("a\nb\nc");
    source.InsertEvent(0, Note(60));
    source.InsertEvent(480, std::make_unique<CEventEndOfTrack>());
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    source.Write(file);
    memory.SeekToBegin();
    CTrack loaded;
    loaded.ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    EXPECT_EQ(loaded.GetPort(), 15);
    EXPECT_EQ(loaded.GetChannel(), 3);
    EXPECT_EQ(loaded.GetName(), CString("Piano"));
    EXPECT_EQ(loaded.GetPlayOffset(), -24);
    EXPECT_EQ(loaded.GetKeyShift(), -12);
    EXPECT_TRUE(loaded.IsKeyMuted(5));
    EXPECT_EQ(loaded.GetDrumMapName(), CString("a\nb\nc"));
    ASSERT_EQ(loaded.GetEventCount(), 2);
    EXPECT_TRUE(loaded.GetEvent(0)->IsEqual(*source.GetEvent(0)));

    const std::unique_ptr<CTrack> damaged = LoadTrack([](CChunkFile& out) {
        out.WriteWordChunk(CTrack::kChunkPort, 300);
        out.WriteByteChunk(CTrack::kChunkChannel, 200);
        out.WriteByteChunk(CTrack::kChunkKeyRangeHigh, 250);
        out.WriteByteChunk(CTrack::kChunkDefaultVelocity, 0);
        out.WriteDwordChunk(CTrack::kChunkDefaultGate, 0);
        out.WriteByteChunk(CTrack::kChunkDeviceStateMode, 9);
        out.WriteWordChunk(CTrack::kChunkDeviceStateMeasure, 0);
        out.WriteDwordChunk(CTrack::kChunkKeyShift, 100000);
        out.WriteChunk(CTrack::kChunkKeyMutes, "ab", 2); // too short: ignored
    });
    EXPECT_EQ(damaged->GetPort(), 15);
    EXPECT_EQ(damaged->GetChannel(), 15);
    EXPECT_EQ(damaged->GetKeyRangeHigh(), 127);
    EXPECT_EQ(damaged->GetDefaultVelocity(), 1);
    EXPECT_EQ(damaged->GetDefaultGate(), 1);
    EXPECT_EQ(damaged->GetDeviceStateMode(), 1);
    EXPECT_EQ(damaged->GetDeviceStateMeasure(), 1);
    EXPECT_EQ(damaged->GetKeyShift(), 127);
    EXPECT_FALSE(damaged->IsKeyMuted(0));
}

TEST(TrackTest, NormalizingSortsStablyAndLeavesExactlyOneEndOfTrackLast) {
    CTrack track;
    auto end = std::make_unique<CEventEndOfTrack>();
    end->SetTick(100);
    track.AppendEvent(std::move(end));
    for (const auto& [tick, key] : std::vector<std::pair<int, int>>{{500, 1}, {0, 2}, {500, 3}, {200, 4}}) {
        auto note = Note(key);
        note->SetTick(tick);
        track.AppendEvent(std::move(note));
    }
    auto second = std::make_unique<CEventEndOfTrack>();
    second->SetTick(50);
    track.AppendEvent(std::move(second));
    track.NormalizeEvents();
    ASSERT_EQ(track.GetEventCount(), 5);
    const int keys[] = {2, 4, 1, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(NoteAt(track, i)->GetKey(), keys[i]);
    EXPECT_EQ(track.GetEvent(4)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(track.GetEvent(4)->GetTick(), 500);

    CTrack empty;
    empty.NormalizeEvents();
    ASSERT_EQ(empty.GetEventCount(), 1);
    EXPECT_EQ(empty.GetEvent(0)->GetType(), kEventTypeEndOfTrack);
}

TEST(TrackTest, UnknownChunkIdsAreSkippedAndTheOnionSkinSurvivesARoundTrip) {
    const std::unique_ptr<CTrack> track = LoadTrack([](CChunkFile& out) {
        out.WriteDwordChunk(4711, 5);
        out.WriteByteChunk(CTrack::kChunkChannel, 3);
        out.BeginChunk(CTrack::kChunkOnionSkin);
        out.WriteByteChunk(CPianoRollOnionskin::kChunkOn, 1);
        out.WriteByteChunk(CPianoRollOnionskin::kChunkMode, CPianoRollOnionskin::kModeListed);
        out.WriteChunk(CPianoRollOnionskin::kChunkTracks, "\x02\x00\x05\x00", 4);
        out.EndChunk();
    });
    EXPECT_EQ(track->GetChannel(), 3);
    EXPECT_EQ(track->GetOnionskin()->m_tracks.Items(), (std::vector<WORD>{2, 5}));
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    track->Write(file);
    memory.SeekToBegin();
    CTrack again;
    again.ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    EXPECT_EQ(again.GetOnionskin()->m_bOn, 1);
    EXPECT_EQ(again.GetOnionskin()->m_nMode, CPianoRollOnionskin::kModeListed);
    EXPECT_EQ(again.GetOnionskin()->m_tracks.Items(), (std::vector<WORD>{2, 5}));
}

TEST(TrackTest, TheEventArrayKeepsTheOrderOfAPlainSequenceThroughMixedEdits) {
    CEventArray events;
    std::vector<CEventBase*> model;
    unsigned seed = 12345;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int step = 0; step < 5000; ++step) {
        const int count = static_cast<int>(model.size());
        if (count > 0 && next(3) == 0) {
            const int index = static_cast<int>(next(static_cast<unsigned>(count)));
            std::unique_ptr<CEventBase> removed = events.Remove(index);
            ASSERT_EQ(removed.get(), model[index]);
            model.erase(model.begin() + index);
        } else {
            const int index = static_cast<int>(next(static_cast<unsigned>(count + 1)));
            auto event = std::make_unique<CEventRest>();
            model.insert(model.begin() + index, event.get());
            events.Insert(index, std::move(event));
        }
        ASSERT_EQ(events.GetCount(), static_cast<int>(model.size()));
    }
    for (int i = 0; i < events.GetCount(); ++i)
        ASSERT_EQ(events.Get(i), model[i]);
    const std::vector<std::unique_ptr<CEventBase>> all = events.TakeAll();
    ASSERT_EQ(all.size(), model.size());
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i].get(), model[i]);
    EXPECT_TRUE(events.IsEmpty());
}
