// The step recording's detailed setting: the PC-key list.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("PC keyboard keys: select a row, then press a key", -1, 7, 7, 200, 8),
    Control("", IDC_RECCFG_LIST, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 18, 200, 180),
    PushButton("Selection key clear", IDC_RECCFG_CLEAR, 7, 202, 90, 14),
    DefPushButton("OK", IDOK, 103, 202, 50, 14),
    PushButton("Cancel", IDCANCEL, 157, 202, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogRecordStepConfig;
const SDialogTemplate kDialogRecordStepConfig =
    DialogResource(IDD_RECORD_STEP_CONFIG, "Step recording detailed setting", 0, 0, 214, 223,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
