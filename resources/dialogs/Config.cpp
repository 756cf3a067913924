// The preferences dialog: the page tree on the left, the page's title bar and the page area
// (hidden; the pages are placed over it) on the right.

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_CONFIG_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 7, 110, 276),
    LText("", IDC_CONFIG_TITLE, 123, 7, 330, 14, SS_CENTERIMAGE),
    Control("", IDC_CONFIG_PAGE_AREA, "STATIC", SS_LEFT, 123, 24, 330, 259, kItemHidden),
    DefPushButton("OK", IDOK, 339, 289, 55, 14),
    PushButton("Cancel", IDCANCEL, 398, 289, 55, 14),
};

} // namespace

extern const SDialogTemplate kDialogConfig;
const SDialogTemplate kDialogConfig =
    DialogResource(IDD_CONFIG, "Settings", 0, 0, 460, 310,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
