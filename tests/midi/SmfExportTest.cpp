#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiOutCaptureDevice.h"
#include "song/EventFormula.h"
#include "song/EventMisc.h"
#include "song/EventSignature.h"
#include "song/KeyTable.h"
#include "tests/midi/SmfTestSupport.h"

using namespace smf_test;
using midi_test::Hex;

namespace {

// One event of a written file: its chunk, absolute tick and bytes as the wire or the file
// carry them (a system-exclusive block as F0 and its data, a meta event as FF, type, length
// and data).
struct SFileEvent {
    int chunk;
    long long tick;
    Bytes bytes;
};

struct SFile {
    int format = -1;
    int tracks = 0;
    int division = 0;
    std::vector<SFileEvent> events;
};

// A strict reader of what the writer produces: no running status, every length checked.
SFile ParseFile(const Bytes& bytes) {
    SFile file;
    size_t at = 0;
    auto byte = [&]() -> BYTE {
        if (at >= bytes.size())
            throw std::runtime_error("past the end");
        return bytes[at++];
    };
    auto number = [&](int count) {
        DWORD value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | byte();
        return value;
    };
    auto varLen = [&]() {
        DWORD value = 0;
        for (int i = 0; i < 4; ++i) {
            const BYTE b = byte();
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return value;
        }
        throw std::runtime_error("long quantity");
    };
    if (number(4) != 0x4D546864 || number(4) != 6)
        throw std::runtime_error("header");
    file.format = static_cast<int>(number(2));
    file.tracks = static_cast<int>(number(2));
    file.division = static_cast<int>(number(2));
    for (int chunk = 0; at < bytes.size(); ++chunk) {
        if (number(4) != 0x4D54726B)
            throw std::runtime_error("chunk tag");
        const size_t end = at + number(4);
        long long tick = 0;
        bool ended = false;
        while (at < end) {
            if (ended)
                throw std::runtime_error("event after the End of Track");
            tick += varLen();
            SFileEvent event{chunk, tick, {}};
            const BYTE status = byte();
            event.bytes.push_back(status);
            if (status == 0xFF) {
                const BYTE type = byte();
                event.bytes.push_back(type);
                const DWORD length = varLen();
                const Bytes lengthBytes = VarLen(length);
                event.bytes.insert(event.bytes.end(), lengthBytes.begin(), lengthBytes.end());
                for (DWORD i = 0; i < length; ++i)
                    event.bytes.push_back(byte());
                ended = type == 0x2F;
            } else if (status == 0xF0 || status == 0xF7) {
                const DWORD length = varLen();
                for (DWORD i = 0; i < length; ++i)
                    event.bytes.push_back(byte());
            } else if (status >= 0x80 && status < 0xF0) {
                const int kind = status & 0xF0;
                event.bytes.push_back(byte());
                if (kind != 0xC0 && kind != 0xD0)
                    event.bytes.push_back(byte());
            } else {
                throw std::runtime_error("status");
            }
            file.events.push_back(event);
        }
        if (at != end || !ended)
            throw std::runtime_error("chunk end");
    }
    return file;
}

// "tick:BYTES" of the events of one chunk, meta events left out unless withMeta.
std::vector<std::string> ChunkEvents(const SFile& file, int chunk, bool withMeta = false) {
    std::vector<std::string> lines;
    for (const SFileEvent& event : file.events)
        if (event.chunk == chunk && (withMeta || event.bytes[0] != 0xFF))
            lines.push_back(std::to_string(event.tick) + ":" + Hex(event.bytes));
    return lines;
}

const SFileEvent* FindMeta(const SFile& file, int chunk, int type) {
    for (const SFileEvent& event : file.events)
        if (event.chunk == chunk && event.bytes[0] == 0xFF && event.bytes[1] == type)
            return &event;
    return nullptr;
}

long long EndOfTrackTick(const SFile& file, int chunk) {
    const SFileEvent* end = FindMeta(file, chunk, 0x2F);
    return end ? end->tick : -1;
}

std::unique_ptr<CEventControlChange> Control(int id, int value, int gate = 0) {
    return std::make_unique<CEventControlChange>(id, gate, value);
}

std::unique_ptr<CEventExclusive> Exclusive(const char* text) {
    auto event = std::make_unique<CEventExclusive>();
    event->SetDataText(text, nullptr);
    return event;
}

std::unique_ptr<CEventTempo> TempoEvent(float tempo) {
    auto event = std::make_unique<CEventTempo>();
    event->SetTempo(tempo);
    return event;
}

// A song of a conductor and the given number of normal tracks on port A, channels 0, 1, ...
std::unique_ptr<CCindelData> NewSong(int tracks) {
    auto song = std::make_unique<CCindelData>();
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    conductor->SetName("Conductor");
    for (int i = 1; i <= tracks; ++i) {
        song->InsertTrack(i)->SetChannel(i - 1);
        song->GetTrack(i)->SetName(("Track " + std::to_string(i)).c_str());
    }
    return song;
}

void Finish(CCindelData& song) {
    for (int t = 0; t < song.GetTrackCount(); ++t)
        song.GetTrack(t)->NormalizeEvents();
    song.SetPendingUpdates(kUpdateAll);
    song.RebuildDerivedLists();
}

// A song with every kind the writer knows, on two ports and with track corrections.
std::unique_ptr<CCindelData> RichSong() {
    auto song = NewSong(3);
    song->SetTitle("Rich");
    song->SetCopyright("(c) us");
    CTrack* conductor = song->GetTrack(0);
    conductor->InsertEvent(0, TempoEvent(120.0f));
    conductor->InsertEvent(960, TempoEvent(97.3f));
    conductor->InsertEvent(1920, TempoEvent(180.00018f));
    conductor->InsertEvent(1920, std::make_unique<CEventTimeSignature>(3, 4));
    conductor->InsertEvent(3360, std::make_unique<CEventTimeSignature>(6, 8));
    conductor->InsertEvent(0,
                           std::make_unique<CEventKeySignature>(static_cast<BYTE>(FindKeyTableIndex(0, 2))));
    conductor->InsertEvent(1920,
                           std::make_unique<CEventKeySignature>(static_cast<BYTE>(FindKeyTableIndex(1, -3))));
    conductor->InsertEvent(480, std::make_unique<CEventMark>("Intro"));
    conductor->InsertEvent(480, std::make_unique<CEventText>("conductor text"));
    auto formula = std::make_unique<CEventFormula>();
    formula->SetAssignment("x", "3");
    conductor->InsertEvent(0, std::move(formula));
    conductor->InsertEvent(7680, std::make_unique<CEventEndOfTrack>());

    CTrack* lead = song->GetTrack(1);
    auto program = std::make_unique<CEventProgramChange>(static_cast<BYTE>(25));
    program->SetBank(121, 1);
    lead->InsertEvent(0, std::move(program));
    lead->InsertEvent(0, Control(7, 100));
    lead->InsertEvent(0, Control(10, -20));
    lead->InsertEvent(0, Control(1010, 12));
    lead->InsertEvent(0, Control(1100, 0));
    lead->InsertEvent(0, Exclusive("f0h 41h 10h 42h 12h [ 40h 00h 7fh 00h ] f7h"));
    lead->InsertEvent(10, Control(1101, 1000));
    lead->InsertEvent(20, Control(1000, -4000));
    lead->InsertEvent(20, Control(1001, 33));
    lead->InsertEvent(20, Control(1002, 90, 64));
    for (int i = 0; i < 8; ++i)
        lead->InsertEvent(i * 240, std::make_unique<CEventNote>(60 + i, 80 + i, 200 + 40 * i));
    lead->InsertEvent(240, std::make_unique<CEventLyrics>("la"));
    lead->InsertEvent(480, std::make_unique<CEventCuePoint>("cue"));
    lead->InsertEvent(480, std::make_unique<CEventText>("lead text"));

    CTrack* drums = song->GetTrack(2);
    drums->SetChannel(9);
    drums->SetRhythm(true);
    drums->SetPort(1);
    drums->SetKeyShift(2);
    drums->SetGatePercentage(50);
    for (int i = 0; i < 6; ++i)
        drums->InsertEvent(i * 120, std::make_unique<CEventNote>(36 + (i % 2) * 2, 100, 60));
    drums->InsertEvent(3000, std::make_unique<CEventEndOfTrack>());

    CTrack* offset = song->GetTrack(3);
    offset->SetPlayOffset(-30);
    offset->InsertEvent(0, std::make_unique<CEventNote>(72, 64, 100));
    offset->InsertEvent(480, std::make_unique<CEventNote>(74, 64, 100));
    Finish(*song);
    return song;
}

// What performing the event sends on the track's channel, as wire bytes.
Bytes Rendered(CCindelData& song, int track, CEventBase& event) {
    CMidiOutCaptureDevice capture;
    SPerformContext context;
    context.song = &song;
    context.device = &capture;
    context.channel = static_cast<BYTE>(song.GetTrack(track)->GetChannel());
    context.trackIndex = static_cast<WORD>(track);
    event.Perform(context);
    return capture.GetBytes();
}

} // namespace

