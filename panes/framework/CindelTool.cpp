#include "panes/framework/CindelTool.h"

#include "editing/CommandManager.h"
#include "editing/Selection.h"
#include "panes/framework/PaneViewServices.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/NoteName.h"
#include "ui/frame/FrameServices.h"

BOOL g_bCtrlConsumed = FALSE;
BOOL g_bShiftConsumed = FALSE;
BOOL g_bAutoScrolling = FALSE;

namespace {

void SetStatusMessage(const CString& text) {
    if (IFrameServices* frame = GetFrameServices())
        frame->SetMessageText(text);
}

// Hands a command to the frame's routing (the view first), or to the view alone when there is
// no frame window; TRUE when some handler took it.
BOOL RouteCommand(IPaneViewServices& view, UINT id) {
    IFrameServices* frame = GetFrameServices();
    if (frame && frame->GetFrameWnd()->GetSafeHwnd())
        return frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    return view.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

} // namespace

int GetToolModifier(UINT flags) {
    if (flags & MK_CONTROL)
        return kModifierCtrl;
    if (flags & MK_SHIFT)
        return kModifierShift;
    return kModifierNone;
}

// --- CCindelTool: buttons ----------------------------------------------------------------------

CCindelTool::~CCindelTool() {
    if (!m_hAutoScrollWnd)
        return;
    if (::IsWindow(m_hAutoScrollWnd)) {
        if (CWnd* window = CWnd::FromHandle(m_hAutoScrollWnd))
            window->KillTimer(kAutoScrollTimerId);
    }
    g_bAutoScrolling = FALSE;
}

BOOL CCindelTool::OnLButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonRight) || IsDragging(kButtonMiddle))
        return CancelDrag();
    return OnMouseAction(kSituationLeftClick, GetToolModifier(flags), kButtonLeft, point);
}

BOOL CCindelTool::OnLButtonUp(UINT&, CPoint& point) {
    if (IsDragging(kButtonLeft))
        return OnDragEnd(point);
    return FALSE;
}

BOOL CCindelTool::OnLButtonDblClk(UINT& flags, CPoint& point) {
    return OnMouseAction(kSituationLeftDoubleClick, GetToolModifier(flags), kButtonLeft, point);
}

BOOL CCindelTool::OnMButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonLeft) || IsDragging(kButtonRight))
        return CancelDrag();
    return OnMouseAction(kSituationMiddleClick, GetToolModifier(flags), kButtonMiddle, point);
}

BOOL CCindelTool::OnMButtonUp(UINT&, CPoint& point) {
    if (IsDragging(kButtonMiddle))
        return OnDragEnd(point);
    return FALSE;
}

BOOL CCindelTool::OnMButtonDblClk(UINT& flags, CPoint& point) {
    return OnMouseAction(kSituationMiddleDoubleClick, GetToolModifier(flags), kButtonMiddle, point);
}

BOOL CCindelTool::OnRButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonLeft) || IsDragging(kButtonMiddle))
        return CancelDrag();
    return OnMouseAction(kSituationRightClick, GetToolModifier(flags), kButtonRight, point);
}

BOOL CCindelTool::OnRButtonUp(UINT&, CPoint& point) {
    if (IsDragging(kButtonRight))
        return OnDragEnd(point);
    return FALSE;
}

BOOL CCindelTool::OnRButtonDblClk(UINT& flags, CPoint& point) {
    return OnMouseAction(kSituationRightDoubleClick, GetToolModifier(flags), kButtonRight, point);
}

BOOL CCindelTool::OnMouseMove(UINT&, CPoint& point) {
    if (!IsDragging(kButtonAny))
        return FALSE;
    if (CheckAutoScroll())
        return TRUE;
    return OnDragMove(point);
}

// --- CCindelTool: auto-scroll ------------------------------------------------------------------

