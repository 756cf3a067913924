#include "panes/pianoroll/PianoRollToolSelect.h"

#include <algorithm>

#include "editing/EditingServices.h"
#include "editing/SelectionRoll.h"
#include "midi/PerformThread.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"

namespace {

// No modifier, Ctrl, Shift.
const ToolMotionDefaultRow kSelectDefaults[] = {
    ToolMotionRow(100, 1, 11, 0),
    ToolMotionRow(101, 6, 0, 0),
    ToolMotionRow(102, 9, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 10, 0, 0),
    ToolMotionRow(105, 4, 0, 0),
    ToolMotionRow(200, 100, 101, 100),
    ToolMotionRow(201, 8, 0, 0),
    ToolMotionRow(202, 9, 0, 0),
    ToolMotionRow(203, 0, 0, 0),
    ToolMotionRow(204, 5, 0, 0),
    ToolMotionRow(205, 5, 0, 0),
    kToolMotionEnd,
};

CCindelToolMotion g_selectMotion(kSelectDefaults, "PianoRollSelect.dat");

bool IsSpaceSituation(UINT situation) {
    return situation >= kSituationLeftClick && situation <= kSituationRightDoubleClick;
}

bool IsObjectSituation(UINT situation) {
    return situation >= kSituationLeftClick + kSituationOnObject &&
           situation <= kSituationRightDoubleClick + kSituationOnObject;
}

} // namespace

// --- Life ----------------------------------------------------------------------------------------

CPianoRollToolSelect::CPianoRollToolSelect() = default;

CPianoRollToolSelect::~CPianoRollToolSelect() {
    // The thread reads the preview song: it goes first.
    StopPreview();
}

CCindelToolMotion* CPianoRollToolSelect::GetSelectToolMotion() {
    return &g_selectMotion;
}

CMidiOutDevice* CPianoRollToolSelect::CPreviewHost::GetOutputDevice(int port) {
    ICindelHost* host = CCindelAccessor::GetHost();
    return host ? host->GetOutputDevice(port) : nullptr;
}

CModule* CPianoRollToolSelect::CPreviewHost::GetPortModule(int port) {
    ICindelHost* host = CCindelAccessor::GetHost();
    return host ? host->GetPortModule(port) : nullptr;
}

// --- Names and tables ----------------------------------------------------------------------------

CString CPianoRollToolSelect::GetToolName() {
    return "ピアノロール - 選択ツール";
}

CString CPianoRollToolSelect::GetSituationName(UINT situation) {
    switch (situation) {
    case 200:
        return "選択範囲上で左クリック";
    case 201:
        return "選択範囲上で左ダブルクリック";
    case 202:
        return "選択範囲上で中クリック";
    case 203:
        return "選択範囲上で中ダブルクリック";
    case 204:
        return "選択範囲上で右クリック";
    case 205:
        return "選択範囲上で右ダブルクリック";
    default:
        return CPianoRollTool::GetSituationName(situation);
    }
}

CString CPianoRollToolSelect::GetActionName(UINT action) {
    switch (action) {
    case kActionNothing:
        return "無し";
    case kSelectActionSelect:
        return "選択";
    case kSelectActionScalePreview:
        return "音階プレビュー";
    case kSelectActionClear:
        return "選択範囲の解除";
    case kSelectActionTogglePenSelect:
        return "ペン/選択ツールの切り替え";
    case kSelectActionPopupMenu:
        return "ポップアップメニューの表示";
    case kSelectActionPaste:
        return "貼り付け";
    case kSelectActionDelete:
        return "範囲の削除";
    case kSelectActionCopy:
        return "範囲のコピー";
    case kSelectActionHandScroll:
        return "ハンドスクロール";
    case kSelectActionScrub:
        return "スクラブ（部分再生）";
    case kSelectActionSelectAdd:
        return "選択（追加）";
    case kSelectActionMoveRange:
        return "範囲の移動";
    case kSelectActionCopyRange:
        return "範囲の複製を移動";
    default:
        return CPianoRollTool::GetActionName(action);
    }
}

CCindelToolMotion* CPianoRollToolSelect::GetToolMotion() {
    return &g_selectMotion;
}

