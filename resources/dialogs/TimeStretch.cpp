// The time stretch dialog: the current length, the factor and the new length, one row each.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration", -1, 7, 7, 216, 70),
    LText("Current length :  ", -1, 14, 22, 70, 8),
    EditText(IDC_TIME_STRETCH_CURRENT, 86, 20, 90, 14, ES_AUTOHSCROLL | ES_READONLY),
    LText("magnification(&S) :  ", -1, 14, 41, 70, 8),
    EditText(IDC_TIME_STRETCH_FACTOR, 86, 39, 90, 14),
    LText("Double", -1, 180, 41, 36, 8),
    LText("New length(&N) :  ", -1, 14, 60, 70, 8),
    EditText(IDC_TIME_STRETCH_LENGTH, 86, 58, 90, 14),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 84, 64, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 75, 84, 64, 14),
    DefPushButton("OK", IDOK, 119, 104, 50, 14),
    PushButton("Cancel", IDCANCEL, 173, 104, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogTimeStretch;
const SDialogTemplate kDialogTimeStretch =
    DialogResource(IDD_TIME_STRETCH, "Time stretch", 0, 0, 230, 125,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
