#include "panes/pianoroll/PianoRollToolPen.h"

#include <algorithm>
#include <memory>

#include "editing/CommandEventSingle.h"
#include "editing/CommandInput.h"
#include "editing/EditingServices.h"
#include "foundation/IniFile.h"
#include "instruments/Module.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PenChord.h"
#include "panes/pianoroll/PianoRollToolEraser.h"
#include "platform/gui/Cursor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/controls/CursorManager.h"

CPianoRollToolPen::SSettings CPianoRollToolPen::s_settings;

namespace {

constexpr const char* kSettingsSection = "General";

// No modifier, Ctrl, Shift.
const ToolMotionDefaultRow kPenDefaults[] = {
    ToolMotionRow(100, 2, 2, 0),
    ToolMotionRow(101, 1, 0, 0),
    ToolMotionRow(102, 6, 0, 0),
    ToolMotionRow(103, 0, 0, 0),
    ToolMotionRow(104, 3, 0, 0),
    ToolMotionRow(105, 4, 0, 0),
    ToolMotionRow(200, 101, 101, 101),
    ToolMotionRow(201, 102, 0, 0),
    ToolMotionRow(202, 6, 0, 0),
    ToolMotionRow(203, 0, 0, 0),
    ToolMotionRow(204, 100, 0, 0),
    ToolMotionRow(205, 103, 0, 0),
    kToolMotionEnd,
};

CCindelToolMotion g_penMotion(kPenDefaults, "PianoRollPen.dat");

bool IsNoteSituation(UINT situation) {
    return situation >= kSituationLeftClick + kSituationOnObject &&
           situation <= kSituationRightDoubleClick + kSituationOnObject;
}

bool IsSpaceSituation(UINT situation) {
    return situation >= kSituationLeftClick && situation <= kSituationRightDoubleClick;
}

} // namespace

CPianoRollToolPen::~CPianoRollToolPen() = default;

CCindelToolMotion* CPianoRollToolPen::GetPenToolMotion() {
    return &g_penMotion;
}

void CPianoRollToolPen::ExchangePianoRollPenSettings(BOOL save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    const bool store = save != FALSE;
    SSettings& s = s_settings;
    ini.ExchangeByte(store, kSettingsSection, "GateHitRatio", &s.gateHitRatio);
    ini.ExchangeIntPair(store, kSettingsSection, "GateHitRange", s.gateHitRange);
    ini.ExchangeBool(store, kSettingsSection, "GateOffset", &s.gateOffset);
    ini.ExchangeBool(store, kSettingsSection, "VisibleCurFrm", &s.visibleCursorFrame);
    ini.ExchangeByte(store, kSettingsSection, "NoteDragWheel", &s.noteDragWheel);
    ini.ExchangeBool(store, kSettingsSection, "NoteSetEL", &s.noteSetEventList);
    ini.ExchangeBool(store, kSettingsSection, "QuantizeLeft", &s.quantizeLeft);
    ini.ExchangeBool(store, kSettingsSection, "LeftGate", &s.leftGate);
}

// --- Names and tables ----------------------------------------------------------------------------

CString CPianoRollToolPen::GetToolName() {
    return "ピアノロール - ペンツール";
}

CString CPianoRollToolPen::GetSituationName(UINT situation) {
    switch (situation) {
    case 200:
        return "ノート上で左クリック";
    case 201:
        return "ノート上で左ダブルクリック";
    case 202:
        return "ノート上で中クリック";
    case 203:
        return "ノート上で中ダブルクリック";
    case 204:
        return "ノート上で右クリック";
    case 205:
        return "ノート上で右ダブルクリック";
    default:
        return CPianoRollTool::GetSituationName(situation);
    }
}

