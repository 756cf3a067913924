// The eight drags of the piano-roll pen: what each shows while the pointer moves, what it commits
// at the release, how it is cancelled, and how keys and the wheel act during it.

#include <algorithm>
#include <memory>

#include "editing/CommandEventSingle.h"
#include "editing/Quantize.h"
#include "foundation/Range.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
#include "song/Track.h"

namespace {

int ClampGate(int gate) {
    return std::clamp(gate, 1, CEventNote::kMaximumGate);
}

// The smallest gate that still reaches the end of the quantize cell that tick starts in.
int GetCellGate(const CCindelData* song, int tick) {
    return std::max(1, CTrackTool::s_quantize.GetCellEnd(song, tick, 50) - tick);
}

// The letters E, S, D and F act as the arrows.
UINT MapArrowKey(UINT virtualKey) {
    switch (virtualKey) {
    case 'E':
        return VK_UP;
    case 'S':
        return VK_LEFT;
    case 'D':
        return VK_DOWN;
    case 'F':
        return VK_RIGHT;
    default:
        return virtualKey;
    }
}

bool IsArrowKey(UINT virtualKey) {
    return virtualKey == VK_UP || virtualKey == VK_DOWN || virtualKey == VK_LEFT || virtualKey == VK_RIGHT;
}

} // namespace

// --- Updates -------------------------------------------------------------------------------------

bool CPianoRollToolPen::MoveGhost(CPianoRollWnd* roll, int key, int tick, int gate, BOOL withChord) {
    if (key == m_nKey && tick == m_nTick && gate == m_nGate && m_nRefVelocity == m_nVelocity)
        return false;
    m_nKey = key;
    m_nTick = tick;
    m_nGate = gate;
    m_nVelocity = m_nRefVelocity;
    roll->DrawGhost(m_nTick, m_nGate, m_nKey, m_nVelocity, TRUE, FALSE, withChord);
    return true;
}

void CPianoRollToolPen::UpdatePlaceDrag(CPoint point, BOOL keepTick) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return;
    int key = 0;
    int tick = 0;
    GetPenPointerPosition(&point, &key, &tick);
    if (keepTick)
        tick = m_nTick;
    PlayKeys(key, m_nRefVelocity, TRUE);
    if (!MoveGhost(roll, key, tick, m_nRefGate, TRUE))
        return;
    CString text;
    text.Format("配置 (%s, %s)", FormatPosition(m_nTick).GetString(),
                FormatNoteName(m_nKey, m_nTick).GetString());
    SetStatusText(text);
}

void CPianoRollToolPen::UpdateGateDrag(CPoint point, BOOL initial) {
    CPianoRollWnd* roll = GetRoll();
    const CCindelData* song = GetData();
    const CEventNote* note = GetHitNote();
    if (!roll || !song || !note)
        return;
    const int offset = s_settings.gateOffset ? m_rcHitNote.right - m_ptPress.x : 0;
    const BOOL quantize = IsGateQuantizeOn(TRUE);
    const int end = XToTickSnapped(point.x + offset, quantize, FALSE);
    int gate = end - note->GetTick();
    if (initial && s_settings.gateOffset && !quantize && point.x == m_ptPress.x)
        gate = note->GetGate();
    const int lowest = quantize ? GetCellGate(song, note->GetTick()) : 1;
    gate = ClampGate(std::max(gate, lowest));
    if (gate == m_nGate)
        return;
    m_nGate = gate;
    roll->DrawGhost(note->GetTick(), m_nGate, note->GetKey(), note->GetVelocity(), TRUE, FALSE, FALSE);
    CString text;
    text.Format("Gate : %d → %d", note->GetGate(), m_nGate);
    SetStatusText(text);
}

void CPianoRollToolPen::UpdateLeftGateDrag(CPoint point, BOOL initial) {
    CPianoRollWnd* roll = GetRoll();
    const CCindelData* song = GetData();
    const CEventNote* note = GetHitNote();
    if (!roll || !song || !note)
        return;
    const BOOL quantize = IsGateQuantizeOn(TRUE);
    const int start = XToTickSnapped(m_rcHitNote.left - m_ptPress.x + point.x, quantize, FALSE);
    const int end = AddTicks(note->GetTick(), note->GetGate());
    int gate = end - start;
    int lowest = 1;
    if (quantize)
        lowest = std::max(1, end - CTrackTool::s_quantize.GetCellStart(song, end - 1, 50));
    else if (initial && point.x == m_ptPress.x)
        gate = note->GetGate();
    gate = std::max(gate, lowest);
    // The start stays at tick 0 or later, and the gate storable.
    gate = ClampGate(std::min(gate, end));
    if (gate == m_nGate)
        return;
    m_nGate = gate;
    m_nTick = end - gate;
    roll->DrawGhost(m_nTick, m_nGate, note->GetKey(), note->GetVelocity(), TRUE, FALSE, FALSE);
    CString text;
    text.Format("Tick : %d → %d, Gate : %d → %d", note->GetTick(), m_nTick, note->GetGate(), m_nGate);
    SetStatusText(text);
}

