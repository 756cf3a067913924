#include "panes/eventlist/EventListTool.h"

#include <algorithm>

#include "editing/Command.h"
#include "editing/EditingServices.h"
#include "editing/SelectionEventList.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/PaneViewServices.h"
#include "platform/gui/Cursor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/PopupMenuData.h"

namespace {

const ToolMotionDefaultRow kEventListDefaults[] = {
    ToolMotionRow(100, 1, 6, 5),
    ToolMotionRow(101, 3, 0, 0),
    ToolMotionRow(102, 4, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 2, 7, 0),
    ToolMotionRow(105, 2, 8, 0),
    kToolMotionEnd,
};

// The hand of the cursor sheet.
constexpr int kHandCursor = 6;

bool IsValueColumn(int column) {
    return column == kColumnEvent || column == kColumnGate || column == kColumnValue;
}

} // namespace

CCindelToolMotion& CEventListTool::GetMotion() {
    static CCindelToolMotion motion(kEventListDefaults, "EventList.dat");
    return motion;
}

CEventListTool::CEventListTool(CEventListWnd* list) : m_list(list) {}

CEventListTool::~CEventListTool() = default;

CWnd* CEventListTool::GetWnd() {
    return m_list;
}

int CEventListTool::HitTestColumn(CPoint point) const {
    if (!m_list->GetHeader().GetSafeHwnd())
        return -1;
    return m_list->GetHeader().HitTestColumn(CPoint(point.x, 0), FALSE);
}

CPoint CEventListTool::GetScrollPos() {
    return CPoint(0, m_list->GetTopRow());
}

void CEventListTool::SetScrollPos(int, int y) {
    m_list->GetScrollBar().SetPos(y, TRUE);
}

CPoint CEventListTool::GetAutoScrollPos() {
    CPoint position = GetScrollPos();
    if (GetDragOperation() == kDragValue || !m_list->GetSafeHwnd())
        return position;
    CPoint cursor;
    GetCursorPos(&cursor);
    m_list->ScreenToClient(&cursor);
    const CRect& area = m_list->GetListRect();
    if (cursor.y < area.top)
        position.y -= 2;
    else if (cursor.y >= area.bottom)
        position.y += 2;
    position.y = m_list->GetScrollBar().ClampPos(position.y);
    return position;
}

BOOL CEventListTool::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    const int action = GetMotion().GetAction(static_cast<WORD>(situation), modifier);
    const int row = m_list->RowFromPoint(&point, FALSE);
    const int column = HitTestColumn(point);
    const bool valid = row >= 0 && column >= 0;
    IEditingHost* host = GetEditingHost();
    switch (action) {
    case kActionNothing:
        return TRUE;
    case kActionSelect:
        if (valid) {
            host->ClearSelection(true);
            m_list->MoveCursorTo(row, column, TRUE, TRUE, TRUE, FALSE, TRUE);
            m_dragStartRow = row;
            BeginDrag(kButtonLeft, kDragRange);
        }
        return TRUE;
    case kActionPopup:
        if (valid) {
            m_list->MoveCursorTo(row, column, TRUE, TRUE, TRUE, FALSE, TRUE);
            if (IFrameServices* frame = GetFrameServices())
                frame->ShowCustomPopupMenu(&GetEventListPopupMenu());
        }
        return TRUE;
    case kActionProperty:
        if (valid) {
            CTrack* track = CCindelAccessor::GetCurrentTrack();
            if (track && track->IsValidIndex(row))
                track->GetEvent(row)->ShowPropertyDialog(row, CEventListWnd::CurrentTrackIndex());
        }
        return TRUE;
    case kActionScrollDrag: {
        BeginDrag(static_cast<BYTE>(button), kDragScroll);
        HCURSOR hand = GetCursorManager() ? GetCursorManager()->GetCursor(kHandCursor) : nullptr;
        SetCursor(hand ? hand : LoadCursor(nullptr, IDC_ARROW));
        m_dragStart = point;
        m_scrollStart = m_list->GetTopRow();
        return TRUE;
    }
    case kActionExtend:
        if (valid && row != m_list->GetCursorRow()) {
            const int anchor = m_list->GetAnchorRow();
            host->ClearSelection(false);
            m_list->MoveCursorTo(row, column, FALSE, FALSE, TRUE, FALSE, TRUE);
            OnSelect(new CSelectionEventList(CEventListWnd::CurrentTrackIndex(), std::min(anchor, row),
                                             std::max(anchor, row) + 1));
        }
        return TRUE;
    case kActionToggle: {
        if (!valid)
            return TRUE;
        CSelection* current = CCindelAccessor::GetSelection();
        CTrack* track = CCindelAccessor::GetCurrentTrack();
        if (!track || !track->IsValidIndex(row))
            return TRUE;
        if (current && current->GetKind() == kSelectionEventList) {
            auto* list = static_cast<CSelectionEventList*>(current);
            if (list->GetTrack() != CEventListWnd::CurrentTrackIndex())
                return TRUE;
            m_list->MoveCursorTo(row, column, TRUE, FALSE, TRUE, FALSE, TRUE);
            CEventBase* event = track->GetEvent(row);
            if (event->IsSelected()) {
                event->SetSelectionState(static_cast<BYTE>(event->GetSelectionState() & ~1));
                if (!list->HasSelectedEvent()) {
                    host->ClearSelection(true);
                    return FALSE;
                }
            } else {
                event->SetSelectionState(static_cast<BYTE>(event->GetSelectionState() | 1));
                list->ExtendTickRange(event->GetTick());
            }
            RedrawActiveSheet();
        } else {
            host->ClearSelection(false);
            m_list->MoveCursorTo(row, column, TRUE, FALSE, TRUE, FALSE, TRUE);
            OnSelect(new CSelectionEventList(CEventListWnd::CurrentTrackIndex(), row, row + 1));
        }
        return TRUE;
    }
    case kActionValueDrag:
        if (valid) {
            m_list->MoveCursorTo(row, column, TRUE, TRUE, TRUE, FALSE, TRUE);
            if (IsValueColumn(column)) {
                BeginDrag(static_cast<BYTE>(button), kDragValue);
                SetCursor(LoadCursor(nullptr, IDC_SIZENS));
                m_dragStart = point;
                m_pending.reset();
            }
        }
        return TRUE;
    case kActionValueZero:
        if (valid) {
            m_list->MoveCursorTo(row, column, TRUE, TRUE, TRUE, FALSE, TRUE);
            if (IsValueColumn(column))
                SetNumber(column, 0, false, nullptr);
        }
        return TRUE;
    default:
        return DoCommonAction(static_cast<UINT>(action));
    }
}

