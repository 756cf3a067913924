#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "instruments/ModuleManager.h"
#include "midi/MidiOutPort.h"
#include "midi/MidiOutPortSet.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/midi/Midi.h"
#include "song/CindelData.h"
#include "tests/TestTempFolder.h"
#include "tests/midi/MidiDeviceFixture.h"

namespace {

// A new folder of its own below the test process's temporary folder, which goes with the process.
CString ScratchFolder(const char* name) {
    std::string path = TempPattern((std::string("cindel_midi_") + name + "_").c_str());
    if (!::mkdtemp(path.data()))
        return CString();
    return FromNativePath(path) + "/";
}

void WriteText(const CString& path, const std::string& text) {
    std::ofstream(ToNativePath(path), std::ios::binary) << text;
}

std::string ReadText(const CString& path) {
    std::ifstream file(ToNativePath(path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

CMidiOutPort Port(const char* device, const char* module) {
    CMidiOutPort port;
    port.SetDevName(device);
    port.SetModuleName(module);
    return port;
}

// Writes object's chunk stream and reads it into target.
void Reload(const CChunkSerializer& object, CChunkSerializer& target) {
    CMemFile memory;
    CChunkFile chunks;
    chunks.Attach(&memory, false);
    object.Write(chunks);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    target.ReadChunks(chunks, size);
}

} // namespace

using MidiOutPortTest = CMidiDeviceFixture;

TEST_F(MidiOutPortTest, PortsNamingOneDeviceShareItAndSwitchingOneLeavesTheOtherOpen) {
    CModuleManager registry(ScratchFolder("share"));
    CMidiOutPort a = Port("Port One", "");
    CMidiOutPort b = Port("Port One", "");
    a.Open(registry);
    b.Open(registry);
    ASSERT_EQ(a.GetDevice(), b.GetDevice());
    EXPECT_EQ(a.GetDevice()->GetRefCount(), 2);
    b.SetDevName("Port Two");
    b.Open(registry);
    EXPECT_NE(a.GetDevice(), b.GetDevice());
    EXPECT_TRUE(a.GetDevice()->IsOpen());
    EXPECT_EQ(a.GetDevice()->GetRefCount(), 1);
    EXPECT_EQ(Manager().GetOpenDeviceCount(), 2);
    EXPECT_TRUE(m_messages.m_lines.empty());
}

TEST_F(MidiOutPortTest, ADeviceThatCannotBeOpenedLeavesTheNullDeviceWithAWarning) {
    CModuleManager registry(ScratchFolder("missing"));
    CMidiOutPort missing = Port("Gone Away", "");
    missing.Open(registry);
    EXPECT_EQ(missing.GetDevice(), Manager().GetNullDevice());
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_EQ(m_messages.m_lines[0].text, "MIDI出力デバイス「Gone Away」が開けませんでした。");
    EXPECT_EQ(m_messages.m_lines[0].iconFlags, MB_ICONWARNING);
    CMidiOutPort empty;
    empty.Open(registry);
    EXPECT_EQ(empty.GetDevice(), Manager().GetNullDevice());
    EXPECT_EQ(m_messages.m_lines.size(), 1u);
}

TEST_F(MidiOutPortTest, OpeningLoadsTheDefinitionSoThatItIsReadyForEveryThread) {
    const CString folder = ScratchFolder("definitions");
    WriteText(folder + "Synth.xml",
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<ModuleData Name=\"Synth\">\n"
              "<ControlChangeMacroList><ccm id=\"7\" name=\"Volume\"><value/>"
              "<data>@CC 7 #VL</data></ccm></ControlChangeMacroList>\n</ModuleData>\n");
    CModuleManager registry(folder);
    registry.ScanFolder();
    CMidiOutPort port = Port("", "Synth");
    EXPECT_FALSE(registry.IsLoaded("Synth"));
    port.Open(registry);
    EXPECT_TRUE(registry.IsLoaded("Synth"));
    ASSERT_NE(port.GetModule(), nullptr);
    EXPECT_NE(port.GetModule()->GetMacro(7), nullptr);
    // Another thread reads the cached definition.
    CModule* seen = nullptr;
    std::thread reader([&] { seen = port.GetModule(); });
    reader.join();
    EXPECT_EQ(seen, port.GetModule());
    // A new name forgets it; an unknown name gives the shared empty definition.
    port.SetModuleName("Nothing");
    port.Open(registry);
    EXPECT_EQ(port.GetModule(), CModuleManager::GetEmptyModule());
}

TEST_F(MidiOutPortTest, MidiOutIniKeepsBothNamesPerPortWithBlanksOfTheDeviceName) {
    const CString folder = ScratchFolder("ini");
    SetIniFolder(folder);
    CMidiOutPort ports[16];
    ports[0].SetDevName(" Port One ");
    ports[0].SetModuleName("GM Level1");
    ports[15].SetDevName("Port Two");
    ExchangeMidiOutSettings(true, ports, 16);
    const std::string text = ReadText(folder + "MidiOut.ini");
    EXPECT_NE(text.find("[PortA]"), std::string::npos);
    EXPECT_NE(text.find("DevName=\" Port One \""), std::string::npos);
    EXPECT_NE(text.find("ModuleName=GM Level1"), std::string::npos);
    EXPECT_NE(text.find("[PortP]"), std::string::npos);
    CMidiOutPort loaded[16];
    ExchangeMidiOutSettings(false, loaded, 16);
    SetIniFolder("");
    for (int port = 0; port < 16; ++port)
        EXPECT_TRUE(loaded[port].IsEqual(ports[port])) << port;
    EXPECT_EQ(GetMidiOutPortSection(2), "PortC");
}

TEST_F(MidiOutPortTest, ANewInstallationPlaysPortAOnTheBuiltInSynthesizer) {
    const CString folder = ScratchFolder("new");
    SetIniFolder(folder);
    CMidiOutPort loaded[16];
    ExchangeMidiOutSettings(false, loaded, 16);
    SetIniFolder("");
    EXPECT_EQ(loaded[0].GetDevName(), CString(kMidiSynthDeviceName));
    EXPECT_EQ(loaded[0].GetModuleName(), CString("GM Level1"));
    EXPECT_TRUE(loaded[1].GetDevName().IsEmpty());
}

TEST(MidiOutPortsTest, ASetIsStoredPortByPortInOrder) {
    const CMidiOutPort ports[3] = {Port("Port One", "GM"), Port("", ""), Port("Port Two", "XG")};
    CMidiOutPorts set;
    set.SetPorts(ports, 3);
    CMidiOutPorts loaded;
    Reload(set, loaded);
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_TRUE(loaded.IsEqual(set, false));
    EXPECT_EQ(loaded.GetPort(2)->GetModuleName(), "XG");
    EXPECT_EQ(loaded.GetPort(0)->GetDevice(), nullptr); // a set never opens devices
    CMidiOutPort single;
    Reload(ports[0], single);
    EXPECT_TRUE(single.IsEqual(ports[0]));
}

TEST(MidiOutPortsTest, PortChunksArePlacedByTheirIdAndGapsAreFilledWithEmptyPorts) {
    CMidiOutPorts set;
    CMemFile memory;
    CChunkFile chunks;
    chunks.Attach(&memory, false);
    const CMidiOutPort third = Port("Three", "C");
    const CMidiOutPort first = Port("One", "A");
    const CMidiOutPort replaced = Port("Uno", "A2");
    const CMidiOutPort outside = Port("Outside", "Z");
    chunks.WriteObjectChunk(1002, &third);
    chunks.WriteObjectChunk(1000, &first);
    chunks.WriteObjectChunk(1000, &replaced);
    chunks.WriteObjectChunk(1016, &outside);
    chunks.WriteObjectChunk(999, &outside);
    chunks.WriteStringChunk(500, "noise");
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    set.ReadChunks(chunks, size);
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.GetPort(0)->GetDevName(), "Uno");
    ASSERT_NE(set.GetPort(1), nullptr);
    EXPECT_EQ(set.GetPort(1)->GetDevName(), "");
    EXPECT_EQ(set.GetPort(2)->GetDevName(), "Three");
}

TEST(MidiOutPortsTest, SetsCompareByPrefixAndApplyToTheViewPorts) {
    CMidiOutPort view[16];
    const char* const names[3][2] = {{"Port One", "GM"}, {"Port Two", "XG"}, {"Port Two", "GS"}};
    for (int port = 0; port < 3; ++port) {
        view[port].SetDevName(names[port][0]);
        view[port].SetModuleName(names[port][1]);
    }
    CMidiOutPorts all;
    all.SetPorts(view, 16);
    CMidiOutPorts one;
    one.SetPorts(view, 1);
    EXPECT_TRUE(one.IsEqual(all, true));
    EXPECT_FALSE(one.IsEqual(all, false));
    view[0].SetModuleName("Other");
    CMidiOutPorts changed;
    changed.SetPorts(view, 16);
    EXPECT_FALSE(one.IsEqual(changed, true));

    CMidiOutPorts two;
    two.SetPorts(all.GetPort(0), 1);
    CMidiOutPorts copy(all);
    two.Copy(copy);
    EXPECT_TRUE(two.IsEqual(all, false));
    CMidiOutPorts pair;
    const CMidiOutPort pairPorts[2] = {Port("A dev", "A mod"), Port("B dev", "B mod")};
    pair.SetPorts(pairPorts, 2);
    pair.ApplyTo(view, 16);
    EXPECT_EQ(view[1].GetDevName(), "B dev");
    EXPECT_EQ(view[1].GetModuleName(), "B mod");
    for (int port = 2; port < 16; ++port)
        EXPECT_TRUE(view[port].IsEqual(CMidiOutPort())) << port;
    EXPECT_EQ(pair.GetMemorySize(false), 20 + 2 * static_cast<int>(sizeof(CMidiOutPort)));
    EXPECT_EQ(pair.GetMemorySize(true), pair.GetMemorySize(false) + static_cast<int>(sizeof(CMidiOutPorts)));
}

TEST(MidiOutPortsTest, TheSongCarriesTheSetAsItsChunk1018) {
    CMidiOutPort view[2] = {Port("Port One", "GM"), Port("Port Two", "")};
    CMidiOutPorts set;
    set.SetPorts(view, 2);
    CCindelData song;
    song.InsertTrack(0)->SetConductor(true);
    set.WriteToSong(&song);
    CMemFile file;
    ASSERT_TRUE(song.Save(file, nullptr));
    file.SeekToBegin();
    CCindelData loaded;
    ASSERT_TRUE(loaded.Load(file, nullptr));
    CMidiOutPorts fromSong;
    EXPECT_TRUE(fromSong.ReadFromSong(loaded));
    EXPECT_TRUE(fromSong.IsEqual(set, false));

    // No chunk: an empty set. Damaged bytes: refused, an empty set.
    CCindelData plain;
    EXPECT_TRUE(fromSong.ReadFromSong(plain));
    EXPECT_TRUE(fromSong.IsEmpty());
    plain.GetMidiOutPortsData()->SetBytes({0xE8, 0x03, 0xFF, 0xFF, 0x00, 0x00, 0x64});
    EXPECT_FALSE(fromSong.ReadFromSong(plain));
    EXPECT_TRUE(fromSong.IsEmpty());
    CMidiOutPorts empty;
    empty.WriteToSong(&plain);
    EXPECT_TRUE(plain.GetMidiOutPortsData()->IsEmpty());
}

TEST_F(MidiOutPortTest, ASongsOwnAssignmentIsRestoredOnlyWhenItDiffersAndTheUserAgrees) {
    const CString folder = ScratchFolder("restore");
    SetIniFolder(folder);
    CMidiOutPort view[16];
    CMidiOutPorts assignment;
    const CMidiOutPort songPorts[2] = {Port("Port Two", ""), Port("Port One", "")};
    assignment.SetPorts(songPorts, 2);
    CCindelData song;
    assignment.WriteToSong(&song);

    m_messages.QueueReply(IDNO);
    EXPECT_FALSE(OfferSongMidiOutPorts(song, view, 16));
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text,
              "このファイルにはMIDI-OUT設定情報が含まれています。\n\n設定を復元しますか？");
    EXPECT_EQ(view[0].GetDevName(), "");

    m_messages.QueueReply(IDYES);
    EXPECT_TRUE(OfferSongMidiOutPorts(song, view, 16));
    EXPECT_EQ(view[0].GetDevName(), "Port Two");
    ASSERT_NE(view[1].GetDevice(), nullptr);
    EXPECT_EQ(view[1].GetDevice()->GetName(), "Port One");
    EXPECT_NE(ReadText(folder + "MidiOut.ini").find("DevName=\"Port Two\""), std::string::npos);
    // The same assignment again asks nothing.
    EXPECT_FALSE(OfferSongMidiOutPorts(song, view, 16));
    EXPECT_EQ(m_messages.m_boxes.size(), 2u);
    SetIniFolder("");
}
