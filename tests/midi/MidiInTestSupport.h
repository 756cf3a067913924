#pragma once

// Helpers of the MIDI input tests: a backend of fake input devices that a test feeds as a
// device's input thread would, a host with a song of two playing tracks on two capture devices,
// and a listener that writes down what reaches it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "midi/MidiInDeviceManager.h"
#include "midi/MidiInEventListener.h"
#include "midi/MidiInHost.h"
#include "midi/MidiOutCaptureDevice.h"
#include "platform/core/MessageSink.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInQueue.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "tests/midi/HexBytes.h"

namespace midi_in_test {

// Input devices only; each open device has its own sink. Devices named in m_broken refuse to open.
class CFakeInputBackend : public CMidiBackend {
public:
    explicit CFakeInputBackend(std::vector<CString> names) : m_names(std::move(names)) {}

    bool Start(CString&) override { return true; }
    bool IsRunning() const override { return true; }
    void ListOutputs(std::vector<SMidiDeviceInfo>&) override {}
    void ListInputs(std::vector<SMidiDeviceInfo>& devices) override {
        for (const CString& name : m_names) {
            SMidiDeviceInfo device;
            device.name = name;
            device.address = name.Str();
            devices.push_back(device);
        }
    }
    std::unique_ptr<CMidiOutConnection> OpenOutput(const SMidiDeviceInfo&, MMRESULT& result) override {
        result = MMSYSERR_BADDEVICEID;
        return nullptr;
    }
    std::unique_ptr<CMidiInConnection> OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                 MMRESULT& result) override {
        if (m_broken.count(device.address)) {
            result = MMSYSERR_ALLOCATED;
            return nullptr;
        }
        result = MMSYSERR_NOERROR;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sinks[device.address] = sink;
        ++m_opens[device.address];
        return std::make_unique<CIn>(*this, device.address);
    }

    // As the device's input thread would: a piece of its byte stream.
    void Feed(const std::string& device, const std::vector<BYTE>& bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_sinks.find(device);
        if (found != m_sinks.end())
            found->second->OnMidiInput(bytes.data(), static_cast<int>(bytes.size()),
                                       MidiMonotonicMicroseconds());
    }
    int OpenCount(const std::string& device) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_opens[device];
    }
    bool IsConnected(const std::string& device) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sinks.count(device) != 0;
    }

    std::set<std::string> m_broken;

private:
    class CIn : public CMidiInConnection {
    public:
        CIn(CFakeInputBackend& backend, std::string address)
            : m_backend(backend), m_address(std::move(address)) {}
        ~CIn() override {
            std::lock_guard<std::mutex> lock(m_backend.m_mutex);
            m_backend.m_sinks.erase(m_address);
        }

    private:
        CFakeInputBackend& m_backend;
        std::string m_address;
    };

    std::vector<CString> m_names;
    std::mutex m_mutex;
    std::map<std::string, CMidiInSink*> m_sinks;
    std::map<std::string, int> m_opens;
};

// A song with the conductor track 0, track 1 on port A channel 1 (current) and track 2 on port
// B channel 6; ports A and B are capture devices. Receive channel 1, application active.
class CInputTestHost : public ICindelHost, public IMidiInHost {
public:
    CInputTestHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->InsertTrack(1);
        CTrack* second = m_song->InsertTrack(2);
        second->SetPort(1);
        second->SetChannel(5);
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
        SetMidiInHost(this);
    }
    ~CInputTestHost() override {
        SetMidiInHost(nullptr);
        CCindelAccessor::SetHost(nullptr);
    }
    CInputTestHost(const CInputTestHost&) = delete;
    CInputTestHost& operator=(const CInputTestHost&) = delete;

    CCindelData* GetData() override { return m_song.get(); }
    CMidiOutDevice* GetOutputDevice(int port) override {
        return port >= 0 && port < 2 ? &m_ports[port] : nullptr;
    }
    bool IsInputChannel(BYTE channel) override { return channel == m_inputChannel; }
    bool IsApplicationActive() override { return m_active; }
    bool IsDefaultVelocityOn() override { return m_defaultVelocity; }

    // The short messages port recorded since the last call.
    std::vector<DWORD> Take(int port) {
        std::vector<DWORD> messages;
        for (int index = 0; index < m_ports[port].GetCount(); ++index)
            messages.push_back(m_ports[port].GetAt(index).m_message);
        m_ports[port].Clear();
        return messages;
    }

    std::unique_ptr<CCindelData> m_song;
    CMidiOutCaptureDevice m_ports[2];
    BYTE m_inputChannel = 0;
    bool m_active = true;
    bool m_defaultVelocity = false;
};

using midi_bytes::Hex;

// Writes down every call as a line: "short 643C90", "long F0 01 F7", "on 0 60 100", "off 0 60",
// "bend -8192". With decode the short messages also go through the base's decoding.
class CLoggingListener : public CMidiInEventListener {
public:
    explicit CLoggingListener(bool decode = false) : m_decode(decode) {}

    void OnShortMessage(HMIDIIN device, DWORD message) override {
        m_devices.push_back(device);
        if (m_decode)
            CMidiInEventListener::OnShortMessage(device, message);
        else
            m_log.push_back(FormatText("short %06X", static_cast<unsigned>(message)).Str());
    }
    void OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) override {
        m_devices.push_back(device);
        m_log.push_back("long " + Hex(data, length));
        m_longLengths.push_back(length);
    }
    void OnNoteOn(HMIDIIN, BYTE channel, BYTE key, BYTE velocity) override {
        m_log.push_back(FormatText("on %d %d %d", channel, key, velocity).Str());
    }
    void OnNoteOff(HMIDIIN, BYTE channel, BYTE key) override {
        m_log.push_back(FormatText("off %d %d", channel, key).Str());
    }
    void OnPitchBend(HMIDIIN, int value) override { m_log.push_back(FormatText("bend %d", value).Str()); }

    std::vector<std::string> Take() { return std::exchange(m_log, {}); }

    bool m_decode;
    std::vector<std::string> m_log;
    std::vector<HMIDIIN> m_devices;
    std::vector<DWORD> m_longLengths;
};

// Fake input devices "Keyboard", "Pads" and "Broken" (which refuses to open) in place of the
// system's; the listener is the manager's receiver. Every device a test opens must be released
// before the fixture ends.
class CMidiInFixture : public testing::Test {
protected:
    void SetUp() override {
        auto backend =
            std::make_unique<CFakeInputBackend>(std::vector<CString>{"Keyboard", "Pads", "Broken"});
        backend->m_broken.insert("Broken");
        m_backend = backend.get();
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::move(backend));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        Manager().SetReceiver(&m_listener);
    }
    void TearDown() override {
        EXPECT_EQ(Manager().GetOpenDeviceCount(), 0);
        Manager().SetReceiver(nullptr);
        CMidiInQueue::GetUserInterfaceQueue().Drain();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }

    static CMidiInDeviceManager& Manager() { return CMidiInDeviceManager::GetInstance(); }
    // What the user-interface thread does when the queue wakes it.
    static int Drain() { return CMidiInQueue::GetUserInterfaceQueue().Drain(); }

    CMessageRecorder m_messages;
    CFakeInputBackend* m_backend = nullptr;
    CLoggingListener m_listener;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};

} // namespace midi_in_test
