#include "dialogs/EventKeySignaturePropertyDlg.h"

#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"
#include "song/EventSignature.h"
#include "song/KeyTable.h"

CEventKeySignaturePropertyDlg::CEventKeySignaturePropertyDlg(BYTE keyIndex, bool insert, CWnd* parent)
    : CDialog(IDD_EVENT_KEY_SIGNATURE_PROPERTY, parent), m_keyIndex(keyIndex < kKeyTableSize ? keyIndex : 0),
      m_insert(insert) {}

BOOL CEventKeySignaturePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_insert)
        SetWindowText("調号の挿入");
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_KEY_SIGNATURE_LIST))) {
        // Table order, so that the item index is the key index.
        for (int index = 0; index < kKeyTableSize; ++index)
            list->AddString(FormatKeyTableName(GetKeyTableEntry(index)));
        list->SetCurSel(m_keyIndex);
    }
    return TRUE;
}

void CEventKeySignaturePropertyDlg::OnOK() {
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_KEY_SIGNATURE_LIST))) {
        const int selected = list->GetCurSel();
        if (selected >= 0 && selected < kKeyTableSize)
            m_keyIndex = static_cast<BYTE>(selected);
    }
    EndDialog(IDOK);
}

BOOL CEventKeySignaturePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_KEY_SIGNATURE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
