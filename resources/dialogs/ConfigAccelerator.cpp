// The shortcut-key page: the main menu as a tree, the selected command's description and keys.

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_ACCEL_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
            7, 316, 176),
    LText("If you enter a key with the command selected, it will be assigned as a shortcut key.",
          IDC_ACCEL_DESCRIPTION, 7, 188, 316, 20),
    LText("", IDC_ACCEL_KEYS, 7, 210, 316, 10),
    PushButton("clear", IDC_ACCEL_CLEAR, 7, 236, 60, 14),
    PushButton("Open all", IDC_ACCEL_OPEN_ALL, 137, 236, 60, 14),
    PushButton("Close all", IDC_ACCEL_CLOSE_ALL, 200, 236, 60, 14),
    PushButton("Initialization", IDC_ACCEL_RESET, 263, 236, 60, 14),
};

} // namespace

extern const SDialogTemplate kDialogConfigAccelerator;
const SDialogTemplate kDialogConfigAccelerator = DialogResource(
    IDD_CONFIG_ACCELERATOR, "", 0, 0, 330, 259, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
