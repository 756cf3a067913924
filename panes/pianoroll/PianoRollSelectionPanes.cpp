#include "panes/pianoroll/PianoRollSelectionPanes.h"

#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Cursor.h"

CPoint CPianoRollSelectionPanes::GetCursorClientPos(BYTE pane) {
    CPoint point;
    GetCursorPos(&point);
    if (g_pPianoRollWnd && (pane == kPanePianoRoll || pane == kPaneKeyboard))
        g_pPianoRollWnd->ScreenToClient(&point);
    return point;
}

int CPianoRollSelectionPanes::HitTestPianoRoll(const CPoint& point) {
    if (!g_pPianoRollWnd)
        return kAreaNone;
    switch (g_pPianoRollWnd->HitTestPianoRoll(point)) {
    case kPianoRollAreaKeyboard:
        return kAreaKeyboard;
    case kPianoRollAreaRuler:
        return kAreaRuler;
    case kPianoRollAreaRoll:
        return kAreaNoteRoll;
    default:
        return kAreaNone;
    }
}

int CPianoRollSelectionPanes::PianoRollXToTick(int x) {
    return g_pPianoRollWnd ? g_pPianoRollWnd->XToTick(x) : 0;
}

int CPianoRollSelectionPanes::PianoRollYToKey(int y, bool clamp) {
    return g_pPianoRollWnd ? g_pPianoRollWnd->YToKey(y, clamp ? TRUE : FALSE) : 0;
}

CPianoRollSelectionPanes* GetPianoRollSelectionPanes() {
    static CPianoRollSelectionPanes panes;
    return &panes;
}
