#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/InsertMark.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/CursorManager.h"
#include "ui/controls/DragInsertListCtrl.h"

namespace {

constexpr UINT kLeftId = 1;
constexpr UINT kRightId = 2;

// A dialog with two lists side by side that forwards the drag as the customisation dialogs do:
// a row's drag begins both lists' drags, moves go to both, the release ends the drag in the list
// that shows a place (else in the source list).
class CTwoListDialog : public CWnd {
public:
    CDragInsertListCtrl m_left;
    CDragInsertListCtrl m_right;
    CDragInsertListCtrl* m_source = nullptr;
    CDragInsertListCtrl* m_endedIn = nullptr;
    int m_endResult = -1;
    int m_endPosition = -1;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != LVN_BEGINDRAG)
            return FALSE;
        m_source = header->idFrom == kLeftId ? &m_left : &m_right;
        m_left.BeginDrag(m_source);
        m_right.BeginDrag(m_source);
        *result = 0;
        return TRUE;
    }
    void OnMouseMove(UINT, CPoint) override {
        m_left.OnDragMove();
        m_right.OnDragMove();
    }
    void OnLButtonUp(UINT, CPoint) override {
        if (!m_source)
            return;
        CDragInsertListCtrl* other = m_source == &m_left ? &m_right : &m_left;
        m_endedIn = other->GetInsertPosition() >= 0 ? other : m_source;
        m_endPosition = m_endedIn->GetInsertPosition();
        m_endResult = m_endedIn->EndDrag();
        other->CancelDrag();
        m_source = nullptr;
    }
};

class DragInsertListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(
            m_dialog.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        const DWORD style =
            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL;
        ASSERT_TRUE(m_dialog.m_left.Create(style, CRect(20, 60, 180, 200), &m_dialog, kLeftId));
        ASSERT_TRUE(m_dialog.m_right.Create(style, CRect(220, 60, 380, 200), &m_dialog, kRightId));
        for (CDragInsertListCtrl* list : {&m_dialog.m_left, &m_dialog.m_right}) {
            list->InsertColumn(0, "Name", LVCFMT_LEFT, 140);
            list->MeasureItemHeight();
        }
        ShowAndActivate(&m_dialog);
    }
    void TearDown() override {
        ResetSimulatedInput();
        m_dialog.DestroyWindow();
    }
    void Fill(CDragInsertListCtrl& list, int count) {
        for (int i = 0; i < count; ++i) {
            CString text;
            text.Format("row %d", i);
            list.InsertItem(i, text);
        }
    }
    CPoint RowPoint(CDragInsertListCtrl& list, int row) {
        CRect rect;
        EXPECT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
        return CPoint(30, rect.top + rect.Height() / 2);
    }
    // A point of list's client area in the dialog's client coordinates.
    CPoint InDialog(CDragInsertListCtrl& list, CPoint point) {
        list.ClientToScreen(&point);
        m_dialog.ScreenToClient(&point);
        return point;
    }
    // Presses on a row of list and moves far enough to start its drag.
    void StartDrag(CDragInsertListCtrl& list, int row) {
        const CPoint at = RowPoint(list, row);
        SimulateMouse(&list, WM_LBUTTONDOWN, at);
        SimulateMouse(&list, WM_MOUSEMOVE, at + CPoint(12, 0), MK_LBUTTON);
        ASSERT_EQ(m_dialog.m_source, &list);
        ASSERT_EQ(CWnd::GetCapture(), &m_dialog);
    }
    void MoveTo(CPoint dialogPoint) { SimulateMouse(&m_dialog, WM_MOUSEMOVE, dialogPoint, MK_LBUTTON); }
    void Release(CPoint dialogPoint) { SimulateMouse(&m_dialog, WM_LBUTTONUP, dialogPoint); }

    CTwoListDialog m_dialog;
};

