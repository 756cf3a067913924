// The main frame's recording dialog: at most one is open; its menu command toggles it, another
// recording command replaces it, and closing destroys the window and deletes the object.

#include "app/MainFrm.h"
#include "platform/gui/CmdUI.h"
#include "recording/RecordDlg.h"
#include "recording/RecordExclusiveDlg.h"
#include "recording/RecordRealtimeDlg.h"
#include "recording/RecordStepDlg.h"
#include "resources/RecordDialogIds.h"

namespace {

// The dialog of a recording command; null for a command whose dialog this program lacks.
CRecordDlg* CreateRecordDialog(UINT id, CWnd* parent) {
    if (id == CRecordRealtimeDlg::kCommandId)
        return new CRecordRealtimeDlg(parent);
    if (id == CRecordExclusiveDlg::kCommandId)
        return new CRecordExclusiveDlg(parent);
    if (id == CRecordStepDlg::kCommandId)
        return new CRecordStepDlg(parent);
    return nullptr;
}

UINT GetRecordTemplate(CRecordDlg* dialog) {
    if (auto* realtime = dynamic_cast<CRecordRealtimeDlg*>(dialog))
        return realtime->GetTemplateId();
    if (dynamic_cast<CRecordExclusiveDlg*>(dialog))
        return IDD_RECORD_EXCLUSIVE;
    if (dynamic_cast<CRecordStepDlg*>(dialog))
        return IDD_RECORD_STEP;
    return 0;
}

} // namespace

void CMainFrame::CloseRecordDialog() {
    CRecordDlg* dialog = m_recordDlg;
    if (!dialog)
        return;
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    // Cleared only now: the dialog's destroy handling may still commit its take through the view.
    m_recordDlg = nullptr;
    m_closedRecordDlg.reset(dialog);
}

void CMainFrame::OnRecordDialog(UINT id) {
    if (m_recordDlg && m_recordDlg->GetCommandId() == id) {
        CloseRecordDialog();
        return;
    }
    CloseRecordDialog();
    m_closedRecordDlg.reset();
    CRecordDlg* dialog = CreateRecordDialog(id, this);
    if (!dialog)
        return;
    m_recordDlg = dialog;
    if (!dialog->Create(GetRecordTemplate(dialog), this)) {
        m_recordDlg = nullptr;
        delete dialog;
        return;
    }
    if (m_recordDlg == dialog)
        dialog->ShowWindow(SW_SHOW);
}

void CMainFrame::OnUpdateRecordDialog(CCmdUI* cmdUI) {
    const UINT id = cmdUI->m_nID;
    cmdUI->SetCheck(m_recordDlg && m_recordDlg->GetCommandId() == id ? 1 : 0);
    cmdUI->Enable(id == CRecordRealtimeDlg::kCommandId || id == CRecordExclusiveDlg::kCommandId ||
                          id == CRecordStepDlg::kCommandId
                      ? TRUE
                      : FALSE);
}

void CMainFrame::CommitRecording() {
    if (m_recordDlg)
        m_recordDlg->OnSongClosing();
}

void CMainFrame::NotifyRecordPlaybackStarted() {
    if (m_recordDlg)
        m_recordDlg->OnPlaybackStarted();
}

void CMainFrame::NotifyRecordPlaybackStopped() {
    if (m_recordDlg)
        m_recordDlg->OnPlaybackStopped();
}
