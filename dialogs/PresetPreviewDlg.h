#pragma once

// The base of the edit-operation dialogs with both an audition and presets. Every message goes
// to the audition's button and the preset row first, cancelling takes the audition back, and
// Space auditions except while the focus lies in the preset name, where it is typed.

#include "dialogs/CommandPreviewDlg.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/PresetDlg.h"

class CPresetPreviewDlg : public CDialog, public CCommandPreviewDlg, public CPresetDlg {
public:
    CPresetPreviewDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

protected:
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
};
