#include <gtest/gtest.h>

#include <cmath>

#include "midi/EventControlChange.h"
#include "platform/core/MessageSink.h"
#include "song/BatchChangeInfo.h"
#include "song/EventListFilter.h"
#include "song/NoteName.h"
#include "song/SelectionFilter.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

namespace {

const char* const kMacros = R"(
<ccm id="7" name="Volume" color="#FF0000"><value min="0" max="127" default="100"/><memo>Main\nvolume</memo><data>@CC 7 #VL</data></ccm>
<ccm id="64" name="Hold"><value><entry value="0" label="Off"/><entry value="64" label="On"/></value><data>@CC 64 #VL</data></ccm>
<ccm id="300" name="Pitch Bend"><value min="-8192" max="8191" offset="8192"/><data>@PB #VH #VL</data></ccm>
<ccm id="400" name="Key Thing"><value min="0" max="127"/><gate type="KEY" min="0" max="127" default="60"/><data>@PKP #GL #VL</data></ccm>
<ccm id="900" name="Last"><value min="0" max="10" default="3"/><gate min="1" max="5" default="2"/><data>@CC 9 #VL</data></ccm>
)";

class EventControlChangeTest : public testing::Test {
protected:
    EventControlChangeTest() : m_module(ReadMacros(kMacros)) { m_host.SetModule(0, m_module.get()); }
    ~EventControlChangeTest() override { GetControlChangeSettings() = SControlChangeSettings(); }

    int Add(int id, int gate, int value) {
        return m_host.Add(std::make_unique<CEventControlChange>(id, gate, value));
    }
    CEventControlChange* At(int index) { return static_cast<CEventControlChange*>(m_host.Event(index)); }

    CMidiTestHost m_host;
    std::unique_ptr<CModule> m_module;
};

} // namespace

TEST_F(EventControlChangeTest, TheEventColumnNamesTheMacroOrTheControllerNumber) {
    EXPECT_EQ(CEventControlChange(200, 0, 0).GetNameText(), "CC:200");
    EXPECT_EQ(CEventControlChange(7, 0, 0).GetNameText(), "Volume");
    const char* const forms[] = {"Volume",     "7 Volume",     "  7 Volume",  "007 Volume",
                                 "[7] Volume", "[  7] Volume", "[007] Volume"};
    for (int form = 0; form <= 6; ++form) {
        GetControlChangeSettings().m_visibleMacroId = static_cast<BYTE>(form);
        EXPECT_EQ(CEventControlChange(7, 0, 0).GetNameText(), forms[form]);
    }
    EXPECT_EQ(CEventControlChange(7, 0, 0).GetDescription(), "Main volume");
    EXPECT_EQ(CEventControlChange(8, 0, 0).GetDescription(), "");
}

TEST_F(EventControlChangeTest, ValueAndGateTextsUseValueNamesKeyNamesOrNumbers) {
    EXPECT_EQ(CEventControlChange(64, 0, 64).GetValueText(), "On");
    EXPECT_EQ(CEventControlChange(64, 0, 10).GetValueText(), "10");
    EXPECT_EQ(CEventControlChange(64, 0, 64).FormatValueText(false), "64");
    EXPECT_EQ(CEventControlChange(400, 60, 0).GetGateText(), "60");
    GetControlChangeSettings().m_keyNameFormat = 2;
    EXPECT_EQ(CEventControlChange(400, 60, 0).GetGateText(), FormatNoteNameStyled(60, 0, 2));
    CEventControlChange formula(7, 0, 0);
    ASSERT_TRUE(formula.GetValueField().SetText("pi*10", false));
    EXPECT_EQ(formula.GetValueText(), "pi*10");
    CString text;
    EXPECT_TRUE(formula.GetValueEditText(true, &text));
    EXPECT_EQ(text, "pi*10");
    EXPECT_TRUE(CEventControlChange(7, 0, -5).GetValueEditText(true, &text));
    EXPECT_EQ(text, "-5");
}

