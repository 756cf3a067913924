#include <gtest/gtest.h>

#include "instruments/ControlChangeMacro.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "tests/instruments/DefinitionTestSupport.h"

using namespace definition_test;

namespace {

// A definition whose only macro, id 5, stands on line 4 with the given data string.
std::string MacroDefinition(const std::string& data, const std::string& attributes = "",
                            const std::string& children = "") {
    return Definition("<ControlChangeMacroList>\n<ccm id=\"5\" name=\"M\"" + attributes + ">" + children +
                      "<data>" + data + "</data></ccm>\n</ControlChangeMacroList>");
}

std::vector<std::pair<int, int>> Words(const CControlChangeMacro& macro) {
    std::vector<std::pair<int, int>> words;
    for (const auto& word : macro.m_data)
        words.emplace_back(word.m_kind, word.m_value);
    return words;
}

} // namespace

TEST(ControlChangeMacroTest, DataWordsMatchWithoutCaseAndNumbersReadAsHexOrLeadingInteger) {
    struct SCase {
        const char* word;
        bool accepted;
        int kind;
        int value;
    };
    const SCase cases[] = {
        {"#vl", true, kMacroWordVL, 0},
        {"@Cc", true, kMacroWordCC, 0},
        {"@SYSEX", true, kMacroWordSysEx, 0},
        {"#rsctpt1p", true, kMacroWordRSCTPT1P, 0},
        {"[", true, kMacroWordChecksumBegin, 0},
        {"]", true, kMacroWordChecksumEnd, 0},
        {"0X07", true, kMacroWordNumber, 7},
        {"7Fh", true, kMacroWordNumber, 127},
        {"F0H", true, kMacroWordNumber, 240},
        {"12abc", true, kMacroWordNumber, 12},
        {"abc", true, kMacroWordNumber, 0},
        {"0x", true, kMacroWordNumber, 0},
        {"h", true, kMacroWordNumber, 0},
        {"-5", true, kMacroWordNumber, -5},
        {"10041h", true, kMacroWordNumber, 0x41}, // kept in 16 bits
        {"#VLX", false, 0, 0},
        {"@", false, 0, 0},
        {"", false, 0, 0},
        {"[[", false, 0, 0},
    };
    for (const SCase& test : cases) {
        CControlChangeMacro::SData data;
        EXPECT_EQ(CControlChangeMacro::ParseDataWord(test.word, &data), test.accepted) << test.word;
        if (test.accepted) {
            EXPECT_EQ(data.m_kind, test.kind) << test.word;
            EXPECT_EQ(data.m_value, test.value) << test.word;
        }
    }
}

