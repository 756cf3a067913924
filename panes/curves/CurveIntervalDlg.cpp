#include "panes/curves/CurveIntervalDlg.h"

#include "panes/curves/CurveComboBox.h"
#include "platform/gui/ControlStyles.h"
#include "resources/CurveDialogIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

CCurveIntervalDlg::CCurveIntervalDlg(CWnd* parent) : CDialog(IDD_CURVE_INTERVAL, parent) {}

BOOL CCurveIntervalDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CCindelData* song = CCindelAccessor::GetData();
    m_interval.SubclassDlgItem(IDC_CURVE_INTERVAL, this);
    m_interval.InitWithSpin(nullptr, nullptr, nullptr, song ? song->GetPointInterval() : 48, 1, 99999,
                            IDC_CURVE_INTERVAL_SPIN);
    return TRUE;
}

BOOL CCurveIntervalDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_CURVE_INTERVAL) {
        if (HIWORD(wParam) == EN_CHANGE)
            m_interval.OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCurveIntervalDlg::OnOK() {
    SetCurveInterval(m_interval.GetValue());
    CDialog::OnOK();
}
