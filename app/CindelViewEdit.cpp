// The Edit, Events and Insert commands of the view that act on the selection, on the event under
// the event-list cursor or at the play position: undo and redo, the clipboard, deletes, time
// inserts, slices, octave moves and the inserts of single events.

#include <algorithm>
#include <memory>

#include "app/CindelView.h"
#include "app/LongJob.h"
#include "app/MainFrm.h"
#include "app/MarkBar.h"
#include "dialogs/EventTextPropertyDlg.h"
#include "editing/CommandEndOfTrack.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandInput.h"
#include "editing/CommandPaste.h"
#include "editing/CommandSelectionMove.h"
#include "editing/CommandSlice.h"
#include "editing/CommandTime.h"
#include "editing/Selection.h"
#include "foundation/ClipboardBlock.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventFormula.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/SelectionFilter.h"
#include "song/Track.h"

namespace {

// The undo manager's update handlers write through this to the menu item.
class CCmdUICommandUI : public ICommandUI {
public:
    explicit CCmdUICommandUI(CCmdUI* cmdUI) : m_cmdUI(cmdUI) {}
    void Enable(bool enable) override { m_cmdUI->Enable(enable ? TRUE : FALSE); }
    void SetText(const CString& text) override { m_cmdUI->SetText(text); }

private:
    CCmdUI* m_cmdUI;
};

void SetStatusMessage(const char* text) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetMessageText(text);
}

} // namespace

// --- Undo and redo ----------------------------------------------------------------------------

void CCindelView::UndoOrRedo(bool redo) {
    if (CMainFrame* frame = GetMainFrame())
        frame->BeforeEdit();
    CPlaybackPauseGuard guard(*this, TRUE);
    const bool modified = IsModified();
    CString name;
    const CCommand* next = redo ? m_commandManager->GetRedoCommand() : m_commandManager->GetUndoCommand();
    bool done = false;
    {
        CLongJob job(CString(redo ? "やり直しています : " : "元に戻しています : ") +
                         (next ? next->GetName() : CString()),
                     CLongJob::kEditDelayMilliseconds);
        done = redo ? m_commandManager->Redo(&name) : m_commandManager->Undo(&name);
    }
    if (!done)
        return;
    if (CMainFrame* frame = GetMainFrame())
        frame->SetMessageText(CString(redo ? "やり直しました : " : "元に戻しました : ") + name);
    if (modified != IsModified())
        UpdateTitle();
}

void CCindelView::OnEditUndo(UINT) {
    UndoOrRedo(false);
}

void CCindelView::OnUpdateEditUndo(CCmdUI* cmdUI) {
    CCmdUICommandUI adapter(cmdUI);
    m_commandManager->OnUpdateUndo(&adapter);
}

void CCindelView::OnEditRedo(UINT) {
    UndoOrRedo(true);
}

void CCindelView::OnUpdateEditRedo(CCmdUI* cmdUI) {
    CCmdUICommandUI adapter(cmdUI);
    m_commandManager->OnUpdateRedo(&adapter);
}

// --- Enable rules -----------------------------------------------------------------------------

void CCindelView::OnUpdateSelectionOrEvent(CCmdUI* cmdUI) {
    int row = 0;
    cmdUI->Enable(m_selection->HasSelection() || GetEventListCursor(&row, TRUE) ? TRUE : FALSE);
}

void CCindelView::OnUpdateSelection(CCmdUI* cmdUI) {
    cmdUI->Enable(m_selection->HasSelection() ? TRUE : FALSE);
}

