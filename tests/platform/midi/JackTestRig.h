#pragma once

// What every test that takes MIDI through JACK stands on: a dummy JACK server, a client of the
// test on it (JackTestClient.h), and a device registry over that server in place of the
// process's own. Stop puts the old registry back, closes the client and stops the server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/midi/JackBackend.h"
#include "platform/midi/Midi.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "tests/platform/midi/JackServer.h"
#include "tests/platform/midi/JackTestClient.h"

class CJackTestRig {
public:
    // Why a test is skipped on a machine without jackd.
    static constexpr const char* kMissing =
        "jackd is not installed (Debian package jackd2); the JACK tests need it";

    static bool IsInstalled() { return CJackTestServer::IsInstalled(); }
    // A registry whose only backend is JACK on server.
    static std::unique_ptr<CMidiDeviceRegistry> MakeRegistry(const std::string& server) {
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::make_unique<CJackBackend>(server));
        return std::make_unique<CMidiDeviceRegistry>(std::move(backends));
    }

    CJackTestRig() = default;
    CJackTestRig(const CJackTestRig&) = delete;
    CJackTestRig& operator=(const CJackTestRig&) = delete;
    ~CJackTestRig() { Stop(); }

    ::testing::AssertionResult Start() {
        if (!m_server.Start())
            return ::testing::AssertionFailure() << "jackd -d dummy did not start";
        m_client = std::make_unique<CJackTestClient>(m_server.GetName());
        if (!m_client->IsOpen())
            return ::testing::AssertionFailure() << "the test's JACK client did not open";
        m_previous = CMidiDeviceRegistry::ReplaceInstance(MakeRegistry(m_server.GetName()));
        m_started = true;
        return ::testing::AssertionSuccess();
    }
    void Stop() {
        if (m_started)
            CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
        m_started = false;
        m_client.reset();
        m_server.Stop();
    }

    // True from a successful Start to Stop.
    bool IsStarted() const { return m_started; }
    const std::string& ServerName() const { return m_server.GetName(); }
    CJackTestClient& Client() const { return *m_client; }
    // The output device, as the program lists it, that reaches the test's client; -1 for none.
    int FindClientOutputDevice() const {
        const std::string wanted = "JACK: " + m_client->GetName() + ":in";
        for (UINT id = 0; id < midiOutGetNumDevs(); ++id) {
            MIDIOUTCAPS caps;
            if (midiOutGetDevCaps(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR && wanted == caps.szPname)
                return static_cast<int>(id);
        }
        return -1;
    }

private:
    CJackTestServer m_server;
    std::unique_ptr<CJackTestClient> m_client;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
    bool m_started = false;
};
