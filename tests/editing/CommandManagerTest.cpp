#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editing/Command.h"
#include "editing/CommandManager.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"

namespace {

// A command with a chosen size, result and failure; it records what happens to it.
class CProbeCommand : public CCommand {
public:
    CProbeCommand(std::vector<std::string>* log, std::string name, int size = 100)
        : m_log(log), m_name(std::move(name)), m_size(size) {}
    ~CProbeCommand() override {
        if (m_log)
            m_log->push_back("delete " + m_name);
    }
    bool Execute() override {
        Log("execute");
        if (m_throwOnExecute)
            throw std::runtime_error("execute");
        if (!m_accept)
            s_strLastError = m_error;
        return m_accept;
    }
    void Undo() override {
        Log("undo");
        if (m_throwOnUndo)
            throw std::runtime_error("undo");
    }
    void Redo() override {
        Log("redo");
        if (m_throwOnRedo)
            throw CFileException(CFileException::hardIO, "x");
    }
    int GetSize() const override { return m_size; }
    CString GetName() const override { return m_name.c_str(); }
    void Notify() override {}

    bool m_accept = true;
    CString m_error;
    bool m_throwOnExecute = false;
    bool m_throwOnUndo = false;
    bool m_throwOnRedo = false;

private:
    void Log(const char* what) {
        if (m_log)
            m_log->push_back(std::string(what) + " " + m_name);
    }
    std::vector<std::string>* m_log;
    std::string m_name;
    int m_size;
};

class CRecordingUI : public ICommandUI {
public:
    void Enable(bool enable) override { m_enabled = enable; }
    void SetText(const CString& text) override { m_text = text; }
    bool m_enabled = false;
    CString m_text;
};

class CommandManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<CProbeCommand> Probe(const std::string& name, int size = 100) {
        return std::make_unique<CProbeCommand>(&m_log, name, size);
    }

    CMessageRecorder m_messages;
    std::vector<std::string> m_log;
    CCommandManager m_manager;
};

TEST_F(CommandManagerTest, ExecuteRunsTheCommandAndUndoRedoMoveItBetweenTheLists) {
    ASSERT_TRUE(m_manager.Execute(Probe("A"), true, true));
    CString name;
    ASSERT_TRUE(m_manager.Undo(&name));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(m_manager.GetUndoCount(), 0);
    EXPECT_EQ(m_manager.GetRedoCount(), 1);
    ASSERT_TRUE(m_manager.Redo(&name));
    EXPECT_EQ(m_log, (std::vector<std::string>{"execute A", "undo A", "redo A"}));
    EXPECT_FALSE(m_manager.Redo(nullptr));
}

TEST_F(CommandManagerTest, ExecuteWithoutExecutingAppendsClearsRedoAndCountsAChange) {
    m_manager.Execute(Probe("A"), true, true);
    m_manager.Undo(nullptr);
    m_manager.OnSaved();
    ASSERT_TRUE(m_manager.Execute(Probe("B"), true, false));
    EXPECT_EQ(m_log, (std::vector<std::string>{"execute A", "undo A", "delete A"}));
    EXPECT_EQ(m_manager.GetUndoCount(), 1);
    EXPECT_EQ(m_manager.GetRedoCount(), 0);
    EXPECT_TRUE(m_manager.IsModified());
}

TEST_F(CommandManagerTest, ARefusalShowsItsReasonOnlyWhenThereIsOneAndMessagesAreWanted) {
    struct SCase {
        const char* error;
        bool showMessage;
        size_t boxes;
    } cases[] = {{"", true, 0}, {"理由", true, 1}, {"理由", false, 0}};
    for (const SCase& c : cases) {
        m_messages.Clear();
        auto command = Probe("R");
        command->m_accept = false;
        command->m_error = c.error;
        EXPECT_FALSE(m_manager.Execute(std::move(command), c.showMessage, true));
        ASSERT_EQ(m_messages.m_boxes.size(), c.boxes) << c.error << c.showMessage;
        if (c.boxes) {
            EXPECT_EQ(m_messages.m_boxes[0].text, "理由");
        }
        EXPECT_EQ(m_manager.GetUndoCount(), 0);
        EXPECT_FALSE(m_manager.IsModified());
    }
    EXPECT_EQ(m_log.back(), "delete R");
}