void CCindelView::OnUpdateBatchCommand(CCmdUI* cmdUI) {
    int row = 0;
    const bool enable = m_selection->HasSelection() ? m_selection->GetKind() == kSelectionEventList
                                                    : GetEventListCursor(&row, TRUE) != FALSE;
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CCindelView::OnUpdateNormalTrack(CCmdUI* cmdUI) {
    const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
    cmdUI->Enable(track && !track->IsConductor() ? TRUE : FALSE);
}

void CCindelView::OnUpdateConductorTrack(CCmdUI* cmdUI) {
    const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
    cmdUI->Enable(track && track->IsConductor() ? TRUE : FALSE);
}

void CCindelView::OnUpdateClipboardData(CCmdUI* cmdUI) {
    IClipboardHost* clipboard = GetClipboardHost();
    cmdUI->Enable(clipboard && clipboard->IsFormatAvailable(m_clipboardFormat) ? TRUE : FALSE);
}

// --- Clipboard --------------------------------------------------------------------------------

BOOL CCindelView::CopyEvent(int row) {
    const CTrack* source = m_song ? m_song->GetCurrentTrack() : nullptr;
    if (!source || !source->IsValidIndex(row))
        return FALSE;
    std::unique_ptr<CEventBase> copy = source->GetEvent(row)->Clone();
    if (!copy)
        return FALSE;
    auto data = std::make_unique<CCindelData>();
    data->SetResolution(m_song->GetResolution());
    CTrack* track = data->InsertTrack(0);
    track->SetConductor(false);
    copy->SetTick(0);
    track->AppendEvent(std::move(copy));
    auto end = std::make_unique<CEventEndOfTrack>();
    end->SetTick(std::max(source->GetStep(row), 0));
    track->AppendEvent(std::move(end));
    const BOOL copied = CopyDataToClipboard(data.get());
    SetStatusMessage(copied ? "イベントをクリップボードへ保存しました。" : "コピーに失敗しました。");
    return copied;
}

BOOL CCindelView::CopySelectionOrEvent() {
    int row = 0;
    if (m_selection->HasSelection())
        return CopySelection();
    if (GetEventListCursor(&row, TRUE))
        return CopyEvent(row);
    return FALSE;
}

void CCindelView::OnEditCopy(UINT) {
    CopySelectionOrEvent();
}

// A cut whose copy failed deletes nothing: the events would be gone without being on the
// clipboard.
void CCindelView::OnEditCut(UINT) {
    if (CopySelectionOrEvent())
        OnEditDelete(ID_EDIT_DELETE);
}

void CCindelView::OnEditBatchCut(UINT) {
    if (CopySelectionOrEvent())
        OnEditBatchDelete(ID_EDIT_BATCH_DELETE);
}

void CCindelView::OnEditPaste(UINT id) {
    const int mode =
        id == ID_EDIT_INSERT_PASTE ? CCommandEventPaste::kInsertPaste : CCommandEventPaste::kPaste;
    ExecuteCommand(new CCommandEventPaste(mode), TRUE, TRUE, TRUE);
}

// --- Deletes, time, slices, octaves -----------------------------------------------------------

void CCindelView::OnEditDelete(UINT) {
    int row = 0;
    if (m_selection->HasSelection())
        ExecuteCommand(new CCommandEventDeleteSelection, TRUE, TRUE, TRUE);
    else if (GetEventListCursor(&row, TRUE))
        ExecuteCommand(new CCommandEventDeleteSingle(row, -1), TRUE, TRUE, TRUE);
}

void CCindelView::OnEditBatchDelete(UINT) {
    ExecuteCommand(new CCommandEventDeleteStep0, TRUE, TRUE, TRUE);
}

void CCindelView::OnEditCancelSelection(UINT) {
    ClearSelection(TRUE);
}

void CCindelView::OnEditInsertTime(UINT) {
    ExecuteCommand(new CCommandEventInsertTime, TRUE, TRUE, TRUE);
}

void CCindelView::OnEditDeleteTime(UINT) {
    ExecuteCommand(new CCommandEventDeleteTime, TRUE, TRUE, TRUE);
}

void CCindelView::OnEventsSlice(UINT id) {
    ExecuteCommand(new CCommandEventSlice(id == ID_EVENTS_TRUNCATED_SLICE, m_playPosition, true), TRUE, TRUE,
                   TRUE);
}

void CCindelView::OnEventsOctave(UINT id) {
    ExecuteCommand(new CCommandEventNoteOctave(id == ID_EVENTS_OCTAVE_UP), TRUE, TRUE, TRUE);
}

// --- Inserts ----------------------------------------------------------------------------------

BOOL CCindelView::InsertEvent(std::unique_ptr<CEventBase> event) {
    if (!event)
        return FALSE;
    int row = 0;
    CCommandEventInsertSingle* command =
        GetEventListCursor(&row, FALSE)
            ? new CCommandEventInsertSingle(0, std::move(event), -1, row)
            : new CCommandEventInsertSingle(m_playPosition, std::move(event), -1, kInsertPlaced);
    // The command stays alive in the undo list when it succeeds.
    if (!ExecuteCommand(command, TRUE, TRUE, TRUE))
        return FALSE;
    // In the track sheet with its event list shown, the list's cursor goes to the new event's
    // value columns and the list takes the focus, so that the event can be typed at once.
    CEventListWnd* list = g_pEventListWnd;
    if (m_trackSheet && GetActiveSheet() == m_trackSheet.get() && list && list->GetSafeHwnd() &&
        list->m_visible && command->GetInsertedIndex() >= 0) {
        list->MoveCursorTo(command->GetInsertedIndex(), 4, TRUE, TRUE, FALSE, FALSE, TRUE);
        list->SetFocus();
    }
    return TRUE;
}

void CCindelView::OnInsertNote(UINT) {
    const CTrack* track = m_song->GetCurrentTrack();
    if (!track)
        return;
    InsertEvent(std::make_unique<CEventNote>(60, track->GetDefaultVelocity(), track->GetDefaultGate()));
}

void CCindelView::OnInsertProgramChange(UINT) {
    const CTrack* track = m_song->GetCurrentTrack();
    if (!track)
        return;
    auto event = std::make_unique<CEventProgramChange>(1);
    if (track->IsRhythm())
        event->SetDrum(true);
    InsertEvent(std::move(event));
}

void CCindelView::OnInsertControlChange(UINT) {
    auto event = std::make_unique<CEventControlChange>();
    event->SetId(CCindelAccessor::GetCurrentModule()->m_controlChangeDefaultId);
    event->ApplyMacroDefaults(true, true);
    InsertEvent(std::move(event));
}

void CCindelView::OnInsertExclusive(UINT) {
    const CString text = CCindelAccessor::GetCurrentModule()->m_exclusiveDefaultData;
    std::unique_ptr<CEventExclusive> event;
    if (!text.IsEmpty()) {
        event = std::make_unique<CEventExclusive>();
        CString error;
        if (!event->SetDataText(text, &error))
            event.reset();
    }
    InsertEvent(event ? std::move(event) : std::make_unique<CEventExclusive>());
}

void CCindelView::OnInsertComment(UINT) {
    InsertEvent(std::make_unique<CEventText>(CString()));
}

void CCindelView::OnInsertVariable(UINT) {
    InsertEvent(std::make_unique<CEventFormula>());
}

void CCindelView::OnInsertTempo(UINT) {
    std::unique_ptr<CEventBase> event;
    if (const CEventTempo* tempo = m_song->FindTempoEvent(m_playPosition))
        event = tempo->Clone();
    if (!event)
        event = std::make_unique<CEventTempo>(m_song->GetTempoAt(m_playPosition, false));
    InsertEvent(std::move(event));
}

void CCindelView::OnInsertFromMidiIn(UINT) {
    ExecuteCommand(new CCommandEventInsertNoteFromMidiIn, TRUE, TRUE, TRUE);
}

namespace {

int RightClickedMarkEvent() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetMarkBar() ? frame->GetMarkBar()->GetRightClickedMarkEvent() : -1;
}

} // namespace

