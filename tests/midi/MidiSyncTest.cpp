#include <gtest/gtest.h>

#include <random>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "midi/MidiInDevice.h"
#include "midi/MidiInEventListenerManager.h"
#include "midi/MidiInPort.h"
#include "midi/MidiOutCaptureDevice.h"
#include "midi/MidiSyncMMCSlave.h"
#include "midi/MidiSyncMTC.h"
#include "midi/MidiSyncTimingClock.h"
#include "song/EventTempo.h"
#include "tests/midi/MidiDeviceFixture.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/midi/PlaybackTestSupport.h"
#include "tests/platform/core/TempFolder.h"

using namespace playback_test;

using Timeline = std::vector<STimedMessage>;

namespace {

// A clock the test sets by hand, for driving the masters without a player.
class CManualClock : public IPlaybackClock {
public:
    std::uint64_t NowMicroseconds() override { return m_now; }
    void Wait(DWORD) override {}
    void AdvanceMilliseconds(int milliseconds) { m_now += static_cast<std::uint64_t>(milliseconds) * 1000; }

    std::uint64_t m_now = 1000000;
};

// The data bytes of the quarter frames a capture device recorded.
std::vector<int> QuarterFrameData(const CMidiOutCaptureDevice& device) {
    std::vector<int> data;
    for (int index = 0; index < device.GetCount(); ++index) {
        const DWORD message = device.GetAt(index).m_message;
        EXPECT_EQ(message & 0xFF, 0xF1u);
        data.push_back(static_cast<int>(message >> 8 & 0xFF));
    }
    return data;
}

// A song of resolution 480 without tempo events (120 quarter notes a minute): 960 ticks a second.
class MidiSyncMTCTest : public testing::Test {
protected:
    MidiSyncMTCTest() {
        m_song.InsertTrack(0)->SetConductor(true);
        m_master.AttachDevice(&m_device);
        m_master.SetEnabled(true);
    }
    // Runs the master for milliseconds at position, one millisecond a step.
    void Run(int milliseconds, double position) {
        for (int step = 0; step < milliseconds; ++step) {
            m_clock.AdvanceMilliseconds(1);
            m_master.Update(position);
        }
    }
    std::string Label() const {
        return FormatText("%02d:%02d:%02d:%02d", m_master.GetHours(), m_master.GetMinutes(),
                          m_master.GetSeconds(), m_master.GetFrames())
            .Str();
    }

    CCindelData m_song;
    CManualClock m_clock;
    CMidiOutCaptureDevice m_device;
    CMidiSyncMTCMaster m_master;
};

// The view's transport as the MMC slave sees it, with every call written down.
class CTransportHost : public IPlaybackHost {
public:
    CTransportHost() { m_song.InsertTrack(0)->SetConductor(true); }

    CMidiOutDevice* GetOutputDevice(int) override { return nullptr; }
    CModule* GetPortModule(int) override { return nullptr; }
    CCindelData* GetData() override { return &m_song; }
    bool IsPlaying() override { return m_playing; }
    bool IsLoopMode() override { return m_loopMode; }
    void StartPlayback(bool loop, bool solo, bool resumePause, bool preroll) override {
        m_calls.push_back(FormatText("start %d %d %d %d", loop, solo, resumePause, preroll).Str());
    }
    void StopPlayback(bool keepPosition) override {
        m_calls.push_back(FormatText("stop %d", keepPosition).Str());
    }
    void OnPauseCommand() override { m_calls.push_back("pause"); }
    void SetPlayPosition(int tick, bool follow) override {
        m_calls.push_back(FormatText("locate %d %d", tick, follow).Str());
    }
    CMidiInEventListenerManager* GetMidiInListeners() override { return &m_listeners; }

    std::vector<std::string> Take() { return std::exchange(m_calls, {}); }

