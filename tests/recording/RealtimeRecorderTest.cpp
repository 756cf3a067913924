#include "recording/RealtimeRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/Command.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

// The view as the take sees it: a play clock, the runs asked for and the commands handed on.
class CFakeRecordHost : public IRealtimeRecordHost {
public:
    void GetPlayClock(int* position, float* tempo, DWORD* time) override {
        *position = m_position;
        *tempo = 120.0f;
        *time = 1000;
    }
    DWORD Now() override { return m_now; }
    bool IsPlaying() override { return m_playing; }
    int GetPlayPosition() override { return m_position; }
    bool IsInputChannel(BYTE channel) override { return channel == 0; }
    bool IsControlDown() override { return false; }
    CCindelData* GetSong() override { return &m_song; }
    CModule* GetCurrentModule() override { return nullptr; }
    void StartRecordPlayback(const SRecordRun& run) override {
        m_runs.push_back(run);
        m_playing = true;
    }
    void StopPlayback() override {
        if (!m_playing)
            return;
        m_playing = false;
        if (m_recorder)
            m_recorder->OnPlaybackStopped();
    }
    bool ExecuteCommand(CCommand* command) override {
        m_commands.emplace_back(command);
        return true;
    }
    void SetMidiThruEnabled(bool enabled) override { m_thru.push_back(enabled); }
    int FindRouteTrack(HMIDIIN, BYTE) override { return -1; }
    bool IsThruActive() override { return m_thruActive; }
    void SendToCurrentTrack(DWORD message) override { m_sent.push_back(message & 0xFFFFFF); }

    CCindelData m_song;
    CRealtimeRecorder* m_recorder = nullptr;
    int m_position = 0;
    DWORD m_now = 1000;
    bool m_playing = false;
    std::vector<SRecordRun> m_runs;
    std::vector<std::unique_ptr<CCommand>> m_commands;
    std::vector<bool> m_thru;
    bool m_thruActive = false;
    std::vector<DWORD> m_sent;
};

class RealtimeRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_recorder = &m_recorder; }

    CFakeRecordHost m_host;
    CRealtimeRecorder m_recorder{&m_host};
};

} // namespace

TEST_F(RealtimeRecorderTest, ARunAsksForMetronomeAndEndByWhetherItRecords) {
    SRealtimeRecordSettings& s = m_recorder.Settings();
    s.metronome = true;
    s.metronomePort = 2;
    s.metronomeChannel = 9;
    s.speed = 80;
    m_recorder.BeginRun(false);
    ASSERT_EQ(m_host.m_runs.size(), 1u);
    EXPECT_FALSE(m_host.m_runs[0].metronome) << "playing only sounds no metronome";
    EXPECT_EQ(m_host.m_runs[0].endTick, -1) << "playing only stops at the end of the song";
    EXPECT_EQ(m_host.m_runs[0].startTick, -1);
    m_host.StopPlayback();
    m_recorder.StartRecording();
    ASSERT_EQ(m_host.m_runs.size(), 2u);
    const SRecordRun& run = m_host.m_runs[1];
    EXPECT_TRUE(run.metronome);
    EXPECT_EQ(run.metronomePort, 2);
    EXPECT_EQ(run.speed, 80);
    EXPECT_EQ(run.endTick, -2) << "a take goes on past the end of the song";
    EXPECT_FALSE(run.loop);
    EXPECT_EQ(run.silencedTrack, -1);
}

TEST_F(RealtimeRecorderTest, LoopNeedsStartAndEndAndModeZero) {
    SRealtimeRecordSettings& s = m_recorder.Settings();
    s.startChecked = s.endChecked = s.loopChecked = true;
    s.startTick = 480;
    s.endTick = 1920;
    m_recorder.StartRecording();
    EXPECT_TRUE(m_host.m_runs.back().loop);
    EXPECT_EQ(m_host.m_runs.back().loopStartTick, 480);
    EXPECT_EQ(m_recorder.AdjustNoteTick(1920 + 100), 480 + 100);
    EXPECT_EQ(m_recorder.AdjustNoteTick(1919), 1919);
    s.mode = 2;
    m_recorder.StartRecording();
    EXPECT_FALSE(m_host.m_runs.back().loop);
    EXPECT_EQ(m_host.m_thru, (std::vector<bool>{false})) << "multi-channel takes switch the MIDI thru off";
    m_host.StopPlayback();
    EXPECT_EQ(m_host.m_thru, (std::vector<bool>{false, true}));
}

TEST_F(RealtimeRecorderTest, AnEmptyTakeIsHandedOnOnceAndAStopWithoutTakeHandsNothing) {
    m_recorder.StartRecording();
    EXPECT_TRUE(m_recorder.IsRecording());
    m_recorder.OnBeforeEdit();
    EXPECT_FALSE(m_recorder.IsRecording());
    ASSERT_EQ(m_host.m_commands.size(), 1u);
    EXPECT_EQ(m_host.m_commands[0]->GetName(), CString("リアルタイム録音"));
    EXPECT_FALSE(m_recorder.OnPlaybackStopped());
    EXPECT_EQ(m_host.m_commands.size(), 1u);
}

TEST_F(RealtimeRecorderTest, NoteModifySoundsTheReplacementsOnTheTracksChannelOnlyWhileTheThruIsActive) {
    m_host.m_song.InsertTrack(0);
    CTrack* track = m_host.m_song.InsertTrack(1);
    m_host.m_song.SetCurrentTrackIndex(1);
    ASSERT_EQ(m_host.m_song.GetCurrentTrack(), track);
    track->SetChannel(5);
    for (int key : {60, 64})
        track->InsertEvent(960, std::make_unique<CEventNote>(key, 100, 240));
    m_recorder.Settings().mode = 1;
    m_recorder.Settings().countIn = 0;
    m_recorder.Settings().startChecked = false;
    auto on = [](BYTE status, BYTE key, BYTE velocity) {
        return static_cast<DWORD>(status) | static_cast<DWORD>(key) << 8 | static_cast<DWORD>(velocity) << 16;
    };
    for (bool active : {true, false}) {
        m_host.m_thruActive = active;
        m_host.m_sent.clear();
        m_host.m_position = 960;
        m_recorder.StartRecording();
        m_recorder.OnShortMessage(nullptr, on(0x90, 72, 90));
        m_recorder.OnShortMessage(nullptr, on(0xB0, 7, 100)); // not declared: not recorded, echoed
        m_recorder.OnShortMessage(nullptr, on(0x80, 72, 0));
        m_recorder.OnShortMessage(nullptr, on(0x90, 50, 90)); // the same chord again, held at the stop
        m_host.StopPlayback();
        const std::vector<DWORD> expected =
            active ? std::vector<DWORD>{on(0x95, 60, 90), on(0x95, 64, 90), on(0xB5, 7, 100),
                                        on(0x85, 60, 0),  on(0x85, 64, 0),  on(0x95, 60, 90),
                                        on(0x95, 64, 90), on(0x85, 60, 0),  on(0x85, 64, 0)}
                   // Held keys are silenced whatever the echo setting.
                   : std::vector<DWORD>{on(0x85, 60, 0), on(0x85, 64, 0)};
        EXPECT_EQ(m_host.m_sent, expected) << (active ? "thru active" : "thru inactive");
    }
}
