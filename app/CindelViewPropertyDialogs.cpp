// The view's handlers of the song, track and insert dialogs: each runs its dialog modally; the
// insert commands build the new conductor event from the dialog and insert it at the bar of the
// play position.

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "app/MarkBar.h"
#include "dialogs/EventChordPropertyDlg.h"
#include "dialogs/EventKeySignaturePropertyDlg.h"
#include "dialogs/EventScalePropertyDlg.h"
#include "dialogs/EventTimeSignaturePropertyDlg.h"
#include "dialogs/FilePropertyDlg.h"
#include "dialogs/InsertDefaultTrackDlg.h"
#include "dialogs/ParameterDlg.h"
#include "dialogs/TrackPropertyDlg.h"
#include "dialogs/TrackSyncMidiStateDlg.h"
#include "editing/CommandEndOfTrack.h"
#include "editing/CommandTrack.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventScaleChord.h"
#include "song/EventSignature.h"
#include "song/Track.h"
#include "ui/frame/CommandMap.h"

namespace {

const SCommandEntry<CCindelView> kPropertyDialogCommands[] = {
    {ID_FILE_SONG_PROPERTIES, ID_FILE_SONG_PROPERTIES, &CCindelView::OnPropertyDialog, nullptr},
    {ID_TRACK_PROPERTY, ID_TRACK_PROPERTY, &CCindelView::OnPropertyDialog,
     &CCindelView::OnUpdateTrackProperty},
    {ID_EDIT_VARIABLE_TABLE, ID_EDIT_VARIABLE_TABLE, &CCindelView::OnPropertyDialog, nullptr},
    {ID_TRACK_ADD_DEFAULT, ID_TRACK_ADD_DEFAULT, &CCindelView::OnPropertyDialog, nullptr},
    {ID_PLAY_TRACK_SYNC_SETTINGS, ID_PLAY_TRACK_SYNC_SETTINGS, &CCindelView::OnPropertyDialog, nullptr},
    {ID_INSERT_TIME_SIGNATURE, ID_INSERT_TIME_SIGNATURE, &CCindelView::OnPropertyDialog, nullptr},
    {ID_INSERT_KEY_SIGNATURE, ID_INSERT_KEY_SIGNATURE, &CCindelView::OnPropertyDialog, nullptr},
    {ID_INSERT_SCALE, ID_INSERT_SCALE, &CCindelView::OnPropertyDialog, nullptr},
    {ID_INSERT_CHORD, ID_INSERT_CHORD, &CCindelView::OnPropertyDialog, nullptr},
    {ID_EVENTS_PROPERTY, ID_EVENTS_PROPERTY, &CCindelView::OnPropertyDialog,
     &CCindelView::OnUpdateEventProperty},
    // Enabled with the mark bar's delete row (a right-clicked mark).
    {ID_MARK_EDIT, ID_MARK_EDIT, &CCindelView::OnPropertyDialog, &CCindelView::OnUpdateMarkDelete},
};

template <class TDialog> void RunDialog() {
    TDialog dialog(nullptr);
    dialog.DoModal();
}

int RightClickedMark() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetMarkBar() ? frame->GetMarkBar()->GetRightClickedMarkEvent() : -1;
}

} // namespace

BOOL CCindelView::DispatchPropertyDialogCommand(UINT id, int code, void* extra, void* handlerInfo) {
    return DispatchCommandMap(this, kPropertyDialogCommands, id, code, extra, handlerInfo);
}

void CCindelView::OnUpdateTrackProperty(CCmdUI* cmdUI) {
    cmdUI->Enable(m_song && m_song->GetTrackLabels().GetCount() == 0 ? TRUE : FALSE);
}

void CCindelView::OnUpdateEventProperty(CCmdUI* cmdUI) {
    int row = -1;
    cmdUI->Enable(GetEventListCursor(&row, TRUE));
}

void CCindelView::OnPropertyDialog(UINT id) {
    switch (id) {
    case ID_EVENTS_PROPERTY: {
        // The event at the event list's cursor, in the current track.
        int row = -1;
        const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
        if (GetEventListCursor(&row, TRUE) && track && track->IsValidIndex(row))
            track->GetEvent(row)->ShowPropertyDialog(row, m_song->GetCurrentTrackIndex());
        break;
    }
    case ID_FILE_SONG_PROPERTIES:
        RunDialog<CFilePropertyDlg>();
        break;
    case ID_TRACK_PROPERTY:
        RunDialog<CTrackPropertyDlg>();
        break;
    case ID_EDIT_VARIABLE_TABLE:
        RunDialog<CParameterDlg>();
        break;
    case ID_PLAY_TRACK_SYNC_SETTINGS:
        RunDialog<CTrackSyncMidiStateDlg>();
        break;
    case ID_TRACK_ADD_DEFAULT: {
        CInsertDefaultTrackDlg dialog(nullptr);
        if (dialog.DoModal() == IDOK)
            ExecuteCommand(new CCommandTrackInsertDefault(&dialog), TRUE, TRUE, TRUE);
        break;
    }
    case ID_INSERT_TIME_SIGNATURE: {
        CEventTimeSignaturePropertyDlg dialog(4, 4, true);
        if (dialog.DoModal() != IDOK)
            break;
        auto signature = std::make_unique<CEventTimeSignature>();
        signature->SetNumerator(dialog.GetNumerator());
        signature->SetDenominator(dialog.GetDenominator());
        ExecuteCommand(new CCommandEventInsertMeasureSingle(GetPlayMeasure(), std::move(signature)), TRUE,
                       TRUE, TRUE);
        break;
    }
    case ID_INSERT_KEY_SIGNATURE: {
        CEventKeySignaturePropertyDlg dialog(0, true);
        if (dialog.DoModal() != IDOK)
            break;
        auto signature = std::make_unique<CEventKeySignature>();
        signature->SetKeyIndex(dialog.GetKeyIndex());
        ExecuteCommand(new CCommandEventInsertMeasureSingle(GetPlayMeasure(), std::move(signature)), TRUE,
                       TRUE, TRUE);
        break;
    }
    case ID_INSERT_SCALE: {
        auto scale = std::make_unique<CEventScale>();
        CEventScalePropertyDlg dialog(scale.get(), true);
        if (dialog.DoModal() == IDOK)
            ExecuteCommand(new CCommandEventInsertMeasureSingle(GetPlayMeasure(), std::move(scale)), TRUE,
                           TRUE, TRUE);
        break;
    }
    case ID_INSERT_CHORD: {
        auto chord = std::make_unique<CEventChord>();
        CEventChordPropertyDlg dialog(chord.get(), true);
        if (dialog.DoModal() == IDOK)
            ExecuteCommand(new CCommandEventInsertMeasureSingle(GetPlayMeasure(), std::move(chord)), TRUE,
                           TRUE, TRUE);
        break;
    }
    case ID_MARK_EDIT: {
        const int index = RightClickedMark();
        const CTrack* conductor = m_song ? m_song->GetTrack(0) : nullptr;
        if (CEventBase* mark = conductor && index >= 0 ? conductor->GetEvent(index) : nullptr)
            mark->ShowPropertyDialog(index, 0);
        break;
    }
    default:
        break;
    }
}
