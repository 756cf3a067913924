#include "recording/RecordRealtimeConfigDlg.h"

#include "app/MainFrm.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordRealtimeDlg.h"
#include "resources/RecordDialogIds.h"

CRecordRealtimeConfigDlg::CRecordRealtimeConfigDlg(CRecordRealtimeDlg* owner, CWnd* parent)
    : CDialog(IDD_RECORD_REALTIME_CONFIG, parent), m_owner(owner) {}

BOOL CRecordRealtimeConfigDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RECCFG_LIST, this);
    m_keys.Fill(&m_list, GetRealtimeKeyTable());
    CheckDlgButton(m_owner->IsHorizontalLayout() ? IDC_RECCFG_LAYOUT_HORIZONTAL : IDC_RECCFG_LAYOUT_STANDARD,
                   BST_CHECKED);
    CheckDlgButton(IDC_RECCFG_AUTO_RECORD, m_owner->IsAutoRecordOnShow() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RECCFG_AUTO_CLOSE, m_owner->IsAutoCloseOnStop() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CRecordRealtimeConfigDlg::PreTranslateMessage(MSG* message) {
    if (m_keys.PreTranslateKey(&m_list, message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

BOOL CRecordRealtimeConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_RECCFG_CLEAR && HIWORD(wParam) == BN_CLICKED) {
        m_keys.ClearSelected(&m_list);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CRecordRealtimeConfigDlg::OnOK() {
    m_keys.CopyTo(&m_list, GetRealtimeKeyTable());
    const bool horizontal = IsDlgButtonChecked(IDC_RECCFG_LAYOUT_HORIZONTAL) == BST_CHECKED;
    if (horizontal != m_owner->IsHorizontalLayout()) {
        m_owner->SetHorizontalLayout(horizontal);
        AfxMessageBox(kLayoutMessage, MB_ICONINFORMATION);
    }
    m_owner->SetAutoRecordOnShow(IsDlgButtonChecked(IDC_RECCFG_AUTO_RECORD) == BST_CHECKED);
    m_owner->SetAutoCloseOnStop(IsDlgButtonChecked(IDC_RECCFG_AUTO_CLOSE) == BST_CHECKED);
    CDialog::OnOK();
}
