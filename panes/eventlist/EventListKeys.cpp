// The event list's keyboard editing: cursor keys, range selection with Shift, notes appended at
// End of Track, the step insert of Alt+Enter, and the in-place editor whose text becomes a change
// of the cursor cell.

#include <algorithm>
#include <climits>

#include "editing/CommandEventSingle.h"
#include "editing/CommandStep.h"
#include "editing/EditingServices.h"
#include "editing/SelectionEventList.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/PaneViewServices.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/EventListFunctionKey.h"
#include "song/EventNote.h"
#include "song/TimeText.h"
#include "song/Track.h"

namespace {

bool IsDown(int key) {
    return GetKeyState(key) < 0;
}

bool IsEventListSelection(const CSelection* selection) {
    return selection && selection->HasSelection() && selection->GetKind() == kSelectionEventList;
}

IPaneViewServices* View() {
    return GetPaneViewServices();
}

void ClearViewSelection(bool notify) {
    GetEditingHost()->ClearSelection(notify);
}

bool Execute(CCommand* command) {
    return GetEditingHost()->ExecuteViewCommand(command, true, true, true);
}

// The start tick and the beat length of the measure that holds tick.
bool MeasureOf(int tick, int* start, int* beatLength, int* beat) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    CMeasure* entry = nullptr;
    *start = song->MeasureToTick(song->GetMeasureAt(tick), &entry);
    *beatLength = entry ? std::max(1, entry->GetBeatLength()) : std::max(1, song->GetResolution());
    *beat = (tick - *start) / *beatLength + 1;
    return true;
}

int ClampToTick(long long value) {
    return static_cast<int>(
        std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

} // namespace

// --- Keys ---------------------------------------------------------------------------------------

void CEventListWnd::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    // Escape ends a mouse drag as if it had never begun.
    if (key == VK_ESCAPE) {
        if (auto* tool = dynamic_cast<CCindelTool*>(GetTool()); tool && tool->IsDragging(kButtonAny)) {
            tool->CancelDrag();
            return;
        }
    }
    if (m_syncPerform && IsSongPlaying())
        return;
    if (key >= VK_F1 && key <= VK_F12 &&
        OnFunctionKey(static_cast<int>(key - VK_F1),
                      CEventListFunctionKey::GetModifierRow(IsDown(VK_SHIFT), IsDown(VK_CONTROL))))
        return;
    const bool shift = IsDown(VK_SHIFT);
    const int visible = std::max(1, GetVisibleRowCount() - 3);
    const CEventBase* event = GetCursorEvent();
    const bool atEnd = event && event->GetType() == kEventTypeEndOfTrack;
    auto extendBy = [this](int dRow) {
        MoveCursorBy(dRow, 0, false, false);
        UpdateRangeSelection();
    };
    switch (key) {
    case VK_RETURN:
        if (IsDown(VK_MENU)) {
            StepInsert();
            break;
        }
        if (shift) {
            if (atEnd)
                AppendNoteAtEnd();
            if (!ShiftStartRule()) {
                if (MoveToEotIfNext(false))
                    UpdateRangeSelection();
                else
                    extendBy(1);
            }
            break;
        }
        if (!MoveToEotIfNext(true)) {
            if (atEnd)
                AppendNoteAtEnd();
            ClearViewSelection(true);
            MoveCursorBy(1, 0, true, true);
        }
        break;
    case VK_DOWN:
        if (shift) {
            if (!ShiftStartRule()) {
                if (MoveToEotIfNext(false))
                    UpdateRangeSelection();
                else
                    extendBy(1);
            }
        } else if (!MoveToEotIfNext(true)) {
            ClearViewSelection(true);
            MoveCursorBy(1, 0, true, true);
        }
        break;
    case VK_UP:
        if (shift) {
            if (!ShiftStartRule())
                extendBy(-1);
        } else {
            ClearViewSelection(true);
            MoveCursorBy(-1, 0, true, true);
        }
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int row = m_cursorRow + (key == VK_PRIOR ? -visible : visible);
        if (shift) {
            MoveCursorTo(row, m_cursorColumn, FALSE, FALSE, FALSE, FALSE, TRUE);
            UpdateRangeSelection();
        } else {
            ClearViewSelection(true);
            MoveCursorTo(row, m_cursorColumn, TRUE, TRUE, FALSE, FALSE, TRUE);
        }
        break;
    }
    case VK_HOME:
    case VK_END: {
        const int row = key == VK_HOME ? 0 : EventCount() - 1;
        if (shift) {
            MoveCursorTo(row, m_cursorColumn, FALSE, FALSE, FALSE, FALSE, TRUE);
            UpdateRangeSelection();
        } else {
            MoveCursorTo(row, m_cursorColumn, TRUE, TRUE, FALSE, FALSE, TRUE);
        }
        break;
    }
    case VK_LEFT:
        ClearViewSelection(true);
        if (m_noteInsertOnEotLR && m_cursorColumn == kColumnEvent && atEnd && IsColumnShown(kColumnStep))
            AppendNoteAtEnd();
        MoveCursorBy(0, -1, true, true);
        break;
    case VK_RIGHT:
        ClearViewSelection(true);
        if (m_noteInsertOnEotLR && m_cursorColumn == kColumnEvent && atEnd)
            AppendNoteAtEnd();
        MoveCursorBy(0, 1, true, true);
        break;
    default:
        CMouseWnd::OnKeyDown(key, repeatCount, flags);
        return;
    }
    if (!m_redrawEnabled) {
        m_redrawEnabled = TRUE;
        UpdateScrollBar();
        ScrollRowIntoView(m_cursorRow, FALSE, FALSE);
        RenderList(FALSE);
        BlitList();
    }
}

