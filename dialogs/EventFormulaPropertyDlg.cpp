#include "dialogs/EventFormulaPropertyDlg.h"

#include "dialogs/PropertyDialogSupport.h"
#include "resources/ResourceIds.h"
#include "song/EventFormula.h"
#include "ui/controls/WindowHelpers.h"

CEventFormulaPropertyDlg::CEventFormulaPropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_FORMULA_PROPERTY, parent), m_eventIndex(eventIndex) {}

bool CEventFormulaPropertyDlg::ApplyText(int eventIndex, const CString& text) {
    return ApplyFormulaAssignmentText(eventIndex, text);
}

BOOL CEventFormulaPropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (const auto* formula = dynamic_cast<const CEventFormula*>(GetCurrentTrackEvent(m_eventIndex))) {
        if (!formula->GetVariableName().IsEmpty())
            SetDlgItemText(IDC_FORMULA_TEXT, FormatText("%s = %s", formula->GetVariableName().GetString(),
                                                        formula->GetExpression().GetText().GetString()));
    }
    LoadTextFileToDlgItem(this, IDC_FORMULA_HELP, PropertyDialogSystemFile("formula.txt"));
    return TRUE;
}

void CEventFormulaPropertyDlg::OnOK() {
    CString text;
    GetDlgItemText(IDC_FORMULA_TEXT, text);
    if (ApplyText(m_eventIndex, text))
        EndDialog(IDOK);
}