TEST(SmfExportTest, RenderedEventsAreWrittenAsExactlyTheBytesTheirPerformSends) {
    CSmfTestHost host;
    auto song = RichSong();
    const SFile file = ParseFile(host.Export(*song, 1));
    ASSERT_EQ(file.format, 1);
    ASSERT_EQ(file.tracks, 4);
    EXPECT_EQ(file.division, 480);

    // The lead track's chunk holds, apart from its notes, the captured bytes of every event in
    // event order, each at its tick.
    Bytes expected;
    Bytes written;
    CTrack* lead = song->GetTrack(1);
    for (int i = 0; i < lead->GetEventCount(); ++i) {
        CEventBase* event = lead->GetEvent(i);
        if (event->GetType() != kEventTypeNote)
            for (const BYTE byte : Rendered(*song, 1, *event))
                expected.push_back(byte);
    }
    for (const SFileEvent& event : file.events) {
        if (event.chunk != 1 || event.bytes[0] == 0xFF || (event.bytes[0] & 0xE0) == 0x80)
            continue;
        written.insert(written.end(), event.bytes.begin(), event.bytes.end());
    }
    EXPECT_EQ(Hex(written), Hex(expected));
    const std::vector<std::string> lines = ChunkEvents(file, 1);
    // A program change with a bank select sends three messages at one tick, in order; the
    // checksum of the exclusive event is computed as it is sent.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "0:B0 00 79");
    EXPECT_EQ(lines[1], "0:B0 20 01");
    EXPECT_EQ(lines[2], "0:C0 18");
    EXPECT_EQ(lines[3], "0:B0 07 64");
    EXPECT_EQ(lines[4], "0:B0 0A 2C");
    EXPECT_EQ(lines[5], "0:B0 65 00");
    EXPECT_EQ(lines[9], "0:F0 7E 7F 09 01 F7");
    EXPECT_EQ(lines[10], "0:F0 41 10 42 12 40 00 7F 00 41 F7");
    EXPECT_EQ(lines[11], "0:90 3C 50");
}

