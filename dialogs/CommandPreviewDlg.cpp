#include "dialogs/CommandPreviewDlg.h"

#include "editing/CommandManager.h"
#include "editing/Selection.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/EditDialogIds.h"
#include "song/CindelData.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

CCommandPreviewDlg::~CCommandPreviewDlg() {
    EndPreview(true);
}

void CCommandPreviewDlg::InitPreviewButton(CDialog* dialog) {
    if (!dialog || !dialog->GetDlgItem(IDC_PREVIEW_AUDITION))
        return;
    IFrameServices* frame = GetFrameServices();
    if (m_previewButton.SubclassWithImage(dialog, IDC_PREVIEW_AUDITION,
                                          frame ? &frame->GetImageList() : nullptr, kAuditionImage))
        m_dialog = dialog;
}

void CCommandPreviewDlg::OnCommandException(std::unique_ptr<CCommand> command, bool undo) {
    IViewServices* view = GetViewServices();
    if (view && view->GetCommandManager())
        view->GetCommandManager()->OnDirectCommandException(*command, undo);
    // The song may hold part of the change: the views show what it holds now.
    command->SetNotify(true);
    try {
        command->Notify();
    } catch (...) {
    }
}

void CCommandPreviewDlg::Preview(CCommand* command, bool play) {
    std::unique_ptr<CCommand> owned(command);
    if (!owned) {
        EndPreview(true);
        return;
    }
    EndPreview(false);
    IViewServices* view = GetViewServices();
    owned->SetNotify(false);
    bool executed = false;
    try {
        executed = view ? view->ExecuteDirect(owned.get()) != FALSE : owned->Execute();
    } catch (...) {
        OnCommandException(std::move(owned), false);
        return;
    }
    owned->SetNotify(true);
    // One refresh for the undo of the previous audition and this execution.
    owned->Notify();
    if (!executed)
        return;
    m_previewCommand = std::move(owned);
    if (!play || !view)
        return;
    view->StopPlayback(FALSE);
    CSelection* selection = view->GetSelection();
    if (selection && selection->HasSelection()) {
        int from = 0;
        int to = 0;
        selection->GetTickRange(&from, &to);
        view->SetPlayPosition(from, TRUE, nullptr, FALSE);
    } else if (view->GetData() && view->GetPlayPosition() >= view->GetData()->GetEndTick()) {
        view->SetPlayPosition(0, TRUE, nullptr, FALSE);
    }
    view->StartPlayback(view->IsLoopOn() ? TRUE : FALSE, FALSE, TRUE, FALSE);
}

void CCommandPreviewDlg::EndPreview(bool notify) {
    if (!m_previewCommand)
        return;
    std::unique_ptr<CCommand> command = std::move(m_previewCommand);
    IViewServices* view = GetViewServices();
    if (view)
        view->StopPlayback(FALSE);
    command->SetNotify(notify);
    try {
        if (view)
            view->UndoDirect(command.get());
        else
            command->Undo();
    } catch (...) {
        OnCommandException(std::move(command), true);
    }
}

CCommand* CCommandPreviewDlg::DetachPreview() {
    if (!m_previewCommand)
        return nullptr;
    if (IViewServices* view = GetViewServices())
        view->StopPlayback(FALSE);
    return m_previewCommand.release();
}

bool CCommandPreviewDlg::PreWindowProc(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != IDC_PREVIEW_CANCEL)
        return false;
    EndPreview(true);
    if (result)
        *result = 0;
    return true;
}

BOOL CCommandPreviewDlg::PreTranslateMessage(MSG* message) {
    if (!message || message->message != WM_KEYDOWN || message->wParam != VK_SPACE || !m_dialog ||
        !m_previewButton.GetSafeHwnd())
        return FALSE;
    IViewServices* view = GetViewServices();
    if (view && view->IsPlaying()) {
        view->StopPlayback(FALSE);
        return TRUE;
    }
    if (CWnd* parent = m_previewButton.GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_AUDITION, BN_CLICKED), 0);
    return TRUE;
}
