#include "panes/eventgraph/EventGraphTool.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "editing/CommandSelectionMove.h"
#include "editing/CommandTime.h"
#include "editing/CommandValue.h"
#include "editing/EditingServices.h"
#include "editing/SelectionRoll.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollTool.h"
#include "panes/pianoroll/PianoRollToolSelect.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"
#include "ui/frame/FrameServices.h"

namespace {

// The select table's codes that the graph gives a meaning of its own.
constexpr UINT kActionSelect = 1;
constexpr UINT kActionScalePreview = 2;
constexpr UINT kActionHandScroll = 9;
constexpr UINT kActionSelectAdd = 11;
constexpr UINT kActionMoveRange = 100;
constexpr UINT kActionCopyRange = 101;

BYTE PaneId(const CEventGraphWnd* pane) {
    return static_cast<BYTE>(kPaneEventGraph1 + pane->GetPaneIndex());
}

} // namespace

CEventGraphTool::CEventGraphTool(CEventGraphWnd* pane) : m_pane(pane) {}

CWnd* CEventGraphTool::GetWnd() {
    return m_pane;
}

CPoint CEventGraphTool::GetPointer() const {
    CPoint point;
    GetCursorPos(&point);
    if (m_pane)
        m_pane->ScreenToClient(&point);
    return point;
}

int CEventGraphTool::HitArea(CPoint point) const {
    return point.x < m_pane->GetMarginWidth() ? kAreaMargin : kAreaGraph;
}

int CEventGraphTool::SnapTickAtX(int clientX, BOOL snap) const {
    const int tick = m_pane->XToTick(clientX);
    if (!snap)
        return tick;
    return s_quantize.SnapTick(GetData(), tick, 50, false);
}

float CEventGraphTool::ValueAtY(int clientY) const {
    return m_pane->YToValue(clientY, TRUE, FALSE);
}

int CEventGraphTool::RoundValue(float value) {
    return static_cast<int>(value < 0 ? std::ceil(value - 0.5f) : std::floor(value + 0.5f));
}

void CEventGraphTool::SetStatusText(const CString& text) {
    if (IFrameServices* frame = GetFrameServices())
        frame->SetMessageText(text);
}

void CEventGraphTool::SetPositionText(const CString& text) {
    if (IFrameServices* frame = GetFrameServices())
        frame->SetPositionText(text);
}

void CEventGraphTool::SetValueText(const CString& text) {
    if (IFrameServices* frame = GetFrameServices())
        frame->SetValueText(text);
}

CSelectionEventGraph* CEventGraphTool::GetShownSelection() const {
    CSelection* selection = GetSelection();
    if (!selection || selection->GetKind() != kSelectionEventGraph || !selection->IsShownIn(PaneId(m_pane)))
        return nullptr;
    return static_cast<CSelectionEventGraph*>(selection);
}

void CEventGraphTool::RedrawPanes() {
    if (CTrackSheet* sheet = CTrackSheet::GetInstance(); sheet && sheet->GetSafeHwnd()) {
        sheet->RedrawPanes(FALSE);
        return;
    }
    m_pane->RenderGraph();
    m_pane->Repaint(TRUE, FALSE);
}

BOOL CEventGraphTool::OnSetCursor() {
    if (HitArea(GetPointer()) == kAreaMargin) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return FALSE;
}

BOOL CEventGraphTool::OnMouseMove(UINT& flags, CPoint& point) {
    ShowCursorStatus(point);
    return CTrackTool::OnMouseMove(flags, point);
}

void CEventGraphTool::ShowCursorStatus(CPoint point) {
    if (HitArea(point) == kAreaMargin) {
        SetPositionText(CString());
        SetValueText(CString());
        return;
    }
    SetPositionText(FormatPosition(SnapTickAtX(point.x, IsTickQuantizeOn(TRUE)), TRUE));
    CString value;
    value.Format("%d", RoundValue(ValueAtY(point.y)));
    SetValueText(value);
}

BOOL CEventGraphTool::DrawDragFeedback() {
    return FALSE;
}

CPoint CEventGraphTool::GetScrollPos() {
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    return CPoint(sheet ? sheet->GetHScrollWnd()->GetPos() : 0, 0);
}

