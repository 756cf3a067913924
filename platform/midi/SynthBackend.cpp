#include "platform/midi/SynthBackend.h"

#include <fluidsynth.h>
#include <stdlib.h>

#include <algorithm>
#include <condition_variable>

#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/midi/AlsaBackend.h"
#include "platform/midi/MidiStreamParser.h"

namespace {
// How long offline rendering waits for a sound font that still loads, in milliseconds.
constexpr DWORD kOfflineFontWait = 30000;

std::mutex g_soundFontMutex;
CString g_soundFont;

// Library code says nothing on stderr; FluidSynth's complaints end here.
void SilenceFluidSynth() {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

class CSynthConnection : public CMidiOutConnection {
public:
    explicit CSynthConnection(CSynthBackend& backend) : m_backend(backend) {}

    bool SendShort(const BYTE* bytes, int length) override { return m_backend.PushShort(bytes, length); }
    bool SendShortAt(const BYTE* bytes, int length, std::uint64_t due) override {
        return m_backend.PushShort(bytes, length, due);
    }
    EWrite WriteBlock(const BYTE* data, int length) override {
        return WriteBlockAt(data, length, kMidiSendNow);
    }
    EWrite WriteBlockAt(const BYTE* data, int length, std::uint64_t due) override {
        const std::uint64_t ticket = m_backend.PushBlock(data, length, due);
        if (ticket == 0)
            return EWrite::kBusy;
        m_ticket.store(ticket, std::memory_order_release);
        return EWrite::kDone;
    }
    // Every connection plays to the one synthesizer, so a drop of one drops what all hold; only
    // playback drops, and it plays to the synthesizer through one device.
    void DropScheduled(std::uint64_t after) override { m_backend.DropScheduled(after); }
    // The synthesizer takes a system-exclusive message only whole.
    int GetBlockChunkLength() const override { return static_cast<int>(kMidiMaxBlockLength); }
    bool IsHardware() const override { return false; }
    std::uint64_t GetBlockTicket() const override { return m_ticket.load(std::memory_order_acquire); }
    bool IsBlockDelivered(std::uint64_t ticket) const override {
        return m_backend.GetBlockBytesApplied() >= ticket;
    }

private:
    CSynthBackend& m_backend;
    std::atomic<std::uint64_t> m_ticket{0};
};

// Applies the messages of a block: short ones at once, system-exclusive ones when complete.
class CBlockApplier : public IMidiStreamSink {
public:
    CBlockApplier(fluid_synth_t* synth, std::vector<BYTE>& sysEx, void (*applyShort)(void*, DWORD),
                  void* context)
        : m_synth(synth), m_sysEx(sysEx), m_applyShort(applyShort), m_context(context) {
        m_sysEx.clear();
    }
    void OnShortMessage(DWORD message) override { m_applyShort(m_context, message); }
    void OnSysExData(const BYTE* data, int length) override {
        m_sysEx.insert(m_sysEx.end(), data, data + length);
    }
    void OnSysExEnd() override {
        if (m_sysEx.size() >= 2 && m_sysEx.front() == 0xF0 && m_sysEx.back() == 0xF7)
            fluid_synth_sysex(m_synth, reinterpret_cast<const char*>(m_sysEx.data() + 1),
                              static_cast<int>(m_sysEx.size() - 2), nullptr, nullptr, nullptr, 0);
        m_sysEx.clear();
    }

private:
    fluid_synth_t* m_synth;
    std::vector<BYTE>& m_sysEx;
    void (*m_applyShort)(void*, DWORD);
    void* m_context;
};
} // namespace

void SetMidiSynthSoundFont(const CString& path) {
    std::lock_guard<std::mutex> lock(g_soundFontMutex);
    g_soundFont = path;
}

CString GetMidiSynthSoundFont() {
    std::lock_guard<std::mutex> lock(g_soundFontMutex);
    return g_soundFont;
}

void CSynthBackend::SSettingsDeleter::operator()(_fluid_hashtable_t* settings) const {
    delete_fluid_settings(settings);
}
void CSynthBackend::SSynthDeleter::operator()(_fluid_synth_t* synth) const {
    delete_fluid_synth(synth);
}
void CSynthBackend::SDriverDeleter::operator()(_fluid_audio_driver_t* driver) const {
    delete_fluid_audio_driver(driver);
}

CSynthBackend::CSynthBackend(bool offline) : m_offline(offline) {}

CSynthBackend::~CSynthBackend() {
    // The driver first: after its deletion the audio callback no longer runs.
    m_driver.reset();
    {
        std::lock_guard<std::mutex> lock(m_pumpMutex);
        m_pumpStopping = true;
    }
    m_pumpWake.notify_all();
    if (m_pump.joinable())
        m_pump.join();
    // A load cannot be interrupted; it reads only the presets' headers, so this wait is short. A
    // loader still waiting for its first message ends at once.
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_loaderStopping = true;
    }
    m_loadWake.notify_all();
    if (m_loader.joinable())
        m_loader.join();
    m_synth.reset();
    m_settings.reset();
}

