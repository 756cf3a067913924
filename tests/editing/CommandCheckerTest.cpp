#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"

namespace {

struct SCheckCase {
    const char* name;
    bool restAutoInsert;
    bool enableSameNote;
    int noteInsertSort;
    BYTE hitKind;
};

class CommandCheckerTest : public ::testing::TestWithParam<SCheckCase> {
protected:
    void SetUp() override {
        m_host.m_restAutoInsert = GetParam().restAutoInsert;
        m_host.m_noteInsertSort = GetParam().noteInsertSort;
        m_host.m_hitKind = GetParam().hitKind;
        g_bEnableSameNote = GetParam().enableSameNote;
    }
    void TearDown() override { g_bEnableSameNote = false; }

    std::vector<CommandFactory> AllFactories() const {
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        for (auto& factory : GetBuilderFactories())
            factories.push_back(factory);
        return factories;
    }

    CEditingTestHost m_host;
};

TEST_P(CommandCheckerTest, RandomSingleEventCommandsUndoAndRedoExactly) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        m_host.SetSong(CreateFixtureSong(seed, 2, 40));
        SCommandCheckOptions options;
        options.seed = seed;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(m_host, GetSingleEventFactories(), options, &report));
        EXPECT_GT(report.executed, 50);
        EXPECT_GT(report.refused, 10);
        EXPECT_GT(report.undone, 10);
    }
}

TEST_P(CommandCheckerTest, RandomBuildersOverAFixedSelectionKeepItsMarks) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        m_host.SetSong(CreateFixtureSong(seed, 2, 60));
        m_host.Select(std::make_unique<CSelectionRoll>(1, 480, 50, 6000, 70));
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 150;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(m_host, AllFactories(), options, &report));
        EXPECT_GT(report.executed, 20);
    }
}

TEST_P(CommandCheckerTest, RandomBuildersOverChangingSelectionsOfEveryKind) {
    for (unsigned seed = 10; seed <= 15; ++seed) {
        m_host.SetSong(CreateFixtureSong(seed, 3, 50));
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 200;
        options.selectionChangeProbability = 0.3;
        options.changeSelection = SelectRandomly;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(m_host, AllFactories(), options, &report));
        EXPECT_GT(report.executed, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, CommandCheckerTest,
                         ::testing::Values(SCheckCase{"plain", false, false, 0, 0},
                                           SCheckCase{"automaticRests", true, false, 0, 0},
                                           SCheckCase{"sameNotesAllowed", false, true, 1, 1},
                                           SCheckCase{"restsAndDescendingNotes", true, false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Undo forgets to put the velocity back.
class CFaultyUndoCommand : public CCommandEvent {
public:
    bool Execute() override {
        CEventNote* note = FindNote();
        if (!note)
            return false;
        m_old = note->GetVelocity();
        note->SetVelocity(m_old == 1 ? 2 : 1);
        return true;
    }
    void Undo() override {}
    void Redo() override {}
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }

private:
    static CEventNote* FindNote() {
        const CTrack* track = CCindelAccessor::GetData()->GetTrack(1);
        for (int i = 0; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeNote)
                return static_cast<CEventNote*>(track->GetEvent(i));
        return nullptr;
    }
    int m_old = 0;
};

TEST(CommandCheckerSelfTest, TheCheckCatchesACommandWhoseUndoForgetsItsChange) {
    CEditingTestHost host;
    host.SetSong(CreateFixtureSong(3, 1, 10));
    std::vector<CommandFactory> factories{[](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
        return std::make_unique<CFaultyUndoCommand>();
    }};
    SCommandCheckOptions options;
    options.steps = 20;
    options.undoProbability = 0.5;
    EXPECT_FALSE(CheckCommandUndoRedo(host, factories, options));
}

} // namespace
