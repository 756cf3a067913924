#include "recording/RecordKeyConfigDlg.h"

#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "resources/RecordDialogIds.h"
#include "ui/frame/Accelerator.h"

CRecordKeyConfigDlg::CRecordKeyConfigDlg(UINT templateId, CRecordKeyTable& table, CWnd* parent)
    : CDialog(templateId, parent), m_table(table) {}

BOOL CRecordKeyConfigDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RECCFG_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    m_list.InsertColumn(0, "動作/機能", LVCFMT_LEFT, width / 2);
    m_list.InsertColumn(1, "キー", LVCFMT_LEFT, width - width / 2);
    for (int row = 0; row < m_table.GetCount(); ++row) {
        const SRecordKeyRow& entry = m_table.GetRow(row);
        const int index = m_list.InsertItem(row, entry.label);
        m_list.SetItemData(index, entry.virtualKey);
        if (entry.virtualKey != 0)
            m_list.SetItemText(index, 1, CAccelerator::GetKeyName(entry.virtualKey));
    }
    return TRUE;
}

bool CRecordKeyConfigDlg::AssignKey(BYTE virtualKey) {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (m_list.GetItemData(i) == virtualKey) {
            m_list.SetItemData(i, 0);
            m_list.SetItemText(i, 1, "");
        }
    }
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0)
        return false;
    m_list.SetItemData(selected, virtualKey);
    m_list.SetItemText(selected, 1, CAccelerator::GetKeyName(virtualKey));
    return true;
}

void CRecordKeyConfigDlg::ClearSelected() {
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0)
        return;
    m_list.SetItemData(selected, 0);
    m_list.SetItemText(selected, 1, "");
}

BOOL CRecordKeyConfigDlg::PreTranslateMessage(MSG* message) {
    if ((message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
        CWnd::GetFocus() == &m_list) {
        const BYTE key = static_cast<BYTE>(message->wParam & 0xFF);
        if (key != VK_SHIFT && key != VK_CONTROL && key != VK_ESCAPE && key != VK_LSHIFT &&
            key != VK_RSHIFT && key != VK_LCONTROL && key != VK_RCONTROL && AssignKey(key))
            return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

BOOL CRecordKeyConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_RECCFG_CLEAR && HIWORD(wParam) == BN_CLICKED) {
        ClearSelected();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CRecordKeyConfigDlg::OnOK() {
    for (int i = 0; i < m_list.GetItemCount() && i < m_table.GetCount(); ++i)
        m_table.GetRow(i).virtualKey = static_cast<BYTE>(m_list.GetItemData(i));
    CDialog::OnOK();
}