void CEventGraphTool::SetScrollPos(int x, int) {
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    if (!sheet)
        return;
    const int before = sheet->GetHScrollWnd()->GetPos();
    sheet->GetHScrollWnd()->SetPos(x, FALSE);
    if (sheet->GetHScrollWnd()->GetPos() == before)
        return;
    sheet->UpdateHScroll(FALSE);
    sheet->RedrawPanes(FALSE);
    // The redraw took the drag's picture away; it comes back at once.
    if (DrawDragFeedback())
        m_pane->Repaint(TRUE, FALSE);
}

CPoint CEventGraphTool::GetAutoScrollPos() {
    CPoint position = GetScrollPos();
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    if (!sheet)
        return position;
    const CPoint point = GetPointer();
    const CRect& graph = m_pane->GetGraphRect();
    if (point.x < graph.left)
        position.x -= CTrackSheet::kUnitsPerBeat;
    else if (point.x >= graph.right)
        position.x += CTrackSheet::kUnitsPerBeat;
    CScrollWnd* bar = sheet->GetHScrollWnd();
    position.x = std::clamp(position.x, bar->GetMin(), std::max(bar->GetMin(), bar->GetMax()));
    return position;
}

void CEventGraphTool::BeginHandScroll(CPoint point, BYTE button) {
    BeginDrag(button, kDragHandScroll);
    SetCursor(GetCursorManager()->GetCursor(6));
    m_handStart = point;
    m_scrollStart = GetScrollPos();
}

BOOL CEventGraphTool::OnMouseAction(UINT situation, int, int button, CPoint& point) {
    if (HitArea(point) != kAreaMargin)
        return FALSE;
    switch (situation) {
    case kSituationLeftClick:
    case kSituationLeftDoubleClick: {
        CCindelData* song = GetData();
        if (!song)
            return TRUE;
        if (IPaneViewServices* view = GetPaneViewServices())
            view->ClearSelection(FALSE);
        float min = 0.0f;
        float max = 127.0f;
        m_pane->GetValueRange(&min, &max);
        OnSelect(new CSelectionEventGraph(song->GetCurrentTrackIndex(), 0, static_cast<int>(min),
                                          song->GetEndTick() + 1, static_cast<int>(max) + 1,
                                          m_pane->GetContentKind()));
        BeginDrag(static_cast<BYTE>(button), kDragMarginClick);
        return TRUE;
    }
    case kSituationRightClick:
    case kSituationRightDoubleClick:
        CPianoRollTool::ShowPopupMenu();
        return TRUE;
    default:
        return TRUE;
    }
}

