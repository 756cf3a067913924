#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/RestoreControlChangeMacro.h"
#include "platform/core/Thread.h"
#include "tests/midi/SmfTestSupport.h"

using namespace smf_test;
using midi_test::Hex;
using midi_test::ReadMacros;

namespace {

using CRestore = CRestoreControlChangeMacro;

std::unique_ptr<CEventExclusive> Exclusive(const char* text) {
    auto event = std::make_unique<CEventExclusive>();
    EXPECT_TRUE(event->SetDataText(text, nullptr)) << text;
    return event;
}

// The events of a track as "tick:id=value/gate" for control changes and "tick:Ex" for
// system-exclusive messages.
std::vector<std::string> Describe(const CTrack* track) {
    std::vector<std::string> lines;
    for (int i = 0; i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        const std::string tick = std::to_string(event->GetTick()) + ":";
        if (event->GetType() == kEventTypeControlChange) {
            const auto* control = static_cast<const CEventControlChange*>(event);
            lines.push_back(tick + std::to_string(control->GetId()) + "=" +
                            std::to_string(control->GetValue()) + "/" + std::to_string(control->GetGate()));
        } else if (event->GetType() == kEventTypeExclusive) {
            lines.push_back(tick + "Ex");
        }
    }
    return lines;
}

// The song of the host with its track 1 (port A, channel 1) cleared and given events.
class RestoreTest : public testing::Test {
protected:
    CTrack* Track() { return m_host.Current(); }
    void AddControl(int tick, int id, int value) {
        Track()->InsertEvent(tick, std::make_unique<CEventControlChange>(id, 0, value));
    }
    void Restore() {
        for (int t = 0; t < m_host.m_song->GetTrackCount(); ++t)
            m_host.m_song->GetTrack(t)->NormalizeEvents();
        CRestore restore(m_host.m_song.get());
        restore.Run();
    }

    midi_test::CMidiTestHost m_host;
};

const char* const kMacros = R"(
<ccm id="130" name="Bend Range"><value min="0" max="24" default="2"/><data>@RPN 0 0 #VL #NONE</data></ccm>
<ccm id="131" name="Fine"><value min="-8192" max="8191" offset="8192"/><data>@NRPN 1 8 #VH #VL</data></ccm>
<ccm id="132" name="Two"><value/><data>@CC 20 #VL @CC 21 0</data></ccm>
<ccm id="140" name="Three"><value/><data>@CC 20 #VL @CC 21 0 @CC 22 #VL</data></ccm>
<ccm id="150" name="Part Level"><value min="0" max="127" default="100"/><gate min="1" max="16" default="1"/>
  <data>@SYSEX F0H 41H 10H 42H 12H [ 40H #GL 19H #VL ] F7H</data></ccm>
<ccm id="151" name="Master"><value min="0" max="16383" default="16383"/><data>@SYSEX F0H 7FH 7FH 04H 01H #VL #VH F7H</data></ccm>
<ccm id="160" name="Narrow"><value min="10" max="20" default="15"/><data>@CC 30 #VL</data></ccm>
<ccm id="170" name="Bend"><value min="-8192" max="8191" offset="8192"/><data>@PB #VH #VL</data></ccm>
)";

} // namespace

TEST(RestoreCheckTest, ChecksFollowTheMacroDataAndRefuseWhatCannotBeMatched) {
    auto module = ReadMacros(kMacros);
    auto words = [&](int id, int event) {
        const auto check = CRestore::BuildCheck(*module->GetMacro(id));
        std::vector<WORD> out;
        for (int i = 0; check && i < check->m_events[static_cast<size_t>(event)]->m_words.GetSize(); ++i)
            out.push_back(check->m_events[static_cast<size_t>(event)]->m_words[i]);
        return out;
    };
    // "#NONE" leaves controller 38 out of the RPN.
    ASSERT_EQ(CRestore::BuildCheck(*module->GetMacro(130))->m_events.size(), 3u);
    EXPECT_EQ(words(130, 2), (std::vector<WORD>{6, kMacroWordVL << 8}));
    EXPECT_EQ(words(131, 0), (std::vector<WORD>{99, 1}));
    EXPECT_EQ(words(131, 3), (std::vector<WORD>{38, kMacroWordVL << 8}));
    // A checksum: "[" leaves no word, "]" stands for the checksum byte.
    EXPECT_EQ(words(150, 0), (std::vector<WORD>{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, kMacroWordGL << 8, 0x19,
                                                kMacroWordVL << 8, CRestore::kChecksumWord, 0xF7}));
    // Pitch bend has no control-change form.
    EXPECT_FALSE(CRestore::BuildCheck(*module->GetMacro(170)));
}

