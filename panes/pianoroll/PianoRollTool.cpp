#include "panes/pianoroll/PianoRollTool.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "editing/CommandPaste.h"
#include "editing/CommandSelectionMove.h"
#include "editing/CommandTime.h"
#include "editing/Selection.h"
#include "editing/SelectionKey.h"
#include "editing/SelectionTrack.h"
#include "midi/MidiOutDevice.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PenChord.h"
#include "panes/pianoroll/PianoRollToolKeySelection.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/PopupMenuData.h"

namespace {

// The ruler's and the keyboard strip's tables (their tools only carry the tables).
const ToolMotionDefaultRow kHeaderDefaults[] = {
    ToolMotionRow(100, 1, 11, 0),
    ToolMotionRow(101, 6, 0, 0),
    ToolMotionRow(102, 0, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 10, 0, 0),
    ToolMotionRow(105, 4, 0, 0),
    ToolMotionRow(200, 100, 101, 0),
    ToolMotionRow(201, 8, 0, 0),
    ToolMotionRow(202, 0, 0, 0),
    ToolMotionRow(203, 0, 0, 0),
    ToolMotionRow(204, 5, 0, 0),
    ToolMotionRow(205, 5, 0, 0),
    kToolMotionEnd,
};
const ToolMotionDefaultRow kKeyboardDefaults[] = {
    ToolMotionRow(100, 1, 11, 0),
    ToolMotionRow(101, 1, 0, 0),
    ToolMotionRow(102, 0, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 2, 0, 0),
    ToolMotionRow(105, 4, 0, 0),
    ToolMotionRow(200, 100, 11, 0),
    ToolMotionRow(201, 0, 0, 0),
    ToolMotionRow(202, 0, 0, 0),
    ToolMotionRow(203, 0, 0, 0),
    ToolMotionRow(204, 5, 0, 0),
    ToolMotionRow(205, 5, 0, 0),
    kToolMotionEnd,
};

CCindelToolMotion g_headerMotion(kHeaderDefaults, "PianoRollHeader.dat");
CCindelToolMotion g_keyboardMotion(kKeyboardDefaults, "PianoRollKeyboard.dat");

CTrackSheet* GetSheet() {
    return CTrackSheet::GetInstance();
}

void SetArrowCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

bool IsKey(int key) {
    return key >= 0 && key < 128;
}

int ClampKey(int key) {
    return std::clamp(key, 0, 127);
}

DWORD ShortMessage(int status, int data1, int data2) {
    return static_cast<DWORD>(status & 0xFF) | (static_cast<DWORD>(data1 & 0x7F) << 8) |
           (static_cast<DWORD>(data2 & 0x7F) << 16);
}

CMidiOutDevice* GetPortDevice(int port) {
    ICindelHost* host = CCindelAccessor::GetHost();
    return host ? host->GetOutputDevice(port) : nullptr;
}

// The scrub map's key of a sounding note.
int ScrubKey(int key, int channel, int port) {
    return key + 128 * channel + 2048 * port;
}

// The tick-range selection's rectangle under id, when the selection is one.
bool GetTickRangeRect(int id, CRect* rect) {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || selection->GetKind() != kSelectionTrack)
        return false;
    const CSelectionRects& rects = static_cast<CSelectionTrack*>(selection)->GetRects();
    *rect = rects.GetRect(id);
    return id >= 0 && !rect->IsRectEmpty();
}

bool IsCurrentKeySelection(CSelection* selection) {
    const CCindelData* song = CCindelAccessor::GetData();
    return selection && song && selection->GetKind() == kSelectionKey &&
           selection->IsOnlyTrack(static_cast<WORD>(song->GetCurrentTrackIndex()));
}

} // namespace

// --- Life ----------------------------------------------------------------------------------------

CPianoRollTool::~CPianoRollTool() {
    StopKeys();
    if (m_pScrubMap) {
        for (const auto& [mapKey, data] : *m_pScrubMap)
            SendScrubNote(mapKey / 2048, 0x80 + (mapKey / 128) % 16, mapKey % 128, 0);
    }
}

CPianoRollWnd* CPianoRollTool::GetRoll() {
    return g_pPianoRollWnd;
}

int CPianoRollTool::GetDefaultVelocity() {
    const CTrack* track = GetCurrentTrack();
    return track ? track->GetDefaultVelocity() : 100;
}

CWnd* CPianoRollTool::GetWnd() {
    return g_pPianoRollWnd;
}

CString CPianoRollTool::GetToolName() {
    return CString();
}

CCindelToolMotion* CPianoRollTool::GetToolMotion() {
    return nullptr;
}

CCindelToolMotion* CPianoRollTool::GetHeaderToolMotion() {
    return &g_headerMotion;
}

CCindelToolMotion* CPianoRollTool::GetKeyboardToolMotion() {
    return &g_keyboardMotion;
}

void CPianoRollTool::SetStatusText(const CString& text) {
    if (IFrameServices* frame = GetFrameServices())
        frame->SetMessageText(text);
}

void CPianoRollTool::ShowPopupMenu() {
    if (IFrameServices* frame = GetFrameServices())
        frame->ShowCustomPopupMenu(&GetPianoRollPopupMenu());
}

// --- Cursor and status ---------------------------------------------------------------------------