    CCindelData m_song;
    CMidiInEventListenerManager m_listeners;
    bool m_playing = false;
    bool m_loopMode = true;
    std::vector<std::string> m_calls;
};

std::vector<BYTE> Mmc(BYTE id, std::initializer_list<int> command) {
    std::vector<BYTE> bytes{0xF0, 0x7F, id, 0x06};
    for (const int value : command)
        bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(0xF7);
    return bytes;
}

bool Handle(CMidiSyncMMCSlave& slave, const std::vector<BYTE>& bytes) {
    return slave.HandleMessage(bytes.data(), static_cast<DWORD>(bytes.size()));
}

} // namespace

TEST(MidiSyncFrameKindTest, FiveFrameKindsWithTheirRatesAndTheDefaultForAnyOther) {
    EXPECT_STREQ(CMidiSyncMTC::GetFrameKind(0).name, "SMPTE Non-Drop (29.97 fps)");
    EXPECT_STREQ(CMidiSyncMTC::GetFrameKind(2).name, "SMPTE Drop (29.97 fps)");
    EXPECT_EQ(CMidiSyncMTC::GetFrameKind(2).rateCode, 2);
    EXPECT_DOUBLE_EQ(CMidiSyncMTC::GetFrameKind(3).framesPerSecond, 25.0);
    EXPECT_EQ(CMidiSyncMTC::GetFrameKind(4).rateCode, 0);
    EXPECT_STREQ(CMidiSyncMTC::GetFrameKind(5).name, "SMPTE Non-Drop 30 (30 fps)");
    EXPECT_STREQ(CMidiSyncMTC::GetFrameKind(-1).name, "SMPTE Non-Drop 30 (30 fps)");
}

TEST(MidiSyncFrameKindTest, SmpteTimesBecomeSecondsAndDropFrameLabelsCountThePassedFrames) {
    double seconds = 0.0;
    ASSERT_TRUE(CMidiSyncMTC::SmpteToSeconds(3, 1, 2, 3, 15, &seconds));
    EXPECT_DOUBLE_EQ(seconds, 3723.5);
    ASSERT_TRUE(CMidiSyncMTC::SmpteToSeconds(1, 0, 0, 2, 5, &seconds));
    EXPECT_DOUBLE_EQ(seconds, 2.2);
    // 00:01:00;02 follows 00:00:59;29 (frame 1799): labels ;00 and ;01 of minute 1 do not exist.
    ASSERT_TRUE(CMidiSyncMTC::SmpteToSeconds(2, 0, 1, 0, 2, &seconds));
    EXPECT_DOUBLE_EQ(seconds, 1800 / 29.97);
    ASSERT_TRUE(CMidiSyncMTC::SmpteToSeconds(2, 0, 10, 0, 0, &seconds));
    EXPECT_DOUBLE_EQ(seconds, 17982 / 29.97);
    EXPECT_FALSE(CMidiSyncMTC::SmpteToSeconds(4, 0, 0, 0, 0, &seconds));
    EXPECT_FALSE(CMidiSyncMTC::SmpteToSeconds(-1, 0, 0, 0, 0, &seconds));
}

TEST_F(MidiSyncMTCTest, ThirtyFramesSendTheLabelInEightQuarterFramesOfAQuarterFrameEach) {
    m_master.SetFrameKindIndex(1);
    const double position = (3723.0 + 4.0 / 30.0) * 960.0; // 1:02:03:04
    m_master.Start(&m_song, position, m_clock);
    EXPECT_EQ(QuarterFrameData(m_device), std::vector<int>{0x04});
    Run(59, position);
    EXPECT_EQ(QuarterFrameData(m_device), (std::vector<int>{0x04, 0x10, 0x23, 0x30, 0x42, 0x50, 0x61, 0x76}));
    // One every 250 / 30 ms: 120 in a second after the first.
    m_device.Clear();
    Run(940, position);
    EXPECT_EQ(m_device.GetCount(), 112);
}

