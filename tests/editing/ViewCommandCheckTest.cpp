#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "editing/SelectionRoll.h"
#include "song/Track.h"
#include "tests/editing/ViewCommandFactories.h"

namespace {

struct SSettings {
    const char* name;
    bool restAutoInsert;
    BYTE hitKind;
    int stepLock;
    bool rhythmTrack;
};

class ViewCommandCheckTest : public ::testing::TestWithParam<SSettings> {
protected:
    void SetUp() override {
        m_host.m_restAutoInsert = GetParam().restAutoInsert;
        m_host.m_hitKind = GetParam().hitKind;
    }

    std::unique_ptr<CCindelData> CreateSong(unsigned seed, int tracks, int notes) {
        auto song = CreateFixtureSong(seed, tracks, notes);
        song->SetStepLock(GetParam().stepLock);
        if (GetParam().rhythmTrack)
            song->GetTrack(tracks)->SetRhythm(true);
        AddOnionskinLists(*song, seed);
        return song;
    }

    // Random commands of the group with random selections of every kind between them.
    void Check(const std::vector<CommandFactory>& factories, int minimumExecuted) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            m_host.SetSong(CreateSong(seed, 3, 40));
            SCommandCheckOptions options;
            options.seed = seed;
            options.steps = 150;
            options.selectionChangeProbability = 0.3;
            options.changeSelection = SelectAnything;
            SCommandCheckReport report;
            ASSERT_TRUE(CheckCommandUndoRedo(m_host, factories, options, &report));
            EXPECT_GE(report.executed, minimumExecuted) << "seed " << seed;
            EXPECT_GT(report.undone, 0);
        }
    }

    CViewTestHost m_host;
    CSongClipboard m_clipboard;
};

TEST_P(ViewCommandCheckTest, EndOfTrackMeasureAndMarkCommandsUndoAndRedoExactly) {
    Check(GetEndOfTrackFactories(), 30);
}

TEST_P(ViewCommandCheckTest, StepCommandsUndoAndRedoExactly) {
    Check(GetStepFactories(), 20);
}

TEST_P(ViewCommandCheckTest, TimeCommandsUndoAndRedoExactly) {
    Check(GetTimeFactories(), 30);
}

TEST_P(ViewCommandCheckTest, PastesUndoAndRedoExactlyAndSurviveDamagedData) {
    Check(GetPasteFactories(&m_clipboard), 30);
}

TEST_P(ViewCommandCheckTest, TrackCommandsUndoAndRedoExactly) {
    Check(GetTrackFactories(), 30);
}

TEST_P(ViewCommandCheckTest, MovesAndTransformsUndoAndRedoExactly) {
    std::vector<CommandFactory> factories = GetSelectionMoveFactories();
    for (auto& factory : GetTransformFactories())
        factories.push_back(factory);
    Check(factories, 20);
}

TEST_P(ViewCommandCheckTest, BatchChangesUndoAndRedoExactly) {
    Check(GetBatchChangeFactories(), 20);
}

TEST_P(ViewCommandCheckTest, AllTheseCommandsMixedWithTheSingleEventOnesUndoAndRedoExactly) {
    std::vector<CommandFactory> factories = GetSingleEventFactories();
    for (auto* group : {GetEndOfTrackFactories, GetStepFactories, GetTimeFactories, GetTrackFactories,
                        GetSelectionMoveFactories, GetTransformFactories, GetBatchChangeFactories})
        for (auto& factory : group())
            factories.push_back(factory);
    for (auto& factory : GetPasteFactories(&m_clipboard))
        factories.push_back(factory);
    Check(factories, 40);
}

TEST_P(ViewCommandCheckTest, CommandsThatKeepTheSelectionKeepItsMarksExactly) {
    // Over a fixed selection the marks are compared too.
    std::vector<CommandFactory> factories = GetEndOfTrackFactories();
    for (auto& factory : GetBatchChangeFactories())
        factories.push_back(factory);
    for (auto& factory : GetStepFactories())
        factories.push_back(factory);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        m_host.SetSong(CreateSong(seed, 2, 50));
        m_host.Select(std::make_unique<CSelectionRoll>(1, 480, 50, 6000, 70));
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 120;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(m_host, factories, options, &report));
        EXPECT_GT(report.executed, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ViewCommandCheckTest,
                         ::testing::Values(SSettings{"plain", false, 0, 0, false},
                                           SSettings{"automaticRests", true, 0, 0, true},
                                           SSettings{"stepLockAndSpans", false, 1, 4000, false},
                                           SSettings{"everything", true, 1, 2500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
