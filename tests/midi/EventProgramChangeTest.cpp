#include <gtest/gtest.h>

#include "midi/EventProgramChange.h"
#include "platform/core/MessageSink.h"
#include "song/SelectionFilter.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

namespace {

std::unique_ptr<CEventProgramChange> Program(int msb, int lsb, int program) {
    auto event = std::make_unique<CEventProgramChange>();
    event->SetBank(static_cast<BYTE>(msb), static_cast<BYTE>(lsb));
    event->SetProgram(static_cast<BYTE>(program));
    return event;
}

const char* const kVoices = R"(<InstrumentList>
<map name="First"><pc pc="1"><bank name="Wild"/></pc><pc pc="6"><bank lsb="0" msb="0" name="Six"/></pc></map>
<map name="Second"><pc pc="1"><bank lsb="0" msb="0" name="Exact"/><bank lsb="3" msb="0" name="Three"/></pc></map>
</InstrumentList>
<DrumSetList><map name="Drums"><pc pc="1"><bank lsb="0" msb="0" name="Standard"/></pc></map></DrumSetList>)";

} // namespace

TEST(EventProgramChangeTest, SendsBankMsbThenLsbThenProgramEachOnlyWhenSet) {
    CMidiTestHost host;
    struct SCase {
        int msb, lsb, program;
        const char* bytes;
    };
    const SCase cases[] = {
        {121, 0, 1, "B0 00 79 B0 20 00 C0 00"},
        {255, 255, 1, "C0 00"},
        {0, 3, 0, "B0 00 00 B0 20 03"},
        {255, 5, 128, "B0 20 05 C0 7F"},
    };
    for (const SCase& test : cases) {
        auto event = Program(test.msb, test.lsb, test.program);
        EXPECT_EQ(Hex(PerformBytes(host, *event)), test.bytes)
            << test.msb << "/" << test.lsb << " " << test.program;
    }
    host.Current()->SetChannel(9);
    EXPECT_EQ(Hex(PerformBytes(host, *Program(255, 255, 1))), "C9 00");
}

TEST(EventProgramChangeTest, TheVoiceNameTakesExactBanksInAllMapsBeforeWildcardsAndNeedsBothBankBytes) {
    auto module = ReadModule(kVoices);
    auto event = Program(0, 0, 1);
    event->UpdateVoiceName(module.get());
    EXPECT_EQ(event->GetVoiceName(), "Exact");
    EXPECT_EQ(event->GetNameText(), "PC:Exact");
    event->SetBank(5, 0);
    event->UpdateVoiceName(module.get());
    EXPECT_EQ(event->GetVoiceName(), "Wild");
    event->SetBank(255, 0);
    event->UpdateVoiceName(module.get());
    EXPECT_EQ(event->GetVoiceName(), "");
    EXPECT_EQ(event->GetNameText(), "Program Change");
    event->SetBank(0, 0);
    event->SetDrum(true);
    event->UpdateVoiceName(module.get());
    EXPECT_EQ(event->GetVoiceName(), "Standard");
}

TEST(EventProgramChangeTest, TheBankTextGivesMsbAndLsbOrNoBank) {
    CMidiTestHost host;
    auto module = ReadModule(kVoices);
    host.SetModule(0, module.get());
    struct SCase {
        const char* text;
        const char* gate;
        const char* name;
    };
    const SCase cases[] = {
        {"0/3", "0/3", "Three"}, {"0 3", "0/3", "Three"}, {"0 / 3", "", ""}, {"128/0", "", ""}, {"", "", ""},
        {"0/", "", ""},
    };
    for (const SCase& test : cases) {
        const int index = host.Add(Program(1, 1, 1));
        host.Event(index)->SetGateText(test.text, index);
        const CEventBase* changed = host.Event(index);
        EXPECT_EQ(changed->GetGateText(), test.gate) << test.text;
        EXPECT_EQ(static_cast<const CEventProgramChange*>(changed)->GetVoiceName(), test.name) << test.text;
        EXPECT_EQ(static_cast<const CEventProgramChange*>(changed)->GetMapIndex(), -1);
        host.Current()->RemoveEvent(index);
    }
    // The change is auditioned.
    const int index = host.Add(Program(1, 1, 1));
    host.TakeBytes();
    host.Event(index)->SetGateText("0/3", index);
    EXPECT_EQ(Hex(host.TakeBytes()), "B0 00 00 B0 20 03 C0 00");
}

