#include <gtest/gtest.h>

#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Thread.h"
#include "platform/midi/AlsaBackend.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInQueue.h"

namespace {
bool HasSequencer() {
    return PathFileExists("/dev/snd/seq");
}

std::unique_ptr<CMidiDeviceRegistry> MakeRegistry(const std::string& sequencer) {
    std::vector<std::unique_ptr<CMidiBackend>> backends;
    backends.push_back(std::make_unique<CAlsaBackend>(sequencer));
    return std::make_unique<CMidiDeviceRegistry>(std::move(backends));
}

int FindOutput(const char* name) {
    const UINT count = midiOutGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        MIDIOUTCAPS caps;
        if (midiOutGetDevCaps(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR && CString(caps.szPname) == name)
            return static_cast<int>(id);
    }
    return -1;
}

int FindInput(const char* name) {
    const UINT count = midiInGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        MIDIINCAPS caps;
        if (midiInGetDevCaps(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR && CString(caps.szPname) == name)
            return static_cast<int>(id);
    }
    return -1;
}

// Closes the devices when the test body ends, before the queue they use goes.
struct SCloseDevices {
    HMIDIIN& in;
    HMIDIOUT& out;
    ~SCloseDevices() {
        if (out)
            midiOutClose(out);
        if (in)
            midiInClose(in);
    }
};

void OnInput(HMIDIIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    if (message == MIM_DATA)
        reinterpret_cast<std::vector<DWORD>*>(instance)->push_back(static_cast<DWORD>(param1));
}
} // namespace

class AlsaTest : public testing::Test {
protected:
    void Install(const std::string& sequencer) {
        m_previous = CMidiDeviceRegistry::ReplaceInstance(MakeRegistry(sequencer));
    }
    void TearDown() override {
        if (m_previous)
            CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }

    CMessageRecorder m_messages;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};

TEST_F(AlsaTest, WithoutASequencerThereAreNoDevicesAndOneOutputLineSaysWhy) {
    // Where the machine has a sequencer, one of a name that does not exist stands in for its absence.
    Install(HasSequencer() ? "cindel_no_such_sequencer" : "default");
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    EXPECT_EQ(midiInGetNumDevs(), 0u);
    CMidiDeviceRegistry::GetInstance().RetryNow();
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiOutOpen(&out, 0, nullptr, 0), MMSYSERR_BADDEVICEID);
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_EQ(m_messages.m_lines[0].iconFlags, MB_ICONINFORMATION);
    EXPECT_GE(m_messages.m_lines[0].text.Find("ALSA"), 0);
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(AlsaTest, AMessageSentToMidiThroughComesBackFromIt) {
    if (!HasSequencer())
        GTEST_SKIP() << "no ALSA sequencer (/dev/snd/seq) on this machine";
    Install("default");
    const char* kThrough = "Midi Through:Midi Through Port-0";
    const int outId = FindOutput(kThrough);
    const int inId = FindInput(kThrough);
    if (outId < 0 || inId < 0)
        GTEST_SKIP() << "the kernel's Midi Through port (snd-seq-dummy) is not loaded";
    CMidiInQueue queue;
    std::vector<DWORD> received;
    HMIDIIN in = nullptr;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(
        midiInOpen(&in, static_cast<UINT>(inId), &OnInput, reinterpret_cast<DWORD_PTR>(&received), &queue),
        0u);
    ASSERT_EQ(midiInStart(in), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutOpen(&out, static_cast<UINT>(outId), nullptr, 0), MMSYSERR_NOERROR);
    for (DWORD message : {0x643C90u, 0x2007B1u, 0x4000E2u, 0x003C80u})
        EXPECT_EQ(midiOutShortMsg(out, message), MMSYSERR_NOERROR);
    for (int waited = 0; waited < 200 && received.size() < 4; ++waited) {
        queue.Wait(10);
        queue.Drain();
    }
    EXPECT_EQ(received, (std::vector<DWORD>{0x643C90u, 0x2007B1u, 0x4000E2u, 0x003C80u}));
}
