// The event kinds that live above the song model (program change, control change) reach the
// factory, the track and the song only through the registration hook; these stand-ins check
// what the song model itself does with them.

#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/EventNote.h"
#include "song/EventText.h"

namespace {

class CFakeProgramChange : public CEventBase {
public:
    CFakeProgramChange() = default;
    explicit CFakeProgramChange(const CString& voice) : m_voice(voice) {}
    int GetType() const override { return kEventTypeProgramChange; }
    std::unique_ptr<CEventBase> Clone() const override { return std::make_unique<CFakeProgramChange>(*this); }
    CString m_voice;
};

class CFakeControlChange : public CEventBase {
public:
    CFakeControlChange() = default;
    CFakeControlChange(int id, int value) : m_id(id), m_value(value) {}
    int GetType() const override { return kEventTypeControlChange; }
    void Write(CChunkFile& file) const override {
        CEventBase::Write(file);
        file.WriteDwordChunk(2001, static_cast<DWORD>(m_id));
        file.WriteDwordChunk(2002, static_cast<DWORD>(m_value));
    }
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override {
        if (id == 2001 && size >= 4)
            m_id = static_cast<int>(file.ReadDword());
        else if (id == 2002 && size >= 4)
            m_value = static_cast<int>(file.ReadDword());
        else
            CEventBase::ReadChunk(file, id, size);
    }
    int m_id = 0;
    int m_value = 0;
};

CString ReadVoice(const CEventBase& event) {
    return event.GetType() == kEventTypeProgramChange ? static_cast<const CFakeProgramChange&>(event).m_voice
                                                      : CString();
}

bool ReadControl(const CEventBase& event, int* id, int* value) {
    if (event.GetType() != kEventTypeControlChange)
        return false;
    const auto& control = static_cast<const CFakeControlChange&>(event);
    *id = control.m_id;
    *value = control.m_value;
    return true;
}

class RegisteredKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CEventBase::RegisterKind(kEventTypeProgramChange,
                                 [] { return std::unique_ptr<CEventBase>(new CFakeProgramChange); });
        CEventBase::RegisterKind(kEventTypeControlChange,
                                 [] { return std::unique_ptr<CEventBase>(new CFakeControlChange); });
        CEventBase::RegisterKindReaders(&ReadVoice, &ReadControl);
    }
    void TearDown() override {
        CEventBase::RegisterKind(kEventTypeProgramChange, nullptr);
        CEventBase::RegisterKind(kEventTypeControlChange, nullptr);
        CEventBase::RegisterKindReaders(nullptr, nullptr);
    }
};

std::unique_ptr<CTrack> RoundTrip(const CTrack& source) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    source.Write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    auto track = std::make_unique<CTrack>();
    track->ReadChunks(file, size);
    return track;
}

} // namespace

TEST_F(RegisteredKindsTest, RegisteredKindsAreCreatedStoredAndLoadedAndDroppedOnceRemoved) {
    EXPECT_EQ(CEventBase::CreateEvent(kEventTypeControlChange)->GetType(), kEventTypeControlChange);
    EXPECT_EQ(CEventBase::CreateEvent(kEventTypeExclusive), nullptr);
    CTrack track;
    track.InsertEvent(240, std::make_unique<CFakeControlChange>(7, 100));
    track.InsertEvent(480, std::make_unique<CEventText>("t"));
    const std::unique_ptr<CTrack> loaded = RoundTrip(track);
    ASSERT_EQ(loaded->GetEventCount(), 2);
    const auto* control = static_cast<const CFakeControlChange*>(loaded->GetEvent(0));
    ASSERT_EQ(control->GetType(), kEventTypeControlChange);
    EXPECT_EQ(control->GetTick(), 240);
    EXPECT_EQ(control->m_id, 7);
    EXPECT_EQ(control->m_value, 100);

    CEventBase::RegisterKind(kEventTypeControlChange, nullptr);
    EXPECT_EQ(CEventBase::CreateEvent(kEventTypeControlChange), nullptr);
    const std::unique_ptr<CTrack> without = RoundTrip(track);
    ASSERT_EQ(without->GetEventCount(), 1);
    EXPECT_EQ(without->GetEvent(0)->GetType(), kEventTypeText);
}