// Hours take five bits: the low four in quarter frame 6, the fifth beside the rate in frame 7.
TEST_F(MidiSyncMTCTest, HoursOfSixteenAndMoreSetTheHoursBitOfQuarterFrameSeven) {
    struct SCase {
        int hours;
        int frame6;
        int frame7; // 30 frames a second: rate code 3
    };
    const SCase cases[] = {{15, 0x6F, 0x76}, {16, 0x60, 0x77}, {17, 0x61, 0x77}, {23, 0x67, 0x77}};
    m_master.SetFrameKindIndex(1);
    for (const SCase& c : cases) {
        m_device.Clear();
        const double position = (c.hours * 3600.0 + 4.0 / 30.0) * 960.0;
        m_master.Start(&m_song, position, m_clock);
        Run(59, position);
        EXPECT_EQ(QuarterFrameData(m_device),
                  (std::vector<int>{0x04, 0x10, 0x20, 0x30, 0x40, 0x50, c.frame6, c.frame7}))
            << c.hours << " hours";
    }
}

TEST_F(MidiSyncMTCTest, TheLabelFollowsThePositionAtEachTypeZeroAlsoBackwards) {
    m_master.SetFrameKindIndex(1);
    m_master.Start(&m_song, 960.0 * 10, m_clock); // 10 s
    EXPECT_EQ(Label(), "00:00:10:00");
    Run(60, 960.0 * 10.5);
    EXPECT_EQ(Label(), "00:00:10:00"); // types 1 to 7 carry the label of type 0
    Run(10, 960.0 * 10.5);
    EXPECT_EQ(Label(), "00:00:10:15");
    // A loop jump back: the next type 0 carries the new position's time.
    Run(67, 960.0 * 2);
    EXPECT_EQ(Label(), "00:00:02:00");
}

TEST_F(MidiSyncMTCTest, DropFrameLabelsSkipTwoLabelsAMinuteAndNonDropCountsThirtyToALabelSecond) {
    struct SCase {
        int kind;
        double seconds;
        const char* label;
    };
    const SCase cases[] = {
        {2, 59.99, "00:00:59:27"},  {2, 60.0, "00:00:59:28"},   {2, 60.1, "00:01:00:03"},
        {2, 600.0, "00:10:00:00"},  {2, 3600.0, "01:00:00:00"}, {0, 60.0, "00:00:59:28"},
        {0, 3600.0, "00:59:56:12"}, {1, 3600.5, "01:00:00:15"}, {3, 1.5, "00:00:01:12"},
        {4, 1.5, "00:00:01:12"},    {1, -5.0, "00:00:00:00"},   {9, 2.0, "00:00:02:00"},
    };
    for (const SCase& entry : cases) {
        m_master.SetFrameKindIndex(entry.kind);
        m_master.SetTime(entry.seconds);
        EXPECT_EQ(Label(), entry.label) << "kind " << entry.kind << " at " << entry.seconds;
    }
    // A label that the slave side reads back gives the same label.
    for (const int frames : {0, 2, 15, 29}) {
        double seconds = 0.0;
        ASSERT_TRUE(CMidiSyncMTC::SmpteToSeconds(2, 1, 21, 7, frames, &seconds));
        m_master.SetFrameKindIndex(2);
        m_master.SetTime(seconds);
        EXPECT_EQ(Label(), FormatText("01:21:07:%02d", frames).Str());
    }
    // The rate code of drop frame in the last quarter frame.
    m_master.SetFrameKindIndex(2);
    m_master.Start(&m_song, 0.0, m_clock);
    Run(60, 0.0);
    EXPECT_EQ(QuarterFrameData(m_device).back(), 0x74);
}