TEST_F(CommandManagerTest, AnExceptionInExecuteIsReportedAndDiscardsTheCommand) {
    m_manager.Execute(Probe("A"), true, true);
    m_manager.OnSaved();
    auto command = Probe("壊れた");
    command->m_throwOnExecute = true;
    EXPECT_FALSE(m_manager.Execute(std::move(command), false, true));
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "コマンド「壊れた」を実行中に例外が発生しました。\n\n"
                                          "例外が発生する手順を報告して頂けると助かります。");
    // The song may have changed in part: no older command may be undone into it.
    EXPECT_EQ(m_manager.GetUndoCount(), 0);
    EXPECT_TRUE(m_manager.IsModified());
}

TEST_F(CommandManagerTest, AnExceptionInUndoOrRedoClearsBothHistoriesAndKeepsTheSongModified) {
    for (bool inRedo : {false, true}) {
        CCommandManager manager;
        m_messages.Clear();
        manager.Execute(Probe("A"), true, true);
        auto failing = Probe("B");
        failing->m_throwOnUndo = !inRedo;
        failing->m_throwOnRedo = inRedo;
        manager.Execute(std::move(failing), true, true);
        manager.Execute(Probe("C"), true, true);
        manager.Undo(nullptr);
        manager.OnSaved();
        EXPECT_FALSE(manager.IsModified());
        if (inRedo) {
            ASSERT_TRUE(manager.Undo(nullptr));
            EXPECT_FALSE(manager.Redo(nullptr));
        } else {
            EXPECT_FALSE(manager.Undo(nullptr));
        }
        ASSERT_EQ(m_messages.m_boxes.size(), 1u);
        EXPECT_EQ(m_messages.m_boxes[0].text, inRedo ? "コマンド「B」をリドゥ中に例外が発生しました。\n\n"
                                                       "例外が発生する手順を報告して頂けると助かります。"
                                                     : "コマンド「B」をアンドゥ中に例外が発生しました。\n\n"
                                                       "例外が発生する手順を報告して頂けると助かります。");
        EXPECT_EQ(manager.GetUndoCount(), 0);
        EXPECT_EQ(manager.GetRedoCount(), 0);
        EXPECT_EQ(manager.GetTotalSize(), 0);
        EXPECT_TRUE(manager.IsModified());
        EXPECT_TRUE(manager.IsChangedSinceBackup());
        manager.OnSaved();
        EXPECT_FALSE(manager.IsModified());
    }
}

TEST_F(CommandManagerTest, TheModifiedStateFollowsTheSavedPointThroughUndoAndRedo) {
    // Save, execute A, undo A: back at the saved state.
    m_manager.OnSaved();
    m_manager.Execute(Probe("A"), true, true);
    EXPECT_TRUE(m_manager.IsModified());
    m_manager.Undo(nullptr);
    EXPECT_FALSE(m_manager.IsModified());
    m_manager.Redo(nullptr);
    m_manager.OnSaved();
    // Undo then redo returns to the saved state.
    m_manager.Undo(nullptr);
    EXPECT_TRUE(m_manager.IsModified());
    m_manager.Redo(nullptr);
    EXPECT_FALSE(m_manager.IsModified());
    // Undo once and execute a new command: the counter is 0 again, but the saved state is gone.
    m_manager.Undo(nullptr);
    m_manager.Execute(Probe("B"), true, true);
    EXPECT_TRUE(m_manager.IsModified());
    m_manager.Undo(nullptr);
    EXPECT_TRUE(m_manager.IsModified());
    m_manager.OnSaved();
    EXPECT_FALSE(m_manager.IsModified());
    // Undo twice and execute: modified by the counter.
    m_manager.Execute(Probe("C"), true, true);
    m_manager.Execute(Probe("D"), true, true);
    m_manager.OnSaved();
    m_manager.Undo(nullptr);
    m_manager.Undo(nullptr);
    m_manager.Execute(Probe("E"), true, true);
    EXPECT_TRUE(m_manager.IsModified());
}