TEST(SmfExportTest, APlainControllerValueOutsideSevenBitsIsWrittenAsPlaybackSendsIt) {
    // Controller 7 has a macro of range 0..127 in the General MIDI definition; 300 is cut, not
    // clamped; a controller without macro the same.
    CSmfTestHost host;
    auto song = NewSong(1);
    song->GetTrack(1)->InsertEvent(0, Control(7, 300));
    song->GetTrack(1)->InsertEvent(0, Control(3, 300));
    Finish(*song);
    const SFile file = ParseFile(host.Export(*song, 1));
    EXPECT_EQ(ChunkEvents(file, 1), (std::vector<std::string>{"0:B0 07 2C", "0:B0 03 2C"}));
}

TEST(SmfExportTest, TracksCarryNamePortNotesTextsAndEndAtTheirLastSoundOrEvent) {
    CSmfTestHost host;
    auto song = RichSong();
    const SFile file = ParseFile(host.Export(*song, 1));
    // The conductor: title, copyright, then events, time signatures and key signatures in tick
    // order (an event first on a shared tick), and its End of Track.
    const std::vector<std::string> conductor = ChunkEvents(file, 0, true);
    const std::vector<std::string> expected = {
        "0:FF 03 04 52 69 63 68",
        "0:FF 02 06 28 63 29 20 75 73",
        "0:FF 51 03 07 A1 20",
        "0:FF 58 04 04 02 18 08",
        "0:FF 59 02 02 00",
        "480:FF 06 05 49 6E 74 72 6F",
        "480:FF 01 0E 63 6F 6E 64 75 63 74 6F 72 20 74 65 78 74",
        "960:FF 51 03 09 68 C9",
        "1920:FF 51 03 05 16 15",
        "1920:FF 58 04 03 02 18 08",
        "1920:FF 59 02 FD 01",
        "3360:FF 58 04 06 03 18 08",
        "7680:FF 2F 00",
    };
    EXPECT_EQ(conductor, expected);
    // A normal track: its name and port first; notes with key shift and gate percentage; the
    // port B track's port meta; End of Track at the later of its last event and note-off.
    EXPECT_EQ(Hex(FindMeta(file, 1, 3)->bytes), "FF 03 07 54 72 61 63 6B 20 31");
    EXPECT_EQ(Hex(FindMeta(file, 1, 0x21)->bytes), "FF 21 01 00");
    EXPECT_EQ(Hex(FindMeta(file, 2, 0x21)->bytes), "FF 21 01 01");
    EXPECT_EQ(EndOfTrackTick(file, 1), 7 * 240 + 200 + 40 * 7);
    EXPECT_EQ(EndOfTrackTick(file, 2), 3000);
    const std::vector<std::string> drums = ChunkEvents(file, 2);
    EXPECT_EQ(drums[0], "0:99 26 64");
    EXPECT_EQ(drums[1], "30:89 26 00");
    EXPECT_EQ(drums[2], "120:99 28 64");
    EXPECT_EQ(Hex(FindMeta(file, 1, 5)->bytes), "FF 05 02 6C 61");
    EXPECT_EQ(Hex(FindMeta(file, 1, 7)->bytes), "FF 07 03 63 75 65");
    // A play offset of -30 from bar 1 moves the note at 0 before the start, where playback does
    // not sound it, and the next to 450.
    EXPECT_EQ(ChunkEvents(file, 3), (std::vector<std::string>{"450:92 4A 40", "550:82 4A 00"}));
    // With the port A flag every port meta says port A.
    const SFile portA = ParseFile(host.Export(*song, 1, false, true));
    EXPECT_EQ(Hex(FindMeta(portA, 2, 0x21)->bytes), "FF 21 01 00");
}