TEST(ControlChangeMacroTest, TheSyntaxCheckAcceptsValidDataAndRejectsEachFaultWithItsMessage) {
    const char* const kBounds =
        "CCマクロのデータが構文エラーです。エクスクルーシブはF0Hから始めてF7Hで終わってください : %s(%d)";
    const char* const kCommandFirst =
        "CCマクロのデータが構文エラーです。'@'の付くコマンドを最初に指示してください : %s(%d)";
    const char* const kArguments =
        "CCマクロのデータが構文エラーです。命令コマンドの引数に誤りがあります。正しくは「%s」です : %s(%d)";
    struct SCase {
        const char* data;
        std::string message; // empty: accepted
    };
    const SCase cases[] = {
        {"@CC 7 #VL", ""},
        {"@PB #VH #VL", ""},
        {"@RPN 0 0 #VL #NONE", ""},
        {"@SYSEX F0H 41H 10H 42H 12H [ 40H 00H 7FH 00H ] F7H", ""},
        {"@cc 0X07 64", ""},
        {"  @SYSEX   F0H F7H   @CP #VL ", ""},
        {"@SYSEX F0H #VL F7H", ""}, // a variable is a data byte even when it may be F7H
        {"", ""},
        {"@SYSEX 41H F7H", Warning(kBounds, kFileName, 4)},
        {"@SYSEX F0H 41H", Warning(kBounds, kFileName, 4)},
        {"@SYSEX", Warning(kBounds, kFileName, 4)},
        {"@SYSEX F0H [ ] F7H",
         Warning(
             "CCマクロのデータが構文エラーです。チェックサム記号[....]の間にデータが存在しません : %s(%d)",
             kFileName, 4)},
        {"@SYSEX F0H [ 41H F7H",
         Warning("CCマクロのデータが構文エラーです。チェックサム終了記号']'が必要です : %s(%d)", kFileName,
                 4)},
        {"@SYSEX F0H [ 41H ] [ 42H F7H", Warning("CCマクロのデータが構文エラーです。エクスクルーシブデータに"
                                                 "チェックサム開始記号'['が複数存在します : "
                                                 "%s(%d)",
                                                 kFileName, 4)},
        {"@SYSEX F0H 41H ] F7H", Warning("CCマクロのデータが構文エラーです。チェックサム終了記号']'"
                                         "より前に開始記号'['が必要です : %s(%d)",
                                         kFileName, 4)},
        {"@SYSEX F0H [ 41H ] ] F7H",
         Warning("CCマクロのデータが構文エラーです。チェックサム終了記号']'が複数存在します : %s(%d)",
                 kFileName, 4)},
        {"@SYSEX F0H #NONE F7H", Warning("CCマクロのデータが構文エラーです。エクスクルーシブデータに処理でき"
                                         "ない値が含まれています : %s(%d)",
                                         kFileName, 4)},
        {"@CC 7", Warning(kArguments, "@CC [ControlChangeNumber] [Value]", kFileName, 4)},
        {"@RPN 0 0 [ #VL",
         Warning(kArguments, "@RPN [RPN MSB] [RPN LSB] [Data MSB] [Data LSB]", kFileName, 4)},
        {"@PB #VH @CC", Warning(kArguments, "@PB [HighValue] [LowValue]", kFileName, 4)},
        {"7 @CC 7 #VL", Warning(kCommandFirst, kFileName, 4)},
        {"#VL", Warning(kCommandFirst, kFileName, 4)},
        {"@CC 7 #VLX",
         Warning("コントロールチェンジマクロのデータ「%s」が不明です : %s(%d)", "#VLX", kFileName, 4)},
        // A line break is no separator: the word holds it.
        {"@CC 7\n#VL", Warning(kArguments, "@CC [ControlChangeNumber] [Value]", kFileName, 4)},
        {"@CC\n7 #VL",
         Warning("コントロールチェンジマクロのデータ「%s」が不明です : %s(%d)", "@CC\n7", kFileName, 4)},
    };
    for (const SCase& test : cases) {
        CMessageRecorder recorder;
        auto module = ReadModule(MacroDefinition(test.data));
        if (test.message.empty()) {
            EXPECT_TRUE(recorder.m_lines.empty()) << test.data;
            EXPECT_NE(module->GetMacro(5), nullptr) << test.data;
        } else {
            EXPECT_EQ(Lines(recorder), std::vector<std::string>{test.message}) << test.data;
            EXPECT_EQ(module->GetMacro(5), nullptr) << test.data;
            EXPECT_TRUE(module->m_macroRoot.GetFolder()->m_children.empty()) << test.data;
        }
    }
}

TEST(ControlChangeMacroTest, ADataStringCompilesIntoKindsAndValues) {
    auto module = ReadModule(MacroDefinition("@SYSEX F0H 41H [ #VL ] F7H @CC 0x07 #vh"));
    const CControlChangeMacro* macro = module->GetMacro(5);
    ASSERT_NE(macro, nullptr);
    const std::vector<std::pair<int, int>> expected = {
        {kMacroWordSysEx, 0},     {kMacroWordNumber, 0xF0},
        {kMacroWordNumber, 0x41}, {kMacroWordChecksumBegin, 0},
        {kMacroWordVL, 0},        {kMacroWordChecksumEnd, 0},
        {kMacroWordNumber, 0xF7}, {kMacroWordCC, 0},
        {kMacroWordNumber, 7},    {kMacroWordVH, 0},
    };
    EXPECT_EQ(Words(*macro), expected);
}

