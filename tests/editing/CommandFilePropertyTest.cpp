#include <gtest/gtest.h>

#include <random>

#include "editing/CommandFileProperty.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

CMidiOutPorts MakePorts(const char* device, const char* module, int count) {
    CMidiOutPort ports[CMidiOutPort::kPortCount];
    for (int i = 0; i < count; ++i) {
        ports[i].SetDevName(device);
        ports[i].SetModuleName(module);
    }
    CMidiOutPorts set;
    set.SetPorts(ports, count);
    return set;
}

class CommandFilePropertyTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCindelData& song = *m_host.m_song;
        song.SetTitle("Title");
        song.SetCopyright("(C)");
        song.SetNotes("notes");
    }
    std::unique_ptr<CCommandFileProperty> Command(int resolution, const char* title = "Title") {
        CMidiOutPorts ports;
        ports.ReadFromSong(*m_host.m_song);
        return std::make_unique<CCommandFileProperty>(title, "(C)", resolution, &ports, "notes");
    }
    std::string Notes(int track) {
        std::string text;
        const CTrack* owner = m_host.m_song->GetTrack(track);
        for (int i = 0; i < owner->GetEventCount(); ++i) {
            const CEventBase* event = owner->GetEvent(i);
            text += std::to_string(event->GetTick());
            if (event->GetType() == kEventTypeNote)
                text += "/" + std::to_string(static_cast<const CEventNote*>(event)->GetGate());
            text += " ";
        }
        return text;
    }

    CRecordingTestHost m_host;
};

TEST_F(CommandFilePropertyTest, UnchangedPropertiesAreRefusedWithoutAnUndoStep) {
    EXPECT_FALSE(m_host.Execute(Command(480)));
    EXPECT_FALSE(
        m_host.Execute(std::make_unique<CCommandFileProperty>("Title", "(C)", 480, nullptr, "notes")));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandFilePropertyTest, ATitleAloneSwapsOnlyTheStrings) {
    AddNote(*m_host.m_song, 1, 481, 60, 100, 121);
    const std::string before = Notes(1);
    ASSERT_TRUE(m_host.Execute(Command(480, "New")));
    EXPECT_EQ(m_host.m_song->GetTitle(), CString("New"));
    EXPECT_EQ(Notes(1), before);
    EXPECT_EQ(m_host.m_titleCount, 1);
    EXPECT_EQ(m_host.m_timePanelCount, 0);
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("ファイルプロパティ"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(m_host.m_song->GetTitle(), CString("Title"));
}

TEST_F(CommandFilePropertyTest, DoublingTheResolutionDoublesTicksGatesAndThePlayPosition) {
    CCindelData& song = *m_host.m_song;
    AddNote(song, 1, 0, 60, 100, 120);
    AddNote(song, 1, 481, 62, 100, 1);
    song.GetTrack(1)->SetDefaultGate(240);
    song.GetTrack(2)->SetRhythm(true);
    song.GetTrack(2)->SetDefaultGate(30);
    m_host.m_playPosition = 1000;
    const std::vector<BYTE> original = SerializeSong(song);
    ASSERT_TRUE(m_host.Execute(Command(960)));
    EXPECT_EQ(song.GetResolution(), 960);
    EXPECT_EQ(Notes(1), "0/240 962/2 962 ");
    EXPECT_EQ(m_host.m_playPosition, 2000);
    EXPECT_EQ(song.GetTrack(1)->GetDefaultGate(), 480);
    EXPECT_EQ(song.GetTrack(2)->GetDefaultGate(), 30);
    EXPECT_EQ(song.MeasureToTick(2), 3840);
    EXPECT_EQ(m_host.m_timePanelCount, 1);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
    EXPECT_EQ(m_host.m_playPosition, 1000);
    EXPECT_EQ(song.MeasureToTick(2), 1920);
}

TEST_F(CommandFilePropertyTest, HalvingAndUndoingRestoresOddTicksGatesAndDefaultGates) {
    CCindelData& song = *m_host.m_song;
    song.SetResolution(960);
    AddNote(song, 1, 3, 60, 100, 1);
    AddNote(song, 1, 1001, 62, 100, 999);
    song.GetTrack(1)->SetDefaultGate(481);
    const std::vector<BYTE> original = SerializeSong(song);
    ASSERT_TRUE(m_host.Execute(Command(480)));
    EXPECT_EQ(Notes(1), "1/1 500/499 500 ");
    EXPECT_EQ(song.GetTrack(1)->GetDefaultGate(), 240);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
    m_host.m_manager->Redo(nullptr);
    EXPECT_EQ(Notes(1), "1/1 500/499 500 ");
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
}

TEST_F(CommandFilePropertyTest, PlainBeatLengthsScaleAndFormulasStay) {
    CCindelData& song = *m_host.m_song;
    auto* plain = static_cast<CEventTempo*>(AddEvent(song, 0, 0, std::make_unique<CEventTempo>(120.0f)));
    plain->SetBeatLength(241);
    auto* formula = static_cast<CEventTempo*>(AddEvent(song, 0, 480, std::make_unique<CEventTempo>(120.0f)));
    ASSERT_TRUE(formula->SetBeatLengthText("pi*100"));
    ASSERT_TRUE(formula->GetBeatLength()->HasFormula());
    auto* fraction = static_cast<CEventTempo*>(AddEvent(song, 0, 960, std::make_unique<CEventTempo>(120.0f)));
    ASSERT_TRUE(fraction->SetBeatLengthText("240.5"));
    const std::vector<BYTE> original = SerializeSong(song);
    ASSERT_TRUE(m_host.Execute(Command(240)));
    EXPECT_EQ(plain->GetBeatLength()->GetValue(), 120.0f);
    EXPECT_EQ(formula->GetBeatLength()->GetFormulaText(), CString("pi*100"));
    EXPECT_EQ(fraction->GetBeatLength()->GetValue(), 120.0f);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
}

TEST_F(CommandFilePropertyTest, ThePortAssignmentIsSwappedByteForByte) {
    CCindelData& song = *m_host.m_song;
    MakePorts("Old", "GM", 2).WriteToSong(&song);
    const std::vector<BYTE> original = SerializeSong(song);
    const CMidiOutPorts ports = MakePorts("New", "GS", 16);
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandFileProperty>("Title", "(C)", 480, &ports, "notes")));
    CMidiOutPorts now;
    ASSERT_TRUE(now.ReadFromSong(song));
    EXPECT_TRUE(now.IsEqual(ports, false));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
    // Equal ports are no change; a shorter set is one unless only the prefix counts.
    EXPECT_FALSE(m_host.Execute(Command(480)));
    const CMidiOutPorts prefix = MakePorts("Old", "GM", 1);
    EXPECT_TRUE(
        m_host.Execute(std::make_unique<CCommandFileProperty>("Title", "(C)", 480, &prefix, "notes")));
}

