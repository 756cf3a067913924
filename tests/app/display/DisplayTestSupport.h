#pragma once

// The tests of this folder meet the program as a user does: on a real X display (Xvfb) with a
// window manager (openbox), driven by xdotool and read back with xprop. The environment starts
// both before the application object exists and ends them after the last test; without Xvfb,
// openbox, xdotool or xprop every test is skipped.

#include <functional>
#include <string>
#include <vector>

// Whether the display and the window manager run (a test skips itself when not).
bool DisplayIsReady();
// Runs a command line of the display's tools and returns what it printed; the caller's event
// loop does not run meanwhile, so the tools may only send input and read properties.
std::string RunDisplayTool(const std::string& commandLine);
// Lets the application handle what the display sent until done answers true or the bound
// passes; true when done did. The bound is generous, reached only when the program fails.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000);
// The client windows from bottom to top, as the window manager stacks them.
std::vector<unsigned long> StackedClientWindows();