void CEventListWnd::OnSysKeyDown(UINT key, UINT repeatCount, UINT flags) {
    if ((key == VK_RETURN && IsDown(VK_MENU)) || (key >= VK_F1 && key <= VK_F12)) {
        OnKeyDown(key, repeatCount, flags);
        return;
    }
    CMouseWnd::OnSysKeyDown(key, repeatCount, flags);
}

void CEventListWnd::OnChar(UINT character, UINT, UINT) {
    if (character == 13)
        return;
    // The later bytes of a double-byte character arrive once the editor is already open.
    if (!m_editor && !OpenEditor(false))
        return;
    if (!m_editor || !m_editor->GetSafeHwnd())
        return;
    // The character goes where the editor's caret is, as if it had been typed there; control
    // characters (Escape, Backspace, Tab) only open the editor.
    const BYTE byte = static_cast<BYTE>(character);
    if (byte < 0x20 || byte == 0x7F)
        return;
    if (m_pendingLeadByte) {
        const char text[3] = {static_cast<char>(m_pendingLeadByte), static_cast<char>(byte), 0};
        m_pendingLeadByte = 0;
        m_editor->ReplaceSel(text);
        return;
    }
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
        m_pendingLeadByte = byte;
        return;
    }
    const char text[2] = {static_cast<char>(byte), 0};
    m_editor->ReplaceSel(text);
}

bool CEventListWnd::ShiftStartRule() {
    const CEventBase* event = GetCursorEvent();
    if (m_moveCurOnSFSel || IsEventListSelection(CCindelAccessor::GetSelection()) || !event ||
        event->GetType() == kEventTypeEndOfTrack)
        return false;
    m_anchorRow = m_cursorRow;
    UpdateRangeSelection();
    return true;
}

void CEventListWnd::AppendNoteAtEnd() {
    CTrack* track = CurrentTrack();
    const CEventBase* end = GetCursorEvent();
    if (!track || !end)
        return;
    int key = 60;
    int gate = 0;
    int velocity = 0;
    int step = 0;
    track->GetLastNoteParams(&key, &gate, &velocity, &step, -1);
    m_redrawEnabled = FALSE;
    Execute(new CCommandEventAddToLast(end->GetTick(), std::make_unique<CEventNote>(key, velocity, gate),
                                       step, CurrentTrackIndex()));
}

