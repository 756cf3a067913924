#include <gtest/gtest.h>

#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiEventKinds.h"
#include "platform/core/MessageSink.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

TEST(MidiEventKindsTest, ASongWithTheThreeKindsIsReadBackEventForEvent) {
    RegisterMidiEventKinds();
    CMessageRecorder messages;
    CMidiTestHost host;
    auto program = std::make_unique<CEventProgramChange>(5);
    program->SetVoiceName("Voice");
    host.Add(std::move(program), 0);
    host.Add(std::make_unique<CEventControlChange>(7, 0, 100), 10);
    auto exclusive = std::make_unique<CEventExclusive>();
    exclusive->SetDataText("f0h [ 41h ] f7h", nullptr);
    host.Add(std::move(exclusive), 20);

    CMemFile file;
    ASSERT_TRUE(host.m_song->Save(file, nullptr));
    file.SeekToBegin();
    CCindelData loaded;
    ASSERT_TRUE(loaded.Load(file, nullptr));
    const CTrack* track = loaded.GetTrack(1);
    ASSERT_NE(track, nullptr);
    const CTrack* original = host.Current();
    int compared = 0;
    for (int index = 0; index < original->GetEventCount(); ++index) {
        const CEventBase* event = original->GetEvent(index);
        if (event->GetType() < kEventTypeProgramChange || event->GetType() > kEventTypeExclusive)
            continue;
        ASSERT_LT(index, track->GetEventCount());
        EXPECT_TRUE(track->GetEvent(index)->IsEqual(*event)) << index;
        ++compared;
    }
    EXPECT_EQ(compared, 3);
    for (BYTE type : {kEventTypeProgramChange, kEventTypeControlChange, kEventTypeExclusive})
        EXPECT_EQ(CEventBase::CreateEvent(type)->GetType(), type);
}
