#include "panes/tracklist/TrackListTool.h"

#include <algorithm>
#include <climits>

#include "editing/CommandManager.h"
#include "editing/CommandPaste.h"
#include "editing/CommandSelectionMove.h"
#include "editing/CommandTime.h"
#include "editing/CommandTrack.h"
#include "editing/SelectionTrack.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/PopupMenuData.h"

namespace {

constexpr int kLabelPopupMenu = 6;
// Two beats of scroll units per auto-scroll step.
constexpr int kAutoScrollUnits = 48;

const ToolMotionDefaultRow kDefaultRows[] = {
    ToolMotionRow(100, 1, 9, 0),
    ToolMotionRow(101, 4, 0, 0),
    ToolMotionRow(102, 7, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 3, 0, 0),
    ToolMotionRow(105, 3, 0, 0),
    ToolMotionRow(200, 100, 101, 0),
    ToolMotionRow(201, 6, 0, 0),
    ToolMotionRow(202, 7, 0, 0),
    ToolMotionRow(203, 0, 0, 0),
    ToolMotionRow(204, 3, 0, 0),
    ToolMotionRow(205, 3, 0, 0),
    kToolMotionEnd,
};

IPaneViewServices* View() {
    return GetPaneViewServices();
}

void NotifyLabelSelection() {
    if (IPaneViewServices* view = View()) {
        if (CCindelViewSheet* sheet = view->GetActiveSheet())
            sheet->OnTrackLabelSelectionChanged();
    }
}

CSelectionAllTrack* AllTrackSelection() {
    CSelection* selection = CCindelAccessor::GetSelection();
    return selection && selection->GetKind() == kSelectionAllTrack
               ? static_cast<CSelectionAllTrack*>(selection)
               : nullptr;
}

} // namespace

HCURSOR CTrackListTool::OwnCursor(int index) {
    CCursorManager* cursors = GetCursorManager();
    return cursors ? cursors->GetCursor(index) : LoadCursor(nullptr, IDC_ARROW);
}

CTrackListTool::CTrackListTool(CTrackListSheet* sheet) : m_sheet(sheet) {}

CCindelToolMotion& CTrackListTool::GetMotion() {
    static CCindelToolMotion motion(kDefaultRows, "TrackListSelect.dat");
    return motion;
}

CCindelToolMotion* CTrackListTool::GetToolMotion() {
    return &GetMotion();
}

CWnd* CTrackListTool::GetWnd() {
    return m_sheet;
}

CString CTrackListTool::GetToolName() {
    return "トラックリスト - 選択ツール";
}

CString CTrackListTool::GetSituationName(UINT situation) {
    static const char* const kNames[] = {"選択範囲上で左クリック", "選択範囲上で左ダブルクリック",
                                         "選択範囲上で中クリック", "選択範囲上で中ダブルクリック",
                                         "選択範囲上で右クリック", "選択範囲上で右ダブルクリック"};
    if (situation >= 200 && situation <= 205)
        return kNames[situation - 200];
    return CCindelTool::GetSituationName(situation);
}

CString CTrackListTool::GetActionName(UINT action) {
    switch (action) {
    case 0:
        return "無し";
    case kActionSelect:
        return "選択";
    case kActionClearSelection:
        return "選択範囲の解除";
    case kActionPopupMenu:
        return "ポップアップメニューの表示";
    case kActionPaste:
        return "貼り付け";
    case kActionDeleteRange:
        return "範囲の削除";
    case kActionCopyRange:
        return "範囲のコピー";
    case kActionHandScroll:
        return "ハンドスクロール";
    case kActionPianoRoll:
        return "ピアノロールへ切り替え";
    case kActionSelectAdd:
        return "選択（追加）";
    case kActionMoveRange:
        return "範囲の移動";
    case kActionCopyMoveRange:
        return "範囲の複製を移動";
    default:
        return CCindelTool::GetActionName(action);
    }
}

