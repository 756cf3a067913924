// A whole import as its own process, for timing against other programs' whole runs: reads the
// Standard MIDI File named on the command line into a song, with the General MIDI definition on
// every port, and prints the number of tracks and events. Exit status 1 when the import fails.

#include <cstdio>

#include "instruments/Module.h"
#include "midi/SmfSerializer.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

class CToolHost : public ICindelHost {
public:
    CToolHost() { m_module.Load(CINDEL_GM_MODULE); }
    CModule* GetPortModule(int) override { return &m_module; }

private:
    CModule m_module;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s file.mid\n", argv[0]);
        return 2;
    }
    CToolHost host;
    CCindelAccessor::SetHost(&host);
    // Warnings and errors are kept, not shown; the first error box goes to standard error.
    CMessageRecorder messages;
    CCindelData song;
    CSerializerSMF serializer;
    const bool loaded = serializer.Load(&song, argv[1]);
    CCindelAccessor::SetHost(nullptr);
    if (!loaded) {
        if (!messages.m_boxes.empty())
            std::fprintf(stderr, "%s\n", messages.m_boxes[0].text.GetString());
        return 1;
    }
    long events = 0;
    for (int t = 0; t < song.GetTrackCount(); ++t)
        events += song.GetTrack(t)->GetEventCount();
    std::printf("%d tracks, %ld events\n", song.GetTrackCount(), events);
    return 0;
}
