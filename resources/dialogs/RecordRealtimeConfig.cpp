// The real-time recording's detailed setting: the PC-key list, the layout and two automations.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("PC keyboard keys: select a row, then press a key", -1, 7, 7, 200, 8),
    Control("", IDC_RECCFG_LIST, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 18, 200, 150),
    PushButton("Selection key clear", IDC_RECCFG_CLEAR, 7, 172, 90, 14),
    GroupBox("Layout", -1, 214, 14, 130, 44),
    AutoRadioButton("standard", IDC_RECCFG_LAYOUT_STANDARD, 222, 27, 110, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Horizontal", IDC_RECCFG_LAYOUT_HORIZONTAL, 222, 41, 110, 10),
    AutoCheckBox("Record starts automatically when recording screen is displayed(&R)", IDC_RECCFG_AUTO_RECORD,
                 214, 66, 130, 28, BS_MULTILINE | WS_GROUP | WS_TABSTOP),
    AutoCheckBox("Close the recording screen automatically when stopped", IDC_RECCFG_AUTO_CLOSE, 214, 98, 130,
                 28, BS_MULTILINE | WS_TABSTOP),
    DefPushButton("OK", IDOK, 240, 172, 50, 14),
    PushButton("Cancel", IDCANCEL, 294, 172, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogRecordRealtimeConfig;
const SDialogTemplate kDialogRecordRealtimeConfig =
    DialogResource(IDD_RECORD_REALTIME_CONFIG, "Real time recording detailed setting", 0, 0, 351, 193,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