BOOL CCindelTool::CheckAutoScroll() {
    if (!CanAutoScroll() || !IsDragging(kButtonAny))
        return FALSE;
    if (g_bAutoScrolling)
        return TRUE;
    if (GetAutoScrollPos() == GetScrollPos())
        return FALSE;
    // Without a timer nothing would ever clear the flag, and every later drag move would be lost.
    CWnd* window = GetWnd();
    if (!window || !window->GetSafeHwnd() || !window->SetTimer(kAutoScrollTimerId, kAutoScrollInterval))
        return FALSE;
    m_hAutoScrollWnd = window->GetSafeHwnd();
    g_bAutoScrolling = TRUE;
    return TRUE;
}

BOOL CCindelTool::OnTimer(UINT id) {
    if (id != kAutoScrollTimerId)
        return FALSE;
    const CPoint wanted = GetAutoScrollPos();
    if (CanAutoScroll() && IsDragging(kButtonAny) && wanted != GetScrollPos()) {
        SetScrollPos(wanted.x, wanted.y);
        return TRUE;
    }
    // The timer may also have been started by a tool that this one replaced on the same pane.
    CWnd* window = GetWnd();
    if (window && window->GetSafeHwnd())
        window->KillTimer(kAutoScrollTimerId);
    if (m_hAutoScrollWnd && (!window || m_hAutoScrollWnd != window->GetSafeHwnd()) &&
        ::IsWindow(m_hAutoScrollWnd)) {
        if (CWnd* other = CWnd::FromHandle(m_hAutoScrollWnd))
            other->KillTimer(kAutoScrollTimerId);
    }
    m_hAutoScrollWnd = nullptr;
    g_bAutoScrolling = FALSE;
    return TRUE;
}

// --- CCindelTool: the tools' operations --------------------------------------------------------

void CCindelTool::OnSelect(CSelection* selection) {
    IPaneViewServices* view = GetPaneViewServices();
    if (!view) {
        delete selection;
        return;
    }
    view->SetSelection(selection);
    if (selection)
        selection->ApplyMarks(true);
}

BOOL CCindelTool::CanMoveSelection() {
    return TRUE;
}

CPoint CCindelTool::GetAutoScrollPos() {
    return CPoint(0, 0);
}

CPoint CCindelTool::GetScrollPos() {
    return CPoint(0, 0);
}

void CCindelTool::SetScrollPos(int, int) {}

BOOL CCindelTool::CanAutoScroll() {
    return TRUE;
}

BOOL CCindelTool::OnMouseAction(UINT, int, int, CPoint&) {
    return FALSE;
}

BOOL CCindelTool::OnDragMove(CPoint&) {
    return FALSE;
}

BOOL CCindelTool::OnDragEnd(CPoint&) {
    return FALSE;
}

BOOL CCindelTool::CancelDrag() {
    return FALSE;
}

CString CCindelTool::GetToolName() {
    return CString();
}

CString CCindelTool::GetSituationName(UINT situation) {
    switch (situation) {
    case kSituationLeftClick:
        return "左クリック";
    case kSituationLeftDoubleClick:
        return "左ダブルクリック";
    case kSituationMiddleClick:
        return "中クリック";
    case kSituationMiddleDoubleClick:
        return "中ダブルクリック";
    case kSituationRightClick:
        return "右クリック";
    case kSituationRightDoubleClick:
        return "右ダブルクリック";
    default:
        return CString();
    }
}

CString CCindelTool::GetActionName(UINT action) {
    switch (action) {
    case kActionUndo:
        return "元に戻す";
    case kActionRedo:
        return "やり直す";
    case kActionPlay:
        return "演奏開始";
    case kActionStop:
        return "停止";
    case kActionSoloPlay:
        return "ソロ演奏開始";
    case kActionBarSoloPlay:
        return "小節ソロ演奏開始";
    default:
        return CString();
    }
}

CCindelToolMotion* CCindelTool::GetToolMotion() {
    return nullptr;
}

void CCindelTool::GetActions(UINT, CUIntArray* actions) {
    if (!actions)
        return;
    for (UINT action = kActionUndo; action <= kActionBarSoloPlay; ++action)
        actions->Add(action);
}

