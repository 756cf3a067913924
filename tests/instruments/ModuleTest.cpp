#include <gtest/gtest.h>

#include "instruments/Module.h"
#include "instruments/Template.h"
#include "tests/instruments/DefinitionTestSupport.h"

using namespace definition_test;

TEST(ModuleTest, ModuleDataAttributesAndDefaultsAreRead) {
    CMessageRecorder recorder;
    auto module =
        ReadModule(R"(<ModuleData Name="Synth" FileCreator="Me" FileVersion="2" WebSite="http://example.org/">
<RhythmTrackDefault Gate="30"/><ExclusiveEventDefault Data="f0h 41h f7h"/>
<ControlChangeEventDefault ID="11"/><ProgramChangeEventPropertyDlg AutoPreviewDelay="250"/>
</ModuleData>)");
    EXPECT_TRUE(recorder.m_lines.empty());
    EXPECT_EQ(module->m_name, "Synth");
    EXPECT_EQ(module->m_fileCreator, "Me");
    EXPECT_EQ(module->m_fileVersion, "2");
    EXPECT_EQ(module->m_webSite, "http://example.org/");
    EXPECT_EQ(module->m_rhythmDefaultGate, 30);
    EXPECT_EQ(module->m_exclusiveDefaultData, "f0h 41h f7h");
    EXPECT_EQ(module->m_controlChangeDefaultId, 11);
    EXPECT_EQ(module->m_programChangePreviewDelay, 250);

    CModule fresh;
    EXPECT_EQ(fresh.m_rhythmDefaultGate, 1);
    EXPECT_EQ(fresh.m_exclusiveDefaultData, "f0h f7h");
    EXPECT_EQ(fresh.m_controlChangeDefaultId, 0);
    ASSERT_NE(fresh.GetDefaultData(), nullptr);
}

TEST(ModuleTest, AFileWithoutModuleDataOrThatDoesNotParseIsOneWarning) {
    {
        CMessageRecorder recorder;
        auto module = ReadModule("<Other Name=\"X\"/>");
        EXPECT_EQ(Lines(recorder), std::vector<std::string>{Warning(
                                       "定義ファイルにModuleDataタグが存在しません。 : %s", kFileName)});
        EXPECT_EQ(module->m_name, "");
    }
    {
        const CString folder = ScratchFolder("module_load");
        WriteFile(folder + "Broken.xml", "<ModuleData Name=\"X\">\n<a>\n</ModuleData>");
        CMessageRecorder recorder;
        CModule module;
        EXPECT_FALSE(module.Load(folder + "Broken.xml"));
        EXPECT_EQ(Lines(recorder), std::vector<std::string>{Warning(
                                       "閉じるタグが見つかりません。\n\nタグ : %s\n行数 : %d", "a", 2)});
        recorder.Clear();
        EXPECT_FALSE(module.Load(folder + "Missing.xml"));
        EXPECT_EQ(Lines(recorder), std::vector<std::string>{
                                       "!" + Cp932ToUtf8(CString("ファイルの読み込みに失敗しました。\n\n") +
                                                         folder + "Missing.xml")});
    }
}