BOOL CPianoRollTool::OnSetCursor() {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    // The drag's own cursor stays while the button is held.
    if (IsDragging(kButtonAny))
        return TRUE;
    CPoint point;
    GetCursorPos(&point);
    roll->ScreenToClient(&point);
    CSelection* selection = GetSelection();
    switch (roll->HitTestPianoRoll(point)) {
    case kPianoRollAreaKeyboard:
        if (!selection || !selection->SetHitCursor(kPaneKeyboard))
            SetArrowCursor();
        return TRUE;
    case kPianoRollAreaRuler:
        if (!selection || !selection->SetHitCursor(kPanePianoRoll)) {
            int offset = 0;
            SetCursor(LoadCursor(nullptr, HitLoopMarker(point, &offset) >= 0 ? IDC_SIZEWE : IDC_ARROW));
        }
        return TRUE;
    case kPianoRollAreaWidthGrip:
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    case kPianoRollAreaNoteMute:
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    case kPianoRollAreaRoll:
        return FALSE;
    default:
        SetArrowCursor();
        return TRUE;
    }
}

BOOL CPianoRollTool::OnMouseMove(UINT& flags, CPoint& point) {
    ShowCursorStatus(point);
    return CTrackTool::OnMouseMove(flags, point);
}

void CPianoRollTool::ShowCursorStatus(CPoint pt) {
    CPianoRollWnd* roll = GetRoll();
    IFrameServices* frame = GetFrameServices();
    if (!roll || !frame)
        return;
    const int area = roll->HitTestPianoRoll(pt);
    CString position;
    CString value;
    int tick = -1;
    if (area == kPianoRollAreaRuler || area == kPianoRollAreaRoll) {
        tick = XToTickSnapped(pt.x, IsTickQuantizeOn(TRUE), FALSE);
        position = FormatPosition(tick, TRUE);
    }
    if (area == kPianoRollAreaKeyboard || area == kPianoRollAreaNoteMute || area == kPianoRollAreaRoll) {
        const int key = roll->YToKey(pt.y, FALSE);
        if (IsKey(key))
            value = " " + FormatNoteName(key, tick);
    }
    frame->SetPositionText(position);
    frame->SetValueText(value);
}

// --- Conversions ---------------------------------------------------------------------------------

int CPianoRollTool::XToTickSnapped(int x, BOOL snap, BOOL down) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return 0;
    const int tick = roll->XToTick(x);
    const CCindelData* song = GetData();
    if (!snap || !song)
        return tick;
    return s_quantize.SnapTick(song, tick, 50, down != FALSE);
}

CRect CPianoRollTool::GetTickCellRect(int x, BOOL snap, int top, int bottom) {
    CPianoRollWnd* roll = GetRoll();
    // One tick wide at least: the last cell starts one before the largest tick.
    const int tick = roll ? std::min(roll->XToTick(x), INT_MAX - 1) : 0;
    CRect rect(tick, top, tick + 1, bottom);
    const CCindelData* song = GetData();
    if (snap && song) {
        const CRect cell = s_quantize.GetCellRect(song, tick, top, bottom);
        if (!cell.IsRectEmpty())
            rect.UnionRect(rect, cell);
    }
    return rect;
}

int CPianoRollTool::PianoRollYToKey(int y, BOOL clamp) {
    CPianoRollWnd* roll = GetRoll();
    return roll ? roll->YToKey(y, clamp) : 0;
}

int CPianoRollTool::HitLoopMarker(CPoint pt, int* grabOffset) {
    CPianoRollWnd* roll = GetRoll();
    const CCindelData* song = GetData();
    if (!roll || !song)
        return -1;
    const CRange range = song->GetLoopRange();
    if (range.begin >= range.end)
        return -1;
    CRect r(roll->TickToX(range.begin), 0, roll->TickToX(range.end) + 1, 15);
    r.OffsetRect(roll->GetRollRect().left, roll->GetRollRect().top);
    const CRect start(r.left, r.top, r.left + kLoopMarkerGrip, r.top + kLoopMarkerGrip);
    if (start.PtInRect(pt)) {
        if (grabOffset)
            *grabOffset = pt.x - r.left;
        return 0;
    }
    const CRect end(r.right - kLoopMarkerGrip, r.top, r.right, r.top + kLoopMarkerGrip);
    if (end.PtInRect(pt)) {
        if (grabOffset)
            *grabOffset = pt.x - r.right + 1;
        return 1;
    }
    return -1;
}

// --- Presses -------------------------------------------------------------------------------------

BOOL CPianoRollTool::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    const int area = roll->HitTestPianoRoll(point);
    switch (area) {
    case kPianoRollAreaRoll:
        return FALSE;
    case kPianoRollAreaCorner:
        return OnCornerAction(situation);
    case kPianoRollAreaNoteMute:
        return OnNoteMuteAction(situation, point);
    case kPianoRollAreaWidthGrip:
        if (situation == kSituationLeftClick) {
            m_ptPress = point;
            m_nStartKeyboardWidth = roll->GetKeyboardWidth();
            BeginDrag(kButtonLeft, kDragKeyboardWidth);
        } else if (situation == kSituationLeftDoubleClick) {
            roll->SetKeyboardWidth(CPianoRollWnd::kMaxKeyboardWidth, TRUE);
        }
        return TRUE;
    default:
        return OnRulerOrKeyboardAction(area, situation, modifier, button, point);
    }
}

BOOL CPianoRollTool::OnCornerAction(UINT situation) {
    if (situation == kSituationLeftClick || situation == kSituationLeftDoubleClick) {
        IPaneViewServices* view = GetPaneViewServices();
        const CTrack* track = GetCurrentTrack();
        if (view && track) {
            view->ClearSelection(FALSE);
            OnSelect(new CSelectionTrack(-1, 0, track->GetLastTick() + 1));
        }
        BeginDrag(kButtonLeft, kDragCorner);
    } else if (situation == kSituationRightClick || situation == kSituationRightDoubleClick) {
        ShowPopupMenu();
    }
    return TRUE;
}

