#include <gtest/gtest.h>

#include <random>

#include "editing/CommandValue.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "midi/EventControlChange.h"
#include "midi/MidiEventKinds.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

class CommandValueTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_song->SetCurrentTrackIndex(1); }

    CEventNote* Note(int index) {
        return static_cast<CEventNote*>(m_host.m_song->GetTrack(1)->GetEvent(index));
    }
    std::string Velocities() {
        std::string text;
        const CTrack* track = m_host.m_song->GetTrack(1);
        for (int i = 0; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeNote)
                text +=
                    std::to_string(static_cast<const CEventNote*>(track->GetEvent(i))->GetVelocity()) + " ";
        return text;
    }
    std::string Tempos() {
        std::string text;
        const CTrack* track = m_host.m_song->GetTrack(0);
        for (int i = 0; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeTempo) {
                const auto* tempo = static_cast<const CEventTempo*>(track->GetEvent(i));
                text += std::to_string(static_cast<int>(tempo->GetTempo(false))) + "@" +
                        std::to_string(tempo->GetTick());
                if (tempo->GetBeatLength())
                    text += "/" + std::to_string(static_cast<int>(tempo->GetBeatLength()->GetValue()));
                text += " ";
            }
        return text;
    }

    CRecordingTestHost m_host;
};

TEST_F(CommandValueTest, ValueAdjustmentRefusesWithoutSelectionAndStepsVelocitiesNotBelowOne) {
    AddNote(*m_host.m_song, 1, 0, 60, 1);
    AddNote(*m_host.m_song, 1, 480, 62, 50);
    AddNote(*m_host.m_song, 1, 960, 64, 127);
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventValueAdjustment>(1)));

    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 2000));
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventValueAdjustment>(1)));
    EXPECT_EQ(Velocities(), "1 49 126 ");
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventValueAdjustment>(4)));
    EXPECT_EQ(Velocities(), "101 127 127 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("範囲のVel/Value補正"));
    m_host.m_manager->Undo(nullptr);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Velocities(), "1 50 127 ");
}

TEST_F(CommandValueTest, ValueGraphSelectionAddsTheDifferenceAndTheSelectionFollows) {
    AddNote(*m_host.m_song, 1, 0, 60, 40);
    AddNote(*m_host.m_song, 1, 480, 62, 90);
    AddNote(*m_host.m_song, 1, 960, 64, 45);
    // Velocities 30..60 of the first two beats.
    m_host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 30, 1000, 60, -1));
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventValueGraphSelection>(20, -1)));
    EXPECT_EQ(Velocities(), "60 90 65 ");
    // The area moved to 50..80, so the changed notes are still the selected ones.
    EXPECT_EQ(DescribeSelection(*m_host.m_song->GetTrack(1)), "1010");
    const CRect area = static_cast<CSelectionEventGraph*>(m_host.m_selection.get())->GetRects().GetRect(0);
    EXPECT_EQ(area.top, 50);
    EXPECT_EQ(area.bottom, 80);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Velocities(), "40 90 45 ");
}

TEST_F(CommandValueTest, ValueGraphSelectionOfAControllerMacroChangesOnlyThatMacro) {
    RegisterMidiEventKinds();
    CCindelData& song = *m_host.m_song;
    AddEvent(song, 1, 0, std::make_unique<CEventControlChange>(11, 0, 50));
    AddEvent(song, 1, 240, std::make_unique<CEventControlChange>(10, 0, 50));
    AddEvent(song, 1, 480, std::make_unique<CEventControlChange>(11, 0, 90));
    m_host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 40, 1000, 60, 11));
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventValueGraphSelection>(10, 11)));
    std::string values;
    const CTrack* track = song.GetTrack(1);
    for (int i = 0; i + 1 < track->GetEventCount(); ++i)
        values +=
            std::to_string(static_cast<const CEventControlChange*>(track->GetEvent(i))->GetValue()) + " ";
    EXPECT_EQ(values, "60 50 90 ");
    EXPECT_EQ(DescribeSelection(*track), "1000");
}

TEST_F(CommandValueTest, VelocityPenTakesTheEarlierPointAndClampsBeforeTheByte) {
    for (int tick : {0, 240, 480, 720, 960})
        AddNote(*m_host.m_song, 1, tick, 60, 64);
    m_host.SetPenPoints(0, {{0, 10.9f}, {400, 300.0f}, {700, -20.0f}, {900, 50.0f}});
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventVelocityPen>(0)));
    // 240 lies between the points at 0 and 400; 300 is 127, not its low byte 44; the note at 960
    // lies after the last point.
    EXPECT_EQ(Velocities(), "10 10 127 1 64 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("ベロシティの変更"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Velocities(), "64 64 64 64 64 ");
    m_host.m_manager->Redo(nullptr);
    EXPECT_EQ(Velocities(), "10 10 127 1 64 ");
}

TEST_F(CommandValueTest, VelocityPenRefusesOnePointAndChangesOnlySelectedNotesOfASelection) {
    for (int tick : {0, 240, 480})
        AddNote(*m_host.m_song, 1, tick, 60 + tick / 240, 64);
    m_host.SetPenPoints(1, {{0, 100.0f}});
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventVelocityPen>(1)));
    m_host.SetPenPoints(1, {{0, 100.0f}, {480, 100.0f}});
    m_host.Select(std::make_unique<CSelectionRoll>(1, 0, 61, 1000, 62));
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventVelocityPen>(1)));
    EXPECT_EQ(Velocities(), "64 100 64 ");
}

