#include <gtest/gtest.h>

#include <thread>

#include "midi/ControlChangeSend.h"
#include "midi/EventControlChange.h"
#include "midi/ExclusiveText.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

namespace {

// A definition with one macro, id 300, with the given parameters and data.
std::unique_ptr<CModule> MacroModule(const std::string& data, const std::string& parameters = "") {
    return ReadMacros("<ccm id=\"300\" name=\"M\">" + parameters + "<data>" + data + "</data></ccm>");
}

class ControlChangeSendTest : public testing::Test {
protected:
    // The bytes event 300 with value and gate sends through a macro of data on channel.
    std::vector<BYTE> SendMacro(const std::string& data, const std::string& parameters, int value, int gate,
                                int channel = 0) {
        auto module = MacroModule(data, parameters);
        m_host.SetModule(0, module.get());
        m_host.Current()->SetChannel(channel);
        CEventControlChange event(300, gate, value);
        const std::vector<BYTE> bytes = PerformBytes(m_host, event);
        m_host.SetModule(0, nullptr);
        return bytes;
    }

    CMidiTestHost m_host;
};

} // namespace

TEST_F(ControlChangeSendTest, APlainControllerIsOneMessageAndAnIdAbove127WithoutMacroSendsNothing) {
    m_host.Current()->SetChannel(2);
    CEventControlChange volume(7, 0, 100);
    EXPECT_EQ(Hex(PerformBytes(m_host, volume)), "B2 07 64");
    CEventControlChange high(200, 0, 100);
    EXPECT_EQ(Hex(PerformBytes(m_host, high)), "");
}

TEST_F(ControlChangeSendTest, APlainValueOutsideItsRangeIsSentAsItsLowSevenBitsWithOrWithoutAMacro) {
    CEventControlChange plain(7, 0, 300);
    EXPECT_EQ(Hex(PerformBytes(m_host, plain)), "B0 07 2C");
    CEventControlChange negative(7, 0, -5);
    EXPECT_EQ(Hex(PerformBytes(m_host, negative)), "B0 07 7B");
    // Through a macro whose value parameter is 0..127 a plain number is not clamped either.
    EXPECT_EQ(Hex(SendMacro("@CC 7 #VL", "<value min=\"0\" max=\"127\"/>", 300, 0)), "B0 07 2C");
    // A formula that evaluates to 300 is still held to the range (the formula test below).
}

TEST_F(ControlChangeSendTest, MacroTemplatesRenderByteExact) {
    struct SCase {
        const char* data;
        const char* parameters;
        int value, gate, channel;
        const char* bytes;
    };
    const SCase cases[] = {
        // The second argument of @PB is data 1.
        {"@PB #VH #VL", "<value min=\"0\" max=\"16383\"/>", 8192, 0, 0, "E0 00 40"},
        {"@CP #VL", "<value/>", 100, 0, 3, "D3 64"},
        {"@PKP 60 #VL", "<value/>", 90, 0, 1, "A1 3C 5A"},
        // A data word #NONE leaves its controller out.
        {"@RPN 0 0 #VL #NONE", "<value/>", 2, 0, 0, "B0 65 00 B0 64 00 B0 06 02"},
        {"@NRPN 1 2 #NONE #VL", "<value/>", 5, 0, 0, "B0 63 01 B0 62 02 B0 26 05"},
        {"@SYSEX F0H 41H 10H 42H 12H [ 40H 00H 7FH 00H ] F7H", "", 0, 0, 0,
         "F0 41 10 42 12 40 00 7F 00 41 F7"},
        // The checksum covers rendered bytes too: 40H + 00H + 64H = 164, checksum 5CH.
        {"@SYSEX F0H 41H [ 40H 00H #VL ] F7H @CC 7 #VL", "<value/>", 100, 0, 0,
         "F0 41 40 00 64 5C F7 B0 07 64"},
        {"@CC 10 #VL", "<value min=\"-64\" max=\"63\" offset=\"64\"/>", -64, 0, 0, "B0 0A 00"},
        {"@CC 1 #GL @CC 2 #GH", "<gate min=\"0\" max=\"16383\"/>", 0, 300, 0, "B0 01 2C B0 02 02"},
        {"@SYSEX F0H #VF1 #VF2 #VF3 #VF4 F7H", "<value min=\"0\" max=\"65535\"/>", 0x1234, 0, 0,
         "F0 04 03 02 01 F7"},
        {"@SYSEX F0H #CH #1CH #2CH #3CH F7H", "", 0, 0, 5, "F0 05 15 25 35 F7"},
        {"@SYSEX F0H #1RCH #2RCH #4RCH F7H", "", 0, 0, 9, "F0 10 20 40 F7"},
        {"@SYSEX F0H #1RCH F7H", "", 0, 0, 0, "F0 11 F7"},
        {"@SYSEX F0H #RSCTRT1 #RSCTRT1P #RSCTRT2 #RSCTRT3 F7H", "<gate min=\"0\" max=\"127\"/>", 0, 10, 6,
         "F0 10 11 50 12 F7"},
        {"@SYSEX F0H #RSCTRT1 #RSCTRT2 F7H", "<gate min=\"0\" max=\"127\"/>", 0, 120, 1, "F0 3E 31 F7"},
        {"@SYSEX F0H #RSCTPT1 #RSCTPT1P #RSCTPT2 #RSCTPT3 F7H", "<gate min=\"0\" max=\"127\"/>", 0, 9, 14,
         "F0 26 27 40 14 F7"},
        {"@SYSEX F0H #VPGL #VPGH F7H", "<value min=\"0\" max=\"16383\"/><gate min=\"0\" max=\"16383\"/>", 100,
         100, 0, "F0 48 01 F7"},
    };
    for (const SCase& test : cases)
        EXPECT_EQ(Hex(SendMacro(test.data, test.parameters, test.value, test.gate, test.channel)), test.bytes)
            << test.data;
}

