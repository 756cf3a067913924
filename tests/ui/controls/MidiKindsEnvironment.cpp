#include <gtest/gtest.h>

#include "midi/MidiEventKinds.h"

namespace {

// The macro trees create control-change events through the song's factory, whose kinds the
// program registers at start; so do these tests.
class CMidiKindsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { RegisterMidiEventKinds(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CMidiKindsEnvironment);

} // namespace