void CTrackListTool::GetActions(UINT situation, CUIntArray* actions) {
    // In the order of the customisation list; 0 is no action.
    const UINT order[] = {0,
                          kActionSelect,
                          kActionSelectAdd,
                          kActionClearSelection,
                          kActionPopupMenu,
                          kActionHandScroll,
                          kActionPianoRoll,
                          kActionPaste,
                          kActionDeleteRange,
                          kActionCopyRange};
    for (UINT action : order)
        actions->Add(action);
    if (situation >= 200 && situation <= 205) {
        actions->Add(kActionMoveRange);
        actions->Add(kActionCopyMoveRange);
    }
    CCindelTool::GetActions(situation, actions);
}

// --- Services -----------------------------------------------------------------------------------

int CTrackListTool::SnapX(int x, bool snap) const {
    const int tick = m_sheet->XToTick(x);
    if (!snap)
        return tick;
    return CTrackListSheet::s_quantize.SnapTick(CCindelAccessor::GetData(), tick, 50, false);
}

CRect CTrackListTool::CellRectAt(int x, bool snap, int top, int bottom) const {
    // One tick wide at least: the last cell starts one before the largest tick.
    const int tick = std::min(m_sheet->XToTick(x), INT_MAX - 1);
    CRect rect(tick, top, tick + 1, bottom);
    if (snap) {
        const CRect cell =
            CTrackListSheet::s_quantize.GetCellRect(CCindelAccessor::GetData(), tick, top, bottom);
        rect.left = std::min<int>(rect.left, cell.left);
        rect.right = std::max<int>(rect.right, cell.right);
    }
    return rect;
}

int CTrackListTool::HitLoopEdge(CPoint point, int* grabOffset) const {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return -1;
    const CRange loop = song->GetLoopRange();
    if (loop.begin >= loop.end)
        return -1;
    const CRect band(CTrackListSheet::kLabelWidth + m_sheet->TickToX(loop.begin), 0,
                     CTrackListSheet::kLabelWidth + m_sheet->TickToX(loop.end) + 1,
                     CTrackListSheet::kHeaderHeight - 1);
    const CRect start(band.left, 0, band.left + kLoopEdgeSize, kLoopEdgeSize);
    const CRect end(band.right - kLoopEdgeSize, 0, band.right, kLoopEdgeSize);
    if (start.PtInRect(point)) {
        if (grabOffset)
            *grabOffset = point.x - band.left;
        return 0;
    }
    if (end.PtInRect(point)) {
        if (grabOffset)
            *grabOffset = point.x - band.right + 1;
        return 1;
    }
    return -1;
}

void CTrackListTool::ShowRollPopupMenu() {
    if (IFrameServices* frame = GetFrameServices())
        frame->ShowCustomPopupMenu(&GetTrackListRollPopupMenu());
}

void CTrackListTool::ShowRect(const CRect& roll) {
    m_sheet->BlitRoll(roll);
}

void CTrackListTool::StartPress(CPoint point) {
    m_judge.Start(point);
    m_dragStarted = false;
    m_press = point;
}

BOOL CTrackListTool::DoAction(UINT action) {
    IPaneViewServices* view = View();
    switch (action) {
    case kActionClearSelection:
        if (view)
            view->ClearSelection(TRUE);
        return TRUE;
    case kActionPopupMenu:
        ShowRollPopupMenu();
        return TRUE;
    case kActionPaste:
        ExecuteCommand(new CCommandEventPaste(0), true, true);
        return TRUE;
    case kActionDeleteRange:
        ExecuteCommand(new CCommandEventDeleteSelection(), true, true);
        return TRUE;
    case kActionCopyRange:
        if (view)
            view->CopySelection();
        return TRUE;
    default:
        return DoCommonAction(action);
    }
}

void CTrackListTool::BeginHandScroll(int button, CPoint point) {
    m_press = point;
    m_pressScroll = GetScrollPos();
    BeginDrag(static_cast<BYTE>(button), kDragHandScroll);
    SetCursor(OwnCursor(kCursorHand));
}

// --- Buttons ------------------------------------------------------------------------------------

