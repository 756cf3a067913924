#include "recording/RecordRealtimeConfigDlg.h"

#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordRealtimeDlg.h"
#include "resources/RecordDialogIds.h"

CRecordRealtimeConfigDlg::CRecordRealtimeConfigDlg(CRecordRealtimeDlg* owner, CWnd* parent)
    : CRecordKeyConfigDlg(IDD_RECORD_REALTIME_CONFIG, GetRealtimeKeyTable(), parent), m_owner(owner) {}

BOOL CRecordRealtimeConfigDlg::OnInitDialog() {
    CRecordKeyConfigDlg::OnInitDialog();
    CheckDlgButton(m_owner->IsHorizontalLayout() ? IDC_RECCFG_LAYOUT_HORIZONTAL : IDC_RECCFG_LAYOUT_STANDARD,
                   BST_CHECKED);
    CheckDlgButton(IDC_RECCFG_AUTO_RECORD, m_owner->IsAutoRecordOnShow() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RECCFG_AUTO_CLOSE, m_owner->IsAutoCloseOnStop() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CRecordRealtimeConfigDlg::OnOK() {
    const bool horizontal = IsDlgButtonChecked(IDC_RECCFG_LAYOUT_HORIZONTAL) == BST_CHECKED;
    if (horizontal != m_owner->IsHorizontalLayout()) {
        m_owner->SetHorizontalLayout(horizontal);
        AfxMessageBox(kLayoutMessage, MB_ICONINFORMATION);
    }
    m_owner->SetAutoRecordOnShow(IsDlgButtonChecked(IDC_RECCFG_AUTO_RECORD) == BST_CHECKED);
    m_owner->SetAutoCloseOnStop(IsDlgButtonChecked(IDC_RECCFG_AUTO_CLOSE) == BST_CHECKED);
    CRecordKeyConfigDlg::OnOK();
}
