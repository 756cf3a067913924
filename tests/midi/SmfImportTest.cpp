#include <gtest/gtest.h>

#include <climits>

#include "foundation/HostServices.h"
#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "song/EventSignature.h"
#include "song/KeyTable.h"
#include "tests/midi/SmfTestSupport.h"

using namespace smf_test;

namespace {

template <class T> const T* EventAs(const CTrack* track, int index) {
    return dynamic_cast<const T*>(track->GetEvent(index));
}

// The events of a track of one kind, in order.
template <class T> std::vector<const T*> EventsOf(const CTrack* track, int type) {
    std::vector<const T*> events;
    for (int i = 0; i < track->GetEventCount(); ++i)
        if (track->GetEvent(i)->GetType() == type)
            events.push_back(static_cast<const T*>(track->GetEvent(i)));
    return events;
}

const CEventBase* LastEvent(const CTrack* track) {
    return track->GetEvent(track->GetEventCount() - 1);
}

// Every track ends with exactly one End of Track, at or after every other event.
void ExpectEndsWithOneEndOfTrack(const CCindelData& song) {
    for (int t = 0; t < song.GetTrackCount(); ++t) {
        const CTrack* track = song.GetTrack(t);
        ASSERT_GT(track->GetEventCount(), 0) << t;
        EXPECT_EQ(LastEvent(track)->GetType(), kEventTypeEndOfTrack) << t;
        EXPECT_EQ(EventsOf<CEventBase>(track, kEventTypeEndOfTrack).size(), 1u) << t;
        for (int i = 0; i < track->GetEventCount(); ++i)
            EXPECT_LE(track->GetEvent(i)->GetTick(), LastEvent(track)->GetTick()) << t << ":" << i;
    }
}

Bytes Format1(std::initializer_list<Bytes> tracks, int division = 480) {
    Bytes file = Header(1, static_cast<int>(tracks.size()), division);
    for (const Bytes& track : tracks)
        file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace

TEST(SmfImportTest, TheFirstChunkSplitsIntoTheConductorAndAChannelTrackOnlyWhenItHasChannelEvents) {
    CSmfTestHost host;
    auto song = host.Import(Format1({Track({Meta(0, 3, "Title"), Tempo(0, 500000), Meta(0, 3, "Lead"),
                                            Ev(0, {0x90, 60, 100}), Ev(480, {0x80, 60, 0}), End()})}));
    ASSERT_TRUE(song);
    ASSERT_EQ(song->GetTrackCount(), 2);
    EXPECT_TRUE(song->GetTrack(0)->IsConductor());
    EXPECT_EQ(song->GetTrack(0)->GetName(), "Conductor");
    EXPECT_EQ(song->GetTitle(), "Title");
    EXPECT_EQ(song->GetTrack(1)->GetName(), "Lead");
    EXPECT_EQ(EventsOf<CEventTempo>(song->GetTrack(0), kEventTypeTempo).size(), 1u);
    ASSERT_EQ(EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote).size(), 1u);
    EXPECT_EQ(LastEvent(song->GetTrack(1))->GetTick(), 480);
    EXPECT_EQ(song->GetResolution(), 480);
    EXPECT_TRUE(song->IsNative());

    auto tempoOnly = host.Import(Format1({Track({Tempo(0, 500000), End(960)})}));
    ASSERT_TRUE(tempoOnly);
    ASSERT_EQ(tempoOnly->GetTrackCount(), 1);
    EXPECT_EQ(LastEvent(tempoOnly->GetTrack(0))->GetTick(), 960);
}

TEST(SmfImportTest, ChunksThatWouldPassTheTrackCapAreLeftOutWithOneWarning) {
    CSmfTestHost host;
    // The header's largest count; the first chunk's notes make a channel track of their own.
    constexpr int kChunks = 65535;
    Bytes file = Header(1, kChunks);
    const Bytes first = Track({Ev(0, {0x90, 60, 100}), Ev(480, {0x80, 60, 0}), End()});
    const Bytes other = Track({End()});
    file.reserve(file.size() + first.size() + kChunks * other.size());
    file.insert(file.end(), first.begin(), first.end());
    for (int i = 1; i < kChunks; ++i)
        file.insert(file.end(), other.begin(), other.end());
    auto song = host.Import(file);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->GetTrackCount(), CCindelData::kMaximumTracks);
    ASSERT_EQ(host.m_messages.m_lines.size(), 1u);
    EXPECT_EQ(
        host.m_messages.m_lines[0].text,
        CString(
            "トラックが上限の65535個を超えているため、残りの1個のトラックチャンクを読み込みませんでした。"));
}

