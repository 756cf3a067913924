#include "recording/RecordStepConfigDlg.h"

#include "recording/RecordKeyTable.h"
#include "resources/RecordDialogIds.h"

CRecordStepConfigDlg::CRecordStepConfigDlg(CRecordStepDlg*, CWnd* parent)
    : CRecordKeyConfigDlg(IDD_RECORD_STEP_CONFIG, GetStepKeyTable(), parent) {}
