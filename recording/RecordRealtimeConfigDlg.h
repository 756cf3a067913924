#pragma once

// The real-time recording's detailed setting: which PC key plays which row of the key table
// (select a row, press the key), the dialog's layout, and whether a take starts when the
// dialog opens and the dialog closes when a take ends. OK copies everything back to the owner.

#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "recording/RecordKeyConfigList.h"

class CRecordRealtimeDlg;

class CRecordRealtimeConfigDlg : public CDialog {
public:
    CRecordRealtimeConfigDlg(CRecordRealtimeDlg* owner, CWnd* parent);

    BOOL PreTranslateMessage(MSG* message) override;
    CListCtrl& GetList() { return m_list; }

    static constexpr const char* kLayoutMessage =
        "レイアウトを反映させるには、リアルタイム録音画面を再表示させてください。";

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CRecordRealtimeDlg* m_owner;
    CListCtrl m_list;
    CRecordKeyConfigList m_keys;
};
