#include <gtest/gtest.h>

#include <random>

#include "editing/CommandControlChangeMacro.h"
#include "editing/SelectionTrack.h"
#include "midi/EventControlChange.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

const char* const kMacros =
    "<ccm id=\"10\" name=\"Wide\"><value min=\"0\" max=\"127\" offset=\"64\" default=\"64\"/>"
    "<gate min=\"0\" max=\"10\" default=\"5\"/><data>@CC 10 #VL</data></ccm>\n"
    "<ccm id=\"11\" name=\"Plain\"><value min=\"0\" max=\"127\" default=\"100\"/>"
    "<gate min=\"0\" max=\"3\" default=\"2\"/><data>@CC 11 #VL</data></ccm>\n"
    "<ccm id=\"12\" name=\"Bare\"><data>@SYSEX F0H 01H F7H</data></ccm>\n";

class CommandControlChangeMacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.m_song->SetCurrentTrackIndex(1);
        m_host.SetMacros(kMacros);
    }
    CEventControlChange* AddChange(int tick, int id, int value, int gate = 0) {
        return static_cast<CEventControlChange*>(
            AddEvent(*m_host.m_song, 1, tick, std::make_unique<CEventControlChange>(id, gate, value)));
    }
    // "id:value/gate@tick" of every control change of track 1.
    std::string Changes() {
        std::string text;
        const CTrack* track = m_host.m_song->GetTrack(1);
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() != kEventTypeControlChange)
                continue;
            const auto* change = static_cast<const CEventControlChange*>(event);
            text += std::to_string(change->GetId()) + ":" +
                    (change->GetValueField().HasFormula() ? std::string("f")
                                                          : std::to_string(change->GetValue())) +
                    "/" + std::to_string(change->GetGate()) + "@" + std::to_string(change->GetTick()) + " ";
        }
        return text;
    }

    CRecordingTestHost m_host;
};

TEST_F(CommandControlChangeMacroTest, PenSkipsOnlyPointsEqualToTheLastWholeValue) {
    m_host.m_graphContent[0] = 11;
    AddChange(100, 11, 1);
    AddChange(200, 10, 1);
    AddChange(2000, 11, 1);
    m_host.SetPenPoints(0, {{0, 64.0f}, {240, 64.0f}, {480, 64.4f}, {720, 65.0f}});
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCMacroPen>(0)));
    // The old controllers of the macro in the range went; the gate is the macro's default.
    EXPECT_EQ(Changes(), "11:64/2@0 10:1/0@200 11:64/2@480 11:65/2@720 11:1/0@2000 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("CC Valueの挿入"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Changes(), "11:1/0@100 10:1/0@200 11:1/0@2000 ");
    m_host.m_manager->Redo(nullptr);
    EXPECT_EQ(Changes(), "11:64/2@0 10:1/0@200 11:64/2@480 11:65/2@720 11:1/0@2000 ");
}

TEST_F(CommandControlChangeMacroTest, PenAtNotePositionsPutsOneControllerPerChord) {
    m_host.m_graphContent[1] = 10;
    m_host.m_notePositionsOnly = true;
    for (int key : {60, 64, 67})
        AddNote(*m_host.m_song, 1, 240, key);
    AddNote(*m_host.m_song, 1, 600, 60);
    AddNote(*m_host.m_song, 1, 900, 60);
    m_host.SetPenPoints(1, {{0, 10.0f}, {500, 20.7f}, {1000, 30.0f}});
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCMacroPen>(1)));
    // The note at 900 takes the same value as the one at 600 and adds nothing.
    EXPECT_EQ(Changes(), "10:10/5@240 10:20/5@600 ");
}

TEST_F(CommandControlChangeMacroTest, PenRefusesWithoutPointsOrWhenItChangesNothing) {
    m_host.m_graphContent[0] = 11;
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventCCMacroPen>(0)));
    m_host.m_song->SetCurrentTrackIndex(0); // controllers are refused in the conductor track
    m_host.SetPenPoints(0, {{0, 1.0f}});
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventCCMacroPen>(0)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST_F(CommandControlChangeMacroTest, ReplaceMovesValuesByTheOffsetsAndKeepsFormulas) {
    AddChange(0, 10, 100, 9);
    AddChange(240, 10, 20, 1);
    CEventControlChange* formula = AddChange(480, 10, 0, 0);
    ASSERT_TRUE(formula->GetValueField().SetText("pi*10", false));
    AddChange(720, 12, 5, 5);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 1000));

    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventCCReplace>(10, 10, true)));
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCReplace>(10, 11, true)));
    // 100 + 64 - 0 is held to 127, 20 + 64 = 84; gates into 0..3; the formula stays.
    EXPECT_EQ(Changes(), "11:127/3@0 11:84/1@240 11:f/0@480 12:5/5@720 ");
    m_host.m_manager->Undo(nullptr);

    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCReplace>(10, 11, false)));
    EXPECT_EQ(Changes(), "11:100/3@0 11:20/1@240 11:f/0@480 12:5/5@720 ");
    m_host.m_manager->Undo(nullptr);

    // The macro without parameters: the new macro's defaults.
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCReplace>(12, 11, true)));
    EXPECT_EQ(Changes(), "10:100/9@0 10:20/1@240 10:f/0@480 11:100/2@720 ");
    m_host.m_manager->Undo(nullptr);

    // An id without a macro only changes the id.
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCReplace>(10, 99, true)));
    EXPECT_EQ(Changes(), "99:100/9@0 99:20/1@240 99:f/0@480 12:5/5@720 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("コントロールチェンジの置換"));
}

