#pragma once

// A list control that rows are dragged into: from itself (a reorder) or from a sibling list (an
// insert). The owning dialog holds the mouse capture during the drag and forwards it: BeginDrag
// on the press, OnDragMove on every move, EndDrag on the release (CancelDrag to give up). The
// list shows an insert line at the top of the row the pointer is over, or below the last row;
// the dialog reads GetInsertPosition after EndDrag. User-interface thread only.

#include "platform/gui/ListCtrl.h"

class CDragInsertListCtrl : public CListCtrl {
public:
    // Above or below the list, within this distance, every second move scrolls by one row.
    static constexpr int kScrollZone = 48;
    // Cursors of the program's cursor set.
    static constexpr int kCursorDropAllowed = 4;
    static constexpr int kCursorDropRefused = 5;

    // What EndDrag reports.
    enum {
        kEndNothing = 0,
        kEndInsertFromOther = 1,
        kEndMoveInside = 2,
        kEndDraggedOut = 3,
    };

    // Measures the height of a row with a row "test" (the list is emptied); called once after
    // the list is made, for the insert line of an empty list.
    void MeasureItemHeight();
    // The drag of a row of source (this list or its sibling) begins: the parent takes the
    // capture, the cursor shows that a drop is allowed, source takes the focus.
    void BeginDrag(CWnd* source);
    // Follows the pointer (read from the cursor position) while the parent holds the capture.
    void OnDragMove();
    // Ends the drag without a drop; its insert line goes also when the capture is already lost.
    void CancelDrag();
    // Ends the drag: kEndMoveInside, kEndDraggedOut, kEndInsertFromOther or kEndNothing (also
    // when the parent no longer holds the capture).
    int EndDrag();

    // A row index, the item count for the place after the last row, -1 for none.
    int GetInsertPosition() const { return m_insertPosition; }
    int GetMeasuredRowHeight() const { return m_emptyRowHeight; }

private:
    bool ParentHoldsCapture() const;
    // The place after the last row, down to the bottom of the client area.
    CRect AfterLastRect() const;
    void DrawInsertMark(int position);
    void MoveInsertPosition(int position);

    CDragInsertListCtrl* m_dragSource = nullptr;
    int m_insertPosition = -1;
    int m_outsideMoves = 0;
    int m_emptyRowHeight = 0;
};
