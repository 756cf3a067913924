#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "midi/MidiEventKinds.h"
#include "midi/SmfSerializer.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

// A 4/4 song at 480 ticks: a conductor and one track ending at endTick.
std::unique_ptr<CCindelData> MakeSong(int endTick) {
    auto song = std::make_unique<CCindelData>();
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    conductor->InsertEvent(0, std::make_unique<CEventTempo>(120.0f));
    conductor->InsertEvent(endTick, std::make_unique<CEventEndOfTrack>());
    CTrack* track = song->InsertTrack(1);
    track->InsertEvent(endTick, std::make_unique<CEventEndOfTrack>());
    song->SetPendingUpdates(0xFFFFFFFF);
    song->RebuildDerivedLists();
    return song;
}

std::unique_ptr<CEventNote> Note(int tick, int key) {
    auto note = std::make_unique<CEventNote>();
    note->SetTick(tick);
    note->SetKey(key);
    note->SetGate(120);
    note->SetVelocity(100);
    return note;
}

class SmfExportTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMidiEventKinds(); }
};

} // namespace

TEST_F(SmfExportTest, ALoopRangeRepeatedThreeTimesStandsThreeTimesInARow) {
    // Bars 3 to 5 (ticks 3840 to 7680) repeated 3 times.
    auto song = MakeSong(9600);
    CTrack* track = song->GetTrack(1);
    track->InsertEvent(0, Note(0, 60));
    track->InsertEvent(3840, Note(3840, 62));
    track->InsertEvent(5760, Note(5760, 64));
    track->InsertEvent(7680, Note(7680, 65));
    CCindelView::RepeatLoopRange(song.get(), 3840, 7680, 3);
    std::vector<std::pair<int, int>> notes;
    for (int i = 0; i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetType() == kEventTypeNote)
            notes.emplace_back(event->GetTick(), static_cast<const CEventNote*>(event)->GetKey());
    }
    const std::vector<std::pair<int, int>> expected = {{0, 60},    {3840, 62},  {5760, 64},  {7680, 62},
                                                       {9600, 64}, {11520, 62}, {13440, 64}, {15360, 65}};
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(track->GetEvent(track->GetEventCount() - 1)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(track->GetLastTick(), 9600 + 2 * 3840);
}

TEST_F(SmfExportTest, AnEmptyRangeOrACountOfOneChangesNothing) {
    auto song = MakeSong(1920);
    song->GetTrack(1)->InsertEvent(0, Note(0, 60));
    CCindelView::RepeatLoopRange(song.get(), 960, 960, 5);
    CCindelView::RepeatLoopRange(song.get(), 0, 960, 1);
    EXPECT_EQ(song->GetTrack(1)->GetEventCount(), 2);
    EXPECT_EQ(song->GetTrack(1)->GetLastTick(), 1920);
}

TEST_F(SmfExportTest, AMeasureLinkIsReplacedByItsBarAndDropsKeysOutOfRange) {
    auto song = MakeSong(3840);
    CTrack* track = song->GetTrack(1);
    track->InsertEvent(0, Note(0, 60));
    track->InsertEvent(480, Note(480, 120));
    auto link = std::make_unique<CEventMeasureLink>();
    link->SetLinkedBar(1);
    link->SetKeyCorrection(10);
    link->SetSelectionState(1);
    track->InsertEvent(1920, std::move(link));
    CCindelView::ExpandMeasureLinks(song.get());
    // The link covered bar 2 up to the End of Track: the note at 0 comes at 1920 a tenth higher;
    // 120 + 10 leaves the key range and is dropped.
    ASSERT_EQ(track->GetEventCount(), 4);
    const auto* copy = static_cast<const CEventNote*>(track->GetEvent(2));
    ASSERT_EQ(copy->GetType(), kEventTypeNote);
    EXPECT_EQ(copy->GetTick(), 1920);
    EXPECT_EQ(copy->GetKey(), 70);
    EXPECT_NE(copy->GetSelectionState(), 0);
    EXPECT_EQ(track->GetEvent(3)->GetType(), kEventTypeEndOfTrack);
}

class SmfExportViewTest : public CAppTest {};