BOOL CPianoRollTool::OnNoteMuteAction(UINT situation, CPoint& point) {
    CPianoRollWnd* roll = GetRoll();
    CTrack* track = GetCurrentTrack();
    if (!roll || !track)
        return TRUE;
    const int key = roll->YToKey(point.y, FALSE);
    if (!IsKey(key))
        return TRUE;
    bool changed = false;
    if (situation == kSituationLeftClick || situation == kSituationLeftDoubleClick) {
        const bool state = !track->IsKeyMuted(key);
        track->SetKeyMute(key, state);
        m_bMuteState = state ? 1 : 0;
        m_nLastMuteKey = key;
        BeginDrag(kButtonLeft, kDragNoteMute);
        changed = true;
    } else if (situation == kSituationRightClick || situation == kSituationRightDoubleClick) {
        track->SoloKey(key);
        changed = true;
    }
    if (changed) {
        roll->DrawKeyboard();
        roll->Redraw(FALSE, TRUE, FALSE);
    }
    return TRUE;
}

BOOL CPianoRollTool::OnRulerOrKeyboardAction(int area, UINT situation, int modifier, int button,
                                             CPoint& point) {
    CPianoRollWnd* roll = GetRoll();
    IPaneViewServices* view = GetPaneViewServices();
    const bool ruler = area == kPianoRollAreaRuler;
    CSelection* selection = GetSelection();

    // 1. A press on the current selection counts as a press on the tool's object.
    int hitId = -1;
    if (selection && selection->HitTest(ruler ? kPanePianoRoll : kPaneKeyboard, &hitId) != 0)
        situation += kSituationOnObject;

    // 2. The loop-range markers are grabbed before the table is asked.
    if (ruler && (situation == kSituationLeftClick || situation == kSituationLeftDoubleClick)) {
        int offset = 0;
        const int edge = HitLoopMarker(point, &offset);
        if (edge >= 0) {
            m_nLoopEdge = edge;
            m_nLoopGrabOffset = offset;
            if (const CCindelData* song = GetData())
                m_loopBackup = song->GetLoopRange();
            BeginDrag(kButtonLeft, kDragLoopMarker);
            OnDragMove(point);
            return TRUE;
        }
    }

    // 3. The action from the ruler's or the keyboard's table.
    CCindelToolMotion* motion = ruler ? GetHeaderToolMotion() : GetKeyboardToolMotion();
    int action = motion->GetAction(static_cast<WORD>(situation), modifier);
    const BYTE hitButton = static_cast<BYTE>(button);

    switch (action) {
    case kSelectActionScalePreview:
        if (!ruler) {
            const int key = roll->YToKey(point.y, FALSE);
            if (IsKey(key)) {
                PlayKeys(key, GetDefaultVelocity(), FALSE);
                BeginDrag(hitButton, kDragKeyPreview);
            }
            m_bPreviewFromKeyboard = 1;
        }
        return TRUE;
    case kSelectActionScrub:
        if (!ruler)
            return FALSE;
        BeginScrub(point, button);
        return TRUE;
    case kSelectActionSelectAdd:
        if (!ruler && CanMoveSelection() && IsCurrentKeySelection(selection)) {
            m_nAnchorKey = ClampKey(roll->YToKey(point.y, FALSE));
            BeginDrag(hitButton, kDragToggleKeys);
            selection->SetVisible(false);
            m_rcKeyRange.SetRectEmpty();
            OnDragMove(point);
            return TRUE;
        }
        if (ruler && CanMoveSelection() && selection && selection->GetKind() == kSelectionTrack) {
            ConsumeModifierKey(modifier);
            const int tick = XToTickSnapped(point.x, IsTickQuantizeOn(TRUE), FALSE);
            BeginDrag(hitButton, kDragAddTickRange);
            m_judge.Start(point);
            m_nAnchorTick = tick;
            return TRUE;
        }
        action = kSelectActionSelect;
        [[fallthrough]];
    case kSelectActionSelect: {
        const BYTE previousKind = selection ? selection->GetKind() : 0;
        if (view)
            view->ClearSelection(TRUE);
        if (ruler) {
            const int tick = XToTickSnapped(point.x, IsTickQuantizeOn(TRUE), FALSE);
            if (!IsPlaying())
                SetPlayPosition(tick, false);
            BeginDrag(hitButton, kDragTickRange);
            m_judge.Start(point);
            m_nAnchorTick = tick;
        } else {
            m_nAnchorKey = roll->YToKey(point.y, FALSE);
            if (IsKey(m_nAnchorKey)) {
                BeginDrag(hitButton, kDragKeyRange);
                m_judge.Start(point);
                m_rcKeyRange.SetRectEmpty();
                // A click selects its key at once, except on a key selection, which it only
                // clears unless the pointer moves past the threshold.
                if (previousKind != kSelectionKey) {
                    m_judge.Force();
                    OnDragMove(point);
                }
            }
        }
        return TRUE;
    }
    case kSelectActionMoveRange:
    case kSelectActionCopyRange: {
        const bool copy = action == kSelectActionCopyRange;
        if (!ruler) {
            if (!IsCurrentKeySelection(selection))
                return TRUE;
            BeginDrag(hitButton, copy ? kDragCopyKeys : kDragMoveKeys);
            selection->SetVisible(false);
            m_nAnchorKey = roll->YToKey(point.y, FALSE);
            m_nKeyDelta = 0;
            return TRUE;
        }
        CRect hitRange;
        if (!GetTickRangeRect(hitId, &hitRange))
            return TRUE;
        if (copy)
            ConsumeModifierKey(modifier);
        m_ptPress = point;
        BeginDrag(hitButton, copy ? kDragCopyTickRange : kDragMoveTickRange);
        selection->SetVisible(false);
        m_nHitRangeId = hitId;
        m_nRangeTick = hitRange.left;
        m_nRangeStartX = roll->GetRollRect().left + roll->TickToX(hitRange.left);
        return TRUE;
    }
    default:
        return DoSelectionAction(static_cast<UINT>(action));
    }
}

