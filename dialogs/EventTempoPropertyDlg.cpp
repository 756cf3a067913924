#include "dialogs/EventTempoPropertyDlg.h"

#include "dialogs/PropertyDialogSupport.h"
#include "dialogs/QuantizeDlg.h"
#include "editing/Quantize.h"
#include "platform/gui/ListCtrl.h"
#include "resources/ResourceIds.h"
#include "song/EventTempo.h"
#include "ui/controls/WindowHelpers.h"

CEventTempoPropertyDlg::CEventTempoPropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_TEMPO_PROPERTY, parent), m_eventIndex(eventIndex) {}

bool CEventTempoPropertyDlg::ApplyEdit(int eventIndex, bool setTempo, const CString& tempoText, bool setBeat,
                                       const CString& beatText) {
    return ApplyTempoEditText(eventIndex, setTempo, tempoText, setBeat, beatText);
}

BOOL CEventTempoPropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const auto* tempo = dynamic_cast<const CEventTempo*>(GetCurrentTrackEvent(m_eventIndex));
    if (tempo) {
        const CValueOrFormula& field = tempo->GetTempoField();
        SetDlgItemText(IDC_TEMPO_VALUE, field.HasFormula() ? field.GetFormulaText()
                                                           : FormatText("%.3f", tempo->GetTempo(false)));
    }
    auto* grid = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_TEMPO_GRID));
    FillQuantizeListCtrl(grid);
    if (const CValueOrFormula* beat = tempo ? tempo->GetBeatLength() : nullptr) {
        if (beat->HasFormula()) {
            SetDlgItemText(IDC_TEMPO_BEAT, beat->GetFormulaText());
        } else {
            const int length = static_cast<int>(beat->GetValue());
            SetDlgItemText(IDC_TEMPO_BEAT, FormatText("%d", length));
            const int row = FindQuantizeRowByLength(GetData(), length);
            if (row >= 0 && grid)
                SelectListCtrlItemByData(grid, static_cast<DWORD>(row), true);
        }
    }
    return TRUE;
}

BOOL CEventTempoPropertyDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_TEMPO_GRID) && header->code == NM_CLICK) {
        const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        auto* grid = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_TEMPO_GRID));
        // Only a click on the selected item counts, not one beside the items.
        if (grid && activate->iItem >= 0 && activate->iItem == GetSelectedListCtrlItem(grid)) {
            const int row = static_cast<int>(grid->GetItemData(activate->iItem));
            SetDlgItemText(IDC_TEMPO_BEAT, FormatText("%d", GetQuantizeLength(GetData(), row)));
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CEventTempoPropertyDlg::PreTranslateMessage(MSG* message) {
    if (HandleFunctionKeyFocus(message, this, IDC_TEMPO_VALUE, IDC_TEMPO_BEAT, 0, 0))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

void CEventTempoPropertyDlg::OnOK() {
    CString tempoText;
    CString beatText;
    GetDlgItemText(IDC_TEMPO_VALUE, tempoText);
    GetDlgItemText(IDC_TEMPO_BEAT, beatText);
    if (ApplyEdit(m_eventIndex, true, tempoText, true, beatText))
        EndDialog(IDOK);
}
