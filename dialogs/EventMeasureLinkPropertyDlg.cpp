#include "dialogs/EventMeasureLinkPropertyDlg.h"

#include <algorithm>

#include "resources/ResourceIds.h"
#include "song/EventMisc.h"

CEventMeasureLinkPropertyDlg::CEventMeasureLinkPropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_MEASURE_LINK_PROPERTY, parent), m_eventIndex(eventIndex) {}

BOOL CEventMeasureLinkPropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const auto* link = dynamic_cast<const CEventMeasureLink*>(GetCurrentTrackEvent(m_eventIndex));
    m_measure.SubclassDlgItem(IDC_MEASURE_LINK_MEASURE, this);
    m_measure.InitWithSpin(nullptr, nullptr, nullptr, link ? link->GetLinkedBar() : 1, 1, 10000,
                           IDC_MEASURE_LINK_MEASURE_SPIN);
    m_key.SubclassDlgItem(IDC_MEASURE_LINK_KEY, this);
    m_key.InitWithSpin(nullptr, nullptr, nullptr, link ? link->GetKeyCorrection() : 0, -60, 60,
                       IDC_MEASURE_LINK_KEY_SPIN);
    return TRUE;
}

BOOL CEventMeasureLinkPropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == IDC_MEASURE_LINK_MEASURE) {
        m_measure.OnChange();
        return TRUE;
    }
    if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == IDC_MEASURE_LINK_KEY) {
        m_key.OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CEventMeasureLinkPropertyDlg::OnOK() {
    if (const auto* link = dynamic_cast<const CEventMeasureLink*>(GetCurrentTrackEvent(m_eventIndex))) {
        auto copy = std::make_unique<CEventMeasureLink>(*link);
        copy->SetLinkedBar(std::max(1, m_measure.GetValue()));
        copy->SetKeyCorrection(std::clamp(m_key.GetValue(), -60, 60));
        ExecuteCommand(CreatePropertyCommand(std::move(copy), m_eventIndex, -1), true, true);
    }
    EndDialog(IDOK);
}
