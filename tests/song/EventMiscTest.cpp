#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/BatchChangeInfo.h"
#include "song/EventListFilter.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/SelectionFilter.h"

namespace {

template <class T> std::unique_ptr<T> RoundTrip(const T& event) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    event.Write(file);
    memory.SeekToBegin();
    auto loaded = std::make_unique<T>();
    loaded->ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    return loaded;
}

} // namespace

TEST(EventMiscTest, ANewMeasureLinkReadsBarOneWithoutCorrection) {
    const CEventMeasureLink link;
    EXPECT_EQ(link.GetNameText(), CString("MeasureLink"));
    EXPECT_EQ(link.GetGateText(), CString("1"));
    EXPECT_EQ(link.GetValueText(), CString("0"));
    EXPECT_FALSE(link.IsZeroPaddedColumn(kColumnGate));
    EXPECT_TRUE(link.IsZeroPaddedColumn(kColumnTick));
    EXPECT_TRUE(link.IsAllowedInTrack(true));
    EXPECT_TRUE(link.IsMovable());
}

TEST(EventMiscTest, MeasureLinkColumnTextsAreBoundedAndExecuted) {
    CSongTestHost host;
    CMessageRecorder messages;
    CTrack* track = host.Current();
    track->InsertEvent(0, std::make_unique<CEventMeasureLink>());
    track->InsertEvent(480, std::make_unique<CEventEndOfTrack>());
    auto link = [&] { return static_cast<CEventMeasureLink*>(track->GetEvent(0)); };

    link()->SetGateText("0", 0);
    EXPECT_EQ(link()->GetLinkedBar(), 1);
    link()->SetGateText("@+4", 0);
    EXPECT_EQ(link()->GetLinkedBar(), 5);
    link()->SetValueText("100", 0);
    EXPECT_EQ(link()->GetKeyCorrection(), 60);
    link()->SetValueText("-55", 0);
    CCommand* command = nullptr;
    link()->SetValueNumber(-10, true, 0, 1, &command, false);
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(host.Command(command).m_executed);
    EXPECT_EQ(static_cast<CEventMeasureLink*>(host.Command(command).m_event.get())->GetKeyCorrection(), -60);
    EXPECT_EQ(link()->GetKeyCorrection(), -55);

    link()->SetGateText("   ", 0);
    ASSERT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(messages.m_boxes[0].text, CString("値または式を入力してください。"));
    EXPECT_EQ(link()->GetLinkedBar(), 5);
}

TEST(EventMiscTest, MeasureLinkBatchChangesAndFiltersUseBarAndCorrection) {
    CEventMeasureLink link;
    link.SetLinkedBar(4);
    link.SetKeyCorrection(10);
    link.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kSubtract, 10.0f), 1);
    EXPECT_EQ(link.GetLinkedBar(), 1);
    link.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kMultiply, 10.0f), 1);
    EXPECT_EQ(link.GetKeyCorrection(), 60);

    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kMeasureLink | CSelectionFilter::kValue | CSelectionFilter::kGate;
    filter.m_valueRange = CRange(60, 60);
    filter.m_gateRange = CRange(1, 1);
    EXPECT_TRUE(link.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kNote;
    EXPECT_FALSE(link.MatchesSelectionFilter(&filter, 0, nullptr));

    CEventListFilter list;
    EXPECT_TRUE(link.MatchesListFilter(&list));
    list.m_flags = CEventListFilter::kOn;
    EXPECT_FALSE(link.MatchesListFilter(&list));
    list.m_flags |= 1 << 10;
    EXPECT_TRUE(link.MatchesListFilter(&list));
}

TEST(EventMiscTest, StoredLinksAndRestsReadBackWithTheirValuesBounded) {
    CEventMeasureLink link;
    link.SetTick(960);
    link.SetLinkedBar(7);
    link.SetKeyCorrection(-12);
    EXPECT_TRUE(RoundTrip(link)->IsEqual(link));
    const CEventRest rest(64, 0, 240);
    EXPECT_TRUE(RoundTrip(rest)->IsEqual(rest));
    EXPECT_FALSE(rest.IsEqual(CEventNote(64, 0, 240)));

    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteByteChunk(CEventRest::kChunkKey, 200);
    file.WriteByteChunk(CEventRest::kChunkVelocity, 255);
    file.WriteDwordChunk(CEventRest::kChunkGate, 0xFFFFFFFF);
    memory.SeekToBegin();
    CEventRest damaged;
    damaged.ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    EXPECT_EQ(damaged.GetKey(), 127);
    EXPECT_EQ(damaged.GetVelocity(), 127);
    EXPECT_EQ(damaged.GetGate(), 0);
}

