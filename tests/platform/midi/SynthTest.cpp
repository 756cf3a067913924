#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Thread.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/SynthBackend.h"
#include "tests/platform/core/TempFolder.h"

namespace {
// Root mean square of interleaved stereo samples.
double Rms(const std::vector<short>& samples, size_t first, size_t count) {
    double sum = 0;
    for (size_t index = first; index < first + count; ++index)
        sum += static_cast<double>(samples[index]) * samples[index];
    return std::sqrt(sum / static_cast<double>(count));
}
} // namespace

class SynthTest : public testing::Test {
protected:
    void SetUp() override {
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        auto synth = std::make_unique<CSynthBackend>(true);
        m_synth = synth.get();
        backends.push_back(std::move(synth));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
    }
    void TearDown() override {
        if (m_out)
            midiOutClose(m_out);
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
        SetMidiSynthSoundFont("");
    }

    void Open() {
        ASSERT_EQ(midiOutGetNumDevs(), 1u);
        MIDIOUTCAPS caps;
        ASSERT_EQ(midiOutGetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NOERROR);
        EXPECT_STREQ(caps.szPname, kMidiSynthDeviceName);
        EXPECT_EQ(caps.wTechnology, MOD_SWSYNTH);
        ASSERT_EQ(midiOutOpen(&m_out, 0, nullptr, 0), MMSYSERR_NOERROR);
    }
    std::vector<short> Render(double seconds) {
        std::vector<short> samples(static_cast<size_t>(seconds * CSynthBackend::kSampleRate) * 2);
        EXPECT_TRUE(m_synth->RenderOffline(samples.data(), static_cast<int>(samples.size() / 2)));
        return samples;
    }

    CMessageRecorder m_messages;
    CSynthBackend* m_synth = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
    HMIDIOUT m_out = nullptr;
};

TEST_F(SynthTest, NotesSoundThroughTheBuiltInSynthesizerAndAResetSilencesThem) {
    if (!PathFileExists(CSynthBackend::kDefaultSoundFont))
        GTEST_SKIP() << "no General MIDI sound font (Debian package fluid-soundfont-gm)";
    Open();
    EXPECT_TRUE(m_synth->WaitForSoundFont(30000));
    EXPECT_TRUE(m_synth->HasSoundFont());
    EXPECT_FALSE(m_synth->HasAudioDriver());
    EXPECT_LT(Rms(Render(0.1), 0, 8820), 1.0) << "silent before the first note";

    ASSERT_EQ(midiOutShortMsg(m_out, 0x00C0), MMSYSERR_NOERROR); // piano
    for (DWORD key : {60u, 64u, 67u})
        ASSERT_EQ(midiOutShortMsg(m_out, 0x640090u | (key << 8)), MMSYSERR_NOERROR);
    midiOutShortMsg(m_out, 0x7F40B0); // the pedal holds them past a reset's note-offs unless released
    const std::vector<short> chord = Render(0.5);
    EXPECT_GT(Rms(chord, 0, chord.size()), 300.0);

    ASSERT_EQ(midiOutReset(m_out), MMSYSERR_NOERROR);
    // Held on by the pedal, the chord would still sound at about 200 here.
    const std::vector<short> after = Render(1.0);
    const size_t halfSecond = static_cast<size_t>(CSynthBackend::kSampleRate); // stereo samples
    EXPECT_LT(Rms(after, halfSecond, halfSecond), 20.0);
    EXPECT_TRUE(m_messages.m_lines.empty());
}

TEST_F(SynthTest, NotesSentWhileTheSoundFontLoadsWaitForItAndSound) {
    if (!PathFileExists(CSynthBackend::kDefaultSoundFont))
        GTEST_SKIP() << "no General MIDI sound font (Debian package fluid-soundfont-gm)";
    // At once after the open, while the loader still reads the font: a program change to one
    // whose samples are not read yet, and a note of it.
    Open();
    const bool sentWhileLoading = !m_synth->HasSoundFont();
    ASSERT_EQ(midiOutShortMsg(m_out, 0x0030C0), MMSYSERR_NOERROR); // strings
    ASSERT_EQ(midiOutShortMsg(m_out, 0x643C90), MMSYSERR_NOERROR);
    const std::vector<short> sound = Render(0.5);
    EXPECT_TRUE(m_synth->HasSoundFont());
    EXPECT_GT(Rms(sound, 0, sound.size()), 100.0) << (sentWhileLoading ? "sent while loading" : "sent after");
    EXPECT_TRUE(m_messages.m_lines.empty());
}

TEST_F(SynthTest, AChannelWithoutAProgramChangePlaysItsFirstProgramAndTheDrumChannelItsKit) {
    if (!PathFileExists(CSynthBackend::kDefaultSoundFont))
        GTEST_SKIP() << "no General MIDI sound font (Debian package fluid-soundfont-gm)";
    Open();
    // No channel has a preset after the load: each takes one with its first note.
    for (DWORD channel : {0u, 9u, 15u}) {
        ASSERT_EQ(midiOutShortMsg(m_out, 0x643C90u | channel), MMSYSERR_NOERROR);
        const std::vector<short> sound = Render(0.3);
        EXPECT_GT(Rms(sound, 0, sound.size()), 100.0) << "channel " << channel + 1;
        ASSERT_EQ(midiOutReset(m_out), MMSYSERR_NOERROR);
        Render(1.0);
    }
}

