#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/MessageSink.h"
#include "platform/core/Thread.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInQueue.h"
#include "tests/platform/midi/FakeMidiBackend.h"

namespace {
DWORD Flags(const MIDIHDR& header) {
    return std::atomic_ref<const DWORD>(header.dwFlags).load();
}

bool WaitForDone(const MIDIHDR& header, DWORD milliseconds) {
    const DWORD start = timeGetTime();
    while (!(Flags(header) & MHDR_DONE)) {
        if (timeGetTime() - start > milliseconds)
            return false;
        Sleep(1);
    }
    return true;
}

struct SDone {
    std::atomic<int> count{0};
    std::atomic<DWORD_PTR> header{0};
};

void OnOutput(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    auto* done = reinterpret_cast<SDone*>(instance);
    if (message == MOM_DONE) {
        done->header = param1;
        ++done->count;
    }
}

struct SReceived {
    UINT message;
    DWORD_PTR param1;
    DWORD_PTR param2;
    std::vector<BYTE> bytes; // of a returned buffer
    std::thread::id thread;
};

struct SInputLog {
    std::vector<SReceived> received;
    bool requeue = false;
};

void OnInput(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2) {
    auto* log = reinterpret_cast<SInputLog*>(instance);
    SReceived entry{message, param1, param2, {}, std::this_thread::get_id()};
    if (message == MIM_LONGDATA) {
        auto* header = reinterpret_cast<MIDIHDR*>(param1);
        entry.bytes.assign(header->lpData, header->lpData + header->dwBytesRecorded);
        if (log->requeue) {
            EXPECT_EQ(midiInAddBuffer(handle, header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
        }
    }
    log->received.push_back(entry);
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

// A prepared header over its own bytes.
struct SBuffer {
    explicit SBuffer(std::vector<BYTE> bytes) : data(std::move(bytes)) {
        header.lpData = reinterpret_cast<LPSTR>(data.data());
        header.dwBufferLength = static_cast<DWORD>(data.size());
    }
    std::vector<BYTE> data;
    MIDIHDR header;
};

std::vector<BYTE> SysEx(int length) {
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    for (int index = 0; index < length; ++index)
        bytes[static_cast<size_t>(index)] = static_cast<BYTE>(index % 0x80);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}
} // namespace

class MidiApiTest : public testing::Test {
protected:
    void SetUp() override {
        auto devices = std::make_unique<CFakeMidiBackend>(
            std::vector<CString>{"Hardware Port", "Soft Port", "Soft Port"});
        auto stopped = std::make_unique<CFakeMidiBackend>(std::vector<CString>{"Never Seen"}, false);
        m_backend = devices.get();
        m_stopped = stopped.get();
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::move(devices));
        backends.push_back(std::move(stopped));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
    }
    void TearDown() override {
        if (m_out)
            midiOutClose(m_out);
        if (m_in)
            midiInClose(m_in);
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }

    void OpenOut(UINT id) {
        ASSERT_EQ(midiOutOpen(&m_out, id, &OnOutput, reinterpret_cast<DWORD_PTR>(&m_done)), 0u);
    }

    CMessageRecorder m_messages;
    CFakeMidiBackend* m_backend = nullptr;
    CFakeMidiBackend* m_stopped = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
    HMIDIOUT m_out = nullptr;
    HMIDIIN m_in = nullptr;
    SDone m_done;
};

TEST_F(MidiApiTest, ListsTheDevicesOfRunningBackendsUnderUniqueNamesAndReportsAStoppedOneOnce) {
    ASSERT_EQ(midiOutGetNumDevs(), 3u);
    const char* expected[] = {"Hardware Port", "Soft Port", "Soft Port #2"};
    for (UINT id = 0; id < 3; ++id) {
        MIDIOUTCAPS caps;
        ASSERT_EQ(midiOutGetDevCaps(id, &caps, sizeof(caps)), MMSYSERR_NOERROR);
        EXPECT_STREQ(caps.szPname, expected[id]);
    }
    MIDIOUTCAPS caps;
    EXPECT_EQ(midiOutGetDevCaps(3, &caps, sizeof(caps)), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(midiOutOpen(&m_out, 3, nullptr, 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(midiInGetNumDevs(), 3u);

    // Listing again retries the stopped backend only after a pause, and never reports it twice.
    midiOutGetNumDevs();
    EXPECT_EQ(m_stopped->m_startAttempts, 1);
    CMidiDeviceRegistry::GetInstance().RetryNow();
    midiOutGetNumDevs();
    EXPECT_EQ(m_stopped->m_startAttempts, 2);
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_EQ(m_messages.m_lines[0].text, "fake backend cannot start");
    EXPECT_TRUE(m_messages.m_boxes.empty());

    OpenOut(2);
    UINT id = 99;
    EXPECT_EQ(midiOutGetID(m_out, &id), MMSYSERR_NOERROR);
    EXPECT_EQ(id, 2u);
}

TEST_F(MidiApiTest, ShortMessagesFromTwoThreadsAtOnceAllGoOutAndMalformedOnesAreRefused) {
    OpenOut(1);
    const auto send = [this](BYTE channel) {
        for (int index = 0; index < 5000; ++index) {
            EXPECT_EQ(midiOutShortMsg(m_out, 0x640090u | channel | ((index % 128) << 8)), MMSYSERR_NOERROR);
            EXPECT_EQ(midiOutShortMsg(m_out, 0x000080u | channel | ((index % 128) << 8)), MMSYSERR_NOERROR);
        }
    };
    std::thread playback(send, 0);
    std::thread userInterface(send, 1);
    playback.join();
    userInterface.join();
    EXPECT_EQ(m_backend->m_recorder.Count(), 20000u);

    EXPECT_EQ(midiOutShortMsg(m_out, 0x3C), MMSYSERR_INVALPARAM);
    EXPECT_EQ(midiOutShortMsg(m_out, 0xF0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(midiOutShortMsg(nullptr, 0x90), MMSYSERR_INVALHANDLE);
    // Data bytes keep to seven bits, so that nothing on the cable can be taken for a status.
    m_backend->m_recorder.Take();
    EXPECT_EQ(midiOutShortMsg(m_out, 0xFFFFB0), MMSYSERR_NOERROR);
    EXPECT_EQ(m_backend->m_recorder.Take()[0].bytes, (std::vector<BYTE>{0xB0, 0x7F, 0x7F}));
}

TEST_F(MidiApiTest, HardwareBlocksArePacedAtTheWireRateAndOthersAreDoneAtOnce) {
    OpenOut(0);
    SBuffer block(SysEx(200));
    EXPECT_EQ(midiOutLongMsg(m_out, &block.header, sizeof(MIDIHDR)), MIDIERR_UNPREPARED);
    ASSERT_EQ(midiOutPrepareHeader(m_out, &block.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    const DWORD start = timeGetTime();
    ASSERT_EQ(midiOutLongMsg(m_out, &block.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutUnprepareHeader(m_out, &block.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
    EXPECT_EQ(midiOutLongMsg(m_out, &block.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
    ASSERT_TRUE(WaitForDone(block.header, 2000));
    // Never faster than the cable; how much slower a busy machine makes it is the benchmark's.
    const DWORD elapsed = timeGetTime() - start;
    EXPECT_GE(elapsed, 63u); // 200 bytes at 320 us
    EXPECT_FALSE(Flags(block.header) & MHDR_INQUEUE);
    EXPECT_EQ(m_done.count.load(), 1);
    EXPECT_EQ(m_done.header.load(), reinterpret_cast<DWORD_PTR>(&block.header));
    EXPECT_EQ(midiOutUnprepareHeader(m_out, &block.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);

    std::vector<BYTE> sent;
    for (const auto& write : m_backend->m_recorder.Take()) {
        ASSERT_TRUE(write.block);
        EXPECT_LE(write.bytes.size(), 32u);
        sent.insert(sent.end(), write.bytes.begin(), write.bytes.end());
    }
    EXPECT_EQ(sent, block.data);

    midiOutClose(m_out);
    m_out = nullptr;
    OpenOut(1);
    // 60,000 bytes would take 19.2 s on a cable: done within the bound, which only a hang
    // reaches, it was not paced.
    SBuffer soft(SysEx(60000));
    midiOutPrepareHeader(m_out, &soft.header, sizeof(MIDIHDR));
    ASSERT_EQ(midiOutLongMsg(m_out, &soft.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    EXPECT_TRUE(WaitForDone(soft.header, 10000));
}

TEST_F(MidiApiTest, ResetCutsABlockShortAndSilencesEveryNoteAndPedal) {
    OpenOut(0);
    midiOutShortMsg(m_out, 0x643C90); // note on, channel 1, key 60
    midiOutShortMsg(m_out, 0x503D93); // note on, channel 4, key 61
    midiOutShortMsg(m_out, 0x003E90); // velocity 0: off again
    midiOutShortMsg(m_out, 0x7F40B0); // sustain pedal down
    SBuffer block(SysEx(2000));       // 640 ms on the cable
    midiOutPrepareHeader(m_out, &block.header, sizeof(MIDIHDR));
    ASSERT_EQ(midiOutLongMsg(m_out, &block.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    Sleep(40);
    m_backend->m_recorder.Take();

    ASSERT_EQ(midiOutReset(m_out), MMSYSERR_NOERROR);
    EXPECT_TRUE(Flags(block.header) & MHDR_DONE);
    EXPECT_EQ(m_done.count.load(), 1);
    Sleep(50);
    const auto writes = m_backend->m_recorder.Take();
    ASSERT_FALSE(writes.empty());
    EXPECT_TRUE(writes[0].block);
    EXPECT_EQ(writes[0].bytes, std::vector<BYTE>{0xF7});
    std::vector<std::vector<BYTE>> shorts;
    for (size_t index = 1; index < writes.size(); ++index) {
        EXPECT_FALSE(writes[index].block) << "no piece of the block after the reset";
        shorts.push_back(writes[index].bytes);
    }
    ASSERT_EQ(shorts.size(), 2u + 32u);
    EXPECT_EQ(shorts[0], (std::vector<BYTE>{0x80, 60, 0}));
    EXPECT_EQ(shorts[1], (std::vector<BYTE>{0x83, 61, 0}));
    for (BYTE channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(shorts[2 + channel * 2], (std::vector<BYTE>{static_cast<BYTE>(0xB0 | channel), 64, 0}));
        EXPECT_EQ(shorts[3 + channel * 2], (std::vector<BYTE>{static_cast<BYTE>(0xB0 | channel), 123, 0}));
    }
}

TEST_F(MidiApiTest, ABlockThatTheReceiverNeverTakesIsDoneWithinTheBoundAndCloseCancelsTheRest) {
    OpenOut(1);
    m_backend->m_blocksBusy = true;
    SBuffer stuck(SysEx(10));
    SBuffer queued(SysEx(10));
    midiOutPrepareHeader(m_out, &stuck.header, sizeof(MIDIHDR));
    midiOutPrepareHeader(m_out, &queued.header, sizeof(MIDIHDR));
    const DWORD start = timeGetTime();
    ASSERT_EQ(midiOutLongMsg(m_out, &stuck.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(m_out, &queued.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_TRUE(WaitForDone(stuck.header, 10000));
    // Not before the grace (a second after its wire time); the wait's own bound above is one only
    // a hang reaches.
    const DWORD elapsed = timeGetTime() - start;
    EXPECT_GE(elapsed, 990u);
    EXPECT_EQ(midiOutClose(m_out), MMSYSERR_NOERROR);
    m_out = nullptr;
    EXPECT_TRUE(Flags(queued.header) & MHDR_DONE);
    EXPECT_EQ(m_done.count.load(), 2);
}

TEST_F(MidiApiTest, InputReachesTheQueueInArrivalOrderAndSystemExclusiveFillsTheBuffersInTurn) {
    CMidiInQueue queue;
    std::atomic<int> wakes{0};
    queue.SetWakeHandler([&] { ++wakes; });
    SInputLog log;
    SBuffer first(std::vector<BYTE>(4));
    SBuffer second(std::vector<BYTE>(4));
    SCloseInput closer{m_in};
    ASSERT_EQ(midiInOpen(&m_in, 1, &OnInput, reinterpret_cast<DWORD_PTR>(&log), &queue), MMSYSERR_NOERROR);
    EXPECT_EQ(midiInAddBuffer(m_in, &first.header, sizeof(MIDIHDR)), MIDIERR_UNPREPARED);
    for (SBuffer* buffer : {&first, &second}) {
        ASSERT_EQ(midiInPrepareHeader(m_in, &buffer->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(midiInAddBuffer(m_in, &buffer->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }
    m_backend->Feed({0x90, 0x3C, 0x64});
    EXPECT_TRUE(queue.IsEmpty()) << "nothing flows before midiInStart";

    // The start's moment lies between these two readings, however long the call took.
    const std::uint64_t beforeStart = MidiMonotonicMicroseconds();
    ASSERT_EQ(midiInStart(m_in), MMSYSERR_NOERROR);
    const std::uint64_t started = MidiMonotonicMicroseconds();
    std::thread input([&] {
        m_backend->Feed({0x90, 0x3C, 0x64}, started + 1500000);
        m_backend->Feed({0xF0, 0x01, 0x02, 0x03, 0x04, 0x05});
        m_backend->Feed({0xF8});
        m_backend->Feed({0x06, 0xF7, 0x80, 0x3C, 0x00});
        // No buffer is left: this message is dropped whole, even after a buffer comes back.
        m_backend->Feed({0xF0, 0x11, 0x12});
    });
    input.join();
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_TRUE(queue.Wait(0));
    EXPECT_EQ(queue.Drain(), 5);
    ASSERT_EQ(log.received.size(), 5u);
    EXPECT_EQ(log.received[0].message, MIM_DATA);
    EXPECT_EQ(log.received[0].param1, 0x643C90u);
    // Milliseconds since the start, of a message stamped 1.5 s after the second reading.
    EXPECT_GE(static_cast<double>(log.received[0].param2), 1499.0);
    EXPECT_LE(static_cast<double>(log.received[0].param2), 1501.0 + (started - beforeStart) / 1000.0);
    EXPECT_EQ(log.received[1].message, MIM_LONGDATA);
    EXPECT_EQ(log.received[1].param1, reinterpret_cast<DWORD_PTR>(&first.header));
    EXPECT_EQ(log.received[1].bytes, (std::vector<BYTE>{0xF0, 0x01, 0x02, 0x03}));
    EXPECT_EQ(log.received[2].param1, 0xF8u);
    EXPECT_EQ(log.received[3].bytes, (std::vector<BYTE>{0x04, 0x05, 0x06, 0xF7}));
    EXPECT_EQ(log.received[4].param1, 0x003C80u);
    for (const SReceived& entry : log.received)
        EXPECT_EQ(entry.thread, std::this_thread::get_id()) << "delivered on the draining thread";
    EXPECT_TRUE(Flags(first.header) & MHDR_DONE);

    log.received.clear();
    midiInAddBuffer(m_in, &first.header, sizeof(MIDIHDR));
    m_backend->Feed({0x13, 0xF7, 0xF0, 0x21, 0xF7});
    queue.Drain();
    ASSERT_EQ(log.received.size(), 1u);
    EXPECT_EQ(log.received[0].bytes, (std::vector<BYTE>{0xF0, 0x21, 0xF7}));
    midiInClose(m_in); // before the queue goes
    m_in = nullptr;
}

TEST_F(MidiApiTest, ResetReturnsEveryBufferAndCloseDropsTheMessagesStillQueued) {
    CMidiInQueue queue;
    SInputLog log;
    SBuffer buffer(std::vector<BYTE>(16));
    SCloseInput closer{m_in};
    ASSERT_EQ(midiInOpen(&m_in, 0, &OnInput, reinterpret_cast<DWORD_PTR>(&log), &queue), MMSYSERR_NOERROR);
    midiInPrepareHeader(m_in, &buffer.header, sizeof(MIDIHDR));
    midiInAddBuffer(m_in, &buffer.header, sizeof(MIDIHDR));
    midiInStart(m_in);
    m_backend->Feed({0xF0, 0x01});
    EXPECT_EQ(midiInUnprepareHeader(m_in, &buffer.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
    ASSERT_EQ(midiInReset(m_in), MMSYSERR_NOERROR);
    m_backend->Feed({0x90, 0x3C, 0x64}); // stopped: dropped
    queue.Drain();
    ASSERT_EQ(log.received.size(), 1u);
    EXPECT_EQ(log.received[0].message, MIM_LONGDATA);
    EXPECT_EQ(log.received[0].bytes, (std::vector<BYTE>{0xF0, 0x01}));
    EXPECT_EQ(midiInUnprepareHeader(m_in, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);

    midiInStart(m_in);
    m_backend->Feed({0x90, 0x3C, 0x64});
    EXPECT_FALSE(queue.IsEmpty());
    ASSERT_EQ(midiInClose(m_in), MMSYSERR_NOERROR);
    m_in = nullptr;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Drain(), 0);
}

TEST_F(MidiApiTest, WithoutAQueueTheCallbackRunsOnTheInputThreadAndMayQueueItsBufferAgain) {
    SInputLog log;
    log.requeue = true;
    SBuffer first(std::vector<BYTE>(3));
    SBuffer second(std::vector<BYTE>(3));
    SCloseInput closer{m_in};
    ASSERT_EQ(midiInOpen(&m_in, 0, &OnInput, reinterpret_cast<DWORD_PTR>(&log), nullptr), MMSYSERR_NOERROR);
    for (SBuffer* buffer : {&first, &second}) {
        midiInPrepareHeader(m_in, &buffer->header, sizeof(MIDIHDR));
        midiInAddBuffer(m_in, &buffer->header, sizeof(MIDIHDR));
    }
    midiInStart(m_in);
    std::thread::id inputThread;
    std::thread input([&] {
        inputThread = std::this_thread::get_id();
        m_backend->Feed({0xF0, 0x01, 0x02, 0x03, 0x04, 0xF7});
        m_backend->Feed({0xF0, 0x05, 0xF7}); // into a buffer queued again by the callback
    });
    input.join();
    ASSERT_EQ(log.received.size(), 3u);
    EXPECT_EQ(log.received[0].bytes, (std::vector<BYTE>{0xF0, 0x01, 0x02}));
    EXPECT_EQ(log.received[1].bytes, (std::vector<BYTE>{0x03, 0x04, 0xF7}));
    EXPECT_EQ(log.received[2].bytes, (std::vector<BYTE>{0xF0, 0x05, 0xF7}));
    EXPECT_EQ(log.received[0].thread, inputThread);
    log.requeue = false;
    midiInClose(m_in); // before the buffers go
    m_in = nullptr;
}
