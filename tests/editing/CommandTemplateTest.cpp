#include <gtest/gtest.h>

#include <random>

#include "editing/CommandControlChangeMacro.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandTemplate.h"
#include "midi/EventControlChange.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

class CommandTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_song->SetCurrentTrackIndex(1); }
    std::string Track() { return DescribeTrack(*m_host.m_song->GetTrack(1)); }

    CRecordingTestHost m_host;
};

TEST_F(CommandTemplateTest, InsertsByTickAfterTheEventsThereOrBeforeAGivenEvent) {
    AddNote(*m_host.m_song, 1, 0, 60);
    AddNote(*m_host.m_song, 1, 480, 62);
    auto insert = std::make_unique<CCommandEventTemplate>();
    insert->AddEvent(0, std::make_unique<CEventText>("before"), 1); // before the note at 480
    insert->AddEvent(0, std::make_unique<CEventText>("after"), kInsertByTick);
    insert->AddEvent(960, std::make_unique<CEventControlChange>(7, 0, 100), kInsertPlaced);
    ASSERT_TRUE(m_host.Execute(std::move(insert)));
    EXPECT_EQ(Track(), "N60@0 X@0 X@480 N62@480 ?3@960 E@960");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("テンプレート挿入"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Track(), "N60@0 N62@480 E@480");
}

TEST_F(CommandTemplateTest, RefusesWhenEveryInsertIsRefused) {
    auto insert = std::make_unique<CCommandEventTemplate>();
    EXPECT_FALSE(m_host.Execute(std::move(insert)));
    m_host.m_song->SetCurrentTrackIndex(0);
    auto conductor = std::make_unique<CCommandEventInsertCCMulti>();
    conductor->AddEvent(0, std::make_unique<CEventControlChange>(7, 0, 100), kInsertPlaced);
    EXPECT_EQ(conductor->GetName(), CString("CCイベント挿入"));
    EXPECT_FALSE(m_host.Execute(std::move(conductor)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST(CommandTemplateCheck, RandomTemplatesUndoAndRedoExactly) {
    CRecordingTestHost host;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        host.SetSong(CreateFixtureSong(seed, 2, 30));
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            CCindelData& song = *host.m_song;
            song.SetCurrentTrackIndex(pick(0, song.GetTrackCount() - 1));
            std::unique_ptr<CCommandEventTemplate> insert;
            if (pick(0, 1) == 0)
                insert = std::make_unique<CCommandEventTemplate>();
            else
                insert = std::make_unique<CCommandEventInsertCCMulti>();
            const int count = song.GetCurrentTrack()->GetEventCount();
            for (int i = pick(0, 5); i > 0; --i) {
                const int index = pick(-2, count);
                if (pick(0, 1) == 0)
                    insert->AddEvent(pick(0, 5000),
                                     std::make_unique<CEventControlChange>(pick(0, 1300), 0, 1), index);
                else
                    insert->AddEvent(pick(0, 5000), std::make_unique<CEventNote>(pick(50, 70), 100, 120),
                                     index);
            }
            return insert;
        });
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 150;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(host, factories, options, &report));
        EXPECT_GT(report.executed, 30);
    }
}

} // namespace