CString CPianoRollToolPen::GetActionName(UINT action) {
    switch (action) {
    case kPenActionNothing:
        return "無し";
    case kPenActionPlace:
        return "ノート配置";
    case kPenActionPlaceDrag:
        return "ノート配置（ドラッグ対応）";
    case kPenActionScalePreview:
        return "音階プレビュー";
    case kPenActionTogglePenSelect:
        return "ペン/選択ツールの切り替え";
    case kPenActionPopupMenu:
        return "ポップアップメニューの表示";
    case kPenActionHandScroll:
        return "ハンドスクロール";
    case kPenActionScrub:
        return "スクラブ（部分再生）";
    case kPenActionPlaceStretch:
        return "ノート配置（左右ドラッグでGate調節）";
    case kPenActionOnionJump:
        return "オニオンスキンノートのトラックへ移動";
    case kPenActionPick:
        return "ノートからVelocityとGateをスポイト";
    case kPenActionDragNote:
        return "ドラッグでノートの移動";
    case kPenActionDelete:
        return "ノートの削除";
    case kPenActionProperties:
        return "ノートのプロパティを表示";
    case kPenActionCopyNote:
        return "ドラッグでノートの複製を移動";
    case kPenActionVelocityDrag:
        return "上下ドラッグでVelocity変更";
    default:
        return CPianoRollTool::GetActionName(action);
    }
}

CCindelToolMotion* CPianoRollToolPen::GetToolMotion() {
    return &g_penMotion;
}

void CPianoRollToolPen::GetActions(UINT situation, CUIntArray* actions) {
    if (!actions)
        return;
    static const UINT kOnSpace[] = {0, 1, 2, 8, 3, 4, 5, 6, 7, 9};
    static const UINT kOnNote[] = {0, 3, 4, 5, 6, 7, 100, 101, 104, 102, 103, 105};
    if (IsSpaceSituation(situation)) {
        for (UINT action : kOnSpace)
            actions->Add(action);
    } else if (IsNoteSituation(situation)) {
        for (UINT action : kOnNote)
            actions->Add(action);
    }
    CPianoRollTool::GetActions(situation, actions);
}

// --- Settings the roll asks for -----------------------------------------------------------------

BOOL CPianoRollToolPen::IsCursorFrameVisible() const {
    return s_settings.visibleCursorFrame ? TRUE : FALSE;
}

void CPianoRollToolPen::GetPenPointerPosition(const CPoint* point, int* key, int* tick) {
    if (key)
        *key = PianoRollYToKey(point->y, TRUE);
    if (tick)
        *tick = XToTickSnapped(point->x, IsTickQuantizeOn(TRUE), s_settings.quantizeLeft ? TRUE : FALSE);
}

// --- Edge zones ----------------------------------------------------------------------------------

BOOL CPianoRollToolPen::IsOnNoteGateEdge(const CRect* noteRect, const CPoint* point, BOOL allowRhythm) {
    if (!noteRect || !point)
        return FALSE;
    const CTrack* track = GetCurrentTrack();
    if (track && track->IsRhythm() && !allowRhythm)
        return FALSE;
    int width = (noteRect->right - noteRect->left) * s_settings.gateHitRatio / 100;
    // Applied one after the other, so that a stored range whose ends are swapped stays harmless.
    width = std::max(width, s_settings.gateHitRange[0]);
    width = std::min(width, s_settings.gateHitRange[1]);
    return point->x >= noteRect->right - width ? TRUE : FALSE;
}

BOOL CPianoRollToolPen::IsOnNoteLeftEdge(const CRect* noteRect, const CPoint* point) {
    if (!noteRect || !point || !s_settings.leftGate)
        return FALSE;
    const CTrack* track = GetCurrentTrack();
    if (track && track->IsRhythm())
        return FALSE;
    const int width = std::clamp((noteRect->right - noteRect->left) * 20 / 100, 0, 8);
    return point->x < noteRect->left + width ? TRUE : FALSE;
}

// --- Helpers -------------------------------------------------------------------------------------

CEventNote* CPianoRollToolPen::GetHitNote() const {
    CEventBase* event = GetCurrentTrackEvent(m_nHitNote);
    return event && event->GetType() == kEventTypeNote ? static_cast<CEventNote*>(event) : nullptr;
}

int CPianoRollToolPen::GetDefaultGate() {
    const CTrack* track = GetCurrentTrack();
    return track ? track->GetDefaultGate() : 1;
}