TEST_F(SynthTest, ABlockIsDoneOnceTheSynthesizerHasTakenItAndManyMessagesNeverJamIt) {
    Open();
    BYTE reset[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}; // General MIDI system on
    MIDIHDR header;
    header.lpData = reinterpret_cast<LPSTR>(reset);
    header.dwBufferLength = sizeof(reset);
    midiOutPrepareHeader(m_out, &header, sizeof(header));
    ASSERT_EQ(midiOutLongMsg(m_out, &header, sizeof(header)), MMSYSERR_NOERROR);
    // A bound only a hang reaches; how soon the pump takes a block is the benchmark's figure.
    const DWORD start = timeGetTime();
    while (!(std::atomic_ref<DWORD>(header.dwFlags).load() & MHDR_DONE) && timeGetTime() - start < 10000)
        Sleep(1);
    EXPECT_TRUE(header.dwFlags & MHDR_DONE);

    // Without an audio driver the pump keeps taking messages, so the queue never fills.
    for (int index = 0; index < 50000; ++index) {
        ASSERT_EQ(midiOutShortMsg(m_out, 0x0A07B0 | ((index % 16) << 16)), MMSYSERR_NOERROR) << index;
        if (index % 500 == 0)
            Sleep(10);
    }
}

TEST_F(SynthTest, AMissingSoundFontIsReportedOnceAndTheSynthesizerStillTakesMessages) {
    SetMidiSynthSoundFont("/nonexistent/folder/Missing.sf2");
    Open();
    EXPECT_FALSE(m_synth->HasSoundFont());
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_GE(m_messages.m_lines[0].text.Find("/nonexistent/folder/Missing.sf2"), 0);
    EXPECT_EQ(midiOutShortMsg(m_out, 0x643C90), MMSYSERR_NOERROR);
    EXPECT_LT(Rms(Render(0.2), 0, 17640), 1.0);
    midiOutClose(m_out);
    m_out = nullptr;
    ASSERT_EQ(midiOutOpen(&m_out, 0, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(m_messages.m_lines.size(), 1u);
}

// The header of a sound font and nothing after it, in folder: accepted at a glance, refused by
// the load.
CString WriteBrokenFont(const CTempFolder& folder) {
    const CString path = folder.File("Broken.sf2");
    std::ofstream file(ToNativePath(path), std::ios::binary);
    file.write("RIFF\x04\x00\x00\x00sfbkLIST", 16);
    return path;
}

TEST_F(SynthTest, AFontThatFailsToLoadIsReportedAndTheSynthesizerStillTakesMessages) {
    CTempFolder folder;
    const CString path = WriteBrokenFont(folder);
    SetMidiSynthSoundFont(path);
    Open();
    ASSERT_TRUE(m_synth->WaitForSoundFont(30000));
    EXPECT_FALSE(m_synth->HasSoundFont());
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_GE(m_messages.m_lines[0].text.Find("Broken.sf2"), 0);
    EXPECT_EQ(midiOutShortMsg(m_out, 0x643C90), MMSYSERR_NOERROR);
    EXPECT_LT(Rms(Render(0.2), 0, 17640), 1.0);
}

TEST_F(SynthTest, TheSoundFontIsReadAtTheFirstMessageNotAtTheOpen) {
    // A font that fails at once when it is read: its report shows when the load ran.
    CTempFolder folder;
    const CString path = WriteBrokenFont(folder);
    SetMidiSynthSoundFont(path);
    Open();
    // Time for a load at the open to show; none may have run.
    Sleep(300);
    EXPECT_TRUE(m_messages.m_lines.empty());
    ASSERT_EQ(midiOutShortMsg(m_out, 0x643C90), MMSYSERR_NOERROR);
    ASSERT_TRUE(m_synth->WaitForSoundFont(30000));
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_GE(m_messages.m_lines[0].text.Find("Broken.sf2"), 0);
}

TEST_F(SynthTest, AMessageWithADueTimeSoundsAtItsSampleAndADropSilencesWhatIsHeld) {
    if (!PathFileExists(CSynthBackend::kDefaultSoundFont))
        GTEST_SKIP() << "no General MIDI sound font (Debian package fluid-soundfont-gm)";
    Open();
    EXPECT_TRUE(m_synth->WaitForSoundFont(30000));
    ASSERT_EQ(midiOutShortMsg(m_out, 0x00C0), MMSYSERR_NOERROR); // piano
    // A note due 50 ms into the next rendering.
    ASSERT_EQ(midiOutScheduleShortMsg(m_out, 0x7F3C90, m_synth->GetOfflineTime() + 50000), MMSYSERR_NOERROR);
    const std::vector<short> sound = Render(0.3);
    // The first sample that is not silent: 50 ms = 2205 frames, FluidSynth starting a note at
    // its next 64-frame step.
    size_t onset = 0;
    while (onset < sound.size() && std::abs(sound[onset]) < 8)
        ++onset;
    const auto frame = static_cast<int>(onset / 2);
    EXPECT_GE(frame, 2205);
    EXPECT_LE(frame, 2205 + 64 + 64);

    // A note dropped before its time stays silent; one handed over after the drop sounds.
    ASSERT_EQ(midiOutReset(m_out), MMSYSERR_NOERROR);
    Render(1.0);
    const std::uint64_t again = m_synth->GetOfflineTime();
    ASSERT_EQ(midiOutScheduleShortMsg(m_out, 0x7F4390, again + 100000), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutDropScheduled(m_out, again + 50000), MMSYSERR_NOERROR);
    const std::vector<short> dropped = Render(0.3);
    EXPECT_LT(Rms(dropped, 0, dropped.size()), 1.0);
    ASSERT_EQ(midiOutScheduleShortMsg(m_out, 0x7F4390, m_synth->GetOfflineTime() + 10000), MMSYSERR_NOERROR);
    const std::vector<short> kept = Render(0.3);
    EXPECT_GT(Rms(kept, 0, kept.size()), 100.0);
}
