#pragma once

// The base of the recording dialogs' settings: list 1334 holds one item per row of a key table,
// column 2 shows the row's key and the item data holds it. A key pressed while the list has the
// focus goes to the selected row and is taken from every other row; "Selection key clear" 1340
// takes the selected row's key away. OK copies the keys into the table.

#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

class CRecordKeyTable;

class CRecordKeyConfigDlg : public CDialog {
public:
    CRecordKeyConfigDlg(UINT templateId, CRecordKeyTable& table, CWnd* parent);

    BOOL PreTranslateMessage(MSG* message) override;
    CListCtrl& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Every item holding key loses it, then the selected item (if any) gets it; true when an
    // item was selected (the key press is then consumed).
    bool AssignKey(BYTE virtualKey);
    void ClearSelected();

    CRecordKeyTable& m_table;
    CListCtrl m_list;
};
