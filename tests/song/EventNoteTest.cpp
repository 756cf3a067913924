#include <gtest/gtest.h>

#include "platform/core/MessageSink.h"
#include "song/BatchChangeInfo.h"
#include "song/EventListFilter.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
#include "song/SelectionFilter.h"
#include "tests/song/EventTestHost.h"

namespace {

class EventNoteTest : public ::testing::Test {
protected:
    void SetUp() override { GetNoteNameSettings() = SNoteNameSettings(); }
    void TearDown() override { GetNoteNameSettings() = SNoteNameSettings(); }

    // A note at tick 480 of the current track; answers its index.
    int AddNote(int key = 60, int velocity = 100, int gate = 240) {
        return m_host.Add(m_host.Current(), 480, std::make_unique<CEventNote>(key, velocity, gate));
    }
    CEventBase* EventAt(int index) { return m_host.Current()->GetEvent(index); }
    const CEventNote* NoteAt(int index) {
        CEventBase* event = EventAt(index);
        return event->GetType() == kEventTypeNote ? static_cast<const CEventNote*>(event) : nullptr;
    }

    CEventTestHost m_host;
    CMessageRecorder m_messages;
};

TEST_F(EventNoteTest, SettersAndConstructorsClampIntoRange) {
    CEventNote note;
    EXPECT_EQ(note.GetKey(), 40);
    EXPECT_EQ(note.GetVelocity(), 100);
    EXPECT_EQ(note.GetGate(), 100);
    EXPECT_TRUE(note.IsVisible());
    note.SetGate(0);
    EXPECT_EQ(note.GetGate(), 1);
    note.SetGate(70000);
    EXPECT_EQ(note.GetGate(), 65535);
    note.SetVelocity(128);
    EXPECT_EQ(note.GetVelocity(), 127);
    note.SetVelocity(-3);
    EXPECT_EQ(note.GetVelocity(), 1);
    note.SetKey(300);
    EXPECT_EQ(note.GetKey(), 127);
    const CEventNote made(-1, 0, -5);
    EXPECT_EQ(made.GetKey(), 0);
    EXPECT_EQ(made.GetVelocity(), 1);
    EXPECT_EQ(made.GetGate(), 1);
}

TEST_F(EventNoteTest, StoresItsChunksAndBoundsDamagedValues) {
    CEventNote note(61, 90, 1234);
    note.SetTick(960);
    note.SetVisible(false);
    auto loaded = StoreAndLoad(note);
    ASSERT_EQ(loaded->GetType(), kEventTypeNote);
    note.SetVisible(true); // the flag is never stored
    EXPECT_TRUE(loaded->IsEqual(note));

    auto damaged = LoadChunks(kEventTypeNote, [](CChunkFile& file) {
        file.WriteByteChunk(CEventNote::kChunkKey, 200);
        file.WriteByteChunk(CEventNote::kChunkVelocity, 0);
        file.WriteDwordChunk(CEventNote::kChunkGate, 0xFFFFFFFF);
        file.WriteChunk(CEventNote::kChunkVelocity, nullptr, 0); // too short to hold a byte
    });
    const auto* bounded = static_cast<const CEventNote*>(damaged.get());
    EXPECT_EQ(bounded->GetTick(), 10);
    EXPECT_EQ(bounded->GetKey(), 127);
    EXPECT_EQ(bounded->GetVelocity(), 1);
    EXPECT_EQ(bounded->GetGate(), 1);
}

TEST_F(EventNoteTest, EqualityNeedsANoteWithTheSameFields) {
    CEventNote note(60, 100, 240);
    EXPECT_TRUE(note.IsEqual(*note.Clone()));
    CEventNote other = note;
    other.SetVisible(false);
    EXPECT_FALSE(note.IsEqual(other));
    other = note;
    other.SetTick(1);
    EXPECT_FALSE(note.IsEqual(other));
    other = note;
    other.SetGate(241);
    EXPECT_FALSE(note.IsEqual(other));
    EXPECT_FALSE(note.IsEqual(CEventRest(60, 100, 240)));
}

TEST_F(EventNoteTest, AnswersItsTableOperations) {
    const CEventNote note;
    EXPECT_EQ(note.GetType(), 1);
    EXPECT_TRUE(note.IsMovable());
    EXPECT_TRUE(note.IsAllowedInTrack(false));
    EXPECT_FALSE(note.IsAllowedInTrack(true));
    EXPECT_EQ(note.GetUpdateFlags(), 0u);
    EXPECT_EQ(note.GetDescription(), "ノートイベントです。");
    EXPECT_TRUE(note.HasGate() && note.HasValue());
    CString text;
    EXPECT_TRUE(note.GetNameEditText(true, &text));
    EXPECT_EQ(text, "40");
    EXPECT_EQ(note.GetGateText(), "100");
    EXPECT_EQ(note.GetValueText(), "100");
    CEventListFilter filter;
    EXPECT_TRUE(note.MatchesListFilter(&filter));
    filter.m_flags = CEventListFilter::kOn;
    EXPECT_FALSE(note.MatchesListFilter(&filter));
    filter.m_flags |= 1 << 1;
    EXPECT_TRUE(note.MatchesListFilter(&filter));

    struct SCase {
        int m_column, m_stepKind, m_amount;
    } const cases[] = {{4, 0, 1}, {4, 2, 12}, {4, 3, -12}, {4, 4, 24}, {4, 5, -24}, {6, 2, 10}, {7, 5, -100}};
    for (const SCase& c : cases) {
        int amount = 0;
        bool relative = false;
        note.GetStepAmount(&amount, &relative, c.m_column, 1, c.m_stepKind);
        EXPECT_EQ(amount, c.m_amount) << c.m_column << " " << c.m_stepKind;
        EXPECT_TRUE(relative);
    }
    int amount = 7;
    bool relative = false;
    note.GetStepAmount(&amount, &relative, 4, 1, 6);
    EXPECT_EQ(amount, 7);
    EXPECT_FALSE(relative);
}

TEST_F(EventNoteTest, RhythmTracksShowTheDrumName) {
    m_host.m_drumNames.SetSize(128);
    m_host.m_drumNames[36] = "Kick";
    m_host.Current()->SetRhythm(true);
    m_host.Current()->ResolveDrumNames(false);
    CEventNote note(36, 100, 10);
    EXPECT_EQ(note.GetNameText(), "Kick");
    GetNoteNameSettings().m_visibleRhythmNoteNumber = true;
    EXPECT_EQ(note.GetNameText(), "[ 36] Kick");
    note.SetKey(37); // unnamed keys keep the note name
    EXPECT_EQ(note.GetNameText(), "C# 2 [ 37]");
}

TEST_F(EventNoteTest, TypedNamesReplaceTheNoteAndZeroMakesARest) {
    const int index = AddNote(50);
    EventAt(index)->SetNameText("a", index);
    EXPECT_EQ(NoteAt(index)->GetKey(), 69); // the default octave, not the note's own
    EventAt(index)->SetNameText("c#4", index);
    EXPECT_EQ(NoteAt(index)->GetKey(), 61);
    EXPECT_EQ(NoteAt(index)->GetTick(), 480);
    EventAt(index)->SetNameText("h4", index);
    EXPECT_EQ(m_host.ExecutedCount(), 2);
    EventAt(index)->SetNameText("0", index);
    ASSERT_EQ(EventAt(index)->GetType(), kEventTypeRest);
    EXPECT_TRUE(EventAt(index)->IsEqual([] {
        CEventRest rest(40, 0, 0);
        rest.SetTick(480);
        return rest;
    }()));
}

TEST_F(EventNoteTest, TypedGatesAndVelocitiesAreFormulasOverTheOldValue) {
    const int index = AddNote(60, 100, 240);
    EventAt(index)->SetGateText("@*2", index);
    EXPECT_EQ(NoteAt(index)->GetGate(), 480);
    EventAt(index)->SetValueText("@+100", index);
    EXPECT_EQ(NoteAt(index)->GetVelocity(), 127);
    EXPECT_EQ(m_host.m_defaults, (std::vector<CEventTestHost::SDefaults>{{-1, 480, 1}, {127, -1, 1}}));
    EventAt(index)->SetValueText("  ", index);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "値または式を入力してください。");
    EventAt(index)->SetGateText("1/0", index);
    EXPECT_EQ(m_host.ExecutedCount(), 2);

