#pragma once

// The built-in software synthesizer: FluidSynth with a General MIDI sound font, playing through
// FluidSynth's own audio drivers (PulseAudio, PipeWire, ALSA or JACK, the first that starts). It
// is always listed, so that a new user hears a song at once. Senders never call FluidSynth: their
// messages go through a lock-free queue that the audio callback applies before each block it
// renders. Without an audio driver the synthesizer still takes messages (a pump applies them),
// and RenderOffline renders its sound into memory.
//
// The sound font loads on a thread of its own, with FluidSynth's dynamic sample loading: only the
// presets' headers are read at once, and a program's samples when a channel first selects it. So
// opening the synthesizer never waits for the font and the program keeps only the samples it plays.
// The load starts with the first message sent (or the first wait for the font), not at the open:
// a program that starts and plays nothing keeps none of the font's headers (about 12 MB for the
// General MIDI font). Messages sent while the font loads stay queued and are applied, in order, as
// soon as it is there; a full queue refuses further messages as it always does.
//
// A message with a due time is applied at its sample: the audio callback keeps a sample clock
// (the count of samples rendered, tied to CLOCK_MONOTONIC by a slowly following estimate),
// holds each message until its sample comes and renders the block in pieces between them, one
// block after the due time, as JACK plays one period after it. FluidSynth starts what it is given
// at its next 64-sample step.

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/midi/MidiBackend.h"
#include "platform/midi/MidiEventQueue.h"
#include "platform/midi/MidiSchedule.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

class CSynthBackend : public CMidiBackend {
public:
    static constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
    static constexpr int kSampleRate = 44100;

    // offline: never start an audio driver; the sound comes only from RenderOffline.
    explicit CSynthBackend(bool offline = false);
    ~CSynthBackend() override;

    bool Start(CString& failure) override;
    bool IsRunning() const override { return true; }
    void ListOutputs(std::vector<SMidiDeviceInfo>& devices) override;
    void ListInputs(std::vector<SMidiDeviceInfo>& devices) override;
    std::unique_ptr<CMidiOutConnection> OpenOutput(const SMidiDeviceInfo& device, MMRESULT& result) override;
    std::unique_ptr<CMidiInConnection> OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                 MMRESULT& result) override;

    // Whether the synthesizer runs (made at the first open) and what it has.
    bool IsSynthesizerStarted() const { return m_synth != nullptr; }
    bool HasAudioDriver() const { return m_driver != nullptr; }
    // Whether the sound font is loaded: false while it still loads and after a failed load.
    bool HasSoundFont() const { return m_soundFont.load(std::memory_order_acquire) == ESoundFont::kLoaded; }
    // Starts the font's load if no message did, then waits until the sound font has loaded or
    // failed to; false when it still loads after the time.
    bool WaitForSoundFont(DWORD milliseconds);
    // Applies the queued messages, then renders frames of interleaved 16-bit stereo at kSampleRate.
    // Only while no audio driver runs; false otherwise or before the synthesizer started. Waits for
    // a sound font that still loads, since offline sound has no deadline.
    // Offline the sample clock stands still while nothing renders: the first sample that the
    // next RenderOffline renders is due at GetOfflineTime (microseconds of CLOCK_MONOTONIC).
    bool RenderOffline(short* samples, int frames);
    std::uint64_t GetOfflineTime() const;

    // For the connections: any thread, never blocking. due: microseconds of CLOCK_MONOTONIC, or
    // kMidiSendNow.
    bool PushShort(const BYTE* bytes, int length, std::uint64_t due = kMidiSendNow);
    // One block writer at a time; returns the total of block bytes written so far, 0 when full.
    std::uint64_t PushBlock(const BYTE* data, int length, std::uint64_t due = kMidiSendNow);
    // See CMidiOutConnection::DropScheduled.
    void DropScheduled(std::uint64_t after);
    std::uint64_t GetBlockBytesApplied() const { return m_blockBytesApplied.load(std::memory_order_acquire); }

