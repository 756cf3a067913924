#include "app/SmfFileDlg.h"

#include <algorithm>

#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

CSmfFileDlg::CSmfFileDlg(const CString& fileName, CWnd* parent)
    : CFavoriteFileDialog(FALSE, "mid", fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          "MID - Standard MIDI File|*.mid||", parent, IDD_SMF_FILE) {}

void CSmfFileDlg::OnInitDone() {
    CFavoriteFileDialog::OnInitDone();
    const CCindelData* song = CCindelAccessor::GetData();
    const CCindelExportData* settings = song ? song->GetExportData() : nullptr;
    const int repeatCount = settings ? settings->GetRepeatCount() : 1;
    const int format = settings ? std::clamp(settings->GetSmfFormat(), 0, 1) : 1;

    m_repeatEdit.SubclassDlgItem(IDC_SMF_REPEAT, this);
    m_repeatEdit.InitWithSpin(nullptr, nullptr, nullptr, repeatCount, 1, 999, IDC_SMF_REPEAT_SPIN);
    if (!song || song->GetLoopRange().IsEmpty()) {
        for (const int id : {IDC_SMF_REPEAT, IDC_SMF_REPEAT_LABEL, IDC_SMF_REPEAT_SPIN}) {
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
        }
    }

    m_formatCombo.SubclassDlgItem(IDC_SMF_FORMAT, this);
    m_formatCombo.AddString("format 0");
    m_formatCombo.AddString("format 1（通常はこちら）");
    m_formatCombo.SetCurSel(format);
    m_format = format;
}

BOOL CSmfFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_SMF_FORMAT && code == CBN_SELCHANGE) {
        const int selected = m_formatCombo.GetCurSel();
        if (selected >= 0)
            m_format = selected;
        return TRUE;
    }
    if (id == IDC_SMF_REPEAT && code == EN_CHANGE) {
        m_repeatEdit.OnChange();
        return TRUE;
    }
    return CFavoriteFileDialog::OnCommand(wParam, lParam);
}