TEST(EventProgramChangeTest, ProgramNumbersAreShownAndTypedFromOneOrFromZero) {
    CMidiTestHost host;
    const int index = host.Add(Program(255, 255, 1));
    EXPECT_EQ(host.Event(index)->GetValueText(), "1");
    host.m_pcFrom0 = true;
    EXPECT_EQ(host.Event(index)->GetValueText(), "0");
    host.Event(index)->SetValueText("0", index);
    EXPECT_EQ(static_cast<CEventProgramChange*>(host.Event(index))->GetProgram(), 1);
    host.Event(index)->SetValueText("4", index);
    EXPECT_EQ(static_cast<CEventProgramChange*>(host.Event(index))->GetProgram(), 5);
    host.Event(index)->SetValueText("@+1", index);
    EXPECT_EQ(static_cast<CEventProgramChange*>(host.Event(index))->GetProgram(), 6);
    host.Event(index)->SetValueText("200", index);
    EXPECT_EQ(static_cast<CEventProgramChange*>(host.Event(index))->GetProgram(), 128);
    host.m_pcFrom0 = false;
    host.Event(index)->SetValueText("200", index);
    EXPECT_EQ(static_cast<CEventProgramChange*>(host.Event(index))->GetProgram(), 128);

    // A text that does not evaluate changes nothing.
    CMessageRecorder messages;
    const size_t commands = host.m_commands.size();
    host.Event(index)->SetValueText("1+", index);
    EXPECT_EQ(host.m_commands.size(), commands);
    EXPECT_EQ(messages.m_boxes.size(), 1u);
}

TEST(EventProgramChangeTest, StepsAreClampedAndTheNewVoiceNameComesFromTheTracksDefinition) {
    CMidiTestHost host;
    auto module = ReadModule(kVoices);
    host.SetModule(0, module.get());
    const int index = host.Add(Program(0, 0, 1));
    CCommand* command = nullptr;
    host.Event(index)->SetValueNumber(-1, true, index, 1, &command, false);
    ASSERT_NE(command, nullptr);
    auto* stepped = static_cast<CEventProgramChange*>(host.LastCommand()->m_event.get());
    EXPECT_EQ(stepped->GetProgram(), 1);
    EXPECT_FALSE(host.LastCommand()->m_executed);
    host.Event(index)->SetValueNumber(5, true, index, 1, nullptr, false);
    auto* changed = static_cast<CEventProgramChange*>(host.Event(index));
    EXPECT_EQ(changed->GetProgram(), 6);
    EXPECT_EQ(changed->GetVoiceName(), "Six");
}

TEST(EventProgramChangeTest, StoredFieldsRoundTripAndOutOfRangeBytesAreBounded) {
    auto event = Program(121, 3, 40);
    event->SetTick(96);
    event->SetDrum(true);
    event->SetVoiceName("Voice");
    event->SetMapIndex(7);
    CEventProgramChange loaded;
    StoreAndLoad(*event, loaded);
    EXPECT_TRUE(loaded.IsEqual(*event));
    EXPECT_EQ(loaded.GetMapIndex(), 7);

    CEventProgramChange damaged;
    LoadChunks(damaged, [](CChunkFile& file) {
        file.WriteByteChunk(CEventProgramChange::kChunkProgram, 200);
        file.WriteByteChunk(CEventProgramChange::kChunkMsb, 200);
        file.WriteByteChunk(CEventProgramChange::kChunkLsb, 255);
        file.WriteWordChunk(CEventProgramChange::kChunkMapIndex, 0xFFFF);
    });
    EXPECT_EQ(damaged.GetProgram(), 128);
    EXPECT_EQ(damaged.GetMsb(), 127);
    EXPECT_EQ(damaged.GetLsb(), 255);
    EXPECT_EQ(damaged.GetMapIndex(), -1);
    EXPECT_EQ(damaged.GetTick(), 10);
}

TEST(EventProgramChangeTest, TheFilterTestsTheProgramAsValueAndHasNoGate) {
    auto event = Program(0, 0, 40);
    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kProgramChange | CSelectionFilter::kValue;
    filter.m_valueRange = CRange(30, 50);
    EXPECT_TRUE(event->MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_valueRange = CRange(41, 50);
    EXPECT_FALSE(event->MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kProgramChange | CSelectionFilter::kGate;
    EXPECT_FALSE(event->MatchesSelectionFilter(&filter, 0, nullptr));
    EXPECT_EQ(event->GetUpdateFlags(), 0x20u);
    EXPECT_FALSE(event->IsZeroPaddedColumn(kColumnGate));
    EXPECT_TRUE(event->IsZeroPaddedColumn(kColumnTick));
}
