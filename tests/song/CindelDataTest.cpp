#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "foundation/HostServices.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "song/CindelData.h"
#include "song/EventFormula.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventScaleChord.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/KeyTable.h"
#include "song/PianoRollChord.h"
#include "song/ScaleChord.h"
#include "tests/TestTempFolder.h"

namespace {

// A song with a conductor track and a normal track that hold every kind a song keeps.
void FillSong(CCindelData* song) {
    song->SetTitle("タイトル");
    song->SetCopyright("(C) someone");
    song->SetResolution(960);
    song->SetNotes("line 1\r\nline 2");
    song->SetLoopRange(CRange(960, 3840));
    song->SetStepLock(1920);
    song->SetPointInterval(24);
    song->GetExportData()->SetSmfPath("/tmp/out.mid");
    song->GetExportData()->SetRepeatCount(3);
    song->GetVariables()->SetValue("speed", 1.5f);
    song->GetPianoRollChord()->m_bOn = 1;
    song->GetPianoRollChord()->m_nMode = CPianoRollChord::kModeCustom;
    song->GetPianoRollChord()->m_customColors[3] = 14;
    song->GetMidiOutPortsData()->SetBytes({9, 8, 7});

    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    conductor->SetName("Conductor");
    auto tempo = std::make_unique<CEventTempo>(140.0f);
    conductor->InsertEvent(0, std::move(tempo));
    auto formulaTempo = std::make_unique<CEventTempo>();
    formulaTempo->GetTempoField().SetText("speed*100", false);
    formulaTempo->SetBeatLength(480);
    conductor->InsertEvent(3840, std::move(formulaTempo));
    conductor->InsertEvent(0, std::make_unique<CEventTimeSignature>(3, 4));
    conductor->InsertEvent(2880, std::make_unique<CEventKeySignature>(BYTE(9)));
    conductor->InsertEvent(2880, std::make_unique<CEventMark>("A"));
    auto scale = std::make_unique<CEventScale>();
    scale->SetRoot(2);
    scale->SetTypeId(101);
    conductor->InsertEvent(0, std::move(scale));
    auto chord = std::make_unique<CEventChord>();
    const BYTE keySet[12] = {12, 5, 5, 5, 13, 5, 5, 14, 5, 5, 5, 5};
    chord->CopyCustomKeySet(keySet);
    chord->SetCustomName("my chord");
    conductor->InsertEvent(960, std::move(chord));
    conductor->InsertEvent(5760, std::make_unique<CEventEndOfTrack>());

    CTrack* track = song->InsertTrack(1);
    track->SetName("Piano");
    track->SetPort(1);
    track->SetChannel(5);
    track->SetRhythm(true);
    track->SetPlay(false);
    track->GetOnionskin()->m_bOn = 1;
    track->GetOnionskin()->m_nMode = CPianoRollOnionskin::kModeListed;
    track->GetOnionskin()->m_tracks.Add(0);
    track->InsertEvent(0, std::make_unique<CEventText>("comment"));
    track->InsertEvent(0, std::make_unique<CEventNote>(60, 100, 480));
    track->InsertEvent(0, std::make_unique<CEventNote>(64, 90, 480));
    track->InsertEvent(480, std::make_unique<CEventRest>(40, 0, 480));
    track->InsertEvent(960, std::make_unique<CEventLyrics>("la"));
    track->InsertEvent(960, std::make_unique<CEventCuePoint>("cue"));
    auto assignment = std::make_unique<CEventFormula>();
    assignment->SetAssignment("x", "x+1");
    track->InsertEvent(1440, std::move(assignment));
    auto link = std::make_unique<CEventMeasureLink>();
    link->SetLinkedBar(1);
    link->SetKeyCorrection(-5);
    track->InsertEvent(2880, std::move(link));
    track->InsertEvent(5760, std::make_unique<CEventEndOfTrack>());
}

void ExpectSameEvents(const CCindelData& expected, const CCindelData& actual) {
    ASSERT_EQ(actual.GetTrackCount(), expected.GetTrackCount());
    for (int t = 0; t < expected.GetTrackCount(); ++t) {
        const CTrack* want = expected.GetTrack(t);
        const CTrack* got = actual.GetTrack(t);
        ASSERT_EQ(got->GetEventCount(), want->GetEventCount()) << "track " << t;
        for (int i = 0; i < want->GetEventCount(); ++i) {
            EXPECT_EQ(got->GetEvent(i)->GetType(), want->GetEvent(i)->GetType()) << t << ":" << i;
            EXPECT_TRUE(got->GetEvent(i)->IsEqual(*want->GetEvent(i))) << t << ":" << i;
        }
        EXPECT_EQ(got->GetName(), want->GetName());
        EXPECT_EQ(got->GetPort(), want->GetPort());
        EXPECT_EQ(got->GetChannel(), want->GetChannel());
        EXPECT_EQ(got->IsRhythm(), want->IsRhythm());
        EXPECT_EQ(got->IsPlay(), want->IsPlay());
        EXPECT_EQ(got->GetOnionskin()->m_bOn, want->GetOnionskin()->m_bOn);
        EXPECT_EQ(got->GetOnionskin()->m_nMode, want->GetOnionskin()->m_nMode);
        EXPECT_EQ(got->GetOnionskin()->m_tracks, want->GetOnionskin()->m_tracks);
    }
    EXPECT_EQ(actual.GetTitle(), expected.GetTitle());
    EXPECT_EQ(actual.GetCopyright(), expected.GetCopyright());
    EXPECT_EQ(actual.GetResolution(), expected.GetResolution());
    EXPECT_EQ(actual.GetNotes(), expected.GetNotes());
    EXPECT_EQ(actual.GetLoopRange(), expected.GetLoopRange());
    EXPECT_EQ(actual.GetStepLock(), expected.GetStepLock());
    EXPECT_EQ(actual.GetPointInterval(), expected.GetPointInterval());
    EXPECT_EQ(actual.GetExportData()->GetSmfPath(), expected.GetExportData()->GetSmfPath());
    EXPECT_EQ(actual.GetExportData()->GetRepeatCount(), expected.GetExportData()->GetRepeatCount());
    EXPECT_EQ(actual.GetVariables()->GetAll(), expected.GetVariables()->GetAll());
    const CPianoRollChord& guide = *actual.GetPianoRollChord();
    const CPianoRollChord& guideExpected = *expected.GetPianoRollChord();
    EXPECT_EQ(guide.m_bOn, guideExpected.m_bOn);
    EXPECT_EQ(guide.m_nMode, guideExpected.m_nMode);
    EXPECT_EQ(std::vector<BYTE>(guide.m_customColors, guide.m_customColors + 12),
              std::vector<BYTE>(guideExpected.m_customColors, guideExpected.m_customColors + 12));
    EXPECT_EQ(actual.GetMidiOutPortsData()->GetBytes(), expected.GetMidiOutPortsData()->GetBytes());
}

// The bare chunk stream of a song, as CloneData and the container hold it.
std::vector<BYTE> StreamOf(const CCindelData& song) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    song.Write(file);
    return memory.Detach();
}