TEST(ModuleTest, ProgramMapsKeepValidEntriesAndReportTheOthersWithTheirLine) {
    CMessageRecorder recorder;
    auto module = ReadModule(Definition(R"(<InstrumentList>
<map name="A">
<pc pc="0" name="Zero"><bank name="B"/></pc>
<pc pc="129" name="Big"/>
<pc pc="1" name="Piano"><bank name="Any"/><bank lsb="1" msb="300" name="Bright"><tone key="1" name="T"/></bank></pc>
</map>
<map name="A"><pc pc="1"/></map>
<other/>
</InstrumentList>
<DrumSetList>
<map name="GM"><pc pc="1" name="Set"><bank name="Rhythm">
<tone key="36" name="Kick"/><tone key="128" name="Bad"/><tone key="36" name="Bass Drum"/><tone key="38"/>
</bank><bank name="NoTones"/></pc></map>
</DrumSetList>)"));
    EXPECT_EQ(Lines(recorder), (std::vector<std::string>{
                                   Warning("PC番号は1～128を指定してください : %s(%d)", kFileName, 5),
                                   Warning("PC番号は1～128を指定してください : %s(%d)", kFileName, 6),
                                   Warning("Key番号は0～127を指定してください : %s(%d)", kFileName, 13),
                               }));

    ASSERT_EQ(module->m_instrumentList.GetCount(), 2);
    const CModule::CInstMap* map = module->m_instrumentList.FindMap("A");
    EXPECT_EQ(map, module->m_instrumentList.GetAt(0));
    EXPECT_EQ(module->m_instrumentList.FindMap("a"), nullptr);
    ASSERT_EQ(map->m_programs.size(), 1u);
    const CModule::CInstPC* piano = map->m_programs[0].get();
    EXPECT_EQ(piano->m_name, "Piano");
    EXPECT_EQ(piano->m_program, 1);
    ASSERT_EQ(piano->m_banks.size(), 2u);
    EXPECT_EQ(piano->m_banks[0]->m_lsb, 255);
    EXPECT_EQ(piano->m_banks[0]->m_msb, 255);
    EXPECT_EQ(piano->m_banks[1]->m_msb, 300 & 0xFF);
    EXPECT_EQ(piano->m_banks[1]->GetKeyNames(), nullptr); // tones only count in drum sets
    EXPECT_EQ(piano->FindBank("Bright"), piano->m_banks[1].get());
    EXPECT_EQ(module->m_instrumentList.GetAt(1)->m_programs[0]->m_name, "Noname");
    EXPECT_EQ(module->m_instrumentList.GetAt(1)->m_name, "A");

    const CModule::CInstBank* rhythm = module->m_drumSetList.FindMap("GM")->m_programs[0]->FindBank("Rhythm");
    ASSERT_NE(rhythm, nullptr);
    ASSERT_NE(rhythm->GetKeyNames(), nullptr);
    EXPECT_EQ((*rhythm->GetKeyNames())[36], "Bass Drum");
    EXPECT_EQ((*rhythm->GetKeyNames())[38], "");
    EXPECT_EQ((*rhythm->GetKeyNames())[0], "");
    EXPECT_EQ(module->m_drumSetList.FindMap("GM")->m_programs[0]->FindBank("NoTones")->GetKeyNames(),
              nullptr);
}

TEST(ModuleTest, KeyNameTablesAreLimitedSoThatTinyBanksCannotExhaustMemory) {
    std::string banks;
    for (int count = 0; count <= CModule::kMaxKeyNameTables; ++count)
        banks += "<bank><tone/><tone key=\"1\"/></bank>";
    CMessageRecorder recorder;
    auto module =
        ReadModule(Definition("<DrumSetList><map>\n<pc pc=\"1\">" + banks + "</pc></map></DrumSetList>"));
    EXPECT_EQ(Lines(recorder),
              std::vector<std::string>{
                  Warning("ドラムセットの数が多すぎます。音色名を読み込めません : %s(%d)", kFileName, 4)});
    const auto& read = module->m_drumSetList.GetAt(0)->m_programs[0]->m_banks;
    ASSERT_EQ(read.size(), static_cast<size_t>(CModule::kMaxKeyNameTables) + 1);
    EXPECT_NE(read[CModule::kMaxKeyNameTables - 1]->GetKeyNames(), nullptr);
    EXPECT_EQ(read[CModule::kMaxKeyNameTables]->GetKeyNames(), nullptr);
}

TEST(ModuleTest, VoiceNamesPreferExactBanksInAllMapsBeforeWildcards) {
    auto module = ReadModule(Definition(R"(<InstrumentList>
<map name="First"><pc pc="1"><bank name="Wild"/></pc><pc pc="2"><bank name="Two"/></pc></map>
<map name="Second"><pc pc="1"><bank lsb="0" msb="0" name="Exact"/></pc></map>
</InstrumentList>)"));
    EXPECT_EQ(module->m_instrumentList.FindVoiceName(1, 0, 0, false), "Exact");
    EXPECT_EQ(module->m_instrumentList.FindVoiceName(1, 0, 0, true), "Second Exact");
    EXPECT_EQ(module->m_instrumentList.FindVoiceName(1, 5, 0, false), "Wild");
    EXPECT_EQ(module->m_instrumentList.FindVoiceName(2, 0, 0, true), "First Two");
    EXPECT_EQ(module->m_instrumentList.FindVoiceName(3, 0, 0, false), "");
}

TEST(ModuleTest, TheMacroTreeHoldsFoldersMacrosLinksAndMemos) {
    CMessageRecorder recorder;
    auto module = ReadModule(Definition(R"(<ControlChangeMacroList>
<memo>Top</memo>
<folder name="Sound" id="3">
<memo>One </memo><memo>two</memo>
<ccm id="7" name="Volume"><data>@CC 7 #VL</data></ccm>
<folder id="4"><ccm id="10" name="Pan"><data>@CC 10 #VL</data></ccm></folder>
</folder>
<ccm id="7" name="Again"><data>@CC 7 #VL</data></ccm>
<ccmlink id="10" value="64" gate=""/>
<ccmlink id="1301"/>
<folderlink id="4" name="Link" gate="-3"/>
<folderlink id="-1"/>
<folder name="Empty"/>
</ControlChangeMacroList>)"));
    EXPECT_EQ(Lines(recorder),
              (std::vector<std::string>{
                  Warning("コントロールチェンジマクロID(%d)が重複しています。マクロ「%s」は破棄されます。", 7,
                          "Again"),
                  Warning("リンク先のコントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                          1300, kFileName, 12),
                  Warning("リンク先のフォルダIDを指定してください : %s(%d)", kFileName, 14),
              }));

    const CModule::SCCMFolder* root = module->m_macroRoot.GetFolder();
    EXPECT_EQ(root->m_memo, "Top");
    ASSERT_EQ(root->m_children.size(), 4u); // Sound, the ccmlink, the folderlink, Empty
    const CModule::CCCMItem* sound = root->m_children[0].get();
    ASSERT_EQ(sound->GetKind(), CModule::kItemFolder);
    EXPECT_EQ(sound->GetFolder()->m_name, "Sound");
    EXPECT_EQ(sound->GetFolder()->m_memo, "One two");
    EXPECT_EQ(sound->GetFolder()->m_id, 3);
    EXPECT_EQ(sound->GetFolder()->m_children[0]->GetMacro(), module->GetMacro(7));
    EXPECT_EQ(module->GetMacro(7)->m_name, "Volume");

    const CControlChangeMacroLink* link = root->m_children[1]->GetMacroLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_id, 10);
    EXPECT_EQ(link->m_value, 64);
    EXPECT_EQ(link->m_flags, kLinkValueGiven);
    EXPECT_EQ(link->GetMacro(module.get()), module->GetMacro(10));
    const CControlChangeFolderLink* folderLink = root->m_children[2]->GetFolderLink();
    ASSERT_NE(folderLink, nullptr);
    EXPECT_EQ(folderLink->m_folderId, 4);
    EXPECT_EQ(folderLink->m_name, "Link");
    EXPECT_EQ(folderLink->m_gate, -3);
    EXPECT_EQ(folderLink->m_flags, kLinkGateGiven);
    EXPECT_EQ(root->m_children[3]->GetFolder()->m_name, "Empty");
    EXPECT_EQ(root->m_children[3]->GetFolder()->m_id, -1);

    const CModule::CCCMItem* four = module->FindFolderById(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetFolder()->m_name, "Noname");
    EXPECT_EQ(module->FindFolderById(3), sound);
    EXPECT_EQ(module->FindFolderById(4, sound), four);
    EXPECT_EQ(module->FindFolderById(3, sound), nullptr); // the given folder itself is not searched
    EXPECT_EQ(module->FindFolderById(9), nullptr);

    CArray<CModule::CCCMItem*> path;
    ASSERT_TRUE(module->FindMacroPath(path, module->GetMacro(10)));
    ASSERT_EQ(path.GetSize(), 2);
    EXPECT_EQ(path[0], sound);
    EXPECT_EQ(path[1], four);
    ASSERT_TRUE(module->FindMacroPath(path, module->GetMacro(7)));
    EXPECT_EQ(path.GetSize(), 1);
    CControlChangeMacro stranger;
    EXPECT_FALSE(module->FindMacroPath(path, &stranger));
    EXPECT_EQ(path.GetSize(), 0);
}

TEST(ModuleTest, ValueTablesNeedAnUnusedIdOfZeroOrMore) {
    CMessageRecorder recorder;
    auto module = ReadModule(Definition(R"(<ControlChangeMacroList>
<table id="1"><Entry value="1" label="A"/></table>
<table id="1"><Entry value="2" label="B"/></table>
<table><Entry value="2" label="C"/></table>
</ControlChangeMacroList>)"));
    EXPECT_EQ(Lines(recorder), (std::vector<std::string>{
                                   Warning("値テーブルIDが重複しています(ID=%d) : %s(%d)", 1, kFileName, 5),
                                   Warning("値テーブルIDを指定してください(0以上) : %s(%d)", kFileName, 6),
                               }));
    ASSERT_NE(module->GetValueTable(1), nullptr);
    CString label;
    EXPECT_TRUE(module->GetValueTable(1)->LookupLabel(1, &label));
    EXPECT_EQ(label, "A");
    EXPECT_FALSE(module->GetValueTable(1)->LookupLabel(2, &label));
    EXPECT_EQ(module->GetValueTable(0), nullptr);
}

TEST(ModuleTest, SpecialMacrosAreFoundOnceAndTheirAbsenceReportedOnce) {
    CMessageRecorder recorder;
    auto module = ReadModule(Definition(R"(<ControlChangeMacroList>
<ccm id="900" name="Bend"><data>@PB #VH #VL</data></ccm>
<ccm id="800" name="Bend 2"><data>@PB #VH #VL</data></ccm>
<ccm id="801" name="Range"><data>@RPN 0 0 #VL #NONE</data></ccm>
<ccm id="700" name="Not range"><data>@RPN 0 1 #VL #NONE</data></ccm>
<ccm id="802" name="Sys MASTER Volume"><data>@SYSEX F0H 7FH 7FH 04H 01H #VL #VH F7H</data></ccm>
<ccm id="20" name="Sync A" sync="last"><data>@CC 20 #VL</data></ccm>
<ccm id="30" name="Sync B" sync="lasteachgate"><data>@CC 30 #VL</data></ccm>
<ccm id="25" name="Empty"/>
</ControlChangeMacroList>)"));
    EXPECT_TRUE(recorder.m_lines.empty());
    EXPECT_EQ(module->GetPitchBendMacroId(), 800);
    EXPECT_EQ(module->GetPitchBendRangeMacroId(), 801);
    EXPECT_EQ(module->GetMasterVolumeMacroId(), 802);
    EXPECT_EQ(module->FindMacroIdByWord(kMacroWordSysEx), 802);
    EXPECT_EQ(module->FindMacroIdByWord(kMacroWordNRPN), -1);
    int first = 0;
    int last = 0;
    ASSERT_TRUE(module->GetSyncMacroIdRange(&first, &last));
    EXPECT_EQ(first, 20);
    EXPECT_EQ(last, 30);
    EXPECT_EQ(module->FindMacroByName("bend 2"), module->GetMacro(800));
    EXPECT_EQ(module->FindMacroByPartialName("BEND"), module->GetMacro(800));
    EXPECT_EQ(module->FindMacroByPartialName("range"), module->GetMacro(700));
    EXPECT_EQ(module->FindMacroByName("Ben"), nullptr);

    EXPECT_EQ(module->GetChannelPressureMacroId(), -1);
    EXPECT_EQ(module->GetChannelPressureMacroId(), -1);
    EXPECT_EQ(module->GetPolyKeyPressureMacroId(), -1);
    EXPECT_EQ(Lines(recorder),
              (std::vector<std::string>{
                  Warning("定義ファイルにチャネルプレッシャーのマクロが存在しません : %s", "Test"),
                  Warning("定義ファイルにポリフォニックキープレッシャーのマクロが存在しません : %s", "Test"),
              }));

    // A module without a name reports only the missing polyphonic pressure.
    recorder.Clear();
    CModule empty;
    EXPECT_EQ(empty.GetPitchBendMacroId(), -1);
    EXPECT_EQ(empty.GetChannelPressureMacroId(), -1);
    EXPECT_EQ(empty.GetPolyKeyPressureMacroId(), -1);
    EXPECT_FALSE(empty.GetSyncMacroIdRange(&first, &last));
    EXPECT_EQ(Lines(recorder),
              std::vector<std::string>{
                  Warning("定義ファイルにポリフォニックキープレッシャーのマクロが存在しません : %s", "")});
}

TEST(ModuleTest, MasterVolumeIsFoundByEnglishOrJapaneseNames) {
    for (const char* name : {"ﾏｽﾀｰ･ﾎﾞﾘｭｰﾑ", "マスターボリューム", "Volume (master)"}) {
        auto module =
            ReadModule(Definition(std::string("<ControlChangeMacroList><ccm id=\"3\" name=\"") + name +
                                  "\"/><ccm id=\"2\" name=\"Volume\"/></ControlChangeMacroList>"));
        EXPECT_EQ(module->GetMasterVolumeMacroId(), 3) << name;
    }
}

TEST(ModuleTest, PitchBendIdsOfTheFileWinAndBadOnesAreReported) {
    CMessageRecorder recorder;
    auto module = ReadModule(Definition(R"(<PitchBend ID="12"/>
<PitchBendRange/>
<ControlChangeMacroList><ccm id="3" name="Range"><data>@RPN 0 0 #VL 0</data></ccm></ControlChangeMacroList>)"));
    EXPECT_EQ(Lines(recorder),
              std::vector<std::string>{Warning("PitchBendRangeマクロIDを指定してください(%d～%d) : %s(%d)", 0,
                                               1300, kFileName, 4)});
    EXPECT_EQ(module->GetPitchBendMacroId(), 12); // taken as written, even without such a macro
    EXPECT_EQ(module->GetPitchBendRangeMacroId(), 3);

    recorder.Clear();
    auto second = ReadModule(Definition("<PitchBend ID=\"1301\"/>"));
    EXPECT_EQ(second->GetPitchBendMacroId(), -1);
    EXPECT_EQ(Lines(recorder),
              (std::vector<std::string>{
                  Warning("PitchBendマクロIDを指定してください(%d～%d) : %s(%d)", 0, 1300, kFileName, 3),
                  Warning("定義ファイルにピッチベンドのマクロが存在しません : %s", "Test"),
              }));
}

TEST(ModuleTest, TemplatesAreReadIntoFoldersAndABadControlChangeDropsTheWholeTemplate) {
    CMessageRecorder recorder;
    auto module = ReadModule(Definition(R"(<TemplateList>
<Template id="1" name="First"><comment text="Hello"/><memo>A</memo><memo>B</memo>
<cc id="7" Value="100" Gate=""/><pc pc="0" msb="200" mode="DrumSet"/><pc lsb="-5" mode="auto"/><pc pc="300"/><other/></Template>
<folder name="Folder"><Template id="2" name="Inner"/><folder/></folder>
<Template id="2" name="Shadowed"/>
<Template id="3"><comment/><cc id="1301"/></Template>
<Template/>
</TemplateList>)"));
    EXPECT_EQ(Lines(recorder),
              std::vector<std::string>{Warning(
                  "コントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0, 1300, kFileName, 8)});
    const CTemplate* first = module->FindTemplateById(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_name, "First");
    EXPECT_EQ(first->m_memo, "B");
    ASSERT_EQ(first->GetCount(), 5);
    EXPECT_EQ(first->m_items[0]->m_kind, CTemplate::kComment);
    EXPECT_EQ(first->m_items[0]->m_text, "Hello");
    EXPECT_EQ(first->m_items[1]->m_kind, CTemplate::kControlChange);
    EXPECT_EQ(first->m_items[1]->m_macroId, 7);
    EXPECT_EQ(first->m_items[1]->m_value, 100);
    EXPECT_EQ(first->m_items[1]->m_flags, CTemplate::kValueGiven);
    const CTemplate::CData& drum = *first->m_items[2];
    EXPECT_EQ(drum.m_program, 1); // 0 becomes 1
    EXPECT_EQ(drum.m_value, 127); // MSB held to 127
    EXPECT_EQ(drum.m_gate, -1);   // LSB kept
    EXPECT_EQ(drum.m_flags, CTemplate::kDrumSetOn);
    EXPECT_EQ(first->m_items[3]->m_program, 255);
    EXPECT_EQ(first->m_items[3]->m_gate, -1);
    EXPECT_EQ(first->m_items[3]->m_flags, CTemplate::kDrumSetFromTrack);
    EXPECT_EQ(first->m_items[4]->m_program, 128);

    EXPECT_EQ(module->FindTemplateById(2)->m_name, "Inner"); // the first in document order
    EXPECT_EQ(module->FindTemplateById(3), nullptr);
    EXPECT_EQ(module->FindTemplateById(-1)->m_name, "Noname");
    const auto& top = *module->m_templateRoot.m_children;
    ASSERT_EQ(top.size(), 4u); // First, Folder, Shadowed, the template without id
    EXPECT_EQ(top[1]->m_name, "Folder");
    ASSERT_NE(top[1]->m_children, nullptr);
    EXPECT_EQ(top[1]->m_children->size(), 2u);
    EXPECT_EQ((*top[1]->m_children)[1]->m_children, nullptr); // an empty folder has neither
    EXPECT_EQ((*top[1]->m_children)[1]->m_template, nullptr);
}