TEST_F(MidiSyncMTCTest, ThePlayerTakesOnlyAnEnabledMasterWithADeviceAndFeedsItThroughALoop) {
    CPlaybackTestHost host;
    host.MakeSong(1, 10000);
    host.Track(0)->InsertEvent(0, std::make_unique<CEventTempo>(125.0f)); // a tick a millisecond
    CMidiSyncMTCMaster master;
    host.m_player.SetMTCMaster(&master);
    master.SetEnabled(true);
    host.m_player.SetMTCMaster(&master); // no device
    master.AttachDevice(&host.m_portB);
    master.SetEnabled(false);
    host.m_player.SetMTCMaster(&master);
    host.Play(20);
    host.StopPlayer();
    EXPECT_TRUE(host.m_portB.Take().empty());

    master.SetEnabled(true);
    master.SetFrameKindIndex(1);
    host.m_player.SetMTCMaster(&master);
    host.m_player.SetLoop(1920, 3840);
    host.m_player.SetPosition(3800); // 3.8 s: 00:00:03:24
    host.Play(100);
    const Timeline frames = host.m_portB.Take();
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(frames[0], At(20, {0xF1, 0x08}));
    EXPECT_EQ(frames[1], At(28, {0xF1, 0x11})); // 8.33 ms later
    // The loop jumps back 40 ms after the start; the type 0 at 66.67 ms carries 1.9467 s:
    // 00:00:01:28.
    EXPECT_EQ(frames[8], At(86, {0xF1, 0x0C}));
    EXPECT_EQ(frames[9].bytes, (std::vector<BYTE>{0xF1, 0x11}));
}

TEST(MidiSyncTimingClockTest, ClocksGoOutEveryTwentyTicksOnceToEachDevice) {
    CPlaybackTestHost host;
    host.MakeSong(1, 10000);
    host.Track(0)->InsertEvent(0, std::make_unique<CEventTempo>(125.0f));
    CMidiSyncTimingClockMaster clock;
    host.m_player.SetTimingClockMaster(&clock); // disabled: not taken
    clock.SetEnabled(true);
    host.m_portBIsA = true;
    host.m_player.SetTimingClockMaster(&clock);
    host.Play(61);
    EXPECT_EQ(host.m_portA.Take(), (Timeline{At(0, {0xF8}), At(20, {0xF8}), At(40, {0xF8}), At(60, {0xF8})}));
    EXPECT_EQ(clock.GetDevices().size(), 1u);
    host.StopPlayer();

    // A loop jump starts the clock again at the loop start.
    host.m_portBIsA = false;
    host.m_player.SetLoop(0, 30);
    host.m_player.SetPosition(0);
    const int start = host.m_clock.NowMilliseconds();
    host.Play(start + 45);
    EXPECT_EQ(host.m_portA.Take(),
              (Timeline{At(start, {0xF8}), At(start + 20, {0xF8}), At(start + 30, {0xF8})}));
}

TEST(MidiSyncTimingClockTest, TwentyFourClocksAQuarterNoteAtAnyResolution) {
    CMidiOutCaptureDevice device;
    CMidiOutDevice* ports[3] = {&device, nullptr, &device};
    CMidiSyncTimingClockMaster clock;
    clock.Begin(ports, 3, 100); // disabled: no devices
    EXPECT_TRUE(clock.GetDevices().empty());
    clock.SetEnabled(true);
    clock.Begin(ports, 3, 100);
    ASSERT_EQ(clock.GetDevices().size(), 1u);
    const double start = 0.0;
    clock.Reset(&start);
    const double before = 99.9;
    clock.Update(&before);
    EXPECT_EQ(device.GetCount(), 24);
    const double after = 100.5;
    clock.Update(&after);
    EXPECT_EQ(device.GetCount(), 25);
    EXPECT_EQ(device.GetAt(0).m_message, 0xF8u);
}

