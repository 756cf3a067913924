#include "recording/RecordDlg.h"

#include "app/MainFrm.h"
#include "foundation/IniFile.h"
#include "midi/MidiInEventListenerManager.h"
#include "platform/gui/VirtualKeys.h"

CRecordDlg::CRecordDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CRecordDlg::~CRecordDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_icon)
        DestroyIcon(m_icon);
}

BOOL CRecordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CMainFrame* frame = GetMainFrame()) {
        m_icon = ImageList_GetIcon(&frame->GetImageList(), GetIconIndex(), 0);
        if (m_icon)
            SetIcon(m_icon, FALSE);
    }
    CRect rect;
    GetWindowRect(&rect);
    int position[2] = {rect.left, rect.top};
    CIniFile file(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder);
    file.ExchangeIntPair(false, GetSectionName(), "WinPos", position);
    SetWindowPos(nullptr, position[0], position[1], 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CMainFrame* frame = GetMainFrame())
        if (CMidiInEventListenerManager* listeners = frame->GetMidiInListeners())
            listeners->AddListener(this);
    return TRUE;
}

void CRecordDlg::OnDestroy() {
    CDialog::OnDestroy();
    if (CMainFrame* frame = GetMainFrame())
        if (CMidiInEventListenerManager* listeners = frame->GetMidiInListeners())
            listeners->RemoveListener(this);
    // Stored as the position that moving the window takes: where the toolkit reports a shown
    // frame can stand apart from where it was put, and the dialog would creep on every reopening.
    CRect rect;
    GetWindowRect(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect moved;
    GetWindowRect(&moved);
    int position[2] = {2 * rect.left - moved.left, 2 * rect.top - moved.top};
    CIniFile file(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder);
    file.ExchangeIntPair(true, GetSectionName(), "WinPos", position);
}

void CRecordDlg::OnOK() {
    if (CMainFrame* frame = GetMainFrame())
        frame->CloseRecordDialog();
}

void CRecordDlg::OnCancel() {
    if (CMainFrame* frame = GetMainFrame())
        frame->CloseRecordDialog();
}

BOOL CRecordDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        if (CMainFrame* frame = GetMainFrame())
            frame->GetView().SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

bool CRecordDlg::PreTranslateKey(BYTE virtualKey) {
    if (virtualKey == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        SetFocus();
        // The dialog's own window takes no focus: a control of it does.
        CWnd* focus = CWnd::GetFocus();
        if (focus != this && !IsChild(focus))
            NextDlgCtrl();
        return true;
    }
    return false;
}
