#pragma once

// The point interval of lines and curves (Tools > Interval Setting...): 1 to 99999 ticks. Modal.

#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"

class CCurveIntervalDlg : public CDialog {
public:
    explicit CCurveIntervalDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEditInt m_interval;
};