bool CSynthBackend::Start(CString& failure) {
    failure.Empty();
    return true;
}

void CSynthBackend::ListOutputs(std::vector<SMidiDeviceInfo>& devices) {
    SMidiDeviceInfo device;
    device.name = kMidiSynthDeviceName;
    device.address = "synth";
    device.technology = MOD_SWSYNTH;
    devices.push_back(device);
}

void CSynthBackend::ListInputs(std::vector<SMidiDeviceInfo>&) {}

std::unique_ptr<CMidiOutConnection> CSynthBackend::OpenOutput(const SMidiDeviceInfo&, MMRESULT& result) {
    if (!m_synth && !StartSynthesizer()) {
        result = MMSYSERR_NOMEM;
        return nullptr;
    }
    result = MMSYSERR_NOERROR;
    return std::make_unique<CSynthConnection>(*this);
}

std::unique_ptr<CMidiInConnection> CSynthBackend::OpenInput(const SMidiDeviceInfo&, CMidiInSink*,
                                                            MMRESULT& result) {
    result = MMSYSERR_NOTSUPPORTED;
    return nullptr;
}

bool CSynthBackend::StartSynthesizer() {
    SilenceFluidSynth();
    m_settings.reset(new_fluid_settings());
    if (!m_settings)
        return false;
    fluid_settings_setnum(m_settings.get(), "synth.sample-rate", kSampleRate);
    // A General MIDI font holds far more samples than a song uses: read each when it is needed.
    fluid_settings_setint(m_settings.get(), "synth.dynamic-sample-loading", 1);
    m_synth.reset(new_fluid_synth(m_settings.get()));
    if (!m_synth) {
        m_settings.reset();
        return false;
    }
    m_blockScratch.resize(kMidiMaxBlockLength);
    m_sampleZeroTime.store(static_cast<std::int64_t>(MidiMonotonicMicroseconds()), std::memory_order_relaxed);
    m_sysExScratch.reserve(kMidiMaxBlockLength);

    CString soundFont = GetMidiSynthSoundFont();
    if (soundFont.IsEmpty())
        soundFont = kDefaultSoundFont;
    const std::string nativePath = ToNativePath(soundFont);
    // A file that is no sound font at all is told at once; reading a real one goes to the loader.
    bool loading = false;
    if (fluid_is_soundfont(nativePath.c_str())) {
        m_soundFont.store(ESoundFont::kLoading, std::memory_order_release);
        try {
            m_loader = std::thread([this, nativePath, soundFont] {
                {
                    std::unique_lock<std::mutex> lock(m_loaderMutex);
                    m_loadWake.wait(lock, [this] { return m_loadRequested.load() || m_loaderStopping; });
                    if (m_loaderStopping)
                        return;
                }
                LoadSoundFont(nativePath, soundFont);
            });
            loading = true;
        } catch (const std::system_error&) {
            // No thread to spare: load here, as the window would otherwise get no sound at all.
            m_soundFont.store(ESoundFont::kNone, std::memory_order_release);
            LoadSoundFont(nativePath, soundFont);
            loading = true;
        }
    }
    if (!loading) {
        m_soundFont.store(ESoundFont::kFailed, std::memory_order_release);
        OutputMessage(MB_ICONWARNING,
                      "内蔵シンセサイザーの音色ファイル「%s」を読み込めませんでした。音は出ません。",
                      soundFont.GetString());
    }

    if (!m_offline && !StartAudioDriver())
        OutputMessage(
            MB_ICONINFORMATION,
            "内蔵シンセサイザーの音声出力を開始できませんでした。音は出ませんが、演奏データは受け付けます。");
    if (!m_driver) {
        try {
            m_pump = std::thread([this] { PumpLoop(); });
        } catch (const std::system_error&) {
        }
    }
    return true;
}