TEST(EventMiscTest, ARestBecomesANoteOnlyWithBothGateAndVelocity) {
    struct SCase {
        int velocity, gate;
        bool editGate;
        const char* text;
        int expectedType;
        int expectedGate, expectedVelocity;
    };
    const SCase cases[] = {
        {100, 100, true, "240", kEventTypeNote, 240, 100}, {0, 100, true, "240", kEventTypeRest, 240, 0},
        {100, 100, false, "0", kEventTypeRest, 100, 0},    {100, 0, false, "90", kEventTypeRest, 0, 90},
        {0, 120, false, "@+90", kEventTypeNote, 120, 90},  {0, 120, false, "300", kEventTypeNote, 120, 127},
    };
    for (const SCase& c : cases) {
        CSongTestHost host;
        CTrack* track = host.Current();
        track->InsertEvent(480, std::make_unique<CEventRest>(40, c.velocity, c.gate));
        auto* rest = static_cast<CEventRest*>(track->GetEvent(0));
        if (c.editGate)
            rest->SetGateText(c.text, 0);
        else
            rest->SetValueText(c.text, 0);
        const CEventBase* result = track->GetEvent(0);
        ASSERT_EQ(result->GetType(), c.expectedType) << c.text;
        EXPECT_EQ(result->GetTick(), 480);
        if (c.expectedType == kEventTypeNote) {
            const auto* note = static_cast<const CEventNote*>(result);
            EXPECT_EQ(note->GetGate(), c.expectedGate);
            EXPECT_EQ(note->GetVelocity(), c.expectedVelocity);
            EXPECT_EQ(note->GetKey(), 40);
        } else {
            const auto* changed = static_cast<const CEventRest*>(result);
            EXPECT_EQ(changed->GetGate(), c.expectedGate);
            EXPECT_EQ(changed->GetVelocity(), c.expectedVelocity);
        }
    }
}

TEST(EventMiscTest, ARestNeverMatchesAFilterThatNamesKinds) {
    const CEventRest rest(40, 64, 100);
    CSelectionFilter filter;
    EXPECT_TRUE(rest.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kValue;
    filter.m_valueRange = CRange(64, 64);
    EXPECT_TRUE(rest.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kNote | CSelectionFilter::kValue;
    EXPECT_FALSE(rest.MatchesSelectionFilter(&filter, 0, nullptr));
    CEventListFilter list;
    list.m_flags = CEventListFilter::kOn | 0xFFFE;
    EXPECT_FALSE(rest.MatchesListFilter(&list));
    EXPECT_FALSE(rest.IsAllowedInTrack(true));
    EXPECT_TRUE(rest.IsAllowedInTrack(false));
}

TEST(EventMiscTest, TypingOnTheEndOfTrackAppendsARestOrANote) {
    CSongTestHost host;
    CTrack* track = host.Current();
    track->SetDefaultGate(240);
    track->InsertEvent(960, std::make_unique<CEventEndOfTrack>());
    auto* end = static_cast<CEventEndOfTrack*>(track->GetEvent(0));
    EXPECT_TRUE(end->GetNameEditText(false, nullptr));
    EXPECT_FALSE(end->IsSelected());
    EXPECT_FALSE(end->IsMovable());
    EXPECT_EQ(end->Clone(), nullptr);

    end->SetNameText("0", 0);
    ASSERT_EQ(host.m_commands.size(), 1u);
    EXPECT_EQ(host.LastCommand().m_step, 240);
    EXPECT_EQ(host.LastCommand().m_tick, 960);
    ASSERT_EQ(track->GetEventCount(), 2);
    const auto* rest = static_cast<const CEventRest*>(track->GetEvent(0));
    ASSERT_EQ(rest->GetType(), kEventTypeRest);
    EXPECT_EQ(rest->GetKey(), 40);
    EXPECT_EQ(rest->GetVelocity(), 0);
    EXPECT_EQ(rest->GetGate(), 0);

    track->InsertEvent(0, std::make_unique<CEventNote>(64, 90, 120));
    end = static_cast<CEventEndOfTrack*>(track->GetEvent(track->GetEventCount() - 1));
    end->SetNameText("67", 2);
    ASSERT_EQ(host.m_commands.size(), 2u);
    const auto* note = static_cast<const CEventNote*>(track->GetEvent(2));
    ASSERT_EQ(note->GetType(), kEventTypeNote);
    EXPECT_EQ(note->GetKey(), 67);
    EXPECT_EQ(note->GetVelocity(), 90);
    EXPECT_EQ(note->GetGate(), 120);

    end->SetNameText("not a note", 3);
    EXPECT_EQ(host.m_commands.size(), 2u);
}

TEST(EventMiscTest, APenDrawPointIsNeverCopiedOrMoved) {
    CEventPenDraw point(3.5f);
    EXPECT_EQ(point.GetType(), kEventTypePenDraw);
    EXPECT_FLOAT_EQ(point.GetValue(), 3.5f);
    EXPECT_EQ(point.Clone(), nullptr);
    EXPECT_FALSE(point.IsMovable());
    EXPECT_FALSE(point.IsAllowedInTrack(false));
    EXPECT_EQ(point.GetMemorySize(), 0);
}