TEST(SmfExportTest, ExportImportExportGivesTheSameFileInBothFormats) {
    CSmfTestHost host;
    auto song = RichSong();
    const Bytes first = host.Export(*song, 1);
    auto imported = host.Import(first);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->GetTitle(), "Rich");
    EXPECT_EQ(imported->GetTrackCount(), 4);
    const Bytes second = host.Export(*imported, 1);
    EXPECT_EQ(Hex(second), Hex(first));

    // Format 0 keeps only port A; a file read back as 18 tracks writes itself again unchanged.
    const Bytes zero = host.Export(*song, 0);
    auto split = host.Import(zero);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->GetTrackCount(), 18);
    // (Its first export may order the events of one tick differently: the import moves the
    // system-exclusive events to "System Setup", before the channel tracks.)
    const Bytes again = host.Export(*split, 0);
    auto splitAgain = host.Import(again);
    ASSERT_TRUE(splitAgain);
    EXPECT_EQ(Hex(host.Export(*splitAgain, 0)), Hex(again));
    EXPECT_EQ(SummarizeSong(*splitAgain).notes, SummarizeSong(*split).notes);
}

TEST(SmfExportTest, TheFixturesWriteAndReadBackToTheSameFile) {
    for (const char* name : {"running_status.mid", "karaoke.mid", "format0.mid", "empty_tracks.mid"}) {
        CSmfTestHost host;
        auto song = host.ImportFixture(name);
        ASSERT_TRUE(song) << name;
        for (const int format : {1, 0}) {
            const Bytes first = host.Export(*song, format);
            ASSERT_NO_THROW(ParseFile(first)) << name;
            auto imported = host.Import(first);
            ASSERT_TRUE(imported) << name;
            const Bytes second = host.Export(*imported, format);
            if (format == 1) {
                EXPECT_EQ(Hex(second), Hex(first)) << name;
            }
            auto again = host.Import(second);
            ASSERT_TRUE(again) << name;
            EXPECT_EQ(Hex(host.Export(*again, format)), Hex(second)) << name << " format " << format;
            // The notes, tempos, texts and exclusive messages survive as they were read.
            const SSongSummary original = SummarizeSong(*song);
            const SSongSummary copy = SummarizeSong(*again);
            EXPECT_EQ(copy.notes, original.notes) << name << " format " << format;
            EXPECT_EQ(copy.tempos, original.tempos) << name << " format " << format;
            EXPECT_EQ(copy.texts, original.texts) << name << " format " << format;
            EXPECT_EQ(copy.exclusives, original.exclusives) << name << " format " << format;
        }
    }
}