void CSynthBackend::LoadSoundFont(const std::string& nativePath, const CString& shownPath) {
    // The consumers leave the synthesizer alone until the state leaves kLoading, so the load has
    // it to itself; the release store below hands the loaded font to them. No channel gets a
    // preset yet: each takes its program when it first sounds a note (ApplyShort), so that a
    // start-up reads no samples at all.
    const bool loaded = fluid_synth_sfload(m_synth.get(), nativePath.c_str(), 0) != FLUID_FAILED;
    // Told before the state changes, so that whoever waits for the font finds the line there.
    if (!loaded)
        OutputMessage(MB_ICONWARNING,
                      "内蔵シンセサイザーの音色ファイル「%s」を読み込めませんでした。音は出ません。",
                      shownPath.GetString());
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_soundFont.store(loaded ? ESoundFont::kLoaded : ESoundFont::kFailed, std::memory_order_release);
    }
    m_loaderDone.notify_all();
    m_pumpWake.notify_all();
}

void CSynthBackend::RequestSoundFont() {
    if (m_loadRequested.load(std::memory_order_acquire))
        return;
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_loadRequested.store(true, std::memory_order_release);
    }
    m_loadWake.notify_all();
}

bool CSynthBackend::WaitForSoundFont(DWORD milliseconds) {
    RequestSoundFont();
    std::unique_lock<std::mutex> lock(m_loaderMutex);
    return m_loaderDone.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return IsSoundFontSettled(); });
}

bool CSynthBackend::StartAudioDriver() {
    SilenceAlsaLibraryMessages();
    // FluidSynth's JACK driver would start a server of its own when none runs; it may only join one.
    setenv("JACK_NO_START_SERVER", "1", 1);
    fluid_settings_setint(m_settings.get(), "audio.jack.autoconnect", 1);
    for (const char* driver : {"pulseaudio", "pipewire", "alsa", "jack"}) {
        if (fluid_settings_setstr(m_settings.get(), "audio.driver", driver) != FLUID_OK)
            continue;
        m_driver.reset(new_fluid_audio_driver2(m_settings.get(), &CSynthBackend::AudioCallback, this));
        if (m_driver)
            return true;
    }
    return false;
}

// Runs on FluidSynth's audio thread; must not wait.
int CSynthBackend::AudioCallback(void* data, int frames, int effectCount, float* effects[], int outputCount,
                                 float* outputs[]) {
    auto* self = static_cast<CSynthBackend*>(data);
    // The driver hands over silent buffers: they stay silent while the font loads, and the
    // sample clock counts them, so that it goes on evenly afterwards.
    if (!self->IsSoundFontSettled()) {
        self->m_samplesRendered.fetch_add(static_cast<std::uint64_t>(std::max(frames, 0)),
                                          std::memory_order_relaxed);
        return FLUID_OK;
    }
    float* mixed[4] = {};
    if (effectCount == 0 && outputCount >= 2) {
        // Drivers without effect buffers: reverb and chorus go into the dry pair.
        mixed[0] = mixed[2] = outputs[0];
        mixed[1] = mixed[3] = outputs[1];
        effects = mixed;
        effectCount = 4;
    }
    if (!self->m_consumerMutex.try_lock()) {
        self->m_samplesRendered.fetch_add(static_cast<std::uint64_t>(std::max(frames, 0)),
                                          std::memory_order_relaxed);
        return fluid_synth_process(self->m_synth.get(), frames, effectCount, effects, outputCount, outputs);
    }
    // The sample clock follows the callbacks slowly, so that their jitter does not move the
    // messages; a jump (a stall of the driver, the first block) sets it anew.
    const std::uint64_t rendered = self->m_samplesRendered.load(std::memory_order_relaxed);
    const auto measured = static_cast<std::int64_t>(MidiMonotonicMicroseconds()) -
                          static_cast<std::int64_t>(rendered * 1000000u / kSampleRate);
    const std::int64_t estimate = self->m_sampleZeroTime.load(std::memory_order_relaxed);
    const std::int64_t difference = measured - estimate;
    if (!self->m_clockSet || difference > 20000 || difference < -20000) {
        self->m_sampleZeroTime.store(measured, std::memory_order_relaxed);
        self->m_clockSet = true;
    } else {
        self->m_sampleZeroTime.store(estimate + difference / 64, std::memory_order_relaxed);
    }
    self->m_blockLatency.store(frames, std::memory_order_relaxed);
    const int result = self->RenderScheduled(frames, effectCount, effects, outputCount, outputs);
    self->m_consumerMutex.unlock();
    return result;
}