TEST_F(CommandValueTest, TempoPenOfEqualValuesLeavesOneTempoAtTheFirstPoint) {
    CCindelData& song = *m_host.m_song;
    auto withBeat = std::make_unique<CEventTempo>(100.0f);
    withBeat->SetBeatLength(240);
    AddEvent(song, 0, 0, std::move(withBeat));
    AddEvent(song, 0, 960, std::make_unique<CEventTempo>(150.0f));
    AddEvent(song, 0, 1440, std::make_unique<CEventTempo>(160.0f));
    AddEvent(song, 0, 4000, std::make_unique<CEventTempo>(170.0f));
    song.SetCurrentTrackIndex(0);
    m_host.SetPenPoints(0, {{480, 90.0f}, {1000, 90.0f}, {1440, 90.0f}});
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventTempoPen>(0)));
    // The new tempo copies the beat length of the tempo in force before the stroke.
    EXPECT_EQ(Tempos(), "100@0/240 90@480/240 170@4000 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("テンポの挿入"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Tempos(), "100@0/240 150@960 160@1440 170@4000 ");

    m_host.SetPenPoints(0, {{0, 90.0f}, {240, 120.4f}, {480, 120.4f}, {720, 600.0f}});
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventTempoPen>(0)));
    EXPECT_EQ(Tempos(), "90@0 120@240 512@720 150@960 160@1440 170@4000 ");
}

TEST_F(CommandValueTest, TempoPenOutsideTheConductorTrackChangesNothingAndRefuses) {
    m_host.SetPenPoints(0, {{0, 90.0f}});
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventTempoPen>(0)));
    m_host.m_song->SetCurrentTrackIndex(0);
    m_host.SetPenPoints(0, {});
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventTempoPen>(0)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandValueTest, TruncatedPenValuesStayInsideTheIntRange) {
    EXPECT_EQ(TruncatePenValue(64.9f), 64);
    EXPECT_EQ(TruncatePenValue(-64.9f), -64);
    EXPECT_EQ(TruncatePenValue(1e20f), 2147483647);
    EXPECT_EQ(TruncatePenValue(-1e20f), -2147483647 - 1);
    EXPECT_EQ(TruncatePenValue(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Random pen strokes of the host's two graphs.
void DrawRandomStroke(CRecordingTestHost& host, std::mt19937& random, int graph, float low, float high) {
    std::vector<std::pair<int, float>> points;
    int tick = std::uniform_int_distribution<int>(0, 4000)(random);
    const int count = std::uniform_int_distribution<int>(0, 8)(random);
    for (int i = 0; i < count; ++i) {
        points.emplace_back(tick, std::uniform_real_distribution<float>(low, high)(random));
        tick += std::uniform_int_distribution<int>(0, 400)(random);
    }
    host.SetPenPoints(graph, points);
}

std::vector<CommandFactory> ValueFactories(CRecordingTestHost& recording) {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventValueAdjustment>(
            static_cast<BYTE>(std::uniform_int_distribution<int>(0, 5)(random)));
    });
    factories.push_back(
        [&recording](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            host.m_song->SetCurrentTrackIndex(
                std::uniform_int_distribution<int>(1, host.m_song->GetTrackCount() - 1)(random));
            DrawRandomStroke(recording, random, 0, -50.0f, 200.0f);
            return std::make_unique<CCommandEventVelocityPen>(0);
        });
    factories.push_back(
        [&recording](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            host.m_song->SetCurrentTrackIndex(std::uniform_int_distribution<int>(0, 1)(random));
            DrawRandomStroke(recording, random, 1, 20.0f, 300.0f);
            return std::make_unique<CCommandEventTempoPen>(1);
        });
    return factories;
}

TEST(CommandValueCheck, RandomValueCommandsUndoAndRedoExactly) {
    CRecordingTestHost host;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        host.SetSong(CreateFixtureSong(seed, 2, 40));
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 150;
        options.selectionChangeProbability = 0.3;
        options.changeSelection = SelectRandomly;
        std::vector<CommandFactory> factories = ValueFactories(host);
        for (auto& factory : GetSingleEventFactories())
            factories.push_back(factory);
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 30);
    }
}

TEST(CommandValueCheck, ValueGraphSelectionsUndoAndRedoTheirValuesExactly) {
    CRecordingTestHost host;
    for (unsigned seed = 5; seed <= 7; ++seed) {
        host.SetSong(CreateFixtureSong(seed, 2, 40));
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 100;
        // The selection moves with the values and is not moved back by undo.
        options.compareSelection = false;
        std::vector<CommandFactory> factories{
            [](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
                if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
                    host.Select(std::make_unique<CSelectionEventGraph>(1, 0, 0, 8000, 128, -1));
                return std::make_unique<CCommandEventValueGraphSelection>(
                    std::uniform_int_distribution<int>(-30, 30)(random), -1);
            }};
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 10);
    }
}

} // namespace
