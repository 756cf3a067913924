// Every test of this folder runs with one application object on the offscreen platform.

#include <gtest/gtest.h>

#include "platform/gui/TestSupport.h"

namespace {

class CGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureGuiApplication(); }
};

const ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new CGuiEnvironment);

} // namespace