TEST_F(EventControlChangeTest, GateAndValueColumnsApplyByTheMacroOrThePlainController) {
    struct SCase {
        int id;
        bool hasGate, hasValue;
    };
    const SCase cases[] = {{7, false, true}, {400, true, true}, {100, false, true}, {200, false, false}};
    for (const SCase& test : cases) {
        CEventControlChange event(test.id, 0, 0);
        EXPECT_EQ(event.HasGate(), test.hasGate) << test.id;
        EXPECT_EQ(event.HasValue(), test.hasValue) << test.id;
        CString text = "unchanged";
        EXPECT_EQ(event.GetGateEditText(true, &text), test.hasGate) << test.id;
    }
}

TEST_F(EventControlChangeTest, TheMacroColourIsUsedOnlyWithTheSetting) {
    EXPECT_EQ(CEventControlChange(7, 0, 0).GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(CEventControlChange(64, 0, 0).GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(CEventControlChange(100, 0, 0).GetColor(), EventListColorTable[kEventTypeControlChange]);
    GetControlChangeSettings().m_useMacroColor = false;
    EXPECT_EQ(CEventControlChange(7, 0, 0).GetColor(), EventListColorTable[kEventTypeControlChange]);
}

TEST_F(EventControlChangeTest, TypingAnIdOrAMacroNameMakesANewEventWithTheMacroDefaults) {
    struct SCase {
        const char* text;
        int id; // -1: unchanged
        int value, gate;
    };
    const SCase cases[] = {
        {"volume", 7, 100, 0},
        {"las", 900, 3, 2},
        {"1301", -1, 0, 0},
        {"", 0, 0, 0},
        {"7 ", -1, 0, 0}, // a number with a blank is looked up as a name, and there is
                          // none
        {"12", 12, 0, 0},
        {"10", -1, 0, 0}, // the current id
    };
    for (const SCase& test : cases) {
        const int index = Add(10, 4, 5);
        At(index)->SetTick(96);
        At(index)->SetNameText(test.text, index);
        if (test.id < 0) {
            EXPECT_EQ(At(index)->GetId(), 10) << test.text;
        } else {
            EXPECT_EQ(At(index)->GetId(), test.id) << test.text;
            EXPECT_EQ(At(index)->GetValue(), test.value) << test.text;
            EXPECT_EQ(At(index)->GetGate(), test.gate) << test.text;
            EXPECT_EQ(At(index)->GetTick(), 96);
        }
        m_host.Current()->RemoveEvent(index);
    }
    // The new event is auditioned.
    const int index = Add(10, 0, 0);
    m_host.TakeBytes();
    At(index)->SetNameText("Volume", index);
    EXPECT_EQ(Hex(m_host.TakeBytes()), "B0 07 64");
}

TEST_F(EventControlChangeTest, SteppingTheIdWalksOverTheDefinedMacros) {
    struct SCase {
        int id, amount;
        bool relative;
        int expected;
    };
    const SCase cases[] = {
        {7, 1, true, 64},    {7, 2, true, 300},   {64, -1, true, 7},
        {900, 1, true, 901}, {7, -1, true, 6},    {900, 500, true, 1300},
        {8, 0, true, 8},     {5, 1301, false, 5}, {5, 1300, false, 1300},
    };
    for (const SCase& test : cases) {
        const int index = Add(test.id, 0, 0);
        At(index)->SetNameNumber(test.amount, test.relative, index, 1, nullptr);
        EXPECT_EQ(At(index)->GetId(), test.expected) << test.id << " " << test.amount;
        m_host.Current()->RemoveEvent(index);
    }
}

TEST_F(EventControlChangeTest, PitchBendStepsBySeventeenAndBySemitones) {
    struct SCase {
        int value, kind, amount;
        bool relative;
    };
    const SCase cases[] = {
        {0, 0, 17, true},       {0, 3, -170, true},  {700, 4, 1365, false}, {-8192, 5, -8192, false},
        {8191, 4, 8191, false}, {0, 5, -682, false}, {682, 4, 1365, false},
    };
    for (const SCase& test : cases) {
        CEventControlChange event(300, 0, test.value);
        int amount = 0;
        bool relative = false;
        event.GetStepAmount(&amount, &relative, kColumnValue, -1, test.kind);
        EXPECT_EQ(amount, test.amount) << test.value << " " << test.kind;
        EXPECT_EQ(relative, test.relative);
    }
    int amount = 0;
    bool relative = false;
    CEventControlChange(7, 0, 0).GetStepAmount(&amount, &relative, kColumnValue, -1, 4);
    EXPECT_EQ(amount, 100);
}

TEST_F(EventControlChangeTest, ValueStepsMoveThroughValueNamesWhenTheValueIsListed) {
    const int index = Add(64, 0, 64);
    At(index)->SetValueNumber(-1, true, index, 1, nullptr, true);
    EXPECT_EQ(At(index)->GetValue(), 0);
    At(index)->SetValueNumber(5, true, index, 1, nullptr, true);
    EXPECT_EQ(At(index)->GetValue(), 64);
    At(index)->SetValueNumber(10, false, index, 1, nullptr, true);
    At(index)->SetValueNumber(1, true, index, 1, nullptr, true);
    EXPECT_EQ(At(index)->GetValue(), 11);
    // Through the range of the macro, and of 0..127 without one.
    const int volume = Add(7, 0, 120);
    At(volume)->SetValueNumber(100, true, volume, 1, nullptr, true);
    EXPECT_EQ(At(volume)->GetValue(), 127);
    const int plain = Add(20, 0, 5);
    At(plain)->SetValueNumber(-10, true, plain, 1, nullptr, true);
    EXPECT_EQ(At(plain)->GetValue(), 0);
    const int high = Add(500, 0, 5);
    const size_t commands = m_host.m_commands.size();
    At(high)->SetValueNumber(1, true, high, 1, nullptr, true);
    EXPECT_EQ(m_host.m_commands.size(), commands);
}

TEST_F(EventControlChangeTest, TypedValuesAndGatesAreBoundedByTheirParameters) {
    CMessageRecorder messages;
    const int index = Add(900, 3, 4);
    At(index)->SetValueText("@*5", index);
    EXPECT_EQ(At(index)->GetValue(), 10);
    At(index)->SetGateText("0", index);
    EXPECT_EQ(At(index)->GetGate(), 1);
    At(index)->SetGateText("@+2", index);
    EXPECT_EQ(At(index)->GetGate(), 3);
    // A text that does not evaluate shows its message and changes nothing.
    const size_t commands = m_host.m_commands.size();
    At(index)->SetValueText("2+", index);
    EXPECT_EQ(m_host.m_commands.size(), commands);
    EXPECT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(At(index)->GetValue(), 10);

    // Without a macro: the value within 0..127, the gate 0; above 127 the value becomes 0.
    const int plain = Add(20, 9, 5);
    At(plain)->SetValueText("300", plain);
    EXPECT_EQ(At(plain)->GetValue(), 127);
    EXPECT_EQ(At(plain)->GetGate(), 0);
    const int high = Add(500, 9, 5);
    EXPECT_TRUE(ApplyControlChangeEditText(high, 500, true, "5", false, "", -1, nullptr, false));
    EXPECT_EQ(At(high)->GetValue(), 0);
    // The edit is auditioned when asked.
    m_host.TakeBytes();
    At(index)->SetValueText("2", index);
    EXPECT_EQ(Hex(m_host.TakeBytes()), "B0 09 02");
}

TEST_F(EventControlChangeTest, BatchChangesStayInsideTheParameterRangeAndLeaveFormulasAlone) {
    CEventControlChange plain(20, 0, 100);
    plain.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kAdd, 50.0f), 1);
    EXPECT_EQ(plain.GetValue(), 127);
    CEventControlChange last(900, 4, 5);
    last.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kMultiply, 3.0f), 1);
    EXPECT_EQ(last.GetValue(), 10);
    last.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kSubtract, 9.0f), 1);
    EXPECT_EQ(last.GetGate(), 1);
    CEventControlChange noGate(7, 4, 5);
    noGate.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kSet, 9.0f), 1);
    EXPECT_EQ(noGate.GetGate(), 4);
    CEventControlChange formula(7, 0, 0);
    ASSERT_TRUE(formula.GetValueField().SetText("pi", false));
    formula.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kSet, 9.0f), 1);
    EXPECT_EQ(formula.GetValueText(), "pi");
}

