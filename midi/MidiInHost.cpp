#include "midi/MidiInHost.h"

namespace {

IMidiInHost g_defaultHost;
IMidiInHost* g_host = nullptr;

} // namespace

bool IMidiInHost::IsInputChannel(BYTE channel) {
    return channel == 0;
}

bool IMidiInHost::IsApplicationActive() {
    return true;
}

bool IMidiInHost::IsDefaultVelocityOn() {
    return false;
}

void SetMidiInHost(IMidiInHost* host) {
    g_host = host;
}

IMidiInHost* GetMidiInHost() {
    return g_host ? g_host : &g_defaultHost;
}