BOOL CTrackListTool::OnLButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonRight) || IsDragging(kButtonMiddle))
        return CancelDrag();
    IPaneViewServices* view = View();
    CCindelData* song = GetData();
    if (!view || !song)
        return FALSE;
    const TrackListArea area = m_sheet->HitTestArea(point);
    const int track = m_sheet->YToTrack(point.y, true);
    switch (area) {
    case kTrackListAreaNone:
        BeginDrag(kButtonLeft, kDragCorner);
        m_sheet->SelectAll();
        return TRUE;
    case kTrackListAreaName: {
        CTrackLabelSelection& labels = song->GetTrackLabels();
        const int current = song->GetCurrentTrackIndex();
        m_pendingTrack = -1;
        if (flags & MK_CONTROL) {
            if (track != current) {
                if (labels.Contains(static_cast<WORD>(track)))
                    labels.Remove(static_cast<WORD>(track));
                else
                    labels.Add(static_cast<WORD>(track));
                NotifyLabelSelection();
            }
        } else if (flags & MK_SHIFT) {
            labels.Clear();
            for (int i = std::min(track, current); i <= std::max(track, current); ++i) {
                if (i != current)
                    labels.Add(static_cast<WORD>(i));
            }
            NotifyLabelSelection();
        } else if (track == current || labels.Contains(static_cast<WORD>(track))) {
            m_pendingTrack = track;
        } else {
            view->SetCurrentTrack(track, TRUE);
        }
        if (track == song->GetCurrentTrackIndex() ||
            song->GetTrackLabels().Contains(static_cast<WORD>(track))) {
            StartPress(point);
            m_targetBoundary = -1;
            BeginDrag(kButtonLeft, kDragTracks);
        }
        return TRUE;
    }
    case kTrackListAreaMute:
        ToggleTrackMute(track);
        return TRUE;
    case kTrackListAreaSelectStrip: {
        const int row = m_sheet->YToTrack(point.y, false);
        const CTrack* owner = song->GetTrack(row);
        if (!owner)
            return TRUE;
        view->ClearSelection(FALSE);
        m_stripTrack = m_stripCurrent = row;
        m_rect = CRect(0, row, owner->GetLastTick() + 1, row + 1);
        BeginDrag(kButtonLeft, kDragWholeTrack);
        m_sheet->DrawRoll();
        m_sheet->DrawTrackRect(-2, m_rect);
        m_sheet->Blit(true, false);
        return TRUE;
    }
    default:
        return CCindelTool::OnLButtonDown(flags, point);
    }
}

BOOL CTrackListTool::OnLButtonDblClk(UINT& flags, CPoint& point) {
    const TrackListArea area = m_sheet->HitTestArea(point);
    const int track = m_sheet->YToTrack(point.y, true);
    IPaneViewServices* view = View();
    if (area == kTrackListAreaName && view) {
        view->SetCurrentTrack(track, TRUE);
        view->OnCmdMsg(ID_VIEW_TRACK_LIST, CN_COMMAND, nullptr, nullptr);
        return TRUE;
    }
    if (area == kTrackListAreaMute) {
        ToggleTrackMute(track);
        return TRUE;
    }
    return CCindelTool::OnLButtonDblClk(flags, point);
}

BOOL CTrackListTool::OnRButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonAny))
        return CCindelTool::OnRButtonDown(flags, point);
    const TrackListArea area = m_sheet->HitTestArea(point);
    const int track = m_sheet->YToTrack(point.y, true);
    CCindelData* song = GetData();
    IPaneViewServices* view = View();
    switch (area) {
    case kTrackListAreaName:
        if (song && view && track != song->GetCurrentTrackIndex() &&
            !song->GetTrackLabels().Contains(static_cast<WORD>(track)))
            view->SetCurrentTrack(track, TRUE);
        if (IFrameServices* frame = GetFrameServices())
            frame->ShowContextMenu(kLabelPopupMenu);
        return TRUE;
    case kTrackListAreaMute:
        SoloTrack(track);
        return TRUE;
    case kTrackListAreaSelectStrip:
        ShowRollPopupMenu();
        return TRUE;
    default:
        return CCindelTool::OnRButtonDown(flags, point);
    }
}

