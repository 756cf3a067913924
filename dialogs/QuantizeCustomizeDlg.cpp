#include "dialogs/QuantizeCustomizeDlg.h"

#include "editing/Quantize.h"
#include "platform/gui/ComboBox.h"
#include "resources/EditDialogIds.h"

CQuantizeCustomizeDlg::CQuantizeCustomizeDlg(CWnd* parent) : CDialog(IDD_QUANTIZE_CUSTOMIZE, parent) {}

BOOL CQuantizeCustomizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_QUANTIZE_CUSTOMIZE_KIND))) {
        kinds->ResetContent();
        for (const char* kind : {" ", "連", "付点", "複付点"})
            kinds->AddString(kind);
    }
    m_multiplier.SubclassDlgItem(IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER, this);
    m_multiplier.InitWithSpin(nullptr, nullptr, nullptr, 3, 3, 100, IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER_SPIN);
    m_base.SubclassDlgItem(IDC_QUANTIZE_CUSTOMIZE_BASE, this);
    m_base.InitWithSpin(nullptr, nullptr, nullptr, 8, 1, 128, IDC_QUANTIZE_CUSTOMIZE_BASE_SPIN);
    m_count.SubclassDlgItem(IDC_QUANTIZE_CUSTOMIZE_COUNT, this);
    m_count.InitWithSpin(nullptr, nullptr, nullptr, 1, 1, 100, IDC_QUANTIZE_CUSTOMIZE_COUNT_SPIN);
    const UserQuantize& current = GetUserQuantize();
    m_multiplier.SetValue(current.tupletCount, true, false);
    m_base.SetValue(current.base, true, false);
    m_count.SetValue(current.split, true, false);
    m_kind = current.type;
    UpdateData(FALSE);
    UpdateEnabling();
    return TRUE;
}

void CQuantizeCustomizeDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_CBIndex(exchange, IDC_QUANTIZE_CUSTOMIZE_KIND, m_kind);
}

void CQuantizeCustomizeDlg::UpdateEnabling() {
    const BOOL tuplet = m_kind == 1 ? TRUE : FALSE;
    for (int id : {IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER, IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(tuplet);
}

BOOL CQuantizeCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_QUANTIZE_CUSTOMIZE_KIND:
        if (code == CBN_SELCHANGE) {
            UpdateData(TRUE);
            UpdateEnabling();
        }
        return TRUE;
    case IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER:
    case IDC_QUANTIZE_CUSTOMIZE_BASE:
    case IDC_QUANTIZE_CUSTOMIZE_COUNT:
        if (code == EN_CHANGE)
            (id == IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER ? m_multiplier
             : id == IDC_QUANTIZE_CUSTOMIZE_BASE     ? m_base
                                                     : m_count)
                .OnChange();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CQuantizeCustomizeDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    UserQuantize value;
    value.type = static_cast<BYTE>(m_kind < 0 ? 0 : m_kind);
    value.tupletCount = static_cast<BYTE>(m_multiplier.GetValue());
    value.base = static_cast<BYTE>(m_base.GetValue());
    value.split = static_cast<BYTE>(m_count.GetValue());
    SetUserQuantize(&value);
    CDialog::OnOK();
}