BOOL CCindelTool::OnKey(UINT virtualKey, BOOL down) {
    if (virtualKey == VK_CONTROL && (!down || GetKeyState(VK_CONTROL) >= 0))
        g_bCtrlConsumed = FALSE;
    if (virtualKey == VK_SHIFT && (!down || GetKeyState(VK_SHIFT) >= 0))
        g_bShiftConsumed = FALSE;
    return FALSE;
}

// --- CCindelTool: services ---------------------------------------------------------------------

void CCindelTool::ShowRangeStatus(int from, int to, const char* label) {
    CString text;
    text.Format("%s (%s) → (%s)", label ? label : "選択", FormatPosition(from).GetString(),
                FormatPosition(to).GetString());
    SetStatusMessage(text);
}

void CCindelTool::ShowKeyRangeStatus(int fromKey, int toKeyExclusive) {
    CString text;
    text.Format("選択 (%s) → (%s)", FormatNoteName(fromKey, -1).GetString(),
                FormatNoteName(toKeyExclusive - 1, -1).GetString());
    SetStatusMessage(text);
}

void CCindelTool::ShowMoveStatus(int delta) {
    CString text;
    text.Format("移動 (%d)", delta);
    SetStatusMessage(text);
}

CString CCindelTool::FormatPosition(int tick, BOOL leadingSpace) {
    CString text;
    const CCindelData* song = GetData();
    if (!song)
        return text;
    int measure = 0;
    int tickIn = 0;
    if (UseBeat()) {
        int beat = 0;
        song->TickToMeasureBeatTick(tick, &measure, &beat, &tickIn);
        text.Format("%d : %d : %d", measure, beat, tickIn);
    } else {
        song->TickToMeasureTick(tick, &measure, &tickIn);
        text.Format("%d : %d", measure, tickIn);
    }
    if (leadingSpace)
        text = " " + text;
    return text;
}

BOOL CCindelTool::DoCommonAction(UINT action) {
    if (action < kActionUndo || action > kActionBarSoloPlay)
        return FALSE;
    IPaneViewServices* view = GetPaneViewServices();
    if (!view)
        return TRUE;
    // The commands go the road of the menu items; an action whose command has no handler yet
    // does what the command does.
    switch (action) {
    case kActionUndo:
        if (!RouteCommand(*view, ID_EDIT_UNDO))
            view->UndoOrRedo(false);
        break;
    case kActionRedo:
        if (!RouteCommand(*view, ID_EDIT_REDO))
            view->UndoOrRedo(true);
        break;
    case kActionPlay:
        if (!view->IsPlaying())
            RouteCommand(*view, ID_PLAY_START_STOP);
        break;
    case kActionStop:
        view->StopPlayback(FALSE);
        break;
    case kActionSoloPlay:
        if (!RouteCommand(*view, ID_PLAY_SOLO)) {
            view->StopPlayback(FALSE);
            view->StartPlayback(view->IsLoopOn(), TRUE, TRUE, TRUE);
        }
        break;
    case kActionBarSoloPlay:
        RouteCommand(*view, ID_PLAY_BAR_SOLO);
        break;
    }
    return TRUE;
}

void CCindelTool::ConsumeModifierKey(int modifier) {
    if (modifier == kModifierCtrl)
        g_bCtrlConsumed = TRUE;
    else if (modifier == kModifierShift)
        g_bShiftConsumed = TRUE;
}

BOOL CCindelTool::IsCtrlModifierActive() {
    if (GetKeyState(VK_CONTROL) < 0)
        return !g_bCtrlConsumed;
    g_bCtrlConsumed = FALSE;
    return FALSE;
}

BOOL CCindelTool::IsShiftModifierActive() {
    if (GetKeyState(VK_SHIFT) < 0)
        return !g_bShiftConsumed;
    g_bShiftConsumed = FALSE;
    return FALSE;
}

BOOL CCindelTool::IsAltDown() {
    return GetKeyState(VK_MENU) < 0;
}
