#pragma once

// The step recording's detailed setting: which PC key runs which row of the step key table
// (select a row, press the key). OK copies the keys into the table.

#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "recording/RecordKeyConfigList.h"

class CRecordStepDlg;

class CRecordStepConfigDlg : public CDialog {
public:
    CRecordStepConfigDlg(CRecordStepDlg* owner, CWnd* parent);

    BOOL PreTranslateMessage(MSG* message) override;
    CListCtrl& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CRecordStepDlg* m_owner;
    CListCtrl m_list;
    CRecordKeyConfigList m_keys;
};
