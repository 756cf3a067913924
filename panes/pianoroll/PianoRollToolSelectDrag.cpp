// The select tool's drags: the band, moving, copying and stretching the selected notes, and the
// sound preview of a move.

#include <algorithm>
#include <climits>

#include "editing/CommandNoteShaping.h"
#include "editing/CommandSelectionMove.h"
#include "editing/SelectionRoll.h"
#include "midi/PerformThread.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "panes/pianoroll/PianoRollToolSelect.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/NoteName.h"
#include "song/Track.h"

// --- Band ----------------------------------------------------------------------------------------

void CPianoRollToolSelect::ShowBandStatus(const CRect& band) {
    CString text;
    text.Format("選択 (%s, %s) → (%s, %s)", FormatPosition(band.left).GetString(),
                FormatNoteName(band.bottom - 1, band.left).GetString(),
                FormatPosition(band.right).GetString(), FormatNoteName(band.top, band.right).GetString());
    SetStatusText(text);
}

void CPianoRollToolSelect::UpdateBand(CPoint point) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return;
    const int key = roll->YToKey(point.y, TRUE);
    // The anchor's cell is one tick wide, so it starts one before the largest tick at the latest.
    const int anchor = std::min(m_nSelAnchorTick, INT_MAX - 1);
    CRect band(anchor, m_nSelAnchorKey, anchor + 1, m_nSelAnchorKey + 1);
    // The pointer's cell, widened to its grid cell while the tick quantize is on.
    band.UnionRect(band, GetTickCellRect(point.x, IsTickQuantizeOn(TRUE), key, key + 1));
    band.right -= 1;
    band.left = std::max(0, static_cast<int>(band.left));
    if (band == m_rcBand)
        return;
    m_rcBand = band;
    roll->BlitRect(roll->DrawSelectionRect(-2, band));
    ShowBandStatus(band);
}

// --- Move and gate -------------------------------------------------------------------------------

void CPianoRollToolSelect::UpdateSelectionMove(CPoint point) {
    CPianoRollWnd* roll = GetRoll();
    CSelectionRoll* selection = GetRollSelection();
    if (!roll || !selection || !m_pDragTrack)
        return;
    const CSelectionRects& rects = selection->GetRects();
    const CRect rect = rects.GetRect(m_nRectKey);
    const int newLeft = XToTickSnapped(m_nRectLeftX + point.x - m_ptPress.x, IsTickQuantizeOn(TRUE), FALSE);
    // No selected note may move before tick 0.
    int deltaTick = std::max(newLeft, rect.left - rects.GetMinLeft()) - rect.left;
    if (IsShiftModifierActive())
        deltaTick = 0;
    const int deltaKey = roll->YToKey(point.y, FALSE) - m_nSelAnchorKey;
    if (deltaTick == m_nDeltaTick && deltaKey == m_nDeltaKey)
        return;
    if (deltaKey != m_nDeltaKey)
        PlaySelectionPreview(deltaKey);
    m_nDeltaTick = deltaTick;
    m_nDeltaKey = deltaKey;
    roll->DrawMovePreview(m_pDragTrack.get(), deltaTick, deltaKey, TRUE, 0);
    CRect moved = rect;
    moved.OffsetRect(deltaTick, deltaKey);
    ShowBandStatus(moved);
}

void CPianoRollToolSelect::UpdateSelectionGate(CPoint point) {
    CPianoRollWnd* roll = GetRoll();
    CSelectionRoll* selection = GetRollSelection();
    if (!roll || !selection || !m_pDragTrack)
        return;
    const CRect rect = selection->GetRects().GetRect(m_nRectKey);
    const int x = CPianoRollToolPen::s_settings.gateOffset ? point.x + m_nRightEdgeOffset : point.x;
    int end = XToTickSnapped(x, IsGateQuantizeOn(TRUE), FALSE);
    // A gate never shrinks by more than the rectangle's length.
    end = std::max(end, static_cast<int>(rect.left));
    const int deltaGate = end - rect.right;
    if (deltaGate == m_nDeltaGate)
        return;
    m_nDeltaGate = deltaGate;
    roll->DrawMovePreview(m_pDragTrack.get(), 0, 0, TRUE, deltaGate);
    CString text;
    text.Format("Gate 補正 : %d", deltaGate);
    SetStatusText(text);
}