TEST(SmfImportTest, NotesPairFirstInFirstOutAndANoteNeverClosedKeepsGateOne) {
    CSmfTestHost host;
    auto song =
        host.Import(Format1({Track({End()}), Track({Ev(0, {0x90, 60, 100}), Ev(10, {0x90, 60, 90}),
                                                    Ev(10, {0x80, 60, 0}), Ev(10, {0x90, 60, 0}),
                                                    Ev(0, {0x90, 61, 80}), Ev(5, {0x80, 62, 0}), End(40)})}));
    ASSERT_TRUE(song);
    const auto notes = EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->GetTick(), 0);
    EXPECT_EQ(notes[0]->GetGate(), 20);
    EXPECT_EQ(notes[1]->GetTick(), 10);
    EXPECT_EQ(notes[1]->GetGate(), 20);
    EXPECT_EQ(notes[1]->GetVelocity(), 90);
    EXPECT_EQ(notes[2]->GetKey(), 61);
    EXPECT_EQ(notes[2]->GetGate(), 1);
}

TEST(SmfImportTest, ControllersLoseTheMacroOffsetAndProgramsCountFromOne) {
    CSmfTestHost host;
    auto song =
        host.Import(Format1({Track({End()}), Track({Ev(0, {0xC3, 0}), Ev(0, {0xB3, 10, 64}),
                                                    Ev(0, {0xB3, 7, 100}), Ev(0, {0xC3, 127}), End()})}));
    ASSERT_TRUE(song);
    const CTrack* track = song->GetTrack(1);
    EXPECT_EQ(track->GetChannel(), 3);
    const auto programs = EventsOf<CEventProgramChange>(track, kEventTypeProgramChange);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0]->GetProgram(), 1);
    EXPECT_EQ(programs[0]->GetMsb(), CEventProgramChange::kNoBank);
    EXPECT_EQ(programs[1]->GetProgram(), 128);
    const auto controls = EventsOf<CEventControlChange>(track, kEventTypeControlChange);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->GetId(), 10);
    EXPECT_EQ(controls[0]->GetValue(), 0);
    EXPECT_EQ(controls[1]->GetValue(), 100);
}

TEST(SmfImportTest, PortMetasAddThePortOffsetAndStayWithinPortP) {
    CSmfTestHost host;
    auto song =
        host.Import(Format1({Track({End()}), Track({Meta(0, 0x21, Bytes{1}), Ev(0, {0x90, 60, 1}), End()}),
                             Track({Meta(0, 0x21, Bytes{15}), End()}), Track({End()})}),
                    2);
    ASSERT_TRUE(song);
    ASSERT_EQ(song->GetTrackCount(), 4);
    EXPECT_EQ(song->GetTrack(1)->GetPort(), 3);
    EXPECT_EQ(song->GetTrack(2)->GetPort(), 15);
    EXPECT_EQ(song->GetTrack(3)->GetPort(), 2);
}

TEST(SmfImportTest, PressuresAndPitchBendBecomeTheDefinitionsMacrosOrAreDroppedWithOneWarningEach) {
    const Bytes file = Format1(
        {Track({End()}), Track({Ev(0, {0xE1, 0x00, 0x50}), Ev(0, {0xD1, 64}), Ev(0, {0xA1, 40, 50}),
                                Ev(0, {0xE1, 0x7F, 0x7F}), Ev(0, {0xD1, 1}), Ev(0, {0xA1, 41, 1}), End()})});
    {
        CSmfTestHost host;
        auto song = host.Import(file);
        ASSERT_TRUE(song);
        const auto controls = EventsOf<CEventControlChange>(song->GetTrack(1), kEventTypeControlChange);
        ASSERT_EQ(controls.size(), 6u);
        EXPECT_EQ(controls[0]->GetId(), 1000);
        EXPECT_EQ(controls[0]->GetValue(), 0x50 * 128 - 8192);
        EXPECT_EQ(controls[1]->GetId(), 1001);
        EXPECT_EQ(controls[1]->GetValue(), 64);
        EXPECT_EQ(controls[2]->GetId(), 1002);
        EXPECT_EQ(controls[2]->GetGate(), 40);
        EXPECT_EQ(controls[2]->GetValue(), 50);
        EXPECT_EQ(controls[3]->GetValue(), 8191);
        EXPECT_TRUE(host.m_messages.m_lines.empty());
    }
    {
        CSmfTestHost host;
        for (int port = 0; port < 16; ++port)
            host.SetModule(port, nullptr);
        auto song = host.Import(file);
        ASSERT_TRUE(song);
        EXPECT_TRUE(EventsOf<CEventControlChange>(song->GetTrack(1), kEventTypeControlChange).empty());
        EXPECT_EQ(CountLines(host.m_messages, "ポリフォニックキープレッシャーイベントを破棄しました。"), 1);
        EXPECT_EQ(CountLines(host.m_messages, "チャネルプレッシャーイベントを破棄しました。"), 1);
        EXPECT_EQ(CountLines(host.m_messages, "ピッチベンドチェンジイベントを破棄しました。"), 1);
    }
}

