#include "dialogs/TapTempoAndFitDlg.h"

#include "dialogs/DialogTrackList.h"
#include "editing/CommandTapTempo.h"
#include "editing/Selection.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

CTapTempoAndFitDlg::CTapTempoAndFitDlg(CWnd* parent) : CDialog(IDD_TAP_TEMPO, parent) {}

BOOL CTapTempoAndFitDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_track.SubclassDlgItem(IDC_TAPTEMPO_TRACK, this);
    FillTrackComboBox(m_track, this);
    m_lastBar.SubclassDlgItem(IDC_TAPTEMPO_LAST, this);
    m_firstBar.SubclassDlgItem(IDC_TAPTEMPO_FIRST, this);
    m_firstBar.InitWithSpin(nullptr, nullptr, nullptr, 1, 1, 10000, IDC_TAPTEMPO_FIRST_SPIN);
    m_lastBar.InitWithSpin(nullptr, nullptr, nullptr, 1, 1, 10000, IDC_TAPTEMPO_LAST_SPIN);
    if (CCindelData* song = CCindelAccessor::GetData()) {
        int first = 1;
        int last = song->GetMeasureAt(std::max(song->GetEndTick() - 1, 0));
        CSelection* selection = CCindelAccessor::GetSelection();
        if (selection && selection->HasSelection()) {
            int from = 0;
            int to = 0;
            selection->GetTickRange(&from, &to);
            first = song->GetMeasureAt(from);
            last = song->GetMeasureAt(std::max(to - 1, from));
        }
        m_firstBar.SetValue(first, true, true);
        m_lastBar.SetValue(last, true, true);
    }
    return TRUE;
}

BOOL CTapTempoAndFitDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE) {
        if (LOWORD(wParam) == IDC_TAPTEMPO_FIRST) {
            m_firstBar.OnChange();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_TAPTEMPO_LAST) {
            m_lastBar.OnChange();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTapTempoAndFitDlg::OnOK() {
    const int track = m_track.GetCurSel();
    if (track == 0) {
        AfxMessageBox("コンダクタートラックは指定できません。");
        return;
    }
    const int first = m_firstBar.GetValue();
    const int last = m_lastBar.GetValue();
    if (last < first || track < 0) {
        AfxMessageBox("小節範囲を正しく設定してください。");
        return;
    }
    if (!CCommandEventTapTempoAndFit::CheckNoTempoEvents(first, last))
        return;
    CCindelAccessor::ExecuteCommand(new CCommandEventTapTempoAndFit(track, first, last), true, true);
    CDialog::OnOK();
}