int CPianoRollToolPen::GetPlacementGate() {
    const CTrack* track = GetCurrentTrack();
    if (track && track->IsRhythm()) {
        const CModule* module = GetCurrentModule();
        return module ? module->m_rhythmDefaultGate : 1;
    }
    return GetDefaultGate();
}

CPoint CPianoRollToolPen::GetPointer() const {
    CPoint point;
    GetCursorPos(&point);
    if (CPianoRollWnd* roll = GetRoll(); roll && roll->GetSafeHwnd())
        roll->ScreenToClient(&point);
    return point;
}

BOOL CPianoRollToolPen::InsertNotes(int tick, int key, int velocity, int gate, const CEventNote** note) {
    if (note)
        *note = nullptr;
    const CPenChord* chord = CPenChordManager::GetInstance()->GetCurrentChord();
    if (chord && !chord->GetOffsets().empty()) {
        auto* command = new CCommandEventInsertMulti;
        for (int offset : chord->GetOffsets()) {
            const int chordKey = key + offset;
            if (chordKey >= 0 && chordKey < 128)
                command->AddEvent(tick, std::make_unique<CEventNote>(chordKey, velocity, gate), -1,
                                  kInsertPlaced);
        }
        return ExecuteCommand(command, true, true) ? TRUE : FALSE;
    }
    auto single = std::make_unique<CEventNote>(key, velocity, gate);
    const CEventNote* inserted = single.get();
    if (!ExecuteCommand(new CCommandEventInsertSingle(tick, std::move(single)), true, true))
        return FALSE;
    if (note)
        *note = inserted;
    return TRUE;
}

BOOL CPianoRollToolPen::IsEventListShown() {
    const CTrackSheet* sheet = CTrackSheet::GetInstance();
    return sheet && sheet->GetLayout().eventListShown ? TRUE : FALSE;
}

void CPianoRollToolPen::PutEventListCursorOn(int index, BOOL onlyIfChanged) {
    GetEditingHost()->MoveEventListCursorTo(index, 7, true, true, false, false, onlyIfChanged != FALSE);
}

void CPianoRollToolPen::MoveEventListCursorTo(const CEventBase* note) {
    if (!s_settings.noteSetEventList || !note || !IsEventListShown())
        return;
    const CTrack* track = GetCurrentTrack();
    if (!track)
        return;
    // The very object: a refused insert left nothing in the track, and then nothing moves.
    for (int i = 0; i < track->GetEventCount(); ++i) {
        if (track->GetEvent(i) == note) {
            PutEventListCursorOn(i, FALSE);
            return;
        }
    }
}

// --- Cursor and cursor frame ---------------------------------------------------------------------

BOOL CPianoRollToolPen::OnSetCursor() {
    if (CPianoRollTool::OnSetCursor())
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    CPoint point = GetPointer();
    CRect rect;
    if (roll->HitTestPianoRoll(point) == kPianoRollAreaRoll && roll->FindNoteAt(point, &rect, -1) >= 0) {
        const bool edge = IsOnNoteGateEdge(&rect, &point, FALSE) || IsOnNoteLeftEdge(&rect, &point);
        SetCursor(LoadCursor(nullptr, edge ? IDC_SIZEWE : IDC_SIZEALL));
        return TRUE;
    }
    SetCursor(GetCursorManager()->GetCursor(0));
    return TRUE;
}

void CPianoRollToolPen::UpdateCursorFrame(CPoint point) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return;
    bool erase = false;
    if (IsDragging(kButtonAny))
        erase = m_dragOperation != kDragScalePreview;
    else
        erase =
            roll->HitTestPianoRoll(point) == kPianoRollAreaRoll && roll->FindNoteAt(point, nullptr, -1) >= 0;
    if (erase)
        roll->ErasePenCursorFrames(TRUE);
    else
        roll->DrawPenCursorFrames(FALSE);
}

BOOL CPianoRollToolPen::OnMouseMove(UINT& flags, CPoint& point) {
    UpdateCursorFrame(point);
    return CPianoRollTool::OnMouseMove(flags, point);
}