TEST(SmfExportTest, FormatZeroMergesPortATracksAndWarnsOnceAboutOtherPorts) {
    CSmfTestHost host;
    auto song = RichSong();
    song->GetTrack(3)->SetPort(2);
    const SFile file = ParseFile(host.Export(*song, 0));
    EXPECT_EQ(file.format, 0);
    EXPECT_EQ(file.tracks, 1);
    EXPECT_EQ(CountLines(host.m_messages, "ポートB以降のデータはSMF format0では書き出されません。"), 1);
    const std::vector<std::string> all = ChunkEvents(file, 0, true);
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[0], "0:FF 03 04 52 69 63 68");
    EXPECT_EQ(all[1], "0:FF 02 06 28 63 29 20 75 73");
    // On a shared tick: time signature, key signature, then track by track.
    EXPECT_EQ(all[2], "0:FF 58 04 04 02 18 08");
    EXPECT_EQ(all[3], "0:FF 59 02 02 00");
    EXPECT_EQ(all[4], "0:FF 51 03 07 A1 20");
    EXPECT_EQ(all[5], "0:B0 00 79");
    // The drums (port B, channel 10) and the track moved to port C (channel 3) are missing.
    for (const SFileEvent& event : file.events) {
        if (event.bytes[0] < 0xF0) {
            EXPECT_NE(event.bytes[0] & 0x0F, 9) << Hex(event.bytes);
            EXPECT_NE(event.bytes[0] & 0x0F, 2) << Hex(event.bytes);
        }
    }
    EXPECT_EQ(EndOfTrackTick(file, 0), 7680);
}

TEST(SmfExportTest, FormatZeroIsTheFormatOneChunksMergedByTickThenSignaturesThenTrackOrder) {
    // Many shared ticks: notes of five tracks that start and end on the same ticks, controllers,
    // tempos, time and key signatures.
    CSmfTestHost host;
    auto song = NewSong(5);
    CTrack* conductor = song->GetTrack(0);
    for (int bar = 0; bar < 8; ++bar) {
        conductor->InsertEvent(bar * 960, TempoEvent(100.0f + static_cast<float>(bar)));
        if (bar % 3 == 1)
            conductor->InsertEvent(bar * 960, std::make_unique<CEventTimeSignature>(bar % 2 ? 2 : 4, 4));
        if (bar % 4 == 2)
            conductor->InsertEvent(bar * 960, std::make_unique<CEventKeySignature>(static_cast<BYTE>(bar)));
    }
    for (int t = 1; t <= 5; ++t) {
        CTrack* track = song->GetTrack(t);
        for (int step = 0; step < 40; ++step) {
            const int tick = step * 120 + (step % t) * 60;
            track->InsertEvent(tick,
                               std::make_unique<CEventNote>(40 + (step * t) % 30, 90, 60 + 60 * (step % 3)));
            if (step % 5 == 0)
                track->InsertEvent(tick, Control(11, step));
        }
    }
    Finish(*song);
    const SFile one = ParseFile(host.Export(*song, 1));
    const SFile zero = ParseFile(host.Export(*song, 0));

    // Expected: title and copyright, then the events of every chunk of format 1 (less names,
    // ports and ends), stably sorted by tick, then time signatures, key signatures and the
    // chunks in track order.
    std::vector<std::tuple<long long, int, std::string>> expected;
    bool titleSeen = false;
    for (const SFileEvent& event : one.events) {
        const bool meta = event.bytes[0] == 0xFF;
        if (meta && (event.bytes[1] == 0x21 || event.bytes[1] == 0x2F))
            continue;
        if (meta && event.bytes[1] == 0x03 && (event.chunk > 0 || titleSeen))
            continue;
        int rank = 2 + event.chunk;
        if (meta && (event.bytes[1] == 0x03 || event.bytes[1] == 0x02)) {
            titleSeen = true;
            rank = -1;
        } else if (meta && event.bytes[1] == 0x58) {
            rank = 0;
        } else if (meta && event.bytes[1] == 0x59) {
            rank = 1;
        }
        expected.emplace_back(event.tick, rank, Hex(event.bytes));
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b)
                                                : std::get<1>(a) < std::get<1>(b);
    });
    std::vector<std::string> want;
    for (const auto& [tick, rank, bytes] : expected)
        want.push_back(std::to_string(tick) + ":" + bytes);
    std::vector<std::string> got = ChunkEvents(zero, 0, true);
    ASSERT_FALSE(got.empty());
    got.pop_back(); // the End of Track
    EXPECT_EQ(got, want);
}

