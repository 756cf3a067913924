// The view's handlers of the select-range, template, chord-search and parts-file commands, and
// of the edit and insert commands that build their command directly: each of those runs through
// ExecuteCommand, which shows a refusal itself.

#include <memory>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "dialogs/PartFileDlg.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/TemplateDlg.h"
#include "editing/CommandEndOfTrack.h"
#include "editing/CommandNoteJoin.h"
#include "editing/CommandNoteShaping.h"
#include "editing/CommandPaste.h"
#include "editing/CommandTrack.h"
#include "editing/CommandTransform.h"
#include "editing/CommandValue.h"
#include "editing/Selection.h"
#include "platform/core/MessageSink.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "ui/frame/CommandMap.h"

namespace {

const SCommandEntry<CCindelView> kEditInsertCommands[] = {
    {ID_EDIT_SELECT_RANGE, ID_EDIT_SELECT_RANGE, &CCindelView::OnSelectRange, nullptr},
    {ID_INSERT_TEMPLATE, ID_INSERT_TEMPLATE, &CCindelView::OnInsertTemplate, nullptr},
    {ID_FILE_EXPORT_PARTS, ID_FILE_EXPORT_PARTS, &CCindelView::OnExportParts,
     &CCindelView::OnUpdateSelection},
    {ID_FILE_READ_PARTS, ID_FILE_READ_PARTS, &CCindelView::OnReadParts, nullptr},
    {ID_TRACK_ADD, ID_TRACK_ADD, &CCindelView::OnDirectEditCommand, nullptr},
    {ID_TRACK_DELETE, ID_TRACK_DELETE, &CCindelView::OnDirectEditCommand, &CCindelView::OnUpdateTrackDelete},
    {ID_EVENTS_END_OF_TRACK, ID_EVENTS_END_OF_TRACK, &CCindelView::OnDirectEditCommand, nullptr},
    {ID_EVENTS_LEGATO, ID_EVENTS_LEGATO, &CCindelView::OnDirectEditCommand, &CCindelView::OnUpdateSelection},
    {ID_EVENTS_RESTORE_MEASURE_LINKS, ID_EVENTS_RESTORE_MEASURE_LINKS, &CCindelView::OnDirectEditCommand,
     &CCindelView::OnUpdateRestoreMeasureLinks},
    {ID_EDIT_SUBSTITUTE_PASTE, ID_EDIT_SUBSTITUTE_PASTE, &CCindelView::OnDirectEditCommand,
     &CCindelView::OnUpdateClipboardData},
    {ID_EVENTS_REVERSE, ID_EVENTS_REVERSE, &CCindelView::OnDirectEditCommand,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_BOND, ID_EVENTS_BOND, &CCindelView::OnDirectEditCommand, &CCindelView::OnUpdateSelection},
    {ID_EVENTS_VELOCITY_ADJUST_FIRST, ID_EVENTS_VELOCITY_ADJUST_LAST, &CCindelView::OnDirectEditCommand,
     &CCindelView::OnUpdateSelection},
    {ID_INSERT_LYRICS, ID_INSERT_LYRICS, &CCindelView::OnInsertTextEvent, nullptr},
    {ID_INSERT_CUE_POINT, ID_INSERT_CUE_POINT, &CCindelView::OnInsertTextEvent, nullptr},
    {ID_INSERT_MEASURE_LINK, ID_INSERT_MEASURE_LINK, &CCindelView::OnInsertTextEvent, nullptr},
};

} // namespace

BOOL CCindelView::DispatchEditInsertCommand(UINT id, int code, void* extra, void* handlerInfo) {
    return DispatchCommandMap(this, kEditInsertCommands, id, code, extra, handlerInfo);
}

void CCindelView::OnSelectRange(UINT) {
    CSelectDlg dialog(nullptr);
    dialog.DoModal();
}

void CCindelView::OnInsertTemplate(UINT) {
    CTemplateDlg dialog(nullptr);
    dialog.DoModal();
}

void CCindelView::OnExportParts(UINT) {
    CPartFileDlg dialog(FALSE);
    if (dialog.DoModal() != IDOK)
        return;
    // An empty selection gives no data: the command ends without a word (it is disabled then).
    std::unique_ptr<CCindelData> data(CreateSelectionData(FALSE, FALSE, TRUE, FALSE));
    if (!data)
        return;
    const CString path = dialog.GetPathName();
    if (!data->SaveToFile(path, nullptr))
        return;
    if (CMainFrame* frame = GetMainFrame()) {
        CString text;
        text.Format("パーツ保存しました。 : %s", path.GetString());
        frame->SetMessageText(text);
    }
}

void CCindelView::OnReadParts(UINT) {
    CPartFileDlg dialog(TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.SaveSettings();
    ExecuteCommand(new CCommandEventPartOpen(dialog.GetPathName(), dialog.GetPasteMode()), TRUE, TRUE, TRUE);
}

void CCindelView::OnDirectEditCommand(UINT id) {
    CCommand* command = nullptr;
    switch (id) {
    case ID_TRACK_ADD:
        command = new CCommandTrackInsert;
        break;
    case ID_TRACK_DELETE:
        command = new CCommandTrackDelete;
        break;
    case ID_EVENTS_END_OF_TRACK:
        command = new CCommandEventEndofTrack(m_playPosition);
        break;
    case ID_EVENTS_LEGATO:
        command = new CCommandEventLegato;
        break;
    case ID_EVENTS_RESTORE_MEASURE_LINKS:
        command = new CCommandEventMeasureLinkRestore;
        break;
    case ID_EDIT_SUBSTITUTE_PASTE:
        command = new CCommandEventPaste(CCommandEventPaste::kReplacePaste);
        break;
    case ID_EVENTS_REVERSE:
        command = new CCommandEventReverseHorz;
        break;
    case ID_EVENTS_BOND:
        command = new CCommandEventNoteJoin;
        break;
    default:
        if (id >= ID_EVENTS_VELOCITY_ADJUST_FIRST && id <= ID_EVENTS_VELOCITY_ADJUST_LAST)
            command =
                new CCommandEventValueAdjustment(static_cast<BYTE>(id - ID_EVENTS_VELOCITY_ADJUST_FIRST));
        break;
    }
    if (command)
        ExecuteCommand(command, TRUE, TRUE, TRUE);
}

void CCindelView::OnInsertTextEvent(UINT id) {
    switch (id) {
    case ID_INSERT_LYRICS:
        InsertEvent(std::make_unique<CEventLyrics>());
        break;
    case ID_INSERT_CUE_POINT:
        InsertEvent(std::make_unique<CEventCuePoint>());
        break;
    case ID_INSERT_MEASURE_LINK:
        InsertEvent(std::make_unique<CEventMeasureLink>());
        break;
    default:
        break;
    }
}

void CCindelView::OnUpdateTrackDelete(CCmdUI* cmdUI) {
    const bool conductorLabelled = m_song->GetTrackLabels().Contains(0);
    cmdUI->Enable(m_song->GetCurrentTrackIndex() != 0 && !conductorLabelled ? TRUE : FALSE);
}

void CCindelView::OnUpdateRestoreMeasureLinks(CCmdUI* cmdUI) {
    bool enable = m_selection->HasSelection();
    int row = 0;
    if (!enable && GetEventListCursor(&row, TRUE)) {
        const CTrack* track = m_song->GetCurrentTrack();
        const CEventBase* event = track ? track->GetEvent(row) : nullptr;
        enable = event && event->GetType() == kEventTypeMeasureLink;
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}