    EventAt(index)->SetGateText("@-480", index);
    ASSERT_EQ(EventAt(index)->GetType(), kEventTypeRest);
    EXPECT_TRUE(EventAt(index)->IsEqual([] {
        CEventRest rest(60, 127, 0);
        rest.SetTick(480);
        return rest;
    }()));
    const int second = AddNote(62, 90, 120);
    EventAt(second)->SetValueText("0", second);
    ASSERT_EQ(EventAt(second)->GetType(), kEventTypeRest);
    EXPECT_EQ(static_cast<const CEventRest*>(EventAt(second))->GetGate(), 120);
    EXPECT_EQ(static_cast<const CEventRest*>(EventAt(second))->GetVelocity(), 0);
}

TEST_F(EventNoteTest, NumericStepsClampAndHandTheirCommandOutWhenAsked) {
    const int index = AddNote(120, 100, 240);
    CCommand* command = nullptr;
    EventAt(index)->SetNameNumber(24, true, index, 1, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(m_host.ExecutedCount(), 0);
    EXPECT_EQ(static_cast<const CEventNote*>(m_host.m_commands[0].m_event.get())->GetKey(), 127);
    EXPECT_EQ(m_host.m_commands[0].m_trackIndex, 1);
    EventAt(index)->SetGateNumber(-1000, true, index, -1, nullptr);
    EXPECT_EQ(NoteAt(index)->GetGate(), 1);
    EventAt(index)->SetValueNumber(-1000, true, index, -1, nullptr, true);
    EXPECT_EQ(NoteAt(index)->GetVelocity(), 1);
    EXPECT_EQ(m_host.m_defaults.size(), 1u); // keepDefaults offers no velocity
    EventAt(index)->SetNameNumber(0x7FFFFFFF, true, index, -1, nullptr);
    EXPECT_EQ(NoteAt(index)->GetKey(), 127);
}

TEST_F(EventNoteTest, BatchRulesChangeInPlaceAndStayInRange) {
    CEventNote note(60, 100, 240);
    note.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kPercent, 50.0f), 1);
    EXPECT_EQ(note.GetGate(), 120);
    note.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kMultiply, 1e30f), 1);
    EXPECT_EQ(note.GetGate(), 65535);
    note.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kAdd, 27.9f), 1);
    EXPECT_EQ(note.GetVelocity(), 127);
    note.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kSubtract, 1e30f), 1);
    EXPECT_EQ(note.GetVelocity(), 1);
}