TEST_F(DragInsertListCtrlTest, DroppingARowOnItselfReportsAMoveToItsOwnPlaceWithTheLineShown) {
    CDragInsertListCtrl& left = m_dialog.m_left;
    Fill(left, 4);
    StartDrag(left, 1);
    const CPoint over = InDialog(left, RowPoint(left, 1) + CPoint(20, 0));
    MoveTo(over);
    EXPECT_EQ(left.GetInsertPosition(), 1);
    EXPECT_EQ(m_dialog.m_right.GetInsertPosition(), -1);

    // A 2-pixel line across the row's top, drawn by the list over its items.
    CRect row;
    ASSERT_TRUE(left.GetItemRect(1, &row, LVIR_BOUNDS));
    CRect client;
    left.GetClientRect(&client);
    RECT mark;
    ASSERT_TRUE(GetInsertMarkRect(&left, &mark));
    EXPECT_EQ(CRect(mark), CRect(row.left, row.top - 1, client.right, row.top + 1));
    ProcessEvents(10);
    EXPECT_EQ(GetShownPixel(&left, CPoint(60, row.top)), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_FALSE(GetInsertMarkRect(&m_dialog.m_right, &mark));

    Release(over);
    EXPECT_EQ(m_dialog.m_endedIn, &left);
    EXPECT_EQ(m_dialog.m_endResult, CDragInsertListCtrl::kEndMoveInside);
    EXPECT_EQ(m_dialog.m_endPosition, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(GetInsertMarkRect(&left, &mark));
    // Nothing holds the capture any more: a further end reports nothing.
    EXPECT_EQ(left.EndDrag(), CDragInsertListCtrl::kEndNothing);
}

TEST_F(DragInsertListCtrlTest, ARowDraggedOutOfBothListsIsReportedByItsSourceList) {
    const char* source = std::getenv("CINDEL_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "CINDEL_SOURCE_DIR is not set";
    CCursorManager* cursors = GetCursorManager();
    ASSERT_TRUE(cursors->Load(CString(source) + "/data/System/Cursor.png", 7));
    CDragInsertListCtrl& left = m_dialog.m_left;
    Fill(left, 3);
    Fill(m_dialog.m_right, 2);
    StartDrag(left, 0);
    EXPECT_EQ(::GetCursor(), cursors->GetCursor(CDragInsertListCtrl::kCursorDropAllowed));
    MoveTo(InDialog(left, RowPoint(left, 2)));
    EXPECT_EQ(left.GetInsertPosition(), 2);
    // Between the lists and above them: no place anywhere, and the refusing cursor.
    const CPoint outside(200, 20);
    MoveTo(outside);
    EXPECT_EQ(left.GetInsertPosition(), -1);
    EXPECT_EQ(m_dialog.m_right.GetInsertPosition(), -1);
    EXPECT_EQ(::GetCursor(), cursors->GetCursor(CDragInsertListCtrl::kCursorDropRefused));
    MoveTo(InDialog(left, RowPoint(left, 1)));
    EXPECT_EQ(::GetCursor(), cursors->GetCursor(CDragInsertListCtrl::kCursorDropAllowed));
    MoveTo(outside);
    RECT mark;
    EXPECT_FALSE(GetInsertMarkRect(&left, &mark));
    Release(outside);
    EXPECT_EQ(m_dialog.m_endedIn, &left);
    EXPECT_EQ(m_dialog.m_endResult, CDragInsertListCtrl::kEndDraggedOut);
    // The other tests run without the program's cursors.
    cursors->Load("", 0);
}

TEST_F(DragInsertListCtrlTest, AnEmptyTargetListShowsAOneRowLineAtItsTopAndTakesTheInsert) {
    CDragInsertListCtrl& right = m_dialog.m_right;
    Fill(m_dialog.m_left, 3);
    ASSERT_GT(right.GetMeasuredRowHeight(), 0);
    StartDrag(m_dialog.m_left, 2);
    const CPoint inside = InDialog(right, CPoint(40, right.GetMeasuredRowHeight() / 2));
    MoveTo(inside);
    EXPECT_EQ(right.GetInsertPosition(), 0);
    RECT mark;
    ASSERT_TRUE(GetInsertMarkRect(&right, &mark));
    CRect client;
    right.GetClientRect(&client);
    EXPECT_EQ(CRect(mark), CRect(client.left, client.top - 1, client.right, client.top + 1));
    // Lower in the empty list is still the place after the last row.
    MoveTo(InDialog(right, CPoint(40, client.bottom - 5)));
    EXPECT_EQ(right.GetInsertPosition(), 0);
    Release(inside);
    EXPECT_EQ(m_dialog.m_endedIn, &right);
    EXPECT_EQ(m_dialog.m_endResult, CDragInsertListCtrl::kEndInsertFromOther);
    EXPECT_EQ(m_dialog.m_endPosition, 0);
}

TEST_F(DragInsertListCtrlTest, MovingSlowlyAboveOrBelowAnOverflowingListScrollsOneRowPerTwoMoves) {
    CDragInsertListCtrl& left = m_dialog.m_left;
    Fill(left, 40);
    left.EnsureVisible(20, FALSE);
    ProcessEvents(5);
    StartDrag(left, left.GetTopIndex() + 1);
    const int top = left.GetTopIndex();
    ASSERT_GT(top, 3);
    CRect client;
    left.GetClientRect(&client);
    const CPoint above = InDialog(left, CPoint(40, client.top - 20));
    const int expected[] = {top, top - 1, top - 1, top - 2};
    for (int move = 0; move < 4; ++move) {
        MoveTo(above + CPoint(0, move % 2));
        EXPECT_EQ(left.GetTopIndex(), expected[move]) << "move " << move + 1;
    }
    // Far above (outside the zone) nothing scrolls.
    for (int move = 0; move < 2; ++move)
        MoveTo(InDialog(left, CPoint(40, client.top - CDragInsertListCtrl::kScrollZone - 5)));
    EXPECT_EQ(left.GetTopIndex(), top - 2);
    // Below: the row after the last fully visible one comes into view.
    const CPoint below = InDialog(left, CPoint(40, client.bottom + 10));
    for (int move = 0; move < 2; ++move)
        MoveTo(below);
    EXPECT_EQ(left.GetTopIndex(), top - 1);
    m_dialog.m_left.CancelDrag();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(left.GetInsertPosition(), -1);
}

} // namespace
