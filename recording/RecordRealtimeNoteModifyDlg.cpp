#include "recording/RecordRealtimeNoteModifyDlg.h"

#include "resources/RecordDialogIds.h"

namespace {

struct SPair {
    bool SNoteModifySettings::*value;
    int keep;
    int played;
};

constexpr SPair kPairs[] = {
    {&SNoteModifySettings::note, IDC_RECNM_NOTE_KEEP, IDC_RECNM_NOTE_PLAYED},
    {&SNoteModifySettings::tick, IDC_RECNM_TICK_KEEP, IDC_RECNM_TICK_PLAYED},
    {&SNoteModifySettings::gate, IDC_RECNM_GATE_KEEP, IDC_RECNM_GATE_PLAYED},
    {&SNoteModifySettings::velocity, IDC_RECNM_VELOCITY_KEEP, IDC_RECNM_VELOCITY_PLAYED},
};

constexpr int kTargets[] = {IDC_RECNM_TARGET_TICK, IDC_RECNM_TARGET_KEY, IDC_RECNM_TARGET_ORDER};

} // namespace

CRecordRealtimeNoteModifyDlg::CRecordRealtimeNoteModifyDlg(SNoteModifySettings* owner, CWnd* parent)
    : CDialog(IDD_RECORD_NOTE_MODIFY, parent), m_owner(owner), m_values(*owner) {}

BOOL CRecordRealtimeNoteModifyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kTargets[i], m_values.target == i ? BST_CHECKED : BST_UNCHECKED);
    for (const SPair& pair : kPairs) {
        const bool played = m_values.*pair.value;
        CheckDlgButton(pair.keep, played ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(pair.played, played ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CRecordRealtimeNoteModifyDlg::OnOK() {
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(kTargets[i]) == BST_CHECKED)
            m_values.target = static_cast<BYTE>(i);
    for (const SPair& pair : kPairs)
        m_values.*pair.value = IsDlgButtonChecked(pair.played) == BST_CHECKED;
    *m_owner = m_values;
    CDialog::OnOK();
}
