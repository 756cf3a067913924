#include <gtest/gtest.h>

#include <random>

#include "editing/CommandEventSingle.h"
#include "editing/CommandInput.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/CommandChecker.h"
#include "tests/editing/RecordingTestHost.h"

namespace {

class CommandInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.m_song->SetCurrentTrackIndex(1);
        CCindelData& song = *m_host.m_song;
        // A chord at 480 between two single notes.
        AddNote(song, 1, 0, 48, 90, 100);
        AddNote(song, 1, 480, 60, 91, 120);
        AddNote(song, 1, 480, 64, 92, 120);
        AddNote(song, 1, 480, 67, 93, 120);
        AddNote(song, 1, 960, 72, 94, 120);
        AddNote(song, 1, 1440, 64, 95, 120);
    }
    std::string Track() { return DescribeTrack(*m_host.m_song->GetTrack(1)); }
    std::string Gates() {
        std::string text;
        const CTrack* track = m_host.m_song->GetTrack(1);
        for (int i = 0; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeNote)
                text += std::to_string(static_cast<const CEventNote*>(track->GetEvent(i))->GetGate()) + " ";
        return text;
    }
    bool FunctionKey(int step, int gateMode) {
        auto command = std::make_unique<CCommandEventFunctionKey>();
        command->Fill(step, gateMode);
        return m_host.Execute(std::move(command));
    }

    CRecordingTestHost m_host;
};

TEST_F(CommandInputTest, AnEventListInputWhoseSubCommandsAllRefuseLeavesNoUndoStep) {
    auto input = std::make_unique<CCommandEventEventListMidiIn>();
    EXPECT_TRUE(input->IsEmpty());
    input->AddSubCommand(std::make_unique<CCommandEventDeleteSingle>(99, 1), false);
    input->AddSubCommand(
        std::make_unique<CCommandEventInsertSingle>(-5, std::make_unique<CEventText>("x"), 1), false);
    EXPECT_FALSE(m_host.Execute(std::move(input)));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);

    input = std::make_unique<CCommandEventEventListMidiIn>();
    input->AddSubCommand(std::make_unique<CCommandEventDeleteSingle>(99, 1), false);
    input->AddSubCommand(std::make_unique<CCommandEventDeleteSingle>(0, 1), false);
    ASSERT_TRUE(m_host.Execute(std::move(input)));
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("イベントリストMIDI入力"));
    EXPECT_EQ(Track(), "N60@480 N64@480 N67@480 N72@960 N64@1440 E@1440");
}

TEST_F(CommandInputTest, AFunctionKeyWithGateZeroTurnsTheWholeChordIntoRests) {
    m_host.m_cursorRow = 1;
    ASSERT_TRUE(FunctionKey(-1, 0));
    EXPECT_EQ(Track(), "N48@0 R@480 R@480 R@480 N72@960 N64@1440 E@1440");
    EXPECT_EQ(m_host.m_cursorRow, 3);
    const auto* rest = static_cast<const CEventRest*>(m_host.m_song->GetTrack(1)->GetEvent(2));
    EXPECT_EQ(rest->GetKey(), 64);
    EXPECT_EQ(rest->GetVelocity(), 92);
    EXPECT_EQ(rest->GetGate(), 0);
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Gates(), "100 120 120 120 120 120 ");
}

TEST_F(CommandInputTest, TheSingleNoteOptionInTheGateColumnChangesOnlyTheCursorNote) {
    m_host.m_singleNoteGate = true;
    m_host.m_cursorColumn = kColumnGate;
    m_host.m_preview = true;
    m_host.m_cursorRow = 2;
    ASSERT_TRUE(FunctionKey(-1, 0));
    EXPECT_EQ(Track(), "N48@0 N60@480 R@480 N67@480 N72@960 N64@1440 E@1440");
    EXPECT_EQ(m_host.m_previews, (std::vector<std::string>{"note@2"}));

    // Outside the gate column the option plays no role; the preview sounds the chord.
    m_host.m_cursorColumn = kColumnValue;
    m_host.m_cursorRow = 1;
    ASSERT_TRUE(FunctionKey(-1, 200));
    EXPECT_EQ(Gates(), "100 200 200 120 120 ");
    EXPECT_EQ(m_host.m_previews.back(), "chord@1");
    EXPECT_EQ(m_host.m_cursorRow, 3);
}