TEST_F(EventControlChangeTest, IsStoredWithItsFormulasAndDamagedFieldsAreBounded) {
    CEventControlChange event(300, 5, -100);
    event.SetTick(48);
    ASSERT_TRUE(event.GetGateField().SetText("pi*2", false));
    CEventControlChange loaded;
    StoreAndLoad(event, loaded);
    EXPECT_TRUE(loaded.IsEqual(event));
    EXPECT_EQ(loaded.GetValue(), -100);
    EXPECT_EQ(loaded.GetGateText(), "pi*2");
    // The copy is independent of the original.
    CEventControlChange copy(event);
    copy.SetGate(1);
    EXPECT_FALSE(copy.IsEqual(event));
    EXPECT_EQ(event.GetGateText(), "pi*2");

    CEventControlChange damaged;
    LoadChunks(damaged, [](CChunkFile& file) {
        file.WriteWordChunk(CEventControlChange::kChunkId, 5000);
        CMemFile memory;
        CChunkFile value;
        value.Attach(&memory, false);
        value.WriteDwordChunk(CValueOrFormula::kChunkValue, 0x7FC00000); // NaN
        const std::vector<BYTE> bytes = memory.Detach();
        file.WriteChunk(CEventControlChange::kChunkValue, bytes.data(), static_cast<DWORD>(bytes.size()));
    });
    EXPECT_EQ(damaged.GetId(), 1300);
    EXPECT_EQ(damaged.GetValue(), 0);
    EXPECT_TRUE(std::isfinite(damaged.GetValueField().GetValue()));
    EXPECT_EQ(damaged.GetTick(), 10);
}

