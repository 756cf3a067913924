#include "ui/controls/DragInsertListCtrl.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/InsertMark.h"
#include "ui/controls/CursorManager.h"

namespace {

void ShowCursor(int index) {
    CCursorManager* cursors = GetCursorManager();
    ::SetCursor(cursors ? cursors->GetCursor(index) : LoadCursor(nullptr, IDC_ARROW));
}

} // namespace

void CDragInsertListCtrl::MeasureItemHeight() {
    InsertItem(0, "test");
    CRect row;
    if (GetItemRect(0, &row, LVIR_BOUNDS))
        m_emptyRowHeight = row.Height();
    DeleteAllItems();
}

bool CDragInsertListCtrl::ParentHoldsCapture() const {
    CWnd* parent = GetParent();
    return parent && CWnd::GetCapture() == parent;
}

void CDragInsertListCtrl::BeginDrag(CWnd* source) {
    m_insertPosition = -1;
    m_outsideMoves = 0;
    if (CWnd* parent = GetParent())
        parent->SetCapture();
    ShowCursor(kCursorDropAllowed);
    m_dragSource = dynamic_cast<CDragInsertListCtrl*>(source);
    if (source)
        source->SetFocus();
}

CRect CDragInsertListCtrl::AfterLastRect() const {
    CRect client;
    GetClientRect(&client);
    const int count = GetItemCount();
    CRect after;
    CRect last;
    if (count == 0 || !GetItemRect(count - 1, &last, LVIR_BOUNDS)) {
        after = CRect(client.left, client.top, client.right, client.top + m_emptyRowHeight);
    } else {
        after = last;
        after.OffsetRect(0, last.Height());
    }
    after.bottom = client.bottom;
    return after;
}

void CDragInsertListCtrl::DrawInsertMark(int position) {
    if (position < 0) {
        SetInsertMarkRect(this, nullptr);
        return;
    }
    CRect client;
    GetClientRect(&client);
    CRect row;
    if (position >= GetItemCount())
        row = AfterLastRect();
    else if (!GetItemRect(position, &row, LVIR_BOUNDS))
        return;
    const CRect line(row.left, row.top - 1, client.right, row.top + 1);
    SetInsertMarkRect(this, &line);
}

void CDragInsertListCtrl::MoveInsertPosition(int position) {
    if (position == m_insertPosition)
        return;
    const int old = m_insertPosition;
    DrawInsertMark(position);
    m_insertPosition = position;
    // A row of this list that would leave it shows the refusing cursor.
    if (m_dragSource == this) {
        if (old < 0 && position >= 0)
            ShowCursor(kCursorDropAllowed);
        else if (old >= 0 && position < 0)
            ShowCursor(kCursorDropRefused);
    }
}

void CDragInsertListCtrl::OnDragMove() {
    if (!ParentHoldsCapture())
        return;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const CRect after = AfterLastRect();
    const int count = GetItemCount();
    const bool inAfter = after.top < after.bottom && after.PtInRect(point);
    if (client.PtInRect(point)) {
        int position = -1;
        if (inAfter) {
            position = count;
        } else {
            // The row at the pointer's height, whichever column the pointer is over.
            CRect icon;
            const int x = count > 0 && GetItemRect(0, &icon, LVIR_ICON) ? icon.left + 1 : client.left + 1;
            position = HitTest(CPoint(x, point.y));
        }
        MoveInsertPosition(position);
        return;
    }
    if (inAfter) {
        MoveInsertPosition(count);
        return;
    }
    MoveInsertPosition(-1);
    ++m_outsideMoves;
    if (m_outsideMoves % 2 != 0 || count == 0)
        return;
    const int top = GetTopIndex();
    if (point.y < client.top && point.y >= client.top - kScrollZone) {
        if (top > 0)
            EnsureVisible(top - 1, FALSE);
    } else if (point.y >= client.bottom && point.y < client.bottom + kScrollZone) {
        const int next = top + GetCountPerPage();
        if (next < count)
            EnsureVisible(next, FALSE);
    }
}

void CDragInsertListCtrl::CancelDrag() {
    // Also after another window took the mouse: the line of the lost drag must go all the same.
    if (ParentHoldsCapture())
        ReleaseCapture();
    DrawInsertMark(-1);
    m_insertPosition = -1;
}

int CDragInsertListCtrl::EndDrag() {
    if (!ParentHoldsCapture())
        return kEndNothing;
    ReleaseCapture();
    DrawInsertMark(-1);
    const bool fromHere = m_dragSource == this;
    m_dragSource = nullptr;
    if (fromHere)
        return m_insertPosition >= 0 ? kEndMoveInside : kEndDraggedOut;
    return m_insertPosition >= 0 ? kEndInsertFromOther : kEndNothing;
}