TEST_F(CommandInputTest, FunctionKeyGatesReachTheNextNoteOrTheNextNoteOfTheSameKey) {
    m_host.m_cursorRow = 1;
    ASSERT_TRUE(FunctionKey(-1, CCommandEventFunctionKey::kGateToNextNote));
    EXPECT_EQ(Gates(), "100 480 480 480 120 120 ");
    m_host.m_cursorRow = 1;
    ASSERT_TRUE(FunctionKey(-1, CCommandEventFunctionKey::kGateToNextSameKey));
    // Key 64 meets itself at 1440 (the distance + 1); 60 and 67 have no later note and keep
    // their gates.
    EXPECT_EQ(Gates(), "100 480 961 480 120 120 ");
    // Nothing to change: refused.
    m_host.m_cursorRow = 1;
    EXPECT_FALSE(FunctionKey(-1, CCommandEventFunctionKey::kGateUnchanged));
}

TEST_F(CommandInputTest, AFunctionKeyWithAStepChangesOnlyTheStepOfTheLastEventOfTheChord) {
    m_host.m_cursorRow = 1;
    ASSERT_TRUE(FunctionKey(240, -1));
    EXPECT_EQ(Track(), "N48@0 N60@480 N64@480 N67@480 N72@720 N64@1200 E@1200");
    EXPECT_EQ(Gates(), "100 120 120 120 120 120 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("Fキーによる編集"));
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(Track(), "N48@0 N60@480 N64@480 N67@480 N72@960 N64@1440 E@1440");
}

TEST_F(CommandInputTest, ChordInputInsertsInTheReverseOrderOfAdding) {
    auto chord = std::make_unique<CCommandEventInsertMulti>();
    chord->AddEvent(2000, std::make_unique<CEventText>("first"), 1, kInsertByTick);
    chord->AddEvent(2000, std::make_unique<CEventText>("second"), 1, kInsertByTick);
    ASSERT_TRUE(m_host.Execute(std::move(chord)));
    const CTrack* track = m_host.m_song->GetTrack(1);
    EXPECT_EQ(static_cast<const CEventText*>(track->GetEvent(6))->GetText(), CString("second"));
    EXPECT_EQ(static_cast<const CEventText*>(track->GetEvent(7))->GetText(), CString("first"));
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventInsertMulti>()));
}

TEST_F(CommandInputTest, MidiInNoteInsertNeedsTheThruAndAHeldKey) {
    m_host.m_playPosition = 1920;
    m_host.m_song->GetTrack(1)->SetDefaultGate(240);
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventInsertNoteFromMidiIn>()));
    EXPECT_TRUE(m_host.m_messages.m_boxes.empty());

    m_host.m_heldKeys[60] = 100;
    m_host.m_heldKeys[64] = 90;
    m_host.m_heldKeys[67] = 80;
    m_host.m_midiThruActive = false;
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventInsertNoteFromMidiIn>()));
    ASSERT_EQ(m_host.m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_host.m_messages.m_boxes[0].text,
              CString("[MIDI-IN]の[入力情報の視聴]機能が動作していない場合は使用できません。"));

    m_host.m_midiThruActive = true;
    ASSERT_TRUE(m_host.Execute(std::make_unique<CCommandEventInsertNoteFromMidiIn>()));
    EXPECT_EQ(Track(), "N48@0 N60@480 N64@480 N67@480 N72@960 N64@1440 N60@1920 N64@1920 N67@1920 E@1920");
    EXPECT_EQ(Gates(), "100 120 120 120 120 120 240 240 240 ");
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("MIDI INからノート挿入"));
}

