// The transpose dialog: the interval list on the left, the target on the right.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration(&T)", -1, 7, 7, 120, 170),
    ListBox(IDC_TRANSPOSE_LIST, 14, 20, 106, 150, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
    GroupBox("Processing object", -1, 134, 7, 110, 50),
    AutoRadioButton("Whole song(&A)", IDC_TRANSPOSE_WHOLE_SONG, 141, 21, 96, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Selection range(&S)", IDC_TRANSPOSE_SELECTION, 141, 37, 96, 10),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 134, 125, 110, 14, WS_GROUP),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 134, 143, 110, 14),
    DefPushButton("OK", IDOK, 140, 184, 50, 14),
    PushButton("Cancel", IDCANCEL, 194, 184, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogTranspose;
const SDialogTemplate kDialogTranspose =
    DialogResource(IDD_TRANSPOSE, "Transpose", 0, 0, 251, 205,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
