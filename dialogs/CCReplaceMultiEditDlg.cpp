#include "dialogs/CCReplaceMultiEditDlg.h"

#include "resources/ResourceIds.h"

CCCReplaceMultiEditDlg::CCCReplaceMultiEditDlg(int mode, int searchId, int replacementId, CWnd* parent)
    : CDialog(IDD_CC_REPLACE_MULTI_EDIT, parent), m_mode(mode), m_initialSearch(searchId),
      m_initialReplacement(replacementId) {}

CCCReplaceMultiEditDlg::~CCCReplaceMultiEditDlg() = default;

BOOL CCCReplaceMultiEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + (m_mode == kEdit ? "編集" : "追加"));
    m_search.Init(this, IDC_CCREPLACE_SEARCH, IDC_CCREPLACE_SEARCH_SPIN, IDC_CCREPLACE_SEARCH_TREE,
                  m_initialSearch);
    m_replacement.Init(this, IDC_CCREPLACE_AFTER, IDC_CCREPLACE_AFTER_SPIN, IDC_CCREPLACE_AFTER_TREE,
                       m_initialReplacement);
    m_search.SelectFromValue();
    m_replacement.SelectFromValue();
    return TRUE;
}

void CCCReplaceMultiEditDlg::OnOK() {
    // The fields' windows go with the dialog; the owner reads the ids afterwards.
    m_searchId = m_search.edit.GetValue();
    m_replacementId = m_replacement.edit.GetValue();
    CDialog::OnOK();
}

BOOL CCCReplaceMultiEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == IDC_CCREPLACE_SEARCH) {
        m_search.edit.OnChange();
        return TRUE;
    }
    if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == IDC_CCREPLACE_AFTER) {
        m_replacement.edit.OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCCReplaceMultiEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_search.OnNotify(header) || m_replacement.OnNotify(header)) {
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