// Reads a stream that write builds, as a whole load does.
template <class Writer> std::unique_ptr<CCindelData> LoadStream(Writer write) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    auto song = std::make_unique<CCindelData>();
    song->ReadChunks(file, size);
    song->OnEndRead();
    return song;
}

class CindelDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPattern("songfile");
        m_folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        for (const CString& path : m_paths)
            DeleteFile(path);
        std::remove(m_folder.c_str());
    }
    CString PathOf(const char* name) {
        m_paths.Add(CString(m_folder.c_str()) + "/" + name);
        return m_paths[m_paths.GetUpperBound()];
    }
    std::string m_folder;
    CStringArray m_paths;
};

} // namespace

TEST_F(CindelDataFileTest, ASongWithEveryKindSavesAndLoadsBackEventForEvent) {
    CSongTestHost host;
    CCindelData song;
    FillSong(&song);
    const CString path = PathOf("song.zms");
    CString error;
    ASSERT_TRUE(song.SaveToFile(path, &error)) << error.GetString();
    CCindelData loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, &error)) << error.GetString();
    ExpectSameEvents(song, loaded);
    // The derived lists came from the conductor track.
    EXPECT_EQ(loaded.GetMeasure(0)->m_numerator, 3);
    EXPECT_EQ(loaded.GetMarkCount(), 1);
    EXPECT_EQ(loaded.GetKeySignatureCount(), 1);
    EXPECT_EQ(loaded.GetScaleCount(), 1);
    EXPECT_EQ(loaded.GetChordCount(), 1);
}