TEST_F(ControlChangeSendTest, ThePortWordFollowsThePortOfTheTrackBeingPlayed) {
    auto module = MacroModule("@SYSEX F0H #PCH F7H");
    for (int port = 0; port < 16; ++port)
        m_host.SetModule(port, module.get());
    m_host.Current()->SetChannel(3);
    CEventControlChange event(300, 0, 0);
    m_host.Current()->SetPort(1); // port B
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "F0 13 F7");
    m_host.Current()->SetPort(4); // port E
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "F0 00 F7");
}

TEST_F(ControlChangeSendTest, AFormulaValueIsEvaluatedHeldToTheRangeAndKeptAsTheEventsNumber) {
    auto module = MacroModule("@CC 7 #VL", "<value min=\"0\" max=\"127\"/>");
    m_host.SetModule(0, module.get());
    m_host.m_song->GetVariables()->SetValue("x", 150.0f);
    CEventControlChange event(300, 0, 0);
    ASSERT_TRUE(event.GetValueField().SetText("x*2", false));
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "B0 07 7F");
    EXPECT_EQ(event.GetValue(), 127);
    m_host.m_song->GetVariables()->SetValue("x", 10.0f);
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "B0 07 14");
    EXPECT_EQ(event.GetValue(), 20);
    // A formula that fails to evaluate counts as 0.
    m_host.m_song->GetVariables()->SetValue("x", 3.0f);
    ASSERT_TRUE(event.GetValueField().SetText("100/(x-2)", false));
    m_host.m_song->GetVariables()->SetValue("x", 2.0f);
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "B0 07 00");
    EXPECT_EQ(event.GetValue(), 0);
}

