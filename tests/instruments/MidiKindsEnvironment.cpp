#include <gtest/gtest.h>

#include "midi/MidiEventKinds.h"

namespace {

// Templates and default songs create control-change and program-change events through the
// song's factory; the program registers those kinds at start, and so do these tests.
class CMidiKindsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { RegisterMidiEventKinds(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CMidiKindsEnvironment);

} // namespace
