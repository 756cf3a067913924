#include "panes/pianoroll/PianoRollToolEraser.h"

#include "editing/CommandTime.h"
#include "editing/Selection.h"
#include "midi/PerformThread.h"
#include "panes/framework/PaneViewServices.h"
#include "ui/controls/CursorManager.h"

namespace {

// The action lists of the ruler and keyboard tables: situations 100..105 take the first list,
// 200..205 (a press on the selection) the list followed by moving and copying.
void AddActions(UINT situation, const UINT* list, int count, CUIntArray* actions) {
    const bool onSelection = situation >= 200 && situation <= 205;
    if (!onSelection && (situation < 100 || situation > 105))
        return;
    for (int i = 0; i < count; ++i)
        actions->Add(list[i]);
    if (onSelection) {
        actions->Add(CPianoRollTool::kSelectActionMoveRange);
        actions->Add(CPianoRollTool::kSelectActionCopyRange);
    }
}

} // namespace

// --- Eraser --------------------------------------------------------------------------------------

CPianoRollToolEraser::~CPianoRollToolEraser() = default;

BOOL CPianoRollToolEraser::OnSetCursor() {
    if (CPianoRollTool::OnSetCursor())
        return TRUE;
    if (!GetRoll())
        return FALSE;
    if (!SetSelectionHitCursor())
        SetCursor(GetCursorManager()->GetCursor(2));
    return TRUE;
}

void CPianoRollToolEraser::OnSelect(CSelection* selection) {
    IPaneViewServices* view = GetPaneViewServices();
    if (!view || !selection) {
        delete selection;
        return;
    }
    view->SetSelection(selection);
    selection->ApplyMarks(false);
    ExecuteCommand(new CCommandEventDeleteSelection, true, true);
}

// --- Ruler and keyboard tables -------------------------------------------------------------------

CPianoRollToolHeader::~CPianoRollToolHeader() = default;

CString CPianoRollToolHeader::GetToolName() {
    return "ピアノロール - ヘッダー";
}

CCindelToolMotion* CPianoRollToolHeader::GetToolMotion() {
    return GetHeaderToolMotion();
}

void CPianoRollToolHeader::GetActions(UINT situation, CUIntArray* actions) {
    if (!actions)
        return;
    static const UINT kList[] = {0, 1, 11, 3, 4, 5, 6, 7, 8, 10};
    AddActions(situation, kList, static_cast<int>(sizeof(kList) / sizeof(kList[0])), actions);
    CCindelTool::GetActions(situation, actions);
}

CPianoRollToolKeyboard::~CPianoRollToolKeyboard() = default;

CString CPianoRollToolKeyboard::GetToolName() {
    return "ピアノロール - 鍵盤";
}

CCindelToolMotion* CPianoRollToolKeyboard::GetToolMotion() {
    return GetKeyboardToolMotion();
}

void CPianoRollToolKeyboard::GetActions(UINT situation, CUIntArray* actions) {
    if (!actions)
        return;
    static const UINT kList[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8};
    AddActions(situation, kList, static_cast<int>(sizeof(kList) / sizeof(kList[0])), actions);
    CCindelTool::GetActions(situation, actions);
}
