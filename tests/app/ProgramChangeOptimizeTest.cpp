#include <gtest/gtest.h>

#include "app/ProgramChangeOptimize.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiEventKinds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"

namespace {

class ProgramChangeOptimizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMidiEventKinds();
        // Program 1 with LSB 2 / MSB 121 as an instrument, and program 1 with an unsent bank as a
        // drum set.
        m_module.m_instrumentList.m_maps.push_back(MakeMap("Instruments", 1, 2, 121, "Piano 2"));
        m_module.m_drumSetList.m_maps.push_back(MakeMap("Drums", 1, 255, 255, "Standard"));
        for (CModule*& module : m_modules)
            module = &m_module;
        CTrack* conductor = m_song.InsertTrack(0);
        conductor->SetConductor(true);
        m_track = m_song.InsertTrack(1);
    }

    static std::unique_ptr<CModule::CInstMap> MakeMap(const char* name, int program, int lsb, int msb,
                                                      const char* voice) {
        auto map = std::make_unique<CModule::CInstMap>();
        map->m_name = name;
        auto entry = std::make_unique<CModule::CInstPC>();
        entry->m_program = program;
        auto bank = std::make_unique<CModule::CInstBank>();
        bank->m_name = voice;
        bank->m_lsb = static_cast<BYTE>(lsb);
        bank->m_msb = static_cast<BYTE>(msb);
        entry->m_banks.push_back(std::move(bank));
        map->m_programs.push_back(std::move(entry));
        return map;
    }

    void AddTriple(int firstController, int firstValue, int secondController, int secondValue, int program) {
        m_track->InsertEvent(0, std::make_unique<CEventControlChange>(firstController, 0, firstValue));
        m_track->InsertEvent(0, std::make_unique<CEventControlChange>(secondController, 0, secondValue));
        m_track->InsertEvent(0, std::make_unique<CEventProgramChange>(static_cast<BYTE>(program)));
        m_track->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    }

    CModule m_module;
    CModule* m_modules[16] = {};
    CCindelData m_song;
    CTrack* m_track = nullptr;
};

} // namespace

TEST_F(ProgramChangeOptimizeTest, AListedBankBecomesOneProgramChangeWithItsVoice) {
    AddTriple(32, 2, 0, 121, 1);
    OptimizeProgramChanges(&m_song, m_modules);
    ASSERT_EQ(m_track->GetEventCount(), 2);
    const auto* change = static_cast<const CEventProgramChange*>(m_track->GetEvent(0));
    ASSERT_EQ(change->GetType(), kEventTypeProgramChange);
    EXPECT_EQ(change->GetLsb(), 2);
    EXPECT_EQ(change->GetMsb(), 121);
    EXPECT_EQ(change->GetVoiceName(), "Piano 2");
}

TEST_F(ProgramChangeOptimizeTest, ARhythmTrackLooksOnlyInTheDrumSetsAndAnUnsentBankNeverMatches) {
    m_track->SetRhythm(true);
    AddTriple(0, 121, 32, 2, 1);
    OptimizeProgramChanges(&m_song, m_modules);
    EXPECT_EQ(m_track->GetEventCount(), 4);
}

TEST_F(ProgramChangeOptimizeTest, AnUnknownVoiceOrANoneDefinitionKeepsTheControlChanges) {
    AddTriple(0, 5, 32, 5, 1);
    OptimizeProgramChanges(&m_song, m_modules);
    EXPECT_EQ(m_track->GetEventCount(), 4);
    CModule* none[16] = {};
    OptimizeProgramChanges(&m_song, none);
    EXPECT_EQ(m_track->GetEventCount(), 4);
}
