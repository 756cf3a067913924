#pragma once

// Tap tempo and fit (template IDD_TAP_TEMPO): the beat track and the first and last bar, taken
// from the selection when there is one. OK checks the choice (not the conductor track, an
// ordered range, no tempo event inside it) and runs the fit as one undo step.

#include "platform/gui/Dialog.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/controls/EditInt.h"

class CTapTempoAndFitDlg : public CDialog {
public:
    explicit CTapTempoAndFitDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEditInt m_lastBar;
    CEditInt m_firstBar;
    CComboBoxIL m_track;
};