int CSynthBackend::RenderScheduled(int frames, int effectCount, float* effects[], int outputCount,
                                   float* outputs[]) {
    constexpr int kMaxBuffers = 16;
    if (effectCount > kMaxBuffers || outputCount > kMaxBuffers)
        return fluid_synth_process(m_synth.get(), frames, effectCount, effects, outputCount, outputs);
    const std::uint64_t start = m_samplesRendered.load(std::memory_order_relaxed);
    int done = 0;
    int result = FLUID_OK;
    while (done < frames && result == FLUID_OK) {
        ApplyQueued(start + static_cast<std::uint64_t>(done));
        int piece = frames - done;
        if (!m_held.IsEmpty() && HeldSample(m_held.Front()) < start + static_cast<std::uint64_t>(frames))
            piece = static_cast<int>(HeldSample(m_held.Front()) - (start + static_cast<std::uint64_t>(done)));
        // FluidSynth renders in steps of 64 samples; a smaller piece would only cost time.
        piece = std::clamp(piece, std::min(64, frames - done), frames - done);
        float* effectPieces[kMaxBuffers];
        float* outputPieces[kMaxBuffers];
        for (int index = 0; index < effectCount; ++index)
            effectPieces[index] = effects[index] ? effects[index] + done : nullptr;
        for (int index = 0; index < outputCount; ++index)
            outputPieces[index] = outputs[index] ? outputs[index] + done : nullptr;
        result =
            fluid_synth_process(m_synth.get(), piece, effectCount, effectPieces, outputCount, outputPieces);
        done += piece;
    }
    m_samplesRendered.store(start + static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
    return result;
}

// The pump runs while no audio driver does, so that messages keep being taken.
void CSynthBackend::PumpLoop() {
    std::unique_lock<std::mutex> lock(m_pumpMutex);
    while (!m_pumpStopping) {
        m_pumpWake.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_pumpStopping; });
        if (!IsSoundFontSettled())
            continue;
        std::lock_guard<std::mutex> consumer(m_consumerMutex);
        // Offline the sample clock stands still between renderings: what is due by the next
        // rendered sample is taken, nothing later.
        ApplyQueued(m_offline ? m_samplesRendered.load(std::memory_order_relaxed)
                              : SampleAt(MidiMonotonicMicroseconds()));
    }
}

