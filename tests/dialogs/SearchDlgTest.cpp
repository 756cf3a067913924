#include "dialogs/SearchDlg.h"

#include "app/OutputWnd.h"
#include "resources/CommandIds.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

class SearchDlgTest : public DialogTest {
protected:
    void Toggle() { View().OnCmdMsg(ID_EDIT_SEARCH, CN_COMMAND, nullptr, nullptr); }
    static void Mark(std::initializer_list<int> pitchClasses) {
        CSearchDlg* search = CSearchDlg::GetOpen();
        for (const int pitchClass : pitchClasses)
            search->OnKeyColorClick(&search->GetKeys(), pitchClass);
    }
};

} // namespace

TEST_F(SearchDlgTest, TheCommandOpensTheOneWindowAndClosesItAgain) {
    Toggle();
    CSearchDlg* search = CSearchDlg::GetOpen();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->IsWindowVisible());
    EXPECT_NE(search->GetIcon(FALSE), nullptr); // picture 202 of the frame's command images
    EXPECT_EQ(GetModalDepth(), 0);
    Toggle();
    EXPECT_EQ(CSearchDlg::GetOpen(), nullptr);
    // Escape and the close button close it too, from the window's own handler.
    Toggle();
    ASSERT_NE(CSearchDlg::GetOpen(), nullptr);
    Click(*CSearchDlg::GetOpen(), IDCANCEL);
    EXPECT_EQ(CSearchDlg::GetOpen(), nullptr);
}

TEST_F(SearchDlgTest, SearchingListsWhereTheMarkedChordSoundsAndOneMarkIsRefused) {
    AddNote(1920, 60, 480, 100);
    AddNote(1920, 64, 480, 100);
    AddNote(1920, 67, 480, 100);
    Toggle();
    Mark({0});
    Click(*CSearchDlg::GetOpen(), IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{"音階を2つ以上指定してください。"});
    m_messages->Clear();
    Mark({4, 7});
    SaveWindowSnapshot(CSearchDlg::GetOpen(), "SearchWindow");
    Click(*CSearchDlg::GetOpen(), IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_frame->GetView().GetOutputWnd()->GetLineCount(), 1);
    EXPECT_NE(CSearchDlg::GetOpen(), nullptr); // the window stays for the next search
}

TEST_F(SearchDlgTest, ReopeningShowsTheMarksAndThePlaceOfTheLastTime) {
    Toggle();
    Mark({0, 3, 7});
    CSearchDlg::GetOpen()->SetWindowPos(nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect before;
    CSearchDlg::GetOpen()->GetWindowRect(&before);
    Toggle();
    EXPECT_EQ(Stored("Dialog\\Search.ini", "Chord", "Chord"), "137");
    Toggle();
    ASSERT_NE(CSearchDlg::GetOpen(), nullptr);
    EXPECT_EQ(CSearchDlg::GetOpen()->GetKeys().GetMarkMask(), 0x89u);
    CRect after;
    CSearchDlg::GetOpen()->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}
