// The multi-channel recording routes' setting: the preset row on top, the list of routes with its
// three buttons below it, then OK / Cancel.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Preset :", -1, 7, 6, 40, 8),
    ComboBox(IDC_PRESET_COMBO, 50, 4, 269, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
    PushButton("Save", IDC_PRESET_SAVE, 323, 3, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 361, 3, 36, 14),
    Control("", IDC_RECMULTI_LIST, "SysListView32",
            LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, 7, 24, 390, 150),
    PushButton("add to(&A)", IDC_RECMULTI_ADD, 7, 178, 56, 14),
    PushButton("Delete(&D)", IDC_RECMULTI_DELETE, 67, 178, 56, 14),
    PushButton("clear(&C)", IDC_RECMULTI_CLEAR, 127, 178, 56, 14),
    DefPushButton("OK", IDOK, 293, 200, 50, 14, WS_GROUP | WS_TABSTOP),
    PushButton("Cancel", IDCANCEL, 347, 200, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogRecordRealtimeMulti;
const SDialogTemplate kDialogRecordRealtimeMulti = DialogResource(
    IDD_RECORD_REALTIME_MULTI, "Detailed setting of real time recording multi channel recording", 0, 0, 404,
    221, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