TEST(SmfImportTest, MetaEventsGoToTheirTracksAndConductorKindsReachTrackZero) {
    CSmfTestHost host;
    auto song = host.Import(
        Format1({Track({Meta(0, 3, "Song"), Meta(0, 2, "(c) me"), Meta(0, 1, "conductor text"), End(100)}),
                 Track({Meta(0, 3, "Voice"), Meta(0, 4, "ignored"), Meta(0, 1, "text"), Meta(10, 5, "la"),
                        Meta(0, 7, "cue"), Meta(0, 6, "Mark"), Tempo(0, 400000),
                        Meta(0, 0x58, Bytes{6, 3, 24, 8}), Meta(0, 0x59, Bytes{0xFD, 0}),
                        Meta(0, 0x59, Bytes{9, 0}), Ev(0, {0x90, 60, 1}), End(190)})}));
    ASSERT_TRUE(song);
    EXPECT_EQ(song->GetTitle(), "Song");
    EXPECT_EQ(song->GetCopyright(), "(c) me");
    const CTrack* conductor = song->GetTrack(0);
    const CTrack* voice = song->GetTrack(1);
    EXPECT_EQ(voice->GetName(), "Voice");
    ASSERT_EQ(EventsOf<CEventText>(conductor, kEventTypeText).size(), 1u);
    EXPECT_EQ(EventsOf<CEventText>(voice, kEventTypeText)[0]->GetText(), "text");
    ASSERT_EQ(EventsOf<CEventText>(voice, kEventTypeLyrics).size(), 1u);
    EXPECT_EQ(EventsOf<CEventText>(voice, kEventTypeLyrics)[0]->GetTick(), 10);
    EXPECT_EQ(EventsOf<CEventText>(voice, kEventTypeCuePoint)[0]->GetText(), "cue");
    // Marks, tempo and signatures of a later chunk go to the conductor, whose End of Track moves
    // to at least their tick.
    ASSERT_EQ(EventsOf<CEventText>(conductor, kEventTypeMark).size(), 1u);
    ASSERT_EQ(EventsOf<CEventTempo>(conductor, kEventTypeTempo).size(), 1u);
    EXPECT_FLOAT_EQ(EventsOf<CEventTempo>(conductor, kEventTypeTempo)[0]->GetTempo(false), 150.0f);
    const auto signatures = EventsOf<CEventTimeSignature>(conductor, kEventTypeTimeSignature);
    ASSERT_EQ(signatures.size(), 1u);
    EXPECT_EQ(signatures[0]->GetNumerator(), 6);
    EXPECT_EQ(signatures[0]->GetDenominator(), 8);
    // Three flats major is E flat; nine sharps has no key and is ignored.
    const auto keys = EventsOf<CEventKeySignature>(conductor, kEventTypeKeySignature);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->GetKeyIndex(), FindKeyTableIndex(0, -3));
    EXPECT_EQ(LastEvent(conductor)->GetTick(), 100);
    EXPECT_EQ(LastEvent(voice)->GetTick(), 200);
    ExpectEndsWithOneEndOfTrack(*song);
    // The derived lists are rebuilt from the conductor.
    EXPECT_EQ(song->GetMarkCount(), 1);
    EXPECT_EQ(song->GetMeasure(0)->m_numerator, 6);
}

