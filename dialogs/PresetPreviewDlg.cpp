#include "dialogs/PresetPreviewDlg.h"

void CPresetPreviewDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

LRESULT CPresetPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CPresetPreviewDlg::PreTranslateMessage(MSG* message) {
    if (!IsPresetComboFocused() && CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}
