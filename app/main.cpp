// The program's entry: the one application object, then the framework's start.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CindelApp.h"

namespace {

CCindelApp g_application;

bool NonEmpty(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The window system's platforms need a display; the others (offscreen, vnc...) do not.
bool NeedsDisplay(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            platform = argv[i + 1];
    if (!platform || !*platform)
        return true;
    return std::strncmp(platform, "xcb", 3) == 0 || std::strncmp(platform, "wayland", 7) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (NeedsDisplay(argc, argv) && !NonEmpty("DISPLAY") && !NonEmpty("WAYLAND_DISPLAY")) {
        std::fputs("cindel: needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)\n", stderr);
        return 1;
    }
    CCindelApp::SetArguments(argc, argv);
    return AfxWinMain(argc, argv);
}
