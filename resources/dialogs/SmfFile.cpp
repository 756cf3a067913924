// The rows below the Standard MIDI File save dialog: the favourite folders, the file format, and
// how often the song's loop range is repeated in the file.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Favorite folder :", -1, 7, 6, 56, 8),
    ComboBox(IDC_PRESET_COMBO, 66, 4, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 240, 3, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 278, 3, 36, 14),
    LText("Format :", -1, 7, 26, 56, 8),
    ComboBox(IDC_SMF_FORMAT, 66, 24, 110, 60),
    LText("Loop repeat count :", IDC_SMF_REPEAT_LABEL, 184, 26, 70, 8),
    EditText(IDC_SMF_REPEAT, 256, 24, 34, 12),
    Control("", IDC_SMF_REPEAT_SPIN, "msctls_updown32",
            UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS, 290, 24, 10, 12),
};

} // namespace

extern const SDialogTemplate kDialogSmfFile;
const SDialogTemplate kDialogSmfFile = DialogResource(
    IDD_SMF_FILE, "", 0, 0, 320, 42, WS_CHILD | WS_CLIPSIBLINGS | DS_CONTROL, kItems, CountOf(kItems));