void CPianoRollToolPen::UpdatePlaceStretchDrag(CPoint point, const int* explicitGate) {
    CPianoRollWnd* roll = GetRoll();
    const CCindelData* song = GetData();
    if (!roll || !song)
        return;
    const int key = roll->YToKey(point.y, TRUE);
    PlayKeys(key, GetDefaultVelocity(), TRUE);
    if (std::abs(point.x - m_ptPress.x) >= 3)
        m_bMoved = 1;
    int gate = m_nGate;
    if (explicitGate) {
        gate = *explicitGate;
    } else if (m_bMoved) {
        const BOOL quantize = IsGateQuantizeOn(TRUE);
        gate = XToTickSnapped(point.x, quantize, FALSE) - m_nTick;
        gate = std::max(gate, quantize ? GetCellGate(song, m_nTick) : 1);
    }
    if (!MoveGhost(roll, key, m_nTick, ClampGate(gate), TRUE))
        return;
    CString text;
    if (m_bMoved)
        text.Format("配置 (%s, %s, %d)", FormatPosition(m_nTick).GetString(),
                    FormatNoteName(m_nKey, m_nTick).GetString(), m_nGate);
    else
        text.Format("配置 (%s, %s)", FormatPosition(m_nTick).GetString(),
                    FormatNoteName(m_nKey, m_nTick).GetString());
    SetStatusText(text);
}

void CPianoRollToolPen::UpdateMoveDrag(CPoint point, BOOL initial, BOOL keepTick) {
    CPianoRollWnd* roll = GetRoll();
    const CEventNote* note = GetHitNote();
    if (!roll || !note)
        return;
    const int key = roll->YToKey(point.y, TRUE);
    const BOOL quantize = IsTickQuantizeOn(TRUE);
    int tick = XToTickSnapped(m_rcHitNote.left - m_ptPress.x + point.x, quantize, FALSE);
    if ((initial && !quantize && point.x == m_ptPress.x) || IsShiftModifierActive())
        tick = note->GetTick();
    if (keepTick)
        tick = m_nTick;
    // Left of the song's start the note stays at tick 0.
    tick = std::max(tick, 0);
    PlayKeys(key, m_nRefVelocity, FALSE);
    if (!MoveGhost(roll, key, tick, m_nRefGate, FALSE))
        return;
    CString text;
    text.Format("移動 (%s, %s) → (%s, %s)", FormatPosition(note->GetTick()).GetString(),
                FormatNoteName(note->GetKey(), note->GetTick()).GetString(),
                FormatPosition(m_nTick).GetString(), FormatNoteName(m_nKey, m_nTick).GetString());
    SetStatusText(text);
}

void CPianoRollToolPen::UpdateVelocityDrag(CPoint point) {
    const int velocity = std::clamp(m_nRefVelocity + (m_ptPress.y - point.y) / 4, 1, 127);
    if (velocity == m_nVelocity)
        return;
    m_nVelocity = velocity;
    CString text;
    text.Format("Velocity : %d → %d", m_nRefVelocity, m_nVelocity);
    SetStatusText(text);
}

void CPianoRollToolPen::EnsureTickVisible(int tick) {
    CPianoRollWnd* roll = GetRoll();
    const CCindelData* song = GetData();
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    if (!roll || !song || !sheet || song->GetResolution() <= 0)
        return;
    const CRect& area = roll->GetRollRect();
    const int x = roll->TickToX(tick);
    if (x > 0 && x < area.Width())
        return;
    const int middle = roll->XToTick(area.left + area.Width() / 2);
    const CPoint position = GetScrollPos();
    SetScrollPos(position.x + (tick - middle) * CTrackSheet::kUnitsPerBeat / song->GetResolution(),
                 position.y);
}

// --- Moves, release, cancel ----------------------------------------------------------------------

