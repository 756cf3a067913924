#include "dialogs/SearchDlg.h"

#include "app/MainFrm.h"
#include "app/OutputWnd.h"
#include "foundation/IniFile.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/QtMessageBox.h"
#include "resources/CommandIds.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

class SearchDlgTest : public DialogTest {
protected:
    void Toggle() { m_frame->OnCmdMsg(ID_EDIT_SEARCH, CN_COMMAND, nullptr, nullptr); }
    CSearchDlg* Open() { return m_frame->GetSearchDialog(); }
    void Mark(std::initializer_list<int> pitchClasses) {
        CSearchDlg* search = Open();
        for (const int pitchClass : pitchClasses)
            search->OnKeyColorClick(&search->GetKeys(), pitchClass);
    }
};

} // namespace

TEST_F(SearchDlgTest, TheCommandOpensTheOneWindowAndClosesItAgain) {
    Toggle();
    CSearchDlg* search = Open();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->IsWindowVisible());
    EXPECT_NE(search->GetIcon(FALSE), nullptr); // picture 202 of the frame's command images
    EXPECT_EQ(GetModalDepth(), 0);
    Toggle();
    EXPECT_EQ(Open(), nullptr);
    // Escape and the close button close it too, from the window's own handler.
    Toggle();
    ASSERT_NE(Open(), nullptr);
    Click(*Open(), IDCANCEL);
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(SearchDlgTest, TheWindowIsAToolWindowAboveTheFrameItsBoxesComeBackToItAndTheItemIsChecked) {
    const auto checked = [&] {
        struct SCheck : CCmdUI {
            void SetCheck(int value) override { check = value; }
            int check = -1;
        } state;
        state.m_nID = ID_EDIT_SEARCH;
        m_frame->OnCmdMsg(ID_EDIT_SEARCH, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.check;
    };
    EXPECT_EQ(checked(), 0);
    Toggle();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(checked(), 1);
    EXPECT_TRUE(IsToolWindowOf(Open(), m_frame.get()));
    // Its message box (here the real one) belongs to it, so it is the window that comes back.
    ShowAndActivate(m_frame.get());
    ShowAndActivate(Open());
    m_messages.reset();
    CQtMessageBoxSink sink;
    InstallGuiMessageBoxSink(&sink);
    CWnd* parent = nullptr;
    Mark({0});
    RunLater(0, [&] {
        parent = GetOpenMessageBoxParent();
        AnswerMessageBox(IDOK);
    });
    Click(*Open(), IDOK);
    InstallGuiMessageBoxSink(nullptr);
    m_messages = std::make_unique<CMessageRecorder>();
    EXPECT_EQ(parent, Open());
    Toggle();
    EXPECT_EQ(checked(), 0);
}

TEST_F(SearchDlgTest, SearchingListsWhereTheMarkedChordSoundsAndOneMarkIsRefused) {
    AddNote(1920, 60, 480, 100);
    AddNote(1920, 64, 480, 100);
    AddNote(1920, 67, 480, 100);
    Toggle();
    Mark({0});
    Click(*Open(), IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{"音階を2つ以上指定してください。"});
    m_messages->Clear();
    Mark({4, 7});
    SaveWindowSnapshot(Open(), "SearchWindow");
    const long waits = CWaitCursor::GetShownCount();
    Click(*Open(), IDOK);
    EXPECT_GT(CWaitCursor::GetShownCount(), waits) << "the search runs under the wait cursor";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_frame->GetView().GetOutputWnd()->GetLineCount(), 1);
    EXPECT_NE(Open(), nullptr); // the window stays for the next search
}

TEST_F(SearchDlgTest, ReopeningShowsTheMarksAndThePlaceOfTheLastTime) {
    Toggle();
    Mark({0, 3, 7});
    Open()->SetWindowPos(nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect before;
    Open()->GetWindowRect(&before);
    Toggle();
    EXPECT_EQ(Stored("Dialog\\Search.ini", "Chord", "Chord"), "137");
    Toggle();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->GetKeys().GetMarkMask(), 0x89u);
    CRect after;
    Open()->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}

TEST_F(SearchDlgTest, AStoredPlaceOffEveryScreenOpensTheWindowOnTheScreen) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    for (const char* stored : {"-30000,-30000", "2147483647,-2147483648"}) {
        CIniFile(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder)
            .WriteString("Search", "WinPos", stored);
        Toggle();
        ASSERT_NE(Open(), nullptr);
        CRect rect;
        Open()->GetWindowRect(&rect);
        EXPECT_TRUE(CRect().IntersectRect(rect, CRect(work)))
            << stored << " " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        Toggle();
    }
}
