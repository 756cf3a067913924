#include <gtest/gtest.h>

#include "instruments/SongEvents.h"
#include "instruments/Template.h"
#include "song/EventText.h"
#include "tests/instruments/DefinitionTestSupport.h"

using namespace definition_test;

namespace {

const char* const kMacros = R"(<ControlChangeMacroList>
<ccm id="7" name="Volume"><value min="0" max="127" default="100"/><gate min="-2" max="2" default="1"/><data>@CC 7 #VL</data></ccm>
</ControlChangeMacroList>
<InstrumentList><map name="M"><pc pc="1"><bank name="Piano"/></pc><pc pc="128"><bank lsb="0" msb="8" name="Shot"/></pc></map></InstrumentList>
<DrumSetList><map name="D"><pc pc="1"><bank name="Kit"/></pc></map></DrumSetList>)";

std::unique_ptr<CModule> TemplateModule(const std::string& items) {
    return ReadModule(Definition(std::string(kMacros) + "<TemplateList><Template id=\"1\">" + items +
                                 "</Template></TemplateList>"));
}

bool KindsAvailable() {
    return CEventBase::CreateEvent(kEventTypeControlChange) &&
           CEventBase::CreateEvent(kEventTypeProgramChange);
}

} // namespace

TEST(TemplateTest, ACommentItemCreatesATextEventAndAnIndexOutsideTheItemsNothing) {
    auto module = TemplateModule("<comment text=\"Hello\"/><comment/>");
    const CTemplate* temp = module->FindTemplateById(1);
    ASSERT_NE(temp, nullptr);
    auto event = temp->CreateEvent(0, module.get(), false);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetType(), kEventTypeText);
    EXPECT_EQ(dynamic_cast<CEventText&>(*event).GetText(), "Hello");
    EXPECT_EQ(dynamic_cast<CEventText&>(*temp->CreateEvent(1, module.get(), false)).GetText(), "");
    EXPECT_EQ(temp->CreateEvent(2, module.get(), false), nullptr);
    EXPECT_EQ(temp->CreateEvent(-1, module.get(), false), nullptr);
}

TEST(TemplateTest, ControlChangeItemsAreClampedToTheMacroAndUnboundedWithoutIt) {
    if (!KindsAvailable())
        FAIL() << "the control-change and program-change kinds are not registered";
    struct SCase {
        const char* item;
        int id;
        int value;
        int gate;
    };
    const SCase cases[] = {
        {"<cc id=\"7\" Value=\"200\" Gate=\"-9\"/>", 7, 127, -2},
        {"<cc id=\"7\"/>", 7, 100, 1},
        {"<cc id=\"7\" Value=\"\" Gate=\"2\"/>", 7, 100, 2},
        {"<cc id=\"9\" Value=\"200\"/>", 9, 200, 0},
        {"<cc id=\"9\"/>", 9, 0, 0},
    };
    for (const SCase& test : cases) {
        auto module = TemplateModule(test.item);
        auto event = module->FindTemplateById(1)->CreateEvent(0, module.get(), false);
        ASSERT_NE(event, nullptr) << test.item;
        SControlChangeFields fields;
        ASSERT_TRUE(ReadControlChangeFields(*event, &fields));
        EXPECT_EQ(fields.m_id, test.id) << test.item;
        EXPECT_EQ(fields.m_value, test.value) << test.item;
        EXPECT_EQ(fields.m_gate, test.gate) << test.item;
    }
}

TEST(TemplateTest, ProgramChangeItemsSetWhatTheyGiveAndNameTheVoiceOnlyThen) {
    if (!KindsAvailable())
        FAIL() << "the control-change and program-change kinds are not registered";
    struct SCase {
        const char* item;
        bool rhythm;
        int program;
        int msb;
        int lsb;
        bool drum;
        const char* voice;
    };
    const SCase cases[] = {
        {"<pc pc=\"0\" msb=\"0\" lsb=\"0\"/>", false, 1, 0, 0, false, "Piano"},
        {"<pc pc=\"200\" msb=\"8\" lsb=\"0\"/>", false, 128, 8, 0, false, "Shot"},
        {"<pc pc=\"5\"/>", false, 5, 255, 255, false, ""}, // no bank, no name
        {"<pc/>", false, 1, 255, 255, false, ""},
        {"<pc mode=\"DRUMSET\"/>", false, 1, 255, 255, true, ""},
        {"<pc mode=\"auto\" msb=\"0\" lsb=\"0\"/>", true, 1, 0, 0, true, "Kit"},
        {"<pc mode=\"auto\" msb=\"0\" lsb=\"0\"/>", false, 1, 0, 0, false, "Piano"},
    };
    for (const SCase& test : cases) {
        auto module = TemplateModule(test.item);
        auto event = module->FindTemplateById(1)->CreateEvent(0, module.get(), test.rhythm);
        ASSERT_NE(event, nullptr) << test.item;
        SProgramChangeFields fields;
        ASSERT_TRUE(ReadProgramChangeFields(*event, &fields));
        EXPECT_EQ(fields.m_program, test.program) << test.item;
        EXPECT_EQ(fields.m_msb, test.msb) << test.item;
        EXPECT_EQ(fields.m_lsb, test.lsb) << test.item;
        EXPECT_EQ(fields.m_drum, test.drum) << test.item;
        EXPECT_EQ(fields.m_voiceName, test.voice) << test.item;
    }
}

TEST(TemplateTest, LinksCreateEventsWithTheMacroDefaultsAndClampedPresets) {
    if (!KindsAvailable())
        FAIL() << "the control-change and program-change kinds are not registered";
    auto module = ReadModule(Definition(R"(<ControlChangeMacroList>
<ccm id="7" name="Volume"><value min="0" max="127" default="100"/><gate min="-2" max="2" default="1"/><data>@CC 7 #VL</data></ccm>
<ccmlink id="7" value="300"/><ccmlink id="7" gate="-7"/><ccmlink id="9" value="5"/><folderlink id="0" value="-4"/>
</ControlChangeMacroList>)"));
    const auto& items = module->m_macroRoot.GetFolder()->m_children;
    ASSERT_EQ(items.size(), 5u);
    SControlChangeFields fields;
    ASSERT_TRUE(ReadControlChangeFields(*items[1]->GetMacroLink()->CreateEvent(module.get()), &fields));
    EXPECT_EQ(fields.m_value, 127);
    EXPECT_EQ(fields.m_gate, 1);
    ASSERT_TRUE(ReadControlChangeFields(*items[2]->GetMacroLink()->CreateEvent(module.get()), &fields));
    EXPECT_EQ(fields.m_value, 100);
    EXPECT_EQ(fields.m_gate, -2);
    ASSERT_TRUE(ReadControlChangeFields(*items[3]->GetMacroLink()->CreateEvent(module.get()), &fields));
    EXPECT_EQ(fields.m_id, 9);
    EXPECT_EQ(fields.m_value, 0); // without the macro only its (absent) defaults apply

    auto event = items[1]->GetMacroLink()->CreateEvent(module.get());
    items[4]->GetFolderLink()->ApplyTo(event.get(), module.get());
    ASSERT_TRUE(ReadControlChangeFields(*event, &fields));
    EXPECT_EQ(fields.m_value, 0);
    EXPECT_EQ(fields.m_gate, 1);
}