TEST_F(RegisteredKindsTest, AControllerValueIsTheLastOneAtOrBeforeTheTick) {
    CTrack track;
    track.InsertEvent(0, std::make_unique<CFakeControlChange>(7, 10));
    track.InsertEvent(480, std::make_unique<CFakeControlChange>(7, 20));
    track.InsertEvent(480, std::make_unique<CFakeControlChange>(7, 30));
    track.InsertEvent(960, std::make_unique<CFakeControlChange>(10, 1));
    track.InsertEvent(1920, std::make_unique<CFakeControlChange>(7, 40));
    track.InsertEvent(1920, std::make_unique<CEventNote>(60, 100, 10));
    struct SCase {
        int tick;
        int value;
    } const cases[] = {{0, 10}, {479, 10}, {480, 30}, {1000, 30}, {1919, 30}, {1920, 40}, {5000, 40}};
    for (const SCase& c : cases) {
        int value = -1;
        EXPECT_TRUE(track.FindControlChangeValue(c.tick, 7, &value)) << c.tick;
        EXPECT_EQ(value, c.value) << c.tick;
    }
    int value = -1;
    EXPECT_FALSE(track.FindControlChangeValue(900, 10, &value));
    EXPECT_TRUE(track.FindControlChangeValue(960, 10, &value));
    EXPECT_FALSE(track.FindControlChangeValue(5000, 11, &value));
    EXPECT_FALSE(track.FindControlChangeValue(-1, 7, &value));
    EXPECT_FALSE(CTrack().FindControlChangeValue(0, 7, &value));
}

TEST_F(RegisteredKindsTest, APlacedControlChangeGoesAfterTheOtherEventsAndBeforeTheNotes) {
    CTrack track;
    track.InsertEvent(0, std::make_unique<CEventText>("t"));
    track.InsertEvent(0, std::make_unique<CEventNote>(60, 100, 10));
    track.InsertEvent(0, std::make_unique<CEventNote>(64, 100, 10));
    EXPECT_EQ(track.InsertEventPlaced(0, std::make_unique<CFakeControlChange>(7, 1), 0), 1);
    EXPECT_EQ(track.InsertEventPlaced(0, std::make_unique<CFakeProgramChange>("P"), 0), 2);
    EXPECT_EQ(track.GetEvent(3)->GetType(), kEventTypeNote);
}

TEST_F(RegisteredKindsTest, ProgramNamesComeFromTheFirstProgramChangeAndReportOnlyChanges) {
    CSongTestHost host;
    CCindelData& song = *host.m_song;
    CTrack* track = host.Current();
    track->SetName("Bass");
    track->InsertEvent(0, std::make_unique<CFakeProgramChange>("Piano"));
    track->InsertEvent(0, std::make_unique<CFakeProgramChange>("Organ"));

    song.SetPendingUpdates(kUpdateProgramNames);
    EXPECT_EQ(song.RebuildDerivedLists(), DWORD(kUpdateProgramNames));
    EXPECT_EQ(track->GetProgramName(), CString("Piano"));
    EXPECT_EQ(track->GetDisplayName(true), CString("A1 Bass (Piano)"));
    song.SetPendingUpdates(kUpdateProgramNames);
    EXPECT_EQ(song.RebuildDerivedLists(), 0u);
    song.SetPendingUpdates(kUpdateMeasures);
    EXPECT_EQ(song.RebuildDerivedLists(), 0x1Bu);

    // Only the first 50 events are searched.
    std::unique_ptr<CEventBase> first = track->RemoveEvent(0);
    track->RemoveEvent(0);
    for (int i = 0; i < 50; ++i)
        track->InsertEvent(0, std::make_unique<CEventText>("t"));
    track->InsertEvent(0, std::move(first));
    EXPECT_EQ(track->GetEvent(50)->GetType(), kEventTypeProgramChange);
    song.SetPendingUpdates(kUpdateMeasures);
    EXPECT_EQ(song.RebuildDerivedLists(), 0x1Bu | kUpdateProgramNames);
    EXPECT_TRUE(track->GetProgramName().IsEmpty());
}

TEST(CindelAccessorTest, AnEventJumpLineReachesTheHostOrBecomesAPlainLine) {
    CMessageRecorder recorder;
    CCindelAccessor::OutputEventJumpLine(0x30, "plain", 1, 2);
    ASSERT_EQ(recorder.m_lines.size(), 1u);
    EXPECT_EQ(recorder.m_lines[0].text, CString("plain"));
    EXPECT_EQ(recorder.m_lines[0].iconFlags, 0x30u);

    struct CJumpHost : CSongTestHost {
        void OutputEventJumpLine(UINT, const CString& text, int track, int eventIndex) override {
            m_jump = text + FormatText(" %d %d", track, eventIndex);
        }
        CString m_jump;
    } host;
    CCindelAccessor::OutputEventJumpLine(0x30, "jump", 3, 4);
    EXPECT_EQ(host.m_jump, CString("jump 3 4"));
    EXPECT_EQ(recorder.m_lines.size(), 1u);
}
