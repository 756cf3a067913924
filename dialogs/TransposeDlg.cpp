#include "dialogs/TransposeDlg.h"

#include "editing/CommandTransform.h"
#include "editing/Selection.h"
#include "resources/EditDialogIds.h"
#include "song/CindelAccessor.h"
#include "ui/controls/WindowHelpers.h"

namespace {

const char* const kIntervalNames[13] = {"完全1度", "短2度",       "長2度",   "短3度", "長3度",
                                        "完全4度", "増4度/減5度", "完全5度", "短6度", "長6度",
                                        "短7度",   "長7度",       "完全8度"};

} // namespace

CTransposeDlg::CTransposeDlg(CWnd* parent) : CDialog(IDD_TRANSPOSE, parent) {}

const char* CTransposeDlg::GetIntervalName(int semitones) {
    return semitones >= 0 && semitones <= 12 ? kIntervalNames[semitones] : "";
}

CString CTransposeDlg::FormatItem(int semitones) {
    CString number;
    number.Format(semitones > 0 ? "+%d" : "%d", semitones);
    CString text;
    text.Format("%4s  %s", number.GetString(), GetIntervalName(semitones < 0 ? -semitones : semitones));
    return text;
}

BOOL CTransposeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    CSelection* selection = CCindelAccessor::GetSelection();
    if (selection && selection->HasSelection()) {
        m_target = 1;
    } else if (CWnd* radio = GetDlgItem(IDC_TRANSPOSE_SELECTION)) {
        radio->EnableWindow(FALSE);
    }
    m_list.SubclassDlgItem(IDC_TRANSPOSE_LIST, this);
    // A fixed-pitch face, so that the numbers and names line up.
    CreateGothicFont(m_listFont, GetDialogFont());
    m_list.SetFont(&m_listFont);
    for (int semitones = 12; semitones >= -12; --semitones) {
        const int index = m_list.AddString(FormatItem(semitones));
        m_list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(semitones)));
        if (semitones == 0)
            m_list.SetCurSel(index);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CTransposeDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Radio(exchange, IDC_TRANSPOSE_WHOLE_SONG, m_target);
}

CCommand* CTransposeDlg::BuildCommand(bool audition) {
    UpdateData(TRUE);
    const int index = m_list.GetCurSel();
    const int semitones = index < 0 ? 0 : static_cast<int>(static_cast<LONG_PTR>(m_list.GetItemData(index)));
    return new CCommandEventTranspose(semitones, audition ? 1 : 0, m_target == 1 ? 1 : 0);
}

BOOL CTransposeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PREVIEW_AUDITION) {
        if (HIWORD(wParam) == BN_CLICKED)
            Preview(BuildCommand(true), true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTransposeDlg::OnOK() {
    EndPreview(true);
    CCindelAccessor::ExecuteCommand(BuildCommand(false), true, true);
    CDialog::OnOK();
}

void CTransposeDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

LRESULT CTransposeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CTransposeDlg::PreTranslateMessage(MSG* message) {
    if (CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}
