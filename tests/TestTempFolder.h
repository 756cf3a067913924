#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// A pattern for mkdtemp or mkstemp: a name of its own below TMPDIR. Every test process points
// TMPDIR at a folder of its own that is removed when the process ends (TestRunFolder.cpp), so
// nothing a test leaves there outlives it or meets another run's files.
inline std::string TempPattern(const char* prefix) {
    return ::testing::TempDir() + prefix + "XXXXXX";
}
