#pragma once

// Helpers of the tests of midi/: a host with one song (conductor track 0 and the current track
// 1 on port A, channel 1), an instrument definition per port read from XML text, a capture
// device as every port's output, and property commands that swap their event into the track
// when executed, as the editing engine's command does.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ChunkFile.h"
#include "instruments/Module.h"
#include "instruments/XMLParser.h"
#include "midi/EventControlChange.h"
#include "midi/MidiOutCaptureDevice.h"
#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "tests/midi/HexBytes.h"
#include "tests/song/PropertyTestHost.h"

namespace midi_test {

// A definition named "Test" with the given body inside its ModuleData element.
inline std::unique_ptr<CModule> ReadModule(const std::string& body) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<ModuleData Name=\"Test\">\n" +
                             body + "\n</ModuleData>\n";
    auto module = std::make_unique<CModule>();
    CXMLParser root;
    EXPECT_TRUE(root.LoadFromMemory(text.data(), static_cast<int>(text.size())))
        << Cp932ToUtf8(CXMLParser::GetErrorText());
    module->ReadDocument(root, "Test.xml");
    return module;
}

// A definition with the given "ccm" elements.
inline std::unique_ptr<CModule> ReadMacros(const std::string& macros) {
    return ReadModule("<ControlChangeMacroList>\n" + macros + "\n</ControlChangeMacroList>");
}

inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (const int value : values)
        bytes.push_back(static_cast<BYTE>(value));
    return bytes;
}

using midi_bytes::Hex;

class CMidiTestHost : public CPropertyTestHost {
public:
    // Puts event into the current track and answers its index.
    int Add(std::unique_ptr<CEventBase> event, int tick = 0) {
        return Current()->InsertEvent(tick, std::move(event));
    }
    CEventBase* Event(int index) { return Current()->GetEvent(index); }
    void SetModule(int port, const CModule* module) { m_modules[port & 15] = const_cast<CModule*>(module); }
    // What the capture device recorded since the last call, as wire bytes.
    std::vector<BYTE> TakeBytes() {
        std::vector<BYTE> bytes = m_capture.GetBytes();
        m_capture.Clear();
        return bytes;
    }
    SCommand* LastCommand() { return m_commands.empty() ? nullptr : &m_commands.back(); }

    CMidiOutDevice* GetOutputDevice(int) override { return &m_capture; }
    CModule* GetPortModule(int port) override { return m_modules[port & 15]; }
    bool PCFrom0() override { return m_pcFrom0; }
    void ShowEventPropertyDialog(CEventBase* event, int eventIndex, int trackIndex) override {
        m_shownDialog = event;
        m_shownDialogIndex = eventIndex;
        m_shownDialogTrack = trackIndex;
    }
    bool ApplyControlChangeEdit(int eventIndex, int macroId, bool setValue, const CString& valueText,
                                bool setGate, const CString& gateText, int trackIndex, CCommand** out,
                                bool audition) override {
        return ApplyControlChangeEditText(eventIndex, macroId, setValue, valueText, setGate, gateText,
                                          trackIndex, out, audition);
    }

    CMidiOutCaptureDevice m_capture;
    CModule* m_modules[16] = {};
    bool m_pcFrom0 = false;
    CEventBase* m_shownDialog = nullptr;
    int m_shownDialogIndex = -1;
    int m_shownDialogTrack = -1;
};

// Performs event on the current track's port and channel, as an audition does.
inline std::vector<BYTE> PerformBytes(CMidiTestHost& host, CEventBase& event) {
    host.TakeBytes();
    CCindelAccessor::SendEvent(&event);
    return host.TakeBytes();
}

// The chunk round trips into an existing event.
using ::LoadChunks;
using ::StoreAndLoad;

} // namespace midi_test
