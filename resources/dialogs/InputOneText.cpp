// The one-line text dialog: a description, a labelled field, OK and Cancel, and a button that
// puts a default text back (hidden unless the dialog offers one).

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("", IDC_INPUT_DESCRIPTION, 7, 7, 226, 26),
    LText("", IDC_INPUT_LABEL, 7, 38, 226, 9),
    EditText(IDC_INPUT_TEXT, 7, 49, 226, 14),
    Control("Reset", IDC_INPUT_RESET, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 7, 70, 50, 14, kItemHidden),
    DefPushButton("OK", IDOK, 129, 70, 50, 14),
    PushButton("Cancel", IDCANCEL, 183, 70, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogInputOneText;
const SDialogTemplate kDialogInputOneText =
    DialogResource(IDD_INPUT_ONE_TEXT, "", 0, 0, 240, 91, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                   kItems, CountOf(kItems));
