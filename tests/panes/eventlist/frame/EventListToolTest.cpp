// The event list's mouse tool with its default actions, clicked and dragged as the user does.

#include <gtest/gtest.h>

#include "editing/CommandManager.h"
#include "editing/SelectionEventList.h"
#include "panes/eventlist/EventListTool.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/EventNote.h"
#include "tests/panes/eventlist/EventListTestSupport.h"

namespace {

class EventListToolTest : public CEventListViewTest {
protected:
    void SetUp() override {
        CEventListViewTest::SetUp();
        OpenTestSong();
        FillCurrentTrack(60, 120, 100);
        List().MoveCursorTo(0, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    }
    // The client point at the middle of a visible row's cell.
    CPoint Cell(int row, int column) {
        const CRect span = List().GetColumnRect(column);
        return CPoint(span.CenterPoint().x, CEventListWnd::kHeaderHeight +
                                                (row - List().GetTopRow()) * List().GetRowHeight() +
                                                List().GetRowHeight() / 2);
    }
    void Mouse(UINT message, CPoint point, UINT flags = 0) {
        SimulateMouse(&List(), message, point, flags);
        ProcessEvents(2);
    }
    const CSelectionEventList* Selection() {
        const CSelection* selection = View().GetSelection();
        return selection && selection->GetKind() == kSelectionEventList
                   ? static_cast<const CSelectionEventList*>(selection)
                   : nullptr;
    }
    int SelectedRows() {
        const CSelectionEventList* selection = Selection();
        return selection ? selection->GetEndRow() - selection->GetFirstRow() : 0;
    }
    int Gate(int row) { return static_cast<const CEventNote*>(Track()->GetEvent(row))->GetGate(); }
};

TEST_F(EventListToolTest, TheDefaultTableHoldsTheListsActions) {
    CCindelToolMotion& motion = CEventListTool::GetMotion();
    const int expected[6][3] = {{1, 6, 5}, {3, 0, 0}, {4, 0, 0}, {0, 0, 0}, {2, 7, 0}, {2, 8, 0}};
    for (int situation = 0; situation < 6; ++situation) {
        for (int modifier = 0; modifier < 3; ++modifier)
            EXPECT_EQ(motion.GetAction(static_cast<WORD>(100 + situation), modifier),
                      expected[situation][modifier]);
    }
}

TEST_F(EventListToolTest, ADragOverRowsSelectsThemOnReleaseAndACancelDropsThem) {
    Mouse(WM_LBUTTONDOWN, Cell(2, kColumnGate));
    EXPECT_EQ(List().GetCursorRow(), 2);
    EXPECT_EQ(List().GetCursorColumn(), kColumnGate);
    EXPECT_EQ(Selection(), nullptr);
    Mouse(WM_MOUSEMOVE, Cell(3, kColumnGate), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, Cell(4, kColumnGate), MK_LBUTTON);
    int first = 0;
    int end = 0;
    EXPECT_TRUE(List().TakePendingRange(&first, &end, FALSE));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(end, 5);
    Mouse(WM_LBUTTONUP, Cell(4, kColumnGate));
    ASSERT_NE(Selection(), nullptr);
    EXPECT_EQ(Selection()->GetFirstRow(), 2);
    EXPECT_EQ(SelectedRows(), 3);
    EXPECT_TRUE(Track()->GetEvent(3)->IsSelected());

    // Another button during the drag cancels it: the shown range goes.
    Mouse(WM_LBUTTONDOWN, Cell(6, kColumnEvent));
    Mouse(WM_MOUSEMOVE, Cell(8, kColumnEvent), MK_LBUTTON);
    Mouse(WM_RBUTTONDOWN, Cell(8, kColumnEvent), MK_LBUTTON);
    EXPECT_FALSE(List().TakePendingRange(&first, &end, FALSE));
    Mouse(WM_RBUTTONUP, Cell(8, kColumnEvent));
    Mouse(WM_LBUTTONUP, Cell(8, kColumnEvent));
    EXPECT_EQ(Selection(), nullptr);
    // So does Escape.
    Mouse(WM_LBUTTONDOWN, Cell(6, kColumnEvent));
    Mouse(WM_MOUSEMOVE, Cell(8, kColumnEvent), MK_LBUTTON);
    Press(&List(), VK_ESCAPE);
    EXPECT_FALSE(List().TakePendingRange(&first, &end, FALSE));
    Mouse(WM_LBUTTONUP, Cell(8, kColumnEvent));
    EXPECT_EQ(Selection(), nullptr);
}

TEST_F(EventListToolTest, ShiftAndCtrlClicksExtendAndToggleRows) {
    Mouse(WM_LBUTTONDOWN, Cell(6, kColumnEvent));
    Mouse(WM_LBUTTONUP, Cell(6, kColumnEvent));
    Mouse(WM_LBUTTONDOWN, Cell(3, kColumnEvent), MK_SHIFT);
    Mouse(WM_LBUTTONUP, Cell(3, kColumnEvent), MK_SHIFT);
    ASSERT_NE(Selection(), nullptr);
    EXPECT_EQ(Selection()->GetFirstRow(), 3);
    EXPECT_EQ(Selection()->GetEndRow(), 7);

    // Ctrl toggles: off for a selected row, on for another one.
    Mouse(WM_LBUTTONDOWN, Cell(4, kColumnEvent), MK_CONTROL);
    Mouse(WM_LBUTTONUP, Cell(4, kColumnEvent), MK_CONTROL);
    EXPECT_FALSE(Track()->GetEvent(4)->IsSelected());
    EXPECT_TRUE(Track()->GetEvent(5)->IsSelected());

    // Ctrl+click on the only selected row of a one-row selection ends the selection.
    View().ClearSelection(TRUE);
    Mouse(WM_LBUTTONDOWN, Cell(9, kColumnEvent), MK_CONTROL);
    Mouse(WM_LBUTTONUP, Cell(9, kColumnEvent), MK_CONTROL);
    ASSERT_NE(Selection(), nullptr);
    EXPECT_TRUE(Track()->GetEvent(9)->IsSelected());
    Mouse(WM_LBUTTONDOWN, Cell(9, kColumnEvent), MK_CONTROL);
    Mouse(WM_LBUTTONUP, Cell(9, kColumnEvent), MK_CONTROL);
    EXPECT_EQ(Selection(), nullptr);
    EXPECT_FALSE(Track()->GetEvent(9)->IsSelected());
}

TEST_F(EventListToolTest, ACtrlRightDragChangesTheValueByThePixelsInOneUndoStep) {
    const int undo = View().GetCommandManager()->GetUndoCount();
    const CPoint start = Cell(2, kColumnGate);
    Mouse(WM_RBUTTONDOWN, start, MK_CONTROL);
    Mouse(WM_MOUSEMOVE, start + CPoint(0, -10), MK_RBUTTON | MK_CONTROL);
    EXPECT_EQ(Gate(2), 110);
    Mouse(WM_MOUSEMOVE, start + CPoint(0, -6), MK_RBUTTON | MK_CONTROL);
    EXPECT_EQ(Gate(2), 106);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undo);
    Mouse(WM_RBUTTONUP, start + CPoint(0, -6));
    EXPECT_EQ(Gate(2), 106);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undo + 1);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Gate(2), 100);

    // A Ctrl+right double click sets the value to 0, which a note's velocity takes as 1.
    Mouse(WM_RBUTTONDBLCLK, Cell(3, kColumnValue), MK_CONTROL);
    Mouse(WM_RBUTTONUP, Cell(3, kColumnValue), MK_CONTROL);
    EXPECT_EQ(static_cast<const CEventNote*>(Track()->GetEvent(3))->GetVelocity(), 1);
}

