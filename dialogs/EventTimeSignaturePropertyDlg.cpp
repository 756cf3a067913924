#include "dialogs/EventTimeSignaturePropertyDlg.h"

#include <cstdlib>

#include "platform/gui/ComboBox.h"
#include "resources/ResourceIds.h"
#include "song/EventSignature.h"

namespace {

// Fills the combo with the list's texts and selects value's text; a value the list lacks is
// added as its own last item.
void FillAndSelect(CComboBox* combo, const char* list, int value) {
    if (!combo)
        return;
    CStringArray items;
    FillNumberCombo(&items, list);
    for (int i = 0; i < items.GetSize(); ++i)
        combo->AddString(items[i]);
    const CString text = FormatText("%d", value);
    int index = combo->FindStringExact(-1, text);
    if (index < 0)
        index = combo->AddString(text);
    combo->SetCurSel(index);
}

int SelectedNumber(const CComboBox* combo, int fallback) {
    if (!combo || combo->GetCurSel() < 0)
        return fallback;
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    return std::atoi(text.GetString());
}

} // namespace

CEventTimeSignaturePropertyDlg::CEventTimeSignaturePropertyDlg(int numerator, int denominator, bool insert,
                                                               CWnd* parent)
    : CDialog(IDD_EVENT_TIME_SIGNATURE_PROPERTY, parent), m_numerator(numerator), m_denominator(denominator),
      m_insert(insert) {}

BOOL CEventTimeSignaturePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_insert)
        SetWindowText("拍子の挿入");
    FillAndSelect(dynamic_cast<CComboBox*>(GetDlgItem(IDC_TIME_SIGNATURE_NUMERATOR)),
                  kTimeSignatureNumerators, m_numerator);
    FillAndSelect(dynamic_cast<CComboBox*>(GetDlgItem(IDC_TIME_SIGNATURE_DENOMINATOR)),
                  kTimeSignatureDenominators, m_denominator);
    return TRUE;
}

void CEventTimeSignaturePropertyDlg::OnOK() {
    m_numerator =
        SelectedNumber(dynamic_cast<CComboBox*>(GetDlgItem(IDC_TIME_SIGNATURE_NUMERATOR)), m_numerator);
    m_denominator =
        SelectedNumber(dynamic_cast<CComboBox*>(GetDlgItem(IDC_TIME_SIGNATURE_DENOMINATOR)), m_denominator);
    EndDialog(IDOK);
}