void CEventListWnd::StepInsert() {
    CTrack* track = CurrentTrack();
    const CEventBase* event = GetCursorEvent();
    if (!track || !event)
        return;
    const bool restAutoInsert = m_restAutoIns;
    m_restAutoIns = false;
    int key = 60;
    int gate = 0;
    int velocity = 0;
    int step = 0;
    track->GetLastNoteParams(&key, &gate, &velocity, &step, m_cursorRow);
    ClearViewSelection(true);
    m_redrawEnabled = FALSE;
    if (Execute(new CCommandEventInsertSingleStep(event->GetTick(), m_cursorRow,
                                                  std::make_unique<CEventNote>(key, velocity, gate), step)))
        MoveCursorBy(1, 0, true, true);
    m_restAutoIns = restAutoInsert;
}

// --- Cursor moves -------------------------------------------------------------------------------

void CEventListWnd::MoveCursorBy(int dRow, int dColumn, bool setAnchor, bool update) {
    const CTrack* track = CurrentTrack();
    if (!track)
        return;
    int row = m_cursorRow + dRow;
    int column = m_cursorColumn + dColumn;
    // Each pass moves at least one cell, so the walk ends at the first or last row.
    for (;;) {
        if (!track->IsValidIndex(row))
            return;
        const bool acceptable =
            column >= 0 && column < kColumnCount && IsColumnShown(column) &&
            (!m_filter->IsOn() || track->GetEvent(row)->MatchesListFilter(m_filter.get()));
        if (acceptable)
            break;
        row += dRow;
        if (column < 0) {
            row -= 1;
            column = kColumnCount - 1;
        } else if (column >= kColumnCount) {
            row += 1;
            column = 0;
        } else {
            column += dColumn;
            if (dRow == 0 && dColumn == 0)
                return;
        }
    }
    MoveCursorTo(row, column, setAnchor, update, TRUE, FALSE, TRUE);
}

bool CEventListWnd::MoveToEotIfNext(bool setAnchor) {
    const CTrack* track = CurrentTrack();
    if (!track || !track->IsValidIndex(m_cursorRow + 1))
        return false;
    if (track->GetEvent(m_cursorRow + 1)->GetType() != kEventTypeEndOfTrack)
        return false;
    if (m_cursorColumn != kColumnStepRight && m_cursorColumn != kColumnGate && m_cursorColumn != kColumnValue)
        return false;
    MoveCursorTo(m_cursorRow + 1, kColumnEvent, setAnchor, TRUE, TRUE, FALSE, TRUE);
    return true;
}

void CEventListWnd::UpdateRangeSelection() {
    CTrack* track = CurrentTrack();
    IPaneViewServices* view = View();
    if (!track || !view || !track->IsValidIndex(m_anchorRow) || !track->IsValidIndex(m_cursorRow))
        return;
    const int first = std::min(m_anchorRow, m_cursorRow);
    const int end = std::max(m_anchorRow, m_cursorRow) + 1;
    CSelection* current = CCindelAccessor::GetSelection();
    const int trackIndex = CurrentTrackIndex();
    if (IsEventListSelection(current)) {
        const auto* list = static_cast<const CSelectionEventList*>(current);
        if (list->GetTrack() == trackIndex && list->GetFirstRow() == first && list->GetEndRow() == end) {
            RedrawActiveSheet();
            return;
        }
        current->ClearMarks();
    } else {
        ClearViewSelection(true);
    }
    auto* selection = new CSelectionEventList(trackIndex, first, end);
    view->SetSelection(selection);
    selection->ApplyMarks(false);
    if (!selection->HasSelectedEvent())
        view->SetSelection(nullptr);
    RedrawActiveSheet();
}

void CEventListWnd::ExtendSelectionByMeasure(bool forward) {
    const CTrack* track = CurrentTrack();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!track || !song)
        return;
    int row = m_cursorRow;
    if (forward) {
        if (!track->IsValidIndex(row + 1))
            return;
        const int boundary = song->MeasureToTick(song->GetMeasureAt(track->GetEvent(row + 1)->GetTick()) + 1);
        while (track->IsValidIndex(row + 1) && track->GetEvent(row + 1)->GetTick() < boundary)
            ++row;
        if (row > m_anchorRow && track->IsValidIndex(row + 1))
            ++row;
    } else {
        if (!track->IsValidIndex(row - 1))
            return;
        const int boundary = song->MeasureToTick(song->GetMeasureAt(track->GetEvent(row - 1)->GetTick()));
        while (track->IsValidIndex(row - 1) && track->GetEvent(row - 1)->GetTick() >= boundary)
            --row;
        if (row < m_anchorRow && row > 0)
            --row;
    }
    if (row == m_cursorRow)
        return;
    MoveCursorTo(row, m_cursorColumn, FALSE, FALSE, FALSE, FALSE, TRUE);
    UpdateRangeSelection();
}