// --- Sound preview -------------------------------------------------------------------------------

void CPianoRollToolSelect::StopPreview() {
    if (m_pPreviewThread)
        m_pPreviewThread->StopPlayback(true);
    m_pPreviewThread.reset();
    m_pPreviewSong.reset();
}

void CPianoRollToolSelect::PlaySelectionPreview(int deltaKey) {
    StopPreview();
    const CCindelData* current = GetData();
    const CTrack* currentTrack = GetCurrentTrack();
    CSelectionRoll* selection = GetRollSelection();
    if (!current || !currentTrack || !selection || !m_pDragTrack)
        return;

    auto song = std::make_unique<CCindelData>();
    song->SetResolution(current->GetResolution());
    CTrack* conductor = song->InsertTrack(0);
    conductor->SetConductor(true);
    conductor->InsertEvent(
        0, std::make_unique<CEventTempo>(current->GetTempoAt(selection->GetRects().GetMinLeft(), true)));
    CTrack* notes = song->InsertTrack(1);
    notes->SetPort(currentTrack->GetPort());
    notes->SetChannel(currentTrack->GetChannel());
    notes->SetGatePercentage(currentTrack->GetGatePercentage());
    notes->SetKeyShift(currentTrack->GetKeyShift());

    // The copies are in track order: the first is the earliest, and the preview starts with it.
    int first = -1;
    for (int i = 0; i < m_pDragTrack->GetEventCount(); ++i) {
        const CEventBase* event = m_pDragTrack->GetEvent(i);
        if (event->GetType() != kEventTypeNote)
            continue;
        if (first < 0)
            first = event->GetTick();
        std::unique_ptr<CEventBase> clone = event->Clone();
        auto* note = static_cast<CEventNote*>(clone.get());
        note->SetKey(std::clamp(note->GetKey() + deltaKey, 0, 127));
        notes->InsertEvent(event->GetTick() - first, std::move(clone));
    }
    if (first < 0)
        return;

    m_pPreviewSong = std::move(song);
    m_pPreviewThread = std::make_unique<CPerformThread>();
    m_pPreviewThread->SetHost(&m_previewHost);
    m_pPreviewThread->SetSong(m_pPreviewSong.get());
    m_pPreviewThread->SetPosition(0);
    m_pPreviewThread->SetStopTick(-1);
    m_pPreviewThread->Start();
}

// --- Drags ---------------------------------------------------------------------------------------

BOOL CPianoRollToolSelect::OnDragMove(CPoint& point) {
    switch (m_dragOperation) {
    case kDragBand:
    case kDragBandAdd:
        if (m_judge.Judge(point))
            m_rcBand.SetRectEmpty();
        if (m_judge.IsStarted())
            UpdateBand(point);
        return TRUE;
    case kDragMoveNotes:
    case kDragCopyNotes:
        UpdateSelectionMove(point);
        return TRUE;
    case kDragChangeGates:
        UpdateSelectionGate(point);
        return TRUE;
    default:
        return CPianoRollTool::OnDragMove(point);
    }
}

