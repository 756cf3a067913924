// The program's entry: the one application object, then the framework's start.

#include "app/CindelApp.h"

namespace {

CCindelApp g_application;

} // namespace

int main(int argc, char** argv) {
    CCindelApp::SetArguments(argc, argv);
    return AfxWinMain(argc, argv);
}