// --- The in-place editor ------------------------------------------------------------------------

bool CEventListWnd::GetEditText(bool fill, CString* text) {
    const CEventBase* event = GetCursorEvent();
    if (m_editor || !event || m_cursorColumn < 0 || m_cursorColumn >= kColumnCount)
        return false;
    CString dummy;
    CString& out = text ? *text : dummy;
    out.Empty();
    switch (m_cursorColumn) {
    case kColumnMeasure:
    case kColumnBeat:
    case kColumnTick: {
        if (!event->IsMovable())
            return false;
        if (fill) {
            const CCindelData* song = CCindelAccessor::GetData();
            int measure = 0;
            int beat = 0;
            int tick = 0;
            if (CCindelAccessor::UseBeat())
                song->TickToMeasureBeatTick(event->GetTick(), &measure, &beat, &tick);
            else
                song->TickToMeasureTick(event->GetTick(), &measure, &tick);
            const int value = m_cursorColumn == kColumnMeasure ? measure
                              : m_cursorColumn == kColumnBeat  ? beat
                                                               : tick;
            out.Format("%d", value);
        }
        return true;
    }
    case kColumnStep:
    case kColumnStepRight:
        if (!event->IsMovable())
            return false;
        if (fill)
            out.Format("%d", CurrentTrack()->GetStep(m_cursorRow));
        return true;
    case kColumnEvent:
        return event->GetNameEditText(fill, &out);
    case kColumnGate:
        return event->GetGateEditText(fill, &out);
    case kColumnValue:
        return event->GetValueEditText(fill, &out);
    default:
        return false;
    }
}

bool CEventListWnd::OpenEditor(bool fill) {
    CString text;
    if (!GetSafeHwnd() || !GetEditText(fill, &text))
        return false;
    if (IsEventListSelection(CCindelAccessor::GetSelection()))
        ClearViewSelection(true);
    ScrollRowIntoView(m_cursorRow, FALSE, TRUE);
    const CEventBase* event = GetCursorEvent();
    if (!event)
        return false;
    CRect rect = GetColumnRect(m_cursorColumn);
    rect.right -= 1;
    if (m_cursorColumn == kColumnEvent && !m_stepColRight && !event->HasGate()) {
        if (const CRect gate = GetColumnRect(kColumnGate); !gate.IsRectEmpty())
            rect.right = gate.right - 1;
        if (!event->HasValue()) {
            if (const CRect value = GetColumnRect(kColumnValue); !value.IsRectEmpty())
                rect.right = value.right - 1;
        }
    }
    rect.top = (m_cursorRow - GetTopRow()) * m_rowHeight + kHeaderHeight;
    rect.bottom = rect.top + m_rowHeight + 1;
    int caretStart = 0;
    int caretEnd = -1;
    if (!fill && m_inputKeta >= 2 && event->IsZeroPaddedColumn(m_cursorColumn)) {
        text = CString('0', m_inputKeta - 1);
        caretEnd = 0;
    }
    m_pendingLeadByte = 0;
    auto editor = std::make_unique<CKillFocusableEdit>(this);
    if (!editor->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rect, this, kEditorId))
        return false;
    m_editor = std::move(editor);
    m_editor->SetFont(&m_listFont);
    m_editor->SetWindowText(text);
    m_editor->SetSel(caretStart, caretEnd);
    m_editor->ScrollCaret();
    m_editor->ShowWindow(SW_SHOW);
    m_editor->SetFocus();
    return true;
}

void CEventListWnd::CloseEditor() {
    if (!m_editor)
        return;
    const bool hadFocus = CWnd::GetFocus() == m_editor.get();
    m_editor->Close();
    // The editor may be closing from inside its own focus handler: delete it later.
    m_retiredEditor = std::move(m_editor);
    if (GetSafeHwnd())
        PostMessage(kReleaseEditorMessage);
    if (hadFocus && GetSafeHwnd())
        SetFocus();
}

