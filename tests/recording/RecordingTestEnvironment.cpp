// Every test of this folder runs with one application object on the offscreen platform and the
// MIDI event kinds registered, as the program has them.

#include <gtest/gtest.h>

#include "midi/MidiEventKinds.h"
#include "platform/gui/TestSupport.h"

namespace {

class CRecordingEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        EnsureGuiApplication();
        RegisterMidiEventKinds();
    }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CRecordingEnvironment);

} // namespace
