#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/core/MessageSink.h"
#include "platform/core/Thread.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInQueue.h"
#include "tests/platform/midi/JackTestRig.h"

namespace {
using Bytes = std::vector<unsigned char>;

std::vector<std::string> OutputNames() {
    std::vector<std::string> names;
    const UINT count = midiOutGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        MIDIOUTCAPS caps;
        midiOutGetDevCaps(id, &caps, sizeof(caps));
        names.push_back(caps.szPname);
    }
    return names;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t index = 0; index < names.size(); ++index)
        if (names[index] == name)
            return static_cast<int>(index);
    return -1;
}

// Closes an input device when the test body ends, before the queue and buffers it uses go.
struct SCloseInput {
    HMIDIIN& handle;
    ~SCloseInput() {
        if (handle)
            midiInClose(handle);
        handle = nullptr;
    }
};

struct SInput {
    std::vector<UINT> messages;
    std::vector<DWORD_PTR> values;
    std::vector<Bytes> blocks;
    std::vector<DWORD_PTR> times;
};

void OnInput(HMIDIIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2) {
    auto* input = reinterpret_cast<SInput*>(instance);
    input->messages.push_back(message);
    input->times.push_back(param2);
    if (message == MIM_LONGDATA) {
        const auto* header = reinterpret_cast<const MIDIHDR*>(param1);
        input->blocks.emplace_back(header->lpData, header->lpData + header->dwBytesRecorded);
        input->values.push_back(0);
    } else {
        input->values.push_back(param1);
    }
}
} // namespace

class JackTest : public testing::Test {
protected:
    void SetUp() override {
        if (!CJackTestRig::IsInstalled())
            GTEST_SKIP() << CJackTestRig::kMissing;
        ASSERT_TRUE(m_jack.Start());
    }
    void TearDown() override {
        if (!m_jack.IsStarted())
            return;
        if (m_out)
            midiOutClose(m_out);
        if (m_in)
            midiInClose(m_in);
        m_jack.Stop();
    }

    void OpenOutputTowardsTheTestClient() {
        const int id = IndexOf(OutputNames(), "JACK: " + m_jack.Client().GetName() + ":in");
        ASSERT_GE(id, 0);
        ASSERT_EQ(midiOutOpen(&m_out, static_cast<UINT>(id), nullptr, 0), MMSYSERR_NOERROR);
    }

    CMessageRecorder m_messages;
    CJackTestRig m_jack;
    HMIDIOUT m_out = nullptr;
    HMIDIIN m_in = nullptr;
};

TEST_F(JackTest, PortsOfOtherClientsAreDevicesWhoseNamesStayTheSameAfterARestart) {
    const std::vector<std::string> names = OutputNames();
    EXPECT_GE(IndexOf(names, "JACK: cindeltest:in"), 0);
    EXPECT_LT(IndexOf(names, "JACK: cindeltest:out"), 0) << "an output port is no output device";
    ASSERT_GE(midiInGetNumDevs(), 1u);
    MIDIINCAPS caps;
    ASSERT_EQ(midiInGetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "JACK: cindeltest:out");

    // Our own ports are never listed, and a new start of the layer finds the same names.
    OpenOutputTowardsTheTestClient();
    EXPECT_EQ(OutputNames(), names);
    midiOutClose(m_out);
    m_out = nullptr;
    CMidiDeviceRegistry::ReplaceInstance(CJackTestRig::MakeRegistry(m_jack.ServerName()));
    EXPECT_EQ(OutputNames(), names);
    EXPECT_TRUE(m_messages.m_lines.empty());
}

