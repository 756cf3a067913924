#include <gtest/gtest.h>

#include <thread>

#include "instruments/ModuleManager.h"
#include "tests/instruments/DefinitionTestSupport.h"

using namespace definition_test;

namespace {

constexpr const char* kPreReadFailed = "音源定義ファイルの先読みに失敗しました : %s";

std::string Named(const std::string& attributes, const std::string& body = "") {
    return "<?xml version=\"1.0\"?>\r\n<ModuleData " + attributes + ">\r\n" + body + "</ModuleData>\r\n";
}

} // namespace

TEST(ModuleManagerTest, AFolderWithoutDefinitionsIsOneWarning) {
    CMessageRecorder recorder;
    CModuleManager registry(ScratchFolder("registry_empty"));
    registry.ScanFolder();
    CModuleManager missing(FromNativePath(testing::TempDir() + "cindel_no_such_folder"));
    missing.ScanFolder();
    const std::string warning = Warning("Moduleフォルダに音源定義ファイルを入れください。");
    EXPECT_EQ(Lines(recorder), (std::vector<std::string>{warning, warning}));
    EXPECT_TRUE(registry.GetEntries().empty());
    EXPECT_EQ(registry.GetModule("Anything"), CModuleManager::GetEmptyModule());
}

TEST(ModuleManagerTest, ThePreReadRegistersNameFolderAndPriorityFromTheOpeningTagOnly) {
    const CString folder = ScratchFolder("registry_preread");
    WriteFile(folder + "A.xml", Named("Name=\"Alpha\" Folder=\"Roland/GS\" Priority=\"5\""));
    WriteFile(folder + "B.xml", Named("name=\"Beta\"")); // the pre-read is case-sensitive
    WriteFile(folder + "C.xml", "<!--" + std::string(1100, ' ') + "-->\n" + Named("Name=\"Late\""));
    WriteFile(folder + "D.xml", Named("Name=\"Alpha\""));
    WriteFile(folder + "E.xml", Named("Priority=\"high\" Name=\"Echo\""));
    // The first "Name=" anywhere in the tag counts, also the end of another attribute's name.
    WriteFile(folder + "F.XML", Named("FileName=\"Fox\" Name=\"Other\""));
    WriteFile(folder + "G.xml", Named("Name=\"\""));
    WriteFile(folder + "H.txt", Named("Name=\"Hotel\""));
    WriteFile(folder + "I.xml", "<ModuleData Name=\"Open\"");
    // CR LF pairs count as one character each, as in a text-mode read.
    std::string pairs;
    for (int count = 0; count < 600; ++count)
        pairs += "\r\n";
    WriteFile(folder + "J.xml", pairs + Named("Name=\"Crlf\""));

    CMessageRecorder recorder;
    CModuleManager registry(folder);
    registry.ScanFolder();
    EXPECT_EQ(Lines(recorder),
              (std::vector<std::string>{
                  Warning(kPreReadFailed, "B.xml"),
                  Warning(kPreReadFailed, "C.xml"),
                  Warning("音源定義ファイルの音源名（%s）が重複しています : %s", "Alpha", "D.xml"),
                  Warning(kPreReadFailed, "D.xml"),
                  Warning(kPreReadFailed, "G.xml"),
                  Warning(kPreReadFailed, "I.xml"),
              }));
    const auto& entries = registry.GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    const auto& alpha = *entries.at("Alpha");
    EXPECT_EQ(alpha.m_fileName, "A.xml");
    EXPECT_EQ(alpha.m_folder, "Roland/GS");
    EXPECT_EQ(alpha.m_priority, 5);
    EXPECT_EQ(entries.at("Echo")->m_priority, 0);
    EXPECT_EQ(entries.at("Fox")->m_priority, 100);
    EXPECT_EQ(entries.at("Fox")->m_folder, "");
    EXPECT_EQ(entries.at("Fox")->m_fileName, "F.XML");
    EXPECT_EQ(entries.count("Crlf"), 1u);
    EXPECT_EQ(entries.count("alpha"), 0u);
}

