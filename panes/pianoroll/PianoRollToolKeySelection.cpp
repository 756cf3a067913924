#include "panes/pianoroll/PianoRollToolKeySelection.h"

#include "editing/SelectionKey.h"
#include "panes/framework/PaneViewServices.h"

void ReplaceKeySelection(IPaneViewServices& view, WORD track, const BYTE mask[128]) {
    bool any = false;
    for (int key = 0; key < 128 && !any; ++key)
        any = mask[key] != 0;
    if (!any) {
        view.ClearSelection(TRUE);
        return;
    }
    CSelection* selection = new CSelectionKey(track, mask);
    view.SetSelection(selection);
    selection->ApplyMarks(true);
}