BOOL CPianoRollToolSelect::OnDragEnd(CPoint& point) {
    if (CPianoRollTool::OnDragEnd(point))
        return TRUE;
    CPianoRollWnd* roll = GetRoll();
    switch (m_dragOperation) {
    case kDragBand: {
        EndDrag();
        if (!m_judge.IsStarted() || m_rcBand.IsRectEmpty())
            return TRUE;
        if (roll)
            roll->BlitRect(roll->EraseSelectionRect(-2));
        const CRect band = m_rcBand;
        m_rcBand.SetRectEmpty();
        OnSelect(new CSelectionRoll(-1, band.left, band.top, band.right, band.bottom));
        return TRUE;
    }
    case kDragBandAdd: {
        EndDrag();
        if (!m_judge.IsStarted() || m_rcBand.IsRectEmpty())
            return TRUE;
        if (roll)
            roll->BlitRect(roll->EraseSelectionRect(-2));
        const CRect band = m_rcBand;
        m_rcBand.SetRectEmpty();
        if (CSelectionRoll* selection = GetRollSelection()) {
            selection->AddRect(band.left, band.top, band.right, band.bottom);
            selection->ApplyMarks(true);
        }
        return TRUE;
    }
    case kDragMoveNotes:
    case kDragCopyNotes:
    case kDragChangeGates: {
        const WORD operation = m_dragOperation;
        EndDrag();
        // The notes and the selection are back before the command runs, so that a refusal
        // leaves the roll as it was.
        EndSelectionDrag(FALSE);
        CCommand* command = nullptr;
        if (operation == kDragChangeGates)
            command = new CCommandEventGateNoteSelection(m_nDeltaGate);
        else
            command =
                new CCommandEventMoveNoteSelection(m_nDeltaTick, m_nDeltaKey, operation == kDragCopyNotes);
        if (!ExecuteCommand(command, true, true) && roll) {
            roll->DrawRoll();
            roll->Redraw(TRUE, FALSE, FALSE);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CPianoRollToolSelect::CancelDrag() {
    CPianoRollWnd* roll = GetRoll();
    switch (m_dragOperation) {
    case kDragBand:
    case kDragBandAdd:
        EndDrag();
        m_rcBand.SetRectEmpty();
        if (roll)
            roll->BlitRect(roll->EraseSelectionRect(-2));
        return TRUE;
    case kDragMoveNotes:
    case kDragCopyNotes:
    case kDragChangeGates:
        EndDrag();
        EndSelectionDrag(TRUE);
        return TRUE;
    default:
        return CPianoRollTool::CancelDrag();
    }
}

BOOL CPianoRollToolSelect::OnKey(UINT virtualKey, BOOL down) {
    CPianoRollTool::OnKey(virtualKey, down);
    CPianoRollWnd* roll = GetRoll();
    if (!roll || !roll->GetSafeHwnd())
        return FALSE;
    CPoint point = GetPointer();
    UINT flags = 0;
    if (IsDragging(kButtonAny)) {
        if (virtualKey == VK_SHIFT &&
            (m_dragOperation == kDragMoveNotes || m_dragOperation == kDragCopyNotes))
            UpdateSelectionMove(point);
        else if (virtualKey == VK_CONTROL && IsSelectDragOperation())
            OnMouseMove(flags, point);
        return FALSE;
    }
    if (virtualKey == VK_CONTROL && roll->HitTestPianoRoll(point) == kPianoRollAreaRoll) {
        CRect client;
        roll->GetClientRect(&client);
        if (client.PtInRect(point))
            OnMouseMove(flags, point);
    }
    return FALSE;
}

BOOL CPianoRollToolSelect::IsSelectDragOperation() const {
    return m_dragOperation >= kDragBand && m_dragOperation <= kDragChangeGates;
}

// --- Scrolling -----------------------------------------------------------------------------------

BOOL CPianoRollToolSelect::DrawDragFeedback() {
    CPianoRollWnd* roll = GetRoll();
    if (!roll)
        return FALSE;
    switch (m_dragOperation) {
    case kDragBand:
    case kDragBandAdd:
        if (!m_rcBand.IsRectEmpty())
            roll->DrawSelectionRect(-2, m_rcBand);
        return TRUE;
    case kDragMoveNotes:
    case kDragCopyNotes:
        roll->DrawMovePreview(m_pDragTrack.get(), m_nDeltaTick, m_nDeltaKey, FALSE, 0);
        return TRUE;
    case kDragChangeGates:
        roll->DrawMovePreview(m_pDragTrack.get(), 0, 0, FALSE, m_nDeltaGate);
        return TRUE;
    default:
        return CPianoRollTool::DrawDragFeedback();
    }
}

BOOL CPianoRollToolSelect::GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) {
    CPianoRollWnd* roll = GetRoll();
    if (!roll || !IsSelectDragOperation())
        return CPianoRollTool::GetAutoScrollArea(area, horizontal, vertical);
    *area = roll->GetRollRect();
    area->top = CPianoRollWnd::kRulerHeight;
    *horizontal = TRUE;
    *vertical = TRUE;
    return TRUE;
}
