#pragma once

// The progress dialog of the controller-macro restore after a Standard MIDI File import: the
// restore runs on its worker thread while the dialog shows its progress; Cancel stops it and
// keeps the replacements made so far.

#include "midi/RestoreControlChangeMacro.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ProgressCtrl.h"

class CRestoreControlChangeMacroDlg : public CDialog, public CRestoreControlChangeMacro {
public:
    static constexpr UINT kTemplateId = 311;
    static constexpr UINT WM_RESTORE_PROGRESS = WM_APP + 1;
    static constexpr UINT WM_RESTORE_FINISHED = WM_APP + 2;

    CRestoreControlChangeMacroDlg(CCindelData* song, CWnd* parent);
    ~CRestoreControlChangeMacroDlg() override;

    // Stops the worker and drops its messages still queued for the dialog.
    void Stop() override;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Worker thread.
    void OnProgress(int percent) override;
    void OnFinished() override;

private:
    CProgressCtrl m_progress;
};