TEST(SmfImportTest, EveryCopyrightEventOfTheFileIsKeptJoinedInTheSongsOneCopyright) {
    // The first text carries a Latin-1 copyright sign, a half-width kana byte in CP932.
    const std::string first = "Copyright \xA9"
                              "2010 Someone";
    const std::string second = "All Rights Reserved";
    const std::string joined = first + " " + second;
    struct SCase {
        const char* name;
        Bytes file;
    };
    const SCase cases[] = {
        {"format 1, one chunk",
         Format1({Track({Meta(0, 3, "Song"), Meta(0, 2, first), Meta(0, 2, second), End(10)})})},
        {"format 1, two chunks, the first repeated",
         Format1({Track({Meta(0, 2, first), End(10)}),
                  Track({Meta(0, 2, first), Meta(5, 2, second), Ev(0, {0x90, 60, 1}), End(10)})})},
        {"format 0", Cat({Header(0, 1), Track({Meta(0, 2, first), Ev(0, {0x90, 60, 1}), Meta(0, 2, ""),
                                               Meta(0, 2, second), End(10)})})},
    };
    for (const SCase& test : cases) {
        CSmfTestHost host;
        auto song = host.Import(test.file);
        ASSERT_TRUE(song) << test.name;
        EXPECT_EQ(std::string(song->GetCopyright().GetString()), joined) << test.name;
        EXPECT_TRUE(host.m_messages.m_lines.empty()) << test.name;
    }

    // Past the cap a text is left out whole, and the output pane says so once.
    const std::string long1(3000, 'a');
    const std::string long2(2000, 'b');
    CSmfTestHost host;
    auto song =
        host.Import(Format1({Track({Meta(0, 2, long1), Meta(0, 2, long2), Meta(0, 2, long2), End(10)})}));
    ASSERT_TRUE(song);
    EXPECT_EQ(std::string(song->GetCopyright().GetString()), long1);
    EXPECT_EQ(CountLines(host.m_messages, "著作権表示が4096バイトを超えるため、一部を読み込みませんでした。"),
              1);
}

TEST(SmfImportTest, SystemExclusiveBecomesExclusiveEventsAndOtherFormsAreReported) {
    CSmfTestHost host;
    auto song = host.ImportFixture("sysex_continuation.mid");
    ASSERT_TRUE(song);
    ASSERT_EQ(song->GetTrackCount(), 2);
    const auto exclusives = EventsOf<CEventExclusive>(song->GetTrack(1), kEventTypeExclusive);
    ASSERT_EQ(exclusives.size(), 1u);
    EXPECT_EQ(exclusives[0]->GetDataText(), "f0h 7eh 7fh 09h 01h f7h");
    // The first packet of a split message does not end with F7H: its compile error is a line.
    EXPECT_TRUE(HasLine(host.m_messages, "最後は f7h で終わってください。"));
    EXPECT_EQ(CountLines(host.m_messages, "エスケープ形式のエクスクルーシブデータを読み飛ばします。"), 3);
    EXPECT_EQ(EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote).size(), 1u);
}

TEST(SmfImportTest, FormatZeroSplitsIntoConductorSystemSetupAndSixteenChannelTracks) {
    CSmfTestHost host;
    auto song = host.ImportFixture("format0.mid");
    ASSERT_TRUE(song);
    ASSERT_EQ(song->GetTrackCount(), 18);
    EXPECT_FALSE(song->IsNative());
    EXPECT_EQ(song->GetResolution(), 96);
    EXPECT_EQ(song->GetTitle(), "Format Zero");
    EXPECT_EQ(song->GetCopyright(), "(c) test");
    const CTrack* conductor = song->GetTrack(0);
    const CTrack* setup = song->GetTrack(1);
    EXPECT_TRUE(conductor->IsConductor());
    EXPECT_EQ(setup->GetName(), "System Setup");
    EXPECT_EQ(EventsOf<CEventTempo>(conductor, kEventTypeTempo).size(), 2u);
    EXPECT_EQ(EventsOf<CEventTimeSignature>(conductor, kEventTypeTimeSignature).size(), 2u);
    EXPECT_EQ(EventsOf<CEventKeySignature>(conductor, kEventTypeKeySignature).size(), 1u);
    EXPECT_EQ(EventsOf<CEventText>(conductor, kEventTypeMark).size(), 1u);
    EXPECT_EQ(EventsOf<CEventExclusive>(setup, kEventTypeExclusive).size(), 1u);
    EXPECT_EQ(EventsOf<CEventText>(setup, kEventTypeText).size(), 1u);
    EXPECT_EQ(EventsOf<CEventText>(setup, kEventTypeLyrics).size(), 1u);
    EXPECT_EQ(EventsOf<CEventText>(setup, kEventTypeCuePoint).size(), 1u);
    for (int channel = 0; channel < 16; ++channel) {
        const CTrack* track = song->GetTrack(2 + channel);
        EXPECT_EQ(track->GetChannel(), channel);
        EXPECT_EQ(track->IsRhythm(), channel == 9);
        EXPECT_EQ(track->GetName(), channel == 9 ? "Rhythm" : "");
    }
    EXPECT_EQ(EventsOf<CEventNote>(song->GetTrack(2), kEventTypeNote).size(), 2u);
    EXPECT_EQ(EventsOf<CEventNote>(song->GetTrack(11), kEventTypeNote).size(), 2u);
    // Pitch bend, channel pressure and key pressure of their channels' tracks.
    EXPECT_EQ(EventsOf<CEventControlChange>(song->GetTrack(2), kEventTypeControlChange).size(), 4u);
    EXPECT_EQ(EventsOf<CEventControlChange>(song->GetTrack(4), kEventTypeControlChange)[0]->GetId(), 1002);
    // Every track ends at its last event; the chunk's own End of Track is not used.
    EXPECT_EQ(LastEvent(song->GetTrack(2))->GetTick(), 96);
    EXPECT_EQ(LastEvent(song->GetTrack(5))->GetTick(), 0);
    ExpectEndsWithOneEndOfTrack(*song);
}