BOOL CPianoRollToolPen::OnDragMove(CPoint& point) {
    if (m_dragOperation == kDragScalePreview && IsDragging(kButtonAny)) {
        PlayKeys(PianoRollYToKey(point.y, TRUE), GetDefaultVelocity(), TRUE);
        return TRUE;
    }
    if (CPianoRollTool::OnDragMove(point))
        return TRUE;
    switch (m_dragOperation) {
    case kDragPlace:
        UpdatePlaceDrag(point, FALSE);
        return TRUE;
    case kDragStretchRight:
        UpdateGateDrag(point, FALSE);
        return TRUE;
    case kDragStretchLeft:
        UpdateLeftGateDrag(point, FALSE);
        return TRUE;
    case kDragPlaceStretch:
        UpdatePlaceStretchDrag(point, nullptr);
        return TRUE;
    case kDragMoveNote:
    case kDragCopyNote:
        UpdateMoveDrag(point, FALSE, FALSE);
        return TRUE;
    case kDragVelocity:
        UpdateVelocityDrag(point);
        return TRUE;
    default:
        return FALSE;
    }
}

void CPianoRollToolPen::RestoreHitNote(BOOL redraw) {
    if (CEventNote* note = GetHitNote())
        note->SetVisible(true);
    CPianoRollWnd* roll = GetRoll();
    if (redraw && roll) {
        roll->DrawRoll();
        roll->Redraw(TRUE, FALSE, FALSE);
    }
}

void CPianoRollToolPen::CommitPlacement() {
    CPianoRollWnd* roll = GetRoll();
    const CTrack* track = GetCurrentTrack();
    if (!roll || !track || m_nKey < 0 || m_nTick < 0) {
        if (roll)
            roll->BlitRect(roll->EraseGhost(TRUE));
        return;
    }
    const bool rhythm = track->IsRhythm();
    const int gate = m_dragOperation == kDragPlace && rhythm ? GetPlacementGate() : m_nGate;
    const int defaultVelocity = track->GetDefaultVelocity();
    const int defaultGate = track->GetDefaultGate();
    const CEventNote* inserted = nullptr;
    if (!InsertNotes(m_nTick, m_nKey, m_nVelocity, gate, &inserted))
        roll->BlitRect(roll->EraseGhost(TRUE));
    else
        m_bPlacedByClick = true;
    // The values stepped during the drag become the defaults, as far as the sheet lets tools
    // change them.
    const int newGate = m_dragOperation == kDragPlace ? m_nRefGate : m_nGate;
    const int velocity = m_nRefVelocity != defaultVelocity ? m_nRefVelocity : -1;
    const int defaultGateChange = !rhythm && newGate != defaultGate ? newGate : -1;
    if (CTrackSheet* sheet = CTrackSheet::GetInstance(); sheet && (velocity != -1 || defaultGateChange != -1))
        sheet->SetDefaultVelocityGate(velocity, defaultGateChange, TRUE);
    if (inserted)
        MoveEventListCursorTo(inserted);
}