BOOL CPianoRollTool::DoSelectionAction(UINT action) {
    IPaneViewServices* view = GetPaneViewServices();
    switch (action) {
    case kActionNothing:
        return TRUE;
    case kSelectActionClear:
        if (view)
            view->ClearSelection(TRUE);
        return TRUE;
    case kSelectActionTogglePenSelect:
        if (CTrackSheet* sheet = GetSheet())
            sheet->TogglePenSelectTool();
        return TRUE;
    case kSelectActionPopupMenu:
        ShowPopupMenu();
        return TRUE;
    case kSelectActionPaste:
        ExecuteCommand(new CCommandEventPaste(CCommandEventPaste::kPaste), true, true);
        return TRUE;
    case kSelectActionDelete:
        ExecuteCommand(new CCommandEventDeleteSelection, true, true);
        return TRUE;
    case kSelectActionCopy:
        if (view)
            view->CopySelection();
        return TRUE;
    default:
        return DoCommonAction(action);
    }
}

// --- Drags ---------------------------------------------------------------------------------------

BOOL CPianoRollTool::OnDragMove(CPoint& point) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    switch (m_dragOperation) {
    case kDragKeyPreview:
        PlayKeys(roll->YToKey(point.y, TRUE), GetDefaultVelocity(), FALSE);
        return TRUE;
    case kDragScrub:
        UpdateScrub(point);
        return TRUE;
    case kDragTickRange:
    case kDragAddTickRange: {
        if (m_judge.Judge(point))
            m_rcTickRange.SetRectEmpty();
        if (!m_judge.IsStarted())
            return TRUE;
        const int tick = XToTickSnapped(point.x, IsTickQuantizeOn(TRUE), FALSE);
        const CRect range(std::max(0, std::min(m_nAnchorTick, tick)), 0, std::max(m_nAnchorTick, tick), 1);
        if (range != m_rcTickRange) {
            m_rcTickRange = range;
            roll->BlitRect(roll->DrawRulerRange(-2, range.left, range.right));
            ShowRangeStatus(range.left, range.right, nullptr);
        }
        return TRUE;
    }
    case kDragMoveTickRange:
    case kDragCopyTickRange:
        MoveTickRangeTo(point);
        return TRUE;
    case kDragKeyRange:
        if (m_judge.Judge(point))
            m_rcKeyRange.SetRectEmpty();
        if (m_judge.IsStarted() && UpdateKeyRange(point)) {
            CRect changed = roll->EraseKeyboardRanges();
            changed.UnionRect(changed, roll->DrawKeyboardRange(m_rcKeyRange.top, m_rcKeyRange.bottom));
            roll->BlitKeyboardRect(changed);
            ShowKeyRangeStatus(m_rcKeyRange.top, m_rcKeyRange.bottom);
        }
        return TRUE;
    case kDragToggleKeys:
        if (UpdateKeyRange(point)) {
            BuildToggledMask(m_toggledMask);
            roll->BlitKeyboardRect(roll->DrawKeyMask(m_toggledMask, 0));
            ShowKeyRangeStatus(m_rcKeyRange.top, m_rcKeyRange.bottom);
        }
        return TRUE;
    case kDragMoveKeys:
    case kDragCopyKeys: {
        const int delta = roll->YToKey(point.y, FALSE) - m_nAnchorKey;
        CSelection* selection = GetSelection();
        BYTE mask[128] = {};
        if (delta != m_nKeyDelta && selection && selection->GetKeyMask(mask)) {
            m_nKeyDelta = delta;
            roll->BlitKeyboardRect(roll->DrawKeyMask(mask, delta));
            ShowMoveStatus(delta);
        }
        return TRUE;
    }
    case kDragHandScroll: {
        const int beatWidth = std::max(1, roll->m_nBeatWidth);
        const int keyHeight = std::max(1, roll->m_nKeyHeight);
        const int h =
            m_ptScrollStart.x + (m_ptHandStart.x - point.x) * CTrackSheet::kUnitsPerBeat / beatWidth;
        const int v = m_ptScrollStart.y - (point.y - m_ptHandStart.y) / keyHeight;
        SetScrollPos(h, v);
        return TRUE;
    }
    case kDragLoopMarker: {
        CCindelData* song = GetData();
        if (!song)
            return TRUE;
        CRange range = m_loopBackup;
        const int tick = XToTickSnapped(point.x - m_nLoopGrabOffset, IsTickQuantizeOn(TRUE), FALSE);
        (m_nLoopEdge == 0 ? range.begin : range.end) = tick;
        range.Normalize();
        range.begin = std::max(range.begin, 0);
        if (range != song->GetLoopRange()) {
            song->SetLoopRange(range);
            roll->DrawLoopRange(TRUE, TRUE);
            ShowRangeStatus(range.begin, range.end, "ループ範囲");
        }
        return TRUE;
    }
    case kDragNoteMute: {
        CTrack* track = GetCurrentTrack();
        const int key = roll->YToKey(point.y, FALSE);
        if (!track || !IsKey(key) || key == m_nLastMuteKey)
            return TRUE;
        // Every key between the last one and this one, so that a fast move leaves no gaps.
        const int step = key > m_nLastMuteKey ? 1 : -1;
        bool changed = false;
        for (int k = m_nLastMuteKey + step;; k += step) {
            if (IsKey(k) && track->IsKeyMuted(k) != (m_bMuteState != 0)) {
                track->SetKeyMute(k, m_bMuteState != 0);
                changed = true;
            }
            if (k == key)
                break;
        }
        m_nLastMuteKey = key;
        if (changed) {
            roll->DrawKeyboard();
            roll->Redraw(FALSE, TRUE, FALSE);
        }
        return TRUE;
    }
    case kDragCorner:
        return TRUE;
    case kDragKeyboardWidth: {
        const int width = std::clamp(m_nStartKeyboardWidth + point.x - m_ptPress.x,
                                     CPianoRollWnd::kMinKeyboardWidth, CPianoRollWnd::kMaxKeyboardWidth);
        if (width != roll->GetKeyboardWidth())
            roll->SetKeyboardWidth(width, TRUE);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CPianoRollTool::MoveTickRangeTo(CPoint pt) {
    CPianoRollWnd* roll = GetRoll();
    CSelection* selection = GetSelection();
    CRect hitRange;
    if (!roll || !GetTickRangeRect(m_nHitRangeId, &hitRange))
        return;
    const int smallestStart = static_cast<CSelectionTrack*>(selection)->GetRects().GetMinLeft();
    int tick = XToTickSnapped(m_nRangeStartX + pt.x - m_ptPress.x, IsTickQuantizeOn(TRUE), FALSE);
    // No range may move before tick 0.
    tick = std::max(tick, hitRange.left - smallestStart);
    if (tick == m_nRangeTick)
        return;
    m_nRangeTick = tick;
    roll->BlitRect(roll->DrawSelectionRulerRanges(tick - hitRange.left));
    ShowRangeStatus(tick, hitRange.right + tick - hitRange.left, nullptr);
}

BOOL CPianoRollTool::UpdateKeyRange(CPoint pt) {
    CPianoRollWnd* roll = GetRoll();
    const int key = roll->YToKey(pt.y, TRUE);
    const int anchor = ClampKey(m_nAnchorKey);
    const CRect range(0, std::min(anchor, key), 1, std::max(anchor, key) + 1);
    if (range == m_rcKeyRange)
        return FALSE;
    m_rcKeyRange = range;
    return TRUE;
}

void CPianoRollTool::BuildToggledMask(BYTE mask[128]) const {
    std::memset(mask, 0, 128);
    CSelection* selection = CCindelAccessor::GetSelection();
    if (selection)
        selection->GetKeyMask(mask);
    const BYTE state = mask[ClampKey(m_nAnchorKey)] ? 0 : 1;
    for (int key = std::max(0, static_cast<int>(m_rcKeyRange.top)); key < m_rcKeyRange.bottom && key < 128;
         ++key)
        mask[key] = state;
}

BOOL CPianoRollTool::OnDragEnd(CPoint& point) {
    (void)point;
    CPianoRollWnd* roll = GetRoll();
    IPaneViewServices* view = GetPaneViewServices();
    CSelection* selection = GetSelection();
    switch (m_dragOperation) {
    case kDragKeyPreview:
        EndDrag();
        StopKeys();
        return TRUE;
    case kDragScrub:
        EndScrub();
        return TRUE;
    case kDragTickRange:
        EndDrag();
        if (m_judge.IsStarted() && m_rcTickRange.left < m_rcTickRange.right)
            OnSelect(new CSelectionTrack(-1, m_rcTickRange.left, m_rcTickRange.right));
        return TRUE;
    case kDragAddTickRange:
        EndDrag();
        if (m_judge.IsStarted() && m_rcTickRange.left < m_rcTickRange.right && selection &&
            selection->GetKind() == kSelectionTrack) {
            if (const CCindelData* song = GetData()) {
                const int track = song->GetCurrentTrackIndex();
                static_cast<CSelectionTrack*>(selection)->AddRect(m_rcTickRange.left, track,
                                                                  m_rcTickRange.right, track + 1);
                selection->ApplyMarks(true);
            }
        }
        return TRUE;
    case kDragMoveTickRange:
    case kDragCopyTickRange: {
        EndDrag();
        CRect hitRange;
        if (!GetTickRangeRect(m_nHitRangeId, &hitRange))
            return TRUE;
        selection->SetVisible(true);
        const BOOL copy = m_dragOperation == kDragCopyTickRange;
        if (!ExecuteCommand(new CCommandEventMoveTickSelection(m_nRangeTick - hitRange.left, 0, copy, -3, 0),
                            true, true) &&
            roll)
            roll->BlitRect(roll->DrawSelectionRulerRanges(0));
        return TRUE;
    }
    case kDragKeyRange:
        EndDrag();
        if (m_judge.IsStarted() && m_rcKeyRange.top < m_rcKeyRange.bottom)
            OnSelect(new CSelectionKey(-1, m_rcKeyRange.top, m_rcKeyRange.bottom));
        return TRUE;
    case kDragToggleKeys:
        EndDrag();
        if (!IsCurrentKeySelection(selection))
            return TRUE;
        selection->SetVisible(true);
        selection->ClearMarks();
        if (view)
            ReplaceKeySelection(*view, static_cast<WORD>(GetData()->GetCurrentTrackIndex()), m_toggledMask);
        return TRUE;
    case kDragMoveKeys:
    case kDragCopyKeys: {
        EndDrag();
        if (!IsCurrentKeySelection(selection))
            return TRUE;
        selection->SetVisible(true);
        const bool copy = m_dragOperation == kDragCopyKeys;
        if (!ExecuteCommand(new CCommandEventMoveNoteSelection(0, m_nKeyDelta, copy), true, true) && roll) {
            BYTE mask[128] = {};
            if (CSelection* current = GetSelection(); current && current->GetKeyMask(mask))
                roll->BlitKeyboardRect(roll->DrawKeyMask(mask, 0));
        }
        return TRUE;
    }
    case kDragHandScroll:
    case kDragCorner:
    case kDragLoopMarker:
    case kDragNoteMute:
    case kDragKeyboardWidth:
        EndDrag();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPianoRollTool::CancelDrag() {
    CPianoRollWnd* roll = GetRoll();
    IPaneViewServices* view = GetPaneViewServices();
    CSelection* selection = GetSelection();
    switch (m_dragOperation) {
    case kDragKeyPreview:
        EndDrag();
        StopKeys();
        return TRUE;
    case kDragScrub:
        EndScrub();
        return TRUE;
    case kDragTickRange:
    case kDragAddTickRange:
        EndDrag();
        if (roll)
            roll->BlitRect(roll->EraseRulerRange(-2));
        return TRUE;
    case kDragMoveTickRange:
    case kDragCopyTickRange:
        EndDrag();
        if (selection)
            selection->SetVisible(true);
        if (roll)
            roll->BlitRect(roll->DrawSelectionRulerRanges(0));
        return TRUE;
    case kDragKeyRange:
        EndDrag();
        if (roll)
            roll->BlitKeyboardRect(roll->EraseKeyboardRanges());
        return TRUE;
    case kDragToggleKeys:
    case kDragMoveKeys:
    case kDragCopyKeys: {
        EndDrag();
        BYTE mask[128] = {};
        if (selection) {
            selection->SetVisible(true);
            selection->GetKeyMask(mask);
        }
        if (roll)
            roll->BlitKeyboardRect(roll->DrawKeyMask(mask, 0));
        return TRUE;
    }
    case kDragHandScroll:
        EndDrag();
        SetScrollPos(m_ptScrollStart.x, m_ptScrollStart.y);
        return TRUE;
    case kDragCorner:
        EndDrag();
        if (view)
            view->ClearSelection(TRUE);
        return TRUE;
    case kDragLoopMarker:
        EndDrag();
        if (CCindelData* song = GetData())
            song->SetLoopRange(m_loopBackup);
        if (roll)
            roll->DrawLoopRange(TRUE, TRUE);
        return TRUE;
    case kDragNoteMute:
        EndDrag();
        return TRUE;
    case kDragKeyboardWidth:
        EndDrag();
        if (roll)
            roll->SetKeyboardWidth(m_nStartKeyboardWidth, TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPianoRollTool::OnKey(UINT virtualKey, BOOL down) {
    if (CTrackTool::OnKey(virtualKey, down))
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    if (virtualKey != VK_CONTROL || !roll || !roll->GetSafeHwnd())
        return FALSE;
    CPoint point;
    GetCursorPos(&point);
    roll->ScreenToClient(&point);
    bool refresh = false;
    if (IsDragging(kButtonAny)) {
        refresh = m_dragOperation >= kDragTickRange && m_dragOperation <= kDragCopyTickRange;
    } else {
        CRect client;
        roll->GetClientRect(&client);
        refresh = client.PtInRect(point) && roll->HitTestPianoRoll(point) == kPianoRollAreaRuler;
    }
    if (!refresh)
        return FALSE;
    UINT flags = 0;
    OnMouseMove(flags, point);
    return TRUE;
}

// --- Scrolling -----------------------------------------------------------------------------------

CPoint CPianoRollTool::GetScrollPos() {
    CTrackSheet* sheet = GetSheet();
    CPianoRollWnd* roll = GetRoll();
    return CPoint(sheet ? sheet->GetHScrollWnd()->GetPos() : 0, roll ? roll->GetVScrollPos() : 0);
}

void CPianoRollTool::SetScrollPos(int h, int v) {
    CTrackSheet* sheet = GetSheet();
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return;
    const CPoint before = GetScrollPos();
    if (sheet)
        sheet->GetHScrollWnd()->SetPos(h, FALSE);
    roll->GetVScrollWnd()->SetPos(v, FALSE);
    const CPoint after = GetScrollPos();
    const bool hMoved = after.x != before.x;
    const bool vMoved = after.y != before.y;
    if (!hMoved && !vMoved)
        return;
    roll->DrawRoll();
    if (hMoved && sheet)
        sheet->UpdateHScroll(FALSE);
    if (vMoved) {
        if (CTrack* track = GetCurrentTrack())
            track->SetPianoRollPosition(after.y);
        roll->DrawKeyboard();
    }
    // The repaint took the drag's marks away; they come back before the window is updated.
    DrawDragFeedback();
    roll->Redraw(TRUE, TRUE, FALSE);
}

BOOL CPianoRollTool::GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    *horizontal = FALSE;
    *vertical = FALSE;
    *area = roll->GetRollRect();
    switch (m_dragOperation) {
    case kDragKeyPreview:
        area->top = CPianoRollWnd::kRulerHeight;
        *vertical = TRUE;
        *horizontal = m_bPreviewFromKeyboard ? FALSE : TRUE;
        return TRUE;
    case kDragScrub:
        area->top = CPianoRollWnd::kRulerHeight;
        *horizontal = TRUE;
        return TRUE;
    case kDragTickRange:
    case kDragAddTickRange:
    case kDragMoveTickRange:
    case kDragCopyTickRange:
    case kDragLoopMarker:
        area->bottom = CPianoRollWnd::kRulerHeight;
        *horizontal = TRUE;
        return TRUE;
    case kDragKeyRange:
    case kDragToggleKeys:
    case kDragMoveKeys:
    case kDragCopyKeys:
    case kDragNoteMute:
        *area = roll->GetKeyboardRect();
        *vertical = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

CPoint CPianoRollTool::GetAutoScrollPos() {
    CPoint position = GetScrollPos();
    CPianoRollWnd* roll = GetRoll();
    CRect area;
    BOOL horizontal = FALSE;
    BOOL vertical = FALSE;
    if (!roll || !roll->GetSafeHwnd() || !GetAutoScrollArea(&area, &horizontal, &vertical))
        return position;
    CPoint cursor;
    GetCursorPos(&cursor);
    roll->ScreenToClient(&cursor);
    if (vertical) {
        if (cursor.y < area.top)
            position.y -= 2;
        else if (cursor.y >= area.bottom)
            position.y += 2;
        position.y = roll->GetVScrollWnd()->ClampPos(position.y);
    }
    if (horizontal) {
        if (cursor.x < area.left)
            position.x -= CTrackSheet::kUnitsPerBeat;
        else if (cursor.x >= area.right)
            position.x += CTrackSheet::kUnitsPerBeat;
        if (CTrackSheet* sheet = GetSheet())
            position.x = sheet->GetHScrollWnd()->ClampPos(position.x);
    }
    return position;
}

BOOL CPianoRollTool::DrawDragFeedback() {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    switch (m_dragOperation) {
    case kDragScrub:
        roll->DrawScrubLine(m_nScrubTick, FALSE);
        return TRUE;
    case kDragTickRange:
    case kDragAddTickRange:
        if (m_judge.IsStarted())
            roll->DrawRulerRange(-2, m_rcTickRange.left, m_rcTickRange.right);
        return TRUE;
    case kDragMoveTickRange:
    case kDragCopyTickRange: {
        CRect hitRange;
        if (GetTickRangeRect(m_nHitRangeId, &hitRange))
            roll->BlitRect(roll->DrawSelectionRulerRanges(m_nRangeTick - hitRange.left));
        return TRUE;
    }
    case kDragKeyRange:
        if (m_judge.IsStarted())
            roll->DrawKeyboardRange(m_rcKeyRange.top, m_rcKeyRange.bottom);
        return TRUE;
    case kDragToggleKeys:
        roll->DrawKeyMask(m_toggledMask, 0);
        return TRUE;
    case kDragMoveKeys:
    case kDragCopyKeys: {
        BYTE mask[128] = {};
        if (CSelection* selection = GetSelection(); selection && selection->GetKeyMask(mask))
            roll->DrawKeyMask(mask, m_nKeyDelta);
        return TRUE;
    }
    case kDragKeyPreview:
    case kDragLoopMarker:
    case kDragNoteMute:
        return TRUE;
    default:
        return FALSE;
    }
}

void CPianoRollTool::BeginHandScroll(CPoint pt, int button) {
    BeginDrag(static_cast<BYTE>(button), kDragHandScroll);
    SetCursor(GetCursorManager()->GetCursor(6));
    m_ptHandStart = pt;
    m_ptScrollStart = GetScrollPos();
}

// --- Key preview ---------------------------------------------------------------------------------

void CPianoRollTool::PlayKeys(int key, int velocity, BOOL withChord) {
    const CTrack* track = GetCurrentTrack();
    if (!track)
        return;
    key = ClampKey(key + track->GetKeyShift());
    CUIntArray keys;
    const CPenChord* chord = withChord ? CPenChordManager::GetInstance()->GetCurrentChord() : nullptr;
    if (chord && !chord->GetOffsets().empty()) {
        for (int offset : chord->GetOffsets())
            if (IsKey(key + offset))
                keys.Add(static_cast<UINT>(key + offset));
    } else {
        keys.Add(static_cast<UINT>(key));
    }
    if (keys.GetSize() == m_soundingKeys.GetSize()) {
        bool same = true;
        for (int i = 0; i < keys.GetSize() && same; ++i)
            same = keys[i] == m_soundingKeys[i];
        if (same)
            return;
    }
    StopKeys();
    // The notes end on the port and channel they began on, even when the current track changes.
    m_nPreviewPort = track->GetPort();
    m_nPreviewChannel = track->GetChannel();
    CMidiOutDevice* device = GetPortDevice(m_nPreviewPort);
    const int status = 0x90 + (m_nPreviewChannel & 0x0F);
    for (int i = 0; i < keys.GetSize(); ++i) {
        if (device)
            device->SendShort(ShortMessage(status, static_cast<int>(keys[i]), std::clamp(velocity, 1, 127)));
        m_soundingKeys.Add(keys[i]);
    }
}

void CPianoRollTool::StopKeys() {
    if (m_soundingKeys.IsEmpty())
        return;
    CMidiOutDevice* device = GetPortDevice(m_nPreviewPort);
    const int status = 0x80 + (m_nPreviewChannel & 0x0F);
    for (int i = 0; i < m_soundingKeys.GetSize(); ++i)
        if (device)
            device->SendShort(ShortMessage(status, static_cast<int>(m_soundingKeys[i]), 0));
    m_soundingKeys.RemoveAll();
}

// --- Scrub ---------------------------------------------------------------------------------------

void CPianoRollTool::CollectScrubTracks(CWordArray* tracks) const {
    const CCindelData* song = GetData();
    const CTrack* current = GetCurrentTrack();
    if (!song || !current)
        return;
    if (const CPianoRollOnionskin* skin = current->GetOnionskin(); skin && skin->m_bOn)
        skin->GetSkinTracks(tracks, song, TRUE);
    tracks->Add(static_cast<WORD>(song->GetCurrentTrackIndex()));
}

void CPianoRollTool::SendScrubNote(int port, BYTE status, int key, int velocity) const {
    if (CMidiOutDevice* device = GetPortDevice(port))
        device->SendShort(ShortMessage(status, key, velocity));
}

void CPianoRollTool::BeginScrub(CPoint pt, int button) {
    BeginDrag(static_cast<BYTE>(button), kDragScrub);
    SetArrowCursor();
    const int tick = XToTickSnapped(pt.x, FALSE, FALSE);
    if (CPianoRollWnd* roll = GetRoll())
        roll->DrawScrubLine(tick, TRUE);
    m_pScrubMap = std::make_unique<std::map<int, CScrubData>>();
    m_nScrubTick = tick;
    ScrubTo(tick);
}

void CPianoRollTool::UpdateScrub(CPoint pt) {
    const int tick = XToTickSnapped(pt.x, FALSE, FALSE);
    if (tick == m_nScrubTick || !m_pScrubMap)
        return;
    if (CPianoRollWnd* roll = GetRoll())
        roll->DrawScrubLine(tick, TRUE);
    m_nScrubTick = tick;
    ScrubTo(tick);
}

void CPianoRollTool::ScrubTo(int tick) {
    const CCindelData* song = GetData();
    if (!song || !m_pScrubMap)
        return;
    for (auto& [mapKey, data] : *m_pScrubMap)
        data.stale = 1;
    CWordArray tracks;
    CollectScrubTracks(&tracks);
    for (int i = 0; i < tracks.GetSize(); ++i) {
        const CTrack* track = song->GetTrack(tracks[i]);
        if (!track)
            continue;
        const int port = track->GetPort();
        const int channel = track->GetChannel() & 0x0F;
        const std::vector<CEventNote*> notes = track->GetSoundingNotes(tick, true);
        for (int key = 0; key < static_cast<int>(notes.size()) && key < 128; ++key) {
            CEventNote* note = notes[static_cast<size_t>(key)];
            if (!note)
                continue;
            const int mapKey = ScrubKey(key, channel, port);
            auto found = m_pScrubMap->find(mapKey);
            if (found == m_pScrubMap->end()) {
                SendScrubNote(port, static_cast<BYTE>(0x90 + channel), key, note->GetVelocity());
                m_pScrubMap->emplace(mapKey, CScrubData{0, note});
            } else if (found->second.note != note) {
                // Another note of the key begins here: the key sounds anew.
                SendScrubNote(port, static_cast<BYTE>(0x80 + channel), key, 0);
                SendScrubNote(port, static_cast<BYTE>(0x90 + channel), key, note->GetVelocity());
                found->second = CScrubData{0, note};
            } else {
                found->second.stale = 0;
            }
        }
    }
    for (auto it = m_pScrubMap->begin(); it != m_pScrubMap->end();) {
        if (it->second.stale) {
            SendScrubNote(it->first / 2048, static_cast<BYTE>(0x80 + (it->first / 128) % 16), it->first % 128,
                          0);
            it = m_pScrubMap->erase(it);
        } else {
            ++it;
        }
    }
}

void CPianoRollTool::EndScrub() {
    EndDrag();
    if (CPianoRollWnd* roll = GetRoll())
        roll->BlitRect(roll->EraseScrubLine());
    if (m_pScrubMap) {
        for (const auto& [mapKey, data] : *m_pScrubMap)
            SendScrubNote(mapKey / 2048, static_cast<BYTE>(0x80 + (mapKey / 128) % 16), mapKey % 128, 0);
    }
    m_pScrubMap.reset();
}

// --- Onion skin ----------------------------------------------------------------------------------

BOOL CPianoRollTool::MoveToOnionTrack(CPoint pt) {
    CPianoRollWnd* roll = GetRoll();
    IPaneViewServices* view = GetPaneViewServices();
    const CCindelData* song = GetData();
    const CTrack* current = GetCurrentTrack();
    if (!roll || !view || !song || !current)
        return FALSE;
    const CPianoRollOnionskin* skin = current->GetOnionskin();
    if (!skin || !skin->m_bOn)
        return FALSE;
    CWordArray tracks;
    skin->GetSkinTracks(&tracks, song, TRUE);
    for (int i = tracks.GetSize() - 1; i >= 0; --i) {
        if (roll->FindNoteAt(pt, nullptr, tracks[i]) >= 0) {
            view->SetCurrentTrack(tracks[i], TRUE);
            return TRUE;
        }
    }
    return FALSE;
}
