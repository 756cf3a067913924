#include "dialogs/PerformOnlyDlg.h"

#include "midi/PerformThread.h"
#include "resources/PerformDialogIds.h"
#include "ui/frame/ViewServices.h"

CPerformOnlyDlg::CPerformOnlyDlg(CWnd* parent)
    : CDialog(IDD_PERFORM_ONLY, parent), m_thread(std::make_unique<CPerformThread>()) {
    // The view's ports, so that the song sounds where it always does.
    if (IViewServices* view = GetViewServices())
        m_thread->SetHost(view->GetPlaybackHost());
}

CPerformOnlyDlg::~CPerformOnlyDlg() {
    m_thread->StopPlayback(true);
}

void CPerformOnlyDlg::Play() {
    m_thread->StopPlayback(true);
    m_thread->SetSong(GetData());
    m_thread->SetPosition(0);
    if (m_thread->GetSong())
        m_thread->Start();
}

BOOL CPerformOnlyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PERFORM_ONLY_PLAY:
            Play();
            return TRUE;
        case IDC_PERFORM_ONLY_STOP:
            m_thread->StopPlayback(true);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