class EventNoteFilterTest : public EventNoteTest {
protected:
    // A selected chord C E G at tick 0 and a selected melody at 960, 1920 and 2880.
    void SetUp() override {
        for (int key : {64, 60, 67})
            m_host.Add(m_host.Current(), 0, std::make_unique<CEventNote>(key, 100, 240));
        for (int i = 0; i < 3; ++i)
            m_host.Add(m_host.Current(), 960 * (i + 1), std::make_unique<CEventNote>(70 + i, 100, 240));
        for (int i = 0; i < 6; ++i)
            EventAt(i)->SetSelectionState(kSelected);
    }
    std::vector<int> Matching(DWORD flags, int window) {
        CSelectionFilter filter;
        filter.m_flags = flags;
        filter.m_noteWindow = window;
        std::vector<int> keys;
        // The selection model asks the filter about the notes it selects.
        for (int i = 0; i < 6; ++i)
            if (EventAt(i)->GetSelectionState() != kNotSelected &&
                EventAt(i)->MatchesSelectionFilter(&filter, i, m_host.Current()))
                keys.push_back(NoteAt(i)->GetKey());
        return keys;
    }
};

TEST_F(EventNoteFilterTest, PicksTheHighestOrLowestNoteOfEachChord) {
    EXPECT_EQ(Matching(CSelectionFilter::kChordTop, 0), std::vector<int>{67});
    EXPECT_EQ(Matching(CSelectionFilter::kChordBottom, 0), std::vector<int>{60});
    EXPECT_EQ(Matching(CSelectionFilter::kChordTop | CSelectionFilter::kChordBottom, 0),
              (std::vector<int>{60, 67}));
    // A window that reaches from note to note joins the melody into one group.
    EXPECT_EQ(Matching(CSelectionFilter::kChordTop, 960), std::vector<int>{72});
    EventAt(2)->SetSelectionState(kSelectedButFiltered); // still counts as a neighbour
    EventAt(1)->SetSelectionState(kNotSelected);
    EXPECT_EQ(Matching(CSelectionFilter::kChordBottom, 0), std::vector<int>{64});
}

TEST_F(EventNoteFilterTest, KindValueAndGateBitsApplyToTheNote) {
    EXPECT_EQ(Matching(0, 0).size(), 6u);
    EXPECT_TRUE(Matching(CSelectionFilter::kProgramChange, 0).empty());
    EXPECT_EQ(Matching(CSelectionFilter::kNote | CSelectionFilter::kProgramChange, 0).size(), 6u);
    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kValue;
    filter.m_valueRange = CRange{101, 127};
    EXPECT_FALSE(EventAt(0)->MatchesSelectionFilter(&filter, 0, m_host.Current()));
    filter.m_flags = CSelectionFilter::kGate;
    filter.m_gateRange = CRange{0, 240};
    EXPECT_TRUE(EventAt(0)->MatchesSelectionFilter(&filter, 0, m_host.Current()));
}

} // namespace
