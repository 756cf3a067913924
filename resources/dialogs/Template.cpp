// The template insert: the templates' tree, the items of the chosen template with their check
// boxes, its comment, the step between items and the clipboard choice.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_TEMPLATE_TREE, "SysTreeView32",
            WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 7,
            7, 130, 170),
    ListBox(IDC_TEMPLATE_ITEMS, 144, 7, 150, 110, LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL),
    EditText(IDC_TEMPLATE_COMMENT, 144, 121, 150, 40, ES_MULTILINE | ES_READONLY | WS_VSCROLL),
    LText("Step(&S) :", -1, 144, 167, 34, 8),
    EditText(IDC_TEMPLATE_STEP, 180, 165, 40, 12),
    Control("", IDC_TEMPLATE_STEP_SPIN, "msctls_updown32",
            UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS | UDS_SETBUDDYINT, 220, 165, 10, 12),
    LText("tick", -1, 234, 167, 20, 8),
    AutoCheckBox("Save to clipboard(&C)", IDC_TEMPLATE_CLIPBOARD, 7, 185, 120, 10),
    DefPushButton("OK", IDOK, 190, 183, 50, 14),
    PushButton("Cancel", IDCANCEL, 244, 183, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogTemplate;
const SDialogTemplate kDialogTemplate =
    DialogResource(IDD_TEMPLATE, "template", 0, 0, 301, 204,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
