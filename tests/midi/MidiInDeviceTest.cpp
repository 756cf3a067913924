#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "foundation/IniFile.h"
#include "midi/MidiInDeviceManager.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiInEventListenerManager.h"
#include "platform/core/Thread.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/platform/core/TempFolder.h"

using midi_in_test::CInputTestHost;
using midi_in_test::CLoggingListener;
using midi_in_test::CMidiInFixture;

namespace {

std::vector<BYTE> SysEx(int length) {
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    for (int index = 0; index < length; ++index)
        bytes[static_cast<size_t>(index)] = static_cast<BYTE>(index % 0x80);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

// Sets the buffer settings through "MidiIn.ini", as the view's load does.
void SetBufferSettings(const char* count, const char* size) {
    CTempFolder folder;
    CIniFile ini(folder.File("MidiIn.ini"), 0);
    ini.WriteString("General", "SysExBufCount", count);
    ini.WriteString("General", "SysExBufSize", size);
    ExchangeSysExBufferSettings(&ini, false);
}

class MidiInDeviceTest : public CMidiInFixture {
protected:
    void TearDown() override {
        SetBufferSettings("15", "2048");
        CMidiInFixture::TearDown();
    }
};

} // namespace

TEST_F(MidiInDeviceTest, DevicesAreSharedByExactNameAndUnknownOnesGiveTheNullDevice) {
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    CMidiInDevice* again = Manager().OpenByName("Keyboard");
    ASSERT_NE(keyboard, Manager().GetNullDevice());
    EXPECT_EQ(keyboard, again);
    EXPECT_EQ(keyboard->GetRefCount(), 2);
    EXPECT_EQ(keyboard->GetName(), "Keyboard");
    EXPECT_EQ(m_backend->OpenCount("Keyboard"), 1);
    EXPECT_EQ(Manager().OpenById(1), Manager().OpenByName("Pads"));

    const int nullCount = Manager().GetNullDevice()->GetRefCount();
    for (const char* name : {"", "keyboard", "Keyboard ", "Nowhere", "Broken"}) {
        CMidiInDevice* device = Manager().OpenByName(name);
        EXPECT_EQ(device, Manager().GetNullDevice()) << name;
        EXPECT_FALSE(device->IsOpen());
        CMidiInDevice::Release(device);
    }
    CMidiInDevice::Release(Manager().OpenById(99));
    EXPECT_EQ(Manager().GetNullDevice()->GetRefCount(), nullCount);
    EXPECT_EQ(Manager().GetOpenDeviceCount(), 2);

    CStringArray names;
    CMidiInDeviceManager::GetDeviceNames(&names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[2], "Broken");

    CMidiInDevice::Release(keyboard);
    EXPECT_TRUE(m_backend->IsConnected("Keyboard"));
    CMidiInDevice::Release(again);
    EXPECT_FALSE(m_backend->IsConnected("Keyboard"));
    CMidiInDevice* pads = Manager().OpenByName("Pads");
    EXPECT_EQ(pads->GetRefCount(), 3);
    for (int count = 0; count < 3; ++count)
        CMidiInDevice::Release(pads);
    CMidiInDevice::Release(nullptr);
}

TEST_F(MidiInDeviceTest,
       ShortAndSystemExclusiveMessagesReachTheListenersInArrivalOrderInBlocksOfTheBufferSize) {
    SetBufferSettings("3", "16");
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    ASSERT_EQ(keyboard->GetBufferCount(), 3);
    m_backend->Feed("Keyboard", {0x90, 0x3C, 0x64});
    // A long message arrives in pieces, with a clock byte and a note in between.
    std::vector<BYTE> block = SysEx(40);
    m_backend->Feed("Keyboard", std::vector<BYTE>(block.begin(), block.begin() + 10));
    m_backend->Feed("Keyboard", {0xF8});
    m_backend->Feed("Keyboard", std::vector<BYTE>(block.begin() + 10, block.end()));
    // A system-exclusive message ends the running status; every buffer is in use until the
    // queue is drained, so a further block finds none and is dropped.
    m_backend->Feed("Keyboard", {0x3C, 0x00, 0xF0, 0x42, 0xF7, 0x90, 0x3C, 0x00});
    EXPECT_TRUE(m_listener.m_log.empty()) << "nothing is handed out before the queue is drained";
    Drain();
    m_backend->Feed("Keyboard", {0xF0, 0x41, 0xF7});
    Drain();
    const std::vector<std::string> expected = {
        "short 643C90",
        "short 0000F8",
        "long " + midi_in_test::Hex(block.data(), 16),
        "long " + midi_in_test::Hex(block.data() + 16, 16),
        "long " + midi_in_test::Hex(block.data() + 32, 8),
        "short 003C90",
        "long F0 41 F7",
    };
    EXPECT_EQ(m_listener.Take(), expected);
    for (const HMIDIIN device : m_listener.m_devices)
        EXPECT_EQ(device, keyboard->GetHandle());

    // Every buffer went back to the driver: many more blocks than buffers still arrive whole.
    for (int round = 0; round < 20; ++round) {
        m_backend->Feed("Keyboard", {0xF0, static_cast<BYTE>(round), 0xF7});
        Drain();
    }
    const std::vector<std::string> log = m_listener.Take();
    ASSERT_EQ(log.size(), 20u);
    EXPECT_EQ(log[19], "long F0 13 F7");
    EXPECT_TRUE(m_messages.m_lines.empty());
    CMidiInDevice::Release(keyboard);
}

TEST_F(MidiInDeviceTest, InputFromAnInputThreadArrivesOnTheDrainingThreadInOrder) {
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    CMidiInDevice* pads = Manager().OpenByName("Pads");
    std::thread input([&] {
        for (int key = 0; key < 100; ++key)
            m_backend->Feed(key % 2 ? "Pads" : "Keyboard", {0x90, static_cast<BYTE>(key), 0x40});
    });
    std::thread::id drainer = std::this_thread::get_id();
    struct SThreadCheck : CLoggingListener {
        std::thread::id* m_expected = nullptr;
        void OnShortMessage(HMIDIIN device, DWORD message) override {
            EXPECT_EQ(std::this_thread::get_id(), *m_expected);
            CLoggingListener::OnShortMessage(device, message);
        }
    } listener;
    listener.m_expected = &drainer;
    Manager().SetReceiver(&listener);
    const DWORD start = timeGetTime();
    while (listener.m_log.size() < 100 && timeGetTime() - start < 5000) {
        CMidiInQueue::GetUserInterfaceQueue().Wait(100);
        Drain();
    }
    input.join();
    Drain();
    ASSERT_EQ(listener.m_log.size(), 100u);
    for (int key = 0; key < 100; ++key) {
        EXPECT_EQ(listener.m_log[static_cast<size_t>(key)], FormatText("short 40%02X90", key).Str());
        EXPECT_EQ(listener.m_devices[static_cast<size_t>(key)], (key % 2 ? pads : keyboard)->GetHandle());
    }
    Manager().SetReceiver(&m_listener);
    CMidiInDevice::Release(keyboard);
    CMidiInDevice::Release(pads);
}

TEST_F(MidiInDeviceTest, AnyByteSequenceFromADeviceGivesWellFormedMessagesOnly) {
    SetBufferSettings("4", "32");
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byteValue(0, 255);
    std::uniform_int_distribution<int> pieceLength(0, 70);
    struct SChecker : CMidiInEventListener {
        void OnShortMessage(HMIDIIN, DWORD message) override {
            ++m_short;
            EXPECT_GE(message & 0xFF, 0x80u);
            EXPECT_EQ(message & 0xFF808000u, 0u) << std::hex << message;
        }
        void OnLongMessage(HMIDIIN, const BYTE* data, DWORD length) override {
            ++m_long;
            EXPECT_GE(length, 1u);
            EXPECT_LE(length, 32u);
            for (DWORD index = 0; index < length; ++index)
                m_sum += data[index];
        }
        int m_short = 0;
        int m_long = 0;
        unsigned m_sum = 0;
    } checker;
    CMidiInEventListenerManager listeners;
    CMidiInEventListenerEchoBack thru;
    CInputTestHost host;
    listeners.AddListener(&checker);
    listeners.AddListener(&thru);
    Manager().SetReceiver(&listeners);
    for (int piece = 0; piece < 3000; ++piece) {
        std::vector<BYTE> bytes(static_cast<size_t>(pieceLength(random)));
        for (BYTE& byte : bytes)
            byte = static_cast<BYTE>(byteValue(random));
        m_backend->Feed("Keyboard", bytes);
        if (piece % 7 == 0)
            Drain();
    }
    Drain();
    EXPECT_GT(checker.m_short, 1000);
    EXPECT_GT(checker.m_long, 10);
    EXPECT_TRUE(m_messages.m_lines.empty());
    thru.ReleaseHeldNotes();
    for (int port = 0; port < 2; ++port)
        for (const DWORD message : host.Take(port))
            EXPECT_TRUE((message & 0xF0) >= 0x80 && (message & 0xF0) < 0xF0 && (message & 0x808000) == 0)
                << std::hex << message;
    Manager().SetReceiver(&m_listener);
    CMidiInDevice::Release(keyboard);
}

TEST_F(MidiInDeviceTest, AHeaderThatIsNotTheDevicesOwnIsIgnoredWithoutBeingRead) {
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    MIDIHDR foreign;
    char bytes[4] = {'\xF0', 1, 2, '\xF7'};
    foreign.lpData = bytes;
    foreign.dwBufferLength = 4;
    foreign.dwBytesRecorded = 4;
    EXPECT_FALSE(Manager().IsOwnHeader(keyboard->GetHandle(), &foreign));
    EXPECT_FALSE(Manager().IsOwnHeader(nullptr, &foreign));
    // A pointer that is no header at all must not be followed.
    const DWORD_PTR bogus = 0x10;
    Manager().OnDeviceMessage(keyboard->GetHandle(), MIM_LONGDATA, bogus);
    Manager().OnDeviceMessage(keyboard->GetHandle(), MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(&foreign));
    Manager().OnDeviceMessage(reinterpret_cast<HMIDIIN>(bogus), MIM_DATA, 0x643C90);
    EXPECT_TRUE(m_listener.m_log.empty());
    CMidiInDevice::Release(keyboard);
}

TEST_F(MidiInDeviceTest, AListenerMayCloseTheDeviceWhoseBlockItIsHandling) {
    SetBufferSettings("2", "4");
    struct SCloser : CLoggingListener {
        void OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) override {
            CLoggingListener::OnLongMessage(device, data, length);
            CMidiInDevice::Release(std::exchange(m_device, nullptr));
        }
        CMidiInDevice* m_device = nullptr;
    } closer;
    closer.m_device = Manager().OpenByName("Keyboard");
    Manager().SetReceiver(&closer);
    m_backend->Feed("Keyboard", {0xF0, 1, 2, 3, 4, 5, 0xF7, 0x90, 0x3C, 0x64});
    Drain();
    EXPECT_EQ(closer.Take(), std::vector<std::string>{"long F0 01 02 03"}) << "the rest went with the device";
    EXPECT_TRUE(m_messages.m_lines.empty());
    Manager().SetReceiver(&m_listener);
}

