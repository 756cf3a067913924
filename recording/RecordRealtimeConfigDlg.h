#pragma once

// The real-time recording's detailed setting: which PC key plays which row of the key table
// (select a row, press the key), the dialog's layout, and whether a take starts when the
// dialog opens and the dialog closes when a take ends. OK copies everything back to the owner.

#include "recording/RecordKeyConfigDlg.h"

class CRecordRealtimeDlg;

class CRecordRealtimeConfigDlg : public CRecordKeyConfigDlg {
public:
    CRecordRealtimeConfigDlg(CRecordRealtimeDlg* owner, CWnd* parent);

    static constexpr const char* kLayoutMessage =
        "レイアウトを反映させるには、リアルタイム録音画面を再表示させてください。";

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CRecordRealtimeDlg* m_owner;
};
