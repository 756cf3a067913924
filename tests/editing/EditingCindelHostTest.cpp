#include <gtest/gtest.h>

#include "editing/CommandEventSingle.h"
#include "song/BatchChangeInfo.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"

namespace {

TEST(EditingCindelHostTest, TheSongsColumnEditsRunAsPropertyCommandsOfTheUndoManager) {
    CEditingTestHost host;
    CEventNote* note = AddNote(*host.m_song, 1, 0, 60, 100);
    note->SetValueNumber(30, false, 0, 1, nullptr, true);
    ASSERT_EQ(host.m_manager->GetUndoCount(), 1);
    EXPECT_EQ(host.m_manager->GetUndoCommand()->GetName(),
              "イベントのプロパティ変更 (A1 Track 1, 1 : 1 : 0)");
    EXPECT_EQ(static_cast<const CEventNote*>(host.m_song->GetTrack(1)->GetEvent(0))->GetVelocity(), 30);
    host.m_manager->Undo(nullptr);
    EXPECT_EQ(host.m_song->GetTrack(1)->GetEvent(0), note);

    // Handed out unexecuted when the caller asks for the command.
    CCommand* command = nullptr;
    note->SetValueNumber(5, true, 0, 1, &command, true);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(note->GetVelocity(), 100);
    EXPECT_TRUE(host.m_manager->Execute(std::unique_ptr<CCommand>(command), true, true));
    EXPECT_EQ(static_cast<const CEventNote*>(host.m_song->GetTrack(1)->GetEvent(0))->GetVelocity(), 105);
}

TEST(EditingCindelHostTest, AppendCommandsOfTheSongAreBuiltHere) {
    CEditingTestHost host;
    SetEndOfTrack(*host.m_song, 1, 480);
    std::unique_ptr<CCommand> command(
        host.CreateAddToLastCommand(480, std::make_unique<CEventNote>(60, 100, 120), 120, 1));
    ASSERT_TRUE(host.Execute(std::move(command)));
    EXPECT_EQ(DescribeTrack(*host.m_song->GetTrack(1)), "N60@480 E@600");
}

TEST(BatchChangeInfoTest, RulesAreReadFromTheirTextAndApplied) {
    struct SCase {
        const char* text;
        int type;
        float input;
        float output;
    } cases[] = {{"*2", CBatchChangeInfo::kMultiply, 10, 20}, {"150%", CBatchChangeInfo::kPercent, 10, 15},
                 {"/0", CBatchChangeInfo::kDivide, 10, 10},   {"/4", CBatchChangeInfo::kDivide, 10, 2.5f},
                 {"+", CBatchChangeInfo::kAdd, 10, 10},       {"64", CBatchChangeInfo::kSet, 10, 64},
                 {"-5", CBatchChangeInfo::kSubtract, 10, 5},  {"abc", CBatchChangeInfo::kSet, 10, 0}};
    for (const SCase& c : cases) {
        CBatchChangeInfo rule;
        rule.Parse(c.text);
        EXPECT_EQ(rule.m_type, c.type) << c.text;
        EXPECT_FLOAT_EQ(rule.Apply(c.input), c.output) << c.text;
    }
    CBatchChangeInfo kept(CBatchChangeInfo::kAdd, 3);
    kept.Parse("");
    EXPECT_EQ(kept.m_type, CBatchChangeInfo::kAdd);
    EXPECT_FLOAT_EQ(kept.m_value, 3);
    for (int i = 0; i < 200; ++i) {
        CBatchChangeInfo random;
        random.SetRandomOffset(-10, 10);
        ASSERT_TRUE(random.m_type == CBatchChangeInfo::kAdd || random.m_type == CBatchChangeInfo::kSubtract);
        EXPECT_GE(random.m_value, 0);
        EXPECT_LE(random.m_value, 10);
    }
}

} // namespace