// A format 0 file with one note.
std::string TinyMidiFile() {
    const unsigned char bytes[] = {'M',  'T',  'h',  'd',  0,    0,   0, 6,    0,    0,    0,    1,
                                   0x01, 0xE0, 'M',  'T',  'r',  'k', 0, 0,    0,    12,   0x00, 0x90,
                                   60,   100,  0x83, 0x60, 0x80, 60,  0, 0x00, 0xFF, 0x2F, 0x00};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

TEST_F(SmfExportViewTest, ReExportWritesBackToTheImportedFileAndWarnsOfLateSignatures) {
    const CString path = m_folder->File("tune.mid");
    WriteTextFile(path, TinyMidiFile());
    View().GetSettings().restoreCcmAtImpSmf = 0;
    // The import takes the file's ports without asking, whatever an earlier test of this process set.
    const int readPortMode = GetSmfSettings().m_readPortMode;
    GetSmfSettings().m_readPortMode = 1;
    const bool opened = View().OpenFile(path);
    GetSmfSettings().m_readPortMode = readPortMode;
    ASSERT_TRUE(opened);
    // A time signature whose bar starts two bars after the end of every track.
    View().GetData()->SetMeasure(4, 3, 4);
    View().GetData()->RecomputeMeasureStarts();
    m_messages->Clear();
    EXPECT_TRUE(View().ExportSmf(FALSE));
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    EXPECT_EQ(m_messages->m_boxes[0].text,
              "各トラックのEnd of "
              "Trackよりも後ろに\n・拍子\nの情報が存在します。\n\n適切な位置で曲を終了させたい場合に"
              "は、\nEnd of Trackより後ろの情報を削除してください。");
    EXPECT_EQ(m_messages->m_boxes[0].type, MB_ICONINFORMATION);
    EXPECT_NE(ReadTextFile(path), TinyMidiFile());
    EXPECT_EQ(m_frame->GetPaneText(0), "書き出しました : " + path);
}

TEST_F(SmfExportViewTest, ReExportAsksBeforeWritingToAPathThatCameWithALoadedSong) {
    const CString target = m_folder->File("elsewhere.mid");
    WriteTextFile(target, "keep");
    auto song = MakeSong(1920);
    song->GetExportData()->SetSmfPath(target);
    const CString songPath = m_folder->File("song.zms");
    ASSERT_TRUE(song->SaveToFile(songPath, nullptr));
    ASSERT_TRUE(View().OpenFile(songPath));
    RunLater(30, [] {
        if (CWnd* modal = GetActiveModalWindow())
            modal->SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_FALSE(View().ExportSmf(FALSE));
    EXPECT_EQ(ReadTextFile(target), "keep");
}

namespace {

// A format 1 file: a conductor chunk of the given meta events (type, text) at tick 0, and a
// chunk with one note on channel 0 at each tick, 100 ticks long.
std::string Format1File(const std::vector<std::pair<int, std::string>>& metas,
                        const std::vector<int>& ticks) {
    auto chunk = [](const std::string& events) {
        const auto length = static_cast<unsigned>(events.size() + 4);
        std::string out = "MTrk";
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((length >> shift) & 0xFF);
        return out + events + std::string("\x00\xFF\x2F\x00", 4);
    };
    auto delta = [](unsigned value) {
        std::string out(1, static_cast<char>(value & 0x7F));
        while (value >>= 7)
            out.insert(out.begin(), static_cast<char>((value & 0x7F) | 0x80));
        return out;
    };
    std::string conductor;
    for (const auto& [type, text] : metas)
        conductor +=
            std::string("\x00\xFF", 2) + static_cast<char>(type) + static_cast<char>(text.size()) + text;
    std::string notes;
    int last = 0;
    for (const int tick : ticks) {
        notes += delta(static_cast<unsigned>(tick - last)) + "\x90\x3C\x64";
        notes += delta(100) + std::string("\x80\x3C\x00", 3);
        last = tick + 100;
    }
    return std::string("MThd\x00\x00\x00\x06\x00\x01\x00\x02\x01\xE0", 14) + chunk(conductor) + chunk(notes);
}

} // namespace

TEST_F(SmfExportViewTest, OpeningAFileWithTwoCopyrightEventsKeepsBothTexts) {
    const CString path = m_folder->File("copyright.mid");
    WriteTextFile(path, Format1File({{3, "Song"},
                                     {2, "Copyright \xA9"
                                         "2010 Someone"},
                                     {2, "All Rights Reserved"}},
                                    {0}));
    View().GetSettings().restoreCcmAtImpSmf = 0;
    const int readPortMode = GetSmfSettings().m_readPortMode;
    GetSmfSettings().m_readPortMode = 1;
    m_messages->Clear();
    const bool opened = View().OpenFile(path);
    GetSmfSettings().m_readPortMode = readPortMode;
    ASSERT_TRUE(opened);
    EXPECT_EQ(View().GetData()->GetCopyright(), CString("Copyright \xA9"
                                                        "2010 Someone All Rights Reserved"));
    EXPECT_TRUE(m_messages->m_lines.empty());
}

TEST_F(SmfExportViewTest, ExportingATrackWithANegativePlayOffsetWritesOnlyTheNotesPlaybackSounds) {
    // Notes at 0, 300, ..., 2100 moved by -1000: the first four start before the song's start.
    const CString path = m_folder->File("offset.mid");
    WriteTextFile(path, Format1File({{3, "Song"}}, {0, 300, 600, 900, 1200, 1500, 1800, 2100}));
    View().GetSettings().restoreCcmAtImpSmf = 0;
    const int readPortMode = GetSmfSettings().m_readPortMode;
    GetSmfSettings().m_readPortMode = 1;
    const bool opened = View().OpenFile(path);
    GetSmfSettings().m_readPortMode = readPortMode;
    ASSERT_TRUE(opened);
    CCindelData* song = View().GetData();
    CTrack* track = nullptr;
    for (int index = 0; index < song->GetTrackCount(); ++index)
        if (!song->GetTrack(index)->IsConductor())
            track = song->GetTrack(index);
    ASSERT_NE(track, nullptr);
    track->SetPlayOffset(-1000);
    ASSERT_TRUE(View().ExportSmf(FALSE));

    CCindelData written;
    CSerializerSMF reader;
    ASSERT_TRUE(reader.Load(&written, path));
    std::vector<int> ticks;
    for (int index = 0; index < written.GetTrackCount(); ++index)
        for (int event = 0; event < written.GetTrack(index)->GetEventCount(); ++event)
            if (written.GetTrack(index)->GetEvent(event)->GetType() == kEventTypeNote)
                ticks.push_back(written.GetTrack(index)->GetEvent(event)->GetTick());
    EXPECT_EQ(ticks, (std::vector<int>{200, 500, 800, 1100}));
}
