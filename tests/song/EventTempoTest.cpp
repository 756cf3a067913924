#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/MessageSink.h"
#include "song/BatchChangeInfo.h"
#include "song/EventTempo.h"
#include "song/SelectionFilter.h"
#include "tests/song/EventTestHost.h"

namespace {

class EventTempoTest : public ::testing::Test {
protected:
    int AddTempo(float bpm) { return m_host.Add(m_host.Conductor(), 0, std::make_unique<CEventTempo>(bpm)); }
    CEventTempo* TempoAt(int index) { return static_cast<CEventTempo*>(m_host.Conductor()->GetEvent(index)); }
    void UseConductor() { m_host.m_song->SetCurrentTrackIndex(0); }

    CEventTestHost m_host;
    CMessageRecorder m_messages;
};

TEST_F(EventTempoTest, ANewTempoShowsItsColumnsAndIsAQuarterNoteTempo) {
    const CEventTempo tempo;
    EXPECT_EQ(tempo.GetNameText(), "Tempo");
    EXPECT_EQ(tempo.GetValueText(), "120.000");
    EXPECT_EQ(tempo.GetGateText(), "");
    EXPECT_EQ(tempo.GetDescription(), "テンポイベントです。");
    EXPECT_TRUE(tempo.IsAllowedInTrack(true));
    EXPECT_FALSE(tempo.IsAllowedInTrack(false));
    for (int resolution : {1, 96, 480, 960})
        EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(resolution, true), 120.0f);
}

TEST_F(EventTempoTest, ABeatLengthScalesTheTempoIntoQuarterNotes) {
    CEventTempo tempo(80.0f);
    tempo.SetBeatLength(720);
    EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(480, false), 120.0f);
    tempo.SetTempo(60.0f);
    tempo.SetBeatLength(240);
    EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(480, false), 30.0f);
    tempo.SetTempo(1.0f);
    tempo.SetBeatLength(1);
    EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(480, false), 1.0f); // never below 1
    tempo.SetBeatLength(0);
    EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(480, false), 1.0f); // a length below 1 does not apply
    tempo.SetBeatLength(960);
    EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(0, false), 1.0f); // no resolution, no scaling
}

TEST_F(EventTempoTest, TypedValuesAreFormulasBoundedTo1Through512) {
    UseConductor();
    const int index = AddTempo(100.0f);
    TempoAt(index)->SetValueText("@*2", index);
    EXPECT_FLOAT_EQ(TempoAt(index)->GetTempo(false), 200.0f);
    TempoAt(index)->SetValueText("0", index);
    EXPECT_FLOAT_EQ(TempoAt(index)->GetTempo(false), 1.0f);
    TempoAt(index)->SetValueText("1/0", index);
    EXPECT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_host.ExecutedCount(), 2);
    TempoAt(index)->SetValueNumber(510, false, index, 0, nullptr, false);
    TempoAt(index)->SetValueNumber(10, true, index, 0, nullptr, false);
    EXPECT_FLOAT_EQ(TempoAt(index)->GetTempo(false), 512.0f);
    EXPECT_EQ(TempoAt(index)->GetValueText(), "512.000");
}

TEST_F(EventTempoTest, GateTextsSetAndRemoveTheBeatLength) {
    UseConductor();
    const int index = AddTempo(120.0f);
    TempoAt(index)->SetGateText("960", index);
    EXPECT_EQ(TempoAt(index)->GetGateText(), "960");
    EXPECT_FLOAT_EQ(TempoAt(index)->GetQuarterNoteTempo(480, false), 240.0f);
    TempoAt(index)->SetGateText("@/0", index);
    EXPECT_EQ(TempoAt(index)->GetGateText(), "960");
    TempoAt(index)->SetGateText("", index);
    EXPECT_EQ(TempoAt(index)->GetBeatLength(), nullptr);
    TempoAt(index)->SetGateText("0", index);
    EXPECT_EQ(TempoAt(index)->GetGateText(), "1");

    // A failed text on an event without beat length leaves it without one.
    CEventTempo plain;
    EXPECT_FALSE(plain.SetBeatLengthText("1/0"));
    EXPECT_EQ(plain.GetBeatLength(), nullptr);
}

TEST_F(EventTempoTest, RelativeGateStepsNeedABeatLength) {
    UseConductor();
    const int index = AddTempo(120.0f);
    TempoAt(index)->SetGateNumber(10, true, index, 0, nullptr);
    EXPECT_TRUE(m_host.m_commands.empty());
    TempoAt(index)->SetGateNumber(480, false, index, 0, nullptr);
    TempoAt(index)->SetGateNumber(200000, true, index, 0, nullptr);
    EXPECT_EQ(TempoAt(index)->GetGateText(), "99999");
}

