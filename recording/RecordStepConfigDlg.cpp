#include "recording/RecordStepConfigDlg.h"

#include "recording/RecordKeyTable.h"
#include "resources/RecordDialogIds.h"

CRecordStepConfigDlg::CRecordStepConfigDlg(CRecordStepDlg* owner, CWnd* parent)
    : CDialog(IDD_RECORD_STEP_CONFIG, parent), m_owner(owner) {}

BOOL CRecordStepConfigDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RECSTEPCFG_LIST, this);
    m_keys.Fill(&m_list, GetStepKeyTable());
    return TRUE;
}

BOOL CRecordStepConfigDlg::PreTranslateMessage(MSG* message) {
    if (m_keys.PreTranslateKey(&m_list, message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

BOOL CRecordStepConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_RECSTEPCFG_CLEAR && HIWORD(wParam) == BN_CLICKED) {
        m_keys.ClearSelected(&m_list);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CRecordStepConfigDlg::OnOK() {
    m_keys.CopyTo(&m_list, GetStepKeyTable());
    CDialog::OnOK();
}