TEST(SmfImportTest, RefusedFilesAreReportedWithThePathAndGiveNoSong) {
    struct SCase {
        const char* name;
        Bytes file;
        const char* message;
    };
    const Bytes notes = Track({Ev(0, {0x90, 60, 100}), End()});
    const SCase cases[] = {
        {"not a file of this kind", Cat({{'R', 'I', 'F', 'F'}, Dword(6)}),
         "Standard MIDI Fileではありません。"},
        {"empty file", Bytes(), "Standard MIDI Fileではありません。"},
        {"format 2", ReadAll(FixturePath("format2.mid")),
         "現在のバージョンではFormat0～1以外は読み込めません。"},
        {"SMPTE division", Cat({Header(0, 1, 0xE728), notes}),
         "このファイルの時間単位(Division)には対応していません。"},
        {"division 0", Cat({Header(1, 1, 0), notes}),
         "このファイルの時間単位(Division)には対応していません。"},
        {"two channels in one chunk",
         Format1({Track({End()}), Track({Ev(0, {0x90, 60, 1}), Ev(0, {0x91, 60, 1})})}),
         "１トラック内に複数のチャンネルが混合しています。\n読み込みを中止します。"},
    };
    for (const SCase& test : cases) {
        CSmfTestHost host;
        EXPECT_FALSE(host.Import(test.file)) << test.name;
        ASSERT_EQ(host.m_messages.m_boxes.size(), 1u) << test.name;
        const CString& text = host.m_messages.m_boxes[0].text;
        EXPECT_EQ(text.Left(text.Find("\n\n/")), test.message) << test.name;
        EXPECT_NE(text.Find(".mid"), -1) << test.name;
    }
}

TEST(SmfImportTest, TruncatedFilesAndUnreadablePathsAreReportedAsFileErrors) {
    const Bytes whole = Format1({Track({Tempo(0, 500000), End()}), Track({Ev(0, {0x90, 60, 100}), End()})});
    for (size_t length : {size_t(2), size_t(10), size_t(14), size_t(30), whole.size() - 2}) {
        CSmfTestHost host;
        EXPECT_FALSE(host.Import(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)))) << length;
        ASSERT_EQ(host.m_messages.m_boxes.size(), 1u) << length;
        // The message names the file itself, not an unknown one.
        const CString& text = host.m_messages.m_boxes[0].text;
        EXPECT_EQ(text.Find("/"), 0) << text.GetString();
        EXPECT_GT(text.Find("/import0.mid の終わりを越えて読み込もうとしました。"), 0) << text.GetString();
        EXPECT_EQ(text.Find("不明"), -1) << text.GetString();
    }
    CSmfTestHost host;
    EXPECT_FALSE(host.ImportPath("/nonexistent/folder/none.mid"));
    ASSERT_EQ(host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_messages.m_boxes[0].text,
              "ファイルを開けませんでした。\n\n/nonexistent/folder/none.mid");
}