TEST_F(RestoreTest, AnRpnSequenceAtOneTickBecomesOneMacroEventButNotWhenSpreadOverTwoTicks) {
    auto module = ReadMacros(kMacros);
    m_host.SetModule(0, module.get());
    AddControl(0, 101, 0);
    AddControl(0, 100, 0);
    AddControl(0, 6, 12);
    AddControl(10, 101, 0);
    AddControl(10, 100, 0);
    AddControl(20, 6, 12);
    AddControl(30, 7, 100);
    Restore();
    EXPECT_EQ(Describe(Track()), (std::vector<std::string>{"0:130=12/0", "10:101=0/0", "10:100=0/0",
                                                           "20:6=12/0", "30:7=100/0"}));
}

TEST_F(RestoreTest, TheLongestMatchWinsAndEqualLengthsTakeTheLowestId) {
    auto module = ReadMacros(kMacros);
    m_host.SetModule(0, module.get());
    AddControl(0, 20, 5);
    AddControl(0, 21, 0);
    AddControl(0, 22, 5);
    AddControl(10, 20, 7);
    AddControl(10, 21, 0);
    AddControl(10, 22, 8); // the three-event macro needs 7 here
    Restore();
    EXPECT_EQ(Describe(Track()), (std::vector<std::string>{"0:140=5/0", "10:132=7/0", "10:22=8/0"}));
}

TEST_F(RestoreTest, ExclusiveMessagesMatchByteForByteButNeverWithAChecksumRange) {
    auto module = ReadMacros(kMacros);
    m_host.SetModule(0, module.get());
    Track()->InsertEvent(0, Exclusive("f0h 7fh 7fh 04h 01h 10h 20h f7h"));
    // The rendered checksum of part 3 at level 100: 40H + 03H + 19H + 64H = 192, checksum 40H.
    Track()->InsertEvent(10, Exclusive("f0h 41h 10h 42h 12h 40h 03h 19h 64h 40h f7h"));
    Track()->InsertEvent(20, Exclusive("f0h 41h 10h 42h 12h 40h 03h 19h 64h 41h f7h"));
    Track()->InsertEvent(30, Exclusive("f0h 41h 10h 42h 12h [ 40h 03h 19h 64h ] f7h"));
    Restore();
    EXPECT_EQ(Describe(Track()),
              (std::vector<std::string>{"0:151=4112/0", "10:150=100/3", "20:Ex", "30:Ex"}));
}

TEST_F(RestoreTest, AValueOutsideTheRangeTakesTheDefaultWhichMustRenderTheSameBytes) {
    auto module = ReadMacros(kMacros);
    m_host.SetModule(0, module.get());
    AddControl(0, 30, 40); // outside 10..20: the default 15 renders 15, not 40
    AddControl(10, 30, 15);
    Restore();
    EXPECT_EQ(Describe(Track()), (std::vector<std::string>{"0:30=40/0", "10:160=15/0"}));
}

