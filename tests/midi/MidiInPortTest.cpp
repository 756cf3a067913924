#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiInEventListenerManager.h"
#include "midi/MidiInPort.h"
#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/platform/core/TempFolder.h"

using midi_in_test::CInputTestHost;
using midi_in_test::CMidiInFixture;

namespace {

class MidiInPortTest : public CMidiInFixture {
protected:
    // What the view does after loading the settings: every port reopens, then the devices held
    // before are released.
    void ReopenAll() {
        CMidiInDevice* previous[CMidiInPort::kPortCount];
        for (int port = 0; port < CMidiInPort::kPortCount; ++port)
            previous[port] = m_ports[port].Open();
        for (CMidiInDevice* device : previous)
            CMidiInDevice::Release(device);
    }

    CMidiInPort m_ports[CMidiInPort::kPortCount];
};

std::string ReadText(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return {};
    std::string text(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(text.data(), static_cast<UINT>(text.size()));
    return text;
}

} // namespace

TEST_F(MidiInPortTest, ReopeningWithAnUnchangedAssignmentKeepsEveryDeviceOpen) {
    m_ports[0].SetDevName("Keyboard");
    m_ports[1].SetDevName("Pads");
    m_ports[3].SetDevName("Keyboard");
    ReopenAll();
    CMidiInDevice* keyboard = m_ports[0].GetDevice();
    EXPECT_EQ(keyboard, m_ports[3].GetDevice());
    EXPECT_EQ(keyboard->GetRefCount(), 2);
    EXPECT_EQ(m_ports[2].GetDevice(), Manager().GetNullDevice());

    ReopenAll();
    EXPECT_EQ(m_ports[0].GetDevice(), keyboard);
    EXPECT_EQ(keyboard->GetRefCount(), 2);
    EXPECT_EQ(m_backend->OpenCount("Keyboard"), 1) << "neither closed nor opened again";
    EXPECT_EQ(m_backend->OpenCount("Pads"), 1);

    // A changed assignment closes what nobody uses any more.
    m_ports[1].SetDevName("");
    ReopenAll();
    EXPECT_FALSE(m_backend->IsConnected("Pads"));
    EXPECT_EQ(Manager().GetOpenDeviceCount(), 1);
    EXPECT_TRUE(m_messages.m_lines.empty());
    for (CMidiInPort& port : m_ports)
        port.SetDevName("");
    ReopenAll();
}

TEST_F(MidiInPortTest, ADeviceThatCannotBeOpenedLeavesTheNullDeviceAndAWarning) {
    m_ports[0].SetDevName("Broken");
    m_ports[1].SetDevName("Unplugged Keyboard");
    ReopenAll();
    EXPECT_EQ(m_ports[0].GetDevice(), Manager().GetNullDevice());
    EXPECT_EQ(m_ports[1].GetDevice(), Manager().GetNullDevice());
    ASSERT_EQ(m_messages.m_lines.size(), 2u);
    EXPECT_EQ(m_messages.m_lines[0].text, "MIDI入力デバイス「Broken」が開けませんでした。");
    EXPECT_EQ(m_messages.m_lines[1].text, "MIDI入力デバイス「Unplugged Keyboard」が開けませんでした。");
    EXPECT_EQ(m_messages.m_lines[0].iconFlags, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(MidiInPortTest, MidiInIniKeepsTheDevicesByNameInTheGeneralSectionAndPortsBToD) {
    EXPECT_EQ(GetMidiInPortSection(0), "General");
    EXPECT_EQ(GetMidiInPortSection(1), "PortB");
    EXPECT_EQ(GetMidiInPortSection(3), "PortD");
    CTempFolder folder;
    const CString path = folder.File(kMidiInIniFileName);
    {
        CIniFile ini(path, 0);
        m_ports[0].SetDevName(" Pads ");
        m_ports[1].SetDevName("鍵盤 1");
        for (int port = 0; port < CMidiInPort::kPortCount; ++port)
            m_ports[port].Exchange(&ini, GetMidiInPortSection(port), true);
    }
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("[General]\r\nDevName=\" Pads \"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("[PortB]\r\nDevName=\"") + CString("鍵盤 1").Str() + "\""),
              std::string::npos);

    CIniFile ini(path, 0);
    CMidiInPort loaded[CMidiInPort::kPortCount];
    loaded[2].SetDevName("stays when the key is missing");
    for (int port = 0; port < CMidiInPort::kPortCount; ++port)
        loaded[port].Exchange(&ini, GetMidiInPortSection(port), false);
    EXPECT_EQ(loaded[0].GetDevName(), " Pads ");
    EXPECT_EQ(loaded[1].GetDevName(), "鍵盤 1");
    EXPECT_EQ(loaded[3].GetDevName(), "");
}

TEST_F(MidiInPortTest, PlayedNotesGoThroughTheListenersToTheThruOnTheCurrentTrack) {
    CInputTestHost host;
    host.m_song->SetCurrentTrackIndex(2); // port B, channel 6
    CMidiInEventListenerManager listeners;
    CMidiInEventListenerEchoBack thru;
    midi_in_test::CLoggingListener decoder(true);
    listeners.AddListener(&thru);
    listeners.AddListener(&decoder);
    Manager().SetReceiver(&listeners);
    m_ports[0].SetDevName("Keyboard");
    ReopenAll();
    m_backend->Feed("Keyboard", {0x90, 0x3C, 0x64, 0xE0, 0x00, 0x40, 0x91, 0x3E, 0x64, 0x80, 0x3C, 0x00});
    m_backend->Feed("Keyboard", {0xF0, 0x43, 0xF7});
    Drain();
    EXPECT_EQ(host.Take(1), (std::vector<DWORD>{0x643C95, 0x4000E5, 0x003C85}));
    EXPECT_EQ(decoder.Take(), (std::vector<std::string>{"on 0 60 100", "bend 0", "on 1 62 100", "off 0 60",
                                                        "long F0 43 F7"}));

    // While the preferences are open nothing reaches the thru.
    listeners.SetEnabled(false);
    m_backend->Feed("Keyboard", {0x90, 0x3C, 0x64});
    Drain();
    EXPECT_TRUE(host.Take(1).empty());
    listeners.SetEnabled(true);

    Manager().SetReceiver(&m_listener);
    m_ports[0].SetDevName("");
    ReopenAll();
}
