// Reads any bytes as a position and as a length text in a song with a change of time signature
// and a variable: neither may crash, hang or overflow, with beats shown or not.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventSignature.h"
#include "song/TimeText.h"
#include "song/Track.h"

namespace {

class CFuzzHost : public ICindelHost {
public:
    CFuzzHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->GetTrack(0)->InsertEvent(7680, std::make_unique<CEventTimeSignature>(7, 8));
        m_song->SetPendingUpdates(kUpdateAll);
        m_song->RebuildDerivedLists();
        m_song->GetVariables()->SetValue("x", 1e30f);
        CCindelAccessor::SetHost(this);
    }
    CCindelData* GetData() override { return m_song.get(); }
    bool UseBeat() override { return m_useBeat; }

    std::unique_ptr<CCindelData> m_song;
    bool m_useBeat = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CFuzzHost host;
    static CMessageRecorder messages;
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const bool useBeat : {true, false}) {
        host.m_useBeat = useBeat;
        int tick = 0;
        ParseTimeText(&tick, text, true);
        int length = 0;
        ParseLengthText(9000, &length, text);
    }
    messages.Clear();
    return 0;
}