TEST_F(CommandManagerTest, TheBackupCounterRunsApartFromTheSaveCounter) {
    m_manager.Execute(Probe("A"), true, true);
    m_manager.OnBackedUp();
    EXPECT_FALSE(m_manager.IsChangedSinceBackup());
    EXPECT_TRUE(m_manager.IsModified());
    m_manager.Undo(nullptr);
    EXPECT_TRUE(m_manager.IsChangedSinceBackup());
    m_manager.Execute(Probe("B"), true, true);
    EXPECT_TRUE(m_manager.IsChangedSinceBackup()); // the backed-up state was lost
    m_manager.OnBackedUp();
    EXPECT_FALSE(m_manager.IsChangedSinceBackup());
}

TEST_F(CommandManagerTest, TheHistoryDropsItsOldestCommandsAboveTenMegabytesButKeepsTheNewest) {
    const int fourMegabytes = 4 << 20;
    m_manager.Execute(Probe("A", fourMegabytes), true, true);
    m_manager.Execute(Probe("B", fourMegabytes), true, true);
    EXPECT_EQ(m_manager.GetUndoCount(), 2);
    m_manager.Execute(Probe("C", fourMegabytes), true, true);
    EXPECT_EQ(m_manager.GetUndoCount(), 2);
    EXPECT_EQ(m_manager.GetTotalSize(), 2 * fourMegabytes);
    EXPECT_EQ(m_log.back(), "delete A");

    m_manager.Execute(Probe("Huge", 11 << 20), true, true);
    EXPECT_EQ(m_manager.GetUndoCount(), 1);
    EXPECT_EQ(m_manager.GetUndoCommand()->GetName(), "Huge");
    EXPECT_EQ(m_manager.GetTotalSize(), 11 << 20);
}

TEST_F(CommandManagerTest, CommandsOfGigabytesStillLeaveTheHistoryOldestFirst) {
    // A whole-song edit of millions of events states sizes whose sum no int holds.
    const int huge = 0x60000000;
    m_manager.Execute(Probe("A", huge), true, true);
    m_manager.Execute(Probe("B", huge), true, true);
    EXPECT_EQ(m_manager.GetUndoCount(), 1);
    EXPECT_EQ(m_manager.GetUndoCommand()->GetName(), "B");
    EXPECT_EQ(m_manager.GetTotalSize(), huge);
}

TEST_F(CommandManagerTest, TheTotalSizeFollowsUndoRedoAndTheClearedRedoList) {
    m_manager.Execute(Probe("A", 300), true, true);
    m_manager.Execute(Probe("B", 500), true, true);
    m_manager.Undo(nullptr);
    EXPECT_EQ(m_manager.GetTotalSize(), 800);
    m_manager.Execute(Probe("C", 50), true, true);
    EXPECT_EQ(m_manager.GetTotalSize(), 350);
}

TEST_F(CommandManagerTest, TheMenuItemsNameTheCommandThatWouldBeUndoneOrRedone) {
    CRecordingUI undo;
    CRecordingUI redo;
    m_manager.OnUpdateUndo(&undo);
    m_manager.OnUpdateRedo(&redo);
    EXPECT_EQ(undo.m_text, "元に戻す(&U)");
    EXPECT_FALSE(undo.m_enabled);
    EXPECT_EQ(redo.m_text, "やり直す(&R)");
    EXPECT_FALSE(redo.m_enabled);
    EXPECT_FALSE(m_manager.Undo(nullptr));

    m_manager.Execute(Probe("A"), true, true);
    m_manager.Execute(Probe("B"), true, true);
    m_manager.Undo(nullptr);
    m_manager.OnUpdateUndo(&undo);
    m_manager.OnUpdateRedo(&redo);
    EXPECT_EQ(undo.m_text, "元に戻す(&U) - A");
    EXPECT_TRUE(undo.m_enabled);
    EXPECT_EQ(redo.m_text, "やり直す(&R) - B");
    EXPECT_TRUE(redo.m_enabled);
}

TEST_F(CommandManagerTest, DestroyingTheManagerDeletesTheRedoListFirstThenTheUndoListOldestFirst) {
    {
        CCommandManager manager;
        for (const char* name : {"A", "B", "C", "D"})
            manager.Execute(Probe(name), true, true);
        manager.Undo(nullptr); // D
        manager.Undo(nullptr); // C
        m_log.clear();
    }
    EXPECT_EQ(m_log, (std::vector<std::string>{"delete D", "delete C", "delete A", "delete B"}));
}

