// The batch change dialog: the five rule fields on the left, the rule formats on the right.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration", -1, 7, 7, 150, 104),
    LText("Velocity/Value(&V) :  ", -1, 14, 22, 70, 8),
    EditText(IDC_BATCH_VALUE, 86, 20, 64, 14),
    LText("Step(&S) :  ", -1, 14, 41, 70, 8),
    EditText(IDC_BATCH_STEP, 86, 39, 64, 14),
    LText("Gate(&G) :  ", -1, 14, 60, 70, 8),
    EditText(IDC_BATCH_GATE, 86, 58, 64, 14),
    LText("Note Number(&N) :  ", -1, 14, 79, 70, 8),
    EditText(IDC_BATCH_NOTE, 86, 77, 64, 14),
    LText("Tick(&T) :  ", -1, 14, 98, 70, 8),
    EditText(IDC_BATCH_TICK, 86, 96, 64, 14),
    GroupBox("Format", -1, 164, 7, 120, 104),
    LText("N: Set the value to n", -1, 171, 22, 108, 8),
    LText("N%: Set the value to n%", -1, 171, 36, 108, 8),
    LText("* N: Multiply the value by n", -1, 171, 50, 108, 8),
    LText("/ N: divide value by n", -1, 171, 64, 108, 8),
    LText("+ N: add n to the value", -1, 171, 78, 108, 8),
    LText("-n: subtract n from the value", -1, 171, 92, 108, 8),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 118, 64, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 75, 118, 64, 14),
    DefPushButton("OK", IDOK, 180, 118, 50, 14),
    PushButton("Cancel", IDCANCEL, 234, 118, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogBatchChange;
const SDialogTemplate kDialogBatchChange =
    DialogResource(IDD_BATCH_CHANGE, "Mass change", 0, 0, 291, 139,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
