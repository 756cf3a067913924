#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "instruments/ModuleManager.h"
#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

namespace {

// The shipped definitions: data/Module of the source tree (CINDEL_SOURCE_DIR when the test runs
// under CTest, else found from this file's place).
CString ShippedModuleFolder() {
    std::string source;
    if (const char* folder = std::getenv("CINDEL_SOURCE_DIR"))
        source = folder;
    else {
        source = __FILE__;
        source = source.substr(0, source.rfind("/tests/"));
    }
    return FromNativePath(source + "/data/Module");
}

// The shipped General MIDI definition on port A of a test host, as playback meets it.
class GMMacroRenderTest : public testing::Test {
protected:
    void SetUp() override {
        m_registry = std::make_unique<CModuleManager>(ShippedModuleFolder());
        m_registry->ScanFolder();
        m_module = m_registry->GetModule("GM Level1");
        ASSERT_NE(m_module, CModuleManager::GetEmptyModule());
        m_host.SetModule(0, m_module);
    }
    void TearDown() override { m_host.SetModule(0, nullptr); }

    std::string Send(int id, int value, int gate, int channel) {
        m_host.Current()->SetChannel(channel);
        CEventControlChange event(id, gate, value);
        return Hex(PerformBytes(m_host, event));
    }

    CMessageRecorder m_recorder;
    std::unique_ptr<CModuleManager> m_registry;
    CModule* m_module = nullptr;
    CMidiTestHost m_host;
};

} // namespace

TEST_F(GMMacroRenderTest, EachMacroSendsTheGeneralMidiMessage) {
    struct SCase {
        int id, value, gate, channel;
        const char* bytes;
    };
    const SCase cases[] = {
        // Pitch bend: -8192..8191 around the centre, LSB first.
        {1000, 0, 0, 0, "E0 00 40"},
        {1000, -8192, 0, 3, "E3 00 00"},
        {1000, 8191, 0, 15, "EF 7F 7F"},
        {1000, 1, 0, 0, "E0 01 40"},
        {1001, 100, 0, 9, "D9 64"},
        // Polyphonic key pressure: the gate is the key.
        {1002, 90, 60, 1, "A1 3C 5A"},
        {1, 64, 0, 0, "B0 01 40"},
        {7, 100, 0, 2, "B2 07 64"},
        {10, -64, 0, 0, "B0 0A 00"},
        {10, 0, 0, 0, "B0 0A 40"},
        {10, 63, 0, 0, "B0 0A 7F"},
        {11, 127, 0, 0, "B0 0B 7F"},
        {64, 127, 0, 0, "B0 40 7F"},
        {91, 40, 0, 0, "B0 5B 28"},
        {93, 0, 0, 0, "B0 5D 00"},
        {121, 0, 0, 4, "B4 79 00"},
        {123, 0, 0, 4, "B4 7B 00"},
        // A controller without a macro of its own is sent as it is.
        {0, 5, 0, 0, "B0 00 05"},
        // RPN 0/0 pitch-bend range in semitones, cents 0.
        {1010, 12, 0, 0, "B0 65 00 B0 64 00 B0 06 0C B0 26 00"},
        {1011, 0, 0, 0, "B0 65 00 B0 64 01 B0 06 40 B0 26 00"},
        {1012, -12, 0, 0, "B0 65 00 B0 64 02 B0 06 34 B0 26 00"},
        {1100, 0, 0, 5, "F0 7E 7F 09 01 F7"},
        // Master volume: the 14-bit value, LSB first.
        {1101, 16383, 0, 0, "F0 7F 7F 04 01 7F 7F F7"},
        {1101, 8192, 0, 0, "F0 7F 7F 04 01 00 40 F7"},
    };
    for (const SCase& test : cases)
        EXPECT_EQ(Send(test.id, test.value, test.gate, test.channel), test.bytes)
            << "id " << test.id << " value " << test.value;
    EXPECT_TRUE(m_recorder.m_lines.empty());
}

TEST_F(GMMacroRenderTest, ANewSystemExclusiveEventSendsGMSystemOn) {
    CEventExclusive event;
    CString error;
    ASSERT_TRUE(event.SetDataText(m_module->m_exclusiveDefaultData, &error)) << Cp932ToUtf8(error);
    EXPECT_EQ(Hex(PerformBytes(m_host, event)), "F0 7E 7F 09 01 F7");
}