TEST_F(CommandManagerTest, AListRunsItsChildrenInOrderUndoesThemBackwardsAndDropsRefusals) {
    CCommandList list;
    auto refused = Probe("X");
    refused->m_accept = false;
    EXPECT_FALSE(list.Add(std::move(refused)));
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(Probe("A"));
    auto refusedLater = Probe("Y");
    refusedLater->m_accept = false;
    list.AddTail(std::move(refusedLater));
    list.AddHead(Probe("B"));
    m_log.clear();
    EXPECT_TRUE(list.Execute());
    EXPECT_EQ(list.GetCount(), 2);
    list.Undo();
    list.Redo();
    EXPECT_EQ(m_log, (std::vector<std::string>{"execute B", "execute A", "execute Y", "delete Y", "undo A",
                                               "undo B", "redo B", "redo A"}));
    EXPECT_EQ(list.GetSize(), static_cast<int>(sizeof(CCommandList)) + 200);
    EXPECT_EQ(list.GetName(), "notitle");
}

TEST_F(CommandManagerTest, AListWhoseChildrenAllRefuseRefusesAndKeepsNone) {
    CCommandList list;
    for (const char* name : {"X", "Y"}) {
        auto child = Probe(name);
        child->m_accept = false;
        list.AddTail(std::move(child));
    }
    EXPECT_FALSE(list.Execute());
    EXPECT_EQ(list.GetCount(), 0);
}

// Notifications.

class CPlainEventCommand : public CCommandEvent {};
class CPlainTrackCommand : public CCommandTrack {};

TEST(CommandNotifyTest, AnEventCommandRebuildsTheDueListsAndTellsTheSheet) {
    CEditingTestHost host;
    AddEvent(*host.m_song, 0, 0, std::make_unique<CEventMark>("A"));
    host.m_song->AddPendingUpdates(kUpdateMarks);
    CPlainEventCommand command;
    command.Notify();
    EXPECT_EQ(host.m_updateMarksCount, 1);
    EXPECT_EQ(host.m_songChangedCount, 1);
    EXPECT_EQ(host.m_lastSongChangedFlags, static_cast<DWORD>(kUpdateMarks));
    EXPECT_EQ(host.m_song->GetPendingUpdates(), 0u);

    command.SetNotify(false);
    host.m_song->AddPendingUpdates(kUpdateMarks);
    command.Notify();
    EXPECT_EQ(host.m_songChangedCount, 1);
    EXPECT_EQ(host.m_song->GetPendingUpdates(), static_cast<DWORD>(kUpdateMarks));
}

TEST(CommandNotifyTest, ATrackCommandKeepsTheCurrentTrackInsideTheTracks) {
    CEditingTestHost host;
    host.m_song->SetCurrentTrackIndex(2);
    host.m_song->GetTrackLabels().Add(1);
    host.m_song->RemoveTrack(2);
    CPlainTrackCommand command;
    command.Notify();
    EXPECT_EQ(host.m_song->GetCurrentTrackIndex(), 1);
    EXPECT_TRUE(host.m_song->GetTrackLabels().IsEmpty());
    EXPECT_EQ(host.m_tracksChangedCount, 1);

    host.m_song->GetTrackLabels().Add(0);
    command.Notify();
    EXPECT_FALSE(host.m_song->GetTrackLabels().IsEmpty()); // the index did not move
}

TEST(FormatPositionTest, NamesTheTrackAndThePositionInTheViewsFormat) {
    CEditingTestHost host;
    host.m_song->GetTrack(1)->SetName("Piano  ");
    EXPECT_EQ(FormatPosition(1, 1920 + 490), " (A1 Piano, 2 : 2 : 10)");
    host.m_useBeat = false;
    EXPECT_EQ(FormatPosition(1, 1920 + 490), " (A1 Piano, 2 : 490)");
    EXPECT_EQ(FormatPosition(0, 0), " (Conductor, 1 : 0)");
    EXPECT_EQ(FormatPosition(9, 0), "");
}

} // namespace