TEST(SmfImportTest, DamagedValuesAreSkippedWithAWarningAndTheRestIsRead) {
    struct SCase {
        const char* name;
        Bytes event;
        const char* warning;
    };
    const SCase cases[] = {
        {"tempo 0", Tempo(0, 0), "テンポが0のテンポイベントを読み飛ばしました。"},
        {"numerator 0", Meta(0, 0x58, Bytes{0, 2, 24, 8}), "拍子 0/2^2 は扱えないため読み飛ばしました。"},
        {"denominator 2^31", Meta(0, 0x58, Bytes{4, 31, 24, 8}),
         "拍子 4/2^31 は扱えないため読み飛ばしました。"},
        {"denominator 2^8", Meta(0, 0x58, Bytes{4, 8, 24, 8}), "拍子 4/2^8 は扱えないため読み飛ばしました。"},
    };
    for (const SCase& test : cases) {
        CSmfTestHost host;
        auto song = host.Import(Format1({Track({test.event, Tempo(10, 500000), End(20)})}));
        ASSERT_TRUE(song) << test.name;
        EXPECT_TRUE(HasLine(host.m_messages, test.warning)) << test.name;
        EXPECT_TRUE(EventsOf<CEventTimeSignature>(song->GetTrack(0), kEventTypeTimeSignature).empty());
        const auto tempos = EventsOf<CEventTempo>(song->GetTrack(0), kEventTypeTempo);
        ASSERT_EQ(tempos.size(), 1u) << test.name;
        EXPECT_EQ(tempos[0]->GetTick(), 10) << test.name;
    }
}

TEST(SmfImportTest, LengthsPastTheChunkEndAndTicksPastTheIntRangeEndTheChunkWithAWarning) {
    const char* kOverrun = "データ長がトラックチャンクの終わりを越えるイベントを読み飛ばしました。";
    struct SCase {
        const char* name;
        Bytes events;
        const char* warning;
    };
    const SCase cases[] = {
        {"system exclusive", Cat({Ev(0, {0x90, 60, 100}), Ev(0, {0xF0}), VarLen(0x0FFFFFFF), {0x41, 0xF7}}),
         kOverrun},
        {"meta", Cat({Ev(0, {0x90, 60, 100}), Ev(0, {0xFF, 0x01}), VarLen(1000), {'a'}}), kOverrun},
        {"channel message", Cat({Ev(0, {0x90, 60, 100}), Ev(0, {0x90, 61})}), kOverrun},
        {"ticks",
         Cat({Ev(0, {0x90, 60, 100}), Ev(0x0FFFFFFF, {0x80, 60, 0}), Ev(0x0FFFFFFF, {0x90, 61, 1}),
              Ev(0x0FFFFFFF, {0x90, 62, 1}), Ev(0x0FFFFFFF, {0x90, 63, 1}), Ev(0x0FFFFFFF, {0x90, 64, 1}),
              Ev(0x0FFFFFFF, {0x90, 65, 1}), Ev(0x0FFFFFFF, {0x90, 66, 1}), Ev(0x0FFFFFFF, {0x90, 67, 1}),
              Ev(0x0FFFFFFF, {0x90, 68, 1})}),
         "時刻が扱える範囲を越えたため、トラックの残りを読み飛ばしました。"},
    };
    for (const SCase& test : cases) {
        CSmfTestHost host;
        auto song =
            host.Import(Format1({Track({End()}), Chunk("MTrk", test.events), Track({Ev(0, {0x90, 70, 1})})}));
        ASSERT_TRUE(song) << test.name;
        EXPECT_TRUE(HasLine(host.m_messages, test.warning)) << test.name;
        ASSERT_EQ(song->GetTrackCount(), 3) << test.name;
        const auto notes = EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote);
        ASSERT_GE(notes.size(), 1u) << test.name;
        EXPECT_EQ(notes[0]->GetKey(), 60) << test.name;
        for (const CEventNote* note : notes)
            EXPECT_LE(static_cast<long long>(note->GetTick()) + note->GetGate(), INT_MAX) << test.name;
        // The next chunk is read from its own start.
        EXPECT_EQ(EventsOf<CEventNote>(song->GetTrack(2), kEventTypeNote).size(), 1u) << test.name;
        ExpectEndsWithOneEndOfTrack(*song);
    }
}

TEST(SmfImportTest, ChunksOfUnknownTypesAreSkippedWithAWarning) {
    CSmfTestHost host;
    auto song = host.ImportFixture("unknown_chunk.mid");
    ASSERT_TRUE(song);
    ASSERT_EQ(song->GetTrackCount(), 2);
    EXPECT_EQ(song->GetTitle(), "Skipped Chunks");
    EXPECT_EQ(song->GetTrack(1)->GetName(), "Notes");
    EXPECT_EQ(EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote).size(), 1u);
    EXPECT_TRUE(HasLine(host.m_messages, "不明なチャンク「XFIH」を読み飛ばしました。"));
    EXPECT_TRUE(HasLine(host.m_messages, "不明なチャンク「XFKM」を読み飛ばしました。"));
}