void CEventListTool::SetNumber(int column, int value, bool relative, CCommand** out) {
    CEventBase* event = m_list->GetCursorEvent();
    if (!event)
        return;
    const int row = m_list->GetCursorRow();
    const int track = CEventListWnd::CurrentTrackIndex();
    if (column == kColumnEvent)
        event->SetNameNumber(value, relative, row, track, out);
    else if (column == kColumnGate)
        event->SetGateNumber(value, relative, row, track, out);
    else if (column == kColumnValue)
        event->SetValueNumber(value, relative, row, track, out, true);
}

void CEventListTool::DropPendingCommand() {
    if (!m_pending)
        return;
    if (IPaneViewServices* view = GetPaneViewServices())
        view->UndoDirect(m_pending.get());
    m_pending.reset();
}

BOOL CEventListTool::OnDragMove(CPoint& point) {
    switch (GetDragOperation()) {
    case kDragRange: {
        const int row = m_list->RowFromPoint(&point, TRUE);
        const int column = m_list->GetHeader().HitTestColumn(CPoint(point.x, 0), TRUE);
        if (row == m_list->GetCursorRow()) {
            if (column >= 0 && column != m_list->GetCursorColumn())
                m_list->MoveCursorTo(row, column, TRUE, TRUE, FALSE, FALSE, TRUE);
        } else {
            m_list->SetPendingRange(std::min(m_dragStartRow, row), std::max(m_dragStartRow, row) + 1, row);
        }
        return TRUE;
    }
    case kDragScroll:
        SetScrollPos(0, m_scrollStart - (point.y - m_dragStart.y) / std::max(1, m_list->GetRowHeight()));
        return TRUE;
    case kDragValue: {
        DropPendingCommand();
        CCommand* built = nullptr;
        SetNumber(m_list->GetCursorColumn(), m_dragStart.y - point.y, true, &built);
        std::unique_ptr<CCommand> command(built);
        IPaneViewServices* view = GetPaneViewServices();
        if (command && view) {
            command->SetNotify(false);
            if (view->ExecuteDirect(command.get())) {
                command->SetNotify(true);
                m_pending = std::move(command);
            }
        }
        // The views show the change as after any event command.
        CCommandEvent().Notify();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CEventListTool::OnDragEnd(CPoint&) {
    const WORD operation = GetDragOperation();
    EndDrag();
    switch (operation) {
    case kDragRange: {
        int first = 0;
        int end = 0;
        if (m_list->TakePendingRange(&first, &end, TRUE))
            OnSelect(new CSelectionEventList(CEventListWnd::CurrentTrackIndex(), first, end));
        return TRUE;
    }
    case kDragScroll:
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    case kDragValue:
        if (m_pending)
            CCindelAccessor::ExecuteCommand(m_pending.release(), true, false);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CEventListTool::CancelDrag() {
    const WORD operation = GetDragOperation();
    EndDrag();
    switch (operation) {
    case kDragRange:
        m_list->SetPendingRange(0, 0, m_list->GetCursorRow());
        break;
    case kDragScroll:
        SetScrollPos(0, m_scrollStart);
        break;
    case kDragValue:
        DropPendingCommand();
        CCommandEvent().Notify();
        break;
    default:
        break;
    }
    return TRUE;
}
