// The view's handlers that open the parameter dialogs of the edit operations.

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "dialogs/CCReplaceDlg.h"
#include "dialogs/CCReplaceMultiDlg.h"
#include "dialogs/ChorusDlg.h"
#include "dialogs/CorrectionOverlapNoteDlg.h"
#include "dialogs/InsertControlChangeMultiDlg.h"
#include "dialogs/PatternSliceDlg.h"
#include "dialogs/PourLyricsDlg.h"
#include "dialogs/SelectionFilterDlg.h"
#include "dialogs/TapTempoAndFitDlg.h"
#include "editing/Selection.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/SelectionFilter.h"

namespace {

template <class TDialog> void RunDialog() {
    TDialog dialog(nullptr);
    dialog.DoModal();
}

} // namespace

void CCindelView::OnEditOperationDialog(UINT id) {
    switch (id) {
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