bool CSynthBackend::RenderOffline(short* samples, int frames) {
    if (!m_synth || m_driver || !samples || frames < 0 || !WaitForSoundFont(kOfflineFontWait))
        return false;
    std::lock_guard<std::mutex> consumer(m_consumerMutex);
    // In pieces between the held messages, each applied at its sample.
    const std::uint64_t start = m_samplesRendered.load(std::memory_order_relaxed);
    int done = 0;
    bool rendered = true;
    while (done < frames && rendered) {
        ApplyQueued(start + static_cast<std::uint64_t>(done));
        int piece = frames - done;
        if (!m_held.IsEmpty() && HeldSample(m_held.Front()) < start + static_cast<std::uint64_t>(frames))
            piece = static_cast<int>(HeldSample(m_held.Front()) - (start + static_cast<std::uint64_t>(done)));
        piece = std::clamp(piece, std::min(64, frames - done), frames - done);
        short* at = samples + static_cast<std::ptrdiff_t>(done) * 2;
        rendered = fluid_synth_write_s16(m_synth.get(), piece, at, 0, 2, at, 1, 2) == FLUID_OK;
        done += piece;
    }
    m_samplesRendered.store(start + static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
    return rendered;
}

std::uint64_t CSynthBackend::GetOfflineTime() const {
    return static_cast<std::uint64_t>(m_sampleZeroTime.load(std::memory_order_relaxed)) +
           m_samplesRendered.load(std::memory_order_relaxed) * 1000000u / kSampleRate;
}

std::uint64_t CSynthBackend::SampleAt(std::uint64_t due) const {
    const std::int64_t since =
        static_cast<std::int64_t>(due) - m_sampleZeroTime.load(std::memory_order_relaxed);
    const std::int64_t sample =
        since * kSampleRate / 1000000 + m_blockLatency.load(std::memory_order_relaxed);
    return static_cast<std::uint64_t>(std::max<std::int64_t>(sample, 1));
}

void CSynthBackend::DropScheduled(std::uint64_t after) {
    m_drop.Request(after, after == 0);
}

bool CSynthBackend::PushShort(const BYTE* bytes, int length, std::uint64_t due) {
    RequestSoundFont();
    SEvent event;
    // A message sent at once goes after whatever is due by now: a note-off that follows a stop
    // must not overtake the note-on it ends. Without an audio driver nothing has a sample yet.
    if (due != kMidiSendNow)
        event.stamp = due;
    else if (m_driver)
        event.stamp = MidiMonotonicMicroseconds();
    event.scheduled = due != kMidiSendNow;
    event.generation = m_drop.GetGeneration();
    for (int index = 0; index < length && index < 3; ++index)
        event.bytes[index] = bytes[index];
    event.length = static_cast<BYTE>(length);
    return m_events.TryPush(event);
}

std::uint64_t CSynthBackend::PushBlock(const BYTE* data, int length, std::uint64_t due) {
    RequestSoundFont();
    std::lock_guard<std::mutex> lock(m_blockWriterMutex);
    if (length <= 0 || m_blockBytes.GetWritable() < static_cast<size_t>(length))
        return 0;
    // The event goes first; the consumer waits at it until the bytes are there, which they are at
    // once, since the room was checked and only this writer adds bytes. Blocks leave the byte
    // ring in the order written, so none is due before the one written before it.
    SEvent event;
    if (due != kMidiSendNow)
        event.stamp = due;
    else if (m_driver)
        event.stamp = MidiMonotonicMicroseconds();
    event.stamp = std::max(event.stamp, m_lastBlockStamp);
    m_lastBlockStamp = event.stamp;
    event.scheduled = due != kMidiSendNow;
    event.generation = m_drop.GetGeneration();
    event.blockLength = static_cast<DWORD>(length);
    if (!m_events.TryPush(event))
        return 0;
    m_blockBytes.Write(data, static_cast<size_t>(length));
    m_blockBytesWritten += static_cast<std::uint64_t>(length);
    return m_blockBytesWritten;
}

void CSynthBackend::ApplyQueued(std::uint64_t until) {
    const CMidiDropRequest::SState drop = m_drop.Read();
    m_held.ApplyDrop(drop);
    while (SEvent* event = m_events.Peek()) {
        if (!m_held.Insert(*event, drop))
            break;
        m_events.Pop();
    }
    while (!m_held.IsEmpty() && HeldSample(m_held.Front()) <= until) {
        SEvent& event = m_held.Front();
        if (event.length > 0) {
            if (!event.dropped)
                ApplyShort(event.bytes, event.length);
        } else {
            const size_t length = event.blockLength;
            if (!m_blockBytes.Read(m_blockScratch.data(), length))
                return; // its bytes are still being written
            if (!event.dropped)
                ApplyBlock(m_blockScratch.data(), static_cast<int>(length));
            m_blockBytesApplied.fetch_add(length, std::memory_order_release);
        }
        m_held.PopFront();
    }
}

void CSynthBackend::ApplyShort(const BYTE* bytes, int length) {
    fluid_synth_t* synth = m_synth.get();
    const int channel = bytes[0] & 0x0F;
    const int data1 = length > 1 ? bytes[1] : 0;
    const int data2 = length > 2 ? bytes[2] : 0;
    switch (bytes[0] & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0x90:
        if (data2 > 0) {
            // A channel that no program change or reset has given a preset yet takes its program
            // (or its drum kit) now that it is first needed.
            if (!fluid_synth_get_channel_preset(synth, channel))
                fluid_synth_program_change(synth, channel, m_programs[channel]);
            fluid_synth_noteon(synth, channel, data1, data2);
        } else
            fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, data1);
        m_programs[channel] = static_cast<BYTE>(data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
        break;
    default:
        if (bytes[0] == 0xFF) {
            fluid_synth_system_reset(synth);
            m_programs.fill(0);
        }
        break;
    }
}

void CSynthBackend::ApplyBlock(const BYTE* data, int length) {
    CBlockApplier applier(
        m_synth.get(), m_sysExScratch,
        [](void* context, DWORD message) {
            const BYTE bytes[3] = {static_cast<BYTE>(message), static_cast<BYTE>(message >> 8),
                                   static_cast<BYTE>(message >> 16)};
            static_cast<CSynthBackend*>(context)->ApplyShort(bytes, MidiShortMessageLength(bytes[0]));
        },
        this);
    CMidiStreamParser parser;
    parser.Parse(data, length, applier);
    if (parser.IsInSysEx())
        applier.OnSysExEnd();
}