BOOL CEventGraphTool::OnDragMove(CPoint& point) {
    switch (m_dragOperation) {
    case kDragHandScroll: {
        const int beat = g_pPianoRollWnd ? std::max<int>(1, g_pPianoRollWnd->m_nBeatWidth) : 48;
        SetScrollPos(m_scrollStart.x + (m_handStart.x - point.x) * CTrackSheet::kUnitsPerBeat / beat, 0);
        return TRUE;
    }
    case kDragMarginClick:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CEventGraphTool::OnDragEnd(CPoint&) {
    switch (m_dragOperation) {
    case kDragHandScroll:
    case kDragMarginClick:
        EndDrag();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CEventGraphTool::CancelDrag() {
    switch (m_dragOperation) {
    case kDragHandScroll:
        EndDrag();
        SetScrollPos(m_scrollStart.x, 0);
        return TRUE;
    case kDragMarginClick:
        EndDrag();
        if (IPaneViewServices* view = GetPaneViewServices())
            view->ClearSelection(TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Select tool ---------------------------------------------------------------------------------------

CEventGraphToolSelect::CEventGraphToolSelect(CEventGraphWnd* pane) : CEventGraphTool(pane) {}

BOOL CEventGraphToolSelect::OnSetCursor() {
    if (IsDragging(kButtonAny))
        return TRUE;
    if (CEventGraphTool::OnSetCursor())
        return TRUE;
    CSelection* selection = GetSelection();
    if (selection && selection->SetHitCursor(PaneId(m_pane)))
        return TRUE;
    SetCursor(GetCursorManager()->GetCursor(GetCursorIndex()));
    return TRUE;
}

BOOL CEventGraphToolSelect::CanAutoScroll() {
    return IsDragging(kButtonLeft) && m_dragOperation >= kDragBand && m_dragOperation <= kDragValueShift;
}

BOOL CEventGraphToolSelect::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    if (CEventGraphTool::OnMouseAction(situation, modifier, button, point))
        return TRUE;
    int key = -1;
    BYTE hit = 0;
    if (CSelection* selection = GetSelection(); selection && selection->GetKind() == kSelectionEventGraph) {
        hit = selection->HitTest(PaneId(m_pane), &key);
        if (hit)
            situation += kSituationOnObject;
    }
    const int action =
        CPianoRollToolSelect::GetSelectToolMotion()->GetAction(static_cast<WORD>(situation), modifier);
    if (action < 0)
        return FALSE;
    switch (static_cast<UINT>(action)) {
    case kActionSelect:
        StartBand(point, kDragBand, TRUE);
        return TRUE;
    case kActionScalePreview:
        return TRUE;
    case kActionHandScroll:
        BeginHandScroll(point, static_cast<BYTE>(button));
        return TRUE;
    case kActionSelectAdd:
        if (CanMoveSelection() && GetShownSelection()) {
            ConsumeModifierKey(modifier);
            StartBand(point, kDragBandAdd, FALSE);
        } else {
            StartBand(point, kDragBand, TRUE);
        }
        return TRUE;
    case kActionMoveRange:
        if (key < 0)
            return TRUE;
        if (hit == 2) {
            m_press = point;
            m_valueDelta = 0;
            BeginDrag(kButtonLeft, kDragValueShift);
        } else {
            BeginMove(point, key, kDragMove);
        }
        return TRUE;
    case kActionCopyRange:
        if (key < 0)
            return TRUE;
        ConsumeModifierKey(modifier);
        BeginMove(point, key, kDragCopy);
        return TRUE;
    default:
        return CPianoRollTool::DoSelectionAction(static_cast<UINT>(action));
    }
}

void CEventGraphToolSelect::StartBand(CPoint point, WORD operation, BOOL clear) {
    IPaneViewServices* view = GetPaneViewServices();
    const int tick = SnapTickAtX(point.x, IsTickQuantizeOn(TRUE));
    if (clear) {
        if (view)
            view->ClearSelection(TRUE);
        if (view && !view->IsPlaying())
            view->SetPlayPosition(tick, FALSE, nullptr, FALSE);
    }
    m_judge.Start(point);
    m_pressTick = tick;
    float min = 0.0f;
    float max = 127.0f;
    m_pane->GetValueRange(&min, &max);
    m_pressValue = m_pane->m_yFreeSelect ? static_cast<int>(ValueAtY(point.y)) : static_cast<int>(min);
    m_band.SetRectEmpty();
    BeginDrag(kButtonLeft, operation);
}

void CEventGraphToolSelect::ShowRectStatus(int left, int right, int high, int low) {
    CString text;
    text.Format("選択 (%s, %d) → (%s, %d)", FormatPosition(left).GetString(), high,
                FormatPosition(right).GetString(), low);
    SetStatusText(text);
}

void CEventGraphToolSelect::UpdateBand(CPoint point) {
    if (m_judge.Judge(point))
        m_band.SetRectEmpty();
    if (!m_judge.IsStarted())
        return;
    const int tick = SnapTickAtX(point.x, IsTickQuantizeOn(TRUE));
    float min = 0.0f;
    float max = 127.0f;
    m_pane->GetValueRange(&min, &max);
    const int value = m_pane->m_yFreeSelect ? static_cast<int>(m_pane->YToValue(point.y, TRUE, TRUE))
                                            : static_cast<int>(max);
    // Inclusive of its last tick, which is held one before the largest so that the +1 below fits.
    const int last = std::min(std::max(m_pressTick, tick), INT_MAX - 1);
    CRect band(std::min(m_pressTick, last), std::min(m_pressValue, value), last + 1,
               std::max(m_pressValue, value) + 1);
    band.right -= 1;
    if (band == m_band)
        return;
    m_band = band;
    CRect changed = m_pane->ErasePlayCursor();
    changed.UnionRect(changed, m_pane->DrawSelectionFrame(-2, m_band));
    changed.UnionRect(changed, m_pane->DrawPlayCursor());
    m_pane->BlitRect(changed);
    ShowRectStatus(m_band.left, m_band.right, m_band.bottom - 1, m_band.top);
}

void CEventGraphToolSelect::BeginMove(CPoint point, int key, WORD operation) {
    CSelectionEventGraph* selection = GetShownSelection();
    if (!selection)
        return;
    m_press = point;
    m_grabKey = key;
    m_grabRect = selection->GetRects().GetRect(key);
    m_grabX = m_pane->TickToX(m_grabRect.left) + m_pane->GetMarginWidth();
    m_grabY = m_pane->ValueToY(m_grabRect.top) + m_pane->GetGraphRect().top;
    m_movedTick = m_grabRect.left;
    m_movedValue = m_grabRect.top;
    selection->SetVisible(false);
    m_indexes.RemoveAll();
    BeginDrag(kButtonLeft, operation);
    if (m_pane->m_anchor) {
        CUIntArray tracks;
        int from = 0;
        int to = 0;
        selection->GetTracksAndRange(&tracks, &from, &to);
        if (const CTrack* track = GetCurrentTrack()) {
            for (int i = track->FindFirstEventAtTick(from); i < track->GetEventCount(); ++i) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= to)
                    break;
                float value = 0.0f;
                if (event->IsSelected() && m_pane->GetEventValue(event, &value))
                    m_indexes.Add(static_cast<UINT>(i));
            }
        }
        if (operation == kDragMove)
            m_pane->m_hideSelected = TRUE;
    }
    // The selection's own frames go; the move picture draws the moved ones.
    m_pane->RenderGraph();
    m_pane->Repaint(TRUE, FALSE);
    if (m_pane->m_anchor)
        m_pane->DrawMoveFeedback(&m_indexes, 0, 0.0f, TRUE);
}

void CEventGraphToolSelect::UpdateMove(CPoint point) {
    CSelectionEventGraph* selection = GetShownSelection();
    if (!selection)
        return;
    int tick = m_movedTick;
    if (!IsShiftModifierActive()) {
        tick = SnapTickAtX(point.x + (m_grabX - m_press.x), IsTickQuantizeOn(TRUE));
        // No moved event may go below tick 0.
        tick = std::max(tick, m_grabRect.left - selection->GetRects().GetMinLeft());
    }
    int value = m_movedValue;
    if (m_pane->m_yFreeSelect && !IsAltDown())
        value = static_cast<int>(m_pane->YToValue(m_grabY + (point.y - m_press.y), FALSE, TRUE));
    if (tick == m_movedTick && value == m_movedValue)
        return;
    m_movedTick = tick;
    m_movedValue = value;
    const int dTick = tick - m_grabRect.left;
    const int dValue = value - m_grabRect.top;
    m_pane->DrawMoveFeedback(&m_indexes, dTick, static_cast<float>(dValue), TRUE);
    ShowRectStatus(m_grabRect.left + dTick, m_grabRect.right + dTick, m_grabRect.bottom - 1 + dValue,
                   m_grabRect.top + dValue);
}

void CEventGraphToolSelect::EndMove() {
    m_pane->m_hideSelected = FALSE;
    m_pane->EraseMoveFeedback();
    if (CSelection* selection = GetSelection())
        selection->SetVisible(true);
    m_indexes.RemoveAll();
}

BOOL CEventGraphToolSelect::OnDragMove(CPoint& point) {
    switch (m_dragOperation) {
    case kDragBand:
    case kDragBandAdd:
        UpdateBand(point);
        return TRUE;
    case kDragMove:
    case kDragCopy:
        UpdateMove(point);
        return TRUE;
    case kDragValueShift: {
        const int delta = static_cast<int>(m_pane->YToValue(point.y, FALSE, FALSE) -
                                           m_pane->YToValue(m_press.y, FALSE, FALSE));
        if (delta != m_valueDelta) {
            m_valueDelta = delta;
            CString text;
            text.Format("Vel/Value 補正 : %d", delta);
            SetStatusText(text);
        }
        return TRUE;
    }
    default:
        return CEventGraphTool::OnDragMove(point);
    }
}

BOOL CEventGraphToolSelect::OnDragEnd(CPoint& point) {
    switch (m_dragOperation) {
    case kDragBand:
    case kDragBandAdd: {
        EndDrag();
        CRect changed = m_pane->EraseSelectionFrame(-2);
        m_pane->BlitRect(changed);
        if (!m_judge.IsStarted() || m_band.IsRectEmpty())
            return TRUE;
        CCindelData* song = GetData();
        if (!song)
            return TRUE;
        if (m_dragOperation == kDragBand) {
            OnSelect(new CSelectionEventGraph(song->GetCurrentTrackIndex(), m_band.left, m_band.top,
                                              m_band.right, m_band.bottom, m_pane->GetContentKind()));
        } else if (CSelectionEventGraph* selection = GetShownSelection()) {
            selection->AddRect(m_band.left, m_band.top, m_band.right, m_band.bottom);
            selection->ApplyMarks(true);
        }
        return TRUE;
    }
    case kDragMove:
    case kDragCopy: {
        const WORD operation = m_dragOperation;
        EndDrag();
        EndMove();
        CSelectionEventGraph* selection = GetShownSelection();
        const int dTick = m_movedTick - m_grabRect.left;
        const int dValue = m_movedValue - m_grabRect.top;
        if (!selection || (dTick == 0 && dValue == 0)) {
            RedrawPanes();
            return TRUE;
        }
        CCommand* command;
        if (operation == kDragMove && dTick == 0)
            command = new CCommandEventValueGraphSelection(dValue, selection->GetContentKind());
        else
            command = new CCommandEventMoveTickSelection(dTick, 0, operation == kDragCopy,
                                                         selection->GetContentKind(), dValue);
        if (!ExecuteCommand(command, true, true))
            RedrawActiveSheet();
        return TRUE;
    }
    case kDragValueShift: {
        EndDrag();
        OnDragMove(point);
        if (m_valueDelta != 0 &&
            !ExecuteCommand(new CCommandEventValueGraphSelection(m_valueDelta, -3), true, true))
            RedrawActiveSheet();
        return TRUE;
    }
    default:
        return CEventGraphTool::OnDragEnd(point);
    }
}

BOOL CEventGraphToolSelect::CancelDrag() {
    switch (m_dragOperation) {
    case kDragBand:
    case kDragBandAdd:
        EndDrag();
        m_pane->BlitRect(m_pane->EraseSelectionFrame(-2));
        return TRUE;
    case kDragMove:
    case kDragCopy:
        EndDrag();
        EndMove();
        m_pane->RenderGraph();
        m_pane->Repaint(TRUE, FALSE);
        return TRUE;
    case kDragValueShift:
        EndDrag();
        return TRUE;
    default:
        return CEventGraphTool::CancelDrag();
    }
}

BOOL CEventGraphToolSelect::OnKey(UINT virtualKey, BOOL down) {
    CEventGraphTool::OnKey(virtualKey, down);
    if (virtualKey != VK_CONTROL)
        return FALSE;
    CPoint point = GetPointer();
    if (IsDragging(kButtonLeft) && (m_dragOperation == kDragMove || m_dragOperation == kDragCopy)) {
        UpdateMove(point);
    } else if (!IsDragging(kButtonAny) && m_pane->GetGraphRect().PtInRect(point)) {
        UINT flags = 0;
        OnMouseMove(flags, point);
    }
    return FALSE;
}

BOOL CEventGraphToolSelect::DrawDragFeedback() {
    switch (m_dragOperation) {
    case kDragBand:
        if (!m_band.IsRectEmpty())
            m_pane->DrawSelectionFrame(-2, m_band);
        return TRUE;
    case kDragMove:
    case kDragCopy:
        m_pane->DrawMoveFeedback(&m_indexes, m_movedTick - m_grabRect.left,
                                 static_cast<float>(m_movedValue - m_grabRect.top), FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Eraser --------------------------------------------------------------------------------------------

CEventGraphToolEraser::CEventGraphToolEraser(CEventGraphWnd* pane) : CEventGraphToolSelect(pane) {}

void CEventGraphToolEraser::OnSelect(CSelection* selection) {
    IPaneViewServices* view = GetPaneViewServices();
    if (!view) {
        delete selection;
        return;
    }
    view->SetSelection(selection);
    if (!selection)
        return;
    selection->ApplyMarks(false);
    ExecuteCommand(new CCommandEventDeleteSelection, true, true);
}
