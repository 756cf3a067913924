// The mouse action page: the tools' situations and their actions, with an in-place list.

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Please click on the column of motion and set the movement.", -1, 7, 7, 316, 10),
    Control("", IDC_MOUSE_PAGE_LIST, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 20, 316, 232),
    Control("", IDC_MOUSE_PAGE_ACTION, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 170, 20, 150,
            200, kItemHidden),
};

} // namespace

extern const SDialogTemplate kDialogConfigMouse;
const SDialogTemplate kDialogConfigMouse =
    DialogResource(IDD_CONFIG_MOUSE, "", 0, 0, 330, 259, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