TEST(ModuleManagerTest, DefinitionsLoadOnceOnFirstRequestAndUnknownNamesShareTheEmptyOne) {
    const CString folder = ScratchFolder("registry_lazy");
    WriteFile(folder + "Synth.xml", Named("Name=\"Synth\"", "<PitchBend ID=\"5000\"/>\r\n"));
    WriteFile(folder + "Broken.xml", Named("Name=\"Broken\"", "<open>\r\n"));
    CMessageRecorder recorder;
    CModuleManager registry(folder);
    registry.ScanFolder();
    EXPECT_TRUE(recorder.m_lines.empty());
    EXPECT_FALSE(registry.IsLoaded("Synth"));

    CModule* synth = registry.GetModule("Synth");
    EXPECT_TRUE(registry.IsLoaded("Synth"));
    EXPECT_EQ(synth->m_name, "Synth");
    EXPECT_EQ(registry.GetModule("Synth"), synth);
    EXPECT_EQ(registry.LoadModule("Synth"), synth);
    EXPECT_EQ(Lines(recorder),
              std::vector<std::string>{
                  Warning("PitchBendマクロIDを指定してください(%d～%d) : %s(%d)", 0, 1300, "Synth.xml", 3)});

    // A definition that fails to load stays registered, empty, and is not read again.
    recorder.Clear();
    CModule* broken = registry.GetModule("Broken");
    EXPECT_NE(broken, CModuleManager::GetEmptyModule());
    EXPECT_EQ(broken->m_name, "");
    EXPECT_EQ(registry.GetModule("Broken"), broken);
    EXPECT_EQ(recorder.m_lines.size(), 1u);

    CModule* unknown = registry.GetModule("synth");
    EXPECT_EQ(unknown, CModuleManager::GetEmptyModule());
    EXPECT_EQ(registry.GetModule("Nobody"), unknown);
    EXPECT_EQ(unknown->m_name, "");
}

TEST(ModuleManagerTest, OtherThreadsSeeOnlyDefinitionsTheUserInterfaceThreadLoaded) {
    const CString folder = ScratchFolder("registry_threads");
    WriteFile(folder + "Port.xml", Named("Name=\"Port\""));
    CModuleManager registry(folder);
    registry.ScanFolder();

    CModule* seen = nullptr;
    std::thread before([&] { seen = registry.GetModule("Port"); });
    before.join();
    EXPECT_EQ(seen, CModuleManager::GetEmptyModule());
    EXPECT_FALSE(registry.IsLoaded("Port"));
    std::thread loader([&] { seen = registry.LoadModule("Port"); });
    loader.join();
    EXPECT_FALSE(registry.IsLoaded("Port"));

    CModule* loaded = registry.LoadModule("Port");
    ASSERT_TRUE(registry.IsLoaded("Port"));
    std::thread after([&] { seen = registry.GetModule("Port"); });
    after.join();
    EXPECT_EQ(seen, loaded);
}

TEST(ModuleManagerTest, TheGeneralMidiDrumNamesComeFromTheFirstProgramOneOfMapGM) {
    const CString folder = ScratchFolder("registry_drums");
    CModuleManager none(folder);
    WriteFile(folder + "Other.xml", Named("Name=\"Other\""));
    none.ScanFolder();
    EXPECT_EQ(none.GetGMDrumNames(), nullptr);

    WriteFile(folder + "GM.xml", Named("Name=\"GM Level1\"", R"(<DrumSetList>
<map name="Other"><pc pc="1"><bank name="Rhythm"><tone key="35" name="Wrong"/></bank></pc></map>
<map name="GM"><pc pc="2"><bank name="Rhythm"><tone key="35" name="Two"/></bank></pc>
<pc pc="1"><bank name="Other"/><bank name="Rhythm"><tone key="35" name="Kick"/></bank></pc>
<pc pc="1"><bank name="Rhythm"><tone key="35" name="Shadowed"/></bank></pc></map>
</DrumSetList>)"));
    CModuleManager registry(folder);
    registry.ScanFolder();
    const CStringArray* names = registry.GetGMDrumNames();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ((*names)[35], "Kick");
    EXPECT_EQ((*names)[36], "");

    const CString second = ScratchFolder("registry_drums_untoned");
    WriteFile(second + "GM.xml", Named("Name=\"GM Level1\"", R"(<DrumSetList><map name="GM">
<pc pc="1"><bank name="Other"/></pc><pc pc="1"><bank name="Rhythm"><tone key="35" name="Kick"/></bank></pc>
</map></DrumSetList>)"));
    CModuleManager untoned(second);
    untoned.ScanFolder();
    EXPECT_EQ(untoned.GetGMDrumNames(), nullptr); // only the first program 1 is examined
}
