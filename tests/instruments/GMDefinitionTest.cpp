#include <gtest/gtest.h>

#include <string>

#include "instruments/DefaultData.h"
#include "instruments/ModuleManager.h"
#include "instruments/SongEvents.h"
#include "instruments/Template.h"
#include "song/CindelData.h"
#include "song/EventSignature.h"
#include "song/Track.h"
#include "tests/instruments/DefinitionTestSupport.h"

using namespace definition_test;

namespace {

// The shipped definitions: data/Module of the source tree, found from this file's place.
CString ShippedModuleFolder() {
    std::string path = __FILE__;
    const size_t tests = path.rfind("/tests/");
    path = path.substr(0, tests) + "/data/Module";
    return FromNativePath(path);
}

class GMDefinitionTest : public testing::Test {
protected:
    void SetUp() override {
        m_registry = std::make_unique<CModuleManager>(ShippedModuleFolder());
        m_registry->ScanFolder();
        m_module = m_registry->GetModule("GM Level1");
    }

    CMessageRecorder m_recorder;
    std::unique_ptr<CModuleManager> m_registry;
    CModule* m_module = nullptr;
};

} // namespace

TEST_F(GMDefinitionTest, TheShippedDefinitionLoadsWithoutAWarning) {
    EXPECT_EQ(Lines(m_recorder), std::vector<std::string>{});
    ASSERT_NE(m_module, CModuleManager::GetEmptyModule());
    EXPECT_EQ(m_module->m_name, "GM Level1");
    EXPECT_EQ(m_registry->GetEntries().at("GM Level1")->m_fileName, "GM.xml");
}

TEST_F(GMDefinitionTest, ItNamesTheHundredAndTwentyEightProgramsAndTheDrumKeys) {
    const CModule::CInstMap* map = m_module->m_instrumentList.FindMap("GM");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_programs.size(), 128u);
    for (int index = 0; index < 128; ++index)
        EXPECT_EQ(map->m_programs[static_cast<size_t>(index)]->m_program, index + 1);
    EXPECT_EQ(map->m_programs[0]->m_name, "Acoustic Grand Piano");
    EXPECT_EQ(map->m_programs[24]->m_name, "Acoustic Guitar (nylon)");
    EXPECT_EQ(map->m_programs[40]->m_name, "Violin");
    EXPECT_EQ(map->m_programs[87]->m_name, "Lead 8 (bass + lead)");
    EXPECT_EQ(map->m_programs[127]->m_name, "Gunshot");
    // Any bank selects the GM voice.
    EXPECT_EQ(m_module->m_instrumentList.FindVoiceName(57, 0, 0, false), "Trumpet");
    EXPECT_EQ(m_module->m_instrumentList.FindVoiceName(57, 3, 121, false), "Trumpet");

    const CStringArray* drums = m_registry->GetGMDrumNames();
    ASSERT_NE(drums, nullptr);
    EXPECT_EQ((*drums)[34], "");
    EXPECT_EQ((*drums)[35], "Acoustic Bass Drum");
    EXPECT_EQ((*drums)[38], "Acoustic Snare");
    EXPECT_EQ((*drums)[42], "Closed Hi Hat");
    EXPECT_EQ((*drums)[81], "Open Triangle");
    EXPECT_EQ((*drums)[82], "");
}