BOOL CPianoRollToolPen::OnMouseLeave() {
    if (CPianoRollWnd* roll = GetRoll())
        roll->ErasePenCursorFrames(TRUE);
    return TRUE;
}

// --- Presses -------------------------------------------------------------------------------------

BOOL CPianoRollToolPen::OnMouseAction(UINT situation, int modifier, int button, CPoint& point) {
    if (CPianoRollTool::OnMouseAction(situation, modifier, button, point))
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    CTrack* track = GetCurrentTrack();
    if (!roll || !track || roll->HitTestPianoRoll(point) != kPianoRollAreaRoll)
        return FALSE;

    // The double press of a click that placed a note lands on that note; the user double-clicked
    // empty space, and a placement there has been made by the first click already.
    const bool placedByClick = m_bPlacedByClick;
    m_bPlacedByClick = false;
    const bool doublePress = situation == kSituationLeftDoubleClick ||
                             situation == kSituationMiddleDoubleClick ||
                             situation == kSituationRightDoubleClick;
    if (doublePress && placedByClick) {
        if (GetToolMotion()->GetAction(static_cast<WORD>(situation), modifier) == kPenActionPlace)
            return TRUE;
    }

    CEventNote* note = nullptr;
    CRect noteRect;
    const int hit = doublePress && placedByClick ? -1 : roll->FindNoteAt(point, &noteRect, -1);
    if (hit >= 0) {
        m_nHitNote = hit;
        m_rcHitNote = noteRect;
        note = GetHitNote();
        situation += kSituationOnObject;
    }
    m_ptPress = point;
    const int action = GetToolMotion()->GetAction(static_cast<WORD>(situation), modifier);
    const BYTE dragButton = static_cast<BYTE>(button);
    const int unclampedKey = roll->YToKey(point.y, FALSE);
    const bool keyInRange = unclampedKey >= 0 && unclampedKey < 128;

    switch (action) {
    case kPenActionNothing:
        return TRUE;
    case kPenActionPlace: {
        roll->ErasePenCursorFrames(TRUE);
        const int tick = XToTickSnapped(point.x, IsTickQuantizeOn(TRUE), FALSE);
        const int key = roll->YToKey(point.y, TRUE);
        const CEventNote* inserted = nullptr;
        if (InsertNotes(tick, key, track->GetDefaultVelocity(), GetPlacementGate(), &inserted) && inserted)
            MoveEventListCursorTo(inserted);
        return TRUE;
    }
    case kPenActionPlaceDrag:
        roll->ErasePenCursorFrames(TRUE);
        if (keyInRange) {
            BeginDrag(dragButton, kDragPlace);
            m_nTick = m_nKey = m_nGate = m_nVelocity = -1;
            m_nRefGate = track->GetDefaultGate();
            m_nRefVelocity = track->GetDefaultVelocity();
            UpdatePlaceDrag(point, FALSE);
        }
        return TRUE;
    case kPenActionScalePreview:
        // A preview from the note area scrolls both ways.
        m_bPreviewFromKeyboard = 0;
        if (keyInRange) {
            PlayKeys(unclampedKey, track->GetDefaultVelocity(), TRUE);
            BeginDrag(dragButton, kDragScalePreview);
        }
        return TRUE;
    case kPenActionTogglePenSelect:
        // This replaces the tool: nothing of it may be touched afterwards.
        if (CTrackSheet* sheet = CTrackSheet::GetInstance())
            sheet->TogglePenSelectTool();
        return TRUE;
    case kPenActionPopupMenu:
        ShowPopupMenu();
        return TRUE;
    case kPenActionHandScroll:
        BeginHandScroll(point, button);
        return TRUE;
    case kPenActionScrub:
        BeginScrub(point, button);
        return TRUE;
    case kPenActionPlaceStretch:
        roll->ErasePenCursorFrames(TRUE);
        if (keyInRange) {
            BeginDrag(dragButton, track->IsRhythm() ? kDragPlace : kDragPlaceStretch);
            m_nTick = m_nKey = m_nVelocity = -1;
            m_nGate = m_nRefGate = track->GetDefaultGate();
            m_nRefVelocity = track->GetDefaultVelocity();
            m_bMoved = 0;
            UpdatePlaceDrag(point, FALSE);
        }
        return TRUE;
    case kPenActionOnionJump:
        MoveToOnionTrack(point);
        return TRUE;
    case kPenActionPick: {
        if (!note)
            return TRUE;
        if (CTrackSheet* sheet = CTrackSheet::GetInstance())
            sheet->SetDefaultVelocityGate(note->GetVelocity(), note->GetGate(), FALSE);
        CString text;
        text.Format("デフォルト値変更  Velocity : %d, Gate : %d", note->GetVelocity(), note->GetGate());
        SetStatusText(text);
        if (IsEventListShown())
            PutEventListCursorOn(m_nHitNote, TRUE);
        return TRUE;
    }
    case kPenActionDragNote:
        if (!note)
            return TRUE;
        note->SetVisible(false);
        roll->DrawRoll();
        roll->DrawGhost(note->GetTick(), note->GetGate(), note->GetKey(), note->GetVelocity(), FALSE, FALSE,
                        FALSE);
        roll->Redraw(TRUE, FALSE, FALSE);
        if (IsOnNoteGateEdge(&m_rcHitNote, &point, FALSE)) {
            BeginDrag(dragButton, kDragStretchRight);
            m_nGate = -1;
            UpdateGateDrag(point, TRUE);
            PlayKeys(note->GetKey(), note->GetVelocity(), FALSE);
        } else if (IsOnNoteLeftEdge(&m_rcHitNote, &point)) {
            BeginDrag(dragButton, kDragStretchLeft);
            m_nGate = m_nTick = -1;
            UpdateLeftGateDrag(point, TRUE);
            PlayKeys(note->GetKey(), note->GetVelocity(), FALSE);
        } else {
            BeginDrag(dragButton, kDragMoveNote);
            m_nKey = m_nTick = m_nGate = m_nVelocity = -1;
            m_nRefGate = note->GetGate();
            m_nRefVelocity = note->GetVelocity();
            UpdateMoveDrag(point, TRUE, FALSE);
        }
        return TRUE;
    case kPenActionDelete:
        if (!note)
            return TRUE;
        ExecuteCommand(new CCommandEventDeleteSingle(m_nHitNote, -1), true, true);
        UpdateCursorFrame(point);
        return TRUE;
    case kPenActionProperties:
        if (note)
            note->ShowPropertyDialog(m_nHitNote, GetData()->GetCurrentTrackIndex());
        return TRUE;
    case kPenActionCopyNote:
        if (!note)
            return TRUE;
        roll->DrawRoll();
        roll->DrawGhost(note->GetTick(), note->GetGate(), note->GetKey(), note->GetVelocity(), FALSE, FALSE,
                        FALSE);
        roll->Redraw(TRUE, FALSE, FALSE);
        BeginDrag(dragButton, kDragCopyNote);
        m_nKey = m_nTick = m_nGate = m_nVelocity = -1;
        m_nRefGate = note->GetGate();
        m_nRefVelocity = note->GetVelocity();
        UpdateMoveDrag(point, TRUE, FALSE);
        return TRUE;
    case kPenActionVelocityDrag:
        if (!note)
            return TRUE;
        m_nVelocity = -1;
        m_nRefVelocity = note->GetVelocity();
        BeginDrag(dragButton, kDragVelocity);
        UpdateVelocityDrag(point);
        return TRUE;
    default:
        return DoCommonAction(static_cast<UINT>(action));
    }
}

// --- The sheet's tool factory --------------------------------------------------------------------

// Beside the pen, which the sheet's tool selection pulls in.
std::unique_ptr<CMouseTool> CreatePianoRollTool(int id) {
    switch (id) {
    case kToolIdPen:
        return std::make_unique<CPianoRollToolPen>();
    case kToolIdSelect:
        return std::make_unique<CPianoRollToolSelect>();
    case kToolIdEraser:
        return std::make_unique<CPianoRollToolEraser>();
    default:
        return nullptr;
    }
}