TEST_F(CommandInputTest, UndoingAnExclusiveRecordingMovesThePlayPositionOnlyWhileItsDialogIsOpen) {
    auto record = std::make_unique<CCommandEventExclusiveRecord>();
    ASSERT_TRUE(record->AddEvent(1000, std::make_unique<CEventText>("a")));
    ASSERT_TRUE(record->AddEvent(1200, std::make_unique<CEventText>("b")));
    EXPECT_FALSE(record->AddEvent(-1, std::make_unique<CEventText>("c")));
    m_host.m_playPosition = 3000;
    ASSERT_TRUE(m_host.Execute(std::move(record)));
    EXPECT_EQ(m_host.m_manager->GetUndoCommand()->GetName(), CString("エクスクルーシブ受信"));

    m_host.m_recordingDialog = IEditingHost::kRecordingDialogExclusive;
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(m_host.m_stopCount, 1);
    EXPECT_EQ(m_host.m_playPosition, 1000);
    EXPECT_TRUE(m_host.m_lastFollow);
    EXPECT_EQ(Track(), "N48@0 N60@480 N64@480 N67@480 N72@960 N64@1440 E@1440");
    m_host.m_manager->Redo(nullptr);
    EXPECT_EQ(m_host.m_playPosition, 3000);

    m_host.m_recordingDialog = IEditingHost::kRecordingDialogNone;
    m_host.m_manager->Undo(nullptr);
    EXPECT_EQ(m_host.m_playPosition, 3000);
    EXPECT_EQ(m_host.m_stopCount, 2);
}

TEST_F(CommandInputTest, AnExclusiveRecordingThatReceivedNothingLeavesNoUndoStep) {
    EXPECT_FALSE(m_host.Execute(std::make_unique<CCommandEventExclusiveRecord>()));
    EXPECT_EQ(m_host.m_manager->GetUndoCount(), 0);
}

TEST(CommandInputCheck, RandomInputCommandsUndoAndRedoExactly) {
    CRecordingTestHost recording;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        recording.SetSong(CreateFixtureSong(seed, 2, 40));
        std::vector<CommandFactory> factories = GetSingleEventFactories();
        factories.push_back(
            [&recording](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
                auto pick = [&random](int low, int high) {
                    return std::uniform_int_distribution<int>(low, high)(random);
                };
                CCindelData& song = *host.m_song;
                song.SetCurrentTrackIndex(pick(1, song.GetTrackCount() - 1));
                recording.m_cursorRow = pick(-1, song.GetCurrentTrack()->GetEventCount());
                recording.m_cursorColumn = pick(5, 7);
                recording.m_singleNoteGate = pick(0, 1) == 0;
                auto command = std::make_unique<CCommandEventFunctionKey>();
                const int modes[] = {-3, -2, -1, 0, pick(1, 960)};
                command->Fill(pick(0, 2) == 0 ? pick(0, 960) : -1, modes[pick(0, 4)]);
                return command;
            });
        factories.push_back(
            [&recording](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
                auto pick = [&random](int low, int high) {
                    return std::uniform_int_distribution<int>(low, high)(random);
                };
                host.m_song->SetCurrentTrackIndex(pick(0, host.m_song->GetTrackCount() - 1));
                recording.m_playPosition = pick(0, 6000);
                for (int key = 0; key < 128; ++key)
                    recording.m_heldKeys[key] =
                        key >= 55 && key < 70 && pick(0, 4) == 0 ? static_cast<BYTE>(pick(1, 127)) : 0;
                return std::make_unique<CCommandEventInsertNoteFromMidiIn>();
            });
        factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            auto pick = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            auto chord = std::make_unique<CCommandEventInsertMulti>();
            for (int i = pick(0, 4); i > 0; --i)
                chord->AddEvent(pick(0, 6000), std::make_unique<CEventNote>(pick(55, 70), 100, 120),
                                pick(0, host.m_song->GetTrackCount() - 1), pick(0, 1) == 0 ? -1 : -2);
            return chord;
        });
        SCommandCheckOptions options;
        options.seed = seed;
        options.steps = 200;
        SCommandCheckReport report;
        ASSERT_TRUE(CheckCommandUndoRedo(recording, factories, options, &report));
        EXPECT_GT(report.executed, 40);
    }
}

} // namespace