BOOL CTrackListTool::OnRButtonDblClk(UINT& flags, CPoint& point) {
    if (m_sheet->HitTestArea(point) == kTrackListAreaMute) {
        SoloTrack(m_sheet->YToTrack(point.y, true));
        return TRUE;
    }
    return CCindelTool::OnRButtonDblClk(flags, point);
}

BOOL CTrackListTool::OnMouseMove(UINT& flags, CPoint& point) {
    if (IFrameServices* frame = GetFrameServices()) {
        const TrackListArea area = m_sheet->HitTestArea(point);
        if (area == kTrackListAreaHeader || area == kTrackListAreaCells)
            frame->SetPositionText(FormatPosition(m_sheet->XToTick(point.x), TRUE));
        else
            frame->SetPositionText("");
        frame->SetValueText("");
    }
    return CCindelTool::OnMouseMove(flags, point);
}

BOOL CTrackListTool::OnSetCursor() {
    CPoint point;
    GetCursorPos(&point);
    m_sheet->ScreenToClient(&point);
    switch (m_sheet->HitTestArea(point)) {
    case kTrackListAreaHeader: {
        CSelection* selection = GetSelection();
        if (selection && selection->SetHitCursor(kPaneTrackList))
            return TRUE;
        SetCursor(LoadCursor(nullptr, HitLoopEdge(point, nullptr) >= 0 ? IDC_SIZEWE : IDC_ARROW));
        return TRUE;
    }
    case kTrackListAreaMute:
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    case kTrackListAreaSelectStrip:
        SetCursor(OwnCursor(kCursorSelect));
        return TRUE;
    case kTrackListAreaCells:
        return FALSE;
    default:
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
}

// --- Header actions -----------------------------------------------------------------------------

BOOL CTrackListTool::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    if (m_sheet->HitTestArea(point) != kTrackListAreaHeader)
        return FALSE;
    CSelection* selection = GetSelection();
    int key = -1;
    if (selection && selection->HitTest(kPaneTrackList, &key))
        situation += kSituationOnObject;
    if ((situation == kSituationLeftClick || situation == kSituationLeftDoubleClick) &&
        HitLoopEdge(point, &m_loopGrab) >= 0) {
        m_loopEdge = HitLoopEdge(point, &m_loopGrab);
        const CRange loop = GetData()->GetLoopRange();
        m_loopBegin = loop.begin;
        m_loopEnd = loop.end;
        StartPress(point);
        BeginDrag(kButtonLeft, kDragLoopEdge);
        OnDragMove(point);
        return TRUE;
    }
    const int action = GetMotion().GetAction(static_cast<WORD>(situation), modifier);
    if (modifier != kModifierNone)
        ConsumeModifierKey(modifier);
    IPaneViewServices* view = View();
    switch (action) {
    case kActionSelectAdd:
        if (CanMoveSelection() && AllTrackSelection()) {
            m_anchorTick = SnapX(point.x, CTrackListSheet::s_tickQuantize);
            StartPress(point);
            BeginDrag(static_cast<BYTE>(button), kDragAddRange);
            return TRUE;
        }
        [[fallthrough]];
    case kActionSelect:
        if (view)
            view->ClearSelection(TRUE);
        m_anchorTick = SnapX(point.x, CTrackListSheet::s_tickQuantize);
        if (!IsPlaying())
            SetPlayPosition(m_anchorTick, false);
        StartPress(point);
        BeginDrag(static_cast<BYTE>(button), kDragRange);
        return TRUE;
    case kActionMoveRange:
    case kActionCopyMoveRange: {
        CSelectionAllTrack* all = AllTrackSelection();
        if (!all || key < 0)
            return TRUE;
        m_press = point;
        m_grabbedKey = key;
        m_grabbedStart = all->GetRects().GetRect(key).left;
        m_grabbedX = CTrackListSheet::kLabelWidth + m_sheet->TickToX(m_grabbedStart);
        m_targetTick = m_grabbedStart;
        all->SetVisible(false);
        BeginDrag(static_cast<BYTE>(button), action == kActionMoveRange ? kDragMoveRanges : kDragCopyRanges);
        return TRUE;
    }
    case kActionHandScroll:
    case kActionPianoRoll:
        return TRUE;
    default:
        DoAction(static_cast<UINT>(action));
        return TRUE;
    }
}

