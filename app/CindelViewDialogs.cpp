// The view's handlers of the edit-operation dialogs: each constructs its dialog without a parent
// window and runs it modally; the dialog executes its own command as one undoable step.

#include "app/CindelView.h"
#include "app/CommandMap.h"
#include "dialogs/BatchChangeDlg.h"
#include "dialogs/CompressorDlg.h"
#include "dialogs/HumanizeDlg.h"
#include "dialogs/QuantizeDlg.h"
#include "dialogs/StrokeDlg.h"
#include "dialogs/TimeStretchDlg.h"
#include "dialogs/TransposeDlg.h"
#include "resources/CommandIds.h"

namespace {

const SCommandEntry<CCindelView> kEditDialogCommands[] = {
    {ID_EVENTS_QUANTIZE, ID_EVENTS_QUANTIZE, &CCindelView::OnEditDialog, &CCindelView::OnUpdateSelection},
    {ID_EVENTS_BULK_CHANGES, ID_EVENTS_BULK_CHANGES, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_TRANSPOSE, ID_EVENTS_TRANSPOSE, &CCindelView::OnEditDialog, nullptr},
    {ID_EVENTS_HUMANIZE, ID_EVENTS_HUMANIZE, &CCindelView::OnEditDialog, &CCindelView::OnUpdateSelection},
    {ID_EVENTS_STROKE, ID_EVENTS_STROKE, &CCindelView::OnEditDialog, &CCindelView::OnUpdateSelection},
    {ID_EVENTS_VELOCITY_COMPRESSOR, ID_EVENTS_VELOCITY_COMPRESSOR, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_STRETCH_TIME, ID_EVENTS_STRETCH_TIME, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateSelection},
};

template <class TDialog> void RunDialog() {
    TDialog dialog(nullptr);
    dialog.DoModal();
}

} // namespace

BOOL CCindelView::DispatchEditDialogCommand(UINT id, int code, void* extra, void* handlerInfo) {
    return DispatchCommandMap(this, kEditDialogCommands, id, code, extra, handlerInfo);
}

void CCindelView::OnEditDialog(UINT id) {
    switch (id) {
    case ID_EVENTS_QUANTIZE:
        RunDialog<CQuantizeDlg>();
        break;
    case ID_EVENTS_BULK_CHANGES:
        RunDialog<CBatchChangeDlg>();
        break;
    case ID_EVENTS_TRANSPOSE:
        RunDialog<CTransposeDlg>();
        break;
    case ID_EVENTS_HUMANIZE:
        RunDialog<CHumanizeDlg>();
        break;
    case ID_EVENTS_STROKE:
        RunDialog<CStrokeDlg>();
        break;
    case ID_EVENTS_VELOCITY_COMPRESSOR:
        RunDialog<CCompressorDlg>();
        break;
    case ID_EVENTS_STRETCH_TIME:
        RunDialog<CTimeStretchDlg>();
        break;
    default:
        break;
    }
}