TEST(ControlChangeMacroTest, MacroAttributesGiveNameColourSyncAndMuteSync) {
    struct SCase {
        const char* attributes;
        const char* name;
        COLORREF color;
        int sync;
        int muteSync;
    };
    const SCase cases[] = {
        {"", "M", 0, kMacroSyncNone, 0},
        {" color=\"#FF0000\" sync=\"LAST\" mutesync=\"1\"", "M", 0xFF, kMacroSyncLast, 1},
        {" color=\"FF0000\" sync=\"lastEachGate\" mutesync=\"true\"", "M", 0, kMacroSyncLastEachGate, 0},
        {" color=\"#00ff80\" sync=\"first\"", "M", RGB(0, 255, 128), kMacroSyncNone, 0},
        {" color=\"#FFF\"", "M", 0, kMacroSyncNone, 0},
    };
    for (const SCase& test : cases) {
        auto module = ReadModule(MacroDefinition("@CC 7 #VL", test.attributes));
        const CControlChangeMacro* macro = module->GetMacro(5);
        ASSERT_NE(macro, nullptr) << test.attributes;
        EXPECT_EQ(macro->m_name, test.name);
        EXPECT_EQ(macro->m_color, test.color) << test.attributes;
        EXPECT_EQ(macro->m_syncMode, test.sync) << test.attributes;
        EXPECT_EQ(macro->m_muteSync, test.muteSync) << test.attributes;
    }
    auto unnamed = ReadModule(Definition("<ControlChangeMacroList><ccm id=\"0\"/></ControlChangeMacroList>"));
    ASSERT_NE(unnamed->GetMacro(0), nullptr);
    EXPECT_EQ(unnamed->GetMacro(0)->m_name, "Noname");
    EXPECT_TRUE(unnamed->GetMacro(0)->m_data.IsEmpty());
}