TEST_F(GMDefinitionTest, ItOffersTheGeneralMidiControllersAndMessages) {
    EXPECT_EQ(m_module->GetPitchBendMacroId(), 1000);
    EXPECT_EQ(m_module->GetChannelPressureMacroId(), 1001);
    EXPECT_EQ(m_module->GetPolyKeyPressureMacroId(), 1002);
    EXPECT_EQ(m_module->GetPitchBendRangeMacroId(), 1010);
    EXPECT_EQ(m_module->GetMasterVolumeMacroId(), 1101);
    EXPECT_EQ(m_module->FindMacroIdByWord(kMacroWordSysEx), 1100);
    for (int id : {1, 7, 10, 11, 64, 91, 93, 121, 123})
        EXPECT_NE(m_module->GetMacro(id), nullptr) << id;
    EXPECT_EQ(m_module->GetMacro(7)->m_value.m_default, 100);
    const CControlChangeMacro* bend = m_module->GetMacro(1000);
    EXPECT_EQ(bend->m_value.m_min, -8192);
    EXPECT_EQ(bend->m_value.m_offset, 8192);
    CString label;
    EXPECT_TRUE(m_module->GetMacro(64)->m_value.LookupLabel(127, &label, m_module));
    EXPECT_EQ(label, "On");

    // GM System On is F0 7E 7F 09 01 F7; master volume F0 7F 7F 04 01 ll mm F7.
    std::vector<int> bytes;
    for (const auto& word : m_module->GetMacro(1100)->m_data)
        bytes.push_back(word.m_value);
    EXPECT_EQ(bytes, (std::vector<int>{0, 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    const auto& volume = m_module->GetMacro(1101)->m_data;
    ASSERT_EQ(volume.GetSize(), 9);
    EXPECT_EQ(volume[6].m_kind, kMacroWordVL);
    EXPECT_EQ(volume[7].m_kind, kMacroWordVH);
    EXPECT_EQ(m_module->GetMacro(1101)->m_value.m_max, 16383);
    int first = 0;
    int last = 0;
    ASSERT_TRUE(m_module->GetSyncMacroIdRange(&first, &last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1101);
    EXPECT_EQ(m_module->FindTemplateById(1)->m_name, "Channel Defaults");
    EXPECT_EQ(Lines(m_recorder), std::vector<std::string>{});
}

TEST_F(GMDefinitionTest, ANewSongHasAConductorAndSixteenChannelsWithTheRhythmOnTen) {
    const CDefaultData* data = m_module->GetDefaultData();
    ASSERT_FALSE(data->IsNotDefined());
    auto song = data->CreateSong(m_module);
    EXPECT_EQ(Lines(m_recorder), std::vector<std::string>{});
    ASSERT_EQ(song->GetTrackCount(), 17);
    const CTrack* conductor = song->GetTrack(0);
    EXPECT_TRUE(conductor->IsConductor());
    EXPECT_FLOAT_EQ(song->GetTempoAt(0, true), 120.0f);
    ASSERT_EQ(conductor->GetEventCount(), 4);
    const auto* time = dynamic_cast<const CEventTimeSignature*>(conductor->GetEvent(1));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetNumerator(), 4);
    EXPECT_EQ(time->GetDenominator(), 4);
    EXPECT_EQ(time->GetTick(), 0);
    for (int index = 1; index <= 16; ++index) {
        const CTrack* track = song->GetTrack(index);
        EXPECT_EQ(track->GetChannel(), index - 1);
        EXPECT_EQ(track->IsRhythm(), index == 10) << index;
        EXPECT_FALSE(track->IsConductor());
        const CEventBase* end = track->GetEvent(track->GetEventCount() - 1);
        EXPECT_EQ(end->GetType(), kEventTypeEndOfTrack);
        EXPECT_EQ(end->GetTick(), 1920);
    }
    EXPECT_EQ(song->GetTrack(10)->GetName(), "Drums");
    EXPECT_EQ(song->GetTrack(1)->GetName(), "Track 1");
    EXPECT_EQ(song->GetCurrentTrackIndex(), 1);
    EXPECT_EQ(song->GetEndTick(), 1920);
}

TEST_F(GMDefinitionTest, TheNewSongResetsTheDeviceAndSetsUpEveryChannel) {
    if (!CEventBase::CreateEvent(kEventTypeControlChange) ||
        !CEventBase::CreateEvent(kEventTypeProgramChange))
        FAIL() << "the control-change and program-change kinds are not registered";
    auto song = m_module->GetDefaultData()->CreateSong(m_module);
    const CTrack* first = song->GetTrack(1);
    SControlChangeFields reset;
    ASSERT_TRUE(ReadControlChangeFields(*first->GetEvent(0), &reset));
    EXPECT_EQ(reset.m_id, 1100);
    EXPECT_EQ(first->GetEvent(0)->GetTick(), 0);
    SProgramChangeFields piano;
    ASSERT_TRUE(ReadProgramChangeFields(*first->GetEvent(1), &piano));
    EXPECT_EQ(first->GetEvent(1)->GetTick(), 240);
    EXPECT_EQ(piano.m_program, 1);
    EXPECT_EQ(piano.m_voiceName, "Acoustic Grand Piano");
    EXPECT_FALSE(piano.m_drum);
    SProgramChangeFields drums;
    ASSERT_TRUE(ReadProgramChangeFields(*song->GetTrack(10)->GetEvent(0), &drums));
    EXPECT_TRUE(drums.m_drum);
    EXPECT_EQ(drums.m_voiceName, "Rhythm");
    SControlChangeFields volume;
    ASSERT_TRUE(ReadControlChangeFields(*song->GetTrack(2)->GetEvent(1), &volume));
    EXPECT_EQ(volume.m_id, 7);
    EXPECT_EQ(volume.m_value, 100);
    EXPECT_EQ(song->GetTrack(2)->GetEvent(1)->GetTick(), 250);
}