TEST_F(CommandFilePropertyTest, ARescaleBeyondTheIntRangeOrAnInvalidResolutionIsRefused) {
    CCindelData& song = *m_host.m_song;
    AddNote(song, 1, 2000000000, 60);
    const std::vector<BYTE> original = SerializeSong(song);
    EXPECT_FALSE(m_host.Execute(Command(960, "New")));
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(SerializeSong(song), original);
    // Downwards it fits.
    EXPECT_TRUE(m_host.Execute(Command(240, "New")));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(SerializeSong(song), original);
    EXPECT_FALSE(m_host.Execute(Command(0, "New")));
    EXPECT_FALSE(m_host.Execute(Command(32768, "New")));
    EXPECT_EQ(SerializeSong(song), original);
}

TEST(CommandFilePropertyCheck, RandomPropertyChangesUndoAndRedoExactly) {
    CRecordingTestHost host;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        host.SetSong(CreateFixtureSong(seed, 2, 40));
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        for (auto& factory : GetBuilderFactories())
            factories.push_back(factory);
        factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            const int resolutions[] = {480, 960, 240, 1000, 96, 7, 1920};
            const CCindelData& song = *host.m_song;
            CMidiOutPorts ports;
            if (pick(0, 3) == 0)
                ports.Copy(MakePorts(pick(0, 1) ? "A" : "B", "M", pick(0, 16)));
            else
                ports.ReadFromSong(song);
            return std::make_unique<CCommandFileProperty>(
                pick(0, 1) ? song.GetTitle() : CString("Other"), "(C)",
                pick(0, 2) ? resolutions[pick(0, 6)] : song.GetResolution(), &ports, song.GetNotes());
        });
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 200;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 40);
    }
}

} // namespace