void CPianoRollToolSelect::GetActions(UINT situation, CUIntArray* actions) {
    if (!actions)
        return;
    static const UINT kOnSpace[] = {0, 1, 11, 2, 3, 4, 5, 9, 6, 7, 8, 10};
    if (IsSpaceSituation(situation) || IsObjectSituation(situation)) {
        for (UINT action : kOnSpace)
            actions->Add(action);
    }
    if (IsObjectSituation(situation)) {
        actions->Add(kSelectActionMoveRange);
        actions->Add(kSelectActionCopyRange);
    }
    CPianoRollTool::GetActions(situation, actions);
}

// --- Hit test and cursor -------------------------------------------------------------------------

CSelectionRoll* CPianoRollToolSelect::GetRollSelection() {
    CSelection* selection = GetSelection();
    return selection && selection->GetKind() == kSelectionRoll ? static_cast<CSelectionRoll*>(selection)
                                                               : nullptr;
}

CPoint CPianoRollToolSelect::GetPointer() {
    CPoint point;
    GetCursorPos(&point);
    if (CPianoRollWnd* roll = GetRoll(); roll && roll->GetSafeHwnd())
        roll->ScreenToClient(&point);
    return point;
}

int CPianoRollToolSelect::HitTestSelection(CPoint point, int* rectKey) {
    CPianoRollWnd* roll = GetRoll();
    CSelectionRoll* selection = GetRollSelection();
    const CCindelData* song = GetData();
    if (!roll || !selection || !song || roll->HitTestPianoRoll(point) != kPianoRollAreaRoll)
        return 0;
    // Only a selection of the shown track: the drags move the current track's notes.
    if (!selection->IsOnlyTrack(static_cast<WORD>(song->GetCurrentTrackIndex())))
        return 0;
    // The selection answers for the pointer; a press reaches us with the pointer at the press.
    int key = -1;
    const BYTE hit = selection->HitTest(kPanePianoRoll, &key);
    if (hit == 0 || key < 0)
        return 0;
    if (rectKey)
        *rectKey = key;
    if (hit == 1)
        return 1;
    // The right-edge zone is the pen's, measured on the rectangle's pixels.
    CRect pixels = roll->TickKeyRectToRect(selection->GetRects().GetRect(key));
    pixels.OffsetRect(roll->GetRollRect().left, roll->GetRollRect().top);
    return CPianoRollToolPen::IsOnNoteGateEdge(&pixels, &point, FALSE) ? 1 : 3;
}

BOOL CPianoRollToolSelect::SetSelectionHitCursor() {
    const int hit = HitTestSelection(GetPointer(), nullptr);
    if (hit == 0)
        return FALSE;
    SetCursor(LoadCursor(nullptr, hit == 1 ? IDC_SIZEWE : IDC_SIZEALL));
    return TRUE;
}

BOOL CPianoRollToolSelect::OnSetCursor() {
    if (CPianoRollTool::OnSetCursor())
        return TRUE;
    if (!GetRoll())
        return FALSE;
    if (!SetSelectionHitCursor())
        SetCursor(GetCursorManager()->GetCursor(1));
    return TRUE;
}

// --- Presses -------------------------------------------------------------------------------------

BOOL CPianoRollToolSelect::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    if (CPianoRollTool::OnMouseAction(situation, modifier, button, point))
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    if (!roll || roll->HitTestPianoRoll(point) != kPianoRollAreaRoll)
        return FALSE;

    int rectKey = -1;
    const int hit = HitTestSelection(point, &rectKey);
    if (hit != 0)
        situation += kSituationOnObject;
    const int action = GetToolMotion()->GetAction(static_cast<WORD>(situation), modifier);
    const BYTE dragButton = static_cast<BYTE>(button);

    switch (action) {
    case kSelectActionSelectAdd: {
        const CSelectionRoll* selection = GetRollSelection();
        const CCindelData* song = GetData();
        if (CanMoveSelection() && selection && song &&
            selection->IsOnlyTrack(static_cast<WORD>(song->GetCurrentTrackIndex()))) {
            ConsumeModifierKey(modifier);
            BeginBand(dragButton, point, kDragBandAdd, FALSE);
            return TRUE;
        }
        BeginBand(dragButton, point, kDragBand, TRUE);
        return TRUE;
    }
    case kSelectActionSelect:
        BeginBand(dragButton, point, kDragBand, TRUE);
        return TRUE;
    case kSelectActionScalePreview: {
        m_bPreviewFromKeyboard = 0;
        const int key = roll->YToKey(point.y, FALSE);
        if (key >= 0 && key < 128) {
            PlayKeys(key, GetDefaultVelocity(), FALSE);
            BeginDrag(dragButton, kDragKeyPreview);
        }
        return TRUE;
    }
    case kSelectActionHandScroll:
        BeginHandScroll(point, button);
        return TRUE;
    case kSelectActionScrub:
        BeginScrub(point, button);
        return TRUE;
    case kSelectActionMoveRange:
        // Only a press on the selection has something to move.
        if (hit != 0)
            BeginSelectionDrag(dragButton, point, hit == 1 ? kDragChangeGates : kDragMoveNotes, rectKey);
        return TRUE;
    case kSelectActionCopyRange:
        if (hit != 0) {
            ConsumeModifierKey(modifier);
            BeginSelectionDrag(dragButton, point, kDragCopyNotes, rectKey);
        }
        return TRUE;
    default:
        // May replace this tool (4): nothing of it is touched afterwards.
        return DoSelectionAction(static_cast<UINT>(action));
    }
}

