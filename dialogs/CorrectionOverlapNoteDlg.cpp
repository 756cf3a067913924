#include "dialogs/CorrectionOverlapNoteDlg.h"

#include "editing/CommandNoteShaping.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"

CCorrectionOverlapNoteDlg::CCorrectionOverlapNoteDlg(CWnd* parent)
    : CDialog(IDD_CORRECTION_OVERLAP_NOTE, parent),
      m_ini("Dialog\\CorrectionOverlapNote.ini", CIniFile::kUserFolder) {}

BOOL CCorrectionOverlapNoteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_gap.SubclassDlgItem(IDC_OVERLAP_GAP, this);
    m_gap.InitWithSpin(nullptr, "Offset", &m_ini, 0, 0, 1920, IDC_OVERLAP_GAP_SPIN);
    return TRUE;
}

BOOL CCorrectionOverlapNoteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OVERLAP_GAP && HIWORD(wParam) == EN_CHANGE) {
        m_gap.OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCorrectionOverlapNoteDlg::OnOK() {
    m_gap.SaveValue();
    CCindelAccessor::ExecuteCommand(new CCommandEventCorrectionOverlapNote(-m_gap.GetValue()), true, true);
    CDialog::OnOK();
}
