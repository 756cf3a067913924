// The popup-menu page: the kinds of customisable popups, a preview of the chosen one, Edit.

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Types of pop-ups(&K)", -1, 7, 7, 120, 10),
    ListBox(IDC_POPUP_PAGE_KINDS, 7, 19, 120, 60, LBS_NOTIFY | WS_VSCROLL),
    PushButton("Edit", IDC_POPUP_PAGE_EDIT, 7, 84, 60, 14),
    LText("Pop-up preview(&P)", -1, 135, 7, 188, 10),
    Control("", IDC_POPUP_PAGE_PREVIEW, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP, 135, 19, 188, 233),
};

} // namespace

extern const SDialogTemplate kDialogConfigPopupMenu;
const SDialogTemplate kDialogConfigPopupMenu =
    DialogResource(IDD_CONFIG_POPUP_MENU, "", 0, 0, 330, 259, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
