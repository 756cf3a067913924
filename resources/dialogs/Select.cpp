// The selection from a typed range: the two positions, what is selected, the tracks of a
// track-list selection with its two track lists, and Apply, OK and Cancel.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("From(&F) :", -1, 7, 9, 40, 8),
    EditText(IDC_SELECT_FROM, 50, 7, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP),
    LText("To(&O) :", -1, 130, 9, 30, 8),
    EditText(IDC_SELECT_TO, 162, 7, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP),
    GroupBox("Kind", -1, 7, 26, 225, 42),
    AutoRadioButton("Track list(&T)", IDC_SELECT_KIND_TRACK_LIST, 14, 38, 100, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Event list(&E)", IDC_SELECT_KIND_EVENT_LIST, 120, 38, 100, 10),
    AutoRadioButton("Event graph &1", IDC_SELECT_KIND_GRAPH1, 14, 52, 100, 10),
    AutoRadioButton("Event graph &2", IDC_SELECT_KIND_GRAPH2, 120, 52, 100, 10),
    GroupBox("Tracks", IDC_SELECT_TRACK_GROUP, 7, 72, 225, 76, WS_GROUP),
    AutoRadioButton("Current track only(&C)", IDC_SELECT_TRACK_CURRENT, 14, 84, 150, 10,
                    WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Track range(&R)", IDC_SELECT_TRACK_RANGE, 14, 97, 150, 10),
    AutoRadioButton("All tracks(&A)", IDC_SELECT_TRACK_ALL, 14, 110, 150, 10),
    LText("From", IDC_SELECT_FIRST_LABEL, 24, 128, 22, 8, WS_GROUP),
    ComboBox(IDC_SELECT_FIRST_TRACK, 48, 126, 76, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    LText("Until", IDC_SELECT_LAST_LABEL, 130, 128, 22, 8),
    ComboBox(IDC_SELECT_LAST_TRACK, 152, 126, 76, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    PushButton("Application(&P)", IDC_SELECT_APPLY, 7, 156, 64, 14, WS_GROUP | WS_TABSTOP),
    DefPushButton("OK", IDOK, 128, 156, 50, 14, WS_TABSTOP),
    PushButton("Cancel", IDCANCEL, 182, 156, 50, 14, WS_TABSTOP),
};

} // namespace

extern const SDialogTemplate kDialogSelect;
const SDialogTemplate kDialogSelect =
    DialogResource(IDD_SELECT, "Select range", 0, 0, 239, 177,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