TEST_F(EventListToolTest, AMiddleDragScrollsByRowsAndACancelGoesBack) {
    ASSERT_EQ(List().GetTopRow(), 0);
    const CPoint start = Cell(5, kColumnEvent);
    Mouse(WM_MBUTTONDOWN, start);
    Mouse(WM_MOUSEMOVE, start + CPoint(0, -3 * List().GetRowHeight()), MK_MBUTTON);
    EXPECT_EQ(List().GetTopRow(), 3);
    Mouse(WM_LBUTTONDOWN, start, MK_MBUTTON);
    EXPECT_EQ(List().GetTopRow(), 0);
    Mouse(WM_LBUTTONUP, start);
    Mouse(WM_MBUTTONUP, start);
}

TEST_F(EventListToolTest, ARangeDragAboveTheListScrollsTwoRowsPerTick) {
    List().GetScrollBar().SetPos(10, TRUE);
    ProcessEvents(2);
    ASSERT_EQ(List().GetTopRow(), 10);
    Mouse(WM_LBUTTONDOWN, Cell(12, kColumnEvent));
    // Over the header, above the list area.
    SimulateMouse(&List(), WM_MOUSEMOVE, CPoint(20, 2), MK_LBUTTON);
    const int before = List().GetTopRow();
    EXPECT_EQ(static_cast<CEventListTool*>(List().GetTool())->GetAutoScrollPos().y, before - 2);
    ProcessEvents(100);
    const int top = List().GetTopRow();
    EXPECT_LT(top, before);
    EXPECT_EQ((before - top) % 2, 0);
    Mouse(WM_LBUTTONUP, CPoint(20, 2));
    ProcessEvents(100);
    EXPECT_EQ(List().GetTopRow(), top);
}

} // namespace
