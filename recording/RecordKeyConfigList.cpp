#include "recording/RecordKeyConfigList.h"

#include "app/Accelerator.h"
#include "platform/gui/Messages.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"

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

bool CRecordKeyConfigList::PreTranslateKey(CListCtrl* list, const MSG* message) {
    if ((message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) || CWnd::GetFocus() != list)
        return false;
    const BYTE key = static_cast<BYTE>(message->wParam & 0xFF);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_ESCAPE || key == VK_LSHIFT || key == VK_RSHIFT ||
        key == VK_LCONTROL || key == VK_RCONTROL)
        return false;
    return AssignKey(list, key);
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
