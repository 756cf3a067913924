// The event list's filter dialog: the filter switch, the event kinds on the left, the control
// changes (all, or one by one in the tree) on the right, reset and presets below.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    AutoCheckBox("Enable filter function(&E)", IDC_EVENT_FILTER_ENABLE, 7, 7, 150, 10),
    GroupBox("Event filter setting", IDC_EVENT_FILTER_GROUP, 7, 20, 346, 200),
    AutoCheckBox("Notes event(&N)", IDC_EVENT_FILTER_NOTE, 14, 34, 140, 10),
    AutoCheckBox("Program change event(&O)", IDC_EVENT_FILTER_PROGRAM_CHANGE, 14, 46, 140, 10),
    AutoCheckBox("Exclusive event(&X) ", IDC_EVENT_FILTER_EXCLUSIVE, 14, 58, 140, 10),
    AutoCheckBox("Comment event(&T) ", IDC_EVENT_FILTER_COMMENT, 14, 70, 140, 10),
    AutoCheckBox("Variable assignment expression event(&F) ", IDC_EVENT_FILTER_FORMULA, 14, 82, 150, 10),
    AutoCheckBox("Tempo event(&M) ", IDC_EVENT_FILTER_TEMPO, 14, 94, 140, 10),
    AutoCheckBox("Lyrics event(&L) ", IDC_EVENT_FILTER_LYRICS, 14, 106, 140, 10),
    AutoCheckBox("Cue point event(&U) ", IDC_EVENT_FILTER_CUE_POINT, 14, 118, 140, 10),
    AutoCheckBox("Major link event(&K) ", IDC_EVENT_FILTER_MEASURE_LINK, 14, 130, 140, 10),
    AutoCheckBox("Time signature event(&I) ", IDC_EVENT_FILTER_TIME_SIGNATURE, 14, 142, 140, 10),
    AutoCheckBox("Signature event(&Y) ", IDC_EVENT_FILTER_KEY_SIGNATURE, 14, 154, 140, 10),
    AutoCheckBox("Mark event(&A) ", IDC_EVENT_FILTER_MARK, 14, 166, 140, 10),
    AutoCheckBox("Scale event(&S) ", IDC_EVENT_FILTER_SCALE, 14, 178, 140, 10),
    AutoCheckBox("Code event(&D) ", IDC_EVENT_FILTER_CHORD, 14, 190, 140, 10),
    GroupBox("Control change", IDC_EVENT_FILTER_CONTROL_GROUP, 168, 30, 178, 184),
    AutoCheckBox("All control change events(&C) ", IDC_EVENT_FILTER_ALL_CONTROL_CHANGES, 175, 42, 160, 10),
    LText("Individual setting(&R) :  ", IDC_EVENT_FILTER_TREE_LABEL, 175, 56, 160, 8),
    Control("", IDC_EVENT_FILTER_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP, 175, 66, 164, 142),
    PushButton("Reset", IDC_EVENT_FILTER_RESET, 7, 226, 50, 14),
    ComboBox(IDC_PRESET_COMBO, 64, 226, 120, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 188, 226, 30, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 220, 226, 30, 14),
    DefPushButton("OK", IDOK, 252, 226, 48, 14),
    PushButton("Cancel", IDCANCEL, 304, 226, 48, 14),
};

} // namespace

extern const SDialogTemplate kDialogEventListFilter;
const SDialogTemplate kDialogEventListFilter =
    DialogResource(IDD_EVENT_LIST_FILTER, "Event list filter detailed setting", 0, 0, 360, 247,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
