#include "dialogs/PerformTickDlg.h"

#include "dialogs/DialogTrackList.h"
#include "resources/PerformDialogIds.h"
#include "ui/frame/ViewServices.h"

CPerformTickDlg::CPerformTickDlg(CWnd* parent) : CDialog(IDD_PERFORM_TICK, parent) {}

BOOL CPerformTickDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_position.SubclassDlgItem(IDC_PERFORM_TICK_POSITION, this);
    if (IViewServices* view = GetViewServices())
        m_position.SetTick(view->GetPlayPosition());
    m_tracks.SubclassDlgItem(IDC_PERFORM_TICK_TRACK, this);
    FillTrackComboBox(m_tracks, this);
    return TRUE;
}

bool CPerformTickDlg::Apply() {
    int tick = 0;
    if (!m_position.GetTickChecked(&tick, TRUE))
        return false;
    IViewServices* viewServices = GetViewServices();
    if (!viewServices)
        return true;
    IViewServices& view = *viewServices;
    const int track = m_tracks.GetCurSel();
    if (track >= 0)
        view.SetCurrentTrack(track, TRUE);
    if (tick != view.GetPlayPosition())
        CCindelAccessor::SetPlayPosition(tick, true);
    return true;
}

BOOL CPerformTickDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PERFORM_TICK_APPLY && HIWORD(wParam) == BN_CLICKED) {
        Apply();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPerformTickDlg::OnOK() {
    if (Apply())
        CDialog::OnOK();
}