TEST_F(EventTempoTest, FormulasAreEvaluatedWhenAskedWithEvaluation) {
    CParameterMap* variables = m_host.m_song->GetVariables();
    variables->SetValue("x", 50.0f);
    CEventTempo tempo;
    ASSERT_TRUE(tempo.GetTempoField().SetTextInRange("x*2", 1.0f, 512.0f, true));
    EXPECT_EQ(tempo.GetValueText(), "x*2");
    variables->SetValue("x", 100.0f);
    EXPECT_FLOAT_EQ(tempo.GetTempo(false), 100.0f);
    EXPECT_FLOAT_EQ(tempo.GetTempo(true), 200.0f);
    variables->SetValue("x", 1000.0f);
    EXPECT_FLOAT_EQ(tempo.GetTempo(true), 512.0f);

    // The beat length is evaluated in any case.
    CEventTempo source;
    ASSERT_TRUE(source.SetBeatLengthText("x"));
    tempo.CopyBeatLength(&source);
    EXPECT_EQ(tempo.GetGateText(), "x");
    variables->SetValue("x", 960.0f);
    EXPECT_FLOAT_EQ(tempo.GetQuarterNoteTempo(480, false), 1024.0f);
    source.SetBeatLengthText("");
    EXPECT_EQ(tempo.GetGateText(), "x"); // an independent copy
    tempo.CopyBeatLength(&source);
    EXPECT_EQ(tempo.GetBeatLength(), nullptr);
}

TEST_F(EventTempoTest, StoresItsFieldsAndBoundsAStoredTempo) {
    CEventTempo tempo(97.5f);
    tempo.SetTick(480);
    ASSERT_TRUE(tempo.SetBeatLengthText("360"));
    auto loaded = StoreAndLoad(tempo);
    EXPECT_TRUE(loaded->IsEqual(tempo));
    EXPECT_EQ(loaded->GetGateText(), "360");
    auto plain = StoreAndLoad(CEventTempo(60.0f));
    EXPECT_EQ(static_cast<CEventTempo*>(plain.get())->GetBeatLength(), nullptr);

    for (float stored : {0.0f, -5.0f, 1000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto damaged = LoadChunks(kEventTypeTempo, [stored](CChunkFile& file) {
            file.BeginChunk(CEventTempo::kChunkTempo);
            file.WriteChunk(CValueOrFormula::kChunkValue, &stored, 4);
            file.EndChunk();
        });
        const float tempo = static_cast<CEventTempo*>(damaged.get())->GetTempo(false);
        EXPECT_TRUE(tempo >= 1.0f && tempo <= 512.0f) << stored;
        EXPECT_EQ(damaged->GetValueText(), stored > 500.0f ? "512.000" : "1.000") << stored;
    }
}

TEST_F(EventTempoTest, EqualityComparesTempoAndBeatLength) {
    CEventTempo a(120.0f);
    CEventTempo b(120.0f);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetBeatLength(480);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEqual(a));
    a.SetBeatLength(480);
    EXPECT_TRUE(a.IsEqual(b));
    a.SetTempo(121.0f);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(EventTempoTest, BatchRulesAndFilters) {
    CEventTempo tempo(100.0f);
    tempo.BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kMultiply, 10.0f), 0);
    EXPECT_FLOAT_EQ(tempo.GetTempo(false), 512.0f);
    tempo.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kAdd, 10.0f), 0);
    EXPECT_EQ(tempo.GetBeatLength(), nullptr); // only a set rule creates the length
    tempo.BatchChangeGate(CBatchChangeInfo(CBatchChangeInfo::kSet, 240.5f), 0);
    EXPECT_EQ(tempo.GetGateText(), "240");

    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kValue | CSelectionFilter::kTempo;
    filter.m_valueRange = CRange{500, 512};
    EXPECT_TRUE(tempo.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kGate;
    filter.m_gateRange = CRange{0, 239};
    EXPECT_FALSE(tempo.MatchesSelectionFilter(&filter, 0, nullptr));
    EXPECT_FALSE(CEventTempo().MatchesSelectionFilter(&filter, 0, nullptr)); // no beat length
    filter.m_flags = CSelectionFilter::kNote;
    EXPECT_FALSE(tempo.MatchesSelectionFilter(&filter, 0, nullptr));
}

} // namespace
