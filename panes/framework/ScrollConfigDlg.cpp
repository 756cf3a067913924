#include "panes/framework/ScrollConfigDlg.h"

#include <algorithm>

#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "resources/PerformDialogIds.h"

namespace {

constexpr int kDefaultRatio = 70;

CTrackSheet* TrackSheet() {
    IPaneViewServices* view = GetPaneViewServices();
    return view ? view->GetTrackSheet() : nullptr;
}

} // namespace

CScrollConfigDlg::CScrollConfigDlg(CWnd* parent) : CDialog(IDD_SCROLL_CONFIG, parent) {}

BOOL CScrollConfigDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    int horizontal = kDefaultRatio;
    int vertical = kDefaultRatio;
    if (CTrackSheet* sheet = TrackSheet()) {
        horizontal = sheet->GetSettings().scrollCommandRatio[0];
        vertical = sheet->GetSettings().scrollCommandRatio[1];
    }
    m_vertical.SubclassDlgItem(IDC_SCROLL_CONFIG_VERTICAL, this);
    m_vertical.InitWithSpin(nullptr, nullptr, nullptr, kDefaultRatio, 1, 100,
                            IDC_SCROLL_CONFIG_VERTICAL_SPIN);
    m_vertical.SetValue(vertical, false, true);
    m_horizontal.SubclassDlgItem(IDC_SCROLL_CONFIG_HORIZONTAL, this);
    m_horizontal.InitWithSpin(nullptr, nullptr, nullptr, kDefaultRatio, 1, 100,
                              IDC_SCROLL_CONFIG_HORIZONTAL_SPIN);
    m_horizontal.SetValue(horizontal, false, true);
    return TRUE;
}

BOOL CScrollConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE &&
        (id == IDC_SCROLL_CONFIG_VERTICAL || id == IDC_SCROLL_CONFIG_HORIZONTAL)) {
        (id == IDC_SCROLL_CONFIG_VERTICAL ? m_vertical : m_horizontal).OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CScrollConfigDlg::OnOK() {
    if (CTrackSheet* sheet = TrackSheet()) {
        sheet->GetSettings().scrollCommandRatio[0] = std::clamp(m_horizontal.GetValue(), 1, 100);
        sheet->GetSettings().scrollCommandRatio[1] = std::clamp(m_vertical.GetValue(), 1, 100);
        sheet->ExchangeSettings(TRUE);
    }
    CDialog::OnOK();
}