TEST_F(EventControlChangeTest, TheSelectionFilterTestsIdsValuesAndGatesThatExist) {
    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kControlChange | CSelectionFilter::kControlChangeIds;
    filter.m_controlChangeIds = std::make_unique<BYTE[]>(CSelectionFilter::kControlChangeIdCount);
    filter.m_controlChangeIds[7] = 1;
    EXPECT_TRUE(CEventControlChange(7, 0, 0).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    EXPECT_FALSE(CEventControlChange(8, 0, 0).MatchesSelectionFilter(&filter, 0, m_host.Current()));

    filter.m_flags = CSelectionFilter::kValue;
    filter.m_valueRange = CRange(50, 60);
    EXPECT_TRUE(CEventControlChange(7, 0, 55).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    EXPECT_FALSE(CEventControlChange(7, 0, 65).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    // A plain controller has a value; an id above 127 without macro has none.
    EXPECT_TRUE(CEventControlChange(20, 0, 55).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    EXPECT_FALSE(CEventControlChange(500, 0, 55).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    filter.m_flags = CSelectionFilter::kGate;
    filter.m_gateRange = CRange(0, 127);
    EXPECT_FALSE(CEventControlChange(7, 0, 55).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    EXPECT_TRUE(CEventControlChange(400, 60, 55).MatchesSelectionFilter(&filter, 0, m_host.Current()));
    filter.m_flags = CSelectionFilter::kNote;
    EXPECT_FALSE(CEventControlChange(7, 0, 55).MatchesSelectionFilter(&filter, 0, m_host.Current()));

    CEventListFilter list;
    EXPECT_TRUE(CEventControlChange(7, 0, 0).MatchesListFilter(&list));
    list.m_flags = CEventListFilter::kOn;
    list.SetControlChangeShown(7, true);
    EXPECT_TRUE(CEventControlChange(7, 0, 0).MatchesListFilter(&list));
    EXPECT_FALSE(CEventControlChange(8, 0, 0).MatchesListFilter(&list));
}
