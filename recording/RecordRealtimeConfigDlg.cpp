#include "recording/RecordRealtimeConfigDlg.h"

#include "app/Accelerator.h"
#include "app/MainFrm.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordRealtimeDlg.h"
#include "resources/RecordDialogIds.h"

void CRecordKeyConfigList::Fill(CListCtrl* list, const CRecordKeyTable& table) {
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CRect client;
    list->GetClientRect(&client);
    const int half = (client.Width() - GetSystemMetrics(SM_CXVSCROLL)) / 2;
    list->InsertColumn(0, "動作/機能", LVCFMT_LEFT, half);
    list->InsertColumn(1, "キー", LVCFMT_LEFT, client.Width() - GetSystemMetrics(SM_CXVSCROLL) - half);
    for (int row = 0; row < table.GetCount(); ++row) {
        const SRecordKeyRow& entry = table.GetRow(row);
        const int index = list->InsertItem(row, entry.label);
        list->SetItemData(index, entry.virtualKey);
        if (entry.virtualKey != 0)
            list->SetItemText(index, 1, CAccelerator::GetKeyName(entry.virtualKey));
    }
}

bool CRecordKeyConfigList::AssignKey(CListCtrl* list, BYTE virtualKey) {
    for (int i = 0; i < list->GetItemCount(); ++i) {
        if (list->GetItemData(i) == virtualKey) {
            list->SetItemData(i, 0);
            list->SetItemText(i, 1, "");
        }
    }
    const int selected = list->GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0)
        return false;
    list->SetItemData(selected, virtualKey);
    list->SetItemText(selected, 1, CAccelerator::GetKeyName(virtualKey));
    return true;
}

void CRecordKeyConfigList::ClearSelected(CListCtrl* list) {
    const int selected = list->GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0)
        return;
    list->SetItemData(selected, 0);
    list->SetItemText(selected, 1, "");
}

void CRecordKeyConfigList::CopyTo(const CListCtrl* list, CRecordKeyTable& table) const {
    for (int i = 0; i < list->GetItemCount() && i < table.GetCount(); ++i)
        table.GetRow(i).virtualKey = static_cast<BYTE>(list->GetItemData(i));
}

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
    if ((message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
        CWnd::GetFocus() == &m_list) {
        const BYTE key = static_cast<BYTE>(message->wParam & 0xFF);
        if (key != VK_SHIFT && key != VK_CONTROL && key != VK_ESCAPE && key != VK_LSHIFT &&
            key != VK_RSHIFT && key != VK_LCONTROL && key != VK_RCONTROL && m_keys.AssignKey(&m_list, key))
            return TRUE;
    }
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