void CEventListWnd::OnEditKillFocus(CKillFocusableEdit* edit) {
    if (edit == m_editor.get())
        CloseEditor();
}

BOOL CEventListWnd::PreTranslateMessage(MSG* message) {
    if (!m_editor || message->message != WM_KEYDOWN || message->hwnd != m_editor->GetSafeHwnd())
        return CMouseWnd::PreTranslateMessage(message);
    switch (message->wParam) {
    case VK_RETURN: {
        bool moved = false;
        CommitEdit(&moved);
        if (!moved && m_edEnterMode && !MoveToEotIfNext(true))
            MoveCursorBy(1, 0, true, true);
        return TRUE;
    }
    case VK_ESCAPE:
        CloseEditor();
        return TRUE;
    case VK_UP:
        CommitEdit(nullptr);
        MoveCursorBy(-1, 0, true, true);
        return TRUE;
    case VK_DOWN:
        CommitEdit(nullptr);
        if (!MoveToEotIfNext(true))
            MoveCursorBy(1, 0, true, true);
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT: {
        const bool left = message->wParam == VK_LEFT;
        bool leave = m_movColOnEditLRKey == 1;
        if (m_movColOnEditLRKey == 0) {
            int start = 0;
            int end = 0;
            m_editor->GetSel(start, end);
            const int edge = left ? 0 : m_editor->GetWindowTextLength();
            leave = start == end && start == edge;
        }
        if (!leave)
            return FALSE;
        CommitEdit(nullptr);
        MoveCursorBy(0, left ? -1 : 1, true, true);
        return TRUE;
    }
    default:
        return CMouseWnd::PreTranslateMessage(message);
    }
}

void CEventListWnd::MoveEventTo(int target, bool* moved) {
    const CEventBase* event = GetCursorEvent();
    if (!event || target < 0 || target == event->GetTick())
        return;
    std::unique_ptr<CEventBase> clone = event->Clone();
    clone->SetTick(target);
    Execute(new CCommandEventMoveSingle(std::move(clone), m_cursorRow, CurrentTrackIndex(), true));
    if (moved)
        *moved = true;
}

void CEventListWnd::CommitEdit(bool* moved) {
    if (!m_editor)
        return;
    CString text;
    m_editor->GetWindowText(text);
    CloseEditor();
    CEventBase* event = GetCursorEvent();
    if (!event)
        return;
    const bool useBeat = CCindelAccessor::UseBeat();
    int start = 0;
    int beatLength = 1;
    int beat = 1;
    switch (m_cursorColumn) {
    case kColumnMeasure: {
        int tick = 0;
        if (ParseTimeText(&tick, text, true))
            MoveEventTo(tick, moved);
        break;
    }
    case kColumnBeat: {
        CStringArray parts;
        SplitTimeText(&parts, text);
        int value = 0;
        if (!useBeat || parts.GetSize() < 1 || !MeasureOf(event->GetTick(), &start, &beatLength, &beat) ||
            !EvaluateNumberText(parts[0], &value, true))
            break;
        long long target = start + static_cast<long long>(beatLength) * (value - 1);
        int tick = 0;
        if (parts.GetSize() > 1 && EvaluateNumberText(parts[1], &tick, true))
            target += tick;
        if (target <= INT_MAX)
            MoveEventTo(ClampToTick(target), moved);
        break;
    }
    case kColumnTick: {
        CStringArray parts;
        SplitTimeText(&parts, text);
        int value = 0;
        if (!MeasureOf(event->GetTick(), &start, &beatLength, &beat) ||
            !EvaluateNumberText(parts[0], &value, true))
            break;
        long long target = static_cast<long long>(start) + value;
        if (useBeat)
            target += static_cast<long long>(beatLength) * (beat - 1);
        if (target <= INT_MAX)
            MoveEventTo(ClampToTick(target), moved);
        break;
    }
    case kColumnStep:
    case kColumnStepRight: {
        CString current;
        current.Format("%d", CurrentTrack()->GetStep(m_cursorRow));
        text.Replace("@", current);
        int value = 0;
        if (EvaluateNumberText(text, &value, true))
            Execute(new CCommandEventStep(value));
        break;
    }
    case kColumnEvent:
        event->SetNameText(text, m_cursorRow);
        break;
    case kColumnGate:
        event->SetGateText(text, m_cursorRow);
        break;
    case kColumnValue:
        event->SetValueText(text, m_cursorRow);
        break;
    default:
        break;
    }
    PreviewAfterEdit();
}

