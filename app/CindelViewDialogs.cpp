// The view's handlers of the edit-operation dialogs: each constructs its dialog without a parent
// window and runs it modally; the dialog executes its own command as one undoable step.

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "dialogs/BatchChangeDlg.h"
#include "dialogs/CCReplaceDlg.h"
#include "dialogs/CCReplaceMultiDlg.h"
#include "dialogs/ChorusDlg.h"
#include "dialogs/CompressorDlg.h"
#include "dialogs/CorrectionOverlapNoteDlg.h"
#include "dialogs/HumanizeDlg.h"
#include "dialogs/InsertControlChangeMultiDlg.h"
#include "dialogs/PatternSliceDlg.h"
#include "dialogs/PerformTickDlg.h"
#include "dialogs/PerformTimeDlg.h"
#include "dialogs/PourLyricsDlg.h"
#include "dialogs/QuantizeDlg.h"
#include "dialogs/SelectionFilterDlg.h"
#include "dialogs/StrokeDlg.h"
#include "dialogs/TapTempoAndFitDlg.h"
#include "dialogs/TimeStretchDlg.h"
#include "dialogs/TransposeDlg.h"
#include "editing/Selection.h"
#include "panes/framework/ScrollConfigDlg.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/SelectionFilter.h"
#include "ui/frame/CommandMap.h"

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
    {ID_INSERT_CONTROL_CHANGES, ID_INSERT_CONTROL_CHANGES, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateNormalTrack},
    {ID_INSERT_POUR_LYRICS, ID_INSERT_POUR_LYRICS, &CCindelView::OnEditDialog, nullptr},
    {ID_EVENTS_PATTERN_SLICE, ID_EVENTS_PATTERN_SLICE, &CCindelView::OnEditDialog, nullptr},
    {ID_EVENTS_HARMONY_PARTS, ID_EVENTS_HARMONY_PARTS, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_TAP_TEMPO, ID_EVENTS_TAP_TEMPO, &CCindelView::OnEditDialog, nullptr},
    {ID_EVENTS_REPLACE_CONTROL_CHANGE, ID_EVENTS_REPLACE_CONTROL_CHANGE, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_REPLACE_CONTROL_CHANGES, ID_EVENTS_REPLACE_CONTROL_CHANGES, &CCindelView::OnEditDialog,
     &CCindelView::OnUpdateSelection},
    {ID_EVENTS_CORRECT_OVERLAPPING_NOTES, ID_EVENTS_CORRECT_OVERLAPPING_NOTES, &CCindelView::OnEditDialog,
     nullptr},
    {ID_PLAY_POSITION, ID_PLAY_POSITION, &CCindelView::OnEditDialog, nullptr},
    {ID_PLAY_CALCULATE_TIME, ID_PLAY_CALCULATE_TIME, &CCindelView::OnEditDialog, nullptr},
    {ID_VIEW_SCROLL_AMOUNT, ID_VIEW_SCROLL_AMOUNT, &CCindelView::OnEditDialog, nullptr},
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
    case ID_INSERT_CONTROL_CHANGES:
        RunDialog<CInsertControlChangeMultiDlg>();
        break;
    case ID_INSERT_POUR_LYRICS:
        RunDialog<CPourLyricsDlg>();
        break;
    case ID_EVENTS_PATTERN_SLICE:
        RunDialog<CPatternSliceDlg>();
        break;
    case ID_EVENTS_HARMONY_PARTS:
        RunDialog<CChorusDlg>();
        break;
    case ID_EVENTS_TAP_TEMPO:
        RunDialog<CTapTempoAndFitDlg>();
        break;
    case ID_EVENTS_REPLACE_CONTROL_CHANGE:
        RunDialog<CCCReplaceDlg>();
        break;
    case ID_EVENTS_REPLACE_CONTROL_CHANGES:
        RunDialog<CCCReplaceMultiDlg>();
        break;
    case ID_EVENTS_CORRECT_OVERLAPPING_NOTES:
        RunDialog<CCorrectionOverlapNoteDlg>();
        break;
    case ID_PLAY_POSITION:
        RunDialog<CPerformTickDlg>();
        break;
    case ID_PLAY_CALCULATE_TIME:
        RunDialog<CPerformTimeDlg>();
        break;
    case ID_VIEW_SCROLL_AMOUNT:
        RunDialog<CScrollConfigDlg>();
        break;
    default:
        break;
    }
}

void CCindelView::OnRefineRange(UINT) {
    CSelectionFilterDlg dialog(nullptr);
    if (dialog.DoModal() == IDOK && dialog.IsBatchChangeRequested()) {
        if (CMainFrame* frame = GetMainFrame())
            frame->SendMessage(WM_COMMAND, ID_EVENTS_BULK_CHANGES, 0);
    }
}

void CCindelView::OnUpdateRefineRange(CCmdUI* cmdUI) {
    const CSelectionFilter* filter = m_selection->HasSelection() ? m_selection->GetFilter() : nullptr;
    cmdUI->Enable(m_selection->HasSelection() ? TRUE : FALSE);
    cmdUI->SetCheck(filter && filter->m_flags != 0 ? 1 : 0);
}
