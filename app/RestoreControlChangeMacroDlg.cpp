#include "app/RestoreControlChangeMacroDlg.h"

#include "resources/ShellResourceIds.h"

CRestoreControlChangeMacroDlg::CRestoreControlChangeMacroDlg(CCindelData* song, CWnd* parent)
    : CDialog(kTemplateId, parent), CRestoreControlChangeMacro(song) {}

CRestoreControlChangeMacroDlg::~CRestoreControlChangeMacroDlg() {
    Stop();
}

void CRestoreControlChangeMacroDlg::Stop() {
    CRestoreControlChangeMacro::Stop();
    if (GetSafeHwnd())
        RemovePostedMessages(GetSafeHwnd(), WM_RESTORE_PROGRESS, WM_RESTORE_FINISHED);
}

BOOL CRestoreControlChangeMacroDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_progress.SubclassDlgItem(IDC_RESTORE_PROGRESS, this);
    m_progress.SetRange32(0, 100);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    Start();
    return TRUE;
}

void CRestoreControlChangeMacroDlg::OnCancel() {
    Stop();
    CDialog::OnCancel();
}

void CRestoreControlChangeMacroDlg::OnProgress(int percent) {
    if (GetSafeHwnd())
        PostMessage(WM_RESTORE_PROGRESS, static_cast<WPARAM>(percent), 0);
}

void CRestoreControlChangeMacroDlg::OnFinished() {
    if (GetSafeHwnd())
        PostMessage(WM_RESTORE_FINISHED, 0, 0);
}

LRESULT CRestoreControlChangeMacroDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RESTORE_PROGRESS) {
        m_progress.SetPos(static_cast<int>(wParam));
        CString text;
        text.Format("%d %%", static_cast<int>(wParam));
        SetDlgItemText(IDC_RESTORE_PERCENT, text);
        return 0;
    }
    if (message == WM_RESTORE_FINISHED) {
        Stop();
        EndDialog(IDOK);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
