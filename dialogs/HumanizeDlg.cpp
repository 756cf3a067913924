#include "dialogs/HumanizeDlg.h"

#include "editing/CommandNoteShaping.h"
#include "foundation/Range.h"
#include "resources/EditDialogIds.h"

namespace {

struct SField {
    int id;
    int spinId;
    const char* key;
};

const SField kFields[] = {
    {IDC_HUMANIZE_TICK_MIN, IDC_HUMANIZE_TICK_MIN_SPIN, "TickMin"},
    {IDC_HUMANIZE_TICK_MAX, IDC_HUMANIZE_TICK_MAX_SPIN, "TickMax"},
    {IDC_HUMANIZE_GATE_MIN, IDC_HUMANIZE_GATE_MIN_SPIN, "GateMin"},
    {IDC_HUMANIZE_GATE_MAX, IDC_HUMANIZE_GATE_MAX_SPIN, "GateMax"},
    {IDC_HUMANIZE_VALUE_MIN, IDC_HUMANIZE_VALUE_MIN_SPIN, "VelMin"},
    {IDC_HUMANIZE_VALUE_MAX, IDC_HUMANIZE_VALUE_MAX_SPIN, "VelMax"},
};

} // namespace

CHumanizeDlg::CHumanizeDlg(CWnd* parent)
    : CPresetPreviewDlg(IDD_HUMANIZE, parent), m_ini("Dialog\\Humanize.ini", CIniFile::kUserFolder) {}

BOOL CHumanizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    InitPreviewButton(this);
    for (int i = 0; i < kFieldCount; ++i) {
        m_fields[i].SubclassDlgItem(kFields[i].id, this);
        m_fields[i].InitWithSpin(nullptr, nullptr, nullptr, 0, -9999, 9999, kFields[i].spinId);
    }
    LoadDefault();
    return TRUE;
}

void CHumanizeDlg::ExchangePreset(LPCTSTR section, bool save) {
    for (int i = 0; i < kFieldCount; ++i)
        m_ini.ExchangeEditInt(save, section, kFields[i].key, &m_fields[i]);
}

void CHumanizeDlg::SavePreset(LPCTSTR section) {
    ExchangePreset(section, true);
}

void CHumanizeDlg::LoadPreset(LPCTSTR section) {
    ExchangePreset(section, false);
}

CCommandEventHumanize* CHumanizeDlg::BuildCommand() {
    CRange ranges[3];
    for (int i = 0; i < 3; ++i) {
        ranges[i] = CRange(m_fields[2 * i].GetValue(), m_fields[2 * i + 1].GetValue());
        ranges[i].Normalize();
    }
    return new CCommandEventHumanize(ranges[0], ranges[1], ranges[2]);
}

BOOL CHumanizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (int i = 0; i < kFieldCount; ++i) {
        if (id == kFields[i].id) {
            if (code == EN_CHANGE)
                m_fields[i].OnChange();
            return TRUE;
        }
    }
    if (id == IDC_PREVIEW_AUDITION) {
        // Every audition draws new offsets.
        if (code == BN_CLICKED)
            Preview(BuildCommand(), true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CHumanizeDlg::OnOK() {
    std::unique_ptr<CCommandEventHumanize> fresh(BuildCommand());
    const auto* auditioned = dynamic_cast<const CCommandEventHumanize*>(GetPreviewCommand());
    if (auditioned && *auditioned == *fresh) {
        // The result the user heard is the one kept: recorded, not executed again.
        fresh.reset();
        ExecuteCommand(DetachPreview(), true, false);
    } else {
        EndPreview(true);
        ExecuteCommand(fresh.release(), true, true);
    }
    SaveDefault();
    CDialog::OnOK();
}