TEST(MidiSyncMMCSlaveTest, TransportCommandsOfTheConfiguredIdReachTheView) {
    CTransportHost host;
    CMidiSyncMMCSlave slave(&host);
    EXPECT_FALSE(Handle(slave, Mmc(127, {0x01}))); // disabled
    slave.SetEnabled(true);
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x01})));
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x02})));
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x03})));
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x06})));
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x09})));
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"stop 0", "start 1 0 0 0", "start 1 0 0 0",
                                                     "start 1 0 0 0", "pause"}));
    // While playing, play and pause change nothing; stop still stops.
    host.m_playing = true;
    Handle(slave, Mmc(127, {0x02}));
    Handle(slave, Mmc(127, {0x09}));
    Handle(slave, Mmc(127, {0x01}));
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"stop 0"}));
    // Another id, 127 included, and other commands are ignored.
    slave.SetDeviceId(16);
    EXPECT_FALSE(Handle(slave, Mmc(127, {0x01})));
    EXPECT_FALSE(Handle(slave, Mmc(16, {0x05})));
    EXPECT_FALSE(Handle(slave, std::vector<BYTE>{0xF0, 0x7F, 16, 0x06, 0x01})); // five bytes
    EXPECT_FALSE(Handle(slave, std::vector<BYTE>{0xF0, 0x7E, 16, 0x06, 0x01, 0xF7}));
    EXPECT_FALSE(Handle(slave, std::vector<BYTE>{0xF0, 0x7F, 16, 0x07, 0x01, 0xF7}));
    EXPECT_TRUE(host.Take().empty());
}

TEST(MidiSyncMMCSlaveTest, LocateMovesThePlayPositionOnlyInTheTargetFormWithoutSubFrames) {
    CTransportHost host; // 120 quarter notes a minute, 960 ticks a second
    CMidiSyncMMCSlave slave(&host);
    slave.SetEnabled(true);
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x44, 0x06, 0x01, 0x60 | 1, 2, 3, 15, 0}))); // 30 fps
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x44, 0x06, 0x01, 0x20, 0, 2, 5, 0})));      // 25 fps
    EXPECT_TRUE(Handle(slave, Mmc(127, {0x44, 0x06, 0x01, 0x40, 10, 0, 0, 0})));     // drop frame
    EXPECT_FALSE(Handle(slave, Mmc(127, {0x44, 0x06, 0x01, 0x60, 0, 0, 1, 5})));     // sub-frames
    EXPECT_FALSE(Handle(slave, Mmc(127, {0x44, 0x06, 0x02, 0x60, 0, 0, 1, 0})));     // not the target
    EXPECT_FALSE(Handle(slave, Mmc(127, {0x44, 0x05, 0x01, 0x60, 0, 0, 1})));        // short form
    EXPECT_EQ(host.Take(),
              (std::vector<std::string>{"locate 3574560 1", "locate 2112 1", "locate 576000 1"}));
}