void CCindelView::OnMarkDelete(UINT) {
    const int index = RightClickedMarkEvent();
    if (index >= 0)
        ExecuteCommand(new CCommandEventDeleteSingle(index, 0), TRUE, TRUE, TRUE);
}

void CCindelView::OnUpdateMarkDelete(CCmdUI* cmdUI) {
    cmdUI->Enable(RightClickedMarkEvent() >= 0 ? TRUE : FALSE);
}

// Switches the selection's filter between notes alone and every kind, then marks again.
void CCindelView::OnNoteSelection(UINT) {
    CSelectionFilter* filter = m_selection->HasSelection() ? m_selection->GetFilter() : nullptr;
    if (!filter)
        return;
    if (filter->m_flags & CSelectionFilter::kNote)
        filter->m_flags &= ~static_cast<DWORD>(CSelectionFilter::kKindMask);
    else
        filter->m_flags =
            (filter->m_flags & ~static_cast<DWORD>(CSelectionFilter::kKindMask)) | CSelectionFilter::kNote;
    m_selection->ReapplyFilter();
}

void CCindelView::OnUpdateNoteSelection(CCmdUI* cmdUI) {
    const CSelectionFilter* filter = m_selection->HasSelection() ? m_selection->GetFilter() : nullptr;
    cmdUI->Enable(filter ? TRUE : FALSE);
    cmdUI->SetCheck(filter && (filter->m_flags & CSelectionFilter::kKindMask) == CSelectionFilter::kNote ? 1
                                                                                                         : 0);
}

void CCindelView::OnMarkInsert(UINT) {
    CEventTextPropertyDlg dialog(-1, -1, "マークの挿入", "ラベル(&L) : ");
    if (dialog.DoModal() != IDOK)
        return;
    ExecuteCommand(
        new CCommandEventInsertMark(m_playPosition, std::make_unique<CEventMark>(dialog.GetText())), TRUE,
        TRUE, TRUE);
}
