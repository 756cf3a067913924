#pragma once

// The step recording's detailed setting: which PC key runs which row of the step key table.

#include "recording/RecordKeyConfigDlg.h"

class CRecordStepDlg;

class CRecordStepConfigDlg : public CRecordKeyConfigDlg {
public:
    CRecordStepConfigDlg(CRecordStepDlg* owner, CWnd* parent);
};