TEST_F(CommandControlChangeMacroTest, ReplaceMultiTakesTheFirstMatchingPair) {
    AddChange(0, 10, 100);
    AddChange(240, 12, 1);
    AddChange(480, 11, 7);
    m_host.Select(std::make_unique<CSelectionTrack>(1, 0, 1000));
    CArray<CCommandEventCCReplaceMulti::SReplace> pairs;
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventCCReplaceMulti>(pairs, false)));
    pairs.Add({12, 20});
    pairs.Add({10, 30});
    pairs.Add({12, 40});
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventCCReplaceMulti>(pairs, false)));
    EXPECT_EQ(Changes(), "30:100/0@0 20:1/0@240 11:7/0@480 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("コントロールチェンジの置換（複数）"));
}

TEST_F(CommandControlChangeMacroTest, InsertFromTheGraphReplacesTheEventsOfItsKindAtTheTick) {
    CCindelData& song = *m_host.m_song;
    AddChange(480, 11, 1);
    AddChange(480, 10, 2);
    AddChange(480, 11, 3);
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventInsertSingleToEventGraph>(
        480, std::make_unique<CEventControlChange>(11, 0, 9), -1)));
    EXPECT_EQ(Changes(), "10:2/0@480 11:9/0@480 ");
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Changes(), "11:1/0@480 10:2/0@480 11:3/0@480 ");

    AddEvent(song, 0, 960, std::make_unique<CEventTempo>(100.0f));
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventInsertSingleToEventGraph>(
        960, std::make_unique<CEventTempo>(140.0f), 0)));
    EXPECT_EQ(DescribeTrack(*song.GetTrack(0)), "T@960 E@960");
    EXPECT_EQ(static_cast<const CEventTempo*>(song.GetTrack(0)->GetEvent(0))->GetTempo(false), 140.0f);
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("イベントの挿入"));

    // Refused without deletes: a controller into the conductor track.
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventInsertSingleToEventGraph>(
        960, std::make_unique<CEventControlChange>(11, 0, 9), 0)));
    EXPECT_EQ(DescribeTrack(*song.GetTrack(0)), "T@960 E@960");
}

TEST_F(CommandControlChangeMacroTest, ARefusedInsertFromTheGraphPutsTheDeletedEventsBack) {
    // A tempo that a file left in a normal track is deleted first, then the new tempo is refused
    // there.
    CCindelData& song = *m_host.m_song;
    AddChange(480, 11, 1);
    AddEvent(song, 1, 480, std::make_unique<CEventTempo>(100.0f));
    const std::vector<BYTE> before = SerializeSong(song);
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventInsertSingleToEventGraph>(
        480, std::make_unique<CEventTempo>(90.0f), 1)));
    EXPECT_EQ(SerializeSong(song), before);
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST(CommandControlChangeMacroCheck, RandomControllerCommandsUndoAndRedoExactly) {
    CRecordingTestHost recording;
    recording.SetMacros(kMacros);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        recording.SetSong(CreateFixtureSong(seed, 2, 30));
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        auto pickOf = [](std::mt19937& random) {
            return [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
        };
        factories.push_back(
            [&recording, pickOf](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
                auto pick = pickOf(random);
                host.m_song->SetCurrentTrackIndex(pick(1, host.m_song->GetTrackCount() - 1));
                recording.m_graphContent[0] = pick(10, 12);
                recording.m_notePositionsOnly = pick(0, 1) == 0;
                std::vector<std::pair<int, float>> points;
                for (int i = pick(0, 6), tick = pick(0, 4000); i > 0; --i, tick += pick(0, 500))
                    points.emplace_back(tick, static_cast<float>(pick(0, 1270)) / 10.0f);
                recording.SetPenPoints(0, points);
                return std::make_unique<CCommandEventCCMacroPen>(0);
            });
        factories.push_back([pickOf](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = pickOf(random);
            if (pick(0, 1) == 0)
                return std::make_unique<CCommandEventCCReplace>(pick(10, 12), pick(10, 13), pick(0, 1) == 0);
            CArray<CCommandEventCCReplaceMulti::SReplace> pairs;
            for (int i = pick(0, 3); i > 0; --i)
                pairs.Add({pick(10, 12), pick(10, 13)});
            return std::make_unique<CCommandEventCCReplaceMulti>(pairs, pick(0, 1) == 0);
        });
        factories.push_back(
            [pickOf](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
                auto pick = pickOf(random);
                const int track = pick(0, host.m_song->GetTrackCount() - 1);
                const int tick = pick(0, 12) * 240;
                std::unique_ptr<CEventBase> event;
                if (pick(0, 2) == 0)
                    event = std::make_unique<CEventTempo>(static_cast<float>(pick(60, 200)));
                else
                    event = std::make_unique<CEventControlChange>(pick(10, 12), 0, pick(0, 127));
                return std::make_unique<CCommandEventInsertSingleToEventGraph>(tick, std::move(event), track);
            });
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 200;
        options.selectionChangeProbability = 0.2;
        options.changeSelection = SelectRandomly;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(recording, factories, options, &report));
        EXPECT_GT(report.executed, 40);
    }
}

} // namespace