TEST(ControlChangeMacroTest, AMacroIdOutsideTheRangeIsReportedAndTheMacroRejected) {
    for (const char* id : {"-1", "1301", "x", ""}) {
        CMessageRecorder recorder;
        auto module = ReadModule(Definition(std::string("<ControlChangeMacroList>\n<ccm id=\"") + id +
                                            "\"><data>@CC 7 #VL</data></ccm>\n</ControlChangeMacroList>"));
        const bool zero = std::string(id) == "x"; // no number reads as 0, a valid id
        if (zero) {
            EXPECT_NE(module->GetMacro(0), nullptr);
            continue;
        }
        EXPECT_EQ(Lines(recorder), std::vector<std::string>{Warning(
                                       "コントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                                       1300, kFileName, 4)})
            << id;
        EXPECT_FALSE(module->HasMacroTable()) << id;
    }
}

TEST(ControlChangeMacroTest, ParametersReadTheirRangeDefaultsKeyTypeAndEntries) {
    auto module =
        ReadModule(MacroDefinition("@PKP #GL #VL", "",
                                   "<value min=\"-64\" max=\"63\" offset=\"64\" default=\"3\" name=\"Pan\">"
                                   "<entry value=\"0\" label=\"Center\"/><entry value=\"5\" "
                                   "label=\"\"/><entry value=\"0\" label=\"Middle\"/></value>"
                                   "<gate type=\"KEY\" TableID=\"2\"><entry value=\"1\" "
                                   "label=\"Ignored\"/></gate><memo>Line &amp; more</memo>"));
    const CControlChangeMacro* macro = module->GetMacro(5);
    ASSERT_NE(macro, nullptr);
    const auto& value = macro->m_value;
    EXPECT_TRUE(value.m_defined);
    EXPECT_FALSE(value.m_keyTyped);
    EXPECT_EQ(value.m_min, -64);
    EXPECT_EQ(value.m_max, 63);
    EXPECT_EQ(value.m_offset, 64);
    EXPECT_EQ(value.m_default, 3);
    EXPECT_EQ(value.m_name, "Pan");
    EXPECT_EQ(value.m_tableId, -1);
    ASSERT_NE(value.GetEntries(module.get()), nullptr);
    EXPECT_EQ(value.GetEntries(module.get())->GetSize(), 2); // the empty label is skipped
    CString label;
    EXPECT_TRUE(value.LookupLabel(0, &label, module.get()));
    EXPECT_EQ(label, "Middle"); // the later entry of a value names it
    EXPECT_FALSE(value.LookupLabel(5, &label, module.get()));
    EXPECT_EQ(value.Clamp(100), 63);

    const auto& gate = macro->m_gate;
    EXPECT_TRUE(gate.m_defined);
    EXPECT_TRUE(gate.m_keyTyped);
    EXPECT_EQ(gate.m_min, 0);
    EXPECT_EQ(gate.m_max, 127);
    EXPECT_EQ(gate.m_tableId, 2);
    EXPECT_EQ(gate.m_entries, nullptr); // entries of a parameter that names a table are ignored
    EXPECT_EQ(gate.GetEntries(module.get()), nullptr);
    EXPECT_FALSE(gate.LookupLabel(1, &label, module.get()));
    EXPECT_EQ(macro->m_memo, "Line & more");

    auto bare = ReadModule(MacroDefinition("@CC 7 #VL"));
    EXPECT_FALSE(bare->GetMacro(5)->m_value.m_defined);
    EXPECT_FALSE(bare->GetMacro(5)->m_gate.m_defined);
}

TEST(ControlChangeMacroTest, AParameterNamingATableTakesItsLabelsFromTheModule) {
    auto module = ReadModule(Definition(R"(<ControlChangeMacroList>
<folder name="F"><table id="5"><Entry value="0" label="Off"/><Entry value="127" label="On"/><Entry value="0" label="Zero"/>
<Entry value="9"/></table></folder>
<ccm id="64" name="Hold"><value TableID="5"/><data>@CC 64 #VL</data></ccm>
<ccm id="65" name="Other"><value TableID="6"/><data>@CC 65 #VL</data></ccm>
</ControlChangeMacroList>)"));
    const CModule::CValueTable* table = module->GetValueTable(5);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_entries.GetSize(), 3);
    CString label;
    EXPECT_TRUE(module->GetMacro(64)->m_value.LookupLabel(127, &label, module.get()));
    EXPECT_EQ(label, "On");
    EXPECT_TRUE(module->GetMacro(64)->m_value.LookupLabel(0, &label, module.get()));
    EXPECT_EQ(label, "Zero");
    EXPECT_EQ(module->GetMacro(64)->m_value.GetEntries(module.get()), &table->m_entries);
    EXPECT_FALSE(module->GetMacro(65)->m_value.LookupLabel(0, &label, module.get()));
    EXPECT_FALSE(module->GetMacro(64)->m_value.LookupLabel(0, &label, nullptr));
}

namespace {

// A host whose every port uses one definition.
class CModuleHost : public ICindelHost {
public:
    CCindelData* GetData() override { return m_song; }
    CModule* GetPortModule(int) override { return m_module; }

    CCindelData* m_song = nullptr;
    CModule* m_module = nullptr;
};

} // namespace

TEST(ControlChangeMacroTest, WithoutAModuleLabelsAndLinksUseTheCurrentTracksDefinition) {
    auto module = ReadModule(Definition(R"(<ControlChangeMacroList>
<table id="3"><Entry value="1" label="One"/></table>
<ccm id="8" name="Shared"><value TableID="3"/><data>@CC 8 #VL</data></ccm>
<ccm id="9" name="Own"><value><entry value="2" label="Two"/></value><data>@CC 9 #VL</data></ccm>
<ccmlink id="8"/>
</ControlChangeMacroList>)"));
    const CControlChangeMacro::SParam& shared = module->GetMacro(8)->m_value;
    const CControlChangeMacroLink* link = module->m_macroRoot.GetFolder()->m_children[2]->GetMacroLink();
    ASSERT_NE(link, nullptr);
    CString label;
    EXPECT_FALSE(shared.LookupLabel(1, &label)); // no host: no current definition
    EXPECT_EQ(shared.GetEntries(), nullptr);
    EXPECT_EQ(link->GetMacro(), nullptr);
    EXPECT_TRUE(module->GetMacro(9)->m_value.LookupLabel(2, &label)); // own entries need none
    EXPECT_EQ(label, "Two");

    CCindelData song;
    song.InsertTrack(0);
    song.SetCurrentTrackIndex(0);
    CModuleHost host;
    host.m_song = &song;
    host.m_module = module.get();
    CCindelAccessor::SetHost(&host);
    EXPECT_TRUE(shared.LookupLabel(1, &label));
    EXPECT_EQ(label, "One");
    ASSERT_NE(shared.GetEntries(), nullptr);
    EXPECT_EQ(shared.GetEntries()->GetSize(), 1);
    EXPECT_EQ(link->GetMacro(), module->GetMacro(8));
    CCindelAccessor::SetHost(nullptr);
}