TEST(SmfImportTest, EmptyChunksAndMissingEndsOfTrackStillGiveTracksThatEndProperly) {
    CSmfTestHost host;
    auto empty = host.ImportFixture("empty_tracks.mid");
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->GetTrackCount(), 4);
    EXPECT_EQ(LastEvent(empty->GetTrack(2))->GetTick(), 960);
    EXPECT_EQ(empty->GetTrack(3)->GetChannel(), 1);
    ExpectEndsWithOneEndOfTrack(*empty);

    auto missing = host.ImportFixture("missing_eot.mid");
    ASSERT_TRUE(missing);
    ASSERT_EQ(missing->GetTrackCount(), 2);
    const auto notes = EventsOf<CEventNote>(missing->GetTrack(1), kEventTypeNote);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->GetGate(), 120);
    EXPECT_EQ(notes[1]->GetGate(), 1);
    EXPECT_EQ(LastEvent(missing->GetTrack(1))->GetTick(), 120);
    ExpectEndsWithOneEndOfTrack(*missing);

    // The first chunk alone without its End of Track keeps its one note.
    auto single = host.Import(Format1({Track({Ev(0, {0x90, 60, 100}), Ev(10, {0x80, 60, 0})})}));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->GetTrackCount(), 2);
    // No track chunk at all: a song of its conductor.
    auto none = host.Import(Header(1, 0));
    ASSERT_TRUE(none);
    ASSERT_EQ(none->GetTrackCount(), 1);
    EXPECT_TRUE(none->GetTrack(0)->IsConductor());
    ExpectEndsWithOneEndOfTrack(*none);
}

TEST(SmfImportTest, RunningStatusGoesOnAfterMetaEventsWithTheLastChannelStatus) {
    CSmfTestHost host;
    auto song = host.ImportFixture("running_status.mid");
    ASSERT_TRUE(song);
    const auto notes = EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote);
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[3]->GetKey(), 72);
    EXPECT_EQ(notes[3]->GetGate(), 480);
    EXPECT_EQ(notes[4]->GetKey(), 74);
    EXPECT_EQ(notes[4]->GetTick(), 960);
    EXPECT_EQ(notes[4]->GetGate(), 120);
    EXPECT_EQ(EventsOf<CEventText>(song->GetTrack(1), kEventTypeText).size(), 2u);
}

TEST(SmfImportTest, SystemCommonMessagesArePassedOverWithTheirDataBytesAndOneWarning) {
    CSmfTestHost host;
    auto song = host.Import(Format1(
        {Track({End()}), Track({Ev(0, {0x90, 60, 100}), Ev(0, {0xF1, 0x10}), Ev(0, {0xF2, 0x01, 0x02}),
                                Ev(0, {0xF3, 0x05}), Ev(480, {0x80, 60, 0}), Ev(0, {0xF1, 0x20}),
                                Ev(0, {0x90, 62, 100}), Ev(120, {0x80, 62, 0}), End()})}));
    ASSERT_TRUE(song);
    const auto notes = EventsOf<CEventNote>(song->GetTrack(1), kEventTypeNote);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->GetGate(), 480);
    EXPECT_EQ(notes[1]->GetTick(), 480);
    EXPECT_EQ(notes[1]->GetGate(), 120);
    EXPECT_EQ(CountLines(host.m_messages, "ファイルに置けないシステムメッセージを読み飛ばしました。"), 1);
}