TEST_F(JackTest, NotesControllersAndABlockArriveWithTheirBytesInTheOrderSentOnePeriodLater) {
    OpenOutputTowardsTheTestClient();
    const std::vector<DWORD> before = {0x643C90, 0x6407B0, 0x05C0, 0x4000E0};
    // The server's frames just before and just after each send: the message is stamped in between.
    std::vector<jack_nframes_t> sentFrames;
    std::vector<jack_nframes_t> sentFramesAfter;
    for (DWORD message : before) {
        sentFrames.push_back(jack_frame_time(m_jack.Client().GetClient()));
        ASSERT_EQ(midiOutShortMsg(m_out, message), MMSYSERR_NOERROR);
        sentFramesAfter.push_back(jack_frame_time(m_jack.Client().GetClient()));
        Sleep(3);
    }
    Bytes block = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
    MIDIHDR header;
    header.lpData = reinterpret_cast<LPSTR>(block.data());
    header.dwBufferLength = static_cast<DWORD>(block.size());
    ASSERT_EQ(midiOutPrepareHeader(m_out, &header, sizeof(header)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(m_out, &header, sizeof(header)), MMSYSERR_NOERROR);
    for (int waited = 0; waited < 2000 && !(std::atomic_ref<DWORD>(header.dwFlags).load() & MHDR_DONE);
         ++waited)
        Sleep(1);
    ASSERT_TRUE(header.dwFlags & MHDR_DONE);
    EXPECT_EQ(midiOutUnprepareHeader(m_out, &header, sizeof(header)), MMSYSERR_NOERROR);
    // The block was handed to the server when it was done, so it precedes what follows.
    ASSERT_TRUE(m_jack.Client().WaitForCount(5, 2000));
    ASSERT_EQ(midiOutShortMsg(m_out, 0x003C80), MMSYSERR_NOERROR);

    ASSERT_TRUE(m_jack.Client().WaitForCount(6, 2000));
    const std::vector<Bytes> expected = {
        {0x90, 0x3C, 0x64}, {0xB0, 0x07, 0x64}, {0xC0, 0x05}, {0xE0, 0x00, 0x40}, block, {0x80, 0x3C, 0x00}};
    ASSERT_EQ(m_jack.Client().GetCount(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        const CJackTestClient::SEvent event = m_jack.Client().GetEvent(index);
        EXPECT_EQ(event.bytes, expected[index]) << "event " << index;
        if (index < sentFrames.size()) {
            // One period after the frame it was stamped at, in the server's frames, so that no delay
            // of the test's thread between the reads and the send can move it.
            const auto delay = static_cast<std::int32_t>(event.frame - sentFrames[index]);
            EXPECT_GE(delay, CJackTestServer::kPeriod / 2) << "event " << index;
            const auto afterSend = static_cast<std::int32_t>(event.frame - sentFramesAfter[index]);
            EXPECT_LE(afterSend, CJackTestServer::kPeriod + 12) << "event " << index;
        }
        if (index > 0) {
            EXPECT_GE(event.frame, m_jack.Client().GetEvent(index - 1).frame);
        }
    }
}

TEST_F(JackTest, ResetTurnsOffTheSoundingNotesAndThePedalOnEveryChannel) {
    OpenOutputTowardsTheTestClient();
    midiOutShortMsg(m_out, 0x7F4091);
    midiOutShortMsg(m_out, 0x7F40B1);
    ASSERT_TRUE(m_jack.Client().WaitForCount(2, 2000));
    ASSERT_EQ(midiOutReset(m_out), MMSYSERR_NOERROR);
    ASSERT_TRUE(m_jack.Client().WaitForCount(2 + 1 + 32, 2000));
    EXPECT_EQ(m_jack.Client().GetEvent(2).bytes, (Bytes{0x81, 0x40, 0x00}));
    for (unsigned char channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(m_jack.Client().GetEvent(3 + 2 * channel).bytes,
                  (Bytes{static_cast<unsigned char>(0xB0 | channel), 64, 0}));
        EXPECT_EQ(m_jack.Client().GetEvent(4 + 2 * channel).bytes,
                  (Bytes{static_cast<unsigned char>(0xB0 | channel), 123, 0}));
    }
}

TEST_F(JackTest, InputOfAClientPortReachesTheQueueInArrivalOrderWithBlocksCutToTheBufferSize) {
    MIDIINCAPS caps;
    ASSERT_GE(midiInGetNumDevs(), 1u);
    ASSERT_EQ(midiInGetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NOERROR);
    CMidiInQueue queue;
    SInput input;
    std::vector<std::vector<char>> storage(2, std::vector<char>(8));
    MIDIHDR headers[2];
    SCloseInput closer{m_in};
    ASSERT_EQ(midiInOpen(&m_in, 0, &OnInput, reinterpret_cast<DWORD_PTR>(&input), &queue), MMSYSERR_NOERROR);
    for (int index = 0; index < 2; ++index) {
        headers[index].lpData = storage[static_cast<size_t>(index)].data();
        headers[index].dwBufferLength = 8;
        midiInPrepareHeader(m_in, &headers[index], sizeof(MIDIHDR));
        midiInAddBuffer(m_in, &headers[index], sizeof(MIDIHDR));
    }
    ASSERT_EQ(midiInStart(m_in), MMSYSERR_NOERROR);
    m_jack.Client().Send({{0x90, 0x3C, 0x64}, {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF7}, {0x80, 0x3C, 0x00}});
    for (int waited = 0; waited < 200 && input.messages.size() < 4; ++waited) {
        queue.Wait(10);
        queue.Drain();
    }
    ASSERT_EQ(input.messages, (std::vector<UINT>{MIM_DATA, MIM_LONGDATA, MIM_LONGDATA, MIM_DATA}));
    EXPECT_EQ(input.values[0], 0x643C90u);
    EXPECT_EQ(input.blocks[0], (Bytes{0xF0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(input.blocks[1], (Bytes{8, 9, 0xF7}));
    EXPECT_EQ(input.values[3], 0x003C80u);
    for (size_t index = 1; index < input.times.size(); ++index)
        EXPECT_GE(input.times[index], input.times[index - 1]);
    midiInClose(m_in); // before the buffers go
    m_in = nullptr;
}

namespace {
// Stands where a server of the name listens and hangs up on every client, as a server that is
// coming up or letting go of the client of a program that ended. Gone on Close or destruction.
class CRefusingJackSocket {
public:
    explicit CRefusingJackSocket(const std::string& serverName)
        : m_path("/dev/shm/jack_" + serverName + "_" + std::to_string(getuid()) + "_0") {
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", m_path.c_str());
        m_listening = m_socket >= 0 &&
                      bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      listen(m_socket, 16) == 0;
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                pollfd wanted{m_socket, POLLIN, 0};
                if (poll(&wanted, 1, 10) > 0) {
                    const int peer = accept(m_socket, nullptr, nullptr);
                    if (peer >= 0)
                        close(peer);
                }
            }
        });
    }
    ~CRefusingJackSocket() { Close(); }
    bool IsListening() const { return m_listening; }
    void Close() {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        if (m_socket >= 0) {
            close(m_socket);
            unlink(m_path.c_str());
        }
        m_socket = -1;
    }

private:
    std::string m_path;
    int m_socket = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace

// As at a relaunch, where the server may still hold the old instance's client for a moment.
TEST(JackStartTest, AServerThatRefusesOurClientForAMomentIsAskedAgainAndTheWaitIsReported) {
    if (!CJackTestRig::IsInstalled())
        GTEST_SKIP() << CJackTestRig::kMissing;
    CJackTestServer server;
    CRefusingJackSocket refusing(server.GetName());
    ASSERT_TRUE(refusing.IsListening());
    std::atomic<bool> serverStarted{false};
    std::thread starter([&] {
        Sleep(300);
        refusing.Close();
        serverStarted = server.Start();
    });
    CJackBackend backend(server.GetName());
    CString note;
    const bool started = backend.Start(note);
    starter.join();
    ASSERT_TRUE(serverStarted);
    EXPECT_TRUE(started) << note.GetString();
    EXPECT_TRUE(backend.IsRunning());
    EXPECT_NE(std::string(note.GetString()).find("待って接続しました"), std::string::npos);
}

TEST(JackStartTest, WithoutAServerTheStartFailsAfterOneTryAndSaysSo) {
    CJackBackend backend("cindel-test-no-such-server-" + std::to_string(getpid()));
    CString failure;
    EXPECT_FALSE(backend.Start(failure));
    EXPECT_FALSE(backend.IsRunning());
    EXPECT_STREQ(failure.GetString(), "JACKサーバーが動いていないため、JACKのMIDIデバイスは使えません。");
}