TEST(MidiSyncMMCSlaveTest, AnyBytesAreSurvived) {
    CTransportHost host;
    CMidiSyncMMCSlave slave(&host);
    slave.SetEnabled(true);
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::vector<BYTE> bytes(static_cast<size_t>(random() % 16));
        for (BYTE& byte : bytes)
            byte = static_cast<BYTE>(random());
        if (bytes.size() >= 5 && round % 2) {
            bytes[0] = 0xF0;
            bytes[1] = 0x7F;
            bytes[2] = 127;
            bytes[3] = 0x06;
            bytes[4] = static_cast<BYTE>(round % 3 ? 0x44 : bytes[4]);
        }
        slave.HandleMessage(bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    slave.HandleMessage(nullptr, 13);
    SUCCEED();
}

namespace {

class MidiSyncMMCSlaveDeviceTest : public midi_in_test::CMidiInFixture {
protected:
    void SetUp() override {
        CMidiInFixture::SetUp();
        SetIniFolder(m_folder.Native().c_str());
    }
    void TearDown() override {
        SetIniFolder("");
        CMidiInFixture::TearDown();
    }

    CTempFolder m_folder;
};

} // namespace

TEST_F(MidiSyncMMCSlaveDeviceTest, TheSlaveListensOnlyToItsOwnDeviceWhileEnabled) {
    CTransportHost host;
    Manager().SetReceiver(&host.m_listeners);
    {
        CIniFile ini("MidiSync.ini", CIniFile::kUserFolder);
        ini.WriteString("MMCSlave", "MidiDeviceName", "Keyboard");
        ini.WriteBool("MMCSlave", "Enable", true);
        ini.WriteInt("MMCSlave", "DeviceID", 16);
    }
    CMidiInPort pads;
    pads.SetDevName("Pads");
    CMidiInDevice::Release(pads.Open());
    {
        CMidiSyncMMCSlave slave(&host);
        slave.Exchange(false);
        EXPECT_EQ(slave.GetDeviceId(), 16);
        ASSERT_NE(slave.GetDevice(), nullptr);
        EXPECT_TRUE(host.m_listeners.HasListener(&slave));
        m_backend->Feed("Pads", Mmc(16, {0x01}));
        m_backend->Feed("Keyboard", Mmc(16, {0x02}));
        Drain();
        EXPECT_EQ(host.Take(), (std::vector<std::string>{"start 1 0 0 0"}));

        // A name that does not open: a warning, no device, not listening.
        slave.SetDeviceName("Broken");
        slave.Exchange(true);
        EXPECT_FALSE(host.m_listeners.HasListener(&slave));
        ASSERT_EQ(m_messages.m_lines.size(), 1u);
        EXPECT_EQ(m_messages.m_lines[0].text, "MIDI入力デバイス「Broken」が開けませんでした。");
        CIniFile ini("MidiSync.ini", CIniFile::kUserFolder);
        EXPECT_EQ(ini.GetString("MMCSlave", "MidiDeviceName", ""), "Broken");

        slave.SetDeviceName("Keyboard");
        slave.Exchange(true);
        EXPECT_TRUE(host.m_listeners.HasListener(&slave));
        slave.SetEnabled(false);
        slave.Exchange(true);
        EXPECT_FALSE(host.m_listeners.HasListener(&slave));
        EXPECT_EQ(slave.GetDevice(), nullptr);
        slave.SetEnabled(true);
        slave.Exchange(true); // the destructor leaves the list and releases the device
    }
    EXPECT_EQ(host.m_listeners.GetListenerCount(), 0);
    pads.SetDevName("");
    CMidiInDevice::Release(pads.Open());
    Manager().SetReceiver(&m_listener);
}

namespace {

class MidiSyncSettingsTest : public CMidiDeviceFixture {
protected:
    void SetUp() override {
        CMidiDeviceFixture::SetUp();
        SetIniFolder(m_folder.Native().c_str());
    }
    void TearDown() override {
        SetIniFolder("");
        CMidiDeviceFixture::TearDown();
    }

    CTempFolder m_folder;
};

} // namespace

TEST_F(MidiSyncSettingsTest, TheMastersKeepTheirSettingsInMidiSyncIni) {
    {
        CMidiSyncMTCMaster master;
        master.Exchange(false); // defaults: 30 fps, off, no device
        EXPECT_EQ(master.GetFrameKindIndex(), 1);
        EXPECT_FALSE(master.IsUsable());
        master.SetDeviceName("Port Two");
        master.SetFrameKindIndex(2);
        master.SetEnabled(true);
        master.Exchange(true);
        EXPECT_TRUE(master.IsUsable());
        CMidiSyncTimingClockMaster clock;
        clock.SetEnabled(true);
        clock.Exchange(true);
    }
    CIniFile ini("MidiSync.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetString("MTCMaster", "MidiDeviceName", ""), "Port Two");
    EXPECT_EQ(ini.GetInt("MTCMaster", "FrameKind", 0), 2);
    EXPECT_TRUE(ini.GetBool("MTCMaster", "Enable", false));
    EXPECT_TRUE(ini.GetBool("TimingClock", "Enable", false));

    ini.WriteString("MTCMaster", "MidiDeviceName", "Gone");
    CMidiSyncMTCMaster master;
    master.Exchange(false);
    EXPECT_FALSE(master.IsUsable());
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_EQ(m_messages.m_lines[0].text, "MIDI出力デバイス「Gone」が開けませんでした。");
    CMidiSyncTimingClockMaster clock;
    clock.Exchange(false);
    EXPECT_TRUE(clock.IsEnabled());
}
