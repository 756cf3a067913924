#include <stdexcept>

#include "DialogTestSupport.h"
#include "dialogs/CommandPreviewDlg.h"

namespace {

// What happened to one command under audition.
struct SCounts {
    int executes = 0;
    int undos = 0;
    int refreshes = 0; // notifications with the notify flag set
    int deleted = 0;
    bool refuse = false;
    bool throwOnExecute = false;
    bool throwOnUndo = false;
};

class CCountingCommand : public CCommand {
public:
    explicit CCountingCommand(SCounts* counts) : m_counts(counts) {}
    ~CCountingCommand() override { ++m_counts->deleted; }
    bool Execute() override {
        ++m_counts->executes;
        if (m_counts->throwOnExecute)
            throw std::runtime_error("execute");
        if (m_counts->refuse)
            return false;
        Notify();
        return true;
    }
    void Undo() override {
        ++m_counts->undos;
        if (m_counts->throwOnUndo)
            throw std::runtime_error("undo");
        Notify();
    }
    void Notify() override {
        if (m_notify)
            ++m_counts->refreshes;
    }
    CString GetName() const override { return "count"; }

private:
    SCounts* m_counts;
};

class CommandPreviewDlgTest : public DialogTest {};

} // namespace

TEST_F(CommandPreviewDlgTest, AuditioningTwiceUndoesTheFirstSilentlyAndRefreshesOnceForTheSecond) {
    SCounts first;
    SCounts second;
    {
        CCommandPreviewDlg preview;
        preview.Preview(new CCountingCommand(&first), false);
        EXPECT_EQ(first.executes, 1);
        EXPECT_EQ(first.refreshes, 1);

        preview.Preview(new CCountingCommand(&second), false);
        EXPECT_EQ(first.undos, 1);
        EXPECT_EQ(first.refreshes, 1) << "the undo before the next audition is silent";
        EXPECT_EQ(first.deleted, 1);
        EXPECT_EQ(second.executes, 1);
        EXPECT_EQ(second.refreshes, 1);
        EXPECT_EQ(History().GetUndoCount(), 0);

        // Taking the audition back refreshes; a second time does nothing.
        EXPECT_TRUE(preview.PreWindowProc(WM_COMMAND, MAKEWPARAM(1024, BN_CLICKED), 0, nullptr));
        EXPECT_EQ(second.undos, 1);
        EXPECT_EQ(second.refreshes, 2);
        EXPECT_EQ(second.deleted, 1);
        preview.EndPreview(true);
        EXPECT_EQ(second.undos, 1);
    }
    EXPECT_EQ(second.deleted, 1);
}

TEST_F(CommandPreviewDlgTest, ARefusedAuditionIsNotifiedOnceDeletedAndPlaysNothing) {
    SCounts refused;
    refused.refuse = true;
    CCommandPreviewDlg preview;
    preview.Preview(new CCountingCommand(&refused), true);
    EXPECT_EQ(refused.refreshes, 1);
    EXPECT_EQ(refused.deleted, 1);
    EXPECT_EQ(preview.GetPreviewCommand(), nullptr);
    EXPECT_FALSE(View().IsPlaying());
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(CommandPreviewDlgTest, TheDestructorTakesARunningAuditionBackWithRefresh) {
    SCounts counts;
    {
        CCommandPreviewDlg preview;
        preview.Preview(new CCountingCommand(&counts), false);
    }
    EXPECT_EQ(counts.undos, 1);
    EXPECT_EQ(counts.refreshes, 2);
    EXPECT_EQ(counts.deleted, 1);
}

TEST_F(CommandPreviewDlgTest, PlaybackStartsAtTheSelectionOrFromTheStartWhenThePositionIsPastTheEnd) {
    AddNote(960, 60, 120, 100);
    struct SCase {
        bool selection;
        int position;
        int expectedStart;
    };
    const int end = Song()->GetEndTick();
    for (const SCase& test :
         {SCase{true, 0, 960}, SCase{false, end, 0}, SCase{false, end + 480, 0}, SCase{false, 480, 480}}) {
        if (test.selection)
            Select(960, 1920);
        else
            View().ClearSelection(FALSE);
        View().SetPlayPosition(test.position, FALSE, nullptr, TRUE);
        SCounts counts;
        CCommandPreviewDlg preview;
        preview.Preview(new CCountingCommand(&counts), true);
        EXPECT_TRUE(View().IsPlaying());
        EXPECT_EQ(View().GetStartTick(), test.expectedStart) << test.selection << " " << test.position;
        preview.EndPreview(true);
        EXPECT_FALSE(View().IsPlaying());
    }
}

TEST_F(CommandPreviewDlgTest, DetachingHandsTheAppliedCommandOverWithoutUndoingIt) {
    SCounts counts;
    CCommandPreviewDlg preview;
    preview.Preview(new CCountingCommand(&counts), true);
    std::unique_ptr<CCommand> detached(preview.DetachPreview());
    ASSERT_NE(detached, nullptr);
    EXPECT_FALSE(View().IsPlaying());
    EXPECT_EQ(preview.DetachPreview(), nullptr);
    preview.EndPreview(true);
    EXPECT_EQ(counts.undos, 0);
    EXPECT_EQ(counts.deleted, 0);
}

TEST_F(CommandPreviewDlgTest, AnExceptionUnderAuditionIsReportedAndTheCommandAndTheHistoryAreDropped) {
    struct SCase {
        bool onUndo;
        const char* text;
    };
    for (const SCase& test : {SCase{false, "コマンド「count」を実行中に例外が発生しました。\n\n例外が発生する"
                                           "手順を報告して頂けると助かります。"},
                              SCase{true, "コマンド「count」をアンドゥ中に例外が発生しました。\n\n例外が発生"
                                          "する手順を報告して頂けると助かります。"}}) {
        SCounts kept;
        ASSERT_TRUE(View().ExecuteCommand(new CCountingCommand(&kept), TRUE, TRUE, TRUE));
        ASSERT_EQ(History().GetUndoCount(), 1);
        m_messages->m_boxes.clear();

        SCounts thrower;
        thrower.throwOnExecute = !test.onUndo;
        thrower.throwOnUndo = test.onUndo;
        CCommandPreviewDlg preview;
        preview.Preview(new CCountingCommand(&thrower), false);
        if (test.onUndo)
            preview.EndPreview(true);
        EXPECT_EQ(preview.GetPreviewCommand(), nullptr);
        EXPECT_EQ(thrower.deleted, 1);
        ASSERT_EQ(m_messages->m_boxes.size(), 1u);
        EXPECT_EQ(m_messages->m_boxes[0].text, test.text);
        EXPECT_EQ(History().GetUndoCount(), 0) << "the song may hold part of the change";
        EXPECT_TRUE(View().IsModified());
    }
}
