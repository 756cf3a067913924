#include "panes/curves/CurveCommands.h"

#include "panes/curves/CurveCustomDlg.h"
#include "panes/curves/CurveInputDlg.h"
#include "panes/curves/CurveIntervalDlg.h"

bool RunCurveDialogCommand(UINT id, CWnd* parent) {
    switch (id) {
    case kCommandCurveInput:
        if (IsCurveDialogCommandEnabled(id)) {
            CCurveInputDlg dialog(parent);
            dialog.DoModal();
        }
        return true;
    case kCommandCurveCustom: {
        CCurveCustomDlg dialog(parent);
        dialog.DoModal();
        return true;
    }
    case kCommandCurveInterval: {
        CCurveIntervalDlg dialog(parent);
        dialog.DoModal();
        return true;
    }
    default:
        return false;
    }
}

bool IsCurveDialogCommandEnabled(UINT id) {
    if (id == kCommandCurveInput)
        return CCurveInputDlg::GetTargetPane(nullptr) != nullptr;
    return id == kCommandCurveCustom || id == kCommandCurveInterval;
}
