#include "platform/gui/WindowProps.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "ui/controls/KillFocusableEdit.h"

namespace {

using EventListImeTest = CEventListViewTest;

void SendComposition(CWnd* window, const CString& preedit, const CString& commit) {
    SimulateComposition(window, preedit, commit);
    ProcessEvents(5);
}

CString EditorText(CEventListWnd& list) {
    CString text;
    if (list.GetEditor())
        list.GetEditor()->GetWindowText(text);
    return text;
}

TEST_F(EventListImeTest, AComposedTextOpensTheEditorAndBecomesItsText) {
    OpenTestSong();
    const int row = FirstNoteRow();
    ASSERT_GE(row, 0);
    List().MoveCursorTo(row, kColumnValue, TRUE, TRUE, FALSE, FALSE, FALSE);

    // The composition's first text opens the editor empty; the input method finishes it on the
    // list, which had the focus when it began.
    SendComposition(&List(), "か", "");
    ASSERT_TRUE(List().IsEditorOpen());
    EXPECT_EQ(EditorText(List()), "");
    SendComposition(&List(), "", "漢字");
    EXPECT_EQ(EditorText(List()), "漢字");
    int start = 0, end = 0;
    List().GetEditor()->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
}

TEST_F(EventListImeTest, ATextCommittedAtOnceOpensTheEditorWithIt) {
    OpenTestSong();
    const int row = FirstNoteRow();
    ASSERT_GE(row, 0);
    List().MoveCursorTo(row, kColumnValue, TRUE, TRUE, FALSE, FALSE, FALSE);
    SendComposition(&List(), "", "１２");
    ASSERT_TRUE(List().IsEditorOpen());
    EXPECT_EQ(EditorText(List()), "１２");
    // Nothing of the composition is left for later messages.
    EXPECT_EQ(ImmGetResultString(), "");
}

} // namespace