TEST(SmfExportTest, OverlappingNotesWarnWithTheirPositionOrAreTiedWithUseTie) {
    CSmfTestHost host;
    auto song = NewSong(1);
    CTrack* track = song->GetTrack(1);
    track->InsertEvent(0, std::make_unique<CEventNote>(60, 100, 480));
    track->InsertEvent(240, std::make_unique<CEventNote>(60, 90, 480));
    // A note-off and a note-on of one key at one tick: the note-off comes first.
    track->InsertEvent(1200, std::make_unique<CEventNote>(60, 80, 10));
    Finish(*song);

    const SFile plain = ParseFile(host.Export(*song, 1));
    EXPECT_EQ(ChunkEvents(plain, 1),
              (std::vector<std::string>{"0:90 3C 64", "240:90 3C 5A", "480:80 3C 00", "720:80 3C 00",
                                        "1200:90 3C 50", "1210:80 3C 00"}));
    ASSERT_EQ(host.m_messages.m_lines.size(), 1u);
    EXPECT_EQ(host.m_jumps, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(host.m_messages.m_lines[0].text,
              "ノートとノートが重なっています : Track=A1 Track 1, Meas=1, Beat=1, "
              "Tick=240　（ここをダブルクリックすると該当イベントをフォーカスします）");
    host.m_messages.Clear();
    host.m_useBeat = false;
    host.Export(*song, 1);
    ASSERT_EQ(host.m_messages.m_lines.size(), 1u);
    EXPECT_NE(host.m_messages.m_lines[0].text.Find("Track=A1 Track 1, Meas=1, Tick=240　"), -1);

    host.m_messages.Clear();
    const SFile tied = ParseFile(host.Export(*song, 1, true));
    EXPECT_EQ(ChunkEvents(tied, 1),
              (std::vector<std::string>{"0:90 3C 64", "720:80 3C 00", "1200:90 3C 50", "1210:80 3C 00"}));
    EXPECT_TRUE(host.m_messages.m_lines.empty());

    GetSmfSettings().m_warnNoteOverlap = false;
    host.Export(*song, 1);
    EXPECT_TRUE(host.m_messages.m_lines.empty());
}

TEST(SmfExportTest, ANegativePlayOffsetLeavesOutTheNotesThatPlaybackDoesNotSoundInBothFormats) {
    // Offset -1000 from bar 1: the notes at 0 to 800 and the one at 900 that would still sound
    // at 0 fall before the start; those at 1000 to 1400 are heard at 0 to 400. A bar-2 offset
    // start keeps bar 1 where it is. A program change before the start stays at 0.
    CSmfTestHost host;
    auto song = NewSong(2);
    CTrack* shifted = song->GetTrack(1);
    shifted->SetPlayOffset(-1000);
    shifted->InsertEvent(0, std::make_unique<CEventProgramChange>(static_cast<BYTE>(5)));
    for (int tick = 0; tick <= 1400; tick += 200)
        shifted->InsertEvent(tick, std::make_unique<CEventNote>(60 + tick / 200, 100, 100));
    shifted->InsertEvent(900, std::make_unique<CEventNote>(70, 100, 300));
    CTrack* later = song->GetTrack(2);
    later->SetPlayOffset(-1000);
    later->SetPlayOffsetStart(2);
    later->InsertEvent(0, std::make_unique<CEventNote>(50, 90, 10));
    later->InsertEvent(1920, std::make_unique<CEventNote>(51, 90, 10));
    Finish(*song);

    const std::vector<std::string> heard = {"0:C0 04",      "0:90 41 64",   "100:80 41 00", "200:90 42 64",
                                            "300:80 42 00", "400:90 43 64", "500:80 43 00"};
    const SFile one = ParseFile(host.Export(*song, 1));
    EXPECT_EQ(ChunkEvents(one, 1), heard);
    EXPECT_EQ(ChunkEvents(one, 2),
              (std::vector<std::string>{"0:91 32 5A", "10:81 32 00", "920:91 33 5A", "930:81 33 00"}));
    const SFile zero = ParseFile(host.Export(*song, 0));
    std::vector<std::string> merged;
    for (const std::string& line : ChunkEvents(zero, 0))
        if (line.find(":C0") != std::string::npos || line.find(":90") != std::string::npos ||
            line.find(":80") != std::string::npos)
            merged.push_back(line);
    EXPECT_EQ(merged, heard);
}

TEST(SmfExportTest, WriteTrackModeOneLeavesOutMutedTracksButNeverTheConductor) {
    CSmfTestHost host;
    auto song = RichSong();
    song->GetTrack(0)->SetPlay(false);
    song->GetTrack(2)->SetPlay(false);
    EXPECT_EQ(CSerializerSMF::CountExportedTracks(song.get()), 4);
    GetSmfSettings().m_writeTrackMode = 1;
    EXPECT_EQ(CSerializerSMF::CountExportedTracks(song.get()), 3);
    const SFile file = ParseFile(host.Export(*song, 1));
    EXPECT_EQ(file.tracks, 3);
    EXPECT_TRUE(FindMeta(file, 0, 0x51));
    EXPECT_EQ(Hex(FindMeta(file, 2, 3)->bytes), "FF 03 07 54 72 61 63 6B 20 33");
    EXPECT_FALSE(FindMeta(file, 3, 3));
}

TEST(SmfExportTest, TemposKeepTheirMicrosecondsWithinTwentyFourBits) {
    CSmfTestHost host;
    struct SCase {
        float tempo;
        const char* bytes;
    };
    // 1 BPM would need 60 000 000 microseconds: the field holds 0xFFFFFF at most.
    const SCase cases[] = {
        {120.0f, "FF 51 03 07 A1 20"}, {1.0f, "FF 51 03 FF FF FF"}, {512.0f, "FF 51 03 01 C9 C3"}};
    for (const SCase& test : cases) {
        auto song = NewSong(0);
        song->GetTrack(0)->InsertEvent(0, TempoEvent(test.tempo));
        Finish(*song);
        const SFile file = ParseFile(host.Export(*song, 1));
        EXPECT_EQ(Hex(FindMeta(file, 0, 0x51)->bytes), test.bytes) << test.tempo;
    }
    // A tempo read from a file is written with the microseconds it was read from (down to 5.35
    // quarter notes per minute; slower ones share their float with a neighbour).
    for (DWORD microseconds : {117188u, 333333u, 416667u, 1000001u, 11219829u, 16777215u}) {
        auto song = host.Import(Cat({Header(1, 1), Track({Tempo(0, microseconds), End()})}));
        ASSERT_TRUE(song);
        const SFile file = ParseFile(host.Export(*song, 1));
        const Bytes& bytes = FindMeta(file, 0, 0x51)->bytes;
        EXPECT_EQ(static_cast<DWORD>(bytes[3] << 16 | bytes[4] << 8 | bytes[5]), microseconds);
    }
}

TEST(SmfExportTest, AFileThatCannotBeCreatedIsReported) {
    CSmfTestHost host;
    auto song = NewSong(0);
    Finish(*song);
    CSerializerSMF serializer;
    EXPECT_FALSE(serializer.Save(song.get(), "/nonexistent/folder/out.mid"));
    ASSERT_EQ(host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_messages.m_boxes[0].text, "ファイルを開けませんでした。\n\n/nonexistent/folder/out.mid");
}

TEST(SmfExportTest, ExportingFollowsALinkAndRefusesAReadOnlyFile) {
    CSmfTestHost host;
    auto song = NewSong(0);
    Finish(*song);
    const std::string real = host.m_scratch.File("real.mid");
    const std::string link = host.m_scratch.File("link.mid");
    { std::ofstream(real, std::ios::binary) << "old"; }
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    CSerializerSMF serializer;
    ASSERT_TRUE(serializer.Save(song.get(), link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const Bytes exported = ReadAll(real);
    ASSERT_GE(exported.size(), 4u);
    EXPECT_EQ(std::string(exported.begin(), exported.begin() + 4), "MThd");

    ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
    EXPECT_FALSE(serializer.Save(song.get(), link.c_str()));
    ASSERT_EQ(host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_messages.m_boxes[0].text, CString("ファイルを開けませんでした。\n\n") + link.c_str());
    EXPECT_EQ(ReadAll(real), exported);
}