TEST(SmfImportTest, AFormatZeroFileWithSeveralTrackChunksReadsThemAllIntoOneSplit) {
    CSmfTestHost host;
    auto song = host.Import(Cat(
        {Header(0, 1), Track({Meta(0, 3, "Title"), Ev(0, {0x90, 60, 100}), Ev(480, {0x80, 60, 0}), End()}),
         Chunk("XTRA", {1, 2, 3}),
         Track({Meta(0, 1, "second"), Ev(240, {0x91, 64, 90}), Ev(480, {0x81, 64, 0}), Ev(0, {0x90, 67, 80}),
                Ev(10, {0x80, 67, 0}), End()}),
         Track({Ev(0, {0x90, 72, 70}), Ev(5, {0x80, 72, 0}), End()})}));
    ASSERT_TRUE(song);
    ASSERT_EQ(song->GetTrackCount(), 18);
    EXPECT_EQ(song->GetTitle(), "Title");
    const auto channel0 = EventsOf<CEventNote>(song->GetTrack(2), kEventTypeNote);
    ASSERT_EQ(channel0.size(), 3u);
    EXPECT_EQ(channel0[0]->GetKey(), 60);
    EXPECT_EQ(channel0[0]->GetGate(), 480);
    // The third chunk starts at tick 0 again, its note before the second chunk's.
    EXPECT_EQ(channel0[1]->GetKey(), 72);
    EXPECT_EQ(channel0[1]->GetTick(), 0);
    EXPECT_EQ(channel0[1]->GetGate(), 5);
    EXPECT_EQ(channel0[2]->GetKey(), 67);
    EXPECT_EQ(channel0[2]->GetTick(), 720);
    const auto channel1 = EventsOf<CEventNote>(song->GetTrack(3), kEventTypeNote);
    ASSERT_EQ(channel1.size(), 1u);
    EXPECT_EQ(channel1[0]->GetTick(), 240);
    EXPECT_EQ(channel1[0]->GetGate(), 480);
    EXPECT_EQ(EventsOf<CEventText>(song->GetTrack(1), kEventTypeText).size(), 1u);
    EXPECT_EQ(
        CountLines(
            host.m_messages,
            "Format0のファイルに複数のトラックチャンクがあります。すべてのトラックチャンクを読み込みます。"),
        1);
    EXPECT_TRUE(HasLine(host.m_messages, "不明なチャンク「XTRA」を読み飛ばしました。"));
    ExpectEndsWithOneEndOfTrack(*song);
    EXPECT_EQ(LastEvent(song->GetTrack(2))->GetTick(), 720);
}

// The independent reader: what midicsv lists of notes, tempos, texts and complete
// system-exclusive messages, the import holds too.
class SmfImportAgreesWithMidicsv : public testing::TestWithParam<const char*> {};

TEST_P(SmfImportAgreesWithMidicsv, OnNotesTemposTextsAndExclusives) {
    const std::string path = FixturePath(GetParam());
    std::string csv;
    if (!RunMidicsv(path, &csv))
        GTEST_SKIP() << "midicsv is not installed (Debian package midicsv)";
    CSmfTestHost host;
    auto song = host.ImportPath(path);
    ASSERT_TRUE(song);
    const SSongSummary expected = SummarizeMidicsv(ParseMidicsv(csv));
    const SSongSummary imported = SummarizeSong(*song);
    EXPECT_FALSE(expected.notes.empty() && expected.texts.empty() && expected.tempos.empty());
    EXPECT_EQ(imported.notes, expected.notes);
    EXPECT_EQ(imported.tempos, expected.tempos);
    EXPECT_EQ(imported.texts, expected.texts);
    EXPECT_EQ(imported.exclusives, expected.exclusives);
    EXPECT_EQ(imported.copyright, expected.copyright);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SmfImportAgreesWithMidicsv,
                         testing::Values("running_status.mid", "empty_tracks.mid", "karaoke.mid",
                                         "sysex_continuation.mid", "format0.mid"));

TEST(SmfSettingsTest, TheFourSettingsAreExchangedWithSmfIniAndDefaultWhenMissing) {
    CScratchFolder folder;
    const std::string ini = folder.File("Smf.ini");
    SetIniFolder(ini.substr(0, ini.size() - 7).c_str());
    GetSmfSettings() = SSmfSettings();
    GetSmfSettings().m_readPortMode = 7;
    ExchangeSmfSettings(false);
    EXPECT_EQ(GetSmfSettings().m_readPortMode, 7) << "a missing key keeps the current value";
    EXPECT_TRUE(GetSmfSettings().m_optimizeProgramChange);
    EXPECT_TRUE(GetSmfSettings().m_warnNoteOverlap);
    EXPECT_EQ(GetSmfSettings().m_writeTrackMode, 0);

    GetSmfSettings() = {false, 0, false, 1};
    ExchangeSmfSettings(true);
    const Bytes stored = ReadAll(ini);
    const std::string text(stored.begin(), stored.end());
    EXPECT_NE(text.find("[Read]"), std::string::npos);
    EXPECT_NE(text.find("ReadPortMode=0"), std::string::npos);
    EXPECT_NE(text.find("[Write]"), std::string::npos);
    EXPECT_NE(text.find("WriteTrackMode=1"), std::string::npos);
    GetSmfSettings() = SSmfSettings();
    ExchangeSmfSettings(false);
    EXPECT_FALSE(GetSmfSettings().m_optimizeProgramChange);
    EXPECT_EQ(GetSmfSettings().m_readPortMode, 0);
    EXPECT_FALSE(GetSmfSettings().m_warnNoteOverlap);
    EXPECT_EQ(GetSmfSettings().m_writeTrackMode, 1);
    GetSmfSettings() = SSmfSettings();
    SetIniFolder("");
}