// --- Drags --------------------------------------------------------------------------------------

BOOL CTrackListTool::OnDragMove(CPoint& point) {
    CCindelData* song = GetData();
    if (!song)
        return FALSE;
    switch (GetDragOperation()) {
    case kDragRange:
    case kDragAddRange: {
        if (!m_dragStarted) {
            if (!m_judge.Judge(point))
                return TRUE;
            m_dragStarted = true;
            m_range.SetRectEmpty();
        }
        const bool snap = CTrackListSheet::s_tickQuantize;
        const int tick = SnapX(point.x, snap);
        const int anchor = std::min(m_anchorTick, INT_MAX - 1);
        const int pointer = std::min(tick, INT_MAX - 1);
        CRect range(anchor, 0, anchor + 1, 1);
        range.UnionRect(range, CRect(pointer, 0, pointer + 1, 1));
        range.UnionRect(range, CellRectAt(point.x, snap, 0, 1));
        range.right -= 1;
        range.left = std::max<int>(0, range.left);
        if (range != m_range) {
            m_range = range;
            ShowRect(m_sheet->DrawRangeBand(-2, range.left, range.right));
            ShowRangeStatus(range.left, range.right);
        }
        return TRUE;
    }
    case kDragMoveRanges:
    case kDragCopyRanges: {
        CSelectionAllTrack* all = AllTrackSelection();
        if (!all)
            return TRUE;
        const int minimum = m_grabbedStart - all->GetRects().GetMinLeft();
        const int target =
            std::max(SnapX(m_grabbedX + point.x - m_press.x, CTrackListSheet::s_tickQuantize), minimum);
        if (target != m_targetTick) {
            m_targetTick = target;
            const int delta = target - m_grabbedStart;
            ShowRect(m_sheet->DrawAllTrackRanges(delta));
            const CRect grabbed = all->GetRects().GetRect(m_grabbedKey);
            ShowRangeStatus(grabbed.left + delta, grabbed.right + delta);
        }
        return TRUE;
    }
    case kDragTracks: {
        if (!m_dragStarted) {
            if (!m_judge.Judge(point))
                return TRUE;
            m_dragStarted = true;
            SetCursor(OwnCursor(kCursorTrackDrag));
        }
        const int boundary = m_sheet->YToTrackBoundary(point.y);
        if (boundary != m_targetBoundary) {
            if (m_targetBoundary >= 0)
                m_sheet->InvertInsertMarker(m_targetBoundary);
            m_targetBoundary = boundary;
            m_sheet->InvertInsertMarker(boundary);
            m_sheet->Blit(false, true);
        }
        return TRUE;
    }
    case kDragHandScroll: {
        const int x = m_pressScroll.x + (m_press.x - point.x) * CTrackListSheet::kUnitsPerBeat /
                                            std::max(1, m_sheet->GetBeatWidth());
        const int y = m_pressScroll.y - (point.y - m_press.y) / m_sheet->GetRowHeight();
        SetScrollPos(x, y);
        return TRUE;
    }
    case kDragWholeTrack: {
        const int track = m_sheet->YToTrack(point.y, true);
        if (track == m_stripCurrent)
            return TRUE;
        m_stripCurrent = track;
        const int low = std::min(track, m_stripTrack);
        const int high = std::max(track, m_stripTrack);
        int end = 0;
        for (int i = low; i <= high; ++i) {
            if (const CTrack* owner = song->GetTrack(i))
                end = std::max(end, owner->GetLastTick() + 1);
        }
        m_rect = CRect(0, low, end, high + 1);
        ShowRect(m_sheet->DrawTrackRect(-2, m_rect));
        return TRUE;
    }
    case kDragLoopEdge: {
        CRange range(m_loopBegin, m_loopEnd);
        const int tick = SnapX(point.x - m_loopGrab, CTrackListSheet::s_tickQuantize);
        (m_loopEdge == 0 ? range.begin : range.end) = tick;
        range.Normalize();
        range.begin = std::max(0, range.begin);
        const CRange old = song->GetLoopRange();
        if (range.begin != old.begin || range.end != old.end) {
            song->SetLoopRange(range);
            // The loop range is saved with the song, so closing must ask to save it.
            if (IPaneViewServices* view = View()) {
                const bool modified = view->IsModified();
                view->GetCommandManager()->MarkModified();
                if (!modified)
                    view->UpdateTitle();
            }
            m_sheet->DrawLoopMarkers(true, true);
            ShowRangeStatus(range.begin, range.end, "ループ範囲");
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CTrackListTool::OnDragEnd(CPoint& point) {
    (void)point;
    const WORD operation = GetDragOperation();
    EndDrag();
    m_dragOperation = kDragNone;
    IPaneViewServices* view = View();
    switch (operation) {
    case kDragRange:
        if (m_dragStarted && m_range.left < m_range.right)
            OnSelect(new CSelectionAllTrack(m_range.left, m_range.right));
        return TRUE;
    case kDragAddRange:
        if (m_dragStarted && m_range.left < m_range.right) {
            if (CSelectionAllTrack* all = AllTrackSelection()) {
                all->AddRange(m_range.left, m_range.right);
                all->ApplyMarks(true);
            }
        }
        return TRUE;
    case kDragMoveRanges:
    case kDragCopyRanges: {
        CSelectionAllTrack* all = AllTrackSelection();
        if (all)
            all->SetVisible(true);
        const int delta = m_targetTick - m_grabbedStart;
        // A press without a move is no edit: nothing to refuse.
        const bool done =
            delta != 0 &&
            ExecuteCommand(new CCommandEventMoveTickSelection(delta, 0, operation == kDragCopyRanges, -3, 0),
                           true, true);
        if (!done)
            ShowRect(m_sheet->DrawAllTrackRanges(0));
        return TRUE;
    }
    case kDragTracks:
        if (m_dragStarted && m_targetBoundary >= 0) {
            m_sheet->InvertInsertMarker(m_targetBoundary);
            m_sheet->Blit(false, true);
            const int boundary = m_targetBoundary;
            m_targetBoundary = -1;
            ExecuteCommand(new CCommandTrackMove(boundary), true, true);
        } else if (!m_dragStarted && m_pendingTrack >= 0 && view) {
            view->SetCurrentTrack(m_pendingTrack, TRUE);
        }
        m_pendingTrack = -1;
        return TRUE;
    case kDragWholeTrack:
        if (m_rect.left < m_rect.right && m_rect.top < m_rect.bottom)
            OnSelect(new CSelectionTrack(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom));
        return TRUE;
    case kDragHandScroll:
    case kDragLoopEdge:
    case kDragCorner:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTrackListTool::CancelDrag() {
    const WORD operation = GetDragOperation();
    if (!IsDragging(kButtonAny))
        return FALSE;
    EndDrag();
    m_dragOperation = kDragNone;
    switch (operation) {
    case kDragRange:
    case kDragAddRange:
        ShowRect(m_sheet->EraseRangeBand(-2));
        break;
    case kDragMoveRanges:
    case kDragCopyRanges:
        if (CSelectionAllTrack* all = AllTrackSelection())
            all->SetVisible(true);
        ShowRect(m_sheet->DrawAllTrackRanges(0));
        break;
    case kDragTracks:
        if (m_targetBoundary >= 0) {
            m_sheet->InvertInsertMarker(m_targetBoundary);
            m_sheet->Blit(false, true);
        }
        m_targetBoundary = -1;
        break;
    case kDragHandScroll:
        SetScrollPos(m_pressScroll.x, m_pressScroll.y);
        break;
    case kDragWholeTrack:
        ShowRect(m_sheet->EraseTrackRect(-2));
        break;
    case kDragLoopEdge:
        if (CCindelData* song = GetData()) {
            song->SetLoopRange(CRange(m_loopBegin, m_loopEnd));
            m_sheet->DrawLoopMarkers(true, true);
        }
        break;
    case kDragCorner:
        if (IPaneViewServices* view = View())
            view->ClearSelection(TRUE);
        break;
    default:
        break;
    }
    return TRUE;
}

void CTrackListTool::DrawDragFeedback() {
    switch (GetDragOperation()) {
    case kDragRange:
    case kDragAddRange:
        if (m_dragStarted)
            m_sheet->DrawRangeBand(-2, m_range.left, m_range.right);
        break;
    case kDragMoveRanges:
    case kDragCopyRanges:
        m_sheet->DrawAllTrackRanges(m_targetTick - m_grabbedStart);
        break;
    case kDragTracks:
        if (m_targetBoundary >= 0)
            m_sheet->InvertInsertMarker(m_targetBoundary);
        break;
    case kDragWholeTrack:
        m_sheet->DrawTrackRect(-2, m_rect);
        break;
    default:
        break;
    }
}

// --- Scrolling ----------------------------------------------------------------------------------

CPoint CTrackListTool::GetScrollPos() {
    return CPoint(m_sheet->GetHScrollWnd()->GetPos(), m_sheet->GetVScrollWnd()->GetPos());
}

void CTrackListTool::SetScrollPos(int x, int y) {
    CScrollWnd* hscroll = m_sheet->GetHScrollWnd();
    CScrollWnd* vscroll = m_sheet->GetVScrollWnd();
    const bool horizontal = hscroll->SetPos(x, FALSE) != FALSE;
    const bool vertical = vscroll->SetPos(y, FALSE) != FALSE;
    if (!horizontal && !vertical)
        return;
    if (horizontal)
        m_sheet->UpdateHScrollRange(false);
    m_sheet->DrawRoll();
    if (vertical)
        m_sheet->DrawLabels();
    DrawDragFeedback();
    m_sheet->Blit(true, vertical);
}

BOOL CTrackListTool::GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) {
    const CRect roll = m_sheet->GetRollRect();
    switch (GetDragOperation()) {
    case kDragRange:
    case kDragAddRange:
    case kDragMoveRanges:
    case kDragCopyRanges:
    case kDragLoopEdge:
        *area = CRect(roll.left, 0, roll.right, CTrackListSheet::kHeaderHeight);
        *horizontal = TRUE;
        *vertical = FALSE;
        return TRUE;
    case kDragTracks:
    case kDragWholeTrack:
        *area = CRect(0, CTrackListSheet::kHeaderHeight, CTrackListSheet::kLabelWidth, roll.bottom);
        *horizontal = FALSE;
        *vertical = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

CPoint CTrackListTool::GetAutoScrollPos() {
    CPoint position = GetScrollPos();
    CRect area;
    BOOL horizontal = FALSE;
    BOOL vertical = FALSE;
    if (!GetAutoScrollArea(&area, &horizontal, &vertical))
        return position;
    CPoint point;
    GetCursorPos(&point);
    m_sheet->ScreenToClient(&point);
    if (horizontal) {
        CScrollWnd* bar = m_sheet->GetHScrollWnd();
        if (point.x < area.left)
            position.x = bar->ClampPos(position.x - kAutoScrollUnits);
        else if (point.x >= area.right)
            position.x = bar->ClampPos(position.x + kAutoScrollUnits);
    }
    if (vertical) {
        CScrollWnd* bar = m_sheet->GetVScrollWnd();
        if (point.y < area.top)
            position.y = bar->ClampPos(position.y - 1);
        else if (point.y >= area.bottom)
            position.y = bar->ClampPos(position.y + 1);
    }
    return position;
}