TEST_F(CindelDataFileTest, APartsFileStoresTheSameDataUnderItsOwnIdentifier) {
    CSongTestHost host;
    CCindelPartData part;
    FillSong(&part);
    const CString path = PathOf("part.zmp");
    CString error;
    ASSERT_TRUE(part.SaveToFile(path, &error)) << error.GetString();
    CCindelPartData loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, &error)) << error.GetString();
    ExpectSameEvents(part, loaded);
    CCindelData song;
    EXPECT_FALSE(song.LoadFromFile(path, &error));
    EXPECT_EQ(error, CString("ファイルの種類が異なります。"));
}

TEST_F(CindelDataFileTest, TracksPastTheCapAreLeftOutWithOneLineAndNeverSavedShort) {
    CSongTestHost host;
    CMessageRecorder messages;
    const int cap = CCindelData::kMaximumTracks;
    const std::unique_ptr<CCindelData> read = LoadStream([&](CChunkFile& file) {
        const CTrack track;
        for (int i = 0; i < cap + 4466; ++i)
            file.WriteObjectChunk(CCindelData::kChunkTrack, &track);
    });
    EXPECT_EQ(read->GetTrackCount(), cap);
    ASSERT_EQ(messages.m_lines.size(), 1u);
    EXPECT_EQ(messages.m_lines[0].iconFlags, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(
        messages.m_lines[0].text,
        CString("トラックが上限の65535個を超えているため、残りの4466個のトラックを読み込みませんでした。"));

    // One track more than a file gives back: the save is refused and writes nothing.
    read->InsertTrack(cap);
    const CString path = PathOf("many.zms");
    CString error;
    EXPECT_FALSE(read->SaveToFile(path, &error));
    EXPECT_EQ(error, CString("トラック数（65536）が上限の65535を超えているため保存できません。"));
    EXPECT_FALSE(PathFileExists(path));

    // At the cap everything is saved and read back without a word.
    read->RemoveTrack(cap);
    messages.Clear();
    ASSERT_TRUE(read->SaveToFile(path, &error)) << error.GetString();
    CCindelData reread;
    ASSERT_TRUE(reread.LoadFromFile(path, &error)) << error.GetString();
    EXPECT_EQ(reread.GetTrackCount(), cap);
    EXPECT_TRUE(messages.m_lines.empty());
}

TEST(CindelDataTest, ANewSongHasTheDefaultsAndTheYearInItsCopyright) {
    const CString savedTitle = GetDefaultSongTitle();
    const CString savedCopyright = GetDefaultSongCopyright();
    SetDefaultSongTitle("untitled");
    SetDefaultSongCopyright("%y-%y");
    CCindelData song;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CString expected;
    expected.Format("%d-%d", local.tm_year + 1900, local.tm_year + 1900);
    EXPECT_EQ(song.GetCopyright(), expected);
    EXPECT_EQ(song.GetTitle(), CString("untitled"));
    EXPECT_EQ(song.GetResolution(), 480);
    EXPECT_EQ(song.GetPointInterval(), 48);
    ASSERT_EQ(song.GetMeasureCount(), 1);
    EXPECT_EQ(song.GetMeasure(0)->m_measure, 1);
    EXPECT_EQ(song.GetTrackCount(), 0);
    EXPECT_EQ(song.GetCurrentTrack(), nullptr);
    SetDefaultSongTitle(savedTitle);
    SetDefaultSongCopyright(savedCopyright);
}

TEST(CindelDataTest, TheReservedChunkReadsAsZeroAndChunk1010IsDiscarded) {
    const std::unique_ptr<CCindelData> song = LoadStream([](CChunkFile& file) {
        file.WriteDwordChunk(CCindelData::kChunkReserved, 7);
        file.WriteDwordChunk(CCindelData::kChunkDiscarded, 99);
        file.WriteWordChunk(CCindelData::kChunkResolution, 0);
        file.WriteDwordChunk(CCindelData::kChunkPointInterval, 0);
    });
    std::vector<BYTE> stream = StreamOf(*song);
    // Chunk 1014 is written as 0 and 1010 not at all.
    bool found1014 = false;
    for (size_t at = 0; at + 6 <= stream.size();) {
        const WORD id = static_cast<WORD>(stream[at] | stream[at + 1] << 8);
        const DWORD size =
            stream[at + 2] | stream[at + 3] << 8 | stream[at + 4] << 16 | DWORD(stream[at + 5]) << 24;
        EXPECT_NE(id, CCindelData::kChunkDiscarded);
        if (id == CCindelData::kChunkReserved) {
            found1014 = true;
            EXPECT_EQ(stream[at + 6], 0);
        }
        at += 6 + size;
    }
    EXPECT_TRUE(found1014);
    EXPECT_EQ(song->GetResolution(), 1);
    EXPECT_EQ(song->GetPointInterval(), 1);
}

TEST(CindelDataTest, ASongWithoutPortsWritesNoPortChunkAndReadingOneClearsTheOldPorts) {
    CCindelData song;
    song.GetMidiOutPortsData()->SetBytes({1, 2});
    CCindelData empty;
    const std::vector<BYTE> stream = StreamOf(empty);
    CMemFile memory(stream.data(), static_cast<UINT>(stream.size()));
    CChunkFile file;
    file.Attach(&memory, false);
    song.ReadChunks(file, static_cast<DWORD>(stream.size()));
    song.OnEndRead();
    EXPECT_TRUE(song.GetMidiOutPortsData()->IsEmpty());
}

TEST(CindelDataTest, EveryLoadedTrackEndsWithExactlyOneEndOfTrackAfterSortedEvents) {
    const std::unique_ptr<CCindelData> song = LoadStream([](CChunkFile& file) {
        file.BeginChunk(CCindelData::kChunkTrack);
        for (const int tick : {500, 100, 300}) {
            file.BeginChunk(2000 + kEventTypeRest);
            file.WriteDwordChunk(CEventBase::kChunkTick, static_cast<DWORD>(tick));
            file.EndChunk();
        }
        file.EndChunk();
        file.BeginChunk(CCindelData::kChunkTrack);
        file.EndChunk();
    });
    ASSERT_EQ(song->GetTrackCount(), 2);
    const CTrack* track = song->GetTrack(0);
    ASSERT_EQ(track->GetEventCount(), 4);
    EXPECT_EQ(track->GetEvent(0)->GetTick(), 100);
    EXPECT_EQ(track->GetEvent(2)->GetTick(), 500);
    EXPECT_EQ(track->GetEvent(3)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(track->GetEvent(3)->GetTick(), 500);
    ASSERT_EQ(song->GetTrack(1)->GetEventCount(), 1);
}

TEST(CindelDataTest, OlderFilesTurnTheirListsIntoConductorEvents) {
    const std::unique_ptr<CCindelData> song = LoadStream([](CChunkFile& file) {
        file.BeginChunk(CCindelData::kChunkTrack);
        file.WriteByteChunk(CTrack::kChunkConductor, 1);
        file.EndChunk();
        // Measures numbered from 0: 0 (4/4) and 2 (3/4), read as 1 and 3.
        CCindelData owner;
        CMeasure first(&owner, 0, 4, 4);
        CMeasure third(&owner, 2, 3, 4);
        file.WriteObjectChunk(CCindelData::kChunkLegacyMeasure, &first);
        file.WriteObjectChunk(CCindelData::kChunkLegacyMeasure, &third);
        CMark mark(0, "Intro", -1, 0, true);
        mark.m_offset = -10;
        file.WriteObjectChunk(CCindelData::kChunkLegacyMark, &mark);
        CMark later(2, "B", -1, 0, true);
        later.m_offset = 240;
        file.WriteObjectChunk(CCindelData::kChunkLegacyMark, &later);
        CKeySignature key(2, 3);
        file.WriteObjectChunk(CCindelData::kChunkLegacyKeySignature, &key);
        CScale scale;
        scale.m_measure = 3;
        scale.m_root = 7;
        scale.m_typeId = 100;
        file.WriteObjectChunk(CCindelData::kChunkLegacyScale, &scale);
        CChord chord;
        chord.m_measure = 1;
        file.WriteObjectChunk(CCindelData::kChunkLegacyChord, &chord);
    });
    const CTrack* conductor = song->GetTrack(0);
    // The time signature at measure 3 (tick 3840); measure 1 in 4/4 adds none.
    int signatures = 0;
    for (int i = 0; i < conductor->GetEventCount(); ++i) {
        const CEventBase* event = conductor->GetEvent(i);
        if (event->GetType() == kEventTypeTimeSignature) {
            ++signatures;
            EXPECT_EQ(event->GetTick(), 3840);
            EXPECT_EQ(static_cast<const CEventTimeSignature*>(event)->GetNumerator(), 3);
        }
    }
    EXPECT_EQ(signatures, 1);
    ASSERT_EQ(song->GetMarkCount(), 2);
    EXPECT_EQ(song->GetMark(0)->m_tick, 0);
    EXPECT_EQ(song->GetMark(0)->m_name, CString("Intro"));
    EXPECT_EQ(song->GetMark(1)->m_tick, 3840 + 240);
    // Key signatures are not renumbered: measure 2 stays measure 2.
    ASSERT_EQ(song->GetKeySignatureCount(), 1);
    EXPECT_EQ(song->GetKeySignature(0)->m_measure, 2);
    EXPECT_EQ(song->GetKeySignature(0)->m_key, 3);
    ASSERT_EQ(song->GetScaleCount(), 1);
    EXPECT_EQ(song->GetScale(0)->m_measure, 3);
    EXPECT_EQ(song->GetScale(0)->m_root, 7);
    ASSERT_EQ(song->GetChordCount(), 1);
    EXPECT_EQ(song->MeasureToTick(4), 3840 + 1440);
    EXPECT_EQ(conductor->GetEvent(conductor->GetEventCount() - 1)->GetType(), kEventTypeEndOfTrack);
}

TEST(CindelDataTest, LegacyListsInDescendingOrderConvertIntoOneOrderedConductor) {
    // 100,000 marks and 100,000 key signatures stored last measure first. Inserted one by one into
    // the conductor this took tens of seconds; the conversion's time is a figure of
    // bench/SongBench.cpp, so that this test does not depend on the machine's load.
    constexpr int kRecords = 100000;
    const std::unique_ptr<CCindelData> song = LoadStream([](CChunkFile& file) {
        file.BeginChunk(CCindelData::kChunkTrack);
        file.WriteByteChunk(CTrack::kChunkConductor, 1);
        file.BeginChunk(2000 + kEventTypeText);
        file.WriteDwordChunk(CEventBase::kChunkTick, 1920);
        file.EndChunk();
        file.EndChunk();
        for (int measure = kRecords; measure >= 1; --measure) {
            CMark mark(measure, "M", -1, 0, true);
            file.WriteObjectChunk(CCindelData::kChunkLegacyMark, &mark);
            CKeySignature key(measure, static_cast<BYTE>(measure % 32));
            file.WriteObjectChunk(CCindelData::kChunkLegacyKeySignature, &key);
        }
    });
    ASSERT_EQ(song->GetMarkCount(), kRecords);
    ASSERT_EQ(song->GetKeySignatureCount(), kRecords);
    const CTrack* conductor = song->GetTrack(0);
    ASSERT_EQ(conductor->GetEventCount(), 2 * kRecords + 2);
    for (int i = 0; i + 1 < conductor->GetEventCount(); ++i)
        ASSERT_LE(conductor->GetEvent(i)->GetTick(), conductor->GetEvent(i + 1)->GetTick()) << i;
    // At a shared tick the conductor's own event stays first, then marks, then key signatures.
    EXPECT_EQ(conductor->GetEvent(2)->GetType(), kEventTypeText);
    EXPECT_EQ(conductor->GetEvent(3)->GetType(), kEventTypeMark);
    EXPECT_EQ(conductor->GetEvent(4)->GetType(), kEventTypeKeySignature);
    EXPECT_EQ(conductor->GetEvent(conductor->GetEventCount() - 1)->GetType(), kEventTypeEndOfTrack);
}

TEST(CindelDataTest, AConductorWithSignatureEventsIgnoresTheLegacyLists) {
    const std::unique_ptr<CCindelData> song = LoadStream([](CChunkFile& file) {
        file.BeginChunk(CCindelData::kChunkTrack);
        file.WriteByteChunk(CTrack::kChunkConductor, 1);
        file.BeginChunk(2000 + kEventTypeMark);
        file.WriteDwordChunk(CEventBase::kChunkTick, 0);
        file.EndChunk();
        file.EndChunk();
        CCindelData owner;
        CMeasure third(&owner, 3, 3, 4);
        file.WriteObjectChunk(CCindelData::kChunkLegacyMeasure, &third);
    });
    EXPECT_EQ(song->GetTrack(0)->GetEventCount(), 2);
    ASSERT_EQ(song->GetMeasureCount(), 1);
    EXPECT_EQ(song->GetMeasure(0)->m_numerator, 4);
}

TEST(CindelDataTest, LegacyListsWithoutATrackAreDropped) {
    const std::unique_ptr<CCindelData> song = LoadStream([](CChunkFile& file) {
        CCindelData owner;
        CMeasure third(&owner, 3, 3, 4);
        file.WriteObjectChunk(CCindelData::kChunkLegacyMeasure, &third);
    });
    ASSERT_EQ(song->GetMeasureCount(), 1);
    EXPECT_EQ(song->GetMeasure(0)->m_numerator, 4);
    EXPECT_EQ(song->GetMarkCount(), 0);
}

TEST(CindelDataTest, CloneIsADeepCopyThatKeepsSelectionsOnly) {
    CSongTestHost host;
    CCindelData song;
    FillSong(&song);
    song.GetTrack(1)->GetEvent(1)->SetSelectionState(kSelected);
    song.GetTrack(1)->GetEvent(2)->SetSelectionState(kSelectedButFiltered);
    song.SetCurrentTrackIndex(1);
    song.SetPendingUpdates(0x3F);
    const std::unique_ptr<CCindelData> copy = song.CloneData();
    ASSERT_NE(copy, nullptr);
    ExpectSameEvents(song, *copy);
    EXPECT_NE(copy->GetTrack(1)->GetEvent(0), song.GetTrack(1)->GetEvent(0));
    EXPECT_TRUE(copy->GetTrack(1)->GetEvent(1)->IsSelected());
    EXPECT_EQ(copy->GetTrack(1)->GetEvent(2)->GetSelectionState(), kNotSelected);
    EXPECT_EQ(copy->GetCurrentTrackIndex(), 0);
    EXPECT_EQ(copy->GetPendingUpdates(), 0u);
    // Changing the copy leaves the source alone.
    copy->GetTrack(1)->SetName("changed");
    copy->GetVariables()->SetValue("speed", 9.0f);
    EXPECT_EQ(song.GetTrack(1)->GetName(), CString("Piano"));
    EXPECT_FLOAT_EQ(song.GetVariables()->GetValue("speed"), 1.5f);
}

TEST(CindelDataTest, ATrackThatLostAnEventInTheCopyKeepsNoSelection) {
    // An event of code 6 names no kind: it is written but not read back.
    class CNoKindEvent : public CEventBase {
    public:
        int GetType() const override { return 6; }
    };
    CCindelData song;
    for (int t = 0; t < 3; ++t) {
        CTrack* track = song.InsertTrack(t);
        track->InsertEvent(0, std::make_unique<CEventRest>());
        track->InsertEvent(960, std::make_unique<CEventEndOfTrack>());
        track->GetEvent(0)->SetSelectionState(kSelected);
    }
    song.GetTrack(2)->InsertEvent(0, std::make_unique<CNoKindEvent>());
    const std::unique_ptr<CCindelData> copy = song.CloneData();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetTrack(1)->GetEvent(0)->IsSelected());
    ASSERT_EQ(copy->GetTrack(2)->GetEventCount(), 2);
    EXPECT_FALSE(copy->GetTrack(2)->GetEvent(0)->IsSelected());
}

TEST(CindelDataTest, SongDefaultsAreExchangedWithSystemIni) {
    std::string pattern = TempPattern("songdefaults");
    const std::string folder = mkdtemp(pattern.data());
    SetIniFolder(folder.c_str());
    const CString savedTitle = GetDefaultSongTitle();
    const CString savedCopyright = GetDefaultSongCopyright();
    SetDefaultSongTitle("left over");
    LoadSaveSongDefaults(false);
    EXPECT_EQ(GetDefaultSongTitle(), CString());
    EXPECT_EQ(GetDefaultSongCopyright(), CString("Copyright (C) %y"));
    SetDefaultSongTitle("新しい曲");
    SetDefaultSongCopyright("(C) %y me");
    LoadSaveSongDefaults(true);
    SetDefaultSongTitle("other");
    SetDefaultSongCopyright("other");
    LoadSaveSongDefaults(false);
    EXPECT_EQ(GetDefaultSongTitle(), CString("新しい曲"));
    EXPECT_EQ(GetDefaultSongCopyright(), CString("(C) %y me"));
    SetDefaultSongTitle(savedTitle);
    SetDefaultSongCopyright(savedCopyright);
    DeleteFile(GetIniFolder() + "System.ini");
    SetIniFolder("");
    std::remove(folder.c_str());
}

TEST(CindelDataTest, TrackListsAndEndTicks) {
    CCindelData song;
    EXPECT_EQ(song.GetEndTick(), 0);
    EXPECT_EQ(song.InsertTrack(1), nullptr);
    CTrack* first = song.InsertTrack(0);
    CTrack* second = song.InsertTrack(1);
    CTrack* front = song.InsertTrack(0);
    EXPECT_EQ(song.GetTrack(0), front);
    EXPECT_EQ(song.GetTrack(1), first);
    EXPECT_EQ(song.GetTrack(2), second);
    second->InsertEvent(900, std::make_unique<CEventEndOfTrack>());
    first->InsertEvent(300, std::make_unique<CEventMeasureLink>());
    EXPECT_EQ(song.GetEndTick(), 900);
    EXPECT_TRUE(song.HasMeasureLinkEvents());

    CTrackLabelSelection labels;
    labels.Add(7);
    labels.Add(2);
    labels.Add(0);
    CUIntArray list;
    list.Add(99);
    song.GetTrackIndexList(&list, 1, &labels);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], 0u);
    EXPECT_EQ(list[1], 1u);
    EXPECT_EQ(list[2], 2u);
}

TEST(CindelDataTest, ToolSettingsAreCapturedAtConstructionAndAppliedOnRequest) {
    CSongTestHost host;
    host.m_tools.toolQuantize = 5;
    host.m_tools.tickQuantize = true;
    CCindelData song;
    EXPECT_EQ(song.GetToolSettings().toolQuantize, 5);
    EXPECT_TRUE(song.GetToolSettings().tickQuantize);
    SToolSettings settings;
    settings.trackListQuantize = 3;
    song.SetToolSettings(settings);
    song.ExchangeToolSettings(true);
    EXPECT_EQ(host.m_tools.trackListQuantize, 3);
    EXPECT_EQ(host.m_tools.toolQuantize, 0);
}

TEST(CindelDataTest, EditingTimeAccumulatesAndResets) {
    CCindelData song;
    song.SetEditTime(100);
    EXPECT_GE(song.AccumulateEditTime(), 100);
    song.ResetEditTime();
    EXPECT_EQ(song.GetEditTime(), 0);
    EXPECT_LE(song.AccumulateEditTime(), 1);
}