private:
    struct SEvent {
        std::uint64_t stamp = 0; // the microsecond of CLOCK_MONOTONIC it is due at; 0 at once
        BYTE bytes[3] = {};
        BYTE length = 0; // 0: a block of blockLength bytes waits in m_blockBytes
        bool scheduled = false;
        bool dropped = false;
        DWORD blockLength = 0;
        std::uint32_t generation = 0;

        static bool IsEarlier(std::uint64_t first, std::uint64_t second) { return first < second; }
    };
    struct SSettingsDeleter {
        void operator()(_fluid_hashtable_t* settings) const;
    };
    struct SSynthDeleter {
        void operator()(_fluid_synth_t* synth) const;
    };
    struct SDriverDeleter {
        void operator()(_fluid_audio_driver_t* driver) const;
    };

    enum class ESoundFont { kNone, kLoading, kLoaded, kFailed };

    bool StartSynthesizer();
    // On the loader thread: reads the font into the synthesizer, then lets the queue flow.
    void LoadSoundFont(const std::string& nativePath, const CString& shownPath);
    // Whether the consumers may apply the queue: not while the loader works on the synthesizer.
    bool IsSoundFontSettled() const {
        return m_soundFont.load(std::memory_order_acquire) != ESoundFont::kLoading;
    }
    bool StartAudioDriver();
    // Lets the loader read the font; any thread, once cheap and then free.
    void RequestSoundFont();
    // The sample at which a due time falls (at least 1); any thread.
    std::uint64_t SampleAt(std::uint64_t due) const;
    // The sample at which a held message is applied, by the sample clock of the moment: messages
    // due at one microsecond go at one sample, in the order they came. The consumer's only.
    std::uint64_t HeldSample(const SEvent& event) const {
        return event.stamp == 0 ? 0 : SampleAt(event.stamp);
    }
    // With m_consumerMutex held: takes the queued events into m_held, then applies the held
    // ones due at or before sample until (all of them: UINT64_MAX).
    void ApplyQueued(std::uint64_t until = UINT64_MAX);
    // With m_consumerMutex held: renders frames, applying each held event at its sample.
    int RenderScheduled(int frames, int effectCount, float* effects[], int outputCount, float* outputs[]);
    void ApplyShort(const BYTE* bytes, int length);
    void ApplyBlock(const BYTE* data, int length);
    void PumpLoop();
    static int AudioCallback(void* data, int frames, int effectCount, float* effects[], int outputCount,
                             float* outputs[]);

    bool m_offline;
    std::unique_ptr<_fluid_hashtable_t, SSettingsDeleter> m_settings;
    std::unique_ptr<_fluid_synth_t, SSynthDeleter> m_synth;
    std::unique_ptr<_fluid_audio_driver_t, SDriverDeleter> m_driver;
    std::atomic<ESoundFont> m_soundFont{ESoundFont::kNone};
    std::mutex m_loaderMutex;
    std::condition_variable m_loaderDone;
    // The loader waits for the first message; both flags change under m_loaderMutex.
    std::atomic<bool> m_loadRequested{false};
    bool m_loaderStopping = false;
    std::condition_variable m_loadWake;
    std::thread m_loader;

    CMidiEventQueue<SEvent> m_events{8192};
    CMidiDropRequest m_drop;
    // The sample clock: samples rendered so far (written under m_consumerMutex), the time of
    // sample 0 by the latest estimate, and the length of the last audio block (the latency).
    std::atomic<std::uint64_t> m_samplesRendered{0};
    std::atomic<std::int64_t> m_sampleZeroTime{0};
    std::atomic<int> m_blockLatency{0};
    bool m_clockSet = false; // the audio callback's own
    CMidiByteRing m_blockBytes{2 * kMidiMaxBlockLength};
    std::mutex m_blockWriterMutex;
    std::uint64_t m_blockBytesWritten = 0;
    std::atomic<std::uint64_t> m_blockBytesApplied{0};

    // Taken by whoever applies the queue: the audio callback (try only), the pump, RenderOffline.
    std::mutex m_consumerMutex;
    std::vector<BYTE> m_blockScratch;
    CMidiScheduleBuffer<SEvent> m_held{8192};
    std::uint64_t m_lastBlockStamp = 0; // the block writer's own
    // Each channel's last program, for the channel's first note (the font loads without presets).
    std::array<BYTE, 16> m_programs{};
    std::vector<BYTE> m_sysExScratch;

    std::mutex m_pumpMutex;
    std::condition_variable m_pumpWake;
    bool m_pumpStopping = false;
    std::thread m_pump;
};