void CPianoRollToolSelect::BeginBand(BYTE button, CPoint point, WORD operation, BOOL clear) {
    const int tick = XToTickSnapped(point.x, IsTickQuantizeOn(TRUE), FALSE);
    if (clear) {
        if (IPaneViewServices* view = GetPaneViewServices())
            view->ClearSelection(TRUE);
        if (!IsPlaying())
            SetPlayPosition(tick, false);
    }
    BeginDrag(button, operation);
    m_judge.Start(point);
    m_nSelAnchorTick = tick;
    m_nSelAnchorKey = PianoRollYToKey(point.y, TRUE);
    m_rcBand.SetRectEmpty();
}

void CPianoRollToolSelect::BeginSelectionDrag(BYTE button, CPoint point, WORD operation, int rectKey) {
    CPianoRollWnd* roll = GetRoll();
    CSelectionRoll* selection = GetRollSelection();
    CTrack* track = GetCurrentTrack();
    if (!roll || !selection || !track)
        return;
    m_ptPress = point;
    m_nSelAnchorKey = roll->YToKey(point.y, TRUE);
    BeginDrag(button, operation);

    m_pDragTrack = std::make_unique<CTrack>();
    m_nRectKey = rectKey;
    const CRect rect = selection->GetRects().GetRect(rectKey);
    m_nRectLeftX = roll->GetRollRect().left + roll->TickToX(rect.left);

    CUIntArray tracks;
    int from = 0;
    int to = 0;
    selection->GetTracksAndRange(&tracks, &from, &to);
    const bool hide = operation != kDragCopyNotes;
    for (int i = 0; i < track->GetEventCount(); ++i) {
        CEventBase* event = track->GetEvent(i);
        if (event->GetTick() < from)
            continue;
        if (event->GetTick() >= to)
            break;
        if (!event->IsSelected() || event->GetType() != kEventTypeNote)
            continue;
        m_pDragTrack->InsertEvent(event->GetTick(), event->Clone());
        if (hide)
            static_cast<CEventNote*>(event)->SetVisible(false);
    }

    selection->SetVisible(false);
    roll->DrawRoll();
    m_nDeltaTick = m_nDeltaKey = m_nDeltaGate = 0;
    roll->DrawMovePreview(m_pDragTrack.get(), 0, 0, FALSE, 0);
    roll->Redraw(TRUE, FALSE, FALSE);
    m_nRightEdgeOffset = roll->GetRollRect().left + roll->TickToX(rect.right) - point.x;
}

void CPianoRollToolSelect::EndSelectionDrag(BOOL redraw) {
    StopPreview();
    m_pDragTrack.reset();
    if (CTrack* track = GetCurrentTrack()) {
        for (int i = 0; i < track->GetEventCount(); ++i) {
            CEventBase* event = track->GetEvent(i);
            if (event->GetType() == kEventTypeNote)
                static_cast<CEventNote*>(event)->SetVisible(true);
        }
    }
    if (CSelection* selection = GetSelection())
        selection->SetVisible(true);
    if (redraw) {
        if (CPianoRollWnd* roll = GetRoll()) {
            roll->DrawRoll();
            roll->Redraw(TRUE, FALSE, FALSE);
        }
    }
}