BOOL CPianoRollToolPen::OnDragEnd(CPoint& point) {
    if (CPianoRollTool::OnDragEnd(point))
        return TRUE;
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    switch (m_dragOperation) {
    case kDragPlace:
    case kDragPlaceStretch:
        EndDrag();
        StopKeys();
        CommitPlacement();
        return TRUE;
    case kDragStretchRight: {
        EndDrag();
        StopKeys();
        RestoreHitNote(FALSE);
        CEventNote* note = GetHitNote();
        if (!note)
            return TRUE;
        auto copy = std::make_unique<CEventNote>(*note);
        copy->SetGate(m_nGate);
        CEventNote* changed = copy.get();
        if (sheet)
            sheet->SetDefaultVelocityGate(-1, changed->GetGate(), TRUE);
        // An unchanged gate is refused without a message and leaves the history alone.
        if (ExecuteCommand(new CCommandEventPropertySingle(std::move(copy), m_nHitNote, -1), true, true)) {
            MoveEventListCursorTo(changed);
        } else {
            RestoreHitNote(TRUE);
            MoveEventListCursorTo(GetHitNote());
        }
        return TRUE;
    }
    case kDragStretchLeft: {
        EndDrag();
        StopKeys();
        RestoreHitNote(FALSE);
        CEventNote* note = GetHitNote();
        if (!note)
            return TRUE;
        if (m_nGate != note->GetGate()) {
            auto copy = std::make_unique<CEventNote>(*note);
            copy->SetGate(m_nGate);
            copy->SetTick(m_nTick);
            CEventNote* changed = copy.get();
            if (sheet)
                sheet->SetDefaultVelocityGate(-1, changed->GetGate(), TRUE);
            if (ExecuteCommand(new CCommandEventMoveSingle(std::move(copy), m_nHitNote, -1, false), true,
                               true)) {
                MoveEventListCursorTo(changed);
                return TRUE;
            }
        }
        RestoreHitNote(TRUE);
        MoveEventListCursorTo(GetHitNote());
        return TRUE;
    }
    case kDragMoveNote:
    case kDragCopyNote: {
        EndDrag();
        StopKeys();
        RestoreHitNote(FALSE);
        CEventNote* note = GetHitNote();
        if (!note)
            return TRUE;
        const bool copy = m_dragOperation == kDragCopyNote;
        const int noteVelocity = note->GetVelocity();
        const int noteGate = note->GetGate();
        if (m_nKey == note->GetKey() && m_nTick == note->GetTick() && m_nVelocity == noteVelocity &&
            m_nGate == noteGate) {
            RestoreHitNote(TRUE);
            MoveEventListCursorTo(note);
        } else {
            auto moved = std::make_unique<CEventNote>(m_nKey, m_nVelocity, m_nGate);
            moved->SetTick(m_nTick);
            CEventNote* placed = moved.get();
            CCommand* command = nullptr;
            if (copy)
                command = new CCommandEventInsertSingle(m_nTick, std::move(moved), -1);
            else
                command = new CCommandEventMoveSingle(std::move(moved), m_nHitNote, -1, false);
            if (ExecuteCommand(command, true, true)) {
                MoveEventListCursorTo(placed);
            } else {
                RestoreHitNote(TRUE);
                MoveEventListCursorTo(GetHitNote());
            }
        }
        if (!copy && sheet) {
            const int velocity = m_nRefVelocity != noteVelocity ? m_nRefVelocity : -1;
            const int gate = m_nRefGate != noteGate ? m_nRefGate : -1;
            if (velocity != -1 || gate != -1)
                sheet->SetDefaultVelocityGate(velocity, gate, TRUE);
        }
        return TRUE;
    }
    case kDragVelocity: {
        EndDrag();
        CEventNote* note = GetHitNote();
        if (!note || m_nVelocity == -1 || m_nVelocity == m_nRefVelocity)
            return TRUE;
        auto copy = std::make_unique<CEventNote>(*note);
        copy->SetVelocity(m_nVelocity);
        if (sheet)
            sheet->SetDefaultVelocityGate(m_nVelocity, -1, TRUE);
        ExecuteCommand(new CCommandEventPropertySingle(std::move(copy), m_nHitNote, -1), true, true);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CPianoRollToolPen::CancelDrag() {
    if (CPianoRollTool::CancelDrag())
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    switch (m_dragOperation) {
    case kDragPlace:
    case kDragPlaceStretch:
        EndDrag();
        StopKeys();
        if (roll)
            roll->BlitRect(roll->EraseGhost(TRUE));
        return TRUE;
    case kDragStretchRight:
    case kDragStretchLeft:
    case kDragMoveNote:
    case kDragCopyNote:
        EndDrag();
        StopKeys();
        RestoreHitNote(TRUE);
        return TRUE;
    case kDragVelocity:
        EndDrag();
        SetStatusText("");
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Keys and wheel ------------------------------------------------------------------------------

void CPianoRollToolPen::StepReferenceValues(UINT virtualKey, int* gate) {
    const CCindelData* song = GetData();
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    const int velocityStep = sheet ? sheet->GetSettings().defVelocityOffset : 8;
    const int length = song ? GetQuantizeLength(song, s_quantize.GetRow()) : 0;
    switch (virtualKey) {
    case VK_UP:
        m_nRefVelocity = CTrackSheet::StepVelocity(m_nRefVelocity, velocityStep, TRUE);
        break;
    case VK_DOWN:
        m_nRefVelocity = CTrackSheet::StepVelocity(m_nRefVelocity, velocityStep, FALSE);
        break;
    case VK_LEFT:
        *gate = ClampGate(CTrackSheet::StepGate(*gate, length, FALSE));
        break;
    case VK_RIGHT:
        *gate = ClampGate(CTrackSheet::StepGate(*gate, length, TRUE));
        break;
    default:
        break;
    }
}

BOOL CPianoRollToolPen::OnKey(UINT virtualKey, BOOL down) {
    if (CPianoRollTool::OnKey(virtualKey, down))
        return TRUE;
    if (down)
        virtualKey = MapArrowKey(virtualKey);
    const bool arrowDown = down && IsArrowKey(virtualKey);
    const bool modifierKey = virtualKey == VK_SHIFT || virtualKey == VK_CONTROL;
    const CPoint pointer = GetPointer();
    if (!IsDragging(kButtonAny)) {
        CPianoRollWnd* roll = GetRoll();
        if (virtualKey == VK_CONTROL && roll && roll->GetSafeHwnd()) {
            CRect client;
            roll->GetClientRect(&client);
            CPoint point = pointer;
            if (client.PtInRect(point) && roll->HitTestPianoRoll(point) == kPianoRollAreaRoll) {
                UINT flags = 0;
                OnMouseMove(flags, point);
            }
        }
        return FALSE;
    }
    switch (m_dragOperation) {
    case kDragPlace:
        if (arrowDown) {
            StepReferenceValues(virtualKey, &m_nRefGate);
            UpdatePlaceDrag(pointer, TRUE);
            EnsureTickVisible(AddTicks(m_nTick, m_nGate));
        }
        break;
    case kDragPlaceStretch:
        if (arrowDown) {
            int gate = m_nGate;
            StepReferenceValues(virtualKey, &gate);
            UpdatePlaceStretchDrag(pointer, &gate);
            EnsureTickVisible(AddTicks(m_nTick, m_nGate));
        }
        break;
    case kDragMoveNote:
        if (modifierKey) {
            UpdateMoveDrag(pointer, FALSE, FALSE);
        } else if (arrowDown) {
            StepReferenceValues(virtualKey, &m_nRefGate);
            UpdateMoveDrag(pointer, FALSE, TRUE);
            EnsureTickVisible(AddTicks(m_nTick, m_nGate));
        }
        break;
    case kDragStretchRight:
        if (virtualKey == VK_CONTROL)
            UpdateGateDrag(pointer, FALSE);
        break;
    case kDragStretchLeft:
        if (virtualKey == VK_CONTROL)
            UpdateLeftGateDrag(pointer, FALSE);
        break;
    default:
        break;
    }
    return FALSE;
}

BOOL CPianoRollToolPen::OnMouseWheel(UINT flags, short delta, CPoint* point) {
    (void)flags;
    (void)point;
    if (!IsDragging(kButtonAny) || std::abs(static_cast<int>(delta)) <= 30)
        return FALSE;
    if (m_dragOperation != kDragPlace && m_dragOperation != kDragPlaceStretch &&
        m_dragOperation != kDragMoveNote)
        return FALSE;
    if (s_settings.noteDragWheel == 1)
        OnKey(delta > 0 ? VK_UP : VK_DOWN, TRUE);
    else if (s_settings.noteDragWheel == 2)
        OnKey(delta > 0 ? VK_LEFT : VK_RIGHT, TRUE);
    // Consumed in any case, so that the wheel does not scroll under a held note.
    return TRUE;
}

// --- Feedback and auto-scroll --------------------------------------------------------------------

BOOL CPianoRollToolPen::DrawDragFeedback() {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    const CEventNote* note = GetHitNote();
    switch (m_dragOperation) {
    case kDragPlace:
        if (m_nKey >= 0 && m_nTick >= 0)
            roll->DrawGhost(m_nTick, m_nGate, m_nKey, m_nVelocity, FALSE, FALSE, TRUE);
        return TRUE;
    case kDragStretchRight:
        if (note && m_nGate != -1)
            roll->DrawGhost(note->GetTick(), m_nGate, note->GetKey(), note->GetVelocity(), FALSE, FALSE,
                            FALSE);
        return TRUE;
    case kDragStretchLeft:
        if (note && m_nGate != -1)
            roll->DrawGhost(m_nTick, m_nGate, note->GetKey(), note->GetVelocity(), FALSE, FALSE, FALSE);
        return TRUE;
    case kDragPlaceStretch:
        if (m_nKey >= 0 && m_nTick >= 0)
            roll->DrawGhost(m_nTick, m_nGate, m_nKey, GetDefaultVelocity(), TRUE, FALSE, FALSE);
        return TRUE;
    case kDragMoveNote:
    case kDragCopyNote:
        if (m_nKey >= 0 && m_nTick >= 0)
            roll->DrawGhost(m_nTick, m_nGate, m_nKey, m_nVelocity, FALSE, FALSE, FALSE);
        return TRUE;
    case kDragVelocity:
        return TRUE;
    default:
        return CPianoRollTool::DrawDragFeedback();
    }
}

BOOL CPianoRollToolPen::GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) {
    if (CPianoRollTool::GetAutoScrollArea(area, horizontal, vertical))
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    *area = roll->GetRollRect();
    switch (m_dragOperation) {
    case kDragStretchRight:
    case kDragStretchLeft:
        *horizontal = TRUE;
        *vertical = FALSE;
        return TRUE;
    case kDragPlace:
    case kDragPlaceStretch:
    case kDragMoveNote:
    case kDragCopyNote:
        area->top = CPianoRollWnd::kRulerHeight;
        *horizontal = TRUE;
        *vertical = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}
