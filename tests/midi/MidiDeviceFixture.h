#pragma once

// A device list of fake devices in place of the system's for the device and port tests. Every
// device a test opens must be released before the fixture ends.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "midi/MidiOutDeviceManager.h"
#include "platform/core/MessageSink.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "tests/platform/midi/FakeMidiBackend.h"

class CMidiDeviceFixture : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<CFakeMidiBackend>(
            std::vector<CString>{"Port One", "Port Two", "Microsoft GS Wavetable Synth"});
        m_backend = backend.get();
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::move(backend));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
    }
    void TearDown() override {
        EXPECT_EQ(CMidiOutDeviceManager::GetInstance().GetOpenDeviceCount(), 0);
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }

    CMidiOutDeviceManager& Manager() { return CMidiOutDeviceManager::GetInstance(); }

    CMessageRecorder m_messages;
    CFakeMidiBackend* m_backend = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};