TEST_F(MidiInDeviceTest, ANoteOnTakesTheCurrentTracksDefaultVelocityWhenTheSettingIsOn) {
    CInputTestHost host;
    CTrack* track = host.m_song->GetTrack(1);
    track->SetDefaultVelocity(90);
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    m_backend->Feed("Keyboard", {0x90, 0x3C, 0x20});
    Drain();
    host.m_defaultVelocity = true;
    m_backend->Feed("Keyboard", {0x91, 0x3C, 0x20, 0x3C, 0x00, 0xB0, 0x07, 0x20});
    Drain();
    // Values of a damaged song file keep a note on a note on.
    track->SetDefaultVelocity(0);
    m_backend->Feed("Keyboard", {0x90, 0x3D, 0x20});
    Drain();
    track->SetDefaultVelocity(200);
    m_backend->Feed("Keyboard", {0x90, 0x3E, 0x20});
    Drain();
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"short 203C90", "short 5A3C91", "short 003C91",
                                                           "short 2007B0", "short 013D90", "short 7F3E90"}));
    CMidiInDevice::Release(keyboard);
}

TEST_F(MidiInDeviceTest, TheBufferSettingsAreReadFromMidiInIniWithinTheirBounds) {
    struct SCase {
        const char* count;
        const char* size;
        int expectedCount;
        int expectedSize;
    };
    const SCase cases[] = {
        {"8", "512", 8, 512}, {"-5", "0", 0, 1}, {"100000", "99999999", 256, 65536}, {"x", "", 0, 0}};
    for (const SCase& entry : cases) {
        SetBufferSettings(entry.count, entry.size);
        EXPECT_EQ(GetSysExBufferCount(), entry.expectedCount) << entry.count;
        if (entry.expectedSize) {
            EXPECT_EQ(GetSysExBufferSize(), entry.expectedSize) << entry.size;
        }
    }
    CTempFolder folder;
    CIniFile ini(folder.File("MidiIn.ini"), 0);
    ExchangeSysExBufferSettings(&ini, false);
    EXPECT_EQ(GetSysExBufferCount(), 0) << "a missing key keeps the value in force";
    SetBufferSettings("15", "2048");
    ExchangeSysExBufferSettings(&ini, true);
    EXPECT_EQ(ini.GetInt("General", "SysExBufCount", -1), 15);
    EXPECT_EQ(ini.GetInt("General", "SysExBufSize", -1), 2048);

    // With no buffers a long message is dropped and short ones still arrive.
    SetBufferSettings("0", "2048");
    CMidiInDevice* keyboard = Manager().OpenByName("Keyboard");
    m_backend->Feed("Keyboard", {0xF0, 0x01, 0xF7, 0x80, 0x3C, 0x00});
    Drain();
    EXPECT_EQ(m_listener.Take(), std::vector<std::string>{"short 003C80"});
    CMidiInDevice::Release(keyboard);
}
