#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "foundation/HostServices.h"
#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"
#include "tests/platform/midi/FakeMidiBackend.h"

namespace {

// Port A on a fake device with the General MIDI definition, whose volume and pan sync "last".
class DeviceStateTest : public CFakePortsAppTest {
protected:
    void SetUp() override {
        CFakePortsAppTest::SetUp();
        CCindelData* song = View().GetData();
        while (song->GetTrackCount() > 1)
            song->RemoveTrack(1);
        for (int i = 0; i < 3; ++i) {
            CTrack* track = song->InsertTrack(1 + i);
            track->SetPort(0);
            track->SetChannel(0);
            track->SetDeviceStateMode(1);
            track->InsertEvent(3840, std::make_unique<CEventEndOfTrack>());
        }
        m_backend->m_recorder.Take();
    }

    std::vector<std::vector<BYTE>> Sent() {
        std::vector<std::vector<BYTE>> messages;
        for (auto& write : m_backend->m_recorder.Take())
            messages.push_back(write.bytes);
        return messages;
    }
};

} // namespace

TEST_F(DeviceStateTest, TheLatestProgramAndControllerValuesUpToThePositionAreSent) {
    CCindelData* song = View().GetData();
    song->GetTrack(1)->InsertEvent(0, std::make_unique<CEventProgramChange>(5));
    song->GetTrack(2)->InsertEvent(960, std::make_unique<CEventProgramChange>(9));
    song->GetTrack(1)->InsertEvent(0, std::make_unique<CEventControlChange>(7, 0, 90));
    song->GetTrack(2)->InsertEvent(1920, std::make_unique<CEventControlChange>(7, 0, 64));
    // One tick after the position: not in force yet.
    song->GetTrack(1)->InsertEvent(1921, std::make_unique<CEventControlChange>(7, 0, 1));
    // A track that does not take part.
    song->GetTrack(3)->SetDeviceStateMode(0);
    song->GetTrack(3)->InsertEvent(1000, std::make_unique<CEventProgramChange>(20));
    View().StorePlayPosition(1920, nullptr);
    View().MatchMidiDeviceState();
    const std::vector<std::vector<BYTE>> sent = Sent();
    // The program change (perhaps with bank selects before it), then volume 64.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], (std::vector<BYTE>{0xC0, 8}));
    EXPECT_EQ(sent.back(), (std::vector<BYTE>{0xB0, 7, 64}));
}

TEST_F(DeviceStateTest, AutomaticMatchingRunsWhenThePositionChanges) {
    View().GetData()->GetTrack(1)->InsertEvent(0, std::make_unique<CEventControlChange>(7, 0, 30));
    View().GetSettings().autoSyncMidiState = true;
    View().SetPlayPosition(960, TRUE, nullptr, FALSE);
    const std::vector<std::vector<BYTE>> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::vector<BYTE>{0xB0, 7, 30}));
    View().SetPlayPosition(960, TRUE, nullptr, FALSE);
    EXPECT_TRUE(Sent().empty());
}
