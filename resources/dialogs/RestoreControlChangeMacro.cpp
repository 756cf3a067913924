// The controller-macro restore's progress: a text, the bar, the percentage and Cancel.

#include "platform/gui/Resource.h"
#include "resources/ShellResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Analyzing MIDI data. . . \n\nThe analysis may take several minutes.", -1, 7, 7, 206, 34),
    Control("", IDC_RESTORE_PROGRESS, "msctls_progress32", WS_BORDER, 7, 46, 170, 12),
    RText("0 %", IDC_RESTORE_PERCENT, 181, 48, 32, 9),
    PushButton("Cancel", IDCANCEL, 163, 66, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogRestoreControlChangeMacro;
const SDialogTemplate kDialogRestoreControlChangeMacro =
    DialogResource(IDD_RESTORE_CONTROL_CHANGE_MACRO, "Restore control change macro", 0, 0, 220, 87,
                   WS_POPUP | WS_CAPTION | DS_MODALFRAME, kItems, CountOf(kItems));