// --- Value commands -----------------------------------------------------------------------------

void CEventListWnd::EditCursorValue(int value, bool relative) {
    if (m_editor)
        return;
    ScrollRowIntoView(m_cursorRow, FALSE, TRUE);
    CEventBase* event = GetCursorEvent();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!event || !song)
        return;
    int start = 0;
    int beatLength = 1;
    int beat = 1;
    MeasureOf(event->GetTick(), &start, &beatLength, &beat);
    const int tickInMeasure = event->GetTick() - start;
    switch (m_cursorColumn) {
    case kColumnMeasure: {
        if (!event->IsMovable())
            break;
        const long long measure = std::max(
            0LL, relative ? static_cast<long long>(song->GetMeasureAt(event->GetTick())) + value : value);
        if (measure <= CCindelData::kMaximumMeasure)
            MoveEventTo(song->MeasureToTick(static_cast<int>(measure)), nullptr);
        break;
    }
    case kColumnBeat: {
        if (!event->IsMovable())
            break;
        const long long b = relative ? static_cast<long long>(beat) + value : value;
        const long long target = std::max(0LL, start + beatLength * (b - 1) + (tickInMeasure % beatLength));
        if (target <= INT_MAX)
            MoveEventTo(static_cast<int>(target), nullptr);
        break;
    }
    case kColumnTick: {
        if (!event->IsMovable())
            break;
        const long long target =
            std::max(0LL, static_cast<long long>(start) +
                              (relative ? tickInMeasure + static_cast<long long>(value) : value));
        if (target <= INT_MAX)
            MoveEventTo(static_cast<int>(target), nullptr);
        break;
    }
    case kColumnStep:
    case kColumnStepRight: {
        const long long step = std::max(
            0LL, relative ? static_cast<long long>(CurrentTrack()->GetStep(m_cursorRow)) + value : value);
        Execute(new CCommandEventStep(static_cast<int>(std::min(step, static_cast<long long>(INT_MAX)))));
        break;
    }
    case kColumnEvent:
        event->SetNameNumber(value, relative, m_cursorRow, CurrentTrackIndex(), nullptr);
        break;
    case kColumnGate:
        event->SetGateNumber(value, relative, m_cursorRow, CurrentTrackIndex(), nullptr);
        break;
    case kColumnValue:
        event->SetValueNumber(value, relative, m_cursorRow, CurrentTrackIndex(), nullptr, false);
        break;
    default:
        break;
    }
    PreviewAfterEdit();
}

void CEventListWnd::AdjustCursorValue(int stepKind) {
    const CEventBase* event = GetCursorEvent();
    if (!event)
        return;
    int amount = 0;
    bool relative = true;
    event->GetStepAmount(&amount, &relative, m_cursorColumn, CurrentTrackIndex(), stepKind);
    EditCursorValue(amount, relative);
}

void CEventListWnd::ChangeInputDigit(int delta) {
    m_inputKeta = static_cast<BYTE>(std::clamp(m_inputKeta + delta, 1, 4));
    static const int kUnits[] = {1, 10, 100, 1000};
    CString text;
    text.Format("Tick,Gate,Stepの桁: %d", kUnits[m_inputKeta - 1]);
    ShowStatus(text);
}

void CEventListWnd::PreviewAfterEdit() {
    const CEventBase* event = GetCursorEvent();
    if (m_noteAtPrev == 0 || !event || event->GetType() != kEventTypeNote)
        return;
    if (m_cursorColumn != kColumnEvent && m_cursorColumn != kColumnGate && m_cursorColumn != kColumnValue)
        return;
    if (m_noteAtPrev == 1)
        GetEditingHost()->PreviewCursorNote();
    else
        GetEditingHost()->PreviewCursorChord();
}