TEST_F(ControlChangeSendTest, ABrokenTemplateSendsNothingOfTheUnfinishedPart) {
    // Templates the definition's syntax check would reject, built word by word.
    struct SCase {
        std::vector<std::pair<int, int>> words;
        const char* bytes;
    };
    const SCase cases[] = {
        // Out of words inside a command: what came before stays sent.
        {{{kMacroWordCC, 0},
          {kMacroWordNumber, 7},
          {kMacroWordNumber, 1},
          {kMacroWordCC, 0},
          {kMacroWordNumber, 7}},
         "B0 07 01"},
        {{{kMacroWordRPN, 0}, {kMacroWordNumber, 0}, {kMacroWordNumber, 0}, {kMacroWordNumber, 1}}, ""},
        // A block without its F7H.
        {{{kMacroWordSysEx, 0}, {kMacroWordNumber, 0xF0}, {kMacroWordNumber, 0x41}}, ""},
        // A second "[", a "]" without "[", a second "]".
        {{{kMacroWordSysEx, 0},
          {kMacroWordNumber, 0xF0},
          {kMacroWordChecksumBegin, 0},
          {kMacroWordChecksumBegin, 0},
          {kMacroWordNumber, 0xF7}},
         ""},
        {{{kMacroWordSysEx, 0},
          {kMacroWordNumber, 0xF0},
          {kMacroWordChecksumEnd, 0},
          {kMacroWordNumber, 0xF7}},
         ""},
        {{{kMacroWordSysEx, 0},
          {kMacroWordNumber, 0xF0},
          {kMacroWordChecksumBegin, 0},
          {kMacroWordNumber, 1},
          {kMacroWordChecksumEnd, 0},
          {kMacroWordChecksumEnd, 0},
          {kMacroWordNumber, 0xF7}},
         ""},
    };
    for (const SCase& test : cases) {
        CControlChangeMacro macro;
        for (const auto& [kind, value] : test.words)
            macro.m_data.Add(CControlChangeMacro::SData{static_cast<BYTE>(kind), static_cast<short>(value)});
        CMidiOutCaptureDevice capture;
        EXPECT_FALSE(SendControlChangeMacro(macro, SMacroRenderValues(), capture));
        EXPECT_EQ(Hex(capture.GetBytes()), test.bytes);
    }
}

TEST_F(ControlChangeSendTest, WithoutADefinitionAMacroIdFallsBackToAPlainController) {
    auto module = MacroModule("@CC 99 #VL", "<value/>");
    m_host.SetModule(1, module.get()); // another port's definition
    CEventControlChange event(100, 0, 5);
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "B0 64 05");
}

TEST_F(ControlChangeSendTest, SendsOnTwoThreadsAtOnceProduceTheirOwnBlocks) {
    // A long block (beyond the stack buffer) with a checksum, sent by two threads at once; each
    // must see exactly its own bytes. The sanitizer build makes any sharing visible.
    std::string data = "@SYSEX F0H [";
    for (int index = 0; index < 600; ++index)
        data += " #VL";
    data += " ] F7H";
    auto module = MacroModule(data, "<value/>");
    m_host.SetModule(0, module.get());
    auto run = [&](int value, std::vector<BYTE>* expected, bool* same) {
        CEventControlChange event(300, 0, value);
        SPerformContext context;
        context.song = m_host.m_song.get();
        context.trackIndex = 1;
        *same = true;
        for (int round = 0; round < 200; ++round) {
            CMidiOutCaptureDevice capture;
            context.device = &capture;
            event.Perform(context);
            if (round == 0)
                *expected = capture.GetBytes();
            else if (capture.GetBytes() != *expected)
                *same = false;
        }
    };
    std::vector<BYTE> first, second;
    bool firstSame = false, secondSame = false;
    std::thread other([&] { run(1, &first, &firstSame); });
    run(2, &second, &secondSame);
    other.join();
    ASSERT_EQ(first.size(), 603u);
    EXPECT_TRUE(firstSame);
    EXPECT_TRUE(secondSame);
    EXPECT_EQ(first[1], 1);
    EXPECT_EQ(second[1], 2);
    EXPECT_EQ(first[601], ComputeSysExChecksum(600));
    EXPECT_EQ(second[601], ComputeSysExChecksum(1200));
}

TEST_F(ControlChangeSendTest, AFormulaEventSentOnTwoThreadsWhileTheListReadsItStaysConsistent) {
    auto module = MacroModule("@CC 7 #VL", "<value min=\"0\" max=\"127\"/>");
    m_host.SetModule(0, module.get());
    m_host.m_song->GetVariables()->SetValue("x", 21.0f);
    CEventControlChange event(300, 0, 0);
    ASSERT_TRUE(event.GetValueField().SetText("x*2", false));
    auto send = [&] {
        SPerformContext context;
        context.song = m_host.m_song.get();
        context.trackIndex = 1;
        for (int round = 0; round < 500; ++round) {
            CMidiOutCaptureDevice capture;
            context.device = &capture;
            event.Perform(context);
        }
    };
    std::thread playback(send);
    std::thread audition(send);
    int seen = 42;
    for (int round = 0; round < 500 && seen == 42; ++round)
        seen = event.GetValue();
    playback.join();
    audition.join();
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(event.GetValue(), 42);
}