TEST_F(RestoreTest, RawControllersMatchWithTheOffsetTheImportTookOff) {
    // The import stored controller 30 as data - 64 (its macro's offset); the match compares the
    // data bytes.
    auto module = ReadMacros(
        R"(<ccm id="30" name="Pan Like"><value min="-64" max="63" offset="64"/><data>@CC 30 #VL</data></ccm>
<ccm id="180" name="Pair"><value/><data>@CC 20 1 @CC 30 #VL</data></ccm>)");
    m_host.SetModule(0, module.get());
    AddControl(0, 20, 1);
    AddControl(0, 30, 6);
    Restore();
    EXPECT_EQ(Describe(Track()), (std::vector<std::string>{"0:180=70/0"}));
}

TEST_F(RestoreTest, APlainValueOutsideSevenBitsMatchesWhatItSends) {
    // Stored 300 sends 2CH: the macro that renders those bytes replaces it.
    auto module = ReadMacros(kMacros);
    m_host.SetModule(0, module.get());
    AddControl(0, 20, 300);
    AddControl(0, 21, 0);
    Restore();
    EXPECT_EQ(Describe(Track()), (std::vector<std::string>{"0:132=44/0"}));
}

TEST_F(RestoreTest, TracksWithoutDefinitionOrHighMacrosAndTheConductorStayUnchanged) {
    auto plain = ReadMacros(R"(<ccm id="7" name="Volume"><value/><data>@CC 7 #VL</data></ccm>)");
    auto module = ReadMacros(kMacros);
    m_host.m_song->InsertTrack(2)->SetPort(1);
    m_host.SetModule(0, plain.get());
    m_host.SetModule(2, module.get());
    for (int t = 1; t <= 2; ++t) {
        m_host.m_song->GetTrack(t)->InsertEvent(0, std::make_unique<CEventControlChange>(20, 0, 1));
        m_host.m_song->GetTrack(t)->InsertEvent(0, std::make_unique<CEventControlChange>(21, 0, 0));
    }
    Restore();
    EXPECT_EQ(Describe(m_host.m_song->GetTrack(1)), (std::vector<std::string>{"0:20=1/0", "0:21=0/0"}));
    EXPECT_EQ(Describe(m_host.m_song->GetTrack(2)), (std::vector<std::string>{"0:20=1/0", "0:21=0/0"}));
}

namespace {

// Stops itself at the first progress of a given track: the test's thread then calls Stop.
class CStoppingRestore : public CRestoreControlChangeMacro {
public:
    CStoppingRestore(CCindelData* song, int stopPercent)
        : CRestoreControlChangeMacro(song), m_stopAt(stopPercent) {}
    ~CStoppingRestore() override { Stop(); }

    std::atomic<bool> m_reached{false};
    std::atomic<int> m_finished{0};
    std::vector<int> m_progress;

protected:
    void OnProgress(int percent) override {
        m_progress.push_back(percent);
        if (percent >= m_stopAt) {
            m_reached = true;
            while (!IsStopRequested())
                Sleep(1);
        }
    }
    void OnFinished() override { ++m_finished; }

private:
    int m_stopAt;
};

} // namespace

TEST_F(RestoreTest, AStopLeavesTheTracksDoneSoFarRestoredAndTheRestRaw) {
    auto module = ReadMacros(kMacros);
    for (int t = 2; t <= 4; ++t)
        m_host.m_song->InsertTrack(t);
    for (int port = 0; port < 16; ++port)
        m_host.SetModule(port, module.get());
    for (int t = 1; t <= 4; ++t) {
        for (int tick = 0; tick < 40; tick += 10) {
            m_host.m_song->GetTrack(t)->InsertEvent(tick, std::make_unique<CEventControlChange>(20, 0, 3));
            m_host.m_song->GetTrack(t)->InsertEvent(tick, std::make_unique<CEventControlChange>(21, 0, 0));
        }
        m_host.m_song->GetTrack(t)->NormalizeEvents();
    }
    // Five tracks share the bar: track 3 starts at 60 %.
    CStoppingRestore restore(m_host.m_song.get(), 60);
    ASSERT_TRUE(restore.Start());
    while (!restore.m_reached)
        Sleep(1);
    restore.Stop();
    EXPECT_EQ(restore.m_finished, 1);
    EXPECT_EQ(Describe(m_host.m_song->GetTrack(1)).size(), 4u);
    EXPECT_EQ(Describe(m_host.m_song->GetTrack(2)).size(), 4u);
    EXPECT_EQ(Describe(m_host.m_song->GetTrack(3)).size(), 8u);
    EXPECT_EQ(Describe(m_host.m_song->GetTrack(4)).size(), 8u);
    // Progress rises within each track, from 100 / 5 * 1 / 9 onwards.
    ASSERT_FALSE(restore.m_progress.empty());
    EXPECT_EQ(restore.m_progress.front(), 22);
    EXPECT_TRUE(std::is_sorted(restore.m_progress.begin(), restore.m_progress.end()));

    // Run to the end: everything restored, the last progress is 100.
    CStoppingRestore whole(m_host.m_song.get(), 101);
    whole.Run();
    EXPECT_EQ(whole.m_progress.back(), 100);
    EXPECT_EQ(whole.m_finished, 1);
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(Describe(m_host.m_song->GetTrack(t)).size(), 4u) << t;
}

// The General MIDI definition end to end: a file with the raw bytes of its macros is imported,
// restored, and written again as the same bytes.
TEST(RestoreGeneralMidiTest, ImportedMacrosAreRestoredAndRenderTheSameFileAgain) {
    CSmfTestHost host;
    const Bytes file = Cat(
        {Header(1, 2), Track({Meta(0, 3, "GM"), Tempo(0, 500000), End()}),
         Track({Meta(0, 3, "Piano"), Meta(0, 0x21, Bytes{0}), Ev(0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                Ev(0, {0xF0, 7, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x60, 0xF7}), Ev(0, {0xB0, 101, 0}),
                Ev(0, {0xB0, 100, 0}), Ev(0, {0xB0, 6, 12}), Ev(0, {0xB0, 38, 0}), Ev(0, {0xB0, 7, 90}),
                Ev(0, {0xB0, 101, 0}), Ev(0, {0xB0, 100, 2}), Ev(0, {0xB0, 6, 0x3C}), Ev(0, {0xB0, 38, 0}),
                Ev(0, {0xB0, 10, 64}), Ev(0, {0x90, 60, 100}), Ev(480, {0x80, 60, 0}), End()})});
    auto song = host.Import(file);
    ASSERT_TRUE(song);
    const Bytes before = host.Export(*song, 1);
    CRestore restore(song.get());
    restore.Run();
    EXPECT_EQ(Describe(song->GetTrack(1)),
              (std::vector<std::string>{"0:1100=0/0", "0:1101=12288/0", "0:1010=12/0", "0:7=90/0",
                                        "0:1012=-4/0", "0:10=0/0"}));
    EXPECT_EQ(Hex(host.Export(*song, 1)), Hex(before));
}
