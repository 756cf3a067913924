#include "ui/controls/InputOneTextDlg.h"

#include "platform/gui/Edit.h"
#include "resources/ResourceIds.h"

CInputOneTextDlg::CInputOneTextDlg(const CString& caption, const CString& description, const CString& label,
                                   const CString& text, int maxLength, CWnd* parent)
    : CDialog(IDD_INPUT_ONE_TEXT, parent), m_caption(caption), m_description(description), m_label(label),
      m_text(text), m_maxLength(maxLength) {}

void CInputOneTextDlg::SetResetText(LPCTSTR text) {
    m_resetShown = 1;
    m_resetText = text ? text : "";
}

void CInputOneTextDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_INPUT_TEXT, m_text);
    DDX_Text(exchange, IDC_INPUT_DESCRIPTION, m_description);
    DDX_Text(exchange, IDC_INPUT_LABEL, m_label);
}

BOOL CInputOneTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    if (m_maxLength != -1)
        SendDlgItemMessage(IDC_INPUT_TEXT, EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength));
    if (m_resetShown) {
        if (CWnd* reset = GetDlgItem(IDC_INPUT_RESET))
            reset->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

BOOL CInputOneTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_INPUT_RESET && HIWORD(wParam) == BN_CLICKED) {
        SetDlgItemText(IDC_INPUT_TEXT, m_resetText);
        // Scrolling moves the caret of a one-line edit, so the text is selected afterwards.
        SendDlgItemMessage(IDC_INPUT_TEXT, EM_SCROLLCARET);
        SendDlgItemMessage(IDC_INPUT_TEXT, EM_SETSEL, 0, -1);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
